/*
 * Tests the file helpers, the hidden work surface and RandomString against a private temporary
 * directory. initTestCase makes a QTemporaryDir and points TMPDIR at it through TempDirOverride,
 * so files made under QDir::tempPath land where filesInTempDir can list them. cleanup empties that
 * directory after each test function. The file tests check names, modes, contents and the reports
 * gathered by ErrorRecorder. The picture tests load a sample icon into the shared work surface and
 * check the colours GetDisabledPicture maps each pixel to.
 */
#include "testfixture.h"

#include <quorvex/private/fileops_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/private/worksurface_p.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvex;
using quorvex::test::ErrorRecorder;

namespace {

// Returns the permission bits masked to 07777, for example 0600 for owner read and write, or -1
// when stat fails, so a missing file never matches an expected mode.
int fileMode(const QString& path)
{
    struct stat info
    { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Restores the variable when the test leaves, also when it fails.
class TempDirOverride
{
public:
    // Keeps the current TMPDIR before replacing it; QDir::tempPath on Unix reads this variable, so
    // the replacement redirects temporary paths.
    explicit TempDirOverride(const QString& dir)
        : m_saved(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(dir));
    }
    ~TempDirOverride() { qputenv("TMPDIR", m_saved); }

private:
    // The TMPDIR value in force before construction; the destructor writes it back, which lets a
    // nested override restore the outer test directory.
    QByteArray m_saved;
};

} // namespace

class TestFileOps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot in turn and calls cleanup after each; a slot ending in _data
    // supplies the rows for the slot of the same name.
    void initTestCase();
    void cleanup();

    void createTempFileMakesPrivateEmptyFiles();
    void createTempFileDeletes_data();
    void createTempFileDeletes();
    void createTempFileReportsMissingDirectory();
    void killFile_data();
    void killFile();
    void bytesToTempFile_data();
    void bytesToTempFile();
    void bytesToTempFileWritesThroughItsOwnDescriptor();
    void nulInNameTouchesNothing_data();
    void nulInNameTouchesNothing();
    void fileExists_data();
    void fileExists();

    void workSurfaceIsOneHiddenPixelSurface();
    void disabledPicture_data();
    void disabledPicture();
    void disabledPictureFollowsPictureSize();

