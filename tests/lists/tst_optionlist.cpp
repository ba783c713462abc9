/*
 * Tests the OptionList widget, which lays out one radio button per item in columns on a scrolled
 * sheet. Tests cover layout sizes in twips, choosing by click, by property and by key, the events
 * raised, enabled state, property bag round trips, replacing or clearing ListItems, handlers that
 * delete the control, and captions cut to fit. OptionFixture gives a list inside a window; add(n)
 * appends items captioned "Item 1", "Item 2" and so on, and button(position) returns that item's
 * radio button. Sizes convert at 15 twips per pixel, so the 300 × 200 px default is 4500 × 3000
 * twips. Several properties reach the buttons only at the next layout, which Refresh forces.
 */
#include "eventrecorder.h"
#include "listfixture.h"
#include "testfixture.h"

#include <quorvex/errors.h>
#include <quorvex/listcollections.h>
#include <quorvex/optionlist.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include <QRadioButton>
#include <QScrollBar>

#include <memory>

using namespace quorvex;
using quorvex::test::ErrorRecorder;
using quorvex::test::EventRecorder;
using quorvex::test::OptionFixture;

class TestOptionList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsWholeAtTheSizeHint_data();
    void captionsWholeAtTheSizeHint();
    void accessibleNamesAreWholeCaptions();
    void layoutTable_data();
    void layoutTable();
    void barAppearingNarrowsColumnsAtTheNextLayout();
    void columnsBelowOneIsRefused();
    void clickChoosesOnce();
    void selectedItemSetAndNone();
    void navigationKeys_data();
    void navigationKeys();
    void otherKeysPassThrough();
    void enabledReachesEveryButtonUntilTheNextLayout();
    void lowerMaximumMovesThePosition();
    void bagRoundTripKeepsOrder();
    void threeItemBag();
    void bagIntoListWithItemsReplacesThem();
    void hostileBagValues();
    void liveMoveKeepsTheButton();
    void dropModeIsKeptAndShowRaisesResize();
    void replacedListItemsGetButtons();
    void tallSheetShowsItsLastButton();
    void clearLaysOutOnceAndRaisesEvents();
    void handlerDeletingTheControl();
    void destructionEmptiesAKeptList();
    void formatCaptionCutsWholeCharacters();
    void captionsFittedAgainMatchAFreshList();
};

void TestOptionList::layoutTable_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("itemsPerCol");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("scrollMax");
    QTest::addColumn<bool>("scrollShown");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("last");
    // 300 × 200 px = 4500 × 3000 twips; the bar is 255 twips (17 px) wide.
    // Framed, bar shown: viewport 120,240 3870 × 2640; w = 4500 − 255 − 60 = 4185 (279 px);
    // item 1 at 300 − 240 = 60 (4 px), item 10 at 2760 (184 px).
    QTest::newRow("framed, scrolling") << 10 << 1 << 1 << 300 << 10 << 8 << 2 << true << QRect(0, 4, 279, 17)
                                       << QRect(0, 184, 279, 17);
    // No bar: w = (4500 − 60) \ 3 = 1480; item 7 alone at the top of column 3 (2960 twips).
    QTest::newRow("three columns") << 7 << 3 << 1 << 300 << 3 << 8 << 0 << false << QRect(0, 4, 99, 17)
                                   << QRect(197, 4, 99, 17);
    // Unframed: viewport 120,120 × 2760; bar at the very edge; w = 4500 − 255 = 4245 (283 px);
    // item 1 at 300 − 120 = 180 (12 px).
    QTest::newRow("no border") << 10 << 1 << 0 << 300 << 10 << 9 << 2 << true << QRect(0, 12, 283, 17)
                               << QRect(0, 192, 283, 17);
    // Spacing 0: one shared top (0 − 240), no rows, no bar.
    QTest::newRow("spacing 0") << 10 << 1 << 1 << 0 << 10 << 0 << 0 << false << QRect(0, -16, 296, 17)
                               << QRect(0, -16, 296, 17);
    // With no items there are no buttons to check, but the visible row count is still computed.
    QTest::newRow("empty") << 0 << 1 << 1 << 300 << 0 << 8 << 0 << false << QRect() << QRect();
}

