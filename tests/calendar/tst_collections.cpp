/*
 * Tests the calendar's two collections: 31 day elements and 12 month-picture elements, with
 * 1-based indexes. The tests cover their Dirty flag and DirtyChanged signal, and error 9 for
 * indexes out of range. They also cover removal, which detaches an element from its collection,
 * and access through the Qt meta-object by name. Calendar's setters are shown to accept only
 * collections owned by std::shared_ptr and to report 380 for any others. CDTInternal reaches the
 * settings mirror, parent links, removal and clearing that the public members do not expose.
 */
#include "testfixture.h"

#include <quorvex/calendar.h>
#include <quorvex/calendarcollections.h>
#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/private/calendarcollections_p.h>

#include <QColor>
#include <QImage>
#include <QMetaObject>

#include <memory>

using namespace quorvex;
using quorvex::test::ErrorRecorder;

namespace {

/// Collects the values of DirtyChanged in the order they arrive.
template<typename Collection>
std::shared_ptr<QList<bool>> recordDirtyChanges(Collection& collection)
{
    // The list is held by a shared_ptr, so the lambda connected below and the caller both keep it
    // alive after this function returns.
    auto values = std::make_shared<QList<bool>>();
    // The connection has no context object, so it lasts as long as the collection.
    QObject::connect(&collection, &Collection::DirtyChanged, [values](bool value) { values->append(value); });
    return values;
}

Picture solidPicture(QColor colour)
{
    // A 4 by 4 image filled with one colour gives a picture that is not empty.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return Picture::fromImage(image);
}

} // namespace

class TestCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newDayCollectionIsBlankAndClean();
    void dayDirtyAnnouncesOnlyChanges();
    void dayEditsLeaveDirtyAlone();
    void mirrorWritesMarkDirtyOnce();
    void monthDirtyFollowsTheMonths();
    void itemOutsideRangeReportsError9_data();
    void itemOutsideRangeReportsError9();
    void removedMonthForgetsItsCollection();
    void membersReachableByName();
    void calendarTakesOnlySharedCollections_data();
    void calendarTakesOnlySharedCollections();
};

void TestCollections::newDayCollectionIsBlankAndClean()
{
    ErrorRecorder recorder;
    CDTDayCol days;

    // A new day collection holds all 31 elements at once, each with an empty caption, tooltip and
    // picture, and it is not dirty.
    QCOMPARE(days.Count(), qint16(31));
    QCOMPARE(days.Dirty(), false);
    for (qint16 day = 1; day <= 31; ++day) {
        const std::shared_ptr<CDTDayEl> element = days.at(day);
        QVERIFY2(element, qPrintable(QStringLiteral("day %1 missing").arg(day)));
        QCOMPARE(element->Caption(), QString());
        QCOMPARE(element->ToolTipText(), QString());
        QVERIFY(element->Picture().isEmpty());
    }
    // Each day number has its own element.
    QVERIFY(days.at(1) != days.at(31));
    QCOMPARE(recorder.summary(), QStringList());
}

void TestCollections::dayDirtyAnnouncesOnlyChanges()
{
    CDTDayCol days;
    const auto changes = recordDirtyChanges(days);

    // setDirty emits only when the flag changes. false on a clean collection emits nothing, and
    // two trues or two falses in a row emit once each.
    days.setDirty(false);
    QCOMPARE(*changes, QList<bool>());
    days.setDirty(true);
    days.setDirty(true);
    QCOMPARE(*changes, QList<bool>{true});
    days.setDirty(false);
    days.setDirty(false);
    QCOMPARE(*changes, (QList<bool>{true, false}));
    QCOMPARE(days.Dirty(), false);
}

void TestCollections::dayEditsLeaveDirtyAlone()
{
    CDTDayCol days;
    const auto changes = recordDirtyChanges(days);
    const Picture picture = solidPicture(Qt::red);

    // Changes made through an element do not reach the collection's Dirty flag or raise its
    // signal.
    const std::shared_ptr<CDTDayEl> twelfth = days.at(12);
    twelfth->setCaption(QStringLiteral("Dentist"));
    twelfth->setPicture(picture);
    twelfth->setToolTipText(QStringLiteral("10:30"));

    QCOMPARE(days.Dirty(), false);
    QCOMPARE(*changes, QList<bool>());
    QCOMPARE(days.at(12)->Caption(), QStringLiteral("Dentist"));
    QCOMPARE(days.at(12)->ToolTipText(), QStringLiteral("10:30"));
    // The element keeps the very picture it was given.
    QCOMPARE(days.at(12)->Picture().handle(), picture.handle());
    // Editing day 12 does not touch its neighbour.
    QCOMPARE(days.at(11)->Caption(), QString());
}

