#ifndef QUORVEX_FILEOPS_P_H
#define QUORVEX_FILEOPS_P_H

#include <quorvex/quorvex_export.h>

#include <QByteArray>
#include <QString>

namespace quorvex {

/// True when the file can be opened for reading (or is held open elsewhere); false for "".
QUORVEX_EXPORT bool FileExists(const QString& path);
/// Empty path: makes a new empty temporary file "crd…" (mode 0600) and returns its full path.
/// Non-empty path: deletes that file, even when read-only, and returns "".
QUORVEX_EXPORT QString CreateTempFile(const QString& path = QString());
/// The temporary directory, ending in a separator.
QUORVEX_EXPORT QString GetTempPath();
/// Deletes the file; true when that succeeded.
QUORVEX_EXPORT bool KillFile(const QString& path);
/// Writes the bytes to a new temporary file and returns its path; "" (and no file) for at most one byte.
QUORVEX_EXPORT QString BytesToTempFile(const QByteArray& bytes);
/// Twenty capital letters from the process's random generator.
QUORVEX_EXPORT QString RandomString();

} // namespace quorvex

#endif
