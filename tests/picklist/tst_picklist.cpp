/*
 * Tests the two-sided pick list control through its public members, its buttons, keys, mouse and
 * drag events, and its saved properties. Most tests use Fixture, which creates the control by
 * class name in a host widget, fills both sides and records the events it raises. An ErrorRecorder
 * collects the errors the control reports instead of raising them. The BulkOrNot tests run each
 * operation twice, once with and once without handlers on SideChange and ItemRemove, and compare
 * everything the control shows. Sides are 0 for the left and 1 for the right, and positions in
 * twips are pixels times 15.
 */
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/formfile.h>
#include <quorvex/picklist.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/oledragdrop_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include <QMetaObject>
#include <QMimeData>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace quorvex;
using quorvex::test::errorOf;
using quorvex::test::ErrorRecorder;
using quorvex::test::EventRecorder;

namespace {

// Side numbers as the control's members take them; any other value, such as 2 or -1, is raised as
// an error (see badSideEscapesToTheCaller).
constexpr int L = 0;
constexpr int R = 1;

/// A pick list made by class name, with its reports and events recorded.
struct Fixture
{
    // Declared first, so it is built before the host and the control and is destroyed after them,
    // and it is still recording while they are destroyed.
    ErrorRecorder errors;
    // Parent of the control, so the control is deleted along with the fixture.
    QWidget host;
    PickList* list = nullptr;
    // Attached only after the constructor has added the entries, so the initial ItemAdd events are
    // not recorded and each test starts with an empty record.
    EventRecorder events;

    explicit Fixture(const QStringList& left = {}, const QStringList& right = {})
    {
        // Creates the control by its registered class name, as a form would, and casts it back to
        // the concrete type so the tests can call its members directly.
        list = qobject_cast<PickList*>(createControl(QStringLiteral("Quorvex.PickList"), &host));
        list->resize(400, 300);
        for (const QString& name : left)
            list->AddItem(L, name);
        for (const QString& name : right)
            list->AddItem(R, name);
        events.attach(list);
        // The ignored names are property notices and the mouse, key and scroll traffic that
        // showing and clicking produce, so records hold only the item, side and click events the
        // tests compare.
        events.ignore(
            {"propertyChanged", "MouseMove", "MouseDown", "MouseUp", "Scroll", "KeyDown", "KeyUp", "KeyPress"});
    }
    ListBox* box(int side) const
    {
        // Finds a side's box by child object name, List1 for the left and List2 for the right; any
        // side other than L gives the right.
        return list->findChild<ListBox*>(side == L ? QStringLiteral("List1") : QStringLiteral("List2"));
    }
    // Finds any child widget by object name, so it also reaches the list boxes as "List1" and
    // "List2". Buttons are named cmdSingle(n) and cmdAll(n), where n is the side they move entries
    // from.
    QWidget* button(const char* name) const { return list->findChild<QWidget*>(QString::fromLatin1(name)); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    /// The entries of a side as the user sees them.
    QStringList entries(int side) const
    {
        // Reads through the control's List member rather than the box, so it shows the text the
        // control reports for each index.
        QStringList out;
        for (int i = 0; i < list->ListCount(side); ++i)
            out << list->List(side, i);
        return out;
    }
    /// Texts with item data, for comparing what both sides show.
    QStringList shown(int side) const
    {
        // Pairs each text with its ItemData as "text=data", e.g. "Apple=42", so comparisons also
        // catch item data that a move or a rebuild lost or shifted.
        QStringList out;
        for (int i = 0; i < list->ListCount(side); ++i)
            out << list->List(side, i) + QLatin1Char('=') + QString::number(list->ItemData(side, i));
        return out;
    }
    // Centre of an entry's rectangle in the box's viewport coordinates, where mouse events are
    // aimed.
    QPoint entryCentre(int side, int index) const { return box(side)->visualItemRect(box(side)->item(index)).center(); }
};

// Converts twips to whole pixels at 15 twips per pixel, rounding through nearest; the 495-twip gap
// between the lists, for example, becomes 33 px.
int px(double twips) { return nearest(twips / 15.0); }

/// A host's handler that deletes the control whose event it hears.
class Deleter : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // sender() is the object whose signal reached this slot, here the pick list, so any event
    // connected to this slot deletes the control while it is still raising that event.
    void deleteSender() { delete sender(); }
};

/// A pick list in a host with no handler connected, so that it may change its lists in bulk;
/// hearEachRemoval() connects the handlers that make it remove entry by entry.
struct BulkOrNot
{
    ErrorRecorder errors;
    QWidget host;
    // Created directly rather than by class name, with no entries and no event recorder, so no
    // handler is connected until hearEachRemoval runs; the host deletes it as its parent.
    PickList* list = new PickList(&host);