void TestCollections::mirrorWritesMarkDirtyOnce()
{
    CDTDayCol days;
    const auto changes = recordDirtyChanges(days);

    QFont font(QStringLiteral("DejaVu Sans"), 14);
    // Setting Font leaves the collection clean and silent, unlike the settings that follow.
    CDTInternal::setSetting(days, &CalendarSettings::Font, std::optional<QFont>(font));
    QCOMPARE(days.Dirty(), false);
    QCOMPARE(*changes, QList<bool>());

    // Title is the first setting that marks the mirror dirty. The later settings find it already
    // dirty, so no second signal is raised.
    CDTInternal::setSetting(days, &CalendarSettings::Title, QStringLiteral("Rota"));
    QCOMPARE(*changes, QList<bool>{true});
    CDTInternal::setSetting(days, &CalendarSettings::SelDay, 12);
    CDTInternal::setSetting(days, &CalendarSettings::HasFooter, true);
    CDTInternal::setSetting(days, &CalendarSettings::BackColor, OleColor(0x8000000F));
    QCOMPARE(*changes, QList<bool>{true});
    QCOMPARE(days.Dirty(), true);

    const CalendarSettings& mirror = CDTInternal::settings(days);
    QCOMPARE(mirror.Title, QStringLiteral("Rota"));
    QCOMPARE(mirror.SelDay, 12);
    QCOMPARE(mirror.HasFooter, true);
    QCOMPARE(mirror.BackColor, OleColor(0x8000000F));
    QVERIFY(mirror.Font.has_value());
    QCOMPARE(mirror.Font->pointSize(), 14);
    // Subject was never written and stays empty.
    QCOMPARE(mirror.Subject, QString());
}

void TestCollections::monthDirtyFollowsTheMonths()
{
    ErrorRecorder recorder;
    CDTPictureCol months;
    const auto changes = recordDirtyChanges(months);

    QCOMPARE(months.Count(), qint16(12));
    for (qint16 month = 1; month <= 12; ++month) {
        // Each month element points back at the collection that holds it.
        QCOMPARE(CDTInternal::parent(*months.at(month)), &months);
        QVERIFY(months.at(month)->Picture().isEmpty());
    }

    // Only a month can make the collection dirty.
    months.setDirty(true);
    QCOMPARE(months.Dirty(), false);
    QCOMPARE(*changes, QList<bool>());

    months.at(3)->setDirty(true);
    QCOMPARE(*changes, QList<bool>{true});
    QCOMPARE(months.Dirty(), true);

    // Cleaning goes January to December, each month announcing the state at that moment.
    changes->clear();
    // January and February are cleaned while March is still dirty, so each announces true. From
    // March on, the collection is clean and announces false ten times, once for each month from
    // March to December.
    months.setDirty(false);
    QList<bool> expected{true, true};
    for (int i = 0; i < 10; ++i)
        expected << false;
    QCOMPARE(*changes, expected);
    QCOMPARE(months.Dirty(), false);

    // A month's own flag announces even when it does not change.
    changes->clear();
    months.at(5)->setDirty(false);
    QCOMPARE(*changes, QList<bool>{false});
    QCOMPARE(recorder.summary(), QStringList());
}

