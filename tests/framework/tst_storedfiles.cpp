// Form files and picture files as a hostile host or file would use them.
#include "testfixture.h"

#include <quorvex/errors.h>
#include <quorvex/formfile.h>
#include <quorvex/picture.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/units.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using quorvex::FormFile;
using quorvex::Picture;
using quorvex::PropertyBag;
using quorvex::test::errorOf;
using quorvex::test::ErrorRecorder;
using quorvex::test::png;
using quorvex::test::pngClaimingSize;

namespace {

// Held as plain ints so data rows can carry them in int columns and compare them with
// error->number(); 0 in those columns means the operation must succeed.
constexpr int badFileName = quorvex::ErrorCode::BadFileNameOrNumber;
constexpr int pathFileAccessError = quorvex::ErrorCode::PathFileAccessError;
constexpr int diskFull = quorvex::ErrorCode::DiskFull;

// Gives the whole file, or an empty array when it cannot be opened, so a vanished file never
// matches nonempty expected content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened, was truncated and every byte went out; a short write counts as
// failure.
bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// lstat does not follow links, so a symbolic link reports S_IFLNK rather than its target's type; a
// path that cannot be examined gives 0, which matches no real S_IFMT type.
mode_t fileType(const QString& path)
{
    struct stat info
    { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Wraps property entries, already JSON text and comma-separated by the caller, in a form holding
// the single control Probe1 of class Quorvex.BagProbe; the bytes are pasted in unescaped, so
// callers must pass valid JSON.
QByteArray formJson(const QByteArray& properties)
{
    return R"({"format":"quorvex-form","version":1,"controls":[
        {"name":"Probe1","class":"Quorvex.BagProbe","properties":[)"
        + properties + "]}]}";
}

// A minimal valid form with one Caption, used as the old content that a failed save must leave
// untouched and as a loadable file for the read tests.
FormFile smallForm()
{
    PropertyBag bag;
    bag.writeText(QStringLiteral("Caption"), QStringLiteral("Saved"));
    FormFile form;
    form.setControl(QStringLiteral("Probe1"), QStringLiteral("Quorvex.BagProbe"), bag);
    return form;
}

// Opens a FIFO's writing end when a reader still waits after a few seconds, so that a blocking
// open ends in a failed test rather than a hung one.
class FifoUnblocker
{
public:
    // m_thread is declared last, so the thread starts only after the path, mutex, condition
    // variable and flag are constructed; moving that field up would let run touch unbuilt members.
    explicit FifoUnblocker(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] { run(); })
    {
    }
    // Setting m_finished under the lock before notifying makes a waiting run return without
    // opening anything; join makes destruction wait for the thread, including its open if three
    // seconds have already passed.
    ~FifoUnblocker()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        // The predicate is checked before waiting, so a destructor that ran before this thread
        // took the lock still stops it; it also covers spurious wakeups. False here means the
        // timeout expired.
        if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_finished; }))
            return;
        // O_NONBLOCK keeps this thread from blocking too: with a reader waiting, the open succeeds
        // and releases that reader, and with none, it just fails.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }

    // Encoded once in the constructor so the thread never touches the QString.
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex; written only by the destructor and read only inside the wait predicate.
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace

// Every test function and data row gets a fresh temporary folder, so entries() can compare the
// folder's full listing before and after an operation.
class StoredFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before and cleanup after every test function, once per data row.
    void init();
    void cleanup();

    void bigPictureSurvivesTheForm();
    void undecodablePictureReadsAsNone_data();
    void undecodablePictureReadsAsNone();
    void pictureSizeLimit_data();
    void pictureSizeLimit();
    void iconDirectoryLargerThanItsFile();
    void longTextIsRefusedTheRestLoads_data();
    void longTextIsRefusedTheRestLoads();
    void pictureBudgetEdge_data();
    void pictureBudgetEdge();
    void readsInsideAReadShareItsBudget();

    void saveReplacesOnlyRegularFiles_data();
    void saveReplacesOnlyRegularFiles();
    void nulInPathIsRefused_data();
    void nulInPathIsRefused();
    void specialFilesAreNotRead_data();
    void specialFilesAreNotRead();
    void fileSizeLimitIsDiskFull();
    void saveRefusesWhatLoadWouldRefuse();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        // QDir::System makes FIFOs, device nodes and broken links show up, so a leftover temporary
        // file or a replaced node changes the listing.
        return QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    }
    QString makeNode(const QString& kind);

    // Resetting it in cleanup deletes the folder with whatever a test left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void StoredFilesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void StoredFilesTest::cleanup() { m_dir.reset(); }