void TestOptionList::layoutTable()
{
    QFETCH(int, items);
    QFETCH(int, columns);
    QFETCH(int, border);
    QFETCH(int, spacing);
    ErrorRecorder errors;
    OptionFixture f;
    f.list->setColumns(columns);
    f.list->setBorderStyle(border);
    f.list->setSpacing(spacing);
    f.add(items);
    f.list->Refresh();
    QTEST(int(f.list->ItemsPerCol()), "itemsPerCol");
    QTEST(int(f.list->VisibleRows()), "visibleRows");
    QTEST(f.scrollBar()->maximum(), "scrollMax");
    QTEST(f.scrollBar()->isVisibleTo(f.list), "scrollShown");
    QFETCH(QRect, first);
    QFETCH(QRect, last);
    if (items > 0) {
        QCOMPARE(f.button(1)->geometry(), first);
        QCOMPARE(f.button(items)->geometry(), last);
        QVERIFY(f.button(items)->isVisibleTo(f.list));
    }
    // The sheet is one row taller than its rows.
    QCOMPARE(f.list->findChild<QWidget*>(QStringLiteral("picScroll"))->height(),
             qRound(double(f.list->ItemsPerCol() * spacing + spacing) / 15));
    QVERIFY(errors.reports.isEmpty());
}

void TestOptionList::barAppearingNarrowsColumnsAtTheNextLayout()
{
    OptionFixture f;
    f.add(8);
    QVERIFY(!f.scrollBar()->isVisibleTo(f.list));
    // 180 px high: the viewport shrinks to 2340 twips after the rows were counted, so the bar
    // appears in the second scroll set-up and the columns keep their width until the next layout.
    f.list->resize(300, 180);
    // The bar shows as soon as the list is resized.
    QVERIFY(f.scrollBar()->isVisibleTo(f.list));
    QCOMPARE(f.button(1)->width(), 296); // 4500 − 60 = 4440 twips
    f.list->Refresh();
    QCOMPARE(f.button(1)->width(), 279); // 4440 − 255
}

void TestOptionList::columnsBelowOneIsRefused()
{
    ErrorRecorder errors;
    OptionFixture f;
    f.list->setColumns(2);
    // setColumns(0) is refused: Columns stays 2 and one report names the procedure and gives its
    // message.
    f.list->setColumns(0);
    QCOMPARE(f.list->Columns(), 2);
    QCOMPARE(errors.reports.size(), 1);
    QCOMPARE(errors.reports[0].description, QStringLiteral("The Columns property must be greater than or equal to 1."));
    QCOMPARE(errors.reports[0].procedure, QStringLiteral("Columns"));
}

