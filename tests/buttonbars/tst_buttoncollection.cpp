#include "buttonbarfixture.h"

#include <quorvex/buttoncollection.h>
#include <quorvex/errors.h>
#include <quorvex/private/worksurface_p.h>

#include <QSignalSpy>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

/// The number of entries the collection listed at each GoRefresh.
std::shared_ptr<QList<int>> recordRefreshes(CTBButtonCol& col)
{
    auto counts = std::make_shared<QList<int>>();
    QObject::connect(&col, &CTBButtonCol::GoRefresh, [counts, &col] { counts->append(col.Count()); });
    return counts;
}

} // namespace

class TestButtonCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { workSurface(); }
    void init() { m_tempFiles = temporaryFileCount(); }
    void cleanup() { QCOMPARE(temporaryFileCount(), m_tempFiles); }

    void addNotifiesThreeTimesTwiceBeforeListing();
    void removeAndClearNotifyPerEntry_data();
    void removeAndClearNotifyPerEntry();
    void outOfRangeReportsSubscriptError_data();
    void outOfRangeReportsSubscriptError();
    void separatorHidesDropDownButKeepsIt();
    void addWithoutPictureGivesOneZeroByte();
    void iconGivesBothSizesAndDisabledTwins();
    void iconChoiceBySizeThenSixteenColours();
    void loadingTwiceKeepsOneCopy();
    void copiesDieWithTheEntryNotOnRemove();
    void invalidPictureFailsToTheCaller();
    void failedAddReportsUnderAddAndAppendsNothing();
    void pictureFollowsSmallIconsAndEnabled_data();
    void pictureFollowsSmallIconsAndEnabled();
    void disabledTwinGreysWhiteAndKeepsBackground();
    void parentlessEntryStoresQuietly();
    void parentNeverDangles();
    void membersByName();

private:
    int m_tempFiles = 0;
};

void TestButtonCollection::addNotifiesThreeTimesTwiceBeforeListing()
{
    ErrorRecorder recorder;
    CTBButtonCol col;
    const auto counts = recordRefreshes(col);
    const auto button = col.add(QStringLiteral("Open"));
    QVERIFY(button);
    QCOMPARE(*counts, (QList<int>{0, 0, 1}));
    QCOMPARE(button->Caption(), QStringLiteral("Open"));
    QVERIFY(button->Enabled());
    QCOMPARE(button->Parent(), &col);
    QVERIFY(recorder.reports.isEmpty());
}

void TestButtonCollection::removeAndClearNotifyPerEntry_data()
{
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("remove") << false << false << QList<int>{3};
    QTest::newRow("clear") << true << false << QList<int>{3, 2, 1, 0};
    QTest::newRow("remove skipped") << false << true << QList<int>{};
    QTest::newRow("clear skipped") << true << true << QList<int>{};
}

void TestButtonCollection::removeAndClearNotifyPerEntry()
{
    QFETCH(bool, clear);
    QFETCH(bool, skip);
    QFETCH(QList<int>, expected);
    ErrorRecorder recorder;
    CTBButtonCol col;
    for (const char* caption : {"a", "b", "c", "d"})
        col.add(QString::fromLatin1(caption));
    const auto second = col.at(2);
    const auto counts = recordRefreshes(col);
    col.setSkipUpdate(skip);
    if (clear)
        col.Clear();
    else
        col.Remove(2);
    QCOMPARE(*counts, expected);
    if (!clear) {
        QCOMPARE(col.at(2)->Caption(), QStringLiteral("c"));
        QCOMPARE(second->Parent(), nullptr);
    }
    QVERIFY(recorder.reports.isEmpty());
}

void TestButtonCollection::outOfRangeReportsSubscriptError_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("remove");
    QTest::newRow("item 0") << 2 << 0 << false;
    QTest::newRow("item count + 1") << 2 << 3 << false;
    QTest::newRow("remove on empty") << 0 << 1 << true;
}

void TestButtonCollection::outOfRangeReportsSubscriptError()
{
    QFETCH(int, entries);
    QFETCH(int, index);
    QFETCH(bool, remove);
    CTBButtonCol col;
    for (int i = 0; i < entries; ++i)
        col.add(QStringLiteral("b"));
    QSignalSpy refreshes(&col, &CTBButtonCol::GoRefresh);
    ErrorRecorder recorder;
    if (remove)
        col.Remove(index);
    else
        QCOMPARE(col.Item(index), nullptr);
    QCOMPARE(recorder.summary(), QStringList{QStringLiteral("CTBButtonCol.SubScriptError:9")});
    QCOMPARE(refreshes.count(), 0);
    QCOMPARE(col.Count(), entries);
}

