// The pick list's order buttons: "Up" and "Down" beside the picked list, Ctrl+Up and Ctrl+Down in
// it and ReorderItem by name move an entry within its list. Off by default, where the control is
// what it always was.
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/formfile.h>
#include <quorvex/picklist.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace quorvex;
using quorvex::test::errorOf;
using quorvex::test::ErrorRecorder;
using quorvex::test::EventRecorder;

namespace {

// Side numbers passed to AddItem, List and the other side-taking calls: 0 is the left list and 1
// is the right list, the one the order buttons serve.
constexpr int L = 0;
constexpr int R = 1;

// Converts twips to pixels at 15 twips per pixel, rounded with nearest; for example, 375 twips
// gives 25 pixels.
int px(double twips) { return nearest(twips / 15.0); }

/// A pick list made by class name whose items alternate between the sides, so that a side's
/// order in the items is not the items' order; each picked entry carries item data.
struct Fixture
{
    // Members are built in declaration order, so errors is already recording when the control is
    // created and is destroyed after it.
    ErrorRecorder errors;
    QWidget host;
    PickList* list = nullptr;
    EventRecorder events;

    // For right {A,B}, the left side gets l0,l1 and the right side gets A,B with data 10 and 20;
    // left entries keep data 0. The buttons are switched on before events attach, so neither the
    // filling nor the switch is recorded.
    explicit Fixture(const QStringList& right = {}, bool orderButtons = true)
    {
        list = qobject_cast<PickList*>(createControl(QStringLiteral("Quorvex.PickList"), &host));
        list->resize(400, 300);
        for (int i = 0; i < right.size(); ++i) {
            list->AddItem(L, QStringLiteral("l%1").arg(i));
            list->AddItem(R, right[i]);
            list->setItemData(R, i, 10 * (i + 1));
        }
        if (orderButtons)
            list->setProperty("ShowOrderButtons", true);
        events.attach(list);
        // Ignoring routine mouse, key, scroll and property signals leaves only the signals the
        // tests compare, such as OrderChange, in the recording.
        events.ignore(
            {"propertyChanged", "MouseMove", "MouseDown", "MouseUp", "Scroll", "KeyDown", "KeyUp", "KeyPress"});
    }
    // The two list boxes are found by object name: List1 for the left side and List2 for the
    // right.
    ListBox* box(int side) const
    {
        return list->findChild<ListBox*>(side == L ? QStringLiteral("List1") : QStringLiteral("List2"));
    }
    // findChild returns null when no button has that name, which is why callers check before
    // pressing.
    QPushButton* button(const char* name) const { return list->findChild<QPushButton*>(QString::fromLatin1(name)); }
    /// The order buttons; a test that presses them first checks they are there.
    QPushButton* up() const { return button("cmdOrder(0)"); }
    QPushButton* down() const { return button("cmdOrder(1)"); }
    /// Texts with item data, as the user sees them.
    QStringList shown(int side) const
    {
        QStringList out;
        for (int i = 0; i < list->ListCount(side); ++i)
            out << list->List(side, i) + QLatin1Char('=') + QString::number(list->ItemData(side, i));
        return out;
    }
    // A missing, hidden or disabled button counts as not usable, so a null pointer is handled here
    // too.
    bool enabled(QPushButton* b) const { return b && b->isVisibleTo(list) && b->isEnabled(); }
};

/// Each entry's text with the item data the fixture gave it.
QStringList withData(const QStringList& texts, const QStringList& original)
{
    QStringList out;
    for (const QString& text : texts)
        out << text + QLatin1Char('=') + QString::number(10 * (original.indexOf(text) + 1));
    return out;
}

// Reflects a rectangle across a parent of the given width; for example, x=10 with width 50 inside
// 400 becomes x=340.
QRect mirrored(const QRect& r, int width) { return QRect(width - r.x() - r.width(), r.y(), r.width(), r.height()); }

} // namespace

class TestOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Off, nothing is saved and nothing is drawn that was not; on and off again is the control
    // it was.
    void offByDefaultLeavesBagAndPicture()
    {
        // Both fixtures start with the buttons off. plain is never switched, while toggled is
        // switched on and back off for comparison.
        Fixture plain({"A", "B"}, false);
        Fixture toggled({"A", "B"}, false);
        plain.host.show();
        toggled.host.show();
        QCOMPARE(plain.list->property("ShowOrderButtons"), QVariant(false));
        PropertyBag bag;
        plain.list->WriteProperties(bag);
        // With the option off, nothing is written for it.
        QVERIFY(!bag.keys().contains(QStringLiteral("ShowOrderButtons")));
        const QSize hint = plain.list->sizeHint(), minimum = plain.list->minimumSizeHint();

        QVERIFY(toggled.list->setProperty("ShowOrderButtons", true));
        // Switching on reserves width for the buttons.
        QVERIFY(toggled.list->sizeHint().width() > hint.width());
        QVERIFY(toggled.list->setProperty("ShowOrderButtons", false));
        QCOMPARE(toggled.list->State(), plain.list->State());
        QCOMPARE(toggled.list->sizeHint(), hint);
        QCOMPARE(toggled.list->minimumSizeHint(), minimum);
        // Switching off restores State, both size hints and the drawn pixels exactly.
        QCOMPARE(toggled.list->grab().toImage(), plain.list->grab().toImage());
        QVERIFY(!toggled.enabled(toggled.up()) && !toggled.enabled(toggled.down()));
        QVERIFY(plain.errors.reports.isEmpty() && toggled.errors.reports.isEmpty());
    }

    // Every way of moving, at every edge: the buttons say whether a move is possible, the entry
    // moves with its item data and stays current and highlighted, the items follow (a rebuild
    // shows the same) and the host hears OrderChange once, after the move.
    void moves_data()
    {
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<bool>("upEnabled");
        QTest::addColumn<bool>("downEnabled");
        const QStringList abc{"A", "B", "C"};
        // Columns: the right entries, the current index before the action (-1 means none set), the
        // action, the right order after it, and the OrderChange texts heard. Then come the current
        // index after and whether Up and Down are usable before the action. OrderChange reads
        // side, old index, new index, so Up on B at 1 gives (1,1,0).
        QTest::newRow("Up") << abc << 1 << "Up" << QStringList{"B", "A", "C"} << QStringList{"OrderChange(1,1,0)"} << 0
                            << true << true;
        QTest::newRow("Down") << abc << 1 << "Down" << QStringList{"A", "C", "B"} << QStringList{"OrderChange(1,1,2)"}
                              << 2 << true << true;
        QTest::newRow("Ctrl+Up") << abc << 2 << "Ctrl+Up" << QStringList{"A", "C", "B"}
                                 << QStringList{"OrderChange(1,2,1)"} << 1 << true << false;
        QTest::newRow("Ctrl+Down") << abc << 0 << "Ctrl+Down" << QStringList{"B", "A", "C"}
                                   << QStringList{"OrderChange(1,0,1)"} << 1 << false << true;
        QTest::newRow("Up on the first") << abc << 0 << "Up" << abc << QStringList() << 0 << false << true;
        QTest::newRow("Down on the last") << abc << 2 << "Down" << abc << QStringList() << 2 << true << false;
        QTest::newRow("Ctrl+Up on the first") << abc << 0 << "Ctrl+Up" << abc << QStringList() << 0 << false << true;
        QTest::newRow("Ctrl+Down on the last") << abc << 2 << "Ctrl+Down" << abc << QStringList() << 2 << true << false;
        QTest::newRow("one entry Down") << QStringList{"A"} << 0 << "Down" << QStringList{"A"} << QStringList() << 0
                                        << false << false;
        QTest::newRow("one entry Ctrl+Up")
            << QStringList{"A"} << 0 << "Ctrl+Up" << QStringList{"A"} << QStringList() << 0 << false << false;
        QTest::newRow("empty Up") << QStringList() << -1 << "Up" << QStringList() << QStringList() << -1 << false
                                  << false;
        QTest::newRow("empty Ctrl+Down") << QStringList() << -1 << "Ctrl+Down" << QStringList() << QStringList() << -1
                                         << false << false;
        QTest::newRow("no current Down") << abc << -1 << "Down" << abc << QStringList() << -1 << false << false;
        // ReorderItem 1 3 takes B out of A,B,C,D and puts it at index 3 while the others close up,
        // and the current index follows B.
        QTest::newRow("by name down") << QStringList{"A", "B", "C", "D"} << 1 << "ReorderItem 1 3"
                                      << QStringList{"A", "C", "D", "B"} << QStringList{"OrderChange(1,1,3)"} << 3
                                      << true << true;
        QTest::newRow("by name up") << QStringList{"A", "B", "C", "D"} << 3 << "ReorderItem 3 0"
                                    << QStringList{"D", "A", "B", "C"} << QStringList{"OrderChange(1,3,0)"} << 0 << true
                                    << false;
        // Moving an entry that is not current leaves the current index on D.
        QTest::newRow("by name, not the current")
            << QStringList{"A", "B", "C", "D"} << 3 << "ReorderItem 0 1" << QStringList{"B", "A", "C", "D"}
            << QStringList{"OrderChange(1,0,1)"} << 3 << true << false;
        // A move to the entry's own place raises nothing.
        QTest::newRow("by name to its own place")
            << abc << 1 << "ReorderItem 1 1" << abc << QStringList() << 1 << true << true;
        // The direct C++ call works with no current entry, and both buttons stay unusable because
        // nothing is current.
        QTest::newRow("C++") << QStringList{"A", "B", "C", "D"} << -1 << "C++ 0 2" << QStringList{"B", "C", "A", "D"}
                             << QStringList{"OrderChange(1,0,2)"} << -1 << false << false;
    }
    void moves()
    {
        QFETCH(QStringList, right);
        QFETCH(int, current);
        QFETCH(QString, action);
        QFETCH(QStringList, after);
        QFETCH(QStringList, heard);
        QFETCH(int, currentAfter);
        QFETCH(bool, upEnabled);
        QFETCH(bool, downEnabled);
        Fixture f(right);
        // The buttons exist even for an empty list; what the rows vary is whether they are usable.
        QVERIFY(f.up() && f.down());
        f.host.show();
        // The left side is captured here so the checks can show it was untouched.
        const QStringList left = f.shown(L);
        if (current >= 0)
            f.list->setListIndex(R, current);
        // Drops the events raised by setting the current index, so only the action's events are
        // compared.
        f.events.take();
        QCOMPARE(f.enabled(f.up()), upEnabled);
        QCOMPARE(f.enabled(f.down()), downEnabled);

        // Only the ReorderItem and C++ actions read the two numbers after the first word.
        const QStringList words = action.split(QLatin1Char(' '));
        if (action == QLatin1String("Up"))
            QTest::mouseClick(f.up(), Qt::LeftButton);
        else if (action == QLatin1String("Down"))
            QTest::mouseClick(f.down(), Qt::LeftButton);
        else if (action.startsWith(QLatin1String("Ctrl+")))
            QTest::keyClick(f.box(R), action.endsWith(QLatin1String("Up")) ? Qt::Key_Up : Qt::Key_Down,
                            Qt::ControlModifier);
        else if (words[0] == QLatin1String("ReorderItem"))
            QVERIFY(QMetaObject::invokeMethod(f.list, "ReorderItem", Q_ARG(int, R), Q_ARG(int, words[1].toInt()),
                                              Q_ARG(int, words[2].toInt())));
        else
            f.list->ReorderItem(R, words[1].toInt(), words[2].toInt());

        QCOMPARE(f.events.take(), heard);
        QCOMPARE(f.shown(R), withData(after, right));
        QCOMPARE(f.list->ListIndex(R), currentAfter);
        if (currentAfter >= 0)
            QVERIFY(f.list->Selected(R, currentAfter));
        // Exactly one entry is highlighted, the current one, or none when there is no current
        // entry.
        QCOMPARE(f.list->SelCount(R), currentAfter >= 0 ? 1 : 0);
        // Usability is recomputed from where the current entry ended: Up needs an entry above it
        // and Down needs one below it.
        QCOMPARE(f.enabled(f.up()), currentAfter > 0);
        QCOMPARE(f.enabled(f.down()), currentAfter >= 0 && currentAfter + 1 < after.size());
        // The items hold the order the user sees.
        f.list->Refresh();
        QCOMPARE(f.shown(R), withData(after, right));
        QCOMPARE(f.shown(L), left);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // Off, Ctrl+Up is the list's own key again; ReorderItem works either way, on either side.
    void ctrlUpWithTheButtonsOffOrdersNothing()
    {
        Fixture f({"A", "B", "C"}, false);
        f.list->setListIndex(R, 2);
        f.events.take();
        // With the buttons off, Ctrl+Up raises no OrderChange and moves nothing.
        QTest::keyClick(f.box(R), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(f.events.take(), QStringList());
        QCOMPARE(f.shown(R), (QStringList{"A=10", "B=20", "C=30"}));
        // Moving left index 2 to 0 gives l2,l0,l1, and Refresh shows the same order.
        f.list->ReorderItem(L, 2, 0);
        QCOMPARE(f.events.take(), QStringList{"OrderChange(0,2,0)"});
        QCOMPARE(f.shown(L), (QStringList{"l2=0", "l0=0", "l1=0"}));
        f.list->Refresh();
        QCOMPARE(f.shown(L), (QStringList{"l2=0", "l0=0", "l1=0"}));
        QVERIFY(f.errors.reports.isEmpty());
    }

    // A bad side goes back to the caller; a bad index is reported as every index check is.
    void reorderItemChecksItsArguments()
    {
        Fixture f({"A", "B"});
        // errorOf captures the error the call raises; the later summary holds only the two index
        // reports, so the bad side is not among them.
        const auto error = errorOf([&] { f.list->ReorderItem(2, 0, 1); });
        QVERIFY(error);
        QCOMPARE(error->number(), ErrorCode::UserBase);
        QCOMPARE(error->description(), QStringLiteral("Invalid side was specified. Legal values are 0, 1"));
        // Index 2 is past the last of two entries and -1 is before the first; each is reported
        // under ValidIndex and changes nothing.
        f.list->ReorderItem(R, 0, 2);
        f.list->ReorderItem(R, -1, 0);
        QCOMPARE(f.errors.summary(), (QStringList{"QvPickList.ValidIndex:9", "QvPickList.ValidIndex:9"}));
        QVERIFY(f.events.take().isEmpty());
        QCOMPARE(f.shown(R), (QStringList{"A=10", "B=20"}));
    }

    void movedEntryScrollsIntoView()
    {
        QStringList many;
        for (int i = 0; i < 60; ++i)
            many << QStringLiteral("E%1").arg(i);
        Fixture f(many);
        QVERIFY(f.down());
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        // Entry 30 is current and the view is scrolled to the top, so row 31 starts out of sight.
        f.list->setListIndex(R, 30);
        f.box(R)->scrollToTop();
        const auto visible = [&](int row) {
            return f.box(R)->viewport()->rect().contains(f.box(R)->visualItemRect(f.box(R)->item(row)));
        };
        QVERIFY(!visible(31));
        // Down moves E30 to row 31 and scrolls it into view; moving it to 0 afterwards brings the
        // top back into view.
        QTest::mouseClick(f.down(), Qt::LeftButton);
        QVERIFY(visible(31));
        f.list->ReorderItem(R, 31, 0);
        QVERIFY(visible(0));
        QCOMPARE(f.list->List(R, 0), QStringLiteral("E30"));
    }

    void disabledControlDisablesTheButtons()
    {
        Fixture f({"A", "B", "C"});
        QVERIFY(f.up() && f.down());
        f.list->setListIndex(R, 1);
        // Disabling the control disables both buttons even though entry 1 could move either way;
        // enabling it again restores both.
        f.list->setControlEnabled(false);
        QVERIFY(!f.up()->isEnabled() && !f.down()->isEnabled());
        f.list->setControlEnabled(true);
        QVERIFY(f.up()->isEnabled() && f.down()->isEnabled());
    }

    void persistedLastAndOnlyWhenOn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.json"));
        QString state;
        {
            Fixture f({"A"});
            f.list->setObjectName(QStringLiteral("PickList1"));
            f.list->setShowSelectAll(false);
            PropertyBag bag;
            f.list->WriteProperties(bag);
            // ShowOrderButtons comes last in the bag, after ShowSelectAll.
            QCOMPARE(bag.keys(), (QStringList{"ShowSelectAll", "ShowOrderButtons"}));
            state = f.list->State();
            FormFile form;
            form.addControl(f.list);
            form.save(path);
        }
        ErrorRecorder errors;
        QWidget host;
        // Loading the saved form rebuilds one control with the buttons switched on and visible.
        const QList<UserControl*> controls = FormFile::load(path).createControls(&host);
        QCOMPARE(controls.size(), 1);
        QCOMPARE(controls.first()->property("ShowOrderButtons"), QVariant(true));
        QVERIFY(
            controls.first()->findChild<QPushButton*>(QStringLiteral("cmdOrder(0)"))->isVisibleTo(controls.first()));
        // What Designer stores for the control, and what a form's code gives back.
        std::unique_ptr<QWidget> designed(createControl(QStringLiteral("Quorvex.PickList")));
        // The State string alone carries the option: setting it on a fresh control turns the
        // buttons on, and it reads back unchanged.
        QVERIFY(designed->setProperty("State", state));
        QCOMPARE(designed->property("ShowOrderButtons"), QVariant(true));
        QCOMPARE(designed->property("State").toString(), state);
        QVERIFY(errors.reports.isEmpty());
    }

    // Beside the picked list on its outer side, mirrored right to left; the lists make room.
    void layout_data()
    {
        // Sizes in pixels; the second row checks the same arithmetic at an odd, smaller size.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("400x300") << 400 << 300;
        QTest::newRow("257x131") << 257 << 131;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        Fixture ltr({"A"});
        Fixture rtl({"A"});
        Fixture off({"A"}, false);
        QVERIFY(ltr.up() && rtl.up());
        rtl.host.setLayoutDirection(Qt::RightToLeft);
        for (Fixture* f : {&ltr, &rtl, &off}) {
            f->host.resize(width + 20, height + 20);
            f->host.show();
            f->list->resize(width, height);
        }
        // Layout is checked in twips, 15 per pixel. For 400x300 with 375-twip buttons, W=6000 and
        // lw=(6000-435-495)/2=2535, so the left list is px(2535)=169 pixels wide.
        const int W = width * 15, H = height * 15;
        const int buttonWidth = ltr.up()->width() * 15;
        QVERIFY(buttonWidth >= 375);
        const int lw = (W - (buttonWidth + 60) - 495) / 2;
        QCOMPARE(ltr.box(L)->geometry(), QRect(0, 0, px(lw), px(H)));
        const int rightEdge = (ltr.box(R)->x() + ltr.box(R)->width()) * 15;
        // The buttons sit 60 twips beyond the right list's edge. Up ends 30 twips above the middle
        // and Down starts 30 twips below it; for H=4500, Up spans twips 1965 to 2220.
        const int mid = H / 2;
        QCOMPARE(ltr.up()->geometry(),
                 QRect(QPoint(px(rightEdge + 60), px(mid - 285)),
                       QPoint(px(rightEdge + 60 + buttonWidth) - 1, px(mid - 30) - 1)));
        QCOMPARE(ltr.down()->geometry(),
                 QRect(QPoint(px(rightEdge + 60), px(mid + 30)),
                       QPoint(px(rightEdge + 60 + buttonWidth) - 1, px(mid + 285) - 1)));
        QVERIFY(ltr.down()->geometry().right() < width);
        // Reserving the button column narrows the lists.
        QVERIFY(ltr.box(L)->width() < off.box(L)->width());
        QCOMPARE(ltr.button("cmdSingle(0)")->x(), ltr.box(L)->width() + px(60));
        // Each visible child of the left-to-right control has a child of the same name in the
        // right-to-left one, placed where mirrored puts it.
        for (QWidget* child : ltr.list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(ltr.list))
                continue;
            auto* mirror = rtl.list->findChild<QWidget*>(child->objectName());
            QCOMPARE(mirror->geometry(), mirrored(child->geometry(), width));
        }
        // In right-to-left layout the buttons lie left of the right list, on its outer side.
        QVERIFY(rtl.up()->x() < rtl.box(R)->x());
        QCOMPARE(rtl.list->State(), ltr.list->State());
        // The size hint grows by the button column plus its 60-twip gap, within a pixel of
        // rounding. The minimum hint grows by the same amount, and the height does not change.
        const int reserve = ltr.list->sizeHint().width() - off.list->sizeHint().width();
        QVERIFY(qAbs(reserve - px(buttonWidth + 60)) <= 1);
        QCOMPARE(ltr.list->minimumSizeHint().width() - off.list->minimumSizeHint().width(), reserve);
        QCOMPARE(ltr.list->sizeHint().height(), off.list->sizeHint().height());
    }

    // The buttons take the focus as push buttons do, after the picked list.
    void tabGoesFromThePickedListToTheButtons()
    {
        Fixture f({"A", "B", "C"});
        QVERIFY(f.up() && f.down());
        f.host.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.host));
        f.list->setListIndex(R, 1);
        f.box(R)->setFocus(Qt::TabFocusReason);
        f.events.take();
        // The order buttons take the same focus policy as the existing move button cmdSingle(0).
        QCOMPARE(f.up()->focusPolicy(), f.button("cmdSingle(0)")->focusPolicy());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.up());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.down());
        // Space presses Down while B is current, moving it from 1 to 2.
        QTest::keyClick(f.down(), Qt::Key_Space);
        QCOMPARE(f.events.take(), (QStringList{"OrderChange(1,1,2)"}));
    }

    void buttonsAreAccessibleByName()
    {
        Fixture f({"A", "B", "C"});
        f.host.show();
        // Entry 2 is the last of three, so Down has nothing to do while Up does.
        f.list->setListIndex(R, 2);
        QStringList names;
        for (QPushButton* button : {f.up(), f.down()}) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Button);
            names << face->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"Up", "Down"}));
        QAccessibleInterface* up = QAccessible::queryAccessibleInterface(f.up());
        QVERIFY(up->actionInterface());
        QVERIFY(up->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Where nothing can move, a client reads the button as unavailable.
        QVERIFY(QAccessible::queryAccessibleInterface(f.down())->state().disabled);
        QVERIFY(!up->state().disabled);
    }

    void handlerDeletingTheControl_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Up") << "Up";
        QTest::newRow("Ctrl+Down") << "Ctrl+Down";
        QTest::newRow("ReorderItem") << "ReorderItem";
    }
    void handlerDeletingTheControl()
    {
        QFETCH(QString, action);
        Fixture f({"A", "B", "C"});
        QVERIFY(f.up());
        f.host.show();
        f.list->setListIndex(R, 1);
        QPointer<PickList> watched = f.list;
        // The handler deletes the control inside OrderChange, and each way of moving must then
        // return without failing. QPointer confirms the deletion, and posted events are flushed so
        // any deferred work runs before the reports are checked.
        connect(f.list, &PickList::OrderChange, this, [&] { delete f.list; });
        if (action == QLatin1String("Up"))
            QTest::mouseClick(f.up(), Qt::LeftButton);
        else if (action == QLatin1String("Ctrl+Down"))
            QTest::keyClick(f.box(R), Qt::Key_Down, Qt::ControlModifier);
        else
            f.list->ReorderItem(R, 0, 2);
        QVERIFY(!watched);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(f.errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestOrder)
#include "tst_order.moc"