void TestOptionList::clickChoosesOnce()
{
    OptionFixture f;
    f.add(3);
    EventRecorder events;
    events.attach(f.list);
    events.ignore({QStringLiteral("propertyChanged")});
    // Clicking button 2 chooses item 2 and raises one Click. Clicking it again raises nothing, and
    // clicking button 3 then unchooses item 2 and unchecks its button. propertyChanged events are
    // ignored throughout.
    QTest::mouseClick(f.button(2), Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(events.take().join(u' '), QStringList(QStringList{QStringLiteral("Click")}).join(u' '));
    QCOMPARE(f.list->SelectedItem(), f.list->ListItems()->at(2));
    QTest::mouseClick(f.button(2), Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(events.take().join(u' '), QStringList(QStringList()).join(u' '));
    QTest::mouseClick(f.button(3), Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(events.take().join(u' '), QStringList(QStringList{QStringLiteral("Click")}).join(u' '));
    QVERIFY(!CLSInternal::selected(*f.list->ListItems()->at(2)));
    QVERIFY(!f.button(2)->isChecked());
}

void TestOptionList::selectedItemSetAndNone()
{
    ErrorRecorder errors;
    OptionFixture f;
    f.add(3);
    QTest::mouseClick(f.button(1), Qt::LeftButton, {}, QPoint(5, 8));
    EventRecorder events;
    events.attach(f.list);
    events.ignore({QStringLiteral("propertyChanged")});
    const auto third = f.list->ListItems()->at(3);
    // setSelectedItem raises Click like a mouse choice, but button 1 keeps its check mark until
    // Refresh lays the buttons out again.
    f.list->setSelectedItem(third);
    QCOMPARE(events.take().join(u' '), QStringList(QStringList{QStringLiteral("Click")}).join(u' '));
    QVERIFY(CLSInternal::selected(*third));
    QVERIFY(!CLSInternal::selected(*f.list->ListItems()->at(1)));
    // The buttons show the choice at the next layout.
    QVERIFY(f.button(1)->isChecked());
    f.list->Refresh();
    QVERIFY(f.button(3)->isChecked());
    QVERIFY(!f.button(1)->isChecked());

    // Setting no item raises nothing, and SelectedItem becomes null. Button 3 stays checked
    // because no layout has run since.
    f.list->setSelectedItem(nullptr);
    QCOMPARE(events.take().join(u' '), QStringList(QStringList()).join(u' '));
    QCOMPARE(f.list->SelectedItem(), nullptr);
    QVERIFY(f.button(3)->isChecked());

    CLSOptionCol other;
    const auto foreign = other.addItem(QStringLiteral("x"));
    // An item from another collection is refused with one report under OptionList.SelectedItem,
    // and no Click is raised.
    f.list->setSelectedItem(foreign);
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("OptionList.SelectedItem:9")});
    QCOMPARE(events.take().join(u' '), QStringList(QStringList()).join(u' '));
}

void TestOptionList::navigationKeys_data()
{
    QTest::addColumn<int>("start"); // 0: nothing chosen
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("events");
    // 20 items, 1 column: ItemsPerCol 20 (the large step), 8 visible rows.
    QTest::newRow("PageUp, none chosen") << 0 << int(Qt::Key_PageUp) << 0 << 1 << QStringList{"Click"};
    QTest::newRow("PageDown, none chosen")
        << 0 << int(Qt::Key_PageDown) << 0 << 20 << QStringList{"Click", "ScrollChange"};
    // The Ctrl key itself goes to the host; its release does not, as PageDown cleared the flag.
    QTest::newRow("Ctrl+PageDown by visible rows") << 2 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 10
                                                   << QStringList{"KeyDown(17,2)", "Click", "ScrollChange"};
    QTest::newRow("End") << 1 << int(Qt::Key_End) << 0 << 20 << QStringList{"Click", "ScrollChange"};
    // Home on the first item changes nothing and raises nothing.
    QTest::newRow("Home, already there") << 1 << int(Qt::Key_Home) << 0 << 1 << QStringList();
}

void TestOptionList::navigationKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, chosen);
    QFETCH(QStringList, events);
    OptionFixture f;
    f.add(20);
    f.list->Refresh();
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    if (start > 0)
        f.list->setSelectedItem(f.list->ListItems()->at(start));
    f.list->Refresh();
    f.viewport()->setFocus();
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    // The key goes to whichever widget has focus. Afterwards, focus must be on the chosen item's
    // button and its row must lie between TopRow and TopRow + VisibleRows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(recorder.take().join(u' '), QStringList(events).join(u' '));
    QCOMPARE(f.list->SelectedItem(), f.list->ListItems()->at(chosen));
    QVERIFY(f.button(chosen)->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.button(chosen));
    // The chosen row is in view.
    const int row = chosen;
    QVERIFY(row >= f.list->TopRow() && row < f.list->TopRow() + f.list->VisibleRows());
}

void TestOptionList::otherKeysPassThrough()
{
    OptionFixture f;
    f.add(3);
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.viewport()->setFocus();
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    QTest::keyClick(f.viewport(), Qt::Key_A);
    QTest::keyClick(f.viewport(), Qt::Key_Home);
    // Keys the list does not handle reach the host as KeyDown, KeyPress and KeyUp; Home only
    // chooses item 1.
    QCOMPARE(recorder.take().join(u' '),
             QStringList((QStringList{"KeyDown(65,0)", "KeyPress(97)", "KeyUp(65,0)", "Click"})).join(u' '));
    // A key release without its KeyDown reaches nobody.
    QTest::keyRelease(f.button(1), Qt::Key_B);
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList()).join(u' '));
}

