// Drop-down menus on the buttons of both bars: what opens them, where they open, the events a
// host hears first, the look while open and after, the keyboard and screen readers.
#include "buttonbarfixture.h"

#include <quorvex/private/mousecapture_p.h>
#include <quorvex/private/worksurface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/ribbonbar.h>
#include <quorvex/toolbar.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// The ways act() uses to open, or try to open, button 1's menu; rows store them as int and cast
// back with Way(way). AltDown, F4 and PlainDown act on the keyboard focus, Mouse clicks the drop
// part, MouseOnMainPart clicks the main part, and ShowMenuAction goes through the screen reader's
// action.
enum class Way { Mouse, MouseOnMainPart, AltDown, F4, PlainDown, ShowMenuAction };

/// A bar in a window of its own, its first button with a drop-down part and a menu.
struct MenuBar
{
    // The layout direction is set on the window before the bar is created, so the child bar
    // inherits it. The pointer is parked at the primary screen's bottom-right corner, away from a
    // 300×60 window at `at`, so it starts off the bar.
    MenuBar(bool ribbon, bool rightToLeft, QPoint at = QPoint(100, 100))
    {
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        window.move(at);
        window.resize(300, 60);
        // The conditional operator needs one common type, hence the cast of the RibbonBar to
        // ButtonBar*.
        bar = ribbon ? static_cast<ButtonBar*>(new RibbonBar(&window)) : new ToolBar(&window);
        bar->resize(300, 10);
        // Buttons count from 1: "Open" is button 1, with a drop part and the menu, and "Save" is
        // button 2, with neither.
        first = bar->Buttons()->add(QStringLiteral("Open"));
        first->setDropDown(true);
        bar->Buttons()->add(QStringLiteral("Save"));
        menu.addAction(QStringLiteral("Recent"));
        menu.addAction(QStringLiteral("Other…"));
        first->setMenu(&menu);
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        window.show();
    }
    ButtonBarPrivate* d() const { return ButtonBarPrivate::get(bar); }
    // Looks the button up in the layout by its 1-based index and dereferences it without a check,
    // so the index must exist.
    const ButtonRect& rect(int index) const { return *d()->layout().at(qint16(index)); }
    /// Where button 1 is drawn, on the screen.
    QRect buttonOnScreen() const
    {
        // The layout's logical rect at the bar's button height is turned into surface pixels by
        // visualPixels. Only the top-left corner is mapped to the screen; the size carries over
        // unchanged.
        const QRect r = d()->visualPixels(rect(1).rect(d()->buttonHeight()));
        return QRect(d()->surface->mapToGlobal(r.topLeft()), r.size());
    }
    QImage image() const { return d()->surface->image(); }

    QWidget window;
    // Owned by window as its child, so the window's destruction deletes it.
    ButtonBar* bar = nullptr;
    std::shared_ptr<CTBButtonEl> first;
    // Declared last, so it is destroyed first, while the button that points at it still exists.
    QMenu menu;
};

// Accessible children count from 0 and buttons from 1, hence index - 1. Returns null when the bar
// has no accessible interface.
QAccessibleInterface* accessibleButton(ButtonBar* bar, int index)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    return iface ? iface->child(index - 1) : nullptr;
}

/// Does what a user does to open button 1's menu; the mouse in logical surface points.
void act(MenuBar& b, Way way)
{
    QWidget* surface = surfaceOf(*b.bar);
    const int buttonHeight = b.d()->buttonHeight();
    // Maps a logical x, taken half way down the button row, to the surface's drawn pixels.
    const auto onSurface = [&](int x) { return b.d()->visualPixels(QRect(x, buttonHeight / 2, 1, 1)).topLeft(); };
    switch (way) {
    case Way::Mouse:
    case Way::MouseOnMainPart: {
        // Aims 4 points past the start of the drop part (dropX) or of the button (x). For example,
        // x = 40 and dropX = 70 give logical clicks at 44 and 74.
        const QPoint at = onSurface(way == Way::Mouse ? b.rect(1).dropX + 4 : b.rect(1).x + 4);
        // Moves the pointer onto the point before pressing, as a user would. The resulting
        // MouseMove events are filtered out later.
        move(*b.bar, at.x(), at.y());
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
        break;
    }
    // The keyboard ways act on whichever button holds the focus frame, so the caller must first
    // focus the surface on button 1.
    case Way::AltDown: QTest::keyClick(surface, Qt::Key_Down, Qt::AltModifier); break;
    case Way::F4: QTest::keyClick(surface, Qt::Key_F4); break;
    case Way::PlainDown: QTest::keyClick(surface, Qt::Key_Down); break;
    case Way::ShowMenuAction:
        // Assumes button 1 has both an accessible interface and an action interface; neither is
        // checked here.
        accessibleButton(b.bar, 1)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        break;
    }
}