void TestButtonCollection::separatorHidesDropDownButKeepsIt()
{
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("x"));
    b->setDropDown(true);
    b->setIsSeparator(true);
    QVERIFY(!b->DropDown());
    b->setIsSeparator(false);
    QVERIFY(b->DropDown());
    QCOMPARE(col.TotalWidth(), 0);
    QCOMPARE(CTBButtonCol().TotalWidth(), 0);
}

void TestButtonCollection::addWithoutPictureGivesOneZeroByte()
{
    ErrorRecorder recorder;
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("Plain"), QStringLiteral("/nonexistent/none.ico"));
    QVERIFY(b);
    QVERIFY(b->PictureFile().isEmpty());
    QVERIFY(b->Picture().isEmpty());
    QCOMPARE(b->GetByteArray(false), QByteArray(1, '\0'));
    QCOMPARE(b->GetByteArray(true), QByteArray(1, '\0'));
    QVERIFY(recorder.reports.isEmpty());
}

void TestButtonCollection::iconGivesBothSizesAndDisabledTwins()
{
    PictureFiles files;
    const QString path = files.icon();
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("Icon"), path);
    QCOMPARE(b->PictureEnabled().size(), QSize(32, 32));
    QCOMPARE(b->PictureSmallEnabled().size(), QSize(16, 16));
    QCOMPARE(b->PictureEnabled().image().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(b->PictureSmallEnabled().image().pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(b->PictureLargeHilite().size(), QSize(32, 32));
    QCOMPARE(b->PictureSmallHilite().size(), QSize(16, 16));
    QCOMPARE(b->PictureDisabled().size(), QSize(32, 32));
    QCOMPARE(b->PictureSmallDisabled().size(), QSize(16, 16));
    // Red (255) lies below the dark limit and turns shadow grey; blue (255 × 65536) above it.
    QCOMPARE(b->PictureDisabled().image().pixelColor(5, 5), shadow());
    QCOMPARE(b->PictureSmallDisabled().image().pixelColor(5, 5), QColor(223, 223, 223));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(b->GetByteArray(false), original.readAll());
    QCOMPARE(b->GetByteArray(true), b->GetByteArray(false));
    QVERIFY(b->PictureFile() != b->HilitePictureFile());
}

void TestButtonCollection::iconChoiceBySizeThenSixteenColours()
{
    PictureFiles files;
    // Two 16-pixel images of different depth and a 32-pixel one: the small picture is the
    // 16-colour image, the large one the only 32-pixel image.
    const QString path = files.write(
        QStringLiteral("depth.ico"),
        iconBytes({{16, 32, Qt::red, false}, {16, 4, Qt::blue, false}, {32, 32, Qt::green, false}}));
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("Depth"), path);
    QCOMPARE(b->PictureSmallEnabled().image().pixelColor(3, 3), QColor(Qt::blue));
    QCOMPARE(b->PictureEnabled().image().pixelColor(3, 3), QColor(Qt::green));
}

void TestButtonCollection::loadingTwiceKeepsOneCopy()
{
    PictureFiles files;
    const QString path = files.icon();
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("x"));
    b->LoadPictureFile(path);
    const QString first = b->PictureFile();
    QCOMPARE(temporaryFileCount(), m_tempFiles + 1);
    b->LoadPictureFile(path);
    QCOMPARE(temporaryFileCount(), m_tempFiles + 1);
    QVERIFY(!QFile::exists(first) || first == b->PictureFile());
    QVERIFY(QFile::exists(b->PictureFile()));
}

void TestButtonCollection::copiesDieWithTheEntryNotOnRemove()
{
    PictureFiles files;
    const QString path = files.icon();
    auto col = std::make_shared<CTBButtonCol>();
    auto kept = col->add(QStringLiteral("kept"), path);
    col->add(QStringLiteral("dropped"), path);
    QCOMPARE(temporaryFileCount(), m_tempFiles + 4);
    col->Remove(1);
    // The removed entry is still referenced here: its copies stay.
    QCOMPARE(temporaryFileCount(), m_tempFiles + 4);
    QVERIFY(kept->Picture().isEmpty());
    kept.reset();
    QCOMPARE(temporaryFileCount(), m_tempFiles + 2);
    col.reset();
    QCOMPARE(temporaryFileCount(), m_tempFiles);
}

void TestButtonCollection::invalidPictureFailsToTheCaller()
{
    PictureFiles files;
    const QString path = files.write(QStringLiteral("bad.ico"),
                                     QByteArray("\0\0\1\0", 4) + QByteArray("garbage that is no icon"));
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("x"));
    ErrorRecorder recorder;
    const auto error = errorOf([&] { b->LoadPictureFile(path); });
    QVERIFY(error);
    QCOMPARE(error->number(), qint32(0x80040039));
    QCOMPARE(error->description(), QStringLiteral("Invalid Picture Format!"));
    QVERIFY(recorder.reports.isEmpty());
    QVERIFY(b->PictureFile().isEmpty());
}