void TestOptionList::enabledReachesEveryButtonUntilTheNextLayout()
{
    OptionFixture f;
    f.add(2);
    // An item's Enabled flag reaches its button at the next layout.
    f.list->ListItems()->at(2)->setEnabled(false);
    QVERIFY(f.button(2)->isEnabled()); // the next layout applies it
    f.list->Refresh();
    QVERIFY(!f.button(2)->isEnabled());
    // Enabling the control enables every button at once, including item 2's. The next Refresh
    // applies item 2's own disabled flag again, and the item keeps Enabled false throughout.
    f.list->setControlEnabled(true);
    QVERIFY(f.button(2)->isEnabledTo(f.list));
    f.list->Refresh();
    QVERIFY(!f.button(2)->isEnabledTo(f.list));
    QVERIFY(f.list->ListItems()->at(2)->Enabled() == false);
}

void TestOptionList::lowerMaximumMovesThePosition()
{
    OptionFixture f;
    f.add(20);
    f.list->Refresh();
    // A TopRow beyond the end is clamped to the scroll bar maximum + 1, since TopRow counts from
    // 1.
    f.list->setTopRow(100);
    QCOMPARE(f.list->TopRow(), f.scrollBar()->maximum() + 1);
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    // Removing ten items lowers the maximum, so the position is clamped and ScrollChange is
    // raised. The sheet then sits at −value × 20 px, 300 twips per row.
    for (int i = 0; i < 10; ++i)
        f.list->ListItems()->Remove(1);
    QVERIFY(recorder.events.contains(QStringLiteral("ScrollChange")));
    QCOMPARE(f.scrollBar()->value(), f.scrollBar()->maximum());
    QCOMPARE(f.list->findChild<QWidget*>(QStringLiteral("picScroll"))->y(), -f.scrollBar()->value() * 20);
}

void TestOptionList::bagRoundTripKeepsOrder()
{
    ErrorRecorder errors;
    OptionFixture f;
    f.list->setBorderStyle(0);
    f.list->setBackColor(rgbColor(1, 2, 3));
    f.list->setForeColor(rgbColor(4, 5, 6));
    f.list->setCaption(QStringLiteral("Pick"));
    f.list->setSpacing(330);
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    f.list->setControlFont(font);
    f.list->setColumns(2);
    f.list->setScrollBars(false);
    f.add(2);
    f.list->ListItems()->at(2)->setItemData(-7);
    f.list->setControlEnabled(false);
    PropertyBag bag;
    f.list->WriteProperties(bag);
    // Keys are written in this fixed order. Only item 2 writes ItemData, since item 1's ItemData
    // was never set.
    QCOMPARE(bag.keys(),
             (QStringList{"BorderStyle", "BackColor", "ForeColor", "Enabled", "Caption", "Spacing", "Font", "Columns",
                          "ScrollBars", "ListItems.Count", "ListItems(1).Caption", "ListItems(2).Caption",
                          "ListItems(2).ItemData"}));
    OptionList copy;
    // A copy read from the bag writes an identical bag, and its disabled state also reaches the
    // scroll bar.
    copy.ReadProperties(bag);
    PropertyBag again;
    copy.WriteProperties(again);
    QCOMPARE(again, bag);
    QVERIFY(!copy.isEnabled());
    QVERIFY(!copy.findChild<QScrollBar*>(QStringLiteral("VScroll"))->isEnabled());
    QVERIFY(errors.reports.isEmpty());
}

