/*
 * Tests the item collections behind the option and check lists: key lookup, button numbering,
 * FindItem, and the events that adding, removing, clearing, moving, choosing and checking raise.
 * Each test builds a collection, either directly or with the fixture's filled helper. It attaches
 * an ErrorRecorder, an EventRecorder or both, performs one action, and compares the recorder's
 * summary or event list with the expected text. Event recorders are attached only after filling,
 * so the adds that built the collection are not counted. Members kept off the public interface are
 * checked at compile time by requires-expressions and are reached only through CLSInternal.
 */
#include "eventrecorder.h"
#include "listfixture.h"
#include "testfixture.h"

#include <quorvex/errors.h>
#include <quorvex/listcollections.h>

#include <memory>
#include <type_traits>
#include <utility>

using namespace quorvex;
using quorvex::test::captions;
using quorvex::test::ErrorRecorder;
using quorvex::test::EventRecorder;
using quorvex::test::filled;

namespace {
// Members kept off the public interface: a host can neither renumber nor re-parent an item,
// choose an option behind its list's back, nor insert or notify silently.
template<typename Item>
constexpr bool canReachButtonNumber = requires(Item& i)
{
    // Each of these variables is true only when the call inside compiles for the given type, so a
    // false value shows the member cannot be reached from outside; internalsAreOffTheInterface
    // asserts that all of them are false.
    i.ControlIndex();
};
template<typename Item>
constexpr bool canReachParent = requires(Item& i)
{
    i.Parent();
};
template<typename Item>
constexpr bool canSelect = requires(Item& i)
{
    i.setSelected(true);
};
template<typename Col>
constexpr bool canInsertSilently = requires(Col& c, std::shared_ptr<ListItem> item)
{
    c.AddElement(item);
};
template<typename Col>
constexpr bool canNotify = requires(Col& c)
{
    c.refreshNotice(qint16(0));
};
template<typename Col>
constexpr bool canFindByButton = requires(Col& c)
{
    c.IndexFromControlIndex(1);
};

} // namespace

class TestListCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indexOfKey_data();
    void indexOfKey();
    void existsOfKey_data();
    void existsOfKey();
    void addNumbersButtonsAndNeverResets();
    void addEventSeesTheItemInPlace();
    void clearRaisesRemovalsThenCleared_data();
    void clearRaisesRemovalsThenCleared();
    void moveByIndex_data();
    void moveByIndex();
    void moveBelowOneKeepsTheItem();
    void findItem_data();
    void findItem();
    void optionSelectionNotifiesOnce();
    void checkNotifiesEvenUnchanged();
    void itemThatLeftItsListNotifiesNobody();
    void lastButtonNumberIsRefusedUpFront();
    void anItemAddedInsideItemAddedHasItsOwnButton();
    void destructionClears();
    void reachableByName();
    void internalsAreOffTheInterface();
};

// Rows for Index(key): numeric text and numbers are read as positions and returned even past Count
// (9 gives 9), captions match case-blind ("PEAR" gives 2), and an unknown caption gives 0 without
// a report.
void TestListCollections::indexOfKey_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("text 3 is a position") << QVariant(QStringLiteral("3")) << 3 << QStringList();
    QTest::newRow("caption case-blind") << QVariant(QStringLiteral("PEAR")) << 2 << QStringList();
    QTest::newRow("unknown caption") << QVariant(QStringLiteral("plum")) << 0 << QStringList();
    QTest::newRow("number past count") << QVariant(9) << 9 << QStringList();
    // 2.5 rounds half to even, giving 2. 40000 does not fit in 16 bits, so it gives 0 and one
    // report under CLSOptionCol.Index.
    QTest::newRow("half to even") << QVariant(2.5) << 2 << QStringList();
    QTest::newRow("past 16 bits") << QVariant(40000) << 0 << QStringList{QStringLiteral("CLSOptionCol.Index:6")};
}

void TestListCollections::indexOfKey()
{
    QFETCH(QVariant, key);
    QFETCH(int, index);
    QFETCH(QStringList, errors);
    ErrorRecorder recorder;
    // The recorder exists before the collection is filled, so any report raised while filling
    // would also appear in the summary compared below.
    const auto col = filled<CLSOptionCol>({QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("3")});
    QCOMPARE(col->Index(key), index);
    QCOMPARE(recorder.summary(), errors);
}