// A node of the given kind in the test folder: "file", "fifo", "device" (like /dev/full, root only),
// "link to file", "link to fifo".
QString StoredFilesTest::makeNode(const QString& kind)
{
    // Every kind creates its node as form.json, so a link kind first builds its target that way
    // and then adds link.json; any failure gives an empty string.
    const QString node = path(QStringLiteral("form.json"));
    const QByteArray name = QFile::encodeName(node);
    if (kind == QLatin1String("file"))
        return writeAll(node, "old") ? node : QString();
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0600) == 0 ? node : QString();
    // Needs privileges; on failure the empty result turns into a skip in the caller.
    if (kind == QLatin1String("device"))
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0 ? node : QString();
    // Any kind other than file, fifo or device is taken as a link, and anything but "link to file"
    // links to a FIFO.
    const QString target = kind == QLatin1String("link to file") ? makeNode(QStringLiteral("file"))
                                                                 : makeNode(QStringLiteral("fifo"));
    const QString link = path(QStringLiteral("link.json"));
    if (target.isEmpty() || !QFile::link(target, link))
        return QString();
    return link;
}

// 5800 × 5800 ARGB32 pixels take 33,640,000 × 4 = 134,560,000 bytes, 342,272 bytes over 128 MiB
// (134,217,728).
void StoredFilesTest::bigPictureSurvivesTheForm()
{
    // Larger than the 128 MB Qt decodes by default, as a scanned page can be.
    QImage image(5800, 5800, QImage::Format_ARGB32);
    // The lone red corner pixel shows the last decoded pixel survives, not just the fill colour.
    image.fill(QColor(0, 128, 0));
    image.setPixel(5799, 5799, qRgb(255, 0, 0));
    PropertyBag bag;
    bag.writePicture(QStringLiteral("Picture"), Picture::fromImage(image));
    bag.writeText(QStringLiteral("Caption"), QStringLiteral("After the picture"));
    FormFile form;
    form.setControl(QStringLiteral("Probe1"), QStringLiteral("Quorvex.BagProbe"), bag);
    const QString file = path(QStringLiteral("form.json"));
    form.save(file);

    // Read before loading so the final comparison shows load leaves the host's allocation limit as
    // it found it.
    const int hostLimit = QImageReader::allocationLimit();
    ErrorRecorder errors;
    const FormFile loaded = FormFile::load(file);
    QCOMPARE(errors.reports.size(), 0);
    const PropertyBag& read = loaded.control(QStringLiteral("Probe1"))->bag;
    const Picture picture = read.readPicture(QStringLiteral("Picture"));
    QCOMPARE(picture.size(), QSize(5800, 5800));
    QCOMPARE(picture.image().pixel(5799, 5799), qRgb(255, 0, 0));
    QCOMPARE(picture.image().pixel(0, 0), qRgb(0, 128, 0));
    // Caption comes after the picture, so reading it proves the reader went on past the large
    // value.
    QCOMPARE(read.readText(QStringLiteral("Caption")), QStringLiteral("After the picture"));
    // The host's own setting is left as it was.
    QCOMPARE(QImageReader::allocationLimit(), hostLimit);
}

void StoredFilesTest::undecodablePictureReadsAsNone_data()
{
    QTest::addColumn<QByteArray>("pictureBytes");
    QTest::addColumn<QString>("expectedWord");
    // An empty expected word is contained in any description, so this row checks only the file,
    // control and key.
    QTest::newRow("not a picture") << QByteArray("certainly not a picture") << QString();
    QTest::newRow("header claims 20000 x 20000") << pngClaimingSize(20000, 20000) << QStringLiteral("20000");
}