void TestOptionList::threeItemBag()
{
    PropertyBag bag;
    bag.writeInt16(QStringLiteral("ListItems.Count"), 3, 0);
    for (int i = 1; i <= 3; ++i)
        bag.writeText(QStringLiteral("ListItems(%1).Caption").arg(i), QStringLiteral("Item %1").arg(i));
    bag.writeInt32(QStringLiteral("ListItems(2).ItemData"), 5, 0);
    auto* list = qobject_cast<OptionList*>(constructControl(QStringLiteral("Quorvex.OptionList")));
    std::unique_ptr<OptionList> owner(list);
    EventRecorder recorder;
    recorder.attach(list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    // Reading three captions adds three items with one ItemAdded each, button numbers 1 to 3, and
    // no choice. The fourth radio button is the template.
    list->ReadProperties(bag);
    QCOMPARE(recorder.take().join(u' '), QStringList((QStringList{"ItemAdded", "ItemAdded", "ItemAdded"})).join(u' '));
    QCOMPARE(list->ListItems()->Count(), 3);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(CLSInternal::controlIndex(*list->ListItems()->at(i)), i);
    QCOMPARE(list->ListItems()->at(2)->ItemData(), 5);
    QCOMPARE(list->SelectedItem(), nullptr);
    QCOMPARE(list->findChildren<QRadioButton*>(QStringLiteral("optItem")).size(), 4); // with the template
}

void TestOptionList::bagIntoListWithItemsReplacesThem()
{
    OptionFixture f;
    f.add(2);
    PropertyBag bag;
    f.list->WriteProperties(bag);
    // Reading a bag into a list that already has items replaces them instead of appending, so
    // Count stays 2.
    f.list->ReadProperties(bag);
    QCOMPARE(f.list->ListItems()->Count(), 2);
}

void TestOptionList::hostileBagValues()
{
    ErrorRecorder errors;
    PropertyBag bag;
    bag.writeInt16(QStringLiteral("Columns"), 0, 1);
    bag.writeInt32(QStringLiteral("Spacing"), -300, 300);
    bag.writeInt16(QStringLiteral("ListItems.Count"), 2, 0);
    OptionFixture f;
    // Out-of-range values from a bag are corrected silently, unlike setColumns. Columns 0 becomes
    // 1, and a negative spacing gives 0 visible rows and a sheet height that is not negative.
    f.list->ReadProperties(bag);
    QCOMPARE(f.list->Columns(), 1);
    QCOMPARE(f.list->VisibleRows(), 0);
    QVERIFY(f.list->findChild<QWidget*>(QStringLiteral("picScroll"))->height() >= 0);
    QVERIFY(errors.reports.isEmpty());
    PropertyBag out;
    f.list->WriteProperties(out);
    QCOMPARE(out.readInt16(QStringLiteral("Columns"), 1), 1);
}

void TestOptionList::dropModeIsKeptAndShowRaisesResize()
{
    PropertyBag bag;
    bag.writeInt16(QStringLiteral("OLEDropMode"), 1, 0);
    QWidget window;
    auto* list = qobject_cast<OptionList*>(constructControl(QStringLiteral("Quorvex.OptionList"), &window));
    list->ReadProperties(bag);
    PropertyBag out;
    list->WriteProperties(out);
    // OLEDropMode is written back as read.
    QCOMPARE(out.readInt16(QStringLiteral("OLEDropMode"), 0), 1);
    EventRecorder recorder;
    recorder.attach(list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    window.show();
    // Showing the window posts a resize, and flushing posted events delivers the Resize event to
    // the host.
    QCoreApplication::sendPostedEvents(list);
    QVERIFY(recorder.take().contains(QStringLiteral("Resize")));
}

void TestOptionList::liveMoveKeepsTheButton()
{
    OptionFixture f;
    f.add(3);
    QTest::mouseClick(f.button(1), Qt::LeftButton, {}, QPoint(5, 8));
    QRadioButton* moved = f.button(1);
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    // Moving item 1 to position 3 raises only ItemRemoved. The same radio button object follows
    // the item, still checked, to (2 × 300 + 300 − 240) / 15 = 44 px, and the button now at
    // position 1 sits at 4 px.
    f.list->ListItems()->setIndex(1, 3);
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList{QStringLiteral("ItemRemoved")}).join(u' '));
    QCOMPARE(f.button(3), moved);
    QVERIFY(moved->isChecked());
    QCOMPARE(moved->text(), QStringLiteral("Item 1"));
    QCOMPARE(moved->y(), (2 * 300 + 300 - 240) / 15);
    QCOMPARE(f.button(1)->y(), 4);
}