void TestListCollections::existsOfKey_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<bool>("exists");
    // Exists reads keys the way Index does, but out-of-range keys only answer false: 0, text "4"
    // past the three items and 40000 all give false, and the recorder must stay empty.
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("text 2") << QVariant(QStringLiteral("2")) << true;
    QTest::newRow("text 4") << QVariant(QStringLiteral("4")) << false;
    QTest::newRow("apple") << QVariant(QStringLiteral("apple")) << true;
    QTest::newRow("40000 fits 32 bits") << QVariant(40000) << false;
}

void TestListCollections::existsOfKey()
{
    QFETCH(QVariant, key);
    QFETCH(bool, exists);
    ErrorRecorder recorder;
    const auto col = filled<CLSCheckCol>({QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("3")});
    QCOMPARE(col->Exists(key), exists);
    QVERIFY(recorder.reports.isEmpty());
}

void TestListCollections::addNumbersButtonsAndNeverResets()
{
    ErrorRecorder recorder;
    CLSOptionCol col;
    for (int i = 0; i < 3; ++i) {
        col.addItem(QString::number(i));
        // After each add, NewIndex is the new item's position, which here equals Count.
        QCOMPARE(col.NewIndex(), col.Count());
    }
    // Removing an item resets NewIndex to 0.
    col.Remove(2);
    QCOMPARE(col.NewIndex(), 0);
    col.Clear();
    const auto item = col.addItem(QStringLiteral("x"));
    // The button-number counter is not reset by Remove or Clear. Three adds used numbers 1 to 3,
    // so the first item after Clear gets 4 while its position, given by NewIndex, is 1.
    QCOMPARE(CLSInternal::controlIndex(*item), 4);
    QCOMPARE(col.NewIndex(), 1);
    QVERIFY(recorder.reports.isEmpty());
}

void TestListCollections::addEventSeesTheItemInPlace()
{
    CLSOptionCol col;
    QStringList seen;
    // The handler reads the collection while ItemAdded is running. The expected "a 1 1 1" shows
    // that the item is already counted, NewIndex already points at it, and its button number
    // already maps back to its position.
    connect(&col, &CLSOptionCol::ItemAdded, this, [&](CLSOptionItem* item) {
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(item->Caption())
                    .arg(col.Count())
                    .arg(col.NewIndex())
                    .arg(CLSInternal::indexFromControlIndex(col, CLSInternal::controlIndex(*item)));
    });
    col.addItem(QStringLiteral("a"));
    col.addItem(QStringLiteral("b"));
    QCOMPARE(seen, (QStringList{QStringLiteral("a 1 1 1"), QStringLiteral("b 2 2 2")}));
}

void TestListCollections::clearRaisesRemovalsThenCleared_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QStringList>("events");
    // Clearing an empty collection still raises Cleared. Three items raise ItemRemoved for
    // positions 1, 2 and 3 in ascending order, then Cleared.
    QTest::newRow("empty") << 0 << QStringList{QStringLiteral("Cleared")};
    QTest::newRow("three") << 3
                           << QStringList{QStringLiteral("ItemRemoved(1)"), QStringLiteral("ItemRemoved(2)"),
                                          QStringLiteral("ItemRemoved(3)"), QStringLiteral("Cleared")};
}

void TestListCollections::clearRaisesRemovalsThenCleared()
{
    QFETCH(int, items);
    QFETCH(QStringList, events);
    CLSCheckCol col;
    for (int i = 0; i < items; ++i)
        col.addItem(QString::number(i));
    EventRecorder recorder;
    recorder.attach(&col);
    col.Clear();
    QCOMPARE(recorder.take().join(u' '), QStringList(events).join(u' '));
    QCOMPARE(col.Count(), 0);
}

void TestListCollections::moveByIndex_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("events");
    // setIndex(key, position) moves one item and raises only ItemRemoved with the item's old
    // position. A position past Count (9) moves the item to the end, and an unknown caption
    // changes nothing and raises nothing.
    QTest::newRow("A to 3") << QVariant(QStringLiteral("a")) << 3 << QStringList{"B", "C", "A"}
                            << QStringList{"ItemRemoved(1)"};
    QTest::newRow("C to 1") << QVariant(QStringLiteral("C")) << 1 << QStringList{"C", "A", "B"}
                            << QStringList{"ItemRemoved(3)"};
    QTest::newRow("2 to 9") << QVariant(2) << 9 << QStringList{"A", "C", "B"} << QStringList{"ItemRemoved(2)"};
    QTest::newRow("unknown caption") << QVariant(QStringLiteral("zz")) << 1 << QStringList{"A", "B", "C"}
                                     << QStringList();
}

