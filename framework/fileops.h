#ifndef QUORVEX_FILEOPS_H
#define QUORVEX_FILEOPS_H

#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

#include <QByteArray>
#include <QString>

namespace quorvex {

class Surface;

/// True when the file can be opened for reading (or is held open elsewhere); false for "".
QUORVEX_EXPORT bool FileExists(const QString& path);
/// Empty path: makes a new empty temporary file "crd…" (mode 0600) and returns its full path.
/// Non-empty path: deletes that file, even when read-only, and returns "".
QUORVEX_EXPORT QString CreateTempFile(const QString& path = QString());
/// Deletes the file; true when that succeeded.
QUORVEX_EXPORT bool KillFile(const QString& path);
/// Writes the bytes to a new temporary file and returns its path; "" (and no file) for at most one byte.
QUORVEX_EXPORT QString BytesToTempFile(const QByteArray& bytes);
/// The greyed version of the picture on the work surface (black, dark and bluish pixels turn
/// button shadow, light ones 3-D light, the background stays).
QUORVEX_EXPORT Picture GetDisabledPicture(Surface& workSurface);
/// Twenty capital letters from the process's random generator.
QUORVEX_EXPORT QString RandomString();

/// The hidden work surface shared by the process ("picTemp"), made on first use.
QUORVEX_EXPORT Surface& workSurface();
/// Whether the work surface has been made available (the bars make it on their first read).
QUORVEX_EXPORT bool workSurfaceAvailable();

} // namespace quorvex

#endif