void TestOptionList::replacedListItemsGetButtons()
{
    ErrorRecorder errors;
    OptionFixture f;
    f.add(2);
    auto other = std::make_shared<CLSOptionCol>();
    other->addItem(QStringLiteral("New"));
    // A replacing collection gets visible buttons at once.
    f.list->setListItems(other);
    QCOMPARE(f.button(1)->text(), QStringLiteral("New"));
    QVERIFY(f.button(1)->isVisibleTo(f.list));
    // A null collection is refused with one report, and the previous collection stays.
    f.list->setListItems(nullptr);
    QCOMPARE(errors.summary(), QStringList{QStringLiteral("OptionList.ListItems:91")});
    QCOMPARE(f.list->ListItems(), other);
}

void TestOptionList::tallSheetShowsItsLastButton()
{
    OptionFixture f(QSize(200, 150));
    f.list->setBackColor(rgbColor(255, 255, 255));
    f.list->setForeColor(rgbColor(0, 0, 0));
    // 2,000 rows of 20 px: a sheet of 40,020 px.
    for (int i = 1; i <= 2000; ++i)
        f.list->ListItems()->addItem(QStringLiteral("WWWWWW"));
    f.list->Refresh();
    QVERIFY(f.list->findChild<QWidget*>(QStringLiteral("picScroll"))->height() > 32767);
    // TopRow 32767 is clamped to the last page.
    f.list->setTopRow(32767);
    const QImage shot = f.list->grab().toImage();
    QRadioButton* last = f.button(2000);
    // Columns are as wide as the frame, so the viewport clips the right of the button.
    const QRect view(f.viewport()->mapTo(f.list, QPoint(0, 0)), f.viewport()->size());
    const QRect inList = QRect(last->mapTo(f.list, QPoint(0, 0)), last->size()).intersected(view);
    QCOMPARE(inList.height(), last->height());
    int dark = 0;
    // Counts pixels darker than gray 100 inside the visible part of the last button; black text on
    // white must give more than 20.
    for (int x = inList.left(); x <= inList.right(); ++x)
        for (int y = inList.top(); y <= inList.bottom(); ++y)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY2(dark > 20, "the last button's caption is drawn");
}

void TestOptionList::clearLaysOutOnceAndRaisesEvents()
{
    OptionFixture f;
    f.add(3);
    EventRecorder recorder;
    recorder.attach(f.list);
    recorder.ignore({QStringLiteral("propertyChanged")});
    // Clear raises the removals and then Cleared, lays out with 0 rows per column, and leaves only
    // the template button.
    f.list->ListItems()->Clear();
    QCOMPARE(recorder.take().join(u' '),
             QStringList((QStringList{"ItemRemoved", "ItemRemoved", "ItemRemoved", "Cleared"})).join(u' '));
    QCOMPARE(f.list->ItemsPerCol(), 0);
    QCOMPARE(f.list->findChildren<QRadioButton*>(QStringLiteral("optItem")).size(), 1);
}

void TestOptionList::handlerDeletingTheControl()
{
    ErrorRecorder errors;
    {
        OptionFixture f;
        f.add(3);
        QPointer<OptionList> list = f.list;
        // The Click handler deletes the list while setSelectedItem is still running; the QPointer
        // confirms the deletion and the test must not crash afterwards.
        connect(f.list, &OptionList::Click, f.list, [&] { delete f.list; });
        f.list->setSelectedItem(f.list->ListItems()->at(2));
        QVERIFY(!list);
    }
    {
        OptionFixture f;
        f.add(3);
        const auto items = f.list->ListItems();
        // An ItemRemoved handler clears the rest of the collection during Remove. The collection
        // ends empty with only the template button, and nothing is reported in either case.
        connect(f.list, &OptionList::ItemRemoved, f.list, [&] { items->Clear(); });
        items->Remove(1);
        QCOMPARE(items->Count(), 0);
        QCOMPARE(f.list->findChildren<QRadioButton*>(QStringLiteral("optItem")).size(), 1);
    }
    QVERIFY(errors.reports.isEmpty());
}

