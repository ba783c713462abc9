#include <quorvex/private/fileops_p.h>

#include <quorvex/errors.h>
#include <quorvex/units.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

const QString fileOpsModule = QStringLiteral("FileOps");
const QString globalsModule = QStringLiteral("Globals");

constexpr int randomStringLength = 20;

// The process's uniform generator in [0, 1). It is default-constructed and never seeded, so a
// run repeats the sequence of the previous run, as the classic unseeded generator does.
double nextUniform()
{
    static std::mt19937 generator;
    // 53 random bits scaled by 2^-53: never reaches 1 (generate_canonical may, on some libraries).
    const quint64 high = generator() >> 5;
    const quint64 low = generator() >> 6;
    return double(high * 67108864u + low) / 9007199254740992.0;
}

// Closes a descriptor when the scope ends, however it ends.
class DescriptorCloser
{
public:
    explicit DescriptorCloser(int fd)
        : m_fd(fd)
    {
    }
    ~DescriptorCloser() { ::close(m_fd); }
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;

private:
    int m_fd;
};

} // namespace

bool hasNul(const QString& path) { return path.contains(QChar(0)); }

QString displayPath(const QString& path)
{
    QString shown = path;
    return shown.replace(QChar(0), QStringLiteral("\\0"));
}

qint32 errorNumberForErrno(int code)
{
    switch (code) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return ErrorCode::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorCode::PermissionDenied;
    case ENOENT:
    case ENOTDIR: return ErrorCode::PathNotFound;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return ErrorCode::BadFileNameOrNumber;
    default: return ErrorCode::DeviceIoError;
    }
}

QByteArray readRegularFile(const QString& path, const QString& what, qint64 maxSize)
{
    if (hasNul(path))
        raiseError(
            ErrorCode::BadFileNameOrNumber,
            QStringLiteral("Cannot read %1 \"%2\": the name contains a NUL character").arg(what, displayPath(path)));
    // Non-blocking, so that a FIFO without a writer cannot hang the caller; the checks below look
    // at what was opened, so nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        raiseError(code == ENOENT ? ErrorCode::FileNotFound : errorNumberForErrno(code),
                   QStringLiteral("Cannot open %1 \"%2\": %3").arg(what, path, qt_error_string(code)));
    }
    const DescriptorCloser closer(fd);
    struct stat info
    { };
    if (::fstat(fd, &info) != 0)
        raiseError(ErrorCode::DeviceIoError,
                   QStringLiteral("Cannot read %1 \"%2\": %3").arg(what, path, qt_error_string(errno)));
    if (S_ISDIR(info.st_mode))
        raiseError(ErrorCode::PathFileAccessError,
                   QStringLiteral("Cannot read %1 \"%2\": it is a directory").arg(what, path));
    if (!S_ISREG(info.st_mode))
        raiseError(ErrorCode::PathFileAccessError,
                   QStringLiteral("Cannot read %1 \"%2\": it is not a regular file").arg(what, path));
    const QString tooLarge =
        QStringLiteral("Cannot read %1 \"%2\": it is larger than %3 MiB").arg(what, path).arg(maxSize / (1024 * 1024));
    if (info.st_size > maxSize)
        raiseError(ErrorCode::OutOfMemory, tooLarge);

    QByteArray data;
    data.resize(qsizetype(info.st_size));
    qsizetype filled = 0;
    for (;;) {
        // One byte past the stated size tells a file that grew while it was read.
        if (filled == data.size()) {
            if (data.size() > maxSize)
                raiseError(ErrorCode::OutOfMemory, tooLarge);
            data.resize(std::min<qsizetype>(data.size() + 65536, maxSize + 1));
        }
        const ssize_t n = ::read(fd, data.data() + filled, size_t(data.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            raiseError(ErrorCode::DeviceIoError,
                       QStringLiteral("Cannot read %1 \"%2\": %3").arg(what, path, qt_error_string(errno)));
        if (n == 0)
            break;
        filled += n;
    }
    if (filled > maxSize)
        raiseError(ErrorCode::OutOfMemory, tooLarge);
    data.truncate(filled);
    return data;
}

bool writeFully(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

NewTempFile createTempFileDescriptor()
{
    const QString directory = QDir::tempPath();
    // Qt answers "" for a temporary directory that does not exist.
    if (directory.isEmpty())
        raiseError(ErrorCode::PathNotFound);
    QByteArray name = QFile::encodeName(QDir(directory).filePath(QStringLiteral("crdXXXXXX")));
    if (name.size() >= PATH_MAX || name.contains('\0'))
        raiseError(ErrorCode::BadFileNameOrNumber);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        raiseError(errorNumberForErrno(errno));
    // A restrictive umask must not narrow the private mode.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(name.constData());
        raiseError(errorNumberForErrno(code));
    }
    return NewTempFile{fd, QFile::decodeName(name)};
}

bool FileExists(const QString& path)
{
    if (path.isEmpty() || hasNul(path))
        return false;
    // Non-blocking, so that a FIFO without a writer does not hang the caller.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info
    { };
    const bool readable = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return readable;
}

QString CreateTempFile(const QString& path)
{
    if (!path.isEmpty()) {
        // Failures of the deleting mode are ignored; a NUL would delete a shorter name.
        if (hasNul(path))
            return QString();
        const QByteArray name = QFile::encodeName(path);
        struct stat info
        { };
        // Make it writable first, as a read-only file must go too; never chmod through a link.
        if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode))
            ::chmod(name.constData(), (info.st_mode & 07777) | S_IWUSR);
        ::unlink(name.constData());
        return QString();
    }

    QString created;
    guard(fileOpsModule, QStringLiteral("CreateTempFile"), [&created] {
        const NewTempFile file = createTempFileDescriptor();
        ::close(file.fd);
        created = file.path;
    });
    return created;
}

QString GetTempPath() { return QDir::tempPath() + QLatin1Char('/'); }

bool KillFile(const QString& path)
{
    return !path.isEmpty() && !hasNul(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}

QString BytesToTempFile(const QByteArray& bytes)
{
    // One byte is the stored form of "no picture": no file for it.
    if (bytes.size() <= 1)
        return QString();
    NewTempFile file;
    // Only the creation reports, under its own name; the copy itself answers "" when it fails.
    if (!guard(fileOpsModule, QStringLiteral("CreateTempFile"), [&file] { file = createTempFileDescriptor(); }))
        return QString();
    // Written through the descriptor that made the file: reopening it by name would let another
    // process put a link in its place in between.
    struct stat info
    { };
    const bool written = writeFully(file.fd, bytes) && ::fstat(file.fd, &info) == 0 && info.st_size > 1;
    const bool closed = ::close(file.fd) == 0;
    if (written && closed)
        return file.path;
    ::unlink(QFile::encodeName(file.path).constData());
    return QString();
}

QString RandomString()
{
    return guarded(globalsModule, QStringLiteral("RandomString"), [] {
        QString text;
        text.reserve(randomStringLength);
        for (int i = 0; i < randomStringLength; ++i)
            text.append(QChar(65 + nearest(nextUniform() * 25)));
        return text;
    });
}

} // namespace quorvex
