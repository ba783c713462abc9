/*
 * Tests the check list control, created by class name inside CheckFixture's window (200 × 150 px
 * unless sized otherwise). It covers column layout and the pixel geometry derived from twips,
 * refusal of a Columns value below 1, Click events that carry an item's position, and keys that
 * move focus. It also covers font, border, pointer and property-bag behaviour. Several slots hold
 * an ErrorRecorder whose reports must stay empty, and an EventRecorder on the list that ignores
 * propertyChanged.
 */
#include "eventrecorder.h"
#include "listfixture.h"
#include "testfixture.h"

#include <quorvex/application.h>
#include <quorvex/checklist.h>
#include <quorvex/errors.h>
#include <quorvex/listcollections.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include <QCheckBox>

#include <memory>

using namespace quorvex;
using quorvex::test::CheckFixture;
using quorvex::test::ErrorRecorder;
using quorvex::test::EventRecorder;

class TestCheckList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsWholeAtTheSizeHint_data();
    void captionsWholeAtTheSizeHint();
    void accessibleNamesAreWholeCaptions();
    void layoutOfFiveInTwoColumns();
    void longColumnsUse32BitTops();
    void columnsBelowOneIsRefused_data();
    void columnsBelowOneIsRefused();
    void tickingRaisesClickWithThePosition();
    void checkedInCode();
    void homeEndMoveFocusOnly();
    void fontReachesBoxesNotTheMeasure();
    void borderStyleZeroKeepsBoxes();
    void mousePointerIsTheApplications();
    void bagRoundTrip();
    void liveMoveKeepsTheBox();
    void handlerChangingTheListDuringALayout();
};

void TestCheckList::layoutOfFiveInTwoColumns()
{
    ErrorRecorder errors;
    CheckFixture f;
    f.list->setColumns(2);
    f.add(5);
    // Five items over two columns give ceil(5 / 2) = 3 rows, so item 4 opens the second column.
    // Item 5 sits in that column's second row, one 20 px pitch (300 twips) lower.
    QCOMPARE(f.list->ItemsPerCol(), 3);
    // 200 px = 3000 twips: columns (3000 − 120) \ 2 = 1440 wide at 60 and 1500; first top 300.
    QCOMPARE(f.button(1)->geometry(), QRect(4, 20, 96, 17));
    QCOMPARE(f.button(4)->geometry(), QRect(100, 20, 96, 17));
    QCOMPARE(f.button(5)->geometry(), QRect(100, 40, 96, 17));
    QVERIFY(f.button(5)->isVisibleTo(f.list));
    QVERIFY(errors.reports.isEmpty());
}

void TestCheckList::longColumnsUse32BitTops()
{
    ErrorRecorder errors;
    // A frame tall enough to show all 200 rows: only boxes in view exist.
    CheckFixture f(QSize(200, 4100));
    f.add(200);
    // Tops are 300 twips per row after a 300 twip margin, at 15 twips per pixel. Item 110 sits at
    // 33000 twips and item 200 at 60000, both past 32767, so a 16-bit top would wrap; in pixels
    // these are 2200 and 4000.
    QCOMPARE(f.button(110)->y(), (109 * 300 + 300) / 15);
    QCOMPARE(f.button(200)->y(), (199 * 300 + 300) / 15);
    QVERIFY(errors.reports.isEmpty());
}

void TestCheckList::columnsBelowOneIsRefused_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    // Refused as below 1, not as too wide for 16 bits.
    QTest::newRow("far below") << -40000;
}

void TestCheckList::columnsBelowOneIsRefused()
{
    QFETCH(int, value);
    ErrorRecorder errors;
    CheckFixture f;
    f.list->setColumns(2);
    // Attached after the valid setColumns(2), so only what the refused value raises is recorded,
    // and that must be nothing.
    EventRecorder events;
    events.attach(f.list);
    f.list->setColumns(value);
    QCOMPARE(f.list->Columns(), 2);
    QCOMPARE(events.take(), QStringList());
    QCOMPARE(errors.reports.size(), 1);
    QCOMPARE(errors.reports[0].number, qint32(ErrorCode::UserBase));
    QCOMPARE(errors.reports[0].description, QStringLiteral("The Columns property must be greater than or equal to 1."));
    QCOMPARE(errors.reports[0].procedure, QStringLiteral("Columns"));
}

void TestCheckList::tickingRaisesClickWithThePosition()
{
    CheckFixture f;
    f.add(3);
    f.list->ListItems()->Remove(1); // positions and box numbers now differ
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    // Box 2 is found through the control index of the item at position 2; Click must report that
    // position, 2, not the box's own number.
    QTest::mouseClick(f.button(2), Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList{QStringLiteral("Click(2)")}).join(u' '));
    QVERIFY(f.list->ListItems()->at(2)->Checked());
    QCOMPARE(f.list->ListItems()->CheckedCount(), 1);
}

void TestCheckList::checkedInCode()
{
    CheckFixture f;
    f.add(2);
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    // Setting Checked in code raises the same Click as a tick by mouse.
    f.list->ListItems()->at(2)->setChecked(true);
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList{QStringLiteral("Click(2)")}).join(u' '));
    QVERIFY(f.button(2)->isChecked());
    // Unchanged: laid out again, no Click. A caption changed meanwhile shows.
    f.list->ListItems()->at(1)->setCaption(QStringLiteral("Renamed"));
    f.list->ListItems()->at(2)->setChecked(true);
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList()).join(u' '));
    QCOMPARE(f.button(1)->text(), QStringLiteral("Renamed"));
}

