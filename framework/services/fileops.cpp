#include <quorvex/private/fileops_p.h>

#include <quorvex/errors.h>
#include <quorvex/units.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// The classic error number for a failed file-system call.
qint32 errorForErrno(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
    case EROFS: return ErrorCode::PermissionDenied;
    case ENOENT:
    case ENOTDIR: return ErrorCode::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL: return ErrorCode::BadFileNameOrNumber;
    default: return ErrorCode::DeviceIoError;
    }
}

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

} // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty())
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
        const QString directory = QDir::tempPath();
        // Qt answers "" for a temporary directory that does not exist.
        if (directory.isEmpty())
            raiseError(ErrorCode::PathNotFound);
        QByteArray name = QFile::encodeName(QDir(directory).filePath(QStringLiteral("crdXXXXXX")));
        if (name.size() >= PATH_MAX)
            raiseError(ErrorCode::BadFileNameOrNumber);
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            raiseError(errorForErrno(errno));
        created = QFile::decodeName(name);
        // A restrictive umask must not narrow the private mode.
        const bool privateMode = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
        const int fchmodError = errno;
        ::close(fd);
        if (!privateMode)
            raiseError(errorForErrno(fchmodError));
    });
    return created;
}

QString GetTempPath() { return QDir::tempPath() + QLatin1Char('/'); }

bool KillFile(const QString& path) { return !path.isEmpty() && ::unlink(QFile::encodeName(path).constData()) == 0; }

QString BytesToTempFile(const QByteArray& bytes)
{
    // One byte is the stored form of "no picture": no file for it.
    if (bytes.size() <= 1)
        return QString();
    const QString path = CreateTempFile();
    if (path.isEmpty())
        return QString();
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written && QFileInfo(path).size() > 1)
        return path;
    KillFile(path);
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