    void randomStringIsTwentyCapitals();
    void randomStringLetterFrequencies();

private:
    // canonicalPath resolves symbolic links, so comparisons with the paths the helpers return and
    // with QDir::tempPath match even when the system temp path is a link.
    QString tempDir() const { return QDir(m_dir->path()).canonicalPath(); }
    // Hidden and System are included so that dot files and broken links also count as left-over
    // entries.
    QStringList filesInTempDir() const { return QDir(tempDir()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QString makeFile(const QString& name, const QByteArray& content = QByteArray()) const;
    static QImage sampleIcon();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Members are destroyed in reverse order, so TMPDIR is restored before the temporary directory
    // and its contents are removed.
    std::unique_ptr<TempDirOverride> m_tmpdir;
};

// Writes content to name inside the test directory and returns the full path, or an empty string
// if opening fails or the write is short; the file closes when QFile leaves scope.
QString TestFileOps::makeFile(const QString& name, const QByteArray& content) const
{
    const QString path = QDir(tempDir()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestFileOps::initTestCase()
{
    // The bars make the work surface on their first read; nothing has asked for it yet.
    QVERIFY(!workSurfaceAvailable());
    // A private temporary directory, so that left-over files can be seen.
    m_dir = std::make_unique<QTemporaryDir>();
    // A false isValid means the directory could not be made, and the test stops here.
    QVERIFY(m_dir->isValid());
    m_tmpdir = std::make_unique<TempDirOverride>(m_dir->path());
    // Proves the override took effect; without it the helpers would write elsewhere and every
    // left-over check would pass vacuously.
    QCOMPARE(QDir::tempPath(), tempDir());
}

void TestFileOps::cleanup()
{
    for (const QString& name : filesInTempDir()) {
        const QString path = QDir(tempDir()).filePath(name);
        // Some tests chmod files to 0400 or 0000, so owner read and write are given back before
        // removal.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
    }
}

void TestFileOps::createTempFileMakesPrivateEmptyFiles()
{
    ErrorRecorder errors;
    // A umask that would strip the owner's write bit must not change the mode.
    const mode_t oldMask = ::umask(0277);
    const QString first = CreateTempFile();
    // An empty path argument must behave like the plain call and create a new file.
    const QString second = CreateTempFile(QString());
    ::umask(oldMask);

    QVERIFY(!first.isEmpty());
    // Two calls in a row must give two different names.
    QVERIFY(first != second);
    for (const QString& path : {first, second}) {
        const QFileInfo info(path);
        QVERIFY2(info.isFile(), qPrintable(path));
        QVERIFY(info.fileName().startsWith(QLatin1String("crd")));
        QCOMPARE(info.absolutePath(), tempDir());
        QCOMPARE(info.size(), 0);
        QCOMPARE(fileMode(path), 0600);
    }
    QCOMPARE(errors.reports.size(), 0);
}

void TestFileOps::createTempFileDeletes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("writable") << 0600;
    QTest::newRow("read-only") << 0400;
    QTest::newRow("no permissions") << 0000;
}

void TestFileOps::createTempFileDeletes()
{
    QFETCH(int, mode);
    ErrorRecorder errors;
    const QString path = CreateTempFile();
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);

    // Given an existing path, CreateTempFile deletes it and returns an empty string instead of a
    // new name; on Unix, removing a name needs write access to the directory, not to the file, so
    // the 0000 row must succeed too.
    QCOMPARE(CreateTempFile(path), QString());
    QVERIFY(!QFileInfo::exists(path));
    // Deleting what is already gone is ignored.
    QCOMPARE(CreateTempFile(path), QString());
    QCOMPARE(errors.reports.size(), 0);
}

void TestFileOps::createTempFileReportsMissingDirectory()
{
    // Snapshot of crd* entries in the working directory; any such file appearing during the calls
    // makes the final comparison fail.
    const QStringList strayBefore = QDir::current().entryList({QStringLiteral("crd*")});
    ErrorRecorder errors;
    {
        // Points TMPDIR at a subdirectory that does not exist; the closing brace restores the test
        // directory before the checks below.
        TempDirOverride missing(QDir(tempDir()).filePath(QStringLiteral("missing")));
        QCOMPARE(CreateTempFile(), QString());
        // Only the creation reports; the byte copy just answers "".
        QCOMPARE(BytesToTempFile(QByteArray("ab")), QString());
    }
    // Each of the two calls adds one report, and both are attributed to CreateTempFile.
    QCOMPARE(errors.summary(),
             QStringList({QStringLiteral("FileOps.CreateTempFile:76"), QStringLiteral("FileOps.CreateTempFile:76")}));
    QCOMPARE(errors.reports.first().description, QStringLiteral("Path not found"));
    QCOMPARE(QDir::current().entryList({QStringLiteral("crd*")}), strayBefore);
    QCOMPARE(filesInTempDir(), QStringList());
}

void TestFileOps::killFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::newRow("existing file") << "file" << true;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("directory") << "directory" << false;
}

void TestFileOps::killFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, result);
    // For the empty-path row no branch matches, so path stays an empty QString.
    QString path;
    if (kind == QLatin1String("file"))
        path = makeFile(QStringLiteral("victim.bin"), "xyz");
    else if (kind == QLatin1String("missing"))
        path = QDir(tempDir()).filePath(QStringLiteral("nothing-here"));
    else if (kind == QLatin1String("directory"))
        path = tempDir();

    // Only a regular file that was actually removed yields true; a directory path must also be
    // left in place.
    QCOMPARE(KillFile(path), result);
    if (kind == QLatin1String("file"))
        QVERIFY(!QFileInfo::exists(path));
    if (kind == QLatin1String("directory"))
        QVERIFY(QFileInfo(path).isDir());
}

void TestFileOps::bytesToTempFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("makesFile");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("one byte: no picture") << QByteArray(1, '\0') << false;
    QTest::newRow("two bytes") << QByteArray("\x01\x02", 2) << true;
    // More than 65535 bytes, and the pattern i*7 + i/256 keeps the bytes from repeating with a
    // short period (i = 300 gives 2101, stored as 0x35) while starting with a NUL, so a truncated
    // or shifted copy fails the readAll comparison.
    QByteArray large(70000, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 + i / 256);
    QTest::newRow("70000 bytes") << large << true;
}