// Days are valid from 1 to 31 and months from 1 to 12. Every other index, including 0 and -1,
// returns no element and reports "<collection>.Item:9".
void TestCollections::itemOutsideRangeReportsError9_data()
{
    QTest::addColumn<bool>("monthCollection");
    QTest::addColumn<qint16>("index");
    QTest::addColumn<QStringList>("reports");

    const QStringList dayError{QStringLiteral("CDTDayCol.Item:9")};
    const QStringList monthError{QStringLiteral("CDTPictureCol.Item:9")};
    QTest::newRow("day 0") << false << qint16(0) << dayError;
    QTest::newRow("day 1") << false << qint16(1) << QStringList();
    QTest::newRow("day 31") << false << qint16(31) << QStringList();
    QTest::newRow("day 32") << false << qint16(32) << dayError;
    QTest::newRow("day -1") << false << qint16(-1) << dayError;
    QTest::newRow("month 0") << true << qint16(0) << monthError;
    QTest::newRow("month 12") << true << qint16(12) << QStringList();
    QTest::newRow("month 13") << true << qint16(13) << monthError;
}

void TestCollections::itemOutsideRangeReportsError9()
{
    QFETCH(bool, monthCollection);
    QFETCH(qint16, index);
    QFETCH(QStringList, reports);

    CDTDayCol days;
    CDTPictureCol months;
    ErrorRecorder recorder;
    // at() returns an empty shared_ptr for a bad index, so its bool value shows whether an element
    // was found.
    const bool found = monthCollection ? bool(months.at(index)) : bool(days.at(index));

    QCOMPARE(found, reports.isEmpty());
    QCOMPARE(recorder.summary(), reports);
    if (!reports.isEmpty())
        QCOMPARE(recorder.reports.first().description, platformErrorDescription(ErrorCode::SubscriptOutOfRange));
}

void TestCollections::removedMonthForgetsItsCollection()
{
    std::shared_ptr<CDTPictureEl> january;
    std::shared_ptr<CDTPictureEl> february;
    {
        CDTPictureCol months;
        const auto changes = recordDirtyChanges(months);
        january = months.at(1);
        february = months.at(2);

        // Removing index 1 shifts the later elements down, so February becomes item 1, and the
        // removed January no longer points at the collection.
        CDTInternal::remove(months, 1);
        QCOMPARE(months.Count(), qint16(11));
        QCOMPARE(months.at(1), february);
        QCOMPARE(CDTInternal::parent(*january), nullptr);
        // A detached month's setDirty no longer reaches its old collection.
        january->setDirty(true);
        QCOMPARE(*changes, QList<bool>());
        QCOMPARE(months.Dirty(), false);

        // clear() empties the collection and detaches every element left in it.
        CDTInternal::clear(months);
        QCOMPARE(months.Count(), qint16(0));
        QCOMPARE(CDTInternal::parent(*february), nullptr);
    }
    {
        // A month a host still holds outlives its collection without pointing back at it.
        auto months = std::make_unique<CDTPictureCol>();
        const std::shared_ptr<CDTPictureEl> march = months->at(3);
        months.reset();
        QCOMPARE(CDTInternal::parent(*march), nullptr);
        // After the reset, only this test holds March, and its parent link is null.
        QCOMPARE(march.use_count(), 1);
    }
    {
        CDTDayCol days;
        const std::shared_ptr<CDTDayEl> second = days.at(2);
        // Day collections shift down on removal in the same way.
        CDTInternal::remove(days, 1);
        QCOMPARE(days.Count(), qint16(30));
        QCOMPARE(days.at(1), second);
    }
}

void TestCollections::membersReachableByName()
{
    ErrorRecorder recorder;
    CDTDayCol days;
    const auto changes = recordDirtyChanges(days);

    QObject* fifth = nullptr;
    // Item is invoked through the meta-object with an int and returns a QObject*, so a host can
    // use the collection without its C++ type.
    QVERIFY(QMetaObject::invokeMethod(&days, "Item", Q_RETURN_ARG(QObject*, fifth), Q_ARG(int, 5)));
    QVERIFY(fifth);
    QVERIFY(fifth->setProperty("Caption", QStringLiteral("Payday")));
    QCOMPARE(days.at(5)->Caption(), QStringLiteral("Payday"));
    QCOMPARE(days.property("Count").toInt(), 31);
    // Writing Dirty by name goes through the same setter and raises the single signal recorded
    // below.
    QVERIFY(days.setProperty("Dirty", true));
    QCOMPARE(days.property("Dirty").toBool(), true);
    QCOMPARE(*changes, QList<bool>{true});

    // missing starts out non-null, so the null result proves that Item cleared it.
    QObject* missing = fifth;
    QVERIFY(QMetaObject::invokeMethod(&days, "Item", Q_RETURN_ARG(QObject*, missing), Q_ARG(int, 32)));
    QCOMPARE(missing, nullptr);
    QCOMPARE(recorder.summary(), QStringList{QStringLiteral("CDTDayCol.Item:9")});

    CDTPictureCol months;
    QObject* march = nullptr;
    QVERIFY(QMetaObject::invokeMethod(&months, "Item", Q_RETURN_ARG(QObject*, march), Q_ARG(int, 3)));
    QVERIFY(march);
    QCOMPARE(months.property("Count").toInt(), 12);
    // Setting Dirty by name on one month makes the whole month collection dirty, as setDirty did
    // above.
    QVERIFY(march->setProperty("Dirty", true));
    QCOMPARE(months.property("Dirty").toBool(), true);
}