void TestButtonCollection::failedAddReportsUnderAddAndAppendsNothing()
{
    PictureFiles files;
    const QString path = files.write(QStringLiteral("bad.bmp"), QByteArray("BM not a bitmap at all"));
    CTBButtonCol col;
    col.add(QStringLiteral("first"));
    const auto counts = recordRefreshes(col);
    ErrorRecorder recorder;
    QCOMPARE(col.add(QStringLiteral("bad"), path), nullptr);
    QCOMPARE(recorder.summary(), QStringList{QStringLiteral("CTBButtonCol.Add:-2147221447")});
    QCOMPARE(recorder.reports.constFirst().description, QStringLiteral("Invalid Picture Format!"));
    QCOMPARE(col.Count(), 1);
    // The caption was stored (and announced) before the picture failed.
    QCOMPARE(*counts, QList<int>{1});
}

void TestButtonCollection::pictureFollowsSmallIconsAndEnabled_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("large enabled") << false << true << QSize(32, 32) << QColor(Qt::red);
    QTest::newRow("large disabled") << false << false << QSize(32, 32) << shadow();
    QTest::newRow("small enabled") << true << true << QSize(16, 16) << QColor(Qt::blue);
    QTest::newRow("small disabled") << true << false << QSize(16, 16) << QColor(223, 223, 223);
}

void TestButtonCollection::pictureFollowsSmallIconsAndEnabled()
{
    QFETCH(bool, small);
    QFETCH(bool, enabled);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    PictureFiles files;
    CTBButtonCol col;
    col.setSmallIcons(small);
    const auto b = col.add(QStringLiteral("x"), files.icon());
    b->setEnabled(enabled);
    QCOMPARE(b->Picture().size(), size);
    QCOMPARE(b->Picture().image().pixelColor(4, 4), colour);
    QCOMPARE(b->PictureHilite().size(), size);
}

void TestButtonCollection::disabledTwinGreysWhiteAndKeepsBackground()
{
    PictureFiles files;
    const QString path = files.write(QStringLiteral("white.ico"), iconBytes({{32, 32, Qt::white, true}}));
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("w"), path);
    const QImage twin = b->PictureDisabled().image();
    QCOMPARE(twin.pixelColor(5, 5), QColor(223, 223, 223));
    QCOMPARE(twin.pixelColor(0, 0), face());
}

void TestButtonCollection::parentlessEntryStoresQuietly()
{
    ErrorRecorder recorder;
    CTBButtonEl loose;
    loose.setEnabled(true);
    loose.setCaption(QStringLiteral("c"));
    loose.setWidth(40);
    QVERIFY(loose.Picture().isEmpty());
    QCOMPARE(loose.Width(), 40);
    QCOMPARE(loose.Caption(), QStringLiteral("c"));
    QVERIFY(recorder.reports.isEmpty());
}

void TestButtonCollection::parentNeverDangles()
{
    std::shared_ptr<CTBButtonEl> kept;
    {
        CTBButtonCol col;
        kept = col.add(QStringLiteral("k"));
        QCOMPARE(kept->Parent(), &col);
    }
    QCOMPARE(kept->Parent(), nullptr);
    ErrorRecorder recorder;
    kept->setEnabled(false);
    QVERIFY(recorder.reports.isEmpty());
}

void TestButtonCollection::membersByName()
{
    ErrorRecorder recorder;
    CTBButtonCol col;
    QObject* added = nullptr;
    QVERIFY(QMetaObject::invokeMethod(&col, "Add", Q_RETURN_ARG(QObject*, added), Q_ARG(QString, QStringLiteral("Go")),
                                      Q_ARG(QString, QString())));
    QVERIFY(added);
    QCOMPARE(col.property("Count").toInt(), 1);
    QCOMPARE(added->property("Caption").toString(), QStringLiteral("Go"));
    // The caption is read-only by name.
    QVERIFY(!added->setProperty("Caption", QStringLiteral("Other")));
    QCOMPARE(added->property("Caption").toString(), QStringLiteral("Go"));
    QVERIFY(added->setProperty("Tag", QStringLiteral("t")));
    QVERIFY(added->setProperty("DropDown", true));
    QCOMPARE(col.at(1)->Tag(), QStringLiteral("t"));
    QVERIFY(QMetaObject::invokeMethod(&col, "Remove", Q_ARG(int, 1)));
    QCOMPARE(col.Count(), 0);
    // An index that does not fit 16 bits is an overflow, reported, not wrapped to 1.
    col.add(QStringLiteral("a"));
    col.Remove(65537);
    QCOMPARE(col.Count(), 1);
    QCOMPARE(recorder.summary(), QStringList{QStringLiteral("CTBButtonCol.Remove:6")});
}

QUORVEX_TEST_MAIN(TestButtonCollection)
#include "tst_buttoncollection.moc"
