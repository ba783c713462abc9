// The bars as a screen reader reads them: a tool bar or a list of page tabs whose children are
// the self-drawn buttons, named by their captions, placed where they are drawn, pressed the way
// the user presses them.
#include "accessibilityrecorder.h"
#include "buttonbarfixture.h"

#include <quorvex/private/buttonbar_accessible_p.h>
#include <quorvex/ribbonbar.h>
#include <quorvex/toolbar.h>

#include <QAccessible>
#include <QPointer>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

ButtonBarPrivate* priv(ButtonBar& bar) { return ButtonBarPrivate::get(&bar); }

/// A bar of three: "Open" with a tooltip, a separator, "Save" disabled, "Print".
template<typename Bar>
std::unique_ptr<Bar> newBar(int width = 300)
{
    auto bar = std::make_unique<Bar>();
    bar->InitProperties();
    bar->resize(width, 10);
    bar->Buttons()->add(QStringLiteral("Open"))->setToolTipText(QStringLiteral("Opens a file"));
    bar->Buttons()->add(QString())->setIsSeparator(true);
    bar->Buttons()->add(QStringLiteral("Save"))->setEnabled(false);
    bar->Buttons()->add(QStringLiteral("Print"));
    return bar;
}

void showBar(QWidget& bar)
{
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

} // namespace

class TestButtonBarsAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsItsButtons_data();
    void readsAsItsButtons();
    void placesMatchTheDrawnButtons();
    void statesFollowTheBar();
    void pressActionClicksLikeTheUser();
    void focusMovesAreAnnounced();
    void survivesTheBarsDeletion();
};

void TestButtonBarsAccessible::readsAsItsButtons_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<int>("barRole");
    QTest::addColumn<int>("buttonRole");
    QTest::newRow("ToolBar") << false << int(QAccessible::ToolBar) << int(QAccessible::Button);
    QTest::newRow("RibbonBar") << true << int(QAccessible::PageTabList) << int(QAccessible::PageTab);
}

void TestButtonBarsAccessible::readsAsItsButtons()
{
    QFETCH(bool, ribbon);
    QFETCH(int, barRole);
    QFETCH(int, buttonRole);
    ErrorRecorder errors;
    std::unique_ptr<ButtonBar> bar;
    if (ribbon)
        bar = newBar<RibbonBar>();
    else
        bar = newBar<ToolBar>();
    QAccessibleInterface* iface = accessibleOf(bar.get());
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), barRole);
    QCOMPARE(iface->childCount(), 4);
    QStringList names;
    QList<int> roles;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        QCOMPARE(child->parent(), iface);
        QCOMPARE(iface->indexOfChild(child), i);
        names << nameOf(child);
        roles << int(child->role());
    }
    QCOMPARE(names, QStringList({"Open", "", "Save", "Print"}));
    QCOMPARE(roles, QList<int>({buttonRole, int(QAccessible::Separator), buttonRole, buttonRole}));
    QCOMPARE(iface->child(0)->text(QAccessible::Description), QStringLiteral("Opens a file"));
    QVERIFY(!iface->child(4));

    // A button added later is a child at once; one removed leaves its interface invalid.
    bar->Buttons()->add(QStringLiteral("Mail"));
    QCOMPARE(iface->childCount(), 5);
    QCOMPARE(nameOf(iface->child(4)), QStringLiteral("Mail"));
    QAccessibleInterface* mail = iface->child(4);
    bar->Buttons()->Remove(5);
    QCOMPARE(iface->childCount(), 4);
    QVERIFY(!mail->isValid());
    QCOMPARE(nameOf(mail), QString());
    QVERIFY(errors.reports.isEmpty());
}

void TestButtonBarsAccessible::placesMatchTheDrawnButtons()
{
    auto bar = newBar<ToolBar>(90);
    showBar(*bar);
    QAccessibleInterface* iface = accessibleOf(bar.get());
    Surface* surface = priv(*bar)->surface;
    for (int i = 0; i < 4; ++i) {
        const auto e = CTBInternal::entryAt(*bar->Buttons(), i + 1);
        const QRect expected(surface->mapToGlobal(QPoint(CTBInternal::Left(*e), 0)), QSize(e->Width(), bar->height()));
        QCOMPARE(iface->child(i)->rect(), expected);
        // Half way down a button, the bar finds it again.
        if (CTBInternal::Left(*e) + 1 < surface->width())
            QCOMPARE(iface->childAt(expected.left() + 1, expected.center().y()), iface->child(i));
    }
    // The row is wider than the bar: the last button lies beyond its right edge.
    const auto last = CTBInternal::entryAt(*bar->Buttons(), 4);
    QVERIFY(CTBInternal::Left(*last) >= surface->width());
    QVERIFY(iface->child(3)->state().invisible);
    QVERIFY(!iface->child(0)->state().invisible);
    bar->resize(CTBInternal::Left(*last) + last->Width() + 10, bar->height());
    QVERIFY(!iface->child(3)->state().invisible);
    bar->hide();
    QVERIFY(iface->child(0)->state().invisible);
}