void TestFileOps::bytesToTempFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, makesFile);
    ErrorRecorder errors;

    const QString path = BytesToTempFile(bytes);

    QCOMPARE(errors.reports.size(), 0);
    // For inputs that make no file, the path is empty and nothing is left in the directory.
    if (!makesFile) {
        QCOMPARE(path, QString());
        QCOMPARE(filesInTempDir(), QStringList());
        return;
    }
    // Exactly one file exists, and it is the one whose path was returned.
    QCOMPARE(filesInTempDir(), QStringList(QFileInfo(path).fileName()));
    QVERIFY(QFileInfo(path).fileName().startsWith(QLatin1String("crd")));
    QCOMPARE(fileMode(path), 0600);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestFileOps::bytesToTempFileWritesThroughItsOwnDescriptor()
{
    // Reopening the new file by name would let another process put a link there in between.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(tempDir()).constData(), IN_OPEN | IN_CLOSE) >= 0);

    const QString path = BytesToTempFile(QByteArray("picture bytes"));

    QVERIFY(!path.isEmpty());
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    QStringList events;
    // Aligned to inotify_event so the reinterpret_cast below reads properly aligned fields.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Events on the directory itself carry len 0; only those naming the new file are
            // counted.
            if (event->len && name == event->name)
                events.append(event->mask & IN_OPEN ? QStringLiteral("open") : QStringLiteral("close"));
            // Each record is the fixed header followed by len bytes of padded name, so this steps
            // to the next record.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // Exactly one open and one close means the file was opened once and written through that
    // descriptor; a second open by name would add another pair.
    QCOMPARE(events, (QStringList{QStringLiteral("open"), QStringLiteral("close")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("picture bytes"));
    QCOMPARE(fileMode(path), 0600);
}

void TestFileOps::nulInNameTouchesNothing_data()
{
    QTest::addColumn<QString>("routine");
    QTest::newRow("FileExists") << "FileExists";
    QTest::newRow("KillFile") << "KillFile";
    QTest::newRow("CreateTempFile") << "CreateTempFile";
}

void TestFileOps::nulInNameTouchesNothing()
{
    QFETCH(QString, routine);
    ErrorRecorder errors;
    // The system would see only the name before the NUL.
    const QString shortName = makeFile(QStringLiteral("victim.bin"), "xyz");
    // withNul holds victim.bin, a U+0000 and .tmp; each routine must refuse the whole name rather
    // than act on victim.bin.
    const QString withNul = shortName + QChar(0) + QStringLiteral(".tmp");

    if (routine == QLatin1String("FileExists"))
        QCOMPARE(FileExists(withNul), false);
    else if (routine == QLatin1String("KillFile"))
        QCOMPARE(KillFile(withNul), false);
    else
        QCOMPARE(CreateTempFile(withNul), QString());

    // victim.bin survives and no report is raised, so the refusal is silent.
    QVERIFY(QFileInfo::exists(shortName));
    QCOMPARE(errors.reports.size(), 0);
}

void TestFileOps::fileExists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("closed file") << "file" << true;
    // A file this process holds open for appending still counts as existing.
    QTest::newRow("file held open for writing") << "open" << true;
    QTest::newRow("directory") << "directory" << false;
}

void TestFileOps::fileExists()
{
    QFETCH(QString, kind);
    QFETCH(bool, result);
    ErrorRecorder errors;
    QString path;
    // Declared outside the branches so the file stays open until after FileExists; it closes when
    // the test returns.
    QFile holder;
    if (kind == QLatin1String("missing")) {
        path = QDir(tempDir()).filePath(QStringLiteral("nothing-here"));
    } else if (kind == QLatin1String("file")) {
        path = makeFile(QStringLiteral("plain.bin"), "abc");
    } else if (kind == QLatin1String("open")) {
        path = makeFile(QStringLiteral("held.bin"), "abc");
        holder.setFileName(path);
        QVERIFY(holder.open(QIODevice::ReadWrite | QIODevice::Append));
    } else if (kind == QLatin1String("directory")) {
        path = tempDir();
    }

    QCOMPARE(FileExists(path), result);
    QCOMPARE(errors.reports.size(), 0);
}

void TestFileOps::workSurfaceIsOneHiddenPixelSurface()
{
    Surface& surface = workSurface();
    QVERIFY(workSurfaceAvailable());
    // The same address on a second call shows workSurface hands back one shared object.
    QCOMPARE(&workSurface(), &surface);
    QCOMPARE(surface.objectName(), QStringLiteral("picTemp"));
    QCOMPARE(surface.scaleMode(), Surface::Pixels);
    QVERIFY(surface.AutoSize());
    QCOMPARE(surface.BackColor(), SystemColor::ButtonFace);
    QVERIFY(!surface.isVisible());
}

// 16×16: a transparent one-pixel border round white, with a row of test colours at y = 3.
QImage TestFileOps::sampleIcon()
{
    // ARGB32 so the one-pixel border can be fully transparent.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x)
            icon.setPixel(x, y, qRgb(255, 255, 255));
    icon.setPixel(3, 3, qRgb(0, 0, 0));
    icon.setPixel(4, 3, qRgb(0, 0, 128));
    icon.setPixel(5, 3, qRgb(192, 216, 167)); // value 11000000, just dark
    icon.setPixel(6, 3, qRgb(193, 216, 167)); // value 11000001, the first light one
    icon.setPixel(7, 3, qRgb(192, 192, 192)); // exactly the button face
    icon.setPixel(8, 3, qRgb(128, 128, 128));
    return icon;
}

void TestFileOps::disabledPicture_data()
{
    // The expected colours are the Button, Dark and Midlight roles of pinnedPalette.
    const QPalette palette = quorvex::test::pinnedPalette();
    const QColor face = palette.color(QPalette::Button);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Midlight);
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("transparent corner stays button face") << QPoint(0, 0) << face;
    QTest::newRow("transparent edge stays button face") << QPoint(15, 7) << face;
    QTest::newRow("white turns 3-D light") << QPoint(1, 1) << light;
    QTest::newRow("white centre turns 3-D light") << QPoint(8, 8) << light;
    QTest::newRow("black turns shadow") << QPoint(3, 3) << shadow;
    QTest::newRow("navy turns shadow") << QPoint(4, 3) << shadow;
    QTest::newRow("just below the limit turns shadow") << QPoint(5, 3) << shadow;
    QTest::newRow("at the limit turns 3-D light") << QPoint(6, 3) << light;
    // A pixel exactly equal to the button face keeps the face colour rather than turning light or
    // dark.
    QTest::newRow("button face inside stays") << QPoint(7, 3) << face;
    QTest::newRow("mid grey turns shadow") << QPoint(8, 3) << shadow;
}