void TestListCollections::moveByIndex()
{
    QFETCH(QVariant, key);
    QFETCH(int, position);
    QFETCH(QStringList, order);
    QFETCH(QStringList, events);
    ErrorRecorder errors;
    const auto col = filled<CLSOptionCol>({"A", "B", "C"});
    EventRecorder recorder;
    recorder.attach(col.get());
    col->setIndex(key, position);
    QCOMPARE(captions(*col), order);
    QCOMPARE(recorder.take().join(u' '), QStringList(events).join(u' '));
    QVERIFY(errors.reports.isEmpty());
    // A move must leave every item's parent pointing at the same collection.
    for (const auto& item : col->items())
        QCOMPARE(CLSInternal::parent(*item), col.get());
}

void TestListCollections::moveBelowOneKeepsTheItem()
{
    ErrorRecorder errors;
    const auto col = filled<CLSOptionCol>({"A", "B", "C"});
    EventRecorder recorder;
    recorder.attach(col.get());
    // Moving position 2 to position 0, and moving key 7 when only three items exist, are both
    // refused. Each refusal reports once under CLSOptionCol.Index, the order stays A B C, and no
    // event is raised.
    col->setIndex(2, 0);
    col->setIndex(7, 1);
    QCOMPARE(captions(*col), (QStringList{"A", "B", "C"}));
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList()).join(u' '));
    QCOMPARE(errors.summary(), (QStringList{"CLSOptionCol.Index:9", "CLSOptionCol.Index:9"}));
}

void TestListCollections::findItem_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("found"); // position, 0 for null
    QTest::addColumn<QStringList>("errors");
    // Field 3 compares ItemData with the value converted to a number, so "12" finds position 2.
    // "x" cannot be converted, so it reports and finds nothing.
    QTest::newRow("item data from text") << QVariant("12") << 3 << 0 << 2 << QStringList();
    QTest::newRow("item data from x") << QVariant("x") << 3 << 0 << 0 << QStringList{"CLSCheckCol.FindItem:13"};
    // Field 1 compares captions case-blind. With start 2, "Apple" at position 1 is passed over and
    // "APPLE" at position 3 is found.
    QTest::newRow("caption skips start") << QVariant("apple") << 1 << 2 << 3 << QStringList();
    // Field 2 compares Tag case-blind, so "T" finds the "t" set on position 3.
    QTest::newRow("tag") << QVariant("T") << 2 << 0 << 3 << QStringList();
    // An unknown field, and a start past Count, each report and give null. A plain miss gives null
    // without a report.
    QTest::newRow("bad field") << QVariant("a") << 4 << 0 << 0
                               << QStringList{QStringLiteral("CLSCheckCol.FindItem:%1").arg(ErrorCode::UserBase)};
    QTest::newRow("start past count") << QVariant("a") << 1 << 4 << 0 << QStringList{"CLSCheckCol.FindItem:9"};
    QTest::newRow("no match") << QVariant("kiwi") << 1 << 0 << 0 << QStringList();
}

void TestListCollections::findItem()
{
    QFETCH(QVariant, value);
    QFETCH(int, field);
    QFETCH(int, start);
    QFETCH(int, found);
    QFETCH(QStringList, errors);
    ErrorRecorder recorder;
    const auto col = filled<CLSCheckCol>({"Apple", "Pear", "APPLE"});
    col->at(2)->setItemData(12);
    col->at(3)->setTag(QStringLiteral("t"));
    const auto item = col->findItem(value, field, start);
    // A null result is mapped to 0 so that it compares with the position column.
    QCOMPARE(item ? CLSInternal::elementIndex(*col, item.get()) : qint16(0), qint16(found));
    QCOMPARE(recorder.summary(), errors);
}

void TestListCollections::optionSelectionNotifiesOnce()
{
    const auto col = filled<CLSOptionCol>({"1", "2", "3", "4"});
    // Item 4 is chosen before recording, so the recorder only sees the switch to item 2.
    CLSInternal::setSelected(*col->at(4), true);
    EventRecorder recorder;
    recorder.attach(col.get());
    CLSInternal::setSelected(*col->at(2), true);
    // Choosing item 2 raises a single Refresh(2) and clears item 4's selected flag. The collection
    // keeps at most one item chosen.
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList{"Refresh(2)"}).join(u' '));
    QVERIFY(!CLSInternal::selected(*col->at(4)));
    col->at(1)->setEnabled(true);
    CLSInternal::setSelected(*col->at(2), true);
    // Enabling item 1 and choosing the already-chosen item 2 together leave only Refresh(0) in the
    // recorder.
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList{"Refresh(0)"}).join(u' '));
}

