/*
 * Tests the button collection and its entries: how many refreshes each change signals and with
 * what count, 1-based indexing with its error reports, and how pictures are loaded into private
 * temporary copies, decoded at the drawn size and greyed for the disabled twins. Most tests build
 * a bare CTBButtonCol, reach library-only members through CTBInternal, and collect reports with an
 * ErrorRecorder made just before the call under test. init() and cleanup() bracket every test with
 * a count of temporary files, so each test must let go of every entry and collection that holds
 * picture copies before it returns. The requires-expressions check which members are accessible to
 * a host.
 */
#include "buttonbarfixture.h"

#include <quorvex/buttoncollection.h>
#include <quorvex/errors.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/private/worksurface_p.h>

#include <QSignalSpy>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

/// The number of entries the collection listed at each GoRefresh.
std::shared_ptr<QList<int>> recordRefreshes(CTBButtonCol& col)
{
    // The list is shared with the lambda, so it outlives this function and fills as the collection
    // signals. Each entry is the Count() at the moment of a GoRefresh, which shows whether the
    // signal came before or after an entry was listed.
    auto counts = std::make_shared<QList<int>>();
    QObject::connect(&col, &CTBButtonCol::GoRefresh, [counts, &col] { counts->append(col.Count()); });
    return counts;
}

// What a host may touch: the library's own members of a button and of the collection stay out
// of reach (a host cannot rename a button, move it, swap its pictures or silence the collection).
template<typename Button>
constexpr bool canRename = requires(Button& b)
{
    // Each of these requires-expressions is true only if the call compiles from here. Calling a
    // member that is not accessible makes it false instead of failing the build, so the test can
    // assert what a host can and cannot reach.
    b.setCaption(QString());
};
template<typename Button>
constexpr bool canPlace = requires(Button& b)
{
    b.setLeft(0);
};
template<typename Button>
constexpr bool canSwapPictures = requires(Button& b)
{
    b.setPictureEnabled(Picture());
};
template<typename Button>
constexpr bool canLoadPictures = requires(Button& b)
{
    b.LoadPictureFile(QString());
};
template<typename Collection>
constexpr bool canSilence = requires(Collection& c)
{
    c.setSkipUpdate(true);
};
template<typename Collection>
constexpr bool canAppend = requires(Collection& c)
{
    // canAppend only asks whether append can be called. Because the argument is an empty
    // shared_ptr, it never needs to run.
    c.append(std::shared_ptr<CTBButtonEl>());
};
template<typename Button>
constexpr bool canRetag = requires(Button& b)
{
    b.setTag(QString());
};

} // namespace

class TestButtonCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // workSurface() is called once before any test. The collection and picture code may need it.
    void initTestCase() { workSurface(); }
    // Each test starts from the current temporary-file count. cleanup() then fails the test if any
    // picture copy outlives it.
    void init() { m_tempFiles = temporaryFileCount(); }
    void cleanup() { QCOMPARE(temporaryFileCount(), m_tempFiles); }

    void addNotifiesThreeTimesTwiceBeforeListing();
    void removeAndClearNotifyPerEntry_data();
    void removeAndClearNotifyPerEntry();
    void outOfRangeReportsSubscriptError_data();
    void outOfRangeReportsSubscriptError();
    void separatorHidesDropDownButKeepsIt();
    void libraryMembersAreOutOfHostsReach();
    void addWithoutPictureGivesOneZeroByte();
    void iconGivesBothSizesAndDisabledTwins();
    void iconChoiceBySizeThenSixteenColours();
    void loadingTwiceKeepsOneCopy();
    void copiesDieWithTheEntryNotOnRemove();
    void invalidPictureFailsToTheCaller();
    void pictureIsDecodedOnceAtTheDrawnSize_data();
    void pictureIsDecodedOnceAtTheDrawnSize();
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

// Shows that add() signals GoRefresh three times. The first two come while Count() is still 0 and
// the third after the entry is listed, so the counts read {0, 0, 1}.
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
    QCOMPARE(CTBInternal::Parent(*button), &col);
    QVERIFY(recorder.reports.isEmpty());
}

// Remove signals once after the entry is gone (count 3). Clear signals after each removal,
// counting down 3, 2, 1, 0. With the library's skip flag set, neither signals at all.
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
    // Indexing is 1-based, so at(2) is "b". After Remove(2), "c" moves into slot 2 and the removed
    // entry's parent is reset to null.
    const auto second = col.at(2);
    // The recorder is attached after the four adds, so only the Remove or Clear under test is
    // counted.
    const auto counts = recordRefreshes(col);
    CTBInternal::setSkipUpdate(col, skip);
    if (clear)
        col.Clear();
    else
        col.Remove(2);
    QCOMPARE(*counts, expected);
    if (!clear) {
        QCOMPARE(col.at(2)->Caption(), QStringLiteral("c"));
        QCOMPARE(CTBInternal::Parent(*second), nullptr);
    }
    QVERIFY(recorder.reports.isEmpty());
}