void TestCollections::calendarTakesOnlySharedCollections_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QStringList>("reports");

    // Refusals are reported as "QvCalendar.<member>:380"; shared collections raise no report.
    const QStringList daysRefused{QStringLiteral("QvCalendar.Days:380")};
    const QStringList monthsRefused{QStringLiteral("QvCalendar.MonthPictures:380")};
    QTest::newRow("raw days by name") << "Days" << true << false << daysRefused;
    QTest::newRow("raw days") << "Days" << false << false << daysRefused;
    QTest::newRow("raw month pictures by name") << "MonthPictures" << true << false << monthsRefused;
    QTest::newRow("raw month pictures") << "MonthPictures" << false << false << monthsRefused;
    QTest::newRow("shared days by name") << "Days" << true << true << QStringList();
    QTest::newRow("shared month pictures") << "MonthPictures" << false << true << QStringList();
}

void TestCollections::calendarTakesOnlySharedCollections()
{
    QFETCH(QString, member);
    QFETCH(bool, byName);
    QFETCH(bool, shared);
    QFETCH(QStringList, reports);

    Calendar calendar;
    // The collections the calendar starts with are kept so the test can tell whether the set
    // replaced them.
    const std::shared_ptr<CDTDayCol> days = calendar.Days();
    const std::shared_ptr<CDTPictureCol> months = calendar.MonthPictures();
    const bool handsDays = member == QStringLiteral("Days");
    // Made with new, a raw collection is never owned by a std::shared_ptr; the test deletes it.
    std::shared_ptr<QObject> owned;
    std::unique_ptr<QObject> raw;
    if (shared && handsDays)
        owned = std::make_shared<CDTDayCol>();
    else if (shared)
        owned = std::make_shared<CDTPictureCol>();
    else if (handsDays)
        raw.reset(new CDTDayCol);
    else
        raw.reset(new CDTPictureCol);
    // Only one of owned and raw is filled, so collection points at whichever object was made.
    QObject* const collection = shared ? owned.get() : raw.get();

    ErrorRecorder recorder;
    // setProperty is expected to return true even for a refused collection. The refusal shows only
    // as a report and as an unchanged member.
    if (byName && handsDays)
        QVERIFY(calendar.setProperty("Days", QVariant::fromValue(static_cast<CDTDayCol*>(collection))));
    else if (byName)
        QVERIFY(calendar.setProperty("MonthPictures", QVariant::fromValue(static_cast<CDTPictureCol*>(collection))));
    else if (handsDays)
        calendar.setDaysObject(static_cast<CDTDayCol*>(collection));
    else
        calendar.setMonthPicturesObject(static_cast<CDTPictureCol*>(collection));

    QCOMPARE(recorder.summary(), reports);
    // A refused collection leaves the calendar with the one it had.
    const QObject* const expectedDays = shared && handsDays ? collection : days.get();
    const QObject* const expectedMonths = shared && !handsDays ? collection : months.get();
    // Only the member that was handed a shared collection may change; the other must keep its
    // original object.
    QCOMPARE(static_cast<QObject*>(calendar.Days().get()), expectedDays);
    QCOMPARE(static_cast<QObject*>(calendar.MonthPictures().get()), expectedMonths);
}

QUORVEX_TEST_MAIN(TestCollections)
#include "tst_collections.moc"