void TestFileOps::disabledPicture()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    ErrorRecorder errors;
    Surface& surface = workSurface();
    // The work surface is shared by every row and test; setPicture replaces whatever the previous
    // picture was.
    surface.setPicture(Picture::fromImage(sampleIcon()));

    const Picture disabled = GetDisabledPicture(surface);

    QCOMPARE(errors.reports.size(), 0);
    QCOMPARE(disabled.size(), QSize(16, 16));
    const QImage image = disabled.image();
    QCOMPARE(image.pixelColor(at), expected);
    // Alpha is 255 at every sampled point, the transparent corners included, so the result is
    // opaque.
    QCOMPARE(qAlpha(image.pixel(at)), 255);
    // The surface shows the plain picture again.
    QCOMPARE(surface.image().pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(surface.image().pixelColor(3, 3), QColor(Qt::black));
}

void TestFileOps::disabledPictureFollowsPictureSize()
{
    ErrorRecorder errors;
    Surface& surface = workSurface();
    const QColor light = quorvex::test::pinnedPalette().color(QPalette::Midlight);
    // A large and a non-square size; the result must match each size, and its bottom-right pixel,
    // (699, 519) for the first, must be light, showing the whole area was mapped.
    for (const QSize size : {QSize(700, 520), QSize(40, 24)}) {
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        surface.setPicture(Picture::fromImage(white));
        const Picture disabled = GetDisabledPicture(surface);
        QCOMPARE(disabled.size(), size);
        QCOMPARE(disabled.image().pixelColor(size.width() - 1, size.height() - 1), light);
    }

    // Returning to 16×16 after 700×520 shows that no earlier size sticks: (15, 15) is transparent
    // border and comes back as the button face.
    surface.setPicture(Picture::fromImage(sampleIcon()));
    const Picture small = GetDisabledPicture(surface);
    QCOMPARE(small.size(), QSize(16, 16));
    QCOMPARE(small.image().pixelColor(15, 15), quorvex::test::pinnedPalette().color(QPalette::Button));
    QCOMPARE(errors.reports.size(), 0);
}

void TestFileOps::randomStringIsTwentyCapitals()
{
    ErrorRecorder errors;
    const QRegularExpression twentyCapitals(QStringLiteral("^[A-Z]{20}$"));
    QSet<QString> seen;
    for (int i = 0; i < 500; ++i) {
        const QString s = RandomString();
        QVERIFY2(twentyCapitals.match(s).hasMatch(), qPrintable(s));
        seen.insert(s);
    }
    // 500 distinct strings out of 500 draws; a repeat would show the generator returning the same
    // string.
    QCOMPARE(seen.size(), 500);
    QCOMPARE(errors.reports.size(), 0);
}

void TestFileOps::randomStringLetterFrequencies()
{
    // Rounding r × 25 gives A and Z half a step each: they come up half as often.
    QList<int> counts(26, 0);
    // 2000 strings of 20 letters give 40000; with A and Z at half weight that is 25 shares, about
    // 1600 per inner letter and 800 for each edge.
    for (int i = 0; i < 2000; ++i)
        for (const QChar c : RandomString())
            ++counts[c.unicode() - 'A'];
    double inner = 0;
    for (int i = 1; i < 25; ++i) {
        QVERIFY2(counts[i] > 0, qPrintable(QString(QChar('A' + i))));
        inner += counts[i];
    }
    const double innerMean = inner / 24;
    for (const int edge : {counts.first(), counts.last()}) {
        // With an inner mean near 1600 the bounds are 560 and 1040, placing the expected 800 in
        // the middle.
        QVERIFY2(edge > 0.35 * innerMean && edge < 0.65 * innerMean,
                 qPrintable(QStringLiteral("%1 vs %2").arg(edge).arg(innerMean)));
    }
}

QUORVEX_TEST_MAIN(TestFileOps)
#include "tst_fileops.moc"
