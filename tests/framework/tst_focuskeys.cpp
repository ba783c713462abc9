// The focus, the keys and the wheel of every control as a user of Qt's own widgets expects them:
// the focus taken as the control's Qt peer takes it and passed on to a child that hears the keys,
// a focus frame only for the keyboard, the keys a control does not use left to its dialog, the
// wheel where the peer turns it and left to the parent where not, and no hover left behind.

#include "controlfill.h"
#include "eventrecorder.h"
#include "testfixture.h"

#include <quorvex/clock.h>
#include <quorvex/private/buttonbar_p.h>
#include <quorvex/private/mousecapture_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/quorvex.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

using namespace quorvex;
using namespace quorvex::test;

namespace {

/// A window (or a dialog) holding a line edit where the user types, then the control, whose
/// events are recorded; the window notes the keys and turns of the wheel that reach it.
class Form : public QObject
{
public:
    explicit Form(const QString& classId, QWidget* window = nullptr)
        : window(window ? window : &ownWindow)
    {
        this->window->resize(420, 300);
        editor = new QLineEdit(this->window);
        editor->setGeometry(5, 5, 100, 20);
        control = createControl(QStringLiteral("Quorvex.") + classId, this->window);
        control->setGeometry(10, 40, 400, 250);
        fillControl(control, QStringLiteral("Item "), 6, 6);
        this->window->installEventFilter(this);
        // The pointer rests away from the control until a test moves it.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        this->window->show();
        QApplication::setActiveWindow(this->window);
        editor->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendPostedEvents();
        events.attach(control);
        events.ignore({QStringLiteral("propertyChanged")});
    }

    /// The surface of a self-drawn control.
    Surface* surface() const { return qobject_cast<Surface*>(control->focusProxy()); }
    /// Whether the focus is inside the control, on a part that shows it.
    bool focusInside() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus != control && control->isAncestorOf(focus) && focus->isVisible();
    }
    /// The widget under a point of the control, and the point in its own coordinates.
    QWidget* partAt(QPoint& at) const
    {
        QWidget* part = control->childAt(at);
        if (!part)
            return control;
        at = part->mapFrom(control.data(), at);
        return part;
    }
    /// A notch of the wheel (120 away from the user) over a point of the control, as the window
    /// system delivers it.
    void turn(QPoint at, int delta)
    {
        QWidget* part = partAt(at);
        QWheelEvent wheel(at, part->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(part, &wheel);
    }
    bool heard(const QString& prefix)
    {
        const QStringList taken = events.take();
        return std::any_of(taken.begin(), taken.end(), [&](const QString& e) { return e.startsWith(prefix); });
    }

    QWidget ownWindow;
    QWidget* window;
    QLineEdit* editor = nullptr;
    QPointer<QWidget> control;
    EventRecorder events;
    bool windowHeardKey = false;
    bool windowHeardWheel = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::KeyPress)
            windowHeardKey = true;
        if (watched == window && event->type() == QEvent::Wheel)
            windowHeardWheel = true;
        return false;
    }
};

ButtonBarPrivate* barOf(QWidget* control) { return ButtonBarPrivate::get(qobject_cast<ButtonBar*>(control)); }

/// The part of a bar's picture that shows a button.
QImage buttonImage(QWidget* bar, const QImage& picture, int index)
{
    const ButtonRect* r = barOf(bar)->layout().at(index);
    return r ? picture.copy(r->x, 0, r->width + 1, picture.height()) : QImage();
}

QPoint buttonCentre(QWidget* bar, int index)
{
    const ButtonRect* r = barOf(bar)->layout().at(index);
    return r ? QPoint(r->x + r->width / 2, bar->height() / 2) : QPoint();
}

} // namespace

class TestFocusKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusAsItsQtPeer_data();
    void focusAsItsQtPeer();
    void frameOnlyForKeyboardFocus_data();
    void frameOnlyForKeyboardFocus();
    void focusByCodeReachesTheKeys_data();
    void focusByCodeReachesTheKeys();
    void focusFollowsTheItems_data();
    void focusFollowsTheItems();
    void unusedKeysReachTheDialog_data();
    void unusedKeysReachTheDialog();
    void wheelTurnsAsThePeer_data();
    void wheelTurnsAsThePeer();
    void pointerLeavingLeavesNoHover_data();
    void pointerLeavingLeavesNoHover();
    void restingPointerClicksAndGivesTheCaptureBack_data();
    void restingPointerClicksAndGivesTheCaptureBack();
};

void TestFocusKeys::focusAsItsQtPeer_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("clickFocuses");
    // The calendar as QCalendarWidget; the notebook as QTabWidget; the bars as QTabBar and
    // QToolBar's buttons; the lists as QListView; the date box as QDateEdit; the pick list as a
    // plain container of two list views.
    QTest::newRow("Calendar") << "Calendar" << int(Qt::StrongFocus) << true;
    QTest::newRow("NoteBook") << "NoteBook" << int(Qt::TabFocus) << false;
    QTest::newRow("ToolBar") << "ToolBar" << int(Qt::TabFocus) << false;
    QTest::newRow("RibbonBar") << "RibbonBar" << int(Qt::TabFocus) << false;
    QTest::newRow("OptionList") << "OptionList" << int(Qt::StrongFocus) << true;
    QTest::newRow("CheckList") << "CheckList" << int(Qt::StrongFocus) << true;
    QTest::newRow("DateBox") << "DateBox" << int(Qt::WheelFocus) << true;
    QTest::newRow("PickList") << "PickList" << int(Qt::NoFocus) << true;
}

void TestFocusKeys::focusAsItsQtPeer()
{
    QFETCH(QString, classId);
    QFETCH(int, policy);
    QFETCH(bool, clickFocuses);
    Form f(classId);
    QCOMPARE(int(f.control->focusPolicy()), policy);

    // A click on the control's first part: a bar's button, a tab, a day, an item.
    QPoint at = classId == QLatin1String("ToolBar") || classId == QLatin1String("RibbonBar")
        ? buttonCentre(f.control, 1)
        : QPoint(f.control->width() / 4, f.control->height() / 4);
    if (classId == QLatin1String("DateBox"))
        at = QPoint(5, f.control->height() / 2);
    QWidget* part = f.partAt(at);
    QTest::mouseClick(part, Qt::LeftButton, {}, at);
    QCOMPARE(f.focusInside(), clickFocuses);
    QCOMPARE(f.editor->hasFocus(), !clickFocuses);

    // Tab from the editor always reaches it.
    f.editor->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.editor, Qt::Key_Tab);
    QVERIFY(f.focusInside());
}

void TestFocusKeys::frameOnlyForKeyboardFocus_data()
{
    QTest::addColumn<QString>("classId");
    QTest::newRow("Calendar") << "Calendar";
    QTest::newRow("NoteBook") << "NoteBook";
    QTest::newRow("ToolBar") << "ToolBar";
    QTest::newRow("RibbonBar") << "RibbonBar";
}

void TestFocusKeys::frameOnlyForKeyboardFocus()
{
    QFETCH(QString, classId);
    Form f(classId);
    f.control->setProperty("SelDay", 12);
    f.control->setProperty("SelTab", 1);
    QMetaObject::invokeMethod(f.control, "Refresh");
    const QImage unfocused = f.surface()->image().copy();

    // Focus by the mouse draws no frame; focus by Tab, a shortcut or code does.
    f.control->setFocus(Qt::MouseFocusReason);
    QVERIFY(f.surface()->hasFocus());
    QCOMPARE(f.surface()->image(), unfocused);
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::ShortcutFocusReason, Qt::OtherFocusReason}) {
        f.editor->setFocus(Qt::OtherFocusReason);
        QCOMPARE(f.surface()->image(), unfocused);
        f.control->setFocus(reason);
        QVERIFY(f.surface()->image() != unfocused);
    }
    // Given back with the window, the focus shows as it did.
    for (const Qt::FocusReason before : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        f.editor->setFocus(Qt::OtherFocusReason);
        f.control->setFocus(before);
        f.editor->setFocus(Qt::OtherFocusReason);
        f.control->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(f.surface()->image() != unfocused, before == Qt::TabFocusReason);
        f.editor->setFocus(Qt::OtherFocusReason);
    }
}