// Valid indexes are 1 to Count(). Index 0, Count()+1, and any index on an empty collection are out
// of range.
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
    // The spy and the recorder are made after the adds, so only the failing call is seen. It must
    // raise exactly one SubScriptError, signal nothing and leave the count as it was.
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

// IsSeparator hides DropDown while it is set but does not clear it. Unticking the separator brings
// the stored drop-down back.
void TestButtonCollection::separatorHidesDropDownButKeepsIt()
{
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("x"));
    b->setDropDown(true);
    b->setIsSeparator(true);
    QVERIFY(!b->DropDown());
    b->setIsSeparator(false);
    QVERIFY(b->DropDown());
    // TotalWidth reads 0 both for this one-entry collection and for a fresh empty one.
    QCOMPARE(CTBInternal::TotalWidth(col), 0);
    QCOMPARE(CTBInternal::TotalWidth(CTBButtonCol()), 0);
}

// A picture path that does not exist is not an error. The entry gets no picture file, an empty
// picture, and a single zero byte as the stored bytes of both its normal (false) and hilite (true)
// picture.
void TestButtonCollection::addWithoutPictureGivesOneZeroByte()
{
    ErrorRecorder recorder;
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("Plain"), QStringLiteral("/nonexistent/none.ico"));
    QVERIFY(b);
    QVERIFY(CTBInternal::PictureFile(*b).isEmpty());
    QVERIFY(b->Picture().isEmpty());
    QCOMPARE(CTBInternal::GetByteArray(*b, false), QByteArray(1, '\0'));
    QCOMPARE(CTBInternal::GetByteArray(*b, true), QByteArray(1, '\0'));
    QVERIFY(recorder.reports.isEmpty());
}

// The icon fixture holds a 32-pixel red image and a 16-pixel blue one. The large pictures take the
// first and the small pictures the second.
void TestButtonCollection::iconGivesBothSizesAndDisabledTwins()
{
    PictureFiles files;
    const QString path = files.icon();
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("Icon"), path);
    QCOMPARE(CTBInternal::PictureEnabled(*b).size(), QSize(32, 32));
    QCOMPARE(CTBInternal::PictureSmallEnabled(*b).size(), QSize(16, 16));
    QCOMPARE(CTBInternal::PictureEnabled(*b).image().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(CTBInternal::PictureSmallEnabled(*b).image().pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(CTBInternal::PictureLargeHilite(*b).size(), QSize(32, 32));
    QCOMPARE(CTBInternal::PictureSmallHilite(*b).size(), QSize(16, 16));
    QCOMPARE(CTBInternal::PictureDisabled(*b).size(), QSize(32, 32));
    QCOMPARE(CTBInternal::PictureSmallDisabled(*b).size(), QSize(16, 16));
    // Red (255) lies below the dark limit and turns shadow grey; blue (255 × 65536) above it.
    QCOMPARE(CTBInternal::PictureDisabled(*b).image().pixelColor(5, 5), shadow());
    QCOMPARE(CTBInternal::PictureSmallDisabled(*b).image().pixelColor(5, 5), QColor(223, 223, 223));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The stored bytes are the file exactly as read, for the normal and the hilite picture alike.
    // Yet each keeps its own file, so the two paths differ.
    QCOMPARE(CTBInternal::GetByteArray(*b, false), original.readAll());
    QCOMPARE(CTBInternal::GetByteArray(*b, true), CTBInternal::GetByteArray(*b, false));
    QVERIFY(CTBInternal::PictureFile(*b) != CTBInternal::HilitePictureFile(*b));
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
    // Pixel (3, 3) lies inside both 16- and 32-pixel images. So the colour alone tells which image
    // was picked: blue for the 4-bit small one, green for the large one.
    QCOMPARE(CTBInternal::PictureSmallEnabled(*b).image().pixelColor(3, 3), QColor(Qt::blue));
    QCOMPARE(CTBInternal::PictureEnabled(*b).image().pixelColor(3, 3), QColor(Qt::green));
}

// Loading the same path into an entry a second time must not add a second temporary copy. The
// count stays at +1, and the entry ends with a copy that exists, whether the first was reused or
// replaced.
void TestButtonCollection::loadingTwiceKeepsOneCopy()
{
    PictureFiles files;
    const QString path = files.icon();
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("x"));
    CTBInternal::LoadPictureFile(*b, path);
    const QString first = CTBInternal::PictureFile(*b);
    QCOMPARE(temporaryFileCount(), m_tempFiles + 1);
    CTBInternal::LoadPictureFile(*b, path);
    QCOMPARE(temporaryFileCount(), m_tempFiles + 1);
    QVERIFY(!QFile::exists(first) || first == CTBInternal::PictureFile(*b));
    QVERIFY(QFile::exists(CTBInternal::PictureFile(*b)));
}

