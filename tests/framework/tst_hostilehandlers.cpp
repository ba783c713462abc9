// Every event of every control, handled by a host that deletes the control, empties its items or
// replaces them there and then, while a user clicks and types: nothing may touch what is gone.
// Run under the sanitizers, a use after free anywhere on these paths is a failure.

#include "controlfill.h"
#include "testfixture.h"

#include <quorvex/quorvex.h>

#include <QApplication>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSet>
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

using namespace quorvex;
using namespace quorvex::test;

namespace {

enum class Action { Delete, Clear, Replace, Reload };
enum class Input { Mouse, Keyboard, Code };

/// A window holding a line edit (where the keyboard starts) and the control under test.
struct Form
{
    explicit Form(const QString& classId)
    {
        window.resize(340, 240);
        before = new QLineEdit(&window);
        before->setGeometry(5, 5, 100, 20);
        control = createControl(classId, &window);
        control->setGeometry(10, 30, 320, 200);
        fillControl(control, QStringLiteral("Item "), 12, 6);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        before->setFocus();
    }

    QWidget window;
    QLineEdit* before = nullptr;
    QPointer<QWidget> control;
};

/// Does to the control what a host's handler does.
class Host : public QObject
{
    Q_OBJECT

public:
    QPointer<QWidget> control;
    Action action = Action::Delete;
    QString replacementState;
    int heard = 0;
    bool busy = false;

public Q_SLOTS:
    void handle()
    {
        if (!control || busy)
            return;
        ++heard;
        // What the handler does may raise further events; they are heard, not handled again.
        busy = true;
        const QPointer<Host> self(this);
        act();
        if (self)
            busy = false;
    }

private:
    void act()
    {
        switch (action) {
        case Action::Delete: delete control.data(); return;
        case Action::Clear:
            for (const QMetaProperty& property : collectionProperties(control))
                QMetaObject::invokeMethod(property.read(control).value<QObject*>(), "Clear");
            if (isPickList(control))
                for (int side = 0; side <= 1 && control; ++side)
                    QMetaObject::invokeMethod(control, "Clear", Q_ARG(int, side));
            return;
        case Action::Replace: {
            // New collections from a control of the same class, put in place of the old ones.
            QWidget* donor = createControl(QString::fromLatin1(control->metaObject()->className())
                                               .section(QLatin1String("::"), -1)
                                               .prepend(QLatin1String("Quorvex.")));
            fillControl(donor, QStringLiteral("Other "), 12, 6);
            for (const QMetaProperty& property : collectionProperties(control))
                if (control && property.isWritable())
                    property.write(control, property.read(donor));
            if (isPickList(control))
                control->setProperty("State", donor->property("State"));
            delete donor;
            return;
        }
        case Action::Reload: control->setProperty("State", replacementState); return;
        }
    }
};

/// The signals a control declares itself (not QObject's or QWidget's).
QList<QMetaMethod> controlSignals(const QObject* control)
{
    QList<QMetaMethod> out;
    const QMetaObject* meta = control->metaObject();
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            out << method;
    }
    return out;
}

/// A host's code at work: sets properties, adds, moves and removes items, empties the lists.
/// Stops as soon as the control is gone.
void program(Form& form)
{
    QPointer<QWidget>& control = form.control;
    const std::pair<const char*, QVariant> settings[] = {
        {"Month", 5},       {"Year", 2001},       {"SelDay", 3},       {"SelTab", 2},      {"SelButton", 2},
        {"Value", 46001.0}, {"Text", "1/2/2003"}, {"Text", "no date"}, {"Enabled", false}, {"Enabled", true}};
    for (const auto& [name, value] : settings) {
        if (!control)
            return;
        if (control->metaObject()->indexOfProperty(name) >= 0)
            control->setProperty(name, value);
    }
    // Each step reads the collection again: a handler may have put another in its place.
    const auto eachCollection = [&](const std::function<void(QObject*)>& step) {
        for (int i = 0; control && i < collectionProperties(control).size(); ++i)
            step(collectionProperties(control).at(i).read(control).value<QObject*>());
    };
    eachCollection([](QObject* c) { QMetaObject::invokeMethod(c, "Add", Q_ARG(QString, QStringLiteral("New"))); });
    eachCollection([](QObject* c) { QMetaObject::invokeMethod(c, "Remove", Q_ARG(int, 1)); });
    if (control && isPickList(control)) {
        const auto call = [&](const char* member, auto... args) {
            if (control)
                QMetaObject::invokeMethod(control, member, args...);
        };
        call("AddItem", Q_ARG(int, 0), Q_ARG(QString, QStringLiteral("New")));
        call("setListIndex", Q_ARG(int, 0), Q_ARG(int, 1));
        call("ReorderItem", Q_ARG(int, 0), Q_ARG(int, 1), Q_ARG(int, 0));
        call("MoveItem", Q_ARG(int, 0), Q_ARG(int, 0));
        call("RemoveItem", Q_ARG(int, 1), Q_ARG(int, 0));
        call("Clear", Q_ARG(int, 1));
    }
    if (control)
        QMetaObject::invokeMethod(control, "Refresh");
    eachCollection([](QObject* c) { QMetaObject::invokeMethod(c, "Clear"); });
}