void TestFocusKeys::focusByCodeReachesTheKeys_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("heard");
    QTest::newRow("Calendar") << "Calendar" << int(Qt::Key_Right) << "SelDayChange";
    QTest::newRow("NoteBook") << "NoteBook" << int(Qt::Key_Right) << "TabClick(2)";
    QTest::newRow("ToolBar") << "ToolBar" << int(Qt::Key_Space) << "Click(1,";
    QTest::newRow("RibbonBar") << "RibbonBar" << int(Qt::Key_Space) << "Click(1,";
    QTest::newRow("OptionList End") << "OptionList" << int(Qt::Key_End) << "Click";
    QTest::newRow("OptionList A") << "OptionList" << int(Qt::Key_A) << "KeyDown(65,0)";
    QTest::newRow("CheckList A") << "CheckList" << int(Qt::Key_A) << "KeyDown(65,0)";
    QTest::newRow("CheckList Space") << "CheckList" << int(Qt::Key_Space) << "Click(1)";
    QTest::newRow("DateBox") << "DateBox" << int(Qt::Key_Down) << "DateChanged";
    QTest::newRow("PickList") << "PickList" << int(Qt::Key_A) << "KeyDown(0,65,0)";
}

void TestFocusKeys::focusByCodeReachesTheKeys()
{
    QFETCH(QString, classId);
    QFETCH(int, key);
    QFETCH(QString, heard);
    Form f(classId);
    f.control->setProperty("SelDay", 12);
    f.control->setProperty("SelTab", 1);
    f.control->setProperty("Value", 36526.0);
    f.control->setFocus();
    QVERIFY(f.focusInside());
    f.events.take();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY2(f.heard(heard), qPrintable(heard));
}

void TestFocusKeys::focusFollowsTheItems_data()
{
    QTest::addColumn<QString>("classId");
    QTest::newRow("OptionList") << "OptionList";
    QTest::newRow("CheckList") << "CheckList";
}

void TestFocusKeys::focusFollowsTheItems()
{
    QFETCH(QString, classId);
    Form f(classId);
    auto* items = f.control->property("ListItems").value<QObject*>();
    // Each button shows its item's caption as its tooltip.
    const auto buttonOf = [&](const QString& caption) -> QWidget* {
        for (QAbstractButton* b : f.control->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->toolTip() == caption)
                return b;
        return nullptr;
    };
    // The option list passes the focus to its chosen option, else the first; the check list to
    // its first box.
    QVERIFY(buttonOf(QStringLiteral("Item 1")));
    QCOMPARE(f.control->focusProxy(), buttonOf(QStringLiteral("Item 1")));
    if (classId == QLatin1String("OptionList")) {
        QObject* third = nullptr;
        QMetaObject::invokeMethod(items, "Item", Q_RETURN_ARG(QObject*, third), Q_ARG(int, 3));
        f.control->setProperty("SelectedItem", QVariant::fromValue(third));
        QCOMPARE(f.control->focusProxy(), buttonOf(QStringLiteral("Item 3")));
        QMetaObject::invokeMethod(items, "Remove", Q_ARG(int, 3));
        QCOMPARE(f.control->focusProxy(), buttonOf(QStringLiteral("Item 1")));
    }

    // A host removes the first item while its button is busy with its own click: the proxy
    // moves on to a button of the list, never to the one left to the event loop.
    auto* first = qobject_cast<QAbstractButton*>(buttonOf(QStringLiteral("Item 1")));
    QVERIFY(first);
    connect(first, &QAbstractButton::clicked, items,
            [items] { QMetaObject::invokeMethod(items, "Remove", Q_ARG(int, 1)); });
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, first->height() / 2));
    QVERIFY(f.control->focusProxy());
    QVERIFY(f.control->isAncestorOf(f.control->focusProxy()));
    QCOMPARE(f.control->focusProxy(), buttonOf(QStringLiteral("Item 2")));

    // Emptied, the list keeps the focus itself; filled again, it passes it on.
    QMetaObject::invokeMethod(items, "Clear");
    QCOMPARE(f.control->focusProxy(), nullptr);
    f.control->setFocus();
    QMetaObject::invokeMethod(items, "Add", Q_ARG(QString, QStringLiteral("Again")));
    QCOMPARE(f.control->focusProxy(), buttonOf(QStringLiteral("Again")));
    f.editor->setFocus();
    f.control->setFocus();
    QVERIFY(f.focusInside());
}