void TestOptionList::destructionEmptiesAKeptList()
{
    std::shared_ptr<CLSOptionCol> kept;
    {
        OptionFixture f;
        f.add(3);
        // The kept collection outlives the list; destroying the list empties it.
        kept = f.list->ListItems();
    }
    QCOMPARE(kept->Count(), 0);
}

void TestOptionList::formatCaptionCutsWholeCharacters()
{
    OptionFixture f;
    f.list->setColumns(7); // (4500 − 60) \ 7 = 634 twips: every caption is "..."
    f.add(2);
    QCOMPARE(f.button(1)->text(), QStringLiteral("..."));
    QCOMPARE(f.button(1)->toolTip(), QStringLiteral("Item 1"));
    f.list->setColumns(1);
    // A string of 200 high surrogates, each replaced by a full emoji pair, gives 400 UTF-16 units.
    const QString smiles = QString(200, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("\U0001F600"));
    f.list->ListItems()->at(2)->setCaption(smiles);
    f.list->Refresh();
    const QString shown = f.button(2)->text();
    QVERIFY(shown.endsWith(QStringLiteral("...")));
    QVERIFY(shown.size() < smiles.size());
    // Cutting keeps whole pairs, so the text before "..." has an even length and is a prefix of
    // the caption.
    QCOMPARE((shown.size() - 3) % 2, 0);
    QVERIFY(smiles.startsWith(shown.chopped(3)));
}

// Fitting keeps what it measured for a caption: a list resized through many widths, with a
// caption and the font changed on the way, shows what a list made at the last width shows.
void TestOptionList::captionsFittedAgainMatchAFreshList()
{
    const auto texts = [](const OptionFixture& f) {
        QStringList out;
        for (int i = 1; i <= f.list->ListItems()->Count(); ++i)
            out << f.button(i)->text();
        return out;
    };
    const QStringList captions{"Short", "illicit little lilies, still in a little list", "Wide WWWWWWWWWWWWWWWW",
                               "Mixed \U0001F600 smiles \U0001F600 here"};
    OptionFixture resized(QSize(300, 200));
    resized.list->setColumns(2);
    for (const QString& caption : captions)
        resized.list->ListItems()->addItem(caption);
    // At each width, the resized list must show the same texts as a new list built at that width
    // with the same font, two columns and the same captions.
    for (const int width : {120, 400, 90, 260, 150, 400, 190}) {
        resized.list->resize(width, 200);
        // Flushes posted events so the layout caused by the resize has run before the captions are
        // read.
        QCoreApplication::sendPostedEvents();
        if (width == 260) {
            resized.list->ListItems()->at(2)->setCaption(QStringLiteral("WWW MMM WWW MMM WWW MMM WWW"));
            resized.list->Refresh();
        }
        if (width == 150) {
            // The captions are fitted in the new font at the next layout.
            resized.list->setControlFont(QFont(QStringLiteral("DejaVu Sans"), 7));
            resized.list->Refresh();
        }
        QCoreApplication::sendPostedEvents();
        // The fresh list copies the resized list's current font and captions, including any
        // caption or font changed earlier in the loop.
        OptionFixture fresh(QSize(width, 200));
        fresh.list->setControlFont(resized.list->controlFont());
        fresh.list->setColumns(2);
        for (int i = 1; i <= resized.list->ListItems()->Count(); ++i)
            fresh.list->ListItems()->addItem(resized.list->ListItems()->at(i)->Caption());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(texts(resized), texts(fresh));
    }
}

QUORVEX_TEST_MAIN(TestOptionList)
void TestOptionList::captionsWholeAtTheSizeHint_data() { quorvex::test::captionsAtTheSizeHintRows(); }

void TestOptionList::captionsWholeAtTheSizeHint()
{
    ErrorRecorder errors;
    // The shared checks run inside the ErrorRecorder, and they must not report anything.
    quorvex::test::verifyCaptionsWholeAtTheSizeHint<OptionList>(QStringLiteral("Quorvex.OptionList"), "optItem");
    QVERIFY(errors.reports.isEmpty());
}

void TestOptionList::accessibleNamesAreWholeCaptions() { quorvex::test::verifyAccessibleNamesWhole<OptionFixture>(); }

#include "tst_optionlist.moc"