/// The widget the user's pointer finds at a point of the control, the control when none.
QWidget* widgetAt(QWidget* control, QPoint point)
{
    QWidget* child = control->childAt(point);
    return child ? child : control;
}

/// A user at work: presses, clicks, double-clicks, drags and wheels over a grid of points, or
/// tabs in and presses the keys a user presses. Stops as soon as the control is gone.
void use(Form& form, Input input)
{
    const auto gone = [&] { return form.control.isNull(); };
    // A drop-down that runs its own event loop is closed from inside it, as a user would.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    closer.start();
    if (input == Input::Mouse) {
        for (int y = 6; y < 200 && !gone(); y += 23) {
            for (int x = 6; x < 320 && !gone(); x += 37) {
                const QPoint at(x, y);
                QPointer<QWidget> target = widgetAt(form.control, at);
                const QPoint local = target->mapFrom(form.control, at);
                // One event at a time: any of them may take the widget away.
                const auto send = [&](QEvent::Type type, Qt::MouseButton button) {
                    if (!target)
                        return;
                    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
                    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, {});
                    QApplication::sendEvent(target, &event);
                };
                send(QEvent::MouseMove, Qt::NoButton);
                for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
                    send(QEvent::MouseButtonPress, button);
                    send(QEvent::MouseButtonRelease, button);
                    send(QEvent::MouseButtonDblClick, button);
                    send(QEvent::MouseButtonRelease, button);
                }
                if (target) {
                    // As the window system delivers it: a turn a part does not use goes on to its
                    // parents, the control among them.
                    QWheelEvent wheel(local, target->mapToGlobal(local), {}, {0, -120}, Qt::NoButton, {},
                                      Qt::NoScrollPhase, false);
                    QSpontaneKeyEvent::setSpontaneous(&wheel);
                    QApplication::instance()->notify(target, &wheel);
                }
                // A popup the click opened takes the next click; close it as a user would.
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            }
        }
        if (!gone())
            form.control->resize(200, 120);
        return;
    }
    if (input == Input::Code) {
        program(form);
        return;
    }
    QTest::keyClick(form.before, Qt::Key_Tab);
    static const int keys[] = {Qt::Key_Right,   Qt::Key_Down,    Qt::Key_Space,   Qt::Key_Left,     Qt::Key_Up,
                               Qt::Key_End,     Qt::Key_Home,    Qt::Key_Return,  Qt::Key_PageDown, Qt::Key_PageUp,
                               Qt::Key_A,       Qt::Key_Tab,     Qt::Key_Space,   Qt::Key_Tab,      Qt::Key_Space,
                               Qt::Key_Tab,     Qt::Key_Space,   Qt::Key_F4,      Qt::Key_Escape,   Qt::Key_Delete,
                               Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab,  Qt::Key_1,
                               Qt::Key_X,       Qt::Key_Tab};
    for (const int key : keys) {
        QWidget* focused = QApplication::focusWidget();
        if (gone() || !focused || !form.window.isAncestorOf(focused))
            return;
        QTest::keyClick(focused, Qt::Key(key));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

const QStringList everyControl = {QStringLiteral("Quorvex.Calendar"),   QStringLiteral("Quorvex.DateBox"),
                                  QStringLiteral("Quorvex.ToolBar"),    QStringLiteral("Quorvex.RibbonBar"),
                                  QStringLiteral("Quorvex.NoteBook"),   QStringLiteral("Quorvex.PickList"),
                                  QStringLiteral("Quorvex.OptionList"), QStringLiteral("Quorvex.CheckList")};

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Input)

class TestHostileHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEventSurvivesItsHandler_data();
    void everyEventSurvivesItsHandler();
    void theUserAndTheCodeRaisedEveryEvent();

private:
    /// The signals each control's rows raised, by class.
    QHash<QString, QSet<QByteArray>> m_raised;
};

void TestHostileHandlers::everyEventSurvivesItsHandler_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Input>("input");
    const std::pair<const char*, Action> actions[] = {
        {"delete", Action::Delete}, {"clear", Action::Clear}, {"replace", Action::Replace}, {"reload", Action::Reload}};
    const std::pair<const char*, Input> inputs[] = {
        {"mouse", Input::Mouse}, {"keyboard", Input::Keyboard}, {"code", Input::Code}};
    for (const QString& classId : everyControl)
        for (const auto& [actionName, action] : actions)
            for (const auto& [inputName, input] : inputs)
                QTest::addRow("%s %s %s", qPrintable(classId.section(QLatin1Char('.'), 1)), actionName, inputName)
                    << classId << action << input;
}

void TestHostileHandlers::everyEventSurvivesItsHandler()
{
    QFETCH(QString, classId);
    QFETCH(Action, action);
    QFETCH(Input, input);
    ErrorRecorder errors;
    ScriptedDialogs dialogs;

    // Another state to reload: the same class with other items and other looks.
    QString otherState;
    {
        QWidget* donor = createControl(classId);
        fillControl(donor, QStringLiteral("Other "), 12, 6);
        donor->setProperty("Enabled", false);
        otherState = donor->property("State").toString();
        delete donor;
    }

    QWidget* probe = createControl(classId);
    const QList<QMetaMethod> events = controlSignals(probe);
    delete probe;
    QVERIFY(!events.isEmpty());

    for (const QMetaMethod& event : events) {
        Form form(classId);
        Host host;
        host.control = form.control;
        host.action = action;
        host.replacementState = otherState;
        const QMetaMethod handle = host.metaObject()->method(host.metaObject()->indexOfSlot("handle()"));
        QVERIFY(QObject::connect(form.control, event, &host, handle));
        use(form, input);
        // Whatever is left of the form takes the events the handler's work left behind.
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (host.heard == 0)
            continue;
        m_raised[classId].insert(event.name());
        if (action == Action::Delete)
            QVERIFY2(form.control.isNull(), event.methodSignature().constData());
        else
            QVERIFY2(!form.control.isNull(), event.methodSignature().constData());
    }
    // The host's own later calls may find the items gone ("Subscript out of range"); nothing else.
    QStringList reports = errors.summary();
    if (input == Input::Code && action != Action::Delete)
        reports.removeIf([](const QString& r) { return r.endsWith(QLatin1String(":9")); });
    QCOMPARE(reports, QStringList());
}

void TestHostileHandlers::theUserAndTheCodeRaisedEveryEvent()
{
    // What the script does not do: finish editing a day cell, leave a date box holding no date,
    // scroll a list box's entries, drag.
    const QHash<QString, QByteArrayList> notRaised = {
        {QStringLiteral("Quorvex.Calendar"), {"AfterDayCellEdit"}},
        {QStringLiteral("Quorvex.DateBox"), {"DateChangeError"}},
        {QStringLiteral("Quorvex.PickList"),
         {"Scroll", "OLECompleteDrag", "OLEDragDrop", "OLEDragOver", "OLEGiveFeedback", "OLESetData", "OLEStartDrag"}},
    };
    if (m_raised.isEmpty())
        QSKIP("Reads what the table above raised; run it with the table.");
    for (const QString& classId : everyControl) {
        QWidget* probe = createControl(classId);
        QByteArrayList missed;
        for (const QMetaMethod& event : controlSignals(probe))
            if (!m_raised.value(classId).contains(event.name()))
                missed << event.name();
        delete probe;
        QCOMPARE(missed, notRaised.value(classId));
    }
}

QUORVEX_TEST_MAIN(TestHostileHandlers)
#include "tst_hostilehandlers.moc"