void StoredFilesTest::undecodablePictureReadsAsNone()
{
    QFETCH(QByteArray, pictureBytes);
    QFETCH(QString, expectedWord);
    const QString file = path(QStringLiteral("form.json"));
    // The picture sits between two valid entries so the test sees that entries before and after it
    // both load.
    QVERIFY(writeAll(file,
                     formJson(R"({"key":"Caption","type":"text","value":"Before"},
                              {"key":"Logo","type":"picture","value":")"
                              + pictureBytes.toBase64() + R"("},
                              {"key":"Count","type":"int32","value":7})")));

    ErrorRecorder errors;
    const FormFile form = FormFile::load(file);

    // Load does not throw: it records exactly one report and carries on.
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("FormFile.load:481")});
    const QString description = errors.reports.first().description;
    for (const QString& word : {file, QStringLiteral("\"Probe1\""), QStringLiteral("\"Logo\""), expectedWord})
        QVERIFY2(description.contains(word), qPrintable(description));
    const PropertyBag& bag = form.control(QStringLiteral("Probe1"))->bag;
    // The undecodable value reads back as an empty picture while its neighbours keep their values.
    QVERIFY(bag.readPicture(QStringLiteral("Logo")).isEmpty());
    QCOMPARE(bag.readText(QStringLiteral("Caption")), QStringLiteral("Before"));
    QCOMPARE(bag.readInt32(QStringLiteral("Count"), 0), 7);
}

void StoredFilesTest::pictureSizeLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QString>("expectedWord");
    QImage tall(4, 70000, QImage::Format_ARGB32);
    tall.fill(Qt::blue);
    // One side of 70000 but only 280,000 pixels, so it must load; 16385 × 16384 is 16384 pixels
    // more than 16384 × 16384 and must be refused.
    QTest::newRow("thin and tall") << png(tall) << QSize(4, 70000) << QString();
    QTest::newRow("16385 x 16384 claimed") << pngClaimingSize(16385, 16384) << QSize() << QStringLiteral("16384");
    // Refused by the decoder itself before our limit is asked.
    QTest::newRow("4 x 2^31-1 claimed") << pngClaimingSize(4, 0x7fffffff) << QSize() << QString();
}

void StoredFilesTest::pictureSizeLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expectedSize);
    QFETCH(QString, expectedWord);
    Picture picture;
    const auto error = errorOf([&] { picture = Picture::fromData(bytes); });
    // A default QSize is invalid, so the refused rows take the second path and must raise
    // InvalidPicture.
    if (expectedSize.isValid()) {
        QVERIFY2(!error, qPrintable(error ? error->description() : QString()));
        QCOMPARE(picture.size(), expectedSize);
        return;
    }
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::InvalidPicture);
    QVERIFY2(error->description().contains(expectedWord), qPrintable(error->description()));
}

void StoredFilesTest::iconDirectoryLargerThanItsFile()
{
    // A 103-byte cursor that declares 65535 images: the reader looks at no more images than the
    // file has room for, instead of asking Qt's decoder for each one.
    const QByteArray bytes = QByteArray::fromHex(
        "00000200ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
        "ffffffffffffffffffffffffffffffffffffff010010100000010020006804000016000000280032000010000000200100"
        "000000010001");
    // The handler is a plain function pointer and cannot capture, so the count lives in a static,
    // reset each run.
    static int decoderMessages = 0;
    decoderMessages = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) { ++decoderMessages; });
    const auto error = errorOf([&] { Picture::fromData(bytes, QSize(16, 16)); });
    // Restored before any check, so a failing QVERIFY cannot leave the counting handler installed
    // for later tests.
    qInstallMessageHandler(previous);
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::InvalidPicture);
    // Eight messages bound the decoder calls; asking it once per declared image would far exceed
    // that.
    QVERIFY2(decoderMessages <= 8, qPrintable(QString::number(decoderMessages)));
}

void StoredFilesTest::longTextIsRefusedTheRestLoads_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("at the limit") << int(quorvex::maximumTextLength) << true;
    QTest::newRow("one character past") << int(quorvex::maximumTextLength + 1) << false;
}