// Each entry added with a picture holds two temporary copies, normal and hilite, so two entries
// make +4. Remove(1) takes out the entry held as kept, since indexing is 1-based. Its copies go
// only when the last reference is reset (+4 to +2). The other entry's copies go with the
// collection (+2 to 0).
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

// The file starts like an icon header but holds no image. Loading must throw to the caller rather
// than report. It must leave the entry without a picture file, and leave no temporary copy behind
// for cleanup() to catch.
void TestButtonCollection::invalidPictureFailsToTheCaller()
{
    PictureFiles files;
    const QString path = files.write(QStringLiteral("bad.ico"),
                                     QByteArray("\0\0\1\0", 4) + QByteArray("garbage that is no icon"));
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("x"));
    ErrorRecorder recorder;
    const auto error = errorOf([&] { CTBInternal::LoadPictureFile(*b, path); });
    QVERIFY(error);
    // The same number appears in reports as -2147221447, which is 0x80040039 read as a signed
    // 32-bit value.
    QCOMPARE(error->number(), qint32(0x80040039));
    QCOMPARE(error->description(), QStringLiteral("Invalid Picture Format!"));
    QVERIFY(recorder.reports.isEmpty());
    QVERIFY(CTBInternal::PictureFile(*b).isEmpty());
}

void TestButtonCollection::pictureIsDecodedOnceAtTheDrawnSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<qint64>("decodedPixels");
    QTest::addColumn<bool>("needsSvg");
    // A vector picture is drawn once at the size asked for; a raster one is walked whole by its
    // reader, which scales it as it decodes.
    QTest::newRow("SVG of 16384 x 16384") << svgOfSize(16384, 16384) << QSize(32, 32) << qint64(32 * 32) << true;
    QImage wide(64, 48, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QTest::newRow("PNG of 64 x 48") << png(wide) << QSize(32, 24) << qint64(64 * 48) << false;
}

void TestButtonCollection::pictureIsDecodedOnceAtTheDrawnSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, drawn);
    QFETCH(qint64, decodedPixels);
    QFETCH(bool, needsSvg);
    if (needsSvg && !canReadSvg())
        QSKIP("Qt's SVG image plugin is not installed");
    PictureFiles files;
    const QString path = files.write(QStringLiteral("picture"), bytes);
    CTBButtonCol col;
    ErrorRecorder recorder;
    // decodedPicturePixels() is a running total, so the test compares the growth around one add().
    const qint64 before = decodedPicturePixels();
    const auto b = col.add(QStringLiteral("x"), path);
    QVERIFY(recorder.reports.isEmpty());
    QVERIFY(b);
    // Normal and highlighted pictures come from the same file: one decoding serves the large
    // and the small picture of both, and one disabled twin serves both sizes.
    QCOMPARE(decodedPicturePixels() - before, decodedPixels);
    QCOMPARE(CTBInternal::PictureEnabled(*b).size(), drawn);
    // For a single non-icon picture, the small and large pictures, and the hilite one, are equal
    // to the enabled picture. The disabled twin has the same size but different pixels.
    QCOMPARE(CTBInternal::PictureSmallEnabled(*b), CTBInternal::PictureEnabled(*b));
    QCOMPARE(CTBInternal::PictureLargeHilite(*b), CTBInternal::PictureEnabled(*b));
    QCOMPARE(CTBInternal::PictureDisabled(*b).size(), drawn);
    QCOMPARE(CTBInternal::PictureSmallDisabled(*b), CTBInternal::PictureDisabled(*b));
    QVERIFY(CTBInternal::PictureDisabled(*b).image() != CTBInternal::PictureEnabled(*b).image());
    // Each keeps its own private copy of the file.
    QVERIFY(CTBInternal::PictureFile(*b) != CTBInternal::HilitePictureFile(*b));
    QCOMPARE(CTBInternal::GetByteArray(*b, true), bytes);
    QCOMPARE(CTBInternal::GetByteArray(*b, false), bytes);
}