void TestListCollections::checkNotifiesEvenUnchanged()
{
    const auto col = filled<CLSCheckCol>({"a", "b"});
    EventRecorder recorder;
    recorder.attach(col.get());
    // setChecked raises Refresh even when the value does not change (item 1 stays unchecked), and
    // so does setEnabled, giving three events in total.
    col->at(1)->setChecked(false);
    col->at(2)->setChecked(true);
    col->at(2)->setEnabled(true);
    QCOMPARE(recorder.take().join(u' '), QStringList((QStringList{"Refresh", "Refresh", "Refresh"})).join(u' '));
    QCOMPARE(col->CheckedCount(), 1);
}

void TestListCollections::itemThatLeftItsListNotifiesNobody()
{
    ErrorRecorder errors;
    const auto col = filled<CLSCheckCol>({"a", "b"});
    // The shared pointer keeps item 1 alive after Remove detaches it from the collection.
    const auto kept = col->at(1);
    col->Remove(1);
    EventRecorder recorder;
    recorder.attach(col.get());
    // A detached item still stores Checked and Enabled, but raises no event on its former
    // collection and reports nothing.
    kept->setChecked(true);
    kept->setEnabled(false);
    QVERIFY(kept->Checked());
    QVERIFY(!kept->Enabled());
    QCOMPARE(recorder.take().join(u' '), QStringList(QStringList()).join(u' '));
    QVERIFY(errors.reports.isEmpty());
    // Index on a detached item returns 0, and this is the only call in the test that reports
    // (CLSCheckItem.Index).
    QCOMPARE(kept->Index(), 0);
    QCOMPARE(errors.summary(), QStringList{"CLSCheckItem.Index:91"});
}

void TestListCollections::lastButtonNumberIsRefusedUpFront()
{
    ErrorRecorder errors;
    CLSOptionCol col;
    int added = 0;
    connect(&col, &CLSOptionCol::ItemAdded, this, [&] { ++added; });
    // The loop runs for i from 0 to 32766, and each odd i removes position 1. That makes 32767
    // adds and 16383 removals, so Count ends at 16384 while the button counter has reached its
    // limit.
    for (int i = 0; i < 32767; ++i) {
        col.addItem(QString());
        if (i % 2 == 1)
            col.Remove(1); // the counter, not the count, is the limit
    }
    QCOMPARE(added, 32767);
    const int count = col.Count();
    // The next add is refused before anything happens: addItem returns null, Count is unchanged,
    // no ItemAdded is raised, and one report appears under CLSOptionCol.Add.
    QVERIFY(!col.addItem(QStringLiteral("one too many")));
    QCOMPARE(col.Count(), count);
    QCOMPARE(added, 32767);
    QCOMPARE(errors.summary(), QStringList{"CLSOptionCol.Add:6"});
}

namespace {
/// The captions the list's buttons show, by item position, after a host's ItemAdded handler
/// added one more item the first time it ran.
template<typename Fixture>
QStringList buttonsAfterAnAddInsideItemAdded()
{
    // Fixture must provide list, whose ListItems() returns the collection, and button(position).
    // std::exchange makes the handler add "inner" only on its first run; the nested add raises
    // ItemAdded again, and that second run adds nothing.
    Fixture f;
    bool added = false;
    QObject::connect(f.list->ListItems().get(), &std::remove_reference_t<decltype(*f.list->ListItems())>::ItemAdded,
                     f.list, [&] {
                         if (!std::exchange(added, true))
                             f.list->ListItems()->addItem(QStringLiteral("inner"));
                     });
    f.list->ListItems()->addItem(QStringLiteral("outer"));
    QStringList shown;
    // Buttons are read by 1-based position. A missing button shows up as "(no button)", so the
    // comparison fails visibly instead of crashing.
    for (int position = 1; position <= f.list->ListItems()->Count(); ++position) {
        const auto* button = f.button(position);
        shown << (button ? button->text() : QStringLiteral("(no button)"));
    }
    return shown;
}
} // namespace