void StoredFilesTest::longTextIsRefusedTheRestLoads()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    const QString file = path(QStringLiteral("form.json"));
    // A plain Latin-1 letter, so toLatin1 gives one byte per character and needs no JSON escaping.
    const QString text(length, QLatin1Char('W'));
    QVERIFY(writeAll(file, formJson(R"({"key":"Caption","type":"text","value":")" + text.toLatin1() + R"("},
                                       {"key":"Count","type":"int32","value":7})")));

    ErrorRecorder errors;
    const FormFile form = FormFile::load(file);

    const PropertyBag& bag = form.control(QStringLiteral("Probe1"))->bag;
    // Count loads in both rows: refusing one entry does not stop reading the entries after it.
    QCOMPARE(bag.readInt32(QStringLiteral("Count"), 0), 7);
    if (accepted) {
        QCOMPARE(errors.reports.size(), 0);
        QCOMPARE(bag.readText(QStringLiteral("Caption")), text);
        return;
    }
    // One report only, and load still returns the form.
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("FormFile.load:380")});
    const QString description = errors.reports.first().description;
    for (const QString& word :
         {file, QStringLiteral("\"Probe1\""), QStringLiteral("\"Caption\""), QStringLiteral("8192")})
        QVERIFY2(description.contains(word), qPrintable(description));
    // Left out: the control reads its default.
    QVERIFY(!bag.contains(QStringLiteral("Caption")));
}

void StoredFilesTest::pictureBudgetEdge_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<bool>("accepted");
    // A 32 × 32 picture goes through 1024 pixels.
    QTest::newRow("a pixel to spare") << qint64(1025) << true;
    QTest::newRow("exactly the budget") << qint64(1024) << true;
    QTest::newRow("one pixel short") << qint64(1023) << false;
}

void StoredFilesTest::pictureBudgetEdge()
{
    QFETCH(qint64, budget);
    QFETCH(bool, accepted);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QByteArray bytes = png(image);
    // A running counter across the process, so the test checks the difference rather than an
    // absolute value.
    const qint64 before = quorvex::decodedPicturePixels();
    quorvex::PictureBudgetScope scope(budget);
    Picture picture;
    std::optional<quorvex::Error> error;
    // Only PictureOverBudget is caught; any other error escapes and fails the test.
    try {
        picture = Picture::fromData(bytes);
    } catch (const quorvex::PictureOverBudget& refused) {
        error = refused;
    }
    if (accepted) {
        QVERIFY2(!error, qPrintable(error ? error->description() : QString()));
        QCOMPARE(picture.size(), QSize(32, 32));
        // On success the scope and the process counter both grow by exactly 1024; on refusal
        // neither moves, as the checks below show.
        QCOMPARE(scope.spent(), qint64(1024));
        QCOMPARE(quorvex::decodedPicturePixels() - before, qint64(1024));
        return;
    }
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::InvalidPicture);
    // The same text is expected whatever budget the row gives.
    QVERIFY2(error->description().contains(QStringLiteral("8192 × 8192")), qPrintable(error->description()));
    QCOMPARE(scope.spent(), qint64(0));
    QCOMPARE(quorvex::decodedPicturePixels(), before);
}

void StoredFilesTest::readsInsideAReadShareItsBudget()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QByteArray bytes = png(image);
    // 2048 pixels is exactly two 32 × 32 pictures.
    quorvex::PictureBudgetScope form(2048);
    {
        // A bag read for the form pays from the form's budget, not from one of its own.
        quorvex::PictureBudgetScope bag;
        // A scope made without a budget inside one that has one owns none, so its decode charges
        // the outer 2048.
        QVERIFY(!bag.ownsBudget());
        Picture::fromData(bytes);
    }
    Picture::fromData(bytes);
    // 1024 from the inner read plus 1024 from this one: 2048, the whole budget.
    QCOMPARE(form.spent(), qint64(2048));
    // A third picture would bring the total to 3072, over 2048, so it is refused.
    const auto error = errorOf([&] { Picture::fromData(bytes); });
    QVERIFY(error);
    QCOMPARE(error->number(), quorvex::ErrorCode::InvalidPicture);
}

void StoredFilesTest::saveReplacesOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expectedError");
    // Regular files and links to them are replaced in place; anything else must be refused with
    // PathFileAccessError.
    QTest::newRow("regular file") << "file" << 0;
    QTest::newRow("link to a file") << "link to file" << 0;
    QTest::newRow("fifo") << "fifo" << pathFileAccessError;
    QTest::newRow("link to a fifo") << "link to fifo" << pathFileAccessError;
    QTest::newRow("character device") << "device" << pathFileAccessError;
}