void TestFocusKeys::unusedKeysReachTheDialog_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<int>("usedKey");
    QTest::newRow("Calendar") << "Calendar" << int(Qt::Key_Right);
    QTest::newRow("NoteBook") << "NoteBook" << int(Qt::Key_Right);
    QTest::newRow("ToolBar") << "ToolBar" << int(Qt::Key_Right);
    QTest::newRow("RibbonBar") << "RibbonBar" << int(Qt::Key_Right);
    QTest::newRow("OptionList") << "OptionList" << int(Qt::Key_End);
    QTest::newRow("CheckList") << "CheckList" << int(Qt::Key_End);
    QTest::newRow("DateBox") << "DateBox" << int(Qt::Key_Down);
    QTest::newRow("PickList") << "PickList" << int(Qt::Key_Down);
}

void TestFocusKeys::unusedKeysReachTheDialog()
{
    QFETCH(QString, classId);
    QFETCH(int, usedKey);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key(usedKey)}) {
        QDialog dialog;
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(5, 270, 60, 25);
        ok->setDefault(true);
        bool okClicked = false;
        connect(ok, &QPushButton::clicked, &dialog, [&] { okClicked = true; });
        Form f(classId, &dialog);
        // The calendar edits the selected day on Enter: here it may not.
        f.control->setProperty("AllowEdit", false);
        f.control->setProperty("Value", 36526.0);
        f.control->setFocus(Qt::TabFocusReason);
        QVERIFY(f.focusInside());
        QTest::keyClick(QApplication::focusWidget(), key);
        const QByteArray what = QByteArray::number(int(key), 16);
        if (key == Qt::Key_Escape) {
            QVERIFY2(!dialog.isVisible(), what.constData());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        } else if (key == Qt::Key_Return) {
            QVERIFY2(okClicked, what.constData());
        } else {
            // A key the control uses stays with it.
            QVERIFY2(!f.windowHeardKey, what.constData());
            QVERIFY(dialog.isVisible());
            QVERIFY(!okClicked);
        }
    }
}

void TestFocusKeys::wheelTurnsAsThePeer_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<QString>("heard");
    // Away from the user: the tab or button before, as a tab bar; a day earlier, as the Up key.
    // Towards the user: the option list's rows scroll down, as its scroll bar would.
    QTest::newRow("NoteBook") << "NoteBook"
                              << "SelTab" << QVariant(2) << 120 << QVariant(1) << "TabClick(1)";
    QTest::newRow("RibbonBar") << "RibbonBar"
                               << "SelButton" << QVariant(2) << 120 << QVariant(1) << "Click(1,";
    QTest::newRow("OptionList") << "OptionList"
                                << "TopRow" << QVariant(1) << -120 << QVariant(4) << "ScrollChange";
    QTest::newRow("DateBox") << "DateBox"
                             << "Value" << QVariant(36526.0) << 120 << QVariant(36525.0) << "DateChanged(";
    // A tool bar, as Qt's, has no use for the wheel.
    QTest::newRow("ToolBar") << "ToolBar"
                             << "SelButton" << QVariant(0) << 120 << QVariant(0) << QString();
}