    explicit BulkOrNot(int mode)
    {
        list->resize(400, 300);
        // The tests pass 0, 1 or 2, the modes the multiSelect test shows to be valid.
        list->setMultiSelect(mode);
    }
    void hearEachRemoval() const
    {
        // The lambdas do nothing; only the presence of a receiver on SideChange and ItemRemove
        // matters, since the control then has to raise each entry's event and so changes the lists
        // entry by entry.
        QObject::connect(list, &PickList::SideChange, list, [] {});
        QObject::connect(list, &PickList::ItemRemove, list, [] {});
    }
    /// ">>", "<<" or ">" clicked, or "GoFilter" called, on the left side.
    void apply(const QString& operation) const
    {
        // GoFilter is a member call, while the other operations are button clicks.
        if (operation == QLatin1String("GoFilter")) {
            list->GoFilter(L);
            return;
        }
        // ">>" and "<<" move every entry from the left and the right side respectively; any other
        // string clicks the ">" button, cmdSingle(0).
        const char* button = operation == QLatin1String(">>") ? "cmdAll(0)"
            : operation == QLatin1String("<<")                ? "cmdAll(1)"
                                                              : "cmdSingle(0)";
        QTest::mouseClick(list->findChild<QWidget*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data fills the table that the slot of the
// same name without the suffix reads through QFETCH, running once per row.
class TestPickList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Drives the control only through Qt's meta-object system by member name, as a script host
    // would, so AddItem, ListCount and the MultiSelect property must all be reachable that way.
    void createdByNameAndDrivenByName()
    {
        Fixture f;
        // invokeMethod returns false if no invokable AddItem takes an int and a QString, so the
        // QVERIFY also checks the signature.
        QVERIFY(QMetaObject::invokeMethod(f.list, "AddItem", Q_ARG(int, 1), Q_ARG(QString, QStringLiteral("Pear"))));
        int count = 0;
        QVERIFY(QMetaObject::invokeMethod(f.list, "ListCount", Q_RETURN_ARG(int, count), Q_ARG(int, 1)));
        QCOMPARE(count, 1);
        QVERIFY(f.list->setProperty("MultiSelect", 2));
        QCOMPARE(f.list->property("MultiSelect").toInt(), 2);
        // The one added entry reports ItemAdd(0); the MultiSelect change adds nothing to the
        // record because property notices are ignored.
        QCOMPARE(f.events.take(), QStringList{"ItemAdd(0)"});
        QVERIFY(f.errors.reports.isEmpty());
    }

    // ItemAdd counts positions across all items in the order they were added, while NewIndex
    // counts within the side. D is the fourth item added (A 0, B 1, C 2, D 3), so it reports
    // ItemAdd(3), but it is the second entry on the right, so NewIndex(R) is 1.
    void itemAddGivesThePositionInTheItems()
    {
        Fixture f({"A", "B"}, {"C"});
        f.list->AddItem(R, QStringLiteral("D"));
        QCOMPARE(f.events.take(), QStringList{"ItemAdd(3)"});
        QCOMPARE(f.list->NewIndex(R), 1);
        QCOMPARE(f.entries(R), (QStringList{"C", "D"}));
    }

    // GoFilter(L) removes each left entry whose text the right side also holds, ignoring letter
    // case. "PEAR" on the right takes "Pear", reported as ItemRemove(1), and the right side is
    // left as it was.
    void goFilterIgnoresLetterCase()
    {
        Fixture f({"Apple", "Pear", "Plum"}, {"PEAR"});
        f.list->GoFilter(L);
        QCOMPARE(f.events.take(), QStringList{"ItemRemove(1)"});
        QCOMPARE(f.entries(L), (QStringList{"Apple", "Plum"}));
        QCOMPARE(f.entries(R), QStringList{"PEAR"});
    }

    // ">>" sends the left's entries over one at a time, each with its own SideChange, and the
    // right then lists them in reverse, C B A. "<<" reverses them again, so the round trip
    // restores A B C. Refresh, which rebuilds the lists from the items, keeps that order.
    void moveAllArrivesReversed()
    {
        Fixture f({"A", "B", "C"});
        f.click("cmdAll(0)");
        QCOMPARE(f.events.take(), (QStringList{"SideChange(1,0)", "SideChange(1,1)", "SideChange(1,2)"}));
        QCOMPARE(f.entries(R), (QStringList{"C", "B", "A"}));
        QVERIFY(f.entries(L).isEmpty());
        f.click("cmdAll(1)");
        QCOMPARE(f.entries(L), (QStringList{"A", "B", "C"}));
        f.list->Refresh();
        QCOMPARE(f.entries(L), (QStringList{"A", "B", "C"}));
    }

    // Rows give the left's current index before ">" and after it. With B and C highlighted, a
    // current A (0) stays at 0. A current C (2) leaves with the move, so the current becomes 0,
    // the last entry remaining.
    void moveHighlighted_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("current stays") << 0 << 0;
        QTest::newRow("current gone to last") << 2 << 0;
    }
    void moveHighlighted()
    {
        QFETCH(int, current);
        QFETCH(int, currentAfter);
        Fixture f({"A", "B", "C"});
        // Mode 2 is extended selection (multiSelect checks the box's selection mode); in it ">"
        // moves every highlighted entry rather than the current one.
        f.list->setMultiSelect(2);
        f.list->setListIndex(L, current);
        f.list->setSelected(L, 0, false);
        f.list->setSelected(L, 1, true);
        f.list->setSelected(L, 2, true);
        // Discards the events raised during setup, so the next take() holds only what the click
        // raises.
        f.events.take();
        f.click("cmdSingle(0)");
        QCOMPARE(f.events.take(), (QStringList{"SideChange(1,0)", "SideChange(1,1)"}));
        QCOMPARE(f.entries(L), QStringList{"A"});
        // The right lists C before B, the reverse of their order on the left, as with ">>".
        QCOMPARE(f.entries(R), (QStringList{"C", "B"}));
        QCOMPARE(f.list->ListIndex(L), currentAfter);
        // The highlight is never the side: the arrivals are not highlighted.
        QCOMPARE(f.list->SelCount(R), 0);
        f.list->Refresh();
        QCOMPARE(f.entries(R), (QStringList{"C", "B"}));
    }

    // When the removed entry was both the current one and the last, the current index steps back
    // to the new last entry, from 2 to 1; the other side's current entry is untouched.
    void removeItemOfTheLastCurrentEntry()
    {
        Fixture f({"A", "B", "C"}, {"X", "Y"});
        f.list->setListIndex(L, 2);
        f.list->setListIndex(R, 1);
        f.events.take();
        f.list->RemoveItem(L, 2);
        QCOMPARE(f.events.take(), QStringList{"ItemRemove(2)"});
        QCOMPARE(f.list->ListIndex(L), 1);
        QCOMPARE(f.list->ListIndex(R), 1);
        // Clear(Side) does not restore it.
        f.list->Clear(L);
        // Clear removes entries from the last back to the first, each with its own ItemRemove, and
        // leaves no current entry (-1).
        QCOMPARE(f.events.take(), (QStringList{"ItemRemove(1)", "ItemRemove(0)"}));
        QCOMPARE(f.list->ListIndex(L), -1);
        QCOMPARE(f.entries(R), (QStringList{"X", "Y"}));
    }

    void currentAndNewIndexFollowTheirEntries_data()
    {
        // Left A..E (E added last), right X, Y (Y added last); the left's current entry is set,
        // then the steps run: "RemoveItem L 0", "MoveItem R 0", ">" (the button).
        QTest::addColumn<int>("current");
        // Expected results are texts rather than indices, so each row states which entry the index
        // must still name after positions have shifted.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("currentL"); // the left's current entry, "" for none
        QTest::addColumn<QString>("newL");     // the entry NewIndex(L) names, "" for -1
        QTest::addColumn<QString>("newR");
        QTest::newRow("remove before the current") << 3 << QStringList{"RemoveItem L 0"} << "D"
                                                   << "E"
                                                   << "Y";
        QTest::newRow("remove after the current") << 1 << QStringList{"RemoveItem L 3"} << "B"
                                                  << "E"
                                                  << "Y";
        QTest::newRow("remove the current") << 1 << QStringList{"RemoveItem L 1"} << "C"
                                            << "E"
                                            << "Y";
        // Removing E, the last entry added, leaves NewIndex(L) at -1, while the right's NewIndex
        // still names Y.
        QTest::newRow("remove the newest") << 0 << QStringList{"RemoveItem L 4"} << "A"
                                           << ""
                                           << "Y";
        QTest::newRow("remove on the other side") << 2 << QStringList{"RemoveItem R 0"} << "C"
                                                  << "E"
                                                  << "Y";
        QTest::newRow("move before the current") << 3 << QStringList{"MoveItem L 0"} << "D"
                                                 << "E"
                                                 << "A";
        // Moving the current D to the right leaves the left with no current entry and makes D the
        // right's newest entry.
        QTest::newRow("move the current") << 3 << QStringList{"MoveItem L 3"} << ""
                                          << "E"
                                          << "D";
        QTest::newRow("move the newest") << 1 << QStringList{"MoveItem L 4"} << "B"
                                         << ""
                                         << "E";
        // MoveItem on the right brings X to the left, where it becomes the newest entry while C
        // stays current.
        QTest::newRow("arrival from the other side") << 2 << QStringList{"MoveItem R 0"} << "C"
                                                     << "X"
                                                     << "Y";
        // D stays current after A goes, its index dropping from 3 to 2. ">" then moves D, E takes
        // index 2 as the current entry, and D becomes the right's newest entry.
        QTest::newRow("remove before the current, then >") << 3 << QStringList{"RemoveItem L 0", ">"} << "E"
                                                           << "E"
                                                           << "D";
    }
    // Applies the row's steps, then names by text the entries that the left's current index and
    // both NewIndex values point at; no row ever gives the right a current entry.
    void currentAndNewIndexFollowTheirEntries()
    {
        QFETCH(int, current);
        QFETCH(QStringList, steps);
        QFETCH(QString, currentL);
        QFETCH(QString, newL);
        QFETCH(QString, newR);
        Fixture f({"A", "B", "C", "D", "E"}, {"X", "Y"});
        f.list->setListIndex(L, current);
        for (const QString& step : steps) {
            // A step is "Action Side Index" split on spaces; ">" has no further words, so it is
            // handled before words[1] is read.
            const QStringList words = step.split(QLatin1Char(' '));
            if (words[0] == QLatin1String(">")) {
                f.click("cmdSingle(0)");
                continue;
            }
            const int side = words[1] == QLatin1String("L") ? L : R;
            if (words[0] == QLatin1String("RemoveItem"))
                f.list->RemoveItem(side, words[2].toInt());
            else
                f.list->MoveItem(side, words[2].toInt());
        }
        // Maps -1 to an empty string, matching the rows' "" for no entry, so List is never called
        // with -1, which indexChecks shows is reported as an error.
        const auto entryAt = [&](int side, int index) { return index < 0 ? QString() : f.list->List(side, index); };
        QCOMPARE(entryAt(L, f.list->ListIndex(L)), currentL);
        QCOMPARE(entryAt(L, f.list->NewIndex(L)), newL);
        QCOMPARE(entryAt(R, f.list->NewIndex(R)), newR);
        QCOMPARE(f.list->ListIndex(R), -1);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // In extended mode, Return moves the current entry and makes the entry now at its index
    // current, so a following Shift+Down extends from there. Trace: two Downs make B current,
    // Return moves B, C takes index 1, and Shift+Down highlights C and D.
    void enterLeavesACurrentEntryForTheNextKeys()
    {
        Fixture f({"A", "B", "C", "D"});
        f.list->setMultiSelect(2);
        // Shows the host and waits for the window, since key and mouse events need the widgets on
        // screen and focus must be able to reach the box.
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        f.box(L)->setFocus();
        QTest::keyClick(f.box(L), Qt::Key_Down); // A
        QTest::keyClick(f.box(L), Qt::Key_Down); // B
        QTest::keyClick(f.box(L), Qt::Key_Return);
        QCOMPARE(f.entries(R), QStringList{"B"});
        QCOMPARE(f.list->ListIndex(L), 1);
        QTest::keyClick(f.box(L), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(f.list->ListIndex(L), 2);
        QStringList highlighted;
        for (int i = 0; i < f.list->ListCount(L); ++i)
            if (f.list->Selected(L, i))
                highlighted << f.list->List(L, i);
        QCOMPARE(highlighted, (QStringList{"C", "D"}));
    }

    // A double-click on an entry moves it to the other side between the Click and DblClick
    // reports, as the expected order shows.
    void doubleClickOverAnEntryMovesItThenReports()
    {
        Fixture f({"A", "B"});
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        // As the window system delivers it: press, release, the second press as the double-click,
        // release.
        QWidget* viewport = f.box(L)->viewport();
        const QPoint at = f.entryCentre(L, 1);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        // Built by hand and sent straight to the viewport, so the double-click arrives at the
        // entry's centre between the click and the final release; its global position comes from
        // mapping that same point.
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          {});
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        const QStringList got = f.events.take();
        QCOMPARE(got, (QStringList{"Click(0)", "SideChange(1,0)", "DblClick(0)"}));
        QCOMPARE(f.entries(R), QStringList{"B"});
        QVERIFY(f.errors.reports.isEmpty());
    }

    // A double-click 3 px above the viewport's bottom, below the only entry, hits no entry, so
    // only DblClick is reported and A stays on the left.
    void doubleClickOnTheEmptyAreaOnlyReports()
    {
        Fixture f({"A"});
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        const QPoint below(5, f.box(L)->viewport()->height() - 3);
        QTest::mouseDClick(f.box(L)->viewport(), Qt::LeftButton, {}, below);
        const QStringList got = f.events.take();
        QCOMPARE(got, QStringList{"DblClick(0)"});
        QCOMPARE(f.entries(L), QStringList{"A"});
    }

    // MouseDown passes the side, the button, the Shift state and a position in twips relative to
    // the list box rather than its viewport, so the viewport's offset is added before multiplying
    // by 15.
    void mouseDownInTwips()
    {
        Fixture f({"A"});
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        QList<QList<int>> downs;
        connect(f.list, &PickList::MouseDown, this, [&](qint32 side, qint16 button, qint16 shift, qint32 x, qint32 y) {
            downs << QList<int>{side, button, shift, x, y};
        });
        const QPoint at(7, 4);
        QTest::mousePress(f.box(R)->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
        QTest::mouseRelease(f.box(R)->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
        const QPoint inBox = at + f.box(R)->viewport()->pos();
        // A left press with Shift held on the right list is expected to report side 1, button 1
        // and shift 1.
        QCOMPARE(downs, (QList<QList<int>>{{1, 1, 1, inBox.x() * 15, inBox.y() * 15}}));
    }

    // Return on the box moves the current entry, A, to the right with one SideChange.
    void enterMovesTheCurrentEntry()
    {
        Fixture f({"A", "B"});
        f.list->setListIndex(L, 0);
        f.events.take();
        f.box(L)->setFocus();
        QTest::keyClick(f.box(L), Qt::Key_Return);
        QCOMPARE(f.events.take(), QStringList{"SideChange(1,0)"});
        QCOMPARE(f.entries(R), QStringList{"A"});
    }

    // One row per member that takes a side; each row name must also be a key of the map in the
    // test, since calls.at throws for a missing key.
    void badSideEscapesToTheCaller_data()
    {
        QTest::addColumn<QString>("member");
        const char* members[] = {"AddItem", "Clear",      "GoFilter",     "ItemData",  "setItemData", "List",
                                 "setList", "ListIndex",  "setListIndex", "ListCount", "MoveItem",    "NewIndex",
                                 "OLEDrag", "RemoveItem", "SelCount",     "Selected",  "setSelected"};
        for (const char* m : members)
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    // A side other than 0 or 1 is raised to the caller, unlike a bad index, which the control
    // reports itself (see indexChecks). errorOf catches it, nothing reaches the recorder, no event
    // is raised and neither side changes.
    void badSideEscapesToTheCaller()
    {
        QFETCH(QString, member);
        Fixture f({"A"}, {"B"});
        PickList* p = f.list;
        const std::map<QString, std::function<void()>> calls = {
            {"AddItem", [&] { p->AddItem(2, "X"); }},
            {"Clear", [&] { p->Clear(2); }},
            {"GoFilter", [&] { p->GoFilter(2); }},
            {"ItemData", [&] { p->ItemData(2, 0); }},
            {"setItemData", [&] { p->setItemData(2, 0, 5); }},
            {"List", [&] { p->List(2, 0); }},
            {"setList", [&] { p->setList(2, 0, "X"); }},
            {"ListIndex", [&] { p->ListIndex(2); }},
            {"setListIndex", [&] { p->setListIndex(2, 0); }},
            {"ListCount", [&] { p->ListCount(2); }},
            {"MoveItem", [&] { p->MoveItem(2, 0); }},
            {"NewIndex", [&] { p->NewIndex(2); }},
            {"OLEDrag", [&] { p->OLEDrag(2); }},
            {"RemoveItem", [&] { p->RemoveItem(2, 0); }},
            {"SelCount", [&] { p->SelCount(2); }},
            {"Selected", [&] { p->Selected(2, 0); }},
            {"setSelected", [&] { p->setSelected(2, 0, true); }},
        };
        const auto error = errorOf(calls.at(member));
        QVERIFY(error);
        QCOMPARE(error->number(), ErrorCode::UserBase);
        QCOMPARE(error->description(), QStringLiteral("Invalid side was specified. Legal values are 0, 1"));
        QVERIFY(f.errors.reports.isEmpty());
        QVERIFY(f.events.take().isEmpty());
        // "A=0" and "B=0" are the item data the entries had before, so the rejected setItemData
        // wrote nothing.
        QCOMPARE(f.shown(L), QStringList{"A=0"});
        QCOMPARE(f.shown(R), QStringList{"B=0"});
        // A negative side is rejected with the same error number.
        QCOMPARE(errorOf([&] { p->AddItem(-1, "X"); })->number(), ErrorCode::UserBase);
    }

    // An index out of range is not raised; the control reports it to the recorder under the
    // procedure's name, carries on, and leaves the list as it was. The calls map one to one, in
    // order, onto the six reports: setListIndex, ItemData, setItemData, List, setList and
    // MoveItem.
    void indexChecks()
    {
        Fixture f({"A"});
        f.list->setListIndex(L, 0);
        f.events.take();
        f.list->setListIndex(L, -1);
        // The rejected -1 leaves the current entry at 0.
        QCOMPARE(f.list->ListIndex(L), 0);
        QCOMPARE(f.list->ItemData(L, 1), 0);
        f.list->setItemData(L, 5, 7);
        // The rejected read gives an empty string.
        QCOMPARE(f.list->List(L, -1), QString());
        f.list->setList(L, 3, "X");
        f.list->MoveItem(L, 1);
        QCOMPARE(f.errors.summary(),
                 (QStringList{"QvPickList.ValidIndex:9", "QvPickList.ItemData [Get]:9", "QvPickList.ItemData [Let]:9",
                              "QvPickList.List [Get]:9", "QvPickList.ValidIndex:9", "QvPickList.ValidIndex:9"}));
        QVERIFY(f.events.take().isEmpty());
        // Valid writes at index 0 still work and survive a Refresh, reading back as "Apple=42".
        f.list->setItemData(L, 0, 42);
        f.list->setList(L, 0, "Apple");
        f.list->Refresh();
        QCOMPARE(f.shown(L), QStringList{"Apple=42"});
    }

    // The value 3 is reported rather than raised and leaves both the mode and the highlight as
    // they were. A valid set notifies once, sets the boxes' selection mode and rebuilds the lists,
    // which keeps the entries but drops every highlight.
    void multiSelect()
    {
        Fixture f({"A", "B"}, {"C"});
        f.list->setMultiSelect(1);
        f.list->setSelected(L, 1, true);
        f.list->setMultiSelect(3);
        QCOMPARE(f.errors.reports.size(), 1);
        QCOMPARE(f.errors.reports[0].procedure, QStringLiteral("MultiSelect [Let]"));
        QCOMPARE(f.errors.reports[0].number, ErrorCode::UserBase);
        QCOMPARE(f.errors.reports[0].description, QStringLiteral("Invalid value for property MultiSelect"));
        QCOMPARE(f.list->MultiSelect(), 1);
        QCOMPARE(f.list->SelCount(L), 1);
        QStringList notices;
        // The fixture's recorder ignores propertyChanged, so the notice is counted here through a
        // direct connection made after the rejected set.
        connect(f.list, &UserControl::propertyChanged, this, [&](const QString& name) { notices << name; });
        f.list->setMultiSelect(2);
        QCOMPARE(notices, QStringList{"MultiSelect"});
        QCOMPARE(f.box(L)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(f.entries(L), (QStringList{"A", "B"}));
        QCOMPARE(f.entries(R), QStringList{"C"});
        QCOMPARE(f.list->SelCount(L), 0);
        // The same value again rebuilds too: highlights go.
        f.list->setSelected(L, 0, true);
        f.list->setMultiSelect(2);
        QCOMPARE(f.list->SelCount(L), 0);
        // The rebuilds raise none of the recorded events, ItemAdd and ItemRemove among them.
        QVERIFY(f.events.take().isEmpty());
    }

    void layout_data()
    {
        // The rows pair a 400 by 300 px control with an odd 257 by 131, whose twip halves and
        // rounding are uneven, and run each size with and without the ">>" and "<<" buttons.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("showAll");
        QTest::newRow("400x300 all") << 400 << 300 << true;
        QTest::newRow("400x300 single") << 400 << 300 << false;
        QTest::newRow("257x131 all") << 257 << 131 << true;
        QTest::newRow("257x131 single") << 257 << 131 << false;
    }
    // The two lists split the width left over after a 495-twip gap and fill the height. The gap
    // holds a 375-twip-wide button with 60 twips on each side, and each button is 255 twips high.
    // For 400 by 300 px, W is 6000, each list is 2752 twips wide and mid is 2250, so the four
    // button tops are 1650, 1965, 2280 and 2595.
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, showAll);
        Fixture f;
        f.list->setShowSelectAll(showAll);
        f.host.show();
        f.list->resize(width, height);
        const int W = width * 15, H = height * 15;
        const int gap = 375 + 120;
        const int lw = (W - gap) / 2;
        QCOMPARE(f.box(L)->geometry(), QRect(0, 0, px(lw), px(H)));
        // The right list is placed from the left list's rounded pixel width converted back to
        // twips, not from lw, so the rounding of the left width carries into the right's position.
        const int leftWidth = px(lw) * 15;
        QCOMPARE(f.box(R)->geometry(),
                 QRect(QPoint(px(leftWidth + gap), 0), QPoint(px(leftWidth + gap + lw) - 1, px(H) - 1)));
        const int mid = H / 2, h = 255, x = leftWidth + 60;
        QList<std::pair<const char*, int>> tops;
        if (showAll)
            tops = {{"cmdSingle(0)", mid - 2 * h - 90},
                    {"cmdAll(0)", mid - h - 30},
                    {"cmdAll(1)", mid + 30},
                    {"cmdSingle(1)", mid + h + 90}};
        else
            tops = {{"cmdSingle(0)", mid - h - 90}, {"cmdSingle(1)", mid - 30}};
        for (const auto& [name, top] : tops)
            QCOMPARE(f.button(name)->geometry(),
                     QRect(QPoint(px(x), px(top)), QPoint(px(x + 375) - 1, px(top + 255) - 1)));
        // The select-all buttons still exist but are not visible within the control.
        QCOMPARE(f.button("cmdAll(0)")->isVisibleTo(f.list), showAll);
        // The lists take the control's full height, so nothing sits below them.
        QCOMPARE(f.list->height(), f.box(L)->height());
    }

    // Saves a control through a form file, loads it into a new host, and checks that the written
    // properties come back while the entries do not.
    void persistence()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.json"));
        {
            Fixture f({"A"});
            f.list->setObjectName(QStringLiteral("PickList1"));
            f.list->setShowSelectAll(false);
            f.list->setOLEDropMode(1);
            f.list->setMultiSelect(2);
            f.list->setControlEnabled(false);
            PropertyBag bag;
            f.list->WriteProperties(bag);
            // The bag holds exactly these keys in this order; OLEDragMode was never set, is not
            // among them, and loads as 0.
            QCOMPARE(bag.keys(), (QStringList{"MultiSelect", "OLEDropMode", "Enabled", "ShowSelectAll"}));
            FormFile form;
            form.addControl(f.list);
            form.save(path);
        }
        ErrorRecorder errors;
        QWidget host;
        const QList<UserControl*> controls = FormFile::load(path).createControls(&host);
        QCOMPARE(controls.size(), 1);
        auto* p = qobject_cast<PickList*>(controls.first());
        QVERIFY(p);
        QCOMPARE(p->MultiSelect(), 2);
        QCOMPARE(p->OLEDropMode(), 1);
        QCOMPARE(p->OLEDragMode(), 0);
        QVERIFY(!p->isControlEnabled());
        QVERIFY(!p->ShowSelectAll());
        QCOMPARE(p->ListCount(L), 0); // items are not stored
        // Drop mode 1 reaches the loaded left list, whose viewport accepts drops, so reading the
        // properties applies the mode to the lists it builds.
        QVERIFY(p->findChild<ListBox*>(QStringLiteral("List1"))->viewport()->acceptDrops());
        QVERIFY(errors.reports.isEmpty());
    }

    // A bag that sets a drag mode and a new MultiSelect rebuilds the lists, and the rebuilt lists'
    // drag helpers take the bag's drag mode; a drag mode set alone reaches the lists only at the
    // next Refresh.
    void bagDragModeReachesTheRebuiltLists()
    {
        Fixture f;
        PropertyBag bag;
        bag.writeInt32(QStringLiteral("OLEDragMode"), 1, 0);
        bag.writeInt32(QStringLiteral("MultiSelect"), 1, 0);
        f.list->ReadProperties(bag);
        for (int side : {L, R})
            QCOMPARE(f.box(side)->findChild<OleDragDrop*>()->dragMode(), 1);
        QCOMPARE(f.list->MultiSelect(), 1);
        // A change of the mode alone waits for the next rebuild.
        f.list->setOLEDragMode(0);
        QCOMPARE(f.box(L)->findChild<OleDragDrop*>()->dragMode(), 1);
        f.list->Refresh();
        QCOMPARE(f.box(L)->findChild<OleDragDrop*>()->dragMode(), 0);
    }

    // An invalid MultiSelect in the bag is reported under "MultiSelect [Let]" and keeps the old
    // mode of 1. The rest of the bag is still read, so ShowSelectAll becomes false.
    void badMultiSelectInABagKeepsTheOldMode()
    {
        Fixture f;
        f.list->setMultiSelect(1);
        PropertyBag bag;
        bag.writeInt32(QStringLiteral("MultiSelect"), 7, 0);
        bag.writeBool(QStringLiteral("ShowSelectAll"), false, true);
        f.list->ReadProperties(bag);
        QCOMPARE(f.errors.summary(), QStringList{"QvPickList.MultiSelect [Let]:-2147221504"});
        QCOMPARE(f.list->MultiSelect(), 1);
        QVERIFY(!f.list->ShowSelectAll());
    }

    // After many random changes, a rebuild from the items shows exactly what the lists showed.
    void rebuildChangesNothingTheUserSees()
    {
        // A fixed seed makes the 400 steps identical on every run, so a failure can be reproduced.
        // Each step picks a side and one of seven actions: add, move, remove, highlight about a
        // third of the rows then click that side's single-move button, sometimes move everything,
        // rename, or set item data.
        Fixture f;
        f.list->setMultiSelect(2);
        QRandomGenerator random(6262);
        int made = 0;
        for (int step = 0; step < 400; ++step) {
            const int side = random.bounded(2);
            // count is read before the action, and actions that need an index skip an empty side,
            // since bounded needs a positive bound.
            const int count = f.list->ListCount(side);
            switch (random.bounded(7)) {
            case 0: f.list->AddItem(side, QStringLiteral("E%1").arg(made++)); break;
            case 1:
                if (count)
                    f.list->MoveItem(side, random.bounded(count));
                break;
            case 2:
                if (count)
                    f.list->RemoveItem(side, random.bounded(count));
                break;
            case 3:
                for (int i = 0; i < count; ++i)
                    f.list->setSelected(side, i, random.bounded(3) == 0);
                f.click(side == L ? "cmdSingle(0)" : "cmdSingle(1)");
                break;
            case 4:
                // Only one draw in four clicks the move-all button, so a side is emptied on about
                // one step in 28.
                if (random.bounded(4) == 0)
                    f.click(side == L ? "cmdAll(0)" : "cmdAll(1)");
                break;
            case 5:
                if (count)
                    f.list->setList(side, random.bounded(count), QStringLiteral("N%1").arg(step));
                break;
            case 6:
                if (count)
                    f.list->setItemData(side, random.bounded(count), step);
                break;
            }
        }
        const QStringList left = f.shown(L), right = f.shown(R);
        // Requiring more than 20 remaining entries keeps the comparison from passing on nearly
        // empty lists.
        QVERIFY(left.size() + right.size() > 20);
        f.list->Refresh();
        QCOMPARE(f.shown(L), left);
        QCOMPARE(f.shown(R), right);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // A SideChange handler that clears the left during ">>" ends the move. C, the first entry
    // sent, arrives on the right, A and B are removed from the end back, nothing more moves and no
    // error is reported.
    void sideChangeHandlerClearingDuringMoveAll()
    {
        Fixture f({"A", "B", "C"});
        connect(f.list, &PickList::SideChange, this, [&] { f.list->Clear(L); });
        f.click("cmdAll(0)");
        QCOMPARE(f.events.take(), (QStringList{"SideChange(1,0)", "ItemRemove(1)", "ItemRemove(0)"}));
        QCOMPARE(f.entries(R), QStringList{"C"});
        QVERIFY(f.entries(L).isEmpty());
        QVERIFY(f.errors.reports.isEmpty());
    }

    // Deleting the control inside the first SideChange must end ">>" without any report; the
    // QPointer, which becomes null when its object is destroyed, confirms the control is gone.
    void handlerDeletingTheControlDuringAMove()
    {
        Fixture f({"A", "B", "C"});
        QPointer<PickList> watched = f.list;
        connect(f.list, &PickList::SideChange, this, [&] { delete f.list; });
        f.click("cmdAll(0)");
        QVERIFY(!watched);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // Deleting a control that still holds entries on both sides raises no ItemRemove and reports
    // no error; the control has no parent here, so delete alone destroys it.
    void destructionRaisesNothing()
    {
        ErrorRecorder errors;
        auto* list = new PickList;
        list->AddItem(L, QStringLiteral("A"));
        list->AddItem(R, QStringLiteral("B"));
        QStringList heard;
        connect(list, &PickList::ItemRemove, this, [&](qint16 index) { heard << QString::number(index); });
        delete list;
        QVERIFY(heard.isEmpty());
        QVERIFY(errors.reports.isEmpty());
    }

    // Setting Enabled by property name notifies once and disables both lists and all four buttons,
    // and a click on the disabled ">>" moves nothing.
    void enabledReachesListsAndButtons()
    {
        Fixture f({"A"});
        QStringList notices;
        connect(f.list, &UserControl::propertyChanged, this, [&](const QString& name) { notices << name; });
        QVERIFY(f.list->setProperty("Enabled", false));
        QCOMPARE(notices, QStringList{"Enabled"});
        for (const char* name : {"List1", "List2", "cmdSingle(0)", "cmdSingle(1)", "cmdAll(0)", "cmdAll(1)"})
            QVERIFY2(!f.button(name)->isEnabled(), name);
        QTest::mouseClick(f.button("cmdAll(0)"), Qt::LeftButton);
        QCOMPARE(f.entries(L), QStringList{"A"});
        f.list->setControlEnabled(true);
        QVERIFY(f.button("cmdAll(0)")->isEnabled());
    }

    // Key and mouse events of either list are passed on with the side first. Keys typed on the
    // right carry side 1, and MouseMove gives its position in twips relative to the box, as
    // MouseDown does.
    void keysAndMouseMovePassOnWithTheSide()
    {
        Fixture f({"A", "B"});
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        QStringList heard;
        connect(f.list, &PickList::KeyDown, this, [&](qint32 side, qint16 code, qint16 shift) {
            heard << QStringLiteral("KeyDown(%1,%2,%3)").arg(side).arg(code).arg(shift);
        });
        connect(f.list, &PickList::KeyPress, this,
                [&](qint32 side, qint16 ascii) { heard << QStringLiteral("KeyPress(%1,%2)").arg(side).arg(ascii); });
        connect(f.list, &PickList::KeyUp, this, [&](qint32 side, qint16 code, qint16 shift) {
            heard << QStringLiteral("KeyUp(%1,%2,%3)").arg(side).arg(code).arg(shift);
        });
        // MouseMove's arguments after the side are references; only button, x and y are recorded
        // here.
        connect(f.list, &PickList::MouseMove, this, [&](qint32 side, qint16& button, qint16&, float& x, float& y) {
            heard << QStringLiteral("MouseMove(%1,%2,%3,%4)").arg(side).arg(button).arg(x).arg(y);
        });
        f.box(R)->setFocus();
        QTest::keyClick(f.box(R), Qt::Key_A);
        QTest::mouseMove(f.box(L)->viewport(), QPoint(3, 5));
        const QPoint frame = f.box(L)->viewport()->pos();
        QCOMPARE(
            heard,
            (QStringList{"KeyDown(1,65,0)", "KeyPress(1,97)", "KeyUp(1,65,0)",
                         QStringLiteral("MouseMove(0,0,%1,%2)").arg((3 + frame.x()) * 15).arg((5 + frame.y()) * 15)}));
    }

    // With drop mode 1 applied by Refresh, a drag entering the right list raises OLEDragOver and
    // the drop raises OLEDragDrop. Each carries side 1, the dragged text and the position in
    // twips: 2 and 3 px give 30 and 45.
    void dropOnAListRaisesDragOverAndDragDrop()
    {
        Fixture f;
        f.list->setOLEDropMode(1);
        f.list->Refresh();
        QStringList seen;
        connect(f.list, &PickList::OLEDragOver, this,
                [&](qint32 side, DataObject*& data, qint32& effect, qint16&, qint16&, float& x, float&, qint16& state) {
                    seen << QStringLiteral("Over(%1,%2,%3,%4,%5)")
                                .arg(side)
                                .arg(data->GetData(DataObject::vbCFText).toString())
                                .arg(effect)
                                .arg(x)
                                .arg(state);
                    effect = 1;
                });
        connect(f.list, &PickList::OLEDragDrop, this,
                [&](qint32 side, DataObject*& data, qint32& effect, qint16&, qint16&, float&, float& y) {
                    seen << QStringLiteral("Drop(%1,%2,%3,%4)")
                                .arg(side)
                                .arg(data->GetData(DataObject::vbCFText).toString())
                                .arg(effect)
                                .arg(y);
                });
        QMimeData mime;
        mime.setText(QStringLiteral("Kiwi"));
        QWidget* target = f.box(R)->viewport();
        QDragEnterEvent enter(QPoint(2, 3), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(2, 3), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        QCOMPARE(seen, (QStringList{"Over(1,Kiwi,3,30,0)", "Drop(1,Kiwi,3,45)"}));
        QVERIFY(f.errors.reports.isEmpty());
    }

    // OLEDrag runs the drag through the service installed by setDragStartService, and the previous
    // service is restored afterwards. The checked order is: OLEStartDrag fills the data and the
    // allowed effects, the service receives the source list, the text and those effects, its
    // feedback reaches OLEGiveFeedback, and the effect it returns reaches OLECompleteDrag.
    void oleDragRunsThroughTheService()
    {
        Fixture f({"A", "B"});
        QStringList seen;
        const DragStartService previous = setDragStartService(
            [&](QWidget* source, QMimeData* data, qint32 allowed, const std::function<void(qint32)>& feedback) {
                seen << QStringLiteral("drag(%1,%2,%3)").arg(source->objectName(), data->text()).arg(allowed);
                feedback(2);
                // The service receives the mime data and deletes it once it is done with it.
                delete data;
                return qint32(2);
            });
        connect(f.list, &PickList::OLEStartDrag, this, [&](qint32 side, DataObject*& data, qint32& allowed) {
            seen << QStringLiteral("start(%1)").arg(side);
            data->SetData(QStringLiteral("A"), DataObject::vbCFText);
            allowed = 2;
        });
        connect(f.list, &PickList::OLEGiveFeedback, this, [&](qint32 side, qint32& effect, bool& defaultCursors) {
            seen << QStringLiteral("feedback(%1,%2,%3)").arg(side).arg(effect).arg(defaultCursors ? "true" : "false");
        });
        connect(f.list, &PickList::OLECompleteDrag, this,
                [&](qint32 side, qint32& effect) { seen << QStringLiteral("complete(%1,%2)").arg(side).arg(effect); });
        f.list->OLEDrag(L);
        setDragStartService(previous);
        QCOMPARE(seen, (QStringList{"start(0)", "drag(List1,A,2)", "feedback(0,2,true)", "complete(0,2)"}));
        QVERIFY(f.errors.reports.isEmpty());
    }

    // What a move or a filter leaves, whether a host hears each entry go (the lists change entry by
    // entry) or nobody does (the lists change once each).
    void movesAndFiltersLeaveTheSameHeardOrNot_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("highlighted");
        QTest::addColumn<QString>("operation");
        // Columns are the MultiSelect mode, the left's current index (-1 for none), the
        // highlighted left rows and the operation. With A to F on the left and X, b, d, f on the
        // right, GoFilter removes B, D and F.
        QTest::newRow(">> single") << 0 << 2 << QList<int>{} << ">>";
        QTest::newRow(">> extended") << 2 << 4 << QList<int>{0, 5} << ">>";
        QTest::newRow("<< extended") << 2 << 1 << QList<int>{1} << "<<";
        QTest::newRow("> current moves") << 2 << 3 << QList<int>{1, 3, 4} << ">";
        QTest::newRow("> current stays") << 2 << 0 << QList<int>{1, 3, 4} << ">";
        QTest::newRow("> last current moves") << 1 << 5 << QList<int>{4, 5} << ">";
        QTest::newRow("> single") << 0 << 2 << QList<int>{} << ">";
        QTest::newRow("GoFilter current removed") << 2 << 1 << QList<int>{0, 2} << "GoFilter";
        QTest::newRow("GoFilter last current removed") << 0 << 5 << QList<int>{} << "GoFilter";
        QTest::newRow("GoFilter current kept") << 2 << 4 << QList<int>{4, 5} << "GoFilter";
        QTest::newRow("GoFilter no current") << 2 << -1 << QList<int>{0} << "GoFilter";
    }
    void movesAndFiltersLeaveTheSameHeardOrNot()
    {
        QFETCH(int, mode);
        QFETCH(int, current);
        QFETCH(QList<int>, highlighted);
        QFETCH(QString, operation);
        // run builds the same control each time and returns its whole state. That state holds
        // every entry with its data and highlight, the current index, newest index and highlight
        // count per side, the lists after Refresh, and the number of reports. heard decides only
        // whether the handlers are connected.
        const auto run = [&](bool heard) {
            BulkOrNot b(mode);
            PickList* list = b.list;
            const QStringList left{"A", "B", "C", "D", "E", "F"};
            for (int i = 0; i < left.size(); ++i) {
                list->AddItem(L, left[i]);
                // Even rows get data 10 plus the row (A=10, C=12, E=14) and odd rows get 0, so a
                // move that lost or swapped data would show.
                list->setItemData(L, i, i % 2 ? 0 : 10 + i);
            }
            for (const char* name : {"X", "b", "d", "f"})
                list->AddItem(R, QString::fromLatin1(name));
            list->setItemData(R, 0, 7);
            if (current >= 0)
                list->setListIndex(L, current);
            for (int i : highlighted)
                list->setSelected(L, i, true);
            // The handlers are connected only after setup, so the two runs are set up identically
            // and differ only during the operation.
            if (heard)
                b.hearEachRemoval();
            b.apply(operation);
            QStringList state;
            for (int side : {L, R}) {
                QStringList entries;
                for (int i = 0; i < list->ListCount(side); ++i)
                    entries << list->List(side, i) + QLatin1Char('=') + QString::number(list->ItemData(side, i))
                            + (list->Selected(side, i) ? QStringLiteral("*") : QString());
                state << entries.join(QLatin1Char(' '))
                      << QStringLiteral("current %1 new %2 highlighted %3")
                             .arg(list->ListIndex(side))
                             .arg(list->NewIndex(side))
                             .arg(list->SelCount(side));
            }
            list->Refresh();
            for (int side : {L, R})
                for (int i = 0; i < list->ListCount(side); ++i)
                    state << list->List(side, i) + QLatin1Char('=') + QString::number(list->ItemData(side, i));
            state << QString::number(b.errors.reports.size());
            return state;
        };
        // Controls built in the same state must end the same whether or not SideChange and
        // ItemRemove have receivers.
        QCOMPARE(run(false), run(true));
    }

    // Many removals that nobody hears one by one may rebuild a list instead; what the host sees
    // and hears is what removing entry after entry leaves, and a Shift+click afterwards extends
    // from the same entry. Ranges are first and last rows.
    void largeRemovalsLeaveTheSameHeardOrNot_data()
    {
        // filtered lists the rows whose upper-case text the right side holds, and an empty list
        // means every even row. top is the scroll value set before the operation. movedTo, unless
        // -1, moves the current entry by code after the press.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("highlighted");
        QTest::addColumn<QList<int>>("filtered");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("movedTo");
        // everyOther(0, 798) gives 400 single-row ranges, 0-0, 2-2 up to 798-798, appended after
        // any ranges passed in; passing {998, 999} adds the last two rows in front.
        const auto everyOther = [](int first, int last, QList<int> ranges = {}) {
            for (int row = first; row <= last; row += 2)
                ranges << row << row;
            return ranges;
        };
        // Rows 1, 3, 500 to 502, 640 to 660, and 999.
        const QList<int> scattered{1, 1, 3, 3, 500, 502, 640, 660, 999, 999};
        QTest::newRow("GoFilter every other, scrolled")
            << "GoFilter" << 2 << -1 << scattered << QList<int>{} << 400 << -1;
        QTest::newRow("GoFilter current kept") << "GoFilter" << 1 << 501 << scattered << QList<int>{} << 480 << -1;
        QTest::newRow("GoFilter single, current kept")
            << "GoFilter" << 0 << 777 << QList<int>{} << QList<int>{} << 700 << -1;
        QTest::newRow("GoFilter at the bottom")
            << "GoFilter" << 2 << 901 << scattered << everyOther(0, 798) << 990 << -1;
        // Shift+click extends from the entry pressed, not from where code moved the current one.
        QTest::newRow("GoFilter after code moved the current entry")
            << "GoFilter" << 2 << 501 << scattered << QList<int>{} << 480 << 507;
        QTest::newRow("> every other, scrolled")
            << ">" << 2 << -1 << everyOther(0, 798, {998, 999}) << QList<int>{} << 300 << -1;
        QTest::newRow("> current kept, at the bottom")
            << ">" << 2 << 701 << everyOther(0, 798, {990, 999}) << QList<int>{} << 990 << -1;
        QTest::newRow("> scattered, current kept")
            << ">" << 1 << 333 << everyOther(100, 900) << QList<int>{} << 450 << -1;
    }
    void largeRemovalsLeaveTheSameHeardOrNot()
    {
        QFETCH(QString, operation);
        QFETCH(int, mode);
        QFETCH(int, current);
        QFETCH(QList<int>, highlighted);
        QFETCH(QList<int>, filtered);
        QFETCH(int, top);
        QFETCH(int, movedTo);
        constexpr int entries = 1000;
        // Reads ranges as first/last pairs, both inclusive; a trailing odd element is ignored.
        const auto inRanges = [](const QList<int>& ranges, int row) {
            for (int k = 0; k + 1 < ranges.size(); k += 2)
                if (row >= ranges[k] && row <= ranges[k + 1])
                    return true;
            return false;
        };
        // Every third entry gets data 100 plus its row, and the right holds upper-case copies for
        // GoFilter to match. The returned state includes the scroll values and the events heard,
        // so a bulk change must leave the view exactly where entry-by-entry removal would.
        const auto run = [&](bool heard) {
            BulkOrNot b(mode);
            PickList* list = b.list;
            for (int i = 0; i < entries; ++i) {
                list->AddItem(L, QStringLiteral("Entry %1").arg(i));
                list->setItemData(L, i, i % 3 ? 0 : 100 + i);
                // The right side holds the left's texts to filter, but for letter case.
                if (filtered.isEmpty() ? i % 2 == 0 : inRanges(filtered, i))
                    list->AddItem(R, QStringLiteral("ENTRY %1").arg(i));
            }
            list->setItemData(R, 0, 7);
            b.host.show();
            if (!QTest::qWaitForWindowExposed(&b.host))
                return QStringList{"not shown"};
            auto* left = list->findChild<ListBox*>(QStringLiteral("List1"));
            const auto centre = [left](int row) { return left->visualItemRect(left->item(row)).center(); };
            // A press on the current entry marks where a Shift selection starts.
            if (current >= 0) {
                // Scrolls the current entry into view and lets the view settle, so its rectangle
                // is valid for the click.
                left->scrollToItem(left->item(current));
                QCoreApplication::processEvents();
                QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, centre(current));
            }
            // Calls setListIndex on the box itself, so the current entry moves without a press.
            if (movedTo >= 0)
                left->setListIndex(movedTo);
            // Mode 0 allows no highlights, so none are set.
            for (int i = 0; i < entries; ++i)
                if (mode != 0)
                    list->setSelected(L, i, inRanges(highlighted, i));
            // The scroll position is set last, after the highlights, so the operation starts from
            // this view.
            left->verticalScrollBar()->setValue(top);
            QCoreApplication::processEvents();
            // Connected after setup, so only events raised by the operation and the Shift+click
            // are heard.
            QStringList heardEvents;
            connect(list, &PickList::Click, list,
                    [&heardEvents](qint32 side) { heardEvents << QStringLiteral("Click(%1)").arg(side); });
            connect(list, &PickList::Scroll, list,
                    [&heardEvents](qint32 side) { heardEvents << QStringLiteral("Scroll(%1)").arg(side); });
            connect(list, &PickList::ItemAdd, list,
                    [&heardEvents](qint16 i) { heardEvents << QStringLiteral("ItemAdd(%1)").arg(i); });
            if (heard)
                b.hearEachRemoval();
            b.apply(operation);
            QCoreApplication::processEvents();
            // The Shift+click aims at the row whose index is the scroll value plus 5; the rows it
            // highlights show which entry the selection extends from after the operation.
            QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              centre(left->verticalScrollBar()->value() + 5));
            QStringList state = heardEvents;
            // Reads each box through its own members and adds the horizontal and vertical scroll
            // values and the vertical maximum.
            for (auto* box : {left, list->findChild<ListBox*>(QStringLiteral("List2"))}) {
                QStringList shown;
                for (int i = 0; i < box->count(); ++i)
                    shown << box->List(i) + QLatin1Char('=') + QString::number(box->ItemData(i))
                            + (box->Selected(i) ? QStringLiteral("*") : QString());
                state << shown.join(QLatin1Char(' '))
                      << QStringLiteral("current %1 new %2 highlighted %3 scrolled %4,%5 of %6")
                             .arg(box->ListIndex())
                             .arg(box->NewIndex())
                             .arg(box->SelCount())
                             .arg(box->horizontalScrollBar()->value())
                             .arg(box->verticalScrollBar()->value())
                             .arg(box->verticalScrollBar()->maximum());
            }
            state << QString::number(b.errors.reports.size());
            return state;
        };
        QCOMPARE(run(false), run(true));
    }

    // Moves and filters that nobody hears entry by entry go in bulk. A handler of every other
    // event deletes the control: whatever the bulk work or the lists' own Qt signals raise on the
    // way, or once the event loop runs, nothing may touch what is gone (the sanitizers check).
    void aHandlerMayDeleteTheListDuringABulkChange_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow(">>") << ">>";
        QTest::newRow("<<") << "<<";
        QTest::newRow(">") << ">";
        QTest::newRow("GoFilter") << "GoFilter";
    }
    void aHandlerMayDeleteTheListDuringABulkChange()
    {
        QFETCH(QString, operation);
        // Mode 2 with 500 entries per side, a current entry and every third row highlighted gives
        // each operation work to do in a shown window.
        BulkOrNot b(2);
        QPointer<PickList> list = b.list;
        for (int i = 0; i < 500; ++i) {
            list->AddItem(L, QStringLiteral("Entry %1").arg(i));
            // The right holds ENTRY 0, 2 and so on up to 998, so GoFilter removes the 250
            // even-numbered left texts and 250 + 500 = 750 entries remain.
            list->AddItem(R, QStringLiteral("ENTRY %1").arg(i * 2));
        }
        list->setListIndex(L, 3);
        for (int i = 0; i < 500; i += 3)
            list->setSelected(L, i, true);
        b.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.host));
        Deleter host;
        const QMetaMethod deleteSender = host.metaObject()->method(host.metaObject()->indexOfSlot("deleteSender()"));
        const QMetaObject* meta = list->metaObject();
        int handled = 0;
        // Starts after QWidget's own methods, so only signals declared by the control's classes
        // are connected; SideChange and ItemRemove are left free so the change still runs in bulk.
        for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod event = meta->method(i);
            if (event.methodType() == QMetaMethod::Signal && event.name() != "SideChange"
                && event.name() != "ItemRemove")
                handled += QObject::connect(list, event, &host, deleteSender) ? 1 : 0;
        }
        // More than ten connections shows the loop actually reached the control's events.
        QVERIFY(handled > 10);
        b.apply(operation);
        // What the lists report once the event loop runs (their scroll bars) may delete it too.
        QTest::qWait(50);
        // Delivers any pending deferred deletions before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(b.errors.reports.isEmpty());
        // Kept, it holds what the change leaves: every entry, or the left without the 250 texts
        // the right side holds too.
        if (list)
            QCOMPARE(list->ListCount(L) + list->ListCount(R), operation == QLatin1String("GoFilter") ? 750 : 1000);
    }