void TestCheckList::homeEndMoveFocusOnly()
{
    CheckFixture f;
    f.add(3);
    // Key clicks move focus only in an active window, so the test waits for activation first.
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.button(2)->setFocus();
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    QTest::keyClick(f.button(2), Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), f.button(3));
    QTest::keyClick(f.button(3), Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), f.button(1));
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList()).join(u' '));
    QVERIFY(!f.button(1)->isChecked());
    QTest::keyClick(f.button(1), Qt::Key_PageDown);
    // PageDown, unlike Home and End, surfaces on the list as a KeyDown and KeyUp pair.
    QCOMPARE(recorder.take().join(u' '), QStringList((QStringList{"KeyDown(34,0)", "KeyUp(34,0)"})).join(u' '));
}

void TestCheckList::fontReachesBoxesNotTheMeasure()
{
    CheckFixture f;
    f.add(1);
    const double before = f.list->TextWidth(QStringLiteral("Wide text"));
    QFont big(QStringLiteral("DejaVu Sans"), 20);
    f.list->setControlFont(big);
    QCOMPARE(f.button(1)->font().pointSize(), 20);
    // TextWidth does not follow the font set with setControlFont, so its result equals the earlier
    // measure.
    QCOMPARE(f.list->TextWidth(QStringLiteral("Wide text")), before);
}

void TestCheckList::borderStyleZeroKeepsBoxes()
{
    CheckFixture f;
    f.add(2);
    const QRect before = f.button(2)->geometry();
    f.list->setBorderStyle(0);
    QCOMPARE(f.button(2)->geometry(), before);
    QCOMPARE(f.list->BorderStyle(), 0);
}

void TestCheckList::mousePointerIsTheApplications()
{
    CheckFixture f;
    f.list->setMousePointer(11);
    // The pointer is stored application-wide. Setting it on the list changes
    // applicationMousePointer, and resetting the application to 0 changes what the list reports,
    // leaving 0 for later code.
    QCOMPARE(applicationMousePointer(), 11);
    QCOMPARE(f.list->MousePointer(), 11);
    setApplicationMousePointer(0);
    QCOMPARE(f.list->MousePointer(), 0);
}

void TestCheckList::bagRoundTrip()
{
    ErrorRecorder errors;
    CheckFixture f;
    f.list->setBorderStyle(0);
    f.list->setBackColor(rgbColor(9, 9, 9));
    f.list->setForeColor(rgbColor(200, 0, 0));
    f.list->setCaption(QStringLiteral("Boxes"));
    f.list->setSpacing(280);
    f.list->setControlFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    f.list->setColumns(3);
    f.add(2);
    f.list->ListItems()->at(1)->setItemData(42);
    f.list->setControlEnabled(false);
    PropertyBag bag;
    f.list->WriteProperties(bag);
    // Keys come out in this fixed order, one per property set above. Item 2 has a Caption but no
    // ItemData key, since only item 1's ItemData was set.
    QCOMPARE(bag.keys(),
             (QStringList{"BorderStyle", "BackColor", "ForeColor", "Enabled", "Caption", "Spacing", "Font", "Columns",
                          "ListItems.Count", "ListItems(1).Caption", "ListItems(1).ItemData", "ListItems(2).Caption"}));
    CheckList copy;
    EventRecorder recorder;
    recorder.attach(&copy);
    recorder.ignore({QStringLiteral("propertyChanged")});
    copy.ReadProperties(bag);
    // Reading into a fresh list raises one ItemAdded per stored item.
    QCOMPARE(recorder.take().join(u' '), QStringList((QStringList{"ItemAdded", "ItemAdded"})).join(u' '));
    PropertyBag again;
    copy.WriteProperties(again);
    QCOMPARE(again, bag);
    QVERIFY(errors.reports.isEmpty());
}

void TestCheckList::liveMoveKeepsTheBox()
{
    CheckFixture f;
    f.add(3);
    f.list->ListItems()->at(3)->setChecked(true);
    QCheckBox* moved = f.button(3);
    f.list->ListItems()->setIndex(3, 1);
    // Moving item 3 to position 1 reuses its QCheckBox, keeps the tick and lays the box out at the
    // first row's 20 px top.
    QCOMPARE(f.button(1), moved);
    QVERIFY(moved->isChecked());
    QCOMPARE(moved->y(), 20);
}

void TestCheckList::handlerChangingTheListDuringALayout()
{
    ErrorRecorder errors;
    CheckFixture f;
    f.add(4);
    const auto items = f.list->ListItems();
    connect(f.list, &CheckList::Click, f.list, [&](int position) {
        if (position == 2)
            items->Clear();
    });
    // The handler clears the list from within the Click that setChecked raises.
    items->at(2)->setChecked(true);
    QCOMPARE(items->Count(), 0);
    // After Clear only one chkItem box is left: the hidden template numbered 0.
    QCOMPARE(f.list->findChildren<QCheckBox*>(QStringLiteral("chkItem")).size(), 1);
    QVERIFY(errors.reports.isEmpty());
}

QUORVEX_TEST_MAIN(TestCheckList)
void TestCheckList::captionsWholeAtTheSizeHint_data() { quorvex::test::captionsAtTheSizeHintRows(); }

// Rows come from captionsAtTheSizeHintRows. The helper lays the list out at its size hint and
// checks that each caption is drawn whole and apart from the others.
void TestCheckList::captionsWholeAtTheSizeHint()
{
    ErrorRecorder errors;
    quorvex::test::verifyCaptionsWholeAtTheSizeHint<CheckList>(QStringLiteral("Quorvex.CheckList"), "chkItem");
    QVERIFY(errors.reports.isEmpty());
}

// Uses a 90 px wide CheckFixture where captions are drawn cut, and checks that screen readers
// still hear them whole.
void TestCheckList::accessibleNamesAreWholeCaptions() { quorvex::test::verifyAccessibleNamesWhole<CheckFixture>(); }

#include "tst_checklist.moc"