void StoredFilesTest::saveReplacesOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, expectedError);
    const QString node = makeNode(kind);
    if (node.isEmpty() && kind == QLatin1String("device"))
        QSKIP("making a device node needs root");
    QVERIFY(!node.isEmpty());
    const QStringList before = entries();
    // Resolves a link to its target so the link and the node it points to are checked apart.
    const QString target = QFileInfo(node).canonicalFilePath();
    const mode_t typeBefore = fileType(target);

    const FormFile form = smallForm();
    const auto error = errorOf([&] { form.save(node); });

    // Same listing: no leftover temporary file, and no new entry beside the node.
    QCOMPARE(entries(), before);
    // A link must still be a link after saving, not swapped for a regular file; other nodes keep
    // their type.
    QCOMPARE(fileType(node), kind.startsWith(QLatin1String("link")) ? S_IFLNK : typeBefore);
    QCOMPARE(fileType(target), typeBefore);
    if (!expectedError) {
        QVERIFY2(!error, qPrintable(error ? error->description() : QString()));
        // The target holds exactly form.toJson(), so save writes what toJson gives.
        QCOMPARE(readAll(target), form.toJson());
        return;
    }
    QVERIFY(error);
    QCOMPARE(error->number(), expectedError);
    QVERIFY2(error->description().contains(node), qPrintable(error->description()));
    QVERIFY2(error->description().contains(QStringLiteral("not a regular file")), qPrintable(error->description()));
}

void StoredFilesTest::nulInPathIsRefused_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("save") << "save";
    QTest::newRow("load") << "load";
    QTest::newRow("loadPicture") << "loadPicture";
}

void StoredFilesTest::nulInPathIsRefused()
{
    QFETCH(QString, operation);
    // The system would see only the part before the NUL.
    const QString shortName = path(QStringLiteral("form.json"));
    // The system would see form.json; for the read operations that file is written first, so
    // success would show the NUL was ignored.
    const QString withNul = shortName + QChar(0) + QStringLiteral(".bak");
    if (operation != QLatin1String("save")) {
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // load gets a valid form and loadPicture a valid PNG, so only the name can cause a
        // refusal.
        QVERIFY(writeAll(shortName, operation == QLatin1String("load") ? smallForm().toJson() : png(image)));
    }
    const QStringList before = entries();

    const auto error = errorOf([&] {
        if (operation == QLatin1String("save"))
            smallForm().save(withNul);
        else if (operation == QLatin1String("load"))
            FormFile::load(withNul);
        else
            quorvex::loadPicture(withNul);
    });

    QVERIFY2(error, "the name should have been refused");
    QCOMPARE(error->number(), badFileName);
    QVERIFY2(error->description().contains(QStringLiteral("NUL")), qPrintable(error->description()));
    // The folder path, the part before the NUL, must appear in the report.
    QVERIFY2(error->description().contains(m_dir->path()), qPrintable(error->description()));
    // Nothing created, such as a form.json from a save cut short at the NUL.
    QCOMPARE(entries(), before);
}

void StoredFilesTest::specialFilesAreNotRead_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expectedError");
    for (const char* operation : {"load", "loadPicture"}) {
        const QByteArray tag(operation);
        QTest::newRow(tag + " fifo") << operation << "fifo" << pathFileAccessError;
        QTest::newRow(tag + " link to a fifo") << operation << "link to fifo" << pathFileAccessError;
        // An endless device that a reader must refuse rather than read until memory runs out.
        QTest::newRow(tag + " /dev/zero") << operation << "/dev/zero" << pathFileAccessError;
        QTest::newRow(tag + " sparse file over 64 MiB")
            << operation << "sparse" << int(quorvex::ErrorCode::OutOfMemory);
    }
}