void TestButtonBarsAccessible::statesFollowTheBar()
{
    auto tool = newBar<ToolBar>();
    showBar(*tool);
    QAccessibleInterface* iface = accessibleOf(tool.get());
    QVERIFY(iface->child(2)->state().disabled);
    QVERIFY(!iface->child(0)->state().disabled);
    QVERIFY(iface->child(0)->state().focusable);
    QVERIFY(!iface->child(1)->state().focusable);
    QVERIFY(!iface->child(0)->state().checkable);

    // A toggle bar's selected button is checked.
    tool->setToggle(true);
    tool->setSelButton(4);
    QVERIFY(iface->child(3)->state().checkable);
    QVERIFY(iface->child(3)->state().checked);
    QVERIFY(!iface->child(0)->state().checked);

    // The focus frame's button is focused while the surface holds the keyboard focus.
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool.get()));
    tool->setFocus();
    QVERIFY(priv(*tool)->surface->hasFocus());
    QVERIFY(iface->child(0)->state().focused);
    QVERIFY(!iface->child(3)->state().focused);
    QVERIFY(iface->state().focused);
    QCOMPARE(iface->focusChild(), iface->child(0));
    surfaceOf(*tool)->clearFocus();
    QVERIFY(!iface->child(0)->state().focused);

    // A disabled bar disables every button.
    tool->setControlEnabled(false);
    QVERIFY(iface->child(0)->state().disabled);

    auto ribbon = newBar<RibbonBar>();
    QAccessibleInterface* tabs = accessibleOf(ribbon.get());
    ribbon->setSelButton(3 + 1);
    QVERIFY(tabs->child(3)->state().selected);
    QVERIFY(!tabs->child(0)->state().selected);
}

void TestButtonBarsAccessible::pressActionClicksLikeTheUser()
{
    auto bar = newBar<ToolBar>();
    QAccessibleInterface* print = accessibleOf(bar.get())->child(3);
    QAccessibleActionInterface* action = print->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    // The keyboard's press is the user's click without a pointer.
    BarRecorder recorder(bar.get());
    key(*bar, Qt::Key_End);
    QCOMPARE(int(priv(*bar)->focusIndex), 4);
    key(*bar, Qt::Key_Space);
    const QStringList byKey = recorder.take();
    QCOMPARE(byKey.size(), 1);
    QVERIFY(byKey.first().startsWith(QStringLiteral("Click(4,false,")));
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(recorder.take(), byKey);

    // Nothing to press on a disabled button or a separator.
    QAccessibleInterface* save = accessibleOf(bar.get())->child(2);
    QVERIFY(save->actionInterface()->actionNames().isEmpty());
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    accessibleOf(bar.get())->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(recorder.take(), QStringList());

    // A handler may delete the bar from the action's click.
    QPointer<ToolBar> guard(bar.get());
    connect(bar.get(), &ButtonBar::Click, bar.get(), [&] { bar.reset(); });
    action->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(guard.isNull());
}

void TestButtonBarsAccessible::focusMovesAreAnnounced()
{
    auto bar = newBar<ToolBar>();
    showBar(*bar);
    AccessibilityRecorder focus({QAccessible::Focus});
    bar->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(bar.get()));
    // The shown window may have given the surface the focus already.
    surfaceOf(*bar)->clearFocus();
    focus.take();
    bar->setFocus();
    const QStringList gained = focus.take();
    QVERIFY2(gained.contains(QStringLiteral("Focus: Open")), qPrintable(gained.join(u'|')));
    key(*bar, Qt::Key_Right);
    key(*bar, Qt::Key_Right);
    key(*bar, Qt::Key_End);
    // The separator is passed; at the end there is no further move and nothing to announce.
    QCOMPARE(focus.take(), QStringList({"Focus: Save", "Focus: Print"}));
}

void TestButtonBarsAccessible::survivesTheBarsDeletion()
{
    auto bar = newBar<RibbonBar>();
    QAccessibleInterface* iface = accessibleOf(bar.get());
    const QAccessible::Id barId = QAccessible::uniqueId(iface);
    const QAccessible::Id buttonId = QAccessible::uniqueId(iface->child(0));
    QVERIFY(QAccessible::accessibleInterface(buttonId));
    bar.reset();
    QVERIFY(!QAccessible::accessibleInterface(barId));
    QVERIFY(!QAccessible::accessibleInterface(buttonId));
}

QTEST_MAIN(TestButtonBarsAccessible)
#include "tst_buttonbars_accessible.moc"