void TestFocusKeys::wheelTurnsAsThePeer()
{
    QFETCH(QString, classId);
    QFETCH(QString, property);
    QFETCH(QVariant, start);
    QFETCH(int, delta);
    QFETCH(QVariant, after);
    QFETCH(QString, heard);
    Form f(classId);
    // A short option list: its six rows do not fit.
    if (classId == QLatin1String("OptionList"))
        f.control->resize(300, 100);
    f.control->setProperty(property.toLatin1(), start);
    f.events.take();
    const QPoint middle(f.control->width() / 2, f.control->height() / 2);
    f.turn(middle, delta);
    QCOMPARE(f.control->property(property.toLatin1()).toDouble(), after.toDouble());
    if (!heard.isEmpty()) {
        QVERIFY2(f.heard(heard), qPrintable(heard));
        QVERIFY(!f.windowHeardWheel);
        // Turned back past where it began, at the end of the range: the parent's turn.
        for (int n = 0; n < 8 && !f.windowHeardWheel; ++n)
            f.turn(middle, classId == QLatin1String("DateBox") ? -delta : delta);
        if (classId == QLatin1String("DateBox")) {
            // A date box holds days far beyond: its last one ends the range.
            f.control->setProperty("Value", 2958465.0);
            f.turn(middle, -120);
        }
    } else {
        QCOMPARE(f.events.take(), QStringList());
    }
    QVERIFY(f.windowHeardWheel);
}

void TestFocusKeys::pointerLeavingLeavesNoHover_data()
{
    QTest::addColumn<QString>("classId");
    QTest::newRow("ToolBar") << "ToolBar";
    QTest::newRow("RibbonBar") << "RibbonBar";
}

void TestFocusKeys::pointerLeavingLeavesNoHover()
{
    QFETCH(QString, classId);
    Form f(classId);
    QMetaObject::invokeMethod(f.control, "Refresh");
    const QImage flat = f.surface()->image().copy();
    const QPointF over(buttonCentre(f.control, 2));
    QMouseEvent move(QEvent::MouseMove, over, f.surface()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f.surface(), &move);
    QVERIFY(buttonImage(f.control, f.surface()->image(), 2) != buttonImage(f.control, flat, 2));
    // The capture handed back, the pointer goes to another widget: Qt says it left.
    MouseCapture::release();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.surface(), &leave);
    QCOMPARE(f.surface()->image(), flat);
    // Space on the first button raises no other.
    f.control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.surface(), Qt::Key_Space);
    QVERIFY(f.heard(QStringLiteral("Click(1,")));
    QCOMPARE(buttonImage(f.control, f.surface()->image(), 2), buttonImage(f.control, flat, 2));
}

void TestFocusKeys::restingPointerClicksAndGivesTheCaptureBack_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<bool>("entered");
    QTest::newRow("ToolBar under the pointer") << "ToolBar" << true;
    QTest::newRow("RibbonBar under the pointer") << "RibbonBar" << true;
    QTest::newRow("ToolBar, no move at all") << "ToolBar" << false;
    QTest::newRow("RibbonBar, no move at all") << "RibbonBar" << false;
}

void TestFocusKeys::restingPointerClicksAndGivesTheCaptureBack()
{
    QFETCH(QString, classId);
    QFETCH(bool, entered);
    FixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    Form f(classId);
    const QPoint at = buttonCentre(f.control, 1);
    // The bar appeared under a pointer that rests: Qt sends it Enter, and no move.
    if (entered) {
        QEnterEvent enter(at, at, f.surface()->mapToGlobal(at));
        QApplication::sendEvent(f.surface(), &enter);
    }
    QTest::mousePress(f.surface(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(f.surface(), Qt::LeftButton, {}, at);
    QCOMPARE(f.heard(QStringLiteral("Click(1,")), entered);
    // The release took the capture; when the mouse rests a second, the timer hands it back.
    QCOMPARE(MouseCapture::holder(), static_cast<QWidget*>(f.surface()));
    clock.advance(2000);
    Q_EMIT barOf(f.control)->captureTimer->Tick();
    QCOMPARE(MouseCapture::holder(), nullptr);
}

QUORVEX_TEST_MAIN(TestFocusKeys)
#include "tst_focuskeys.moc"