void StoredFilesTest::specialFilesAreNotRead()
{
    QFETCH(QString, operation);
    QFETCH(QString, kind);
    QFETCH(int, expectedError);
    QString node;
    // A kind starting with a slash is used as an absolute path as it stands.
    if (kind.startsWith(QLatin1Char('/'))) {
        node = kind;
    } else if (kind == QLatin1String("sparse")) {
        node = path(QStringLiteral("huge"));
        QFile file(node);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 64 MiB + 1 = 67,108,865 bytes, made by extending the file without writing data, so the
        // sparse file uses little disk.
        QVERIFY(file.resize(qint64(64) * 1024 * 1024 + 1));
    } else {
        node = makeNode(kind);
    }
    QVERIFY(!node.isEmpty());

    std::optional<quorvex::Error> error;
    {
        // Scoped so its destructor and join run right after the read; for anything not blocking in
        // open it just waits to be told to finish.
        FifoUnblocker unblocker(node);
        error = errorOf([&] {
            if (operation == QLatin1String("load"))
                FormFile::load(node);
            else
                quorvex::loadPicture(node);
        });
    }

    QVERIFY2(error, "reading should have been refused");
    QCOMPARE(error->number(), expectedError);
    QVERIFY2(error->description().contains(node), qPrintable(error->description()));
}

void StoredFilesTest::fileSizeLimitIsDiskFull()
{
    const QString file = path(QStringLiteral("form.json"));
    const QByteArray old = smallForm().toJson();
    QVERIFY(writeAll(file, old));
    PropertyBag bag;
    // 20000 bytes of data go past the 4096-byte file size limit the child sets.
    bag.writeBytes(QStringLiteral("Data"), QByteArray(20000, 'x'));
    FormFile form;
    form.setControl(QStringLiteral("Probe1"), QStringLiteral("Quorvex.BagProbe"), bag);

    // In a child, so that the limit and the ignored signal stay there.
    int channel[2];
    QCOMPARE(::pipe(channel), 0);
    // In the child, writing past the limit fails with EFBIG because SIGXFSZ is ignored, instead of
    // the signal killing the process.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered; the hard limit stays as read.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Stays as is when save throws nothing; its leading 0 then fails the comparison with
        // diskFull.
        QByteArray answer = "0\nsaved";
        try {
            form.save(file);
        } catch (const quorvex::Error& error) {
            answer = QByteArray::number(error.number()) + '\n' + error.description().toUtf8();
        }
        // Sent as number, newline, description; _exit then skips the teardown of the test process
        // copied by fork.
        [[maybe_unused]] const ssize_t written = ::write(channel[1], answer.constData(), size_t(answer.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    // Reads until end of file, which comes when the child exits because the parent has closed its
    // own write end.
    QByteArray answer;
    char chunk[512];
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, n);
    ::close(channel[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must have ended normally, not by a signal such as SIGXFSZ.
    QVERIFY(WIFEXITED(status));

    // The number comes before the first newline and the description after it.
    const qsizetype lineEnd = answer.indexOf('\n');
    const QString description = QString::fromUtf8(answer.mid(lineEnd + 1));
    QCOMPARE(answer.left(lineEnd).toInt(), diskFull);
    QVERIFY2(description.contains(file), qPrintable(description));
    // The failed save left the old content and no partial or temporary file beside it.
    QCOMPARE(readAll(file), old);
    QCOMPARE(entries(), QStringList{QStringLiteral("form.json")});
}

void StoredFilesTest::saveRefusesWhatLoadWouldRefuse()
{
    const QString file = path(QStringLiteral("form.json"));
    const QByteArray old = smallForm().toJson();
    QVERIFY(writeAll(file, old));
    // 50,331,649 bytes encode to 4 × 16,777,217 = 67,108,868 characters, 4 over 64 MiB, so the
    // refusal must come before anything is written.
    PropertyBag bag;
    // Base64 makes 64 MiB and more of it, past what a form file may hold.
    bag.writeBytes(QStringLiteral("Data"), QByteArray(48 * 1024 * 1024 + 1, 'x'));
    FormFile form;
    form.setControl(QStringLiteral("Probe1"), QStringLiteral("Quorvex.BagProbe"), bag);

    const auto error = errorOf([&] { form.save(file); });

    QVERIFY2(error, "saving should have failed");
    // OutOfMemory, the same number the reading tests expect for a file over 64 MiB.
    QCOMPARE(error->number(), quorvex::ErrorCode::OutOfMemory);
    QVERIFY2(error->description().contains(file), qPrintable(error->description()));
    QVERIFY2(error->description().contains(QStringLiteral("64 MiB")), qPrintable(error->description()));
    QCOMPARE(readAll(file), old);
    QCOMPARE(entries(), QStringList{QStringLiteral("form.json")});
}

QUORVEX_TEST_MAIN(StoredFilesTest)

#include "tst_storedfiles.moc"