void TestListCollections::anItemAddedInsideItemAddedHasItsOwnButton()
{
    // Each item takes its number before the host hears of it: the inner Add takes the next one.
    CLSCheckCol col;
    QList<int> numbers;
    connect(&col, &CLSCheckCol::ItemAdded, this, [&](CLSCheckItem* item) {
        // The outer item's handler records 1, then its nested add runs that same handler again,
        // which records 2. The inner item is placed after the outer one.
        numbers << CLSInternal::controlIndex(*item);
        if (numbers.size() == 1)
            col.addItem(QStringLiteral("inner"));
    });
    col.addItem(QStringLiteral("outer"));
    QCOMPARE(numbers, (QList<int>{1, 2}));
    QCOMPARE(captions(col), (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));

    const QStringList both{QStringLiteral("outer"), QStringLiteral("inner")};
    // In both list widgets, each of the two items must end with its own button showing its
    // caption.
    QCOMPARE(buttonsAfterAnAddInsideItemAdded<quorvex::test::OptionFixture>(), both);
    QCOMPARE(buttonsAfterAnAddInsideItemAdded<quorvex::test::CheckFixture>(), both);
}

void TestListCollections::destructionClears()
{
    // kept holds item "b" beyond the collection's scope.
    std::shared_ptr<CLSOptionItem> kept;
    QStringList events;
    {
        const auto col = filled<CLSOptionCol>({"a", "b"});
        kept = col->at(2);
        connect(col.get(), &CLSOptionCol::ItemRemoved, this, [&](qint32 n) { events << QString::number(n); });
        connect(col.get(), &CLSOptionCol::Cleared, this, [&] { events << QStringLiteral("Cleared"); });
    }
    // Destroying the collection clears it, raising ItemRemoved for positions 1 and 2, then
    // Cleared. The kept item is detached (its parent is null) but keeps its caption.
    QCOMPARE(events, (QStringList{"1", "2", "Cleared"}));
    QCOMPARE(CLSInternal::parent(*kept), nullptr);
    QCOMPARE(kept->Caption(), QStringLiteral("b"));
}

void TestListCollections::reachableByName()
{
    ErrorRecorder errors;
    CLSOptionCol col;
    QObject* item = nullptr;
    // Add, Index and FindItem are invoked by name through the meta-object system, and Count is
    // read as a property. Add returns the new item as a QObject with Caption and Index properties.
    QVERIFY(
        QMetaObject::invokeMethod(&col, "Add", Q_RETURN_ARG(QObject*, item), Q_ARG(QString, QStringLiteral("Pear"))));
    QVERIFY(item);
    QCOMPARE(item->property("Caption").toString(), QStringLiteral("Pear"));
    QCOMPARE(item->property("Index").toInt(), 1);
    int index = 0;
    // The QVariant key "pear" is matched case-blind, giving position 1.
    QVERIFY(QMetaObject::invokeMethod(&col, "Index", Q_RETURN_ARG(int, index), Q_ARG(QVariant, QVariant("pear"))));
    QCOMPARE(index, 1);
    QCOMPARE(col.property("Count").toInt(), 1);
    QObject* found = nullptr;
    // Given only a value, FindItem matches the caption case-blind and returns the same object that
    // Add returned.
    QVERIFY(
        QMetaObject::invokeMethod(&col, "FindItem", Q_RETURN_ARG(QObject*, found), Q_ARG(QVariant, QVariant("PEAR"))));
    QCOMPARE(found, item);
    QVERIFY(errors.reports.isEmpty());
}

void TestListCollections::internalsAreOffTheInterface()
{
    QVERIFY(!canReachButtonNumber<CLSOptionItem>);
    QVERIFY(!canReachButtonNumber<CLSCheckItem>);
    QVERIFY(!canReachParent<CLSCheckItem>);
    QVERIFY(!canSelect<CLSOptionItem>);
    QVERIFY(!canInsertSilently<CLSOptionCol>);
    QVERIFY(!canInsertSilently<CLSCheckCol>);
    QVERIFY(!canNotify<CLSOptionCol>);
    QVERIFY(!canNotify<CLSCheckCol>);
    QVERIFY(!canFindByButton<CLSCheckCol>);
    // The library reaches them.
    const auto col = filled<CLSOptionCol>({QStringLiteral("a")});
    // CLSInternal maps a button number back to its position, so a round trip on position 1 gives
    // 1.
    QCOMPARE(CLSInternal::indexFromControlIndex(*col, CLSInternal::controlIndex(*col->at(1))), 1);
}

QUORVEX_TEST_MAIN(TestListCollections)
#include "tst_listcollections.moc"