// Ways that need the surface to hold the keyboard focus before act().
bool keyboard(Way way) { return way == Way::AltDown || way == Way::F4 || way == Way::PlainDown; }

} // namespace

class TestButtonBarMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { workSurface(); }
    // Runs before every row, so a mouse capture left by an earlier row cannot reach the next one.
    void init() { MouseCapture::release(); }

    void menuOpensUnderTheButtonAfterTheClick_data();
    void menuOpensUnderTheButtonAfterTheClick();
    void menuStaysOnTheScreen_data();
    void menuStaysOnTheScreen();
    void handlerMayDeleteTheBarOrTheMenu_data();
    void handlerMayDeleteTheBarOrTheMenu();
    void menuByNameAndForgottenWhenDeleted();
    void aMenuChangesNeitherPictureNorBag();
    void screenReadersSeeThePopup();
};

void TestButtonBarMenu::menuOpensUnderTheButtonAfterTheClick_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("way");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<bool>("opens");
    // What the host has heard when the menu shows (or, without a menu, at the end); %B is the
    // bottom of the bar, %X the point left of the button.
    const QStringList dropClick{QStringLiteral("Click(1,true,%X,%B)")};
    // The drop click must come between the press and the release, so the host hears it before the
    // button is let go.
    const QStringList mouseDrop{QStringLiteral("MouseDown"), QStringLiteral("Click(1,true,%X,%B)"),
                                QStringLiteral("MouseUp")};
    // Bar × direction × the four opening ways gives 16 rows. The two left-to-right rows per bar
    // added below bring the total to 20.
    for (const bool ribbon : {false, true}) {
        for (const bool rtl : {false, true}) {
            const QString name = QString::fromLatin1(ribbon ? "ribbon" : "tool bar")
                + QString::fromLatin1(rtl ? ", right to left" : "");
            // The row's name outlives the call: newRow copies it.
            const auto row = [&](const char* way) {
                return (name + QStringLiteral(", ") + QLatin1String(way)).toLatin1();
            };
            QTest::newRow(row("drop part").constData()) << ribbon << rtl << int(Way::Mouse) << mouseDrop << true;
            QTest::newRow(row("Alt+Down").constData()) << ribbon << rtl << int(Way::AltDown) << dropClick << true;
            QTest::newRow(row("F4").constData()) << ribbon << rtl << int(Way::F4) << dropClick << true;
            QTest::newRow(row("show menu action").constData())
                << ribbon << rtl << int(Way::ShowMenuAction) << dropClick << true;
        }
        // The main-part and Down-alone rows run left to right only.
        const QString name = QString::fromLatin1(ribbon ? "ribbon" : "tool bar");
        // The main part clicks as ever; Down alone is no shortcut.
        QStringList mainClick{QStringLiteral("MouseDown"), QStringLiteral("Click(1,false,0,0)"),
                              QStringLiteral("Click(1,false,%X,%B)"), QStringLiteral("MouseUp")};
        // The ribbon hears an extra Click(1,false,0,0) before the positioned click, and the tool
        // bar does not. The tool bar's list becomes MouseDown, Click(1,false,%X,%B), MouseUp.
        if (!ribbon)
            mainClick.removeAt(1);
        QTest::newRow(qPrintable(name + QStringLiteral(", main part")))
            << ribbon << false << int(Way::MouseOnMainPart) << mainClick << false;
        // An empty list: plain Down is no shortcut, so the host hears nothing and no menu shows.
        QTest::newRow(qPrintable(name + QStringLiteral(", Down alone")))
            << ribbon << false << int(Way::PlainDown) << QStringList() << false;
    }
}