    // ">>", "<<" and ">" that nobody hears entry by entry change each list once, not once per
    // entry: 10,000 entries would otherwise be 10,000 removals and 10,000 insertions.
    void movingManyEntriesChangesEachListOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("side");
        QTest::newRow(">>") << "cmdAll(0)" << L;
        QTest::newRow("<<") << "cmdAll(1)" << R;
        QTest::newRow(">") << "cmdSingle(0)" << L;
    }
    // Ten thousand entries on one side, all highlighted, then one click. The test counts row
    // insertions, removals and resets on both boxes' models and allows at most two. Afterwards the
    // other side holds every entry, with Entry 9999 first and NewIndex 9999, so Entry 0 arrived
    // last.
    void movingManyEntriesChangesEachListOnce()
    {
        QFETCH(QString, button);
        QFETCH(int, side);
        constexpr int entries = 10000;
        ErrorRecorder errors;
        QWidget host;
        auto* list = new PickList(&host);
        list->resize(400, 300);
        list->setMultiSelect(2);
        for (int i = 0; i < entries; ++i)
            list->AddItem(side, QStringLiteral("Entry %1").arg(i));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto* source = list->findChild<ListBox*>(side == L ? QStringLiteral("List1") : QStringLiteral("List2"));
        // selectAll highlights every row, which ">" needs in mode 2; ">>" and "<<" move all
        // entries either way.
        source->selectAll();
        int changes = 0;
        // findChildren returns both list boxes, so changes sums over the two models.
        for (auto* box : list->findChildren<ListBox*>()) {
            QAbstractItemModel* model = box->model();
            connect(model, &QAbstractItemModel::rowsInserted, this, [&] { ++changes; });
            connect(model, &QAbstractItemModel::rowsRemoved, this, [&] { ++changes; });
            connect(model, &QAbstractItemModel::modelReset, this, [&] { ++changes; });
        }
        QTest::mouseClick(list->findChild<QWidget*>(button), Qt::LeftButton);
        QVERIFY2(changes <= 2, qPrintable(QStringLiteral("%1 list changes").arg(changes)));
        QCOMPARE(list->ListCount(side), 0);
        QCOMPARE(list->ListCount(1 - side), entries);
        QCOMPARE(list->List(1 - side, 0), QStringLiteral("Entry %1").arg(entries - 1));
        QCOMPARE(list->NewIndex(1 - side), entries - 1);
        QVERIFY(errors.reports.isEmpty());
    }
};

// The test classes use Q_OBJECT in this source file, so the moc output included after this line
// has to be compiled with it.
QUORVEX_TEST_MAIN(TestPickList)
#include "tst_picklist.moc"