// A file with a bitmap signature but no bitmap fails inside add(). The failure is reported under
// CTBButtonCol.Add with the invalid-picture number. add() returns null and the collection keeps
// only its earlier entry.
void TestButtonCollection::failedAddReportsUnderAddAndAppendsNothing()
{
    PictureFiles files;
    const QString path = files.write(QStringLiteral("bad.bmp"), QByteArray("BM not a bitmap at all"));
    CTBButtonCol col;
    col.add(QStringLiteral("first"));
    const auto counts = recordRefreshes(col);
    ErrorRecorder recorder;
    // No failed entry is listed, and cleanup() confirms the failed load left no temporary copy.
    QCOMPARE(col.add(QStringLiteral("bad"), path), nullptr);
    QCOMPARE(recorder.summary(), QStringList{QStringLiteral("CTBButtonCol.Add:-2147221447")});
    QCOMPARE(recorder.reports.constFirst().description, QStringLiteral("Invalid Picture Format!"));
    QCOMPARE(col.Count(), 1);
    // The caption was stored (and announced) before the picture failed.
    QCOMPARE(*counts, QList<int>{1});
}

// Picture() picks from four pictures by the collection's small-icon setting and the entry's
// Enabled state. The colours are those of the icon fixture and its greyed twins. PictureHilite
// follows the same size choice.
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
    // The small-icon setting is made before add(), so the entry is created under it.
    CTBInternal::setSmallIcons(col, small);
    const auto b = col.add(QStringLiteral("x"), files.icon());
    b->setEnabled(enabled);
    QCOMPARE(b->Picture().size(), size);
    QCOMPARE(b->Picture().image().pixelColor(4, 4), colour);
    QCOMPARE(CTBInternal::PictureHilite(*b).size(), size);
}

// The fixture's fourth field is set for this image. The white interior at (5, 5) greys to 223 in
// the disabled twin, while the corner pixel (0, 0) comes out as face().
void TestButtonCollection::disabledTwinGreysWhiteAndKeepsBackground()
{
    PictureFiles files;
    const QString path = files.write(QStringLiteral("white.ico"), iconBytes({{32, 32, Qt::white, true}}));
    CTBButtonCol col;
    const auto b = col.add(QStringLiteral("w"), path);
    const QImage twin = CTBInternal::PictureDisabled(*b).image();
    QCOMPARE(twin.pixelColor(5, 5), QColor(223, 223, 223));
    QCOMPARE(twin.pixelColor(0, 0), face());
}

// An entry outside any collection takes these setters, including the library-only caption, and
// reads them back. Nothing is reported, because there is no collection to notify.
void TestButtonCollection::parentlessEntryStoresQuietly()
{
    ErrorRecorder recorder;
    CTBButtonEl loose;
    loose.setEnabled(true);
    CTBInternal::setCaption(loose, QStringLiteral("c"));
    loose.setWidth(40);
    QVERIFY(loose.Picture().isEmpty());
    QCOMPARE(loose.Width(), 40);
    QCOMPARE(loose.Caption(), QStringLiteral("c"));
    QVERIFY(recorder.reports.isEmpty());
}

// Destroying the collection clears the parent of every entry still held elsewhere. A later setter
// on such an entry then reports nothing.
void TestButtonCollection::parentNeverDangles()
{
    std::shared_ptr<CTBButtonEl> kept;
    {
        CTBButtonCol col;
        kept = col.add(QStringLiteral("k"));
        QCOMPARE(CTBInternal::Parent(*kept), &col);
    }
    QCOMPARE(CTBInternal::Parent(*kept), nullptr);
    ErrorRecorder recorder;
    kept->setEnabled(false);
    QVERIFY(recorder.reports.isEmpty());
}

// The collection and its entries are also reachable by name through Qt's meta-object system. Add
// is invokable and returns the entry as a QObject. Count, Caption, Tag and DropDown are
// properties, and Remove is invokable.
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
    // 65537 modulo 65536 is 1, which would hit the only entry if it were cut to 16 bits. Instead
    // it is reported under CTBButtonCol.Remove and nothing is removed.
    col.Remove(65537);
    QCOMPARE(col.Count(), 1);
    QCOMPARE(recorder.summary(), QStringList{QStringLiteral("CTBButtonCol.Remove:6")});
}

void TestButtonCollection::libraryMembersAreOutOfHostsReach()
{
    // The tag is the one member here a host may set. Caption, position, pictures, picture loading,
    // silencing and appending stay library-only.
    QVERIFY(canRetag<CTBButtonEl>);
    QVERIFY(!canRename<CTBButtonEl>);
    QVERIFY(!canPlace<CTBButtonEl>);
    QVERIFY(!canSwapPictures<CTBButtonEl>);
    QVERIFY(!canLoadPictures<CTBButtonEl>);
    QVERIFY(!canSilence<CTBButtonCol>);
    QVERIFY(!canAppend<CTBButtonCol>);
}

QUORVEX_TEST_MAIN(TestButtonCollection)
#include "tst_buttoncollection.moc"