void TestButtonBarMenu::menuOpensUnderTheButtonAfterTheClick()
{
    QFETCH(bool, ribbon);
    QFETCH(bool, rightToLeft);
    QFETCH(int, way);
    QFETCH(QStringList, heard);
    QFETCH(bool, opens);
    ErrorRecorder errors;
    MenuBar b(ribbon, rightToLeft);
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // Keyboard ways need the surface focused with the frame on button 1, the button the keys act
    // on.
    if (keyboard(Way(way))) {
        surfaceOf(*b.bar)->setFocus(Qt::TabFocusReason);
        QVERIFY(surfaceOf(*b.bar)->hasFocus());
        QCOMPARE(int(b.d()->focusIndex), 1);
    }
    // Taken before the recorder attaches and before any action, so it serves as the closed look.
    const QImage before = b.image();
    BarRecorder recorder(b.bar);
    QStringList heardWhenShown;
    bool shown = false;
    // Snapshots what the host has heard by the moment the menu shows. This proves the click
    // handlers ran before it opened.
    connect(&b.menu, &QMenu::aboutToShow, this, [&] {
        shown = true;
        heardWhenShown = recorder.events;
    });
    act(b, Way(way));
    // Without a shown menu, everything heard up to the end is compared instead.
    QStringList events = shown ? heardWhenShown : recorder.events;
    // The mouse's events keep their arguments elsewhere; here only their order counts.
    for (QString& e : events)
        if (e.startsWith(QStringLiteral("Mouse")))
            e = e.left(e.indexOf(QLatin1Char('(')));
    events.removeAll(QStringLiteral("MouseMove"));
    // %X becomes one left of button 1's x and %B the button height. With x = 40 and height 22 this
    // gives "Click(1,true,39,22)".
    heard.replaceInStrings(QStringLiteral("%X"), QString::number(b.rect(1).x - 1));
    heard.replaceInStrings(QStringLiteral("%B"), QString::number(b.d()->buttonHeight()));
    QCOMPARE(events, heard);
    QCOMPARE(shown, opens);
    QCOMPARE(b.menu.isVisible(), opens);
    QVERIFY(errors.reports.isEmpty());
    if (!opens)
        return;
    // Under the button: from its left edge, right to left from its right edge.
    const QRect button = b.buttonOnScreen();
    const QRect menu = b.menu.geometry();
    // QRect's bottom() is top + height - 1, so the first row under the button is bottom() + 1.
    QCOMPARE(menu.top(), button.bottom() + 1);
    if (rightToLeft)
        QCOMPARE(menu.right(), button.right());
    else
        QCOMPARE(menu.left(), button.left());
    // Open, the drop-down part stays pressed; closed, the bar looks as before.
    QVERIFY(b.image() != before);
    QVERIFY(accessibleButton(b.bar, 1)->state().pressed);
    // Hiding the menu must restore both the picture and the unpressed state.
    b.menu.hide();
    QCOMPARE(b.image(), before);
    QVERIFY(!accessibleButton(b.bar, 1)->state().pressed);
}

void TestButtonBarMenu::menuStaysOnTheScreen_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("nearRight");
    QTest::newRow("bottom right") << false << true;
    QTest::newRow("bottom left") << false << false;
    QTest::newRow("right to left, bottom right") << true << true;
    QTest::newRow("right to left, bottom left") << true << false;
}

void TestButtonBarMenu::menuStaysOnTheScreen()
{
    QFETCH(bool, rightToLeft);
    QFETCH(bool, nearRight);
    // The available geometry leaves out the screen areas reserved by the desktop, such as panels.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The bar's button stands in the bottom corner of the screen, its menu wider than it.
    MenuBar b(false, rightToLeft);
    for (int i = 0; i < 3; ++i)
        b.menu.addAction(QStringLiteral("A long entry that makes the menu wide %1").arg(i));
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // The button's offset from the window's position.
    const QRect inWindow = b.buttonOnScreen().translated(-b.window.pos());
    // Places the window so the button's right edge, or its left edge, lands on the area's edge.
    // With area.right() = 1919 and inWindow.right() = 120, x = 1799.
    const int x = nearRight ? area.right() - inWindow.right() : area.left() - inWindow.left();
    b.window.move(x, area.bottom() - inWindow.bottom());
    act(b, Way::Mouse);
    QVERIFY(b.menu.isVisible());
    const QRect button = b.buttonOnScreen();
    const QRect menu = b.menu.geometry();
    // No room below: above the button, inside the screen.
    QCOMPARE(menu.bottom(), button.top() - 1);
    QVERIFY2(area.contains(menu),
             qPrintable(
                 QStringLiteral("menu %1,%2 %3x%4").arg(menu.x()).arg(menu.y()).arg(menu.width()).arg(menu.height())));
    // Against the screen's edge when the button is; else aligned with the button.
    if (nearRight && !rightToLeft)
        QCOMPARE(menu.right(), area.right());
    else if (!nearRight && rightToLeft)
        QCOMPARE(menu.left(), area.left());
    else if (rightToLeft)
        QCOMPARE(menu.right(), button.right());
    else
        QCOMPARE(menu.left(), button.left());
    b.menu.hide();
}

void TestButtonBarMenu::handlerMayDeleteTheBarOrTheMenu_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("deleteBar");
    QTest::addColumn<int>("way");
    // Bar × what is deleted × mouse or F4 gives 8 rows.
    for (const bool ribbon : {false, true}) {
        for (const bool deleteBar : {true, false}) {
            for (const Way way : {Way::Mouse, Way::F4}) {
                QTest::newRow(qPrintable(QString::fromLatin1(ribbon ? "ribbon" : "tool bar")
                                         + QString::fromLatin1(deleteBar ? " deleted" : ", menu deleted")
                                         + QString::fromLatin1(way == Way::F4 ? ", F4" : ", mouse")))
                    << ribbon << deleteBar << int(way);
            }
        }
    }
}

