#ifndef QUORVEX_FILEOPS_P_H
#define QUORVEX_FILEOPS_P_H

#include <quorvex/quorvex_export.h>

#include <QByteArray>
#include <QString>

namespace quorvex {

/// True when the file can be opened for reading (or is held open elsewhere); false for "".
QUORVEX_AUTOTEST_EXPORT bool FileExists(const QString& path);
/// Empty path: makes a new empty temporary file "crd…" (mode 0600) and returns its full path.
/// Non-empty path: deletes that file, even when read-only, and returns "".
QUORVEX_AUTOTEST_EXPORT QString CreateTempFile(const QString& path = QString());
/// The temporary directory, ending in a separator.
QUORVEX_AUTOTEST_EXPORT QString GetTempPath();
/// Deletes the file; true when that succeeded.
QUORVEX_AUTOTEST_EXPORT bool KillFile(const QString& path);
/// Writes the bytes to a new temporary file and returns its path; "" (and no file) for at most one byte.
QUORVEX_AUTOTEST_EXPORT QString BytesToTempFile(const QByteArray& bytes);
/// Twenty capital letters from the process's random generator.
QUORVEX_AUTOTEST_EXPORT QString RandomString();

// What the form-file and picture code share. A path with a NUL character never reaches the
// system, which would see a shorter name: every routine here refuses it first.

/// The most a form file or a picture file may hold; anything near it is not one of ours.
constexpr qint64 maximumStoredFileSize = 64 * 1024 * 1024;

/// True when the path holds a NUL character.
bool hasNul(const QString& path);
/// The path for a message, with a NUL shown as "\0".
QString displayPath(const QString& path);
/// The classic error number for a failed file-system call: 61 for a full disk, a quota or a
/// file-size limit, 70 permission denied, 76 path not found, 52 a bad name, 57 otherwise.
qint32 errorNumberForErrno(int code);

/// Reads a whole regular file (a symbolic link is followed) of at most maxSize bytes. FIFOs,
/// devices and sockets are refused without blocking (75), as are larger files (7); "what" names
/// the file in the messages ("form file").
QByteArray readRegularFile(const QString& path, const QString& what, qint64 maxSize);

/// Writes all bytes to the descriptor; false (errno set) when the system refused some.
bool writeFully(int fd, const QByteArray& data);

/// A new, empty temporary file "crd…" of mode 0600 in the temporary directory.
struct NewTempFile
{
    int fd = -1; ///< open for writing; the caller closes it
    QString path;
};
/// Fails with an Error carrying the classic number.
NewTempFile createTempFileDescriptor();

} // namespace quorvex

#endif