void TestButtonBarMenu::handlerMayDeleteTheBarOrTheMenu()
{
    QFETCH(bool, ribbon);
    QFETCH(bool, deleteBar);
    QFETCH(int, way);
    ErrorRecorder errors;
    MenuBar b(ribbon, false);
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // Made on the heap without a parent so the handler can delete it; it replaces b.menu on button
    // 1.
    auto* menu = new QMenu;
    menu->addAction(QStringLiteral("Only"));
    b.first->setMenu(menu);
    QPointer<QMenu> watched(menu);
    if (Way(way) == Way::F4)
        surfaceOf(*b.bar)->setFocus(Qt::TabFocusReason);
    // Deleting through the QPointer nulls it, while b.bar is left dangling. Qt removes a deleted
    // child from its parent, so the window does not delete the bar again.
    QPointer<ButtonBar> bar(b.bar);
    // Acts only on the drop click, the one that precedes the menu opening.
    connect(b.bar, &ButtonBar::Click, this, [&](int&, bool& drop, int&, int&) {
        if (!drop)
            return;
        if (deleteBar)
            delete bar;
        else
            delete menu;
    });
    act(b, Way(way));
    QCOMPARE(bar.isNull(), deleteBar);
    // With its menu gone, the button must forget it and report no open menu.
    if (!deleteBar) {
        QVERIFY(watched.isNull());
        QCOMPARE(b.first->menu(), nullptr);
        QCOMPARE(int(b.d()->menuOpen), 0);
    } else {
        // The bar went before its menu could open.
        QVERIFY(!menu->isVisible());
        // No one owns the menu, so the test deletes it.
        delete menu;
    }
    QVERIFY(errors.reports.isEmpty());
}

void TestButtonBarMenu::menuByNameAndForgottenWhenDeleted()
{
    CTBButtonCol buttons;
    const auto e = buttons.add(QStringLiteral("a"));
    QCOMPARE(e->menu(), nullptr);
    auto menu = std::make_unique<QMenu>();
    // Setting the property by name must give the same menu as setMenu, in both directions of
    // reading.
    QVERIFY(e->setProperty("Menu", QVariant::fromValue(menu.get())));
    QCOMPARE(e->menu(), menu.get());
    QCOMPARE(e->property("Menu").value<QMenu*>(), menu.get());
    // The entry holds the menu without owning it.
    menu.reset();
    // After the menu is destroyed, both ways of reading it give null.
    QCOMPARE(e->menu(), nullptr);
    QCOMPARE(e->property("Menu").value<QMenu*>(), nullptr);
}

// For each bar, two bars that differ only in having a menu must draw the same picture and write
// equal property bags.
void TestButtonBarMenu::aMenuChangesNeitherPictureNorBag()
{
    for (const bool ribbon : {false, true}) {
        MenuBar with(ribbon, false);
        MenuBar without(ribbon, false);
        without.first->setMenu(nullptr);
        with.bar->Refresh();
        without.bar->Refresh();
        QCOMPARE(with.image(), without.image());
        PropertyBag withBag, withoutBag;
        with.bar->WriteProperties(withBag);
        without.bar->WriteProperties(withoutBag);
        QVERIFY(withBag == withoutBag);
    }
}

void TestButtonBarMenu::screenReadersSeeThePopup()
{
    MenuBar b(false, false);
    b.bar->Buttons()->add(QStringLiteral("Drop, no menu"))->setDropDown(true);
    b.bar->Buttons()->add(QStringLiteral("Menu, no drop"))->setMenu(&b.menu);
    // Button 1: drop part and menu; 2: neither; 3: a drop part alone; 4: a menu alone.
    const QList<bool> popup{true, false, false, false};
    for (int i = 1; i <= 4; ++i) {
        QAccessibleInterface* button = accessibleButton(b.bar, i);
        QVERIFY(button);
        QCOMPARE(bool(button->state().hasPopup), popup[i - 1]);
        const QStringList actions = button->actionInterface()->actionNames();
        QCOMPARE(actions.contains(QAccessibleActionInterface::showMenuAction()), popup[i - 1]);
        // Every button here, with or without a menu, offers the press action.
        QVERIFY(actions.contains(QAccessibleActionInterface::pressAction()));
    }
    // The show-menu action lists its two shortcuts in this order: Alt+Down, then F4.
    QCOMPARE(accessibleButton(b.bar, 1)->actionInterface()->keyBindingsForAction(
                 QAccessibleActionInterface::showMenuAction()),
             (QStringList{QStringLiteral("Alt+Down"), QStringLiteral("F4")}));
}

QUORVEX_TEST_MAIN(TestButtonBarMenu)
#include "tst_buttonbarmenu.moc"
