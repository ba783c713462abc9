/*
 * Drives the Tidewell demo end to end: the MDI main window's menus, its child calendar windows,
 * the status-line timer, printing, day and month pictures, the About box, the splash window and
 * the CNameCol name collection. Each test gets a new Dialogs (scripted answers that also record
 * message-box titles), a new ErrorRecorder and a new shown frmMDI from init(); cleanup() destroys
 * them again. The helpers reach the calendar through its dynamic properties and meta-invoked
 * "Item" calls rather than typed members. Menu item states are worked out when a menu is about to
 * show, so tests call openMenu before reading an item's enabled or checked state.
 */
#include "testfixture.h"

#include "frmchild.h"
#include "frmmdi.h"
#include "frmsplash.h"
#include "namecol.h"
#include "programinfo.h"

#include <quorvex/aboutbox.h>
#include <quorvex/application.h>
#include <quorvex/errors.h>
#include <quorvex/picture.h>
#include <quorvex/private/surface_p.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

using namespace tidewell;
using quorvex::test::ErrorRecorder;
using quorvex::test::ScriptedDialogs;

namespace {

// The scripted dialogs, also keeping the titles of the message boxes.
class Dialogs : public ScriptedDialogs
{
public:
    // Records the title and runs the hook before the base class answers, so the hook sees the
    // program's state while the box is up.
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        titles << title;
        if (onMessage)
            onMessage();
        return ScriptedDialogs::messageBox(prompt, style, title);
    }
    // Message-box titles in the order they came, alongside the prompts the base class keeps.
    QStringList titles;
    // Optional hook run for each message box; tests use it to take a snapshot at that moment.
    std::function<void()> onMessage;
};

// A missing name aborts the whole run with the name printed, instead of failing later on a null
// action.
QAction* item(const frmMDI& main, const QString& name)
{
    auto* action = main.findChild<QAction*>(name);
    if (!action)
        qFatal("no menu item %s", qPrintable(name));
    return action;
}

QMenu* menu(const frmMDI& main, const QString& name)
{
    auto* found = main.findChild<QMenu*>(name);
    if (!found)
        qFatal("no menu %s", qPrintable(name));
    return found;
}

// What the user gets by clicking a menu title: the menu works out its items' states.
void openMenu(const frmMDI& main, const QString& name) { Q_EMIT menu(main, name)->aboutToShow(); }

// Opens the menu first so that the item's state is worked out, then triggers the item as a click
// would.
void choose(const frmMDI& main, const QString& menuName, const QString& itemName)
{
    openMenu(main, menuName);
    item(main, itemName)->trigger();
}

QString status(const frmMDI& main) { return main.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); }

// Reads a dynamic or meta property by name; an absent property gives an invalid QVariant.
QVariant prop(const QObject* object, const char* name) { return object->property(name); }

// A property holding an object pointer; null when the property is missing or holds something else.
QObject* object(const QObject* owner, const char* name) { return prop(owner, name).value<QObject*>(); }

// Calls Item(day) on the calendar's Days collection through the meta-object; if the call fails,
// element stays null.
QObject* dayOf(QWidget* calendar, int day)
{
    QObject* element = nullptr;
    QMetaObject::invokeMethod(object(calendar, "Days"), "Item", Q_RETURN_ARG(QObject*, element), Q_ARG(int, day));
    return element;
}

// As dayOf, but for the MonthPictures collection, keyed by month.
QObject* monthPictureOf(QWidget* calendar, int month)
{
    QObject* element = nullptr;
    QMetaObject::invokeMethod(object(calendar, "MonthPictures"), "Item", Q_RETURN_ARG(QObject*, element),
                              Q_ARG(int, month));
    return element;
}

// An empty Picture when the element has no picture set.
quorvex::Picture pictureOf(const QObject* element) { return prop(element, "Picture").value<quorvex::Picture>(); }

// The calendar's drawing surface, found by its object name; mouse tests click on it.
QWidget* surfaceOf(QWidget* calendar) { return calendar->findChild<QWidget*>(QStringLiteral("picScreen")); }

} // namespace

// Tests share no state across runs: every test slot starts from a main window made by init().
class TestTidewell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menuCaptionsAndShortcuts_data();
    void menuCaptionsAndShortcuts();
    void menuStates_data();
    void menuStates();
    void windowMenuListsTheChildren();
    void tileArrangesSideBySideOrStacked_data();
    void tileArrangesSideBySideOrStacked();
    void newChildCaptionAndTooltips();
    void statusLineShowsEventsThenReady();
    void twoQuickEventsKeepOnlyTheLater();
    void enableAndGridInsetToggle();
    void printRestoresTheCalendar_data();
    void printRestoresTheCalendar();
    void printOptionsCancelledChangesNothing();
    void dayPictureNeedsASelectedDay();
    void dayPictureFromTheChosenIcon();
    void monthPictureCancelledOrUnreadableIsSilent_data();
    void monthPictureCancelledOrUnreadableIsSilent();
    void propertiesShowsThePropertyWindow();
    void aboutBoxOfTheProgram();
    void childPublicMembers();
    void exitClosesTheMainWindow();
    void splashShowsTheProgramAndClosesOnItsTimer();

    void nameColKeepsNamesSorted_data();
    void nameColKeepsNamesSorted();
    void nameColBeforeAndAfter_data();
    void nameColBeforeAndAfter();
    void nameColFailuresGoToTheCaller_data();
    void nameColFailuresGoToTheCaller();
    void nameColExistsAndFileSize();
    void reportDemoErrorBox();

private:
    // Opens a child the way the user does, from File > New.
    frmChild* newChild();
    QWidget* calendar() { return m_main->ActiveForm()->Calendar1(); }

    // Reset in cleanup() before the recorder and the dialogs, so the main window is destroyed
    // while both still exist.
    std::unique_ptr<frmMDI> m_main;
    // Scripted answers for dialogs, file choices and message boxes, plus the hooks a test sets.
    std::unique_ptr<Dialogs> m_dialogs;
    // Collects the errors reported while a test runs; tests expect it empty unless a failure is on
    // purpose.
    std::unique_ptr<ErrorRecorder> m_errors;
};

void TestTidewell::init()
{
    // The test runner is the application: closing the main window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Made before the main window, so the scripted dialogs and the recorder are already in place
    // when it is built.
    m_dialogs = std::make_unique<Dialogs>();
    m_errors = std::make_unique<ErrorRecorder>();
    m_main = std::make_unique<frmMDI>();
    m_main->show();
    // Mouse and geometry checks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestTidewell::cleanup()
{
    // Explicit order: the main window goes first, then the recorder and the dialogs.
    m_main.reset();
    m_errors.reset();
    m_dialogs.reset();
}

// Returns null if File > New left no active child; callers check that with QVERIFY where it
// matters.
frmChild* TestTidewell::newChild()
{
    choose(*m_main, QStringLiteral("mnuFile"), QStringLiteral("mnuFileNew"));
    // The new child becomes the active form, so it can be taken from there.
    frmChild* child = m_main->ActiveForm();
    if (child) // the layout the mouse relies on comes from a full repaint
        QMetaObject::invokeMethod(child->Calendar1(), "Refresh");
    return child;
}

// ---- menus ----

void TestTidewell::menuCaptionsAndShortcuts_data()
{
    // Object name of the menu or action; the caption holds the & mnemonic marker.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    // An empty sequence, for items with no shortcut.
    const QKeySequence none;
    QTest::newRow("File") << "mnuFile"
                          << "File" << none;
    QTest::newRow("New") << "mnuFileNew"
                         << "&New" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Print") << "mnuFilePrint"
                           << "&Print" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Preview") << "mnuFilePreview"
                             << "Pre&view" << none;
    QTest::newRow("Properties") << "mnuFileProperties"
                                << "P&roperties" << none;
    QTest::newRow("Exit") << "mnuFileExit"
                          << "E&xit" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("Calendar") << "mnuCalendar"
                              << "&Calendar" << none;
    QTest::newRow("Day picture") << "mnuCalendarDayPicture"
                                 << "Change &Day Picture..." << none;
    QTest::newRow("Month picture") << "mnuCalendarMonthPicture"
                                   << "Change &Month Picture..." << none;
    QTest::newRow("Enable") << "mnuCalendarEnable"
                            << "&Enable" << none;
    QTest::newRow("Grid inset") << "mnuCalendarGridInset"
                                << "Grid Inset" << none;
    QTest::newRow("Window") << "mnuWindow"
                            << "&Window" << none;
    QTest::newRow("Cascade") << "mnuWindowCascade"
                             << "&Cascade" << none;
    QTest::newRow("Tile horizontally") << "mnuWindowTileHorizontal"
                                       << "Tile &Horizontally" << none;
    QTest::newRow("Tile vertically") << "mnuWindowTileVertical"
                                     << "Tile &Vertically" << none;
    QTest::newRow("Arrange icons") << "mnuWindowArrangeIcons"
                                   << "&Arrange Icons" << none;
    QTest::newRow("Windows") << "mnuWindowList"
                             << "Windows" << none;
    QTest::newRow("Help") << "mnuHelp"
                          << "&Help" << none;
    QTest::newRow("Contents") << "mnuHelpContents"
                              << "&Contents" << none;
    QTest::newRow("Search") << "mnuHelpSearch"
                            << "&Search" << none;
    QTest::newRow("About") << "mnuHelpAbout"
                           << "&About" << none;
}

void TestTidewell::menuCaptionsAndShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    // Menu titles have only a caption; the shortcut column is not checked for them.
    if (auto* title = m_main->findChild<QMenu*>(name)) {
        QCOMPARE(title->title(), caption);
        return;
    }
    // The other names must be actions; item() aborts the run if one is missing.
    QCOMPARE(item(*m_main, name)->text(), caption);
    QCOMPARE(item(*m_main, name)->shortcut(), shortcut);
}

void TestTidewell::menuStates_data()
{
    // Each item is checked twice, once with no child window and once with one.
    QTest::addColumn<bool>("withChild");
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    // Tags come out as "none: mnuFileNew" or "child: mnuFileNew", so the two passes stay apart.
    for (const bool child : {false, true}) {
        const char* tag = child ? "child" : "none";
        const auto row = [&](const char* menuName, const char* name, bool enabled, bool checked) {
            QTest::addRow("%s: %s", tag, name) << child << menuName << name << enabled << checked;
        };
        row("mnuFile", "mnuFileNew", true, false);
        // Passing `child` as `enabled` says the item works only while a child window is open.
        row("mnuFile", "mnuFilePrint", child, false);
        row("mnuFile", "mnuFilePreview", child, false);
        row("mnuFile", "mnuFileProperties", child, false);
        row("mnuFile", "mnuFileExit", true, false);
        row("mnuCalendar", "mnuCalendarDayPicture", child, false);
        row("mnuCalendar", "mnuCalendarMonthPicture", child, false);
        row("mnuCalendar", "mnuCalendarEnable", child, child); // a new calendar is enabled
        row("mnuCalendar", "mnuCalendarGridInset", child, false);
        // Contents and Search stay disabled either way.
        row("mnuHelp", "mnuHelpContents", false, false);
        row("mnuHelp", "mnuHelpSearch", false, false);
        // About is enabled even with no child window.
        row("mnuHelp", "mnuHelpAbout", true, false);
    }
}

void TestTidewell::menuStates()
{
    QFETCH(bool, withChild);
    QFETCH(QString, menuName);
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    // Open every menu once before, so that the states are computed afresh, not left over.
    for (const char* each : {"mnuFile", "mnuCalendar", "mnuWindow", "mnuHelp"})
        openMenu(*m_main, QLatin1String(each));
    // The child is made after the menus were first opened, so its states must come from the menu
    // opened next.
    if (withChild)
        QVERIFY(newChild());
    // Only the item's own menu is opened again, which is when its states get worked out.
    openMenu(*m_main, menuName);
    QCOMPARE(item(*m_main, name)->isEnabled(), enabled);
    QCOMPARE(item(*m_main, name)->isChecked(), checked);
}

void TestTidewell::windowMenuListsTheChildren()
{
    // The first child keeps the untitled caption.
    newChild();
    // The second child is the active one, so its entry is the checked one.
    frmChild* second = newChild();
    second->setFileName(QStringLiteral("tides.cal"));
    openMenu(*m_main, QStringLiteral("mnuWindow"));
    QStringList entries;
    for (QAction* action : menu(*m_main, QStringLiteral("mnuWindow"))->actions()) {
        // Only the per-window entries are listed; the fixed commands of the menu are skipped.
        if (!action->objectName().startsWith(QLatin1String("mnuWindowEntry")))
            continue;
        // A checked entry gets " *", to mark the active window in the list.
        entries << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
    }
    // Entries are numbered with a mnemonic, in creation order.
    QCOMPARE(entries, QStringList({"&1 <New Calendar>", "&2 tides.cal *"}));

    // Choosing an entry activates that window; reopening does not repeat the list.
    item(*m_main, QStringLiteral("mnuWindowEntry1"))->trigger();
    QCOMPARE(m_main->ActiveForm()->windowTitle(), QStringLiteral("<New Calendar>"));
    openMenu(*m_main, QStringLiteral("mnuWindow"));
    // Six fixed actions plus one entry per child: rebuilding the list on a second opening adds no
    // duplicates.
    QCOMPARE(menu(*m_main, QStringLiteral("mnuWindow"))->actions().size(), 6 + 2);
}

void TestTidewell::tileArrangesSideBySideOrStacked_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("sideBySide");
    // Tiling horizontally stacks the windows; vertically puts them side by side.
    QTest::newRow("horizontally") << "mnuWindowTileHorizontal" << false;
    QTest::newRow("vertically") << "mnuWindowTileVertical" << true;
}

void TestTidewell::tileArrangesSideBySideOrStacked()
{
    QFETCH(QString, command);
    QFETCH(bool, sideBySide);
    newChild();
    newChild();
    choose(*m_main, QStringLiteral("mnuWindow"), command);
    // Creation order, so index 0 is the first child made.
    const QList<QMdiSubWindow*> windows = m_main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    const QSize area = m_main->mdiArea()->viewport()->size();
    QCOMPARE(windows.size(), 2);
    const QRect first = windows.at(0)->geometry();
    const QRect second = windows.at(1)->geometry();
    if (sideBySide) {
        // Side by side in an 800 × 600 viewport: the first window is (0, 0, 400, 600) and the
        // second starts at x 400.
        QCOMPARE(first, QRect(0, 0, area.width() / 2, area.height()));
        QCOMPARE(second.left(), first.right() + 1);
        QCOMPARE(second.height(), area.height());
    } else {
        // Stacked: the first takes the full width and half the height, and the second starts on
        // the row below.
        QCOMPARE(first, QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(second.top(), first.bottom() + 1);
        QCOMPARE(second.width(), area.width());
    }
}

// ---- child windows ----

void TestTidewell::newChildCaptionAndTooltips()
{
    // Made through the File menu, as the user would.
    frmChild* child = newChild();
    QVERIFY(child);
    QCOMPARE(child->windowTitle(), QStringLiteral("<New Calendar>"));
    // The MDI area's current sub-window carries the same caption as the child.
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("<New Calendar>"));
    QWidget* cal = child->Calendar1();
    QCOMPARE(cal->objectName(), QStringLiteral("Calendar1"));
    // The calendar fills the child window.
    QCOMPARE(cal->geometry(), child->rect());
    // A new calendar uses an 8.25-point font.
    QCOMPARE(prop(cal, "Font").value<QFont>().pointSizeF(), 8.25);
    // Days is a collection object reached through a property; Count gives its number of items.
    const int count = prop(object(cal, "Days"), "Count").toInt();
    QCOMPARE(count, 31);
    // Days 1, 5 and 31 cover the first, a middle and the last item.
    for (const int day : {1, 5, 31})
        QCOMPARE(prop(dayOf(cal, day), "ToolTipText").toString(), QStringLiteral("Day %1").arg(day));

    // Every new child is named alike, and follows its window's size.
    frmChild* another = newChild();
    QCOMPARE(another->windowTitle(), QStringLiteral("<New Calendar>"));
    // Resizes the MDI sub-window, the child's parent; the calendar must follow the child's new
    // size.
    another->parentWidget()->resize(400, 330);
    QCOMPARE(another->Calendar1()->geometry(), another->rect());
    // Making children and resizing them reports no error.
    QCOMPARE(m_errors->summary(), QStringList());
}

void TestTidewell::statusLineShowsEventsThenReady()
{
    QTimer* timer = m_main->findChild<QTimer*>(QStringLiteral("tmrStatus"));
    QVERIFY(timer);
    // Each status message is shown for one second.
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive()); // running from the start
    // Emits the timer's timeout directly, so the test runs without waiting a real second.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(status(*m_main), QStringLiteral("Ready"));
    // Once the status is back to Ready, the timer stops until the next event.
    QVERIFY(!timer->isActive());

    QWidget* cal = newChild()->Calendar1();
    // A new window shows the current month.
    const QDate today = QDate::currentDate();
    QCOMPARE(prop(cal, "Year").toInt(), today.year());
    // The calendar's Month is zero-based: March is 2.
    QCOMPARE(prop(cal, "Month").toInt(), today.month() - 1);
    QWidget* surface = surfaceOf(cal);
    QVERIFY(surface);
    // A click in the middle of the surface lands on a day cell and selects it.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, surface->rect().center());
    // SelDay 0 means no day is selected, so any other value shows the click took a day.
    QVERIFY(prop(cal, "SelDay").toInt() != 0);
    QCOMPARE(status(*m_main), QStringLiteral("DayClick"));
    // Each new message restarts the timer.
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(status(*m_main), QStringLiteral("Ready"));

    // Changing Month from code also raises the event, and the status shows the old and new values.
    cal->setProperty("Month", 3);
    QCOMPARE(status(*m_main), QStringLiteral("MonthChange:OldMonth=%1  NewMonth=3").arg(today.month() - 1));
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(status(*m_main), QStringLiteral("Ready"));
    QVERIFY(!timer->isActive());
}

void TestTidewell::twoQuickEventsKeepOnlyTheLater()
{
    QTimer* timer = m_main->findChild<QTimer*>(QStringLiteral("tmrStatus"));
    QWidget* cal = newChild()->Calendar1();
    // Changing Year from code puts its own message in the status line.
    cal->setProperty("Year", 2001);
    QCOMPARE(status(*m_main), QStringLiteral("YearChange"));
    // Stopping the timer stands for time having passed since the first message.
    timer->stop(); // as if most of a second had passed
    cal->setProperty("SelDay", 7);
    QCOMPARE(status(*m_main), QStringLiteral("SelDayChange"));
    QVERIFY(timer->isActive()); // the later message has its own full second
    // A remaining time above 900 of 1000 ms shows the timer was restarted for the later message,
    // not left to finish the first one's second.
    QCOMPARE(timer->remainingTime() > 900, true);
}

void TestTidewell::enableAndGridInsetToggle()
{
    QWidget* cal = newChild()->Calendar1();
    QAction* enable = item(*m_main, QStringLiteral("mnuCalendarEnable"));
    QAction* inset = item(*m_main, QStringLiteral("mnuCalendarGridInset"));

    // A new calendar is enabled, so the first choice disables it.
    choose(*m_main, QStringLiteral("mnuCalendar"), QStringLiteral("mnuCalendarEnable"));
    QCOMPARE(prop(cal, "Enabled").toBool(), false);
    // The check mark is read only after reopening the menu, where it is recomputed from the
    // calendar.
    openMenu(*m_main, QStringLiteral("mnuCalendar"));
    QCOMPARE(enable->isChecked(), false);
    // Triggering the same item again toggles it back on.
    enable->trigger();
    QCOMPARE(prop(cal, "Enabled").toBool(), true);

    // Grid inset starts off, so the first choice turns it on.
    choose(*m_main, QStringLiteral("mnuCalendar"), QStringLiteral("mnuCalendarGridInset"));
    QCOMPARE(prop(cal, "GridInset").toBool(), true);
    openMenu(*m_main, QStringLiteral("mnuCalendar"));
    QCOMPARE(inset->isChecked(), true);
    inset->trigger();
    QCOMPARE(prop(cal, "GridInset").toBool(), false);

    // The menu follows a calendar changed from elsewhere.
    cal->setProperty("GridInset", true);
    // The check mark comes from the calendar when the menu opens, not from the last menu choice.
    openMenu(*m_main, QStringLiteral("mnuCalendar"));
    QCOMPARE(inset->isChecked(), true);
    QCOMPARE(m_errors->summary(), QStringList());
}

// ---- printing ----

void TestTidewell::printRestoresTheCalendar_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Printing to a file in an existing folder completes.
    QTest::newRow("completed") << true << "Printing Complete!"
                               << "Done";
    // The file's folder does not exist, so printing fails and the message says it was cancelled.
    QTest::newRow("GoPrint fails") << false << "Printing Canceled!"
                                   << "Canceled";
}

void TestTidewell::printRestoresTheCalendar()
{
    QFETCH(bool, folderExists);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The second row names a file in a subfolder that is never made.
    const QString pdf = dir.path() + (folderExists ? QStringLiteral("/out.pdf") : QStringLiteral("/missing/out.pdf"));

    frmChild* child = newChild();
    QWidget* cal = child->Calendar1();
    // A selected day that must survive printing.
    cal->setProperty("SelDay", 12);
    // The calendar's size before printing, which must come back afterwards.
    const QSize fitted = cal->size();
    QObject* options = object(cal, "PrintOptions");
    QVERIFY(options);

    // The user picks a PDF file and half a page.
    QStringList shown;
    // Sets printer, file and zoom in the print options dialog; if any of the three controls is
    // missing it cancels, which also makes the message checks fail.
    m_dialogs->modalHandler = [&](QDialog* dialog) {
        shown << dialog->objectName();
        auto* printer = dialog->findChild<QComboBox*>(QStringLiteral("cboPrinter"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("txtFile"));
        auto* zoom = dialog->findChild<QSpinBox*>(QStringLiteral("spnZoom"));
        // Cancels if any of the three controls is missing.
        if (!printer || !file || !zoom)
            return int(QDialog::Rejected);
        printer->setCurrentIndex(printer->findText(QStringLiteral("PDF file")));
        file->setText(pdf);
        zoom->setValue(50);
        return int(QDialog::Accepted);
    };
    // While the result shows, the calendar is still the hidden, flat, footless page.
    struct Seen
    {
        // Each default is the opposite of what the checks expect, so the test fails if no message
        // box ever came.
        bool visible = true;
        QSize size;
        QSize drawn; // the calendar's drawing surface: it knows its page size
        bool hasFooter = true;
        int appearance = 1;
    } seen;
    const auto* surface = cal->findChild<quorvex::Surface*>();
    m_dialogs->onMessage = [&] {
        // Taken while the result message is up, i.e. while the calendar is still set up as the
        // page.
        seen = {cal->isVisible(), cal->size(), surface->size(), prop(cal, "HasFooter").toBool(),
                prop(cal, "Appearance").toInt()};
    };

    choose(*m_main, QStringLiteral("mnuFile"), QStringLiteral("mnuFilePrint"));

    QCOMPARE(shown, QStringList({"frmPrintOptions"}));
    QCOMPARE(m_dialogs->messages, QStringList({message}));
    QCOMPARE(m_dialogs->titles, QStringList({title}));
    // The calendar is hidden while it is a page.
    QCOMPARE(seen.visible, false);
    QCOMPARE(
        seen.size,
        QSize(50 * prop(options, "PrintableWidth").toInt() / 100, 50 * prop(options, "PrintableHeight").toInt() / 100));
    // The surface already has the page size, so the calendar draws and prints at it.
    QCOMPARE(seen.drawn, seen.size); // told while hidden, so it draws (and prints) at the page's size
    QCOMPARE(seen.hasFooter, false);
    QCOMPARE(seen.appearance, 0);
    // Only a completed print leaves a non-empty PDF.
    QCOMPARE(QFileInfo(pdf).size() > 0, folderExists);
    // The recorder stays empty only when printing completed.
    QCOMPARE(m_errors->reports.isEmpty(), folderExists); // the calendar reports its own failure

    // After printing, the footer, 3-D look, selected day, size and visibility are all back as they
    // were.
    QCOMPARE(prop(cal, "HasFooter").toBool(), true);
    QCOMPARE(prop(cal, "Appearance").toInt(), 1);
    QCOMPARE(prop(cal, "SelDay").toInt(), 12);
    QCOMPARE(cal->size(), fitted);
    QCOMPARE(cal->size(), child->size());
    QVERIFY(cal->isVisible());
    // The zoom goes back to 100 after printing, even though the dialog set 50.
    QCOMPARE(prop(options, "Zoom").toInt(), 100);
    // The mouse pointer is back to its default, 0.
    QCOMPARE(quorvex::applicationMousePointer(), 0);
}

void TestTidewell::printOptionsCancelledChangesNothing()
{
    frmChild* child = newChild();
    QWidget* cal = child->Calendar1();
    cal->setProperty("SelDay", 9);
    // Flat look before printing, so a restore would show as a change.
    cal->setProperty("Appearance", 0);
    const QSize before = cal->size();
    int modals = 0;
    // Cancels the print options dialog and counts how often it was shown.
    m_dialogs->modalHandler = [&](QDialog*) {
        ++modals;
        return int(QDialog::Rejected);
    };

    choose(*m_main, QStringLiteral("mnuFile"), QStringLiteral("mnuFilePrint"));

    // The options dialog came once, and no message box followed.
    QCOMPARE(modals, 1);
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(prop(cal, "Appearance").toInt(), 0); // not even restored to 3-D: nothing ran
    QCOMPARE(prop(cal, "SelDay").toInt(), 9);
    QCOMPARE(cal->size(), before);
    QVERIFY(cal->isVisible());
}

// ---- pictures ----

void TestTidewell::dayPictureNeedsASelectedDay()
{
    QWidget* cal = newChild()->Calendar1();
    // A new calendar has no day selected.
    QCOMPARE(prop(cal, "SelDay").toInt(), 0);
    // The file is queued but must stay unused: with no selected day no file dialog comes up.
    m_dialogs->filesToOpen.enqueue(pictureFolder() + QStringLiteral("/shell.ico"));
    choose(*m_main, QStringLiteral("mnuCalendar"), QStringLiteral("mnuCalendarDayPicture"));
    QCOMPARE(m_dialogs->fileDialogs.size(), 0);
    QCOMPARE(m_dialogs->messages, QStringList());
    // No day of the month got a picture.
    for (int day = 1; day <= 31; ++day)
        QVERIFY(pictureOf(dayOf(cal, day)).isEmpty());
}

void TestTidewell::dayPictureFromTheChosenIcon()
{
    // The folder the file dialog should open in.
    setPictureFolder(samplePictureFolder());
    QWidget* cal = newChild()->Calendar1();
    cal->setProperty("SelDay", 5);
    m_dialogs->filesToOpen.enqueue(pictureFolder() + QStringLiteral("/shell.ico"));
    choose(*m_main, QStringLiteral("mnuCalendar"), QStringLiteral("mnuCalendarDayPicture"));

    QCOMPARE(m_dialogs->fileDialogs.size(), 1);
    const quorvex::FileDialogOptions asked = m_dialogs->fileDialogs.constFirst();
    // The dialog starts in the picture folder set above.
    QCOMPARE(asked.initialDir, samplePictureFolder());
    // The dialog is asked to raise an error on cancel.
    QVERIFY(asked.cancelError);
    QCOMPARE(asked.fileName, QStringLiteral("*.ico"));
    QCOMPARE(asked.title, QStringLiteral("Open"));
    QCOMPARE(asked.defaultExt, QStringLiteral("ico"));
    QCOMPARE(asked.filter, QStringLiteral("Icons (*.ico)"));
    QCOMPARE(asked.flags, 0x80804);
    // The 32 × 32 icon goes on the selected day, 5, and on no other day.
    QCOMPARE(pictureOf(dayOf(cal, 5)).size(), QSize(32, 32));
    QVERIFY(pictureOf(dayOf(cal, 6)).isEmpty());
}

void TestTidewell::monthPictureCancelledOrUnreadableIsSilent_data()
{
    QTest::addColumn<QString>("answer"); // empty: the user cancels
    QTest::newRow("cancelled") << QString();
    QTest::newRow("not a picture") << QStringLiteral("notes.txt");
    QTest::newRow("missing") << QStringLiteral("gone.bmp");
}

void TestTidewell::monthPictureCancelledOrUnreadableIsSilent()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    // A text file with a readable name but no picture in it.
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("high water 06:12");
    notes.close();
    QWidget* cal = newChild()->Calendar1();
    cal->setProperty("Month", 4);
    // An empty entry is the cancel answer; other names resolve in the temporary folder, where
    // gone.bmp is never created.
    m_dialogs->filesToOpen.enqueue(answer.isEmpty() ? QString() : dir.filePath(answer));
    choose(*m_main, QStringLiteral("mnuCalendar"), QStringLiteral("mnuCalendarMonthPicture"));

    QCOMPARE(m_dialogs->fileDialogs.size(), 1);
    const quorvex::FileDialogOptions asked = m_dialogs->fileDialogs.constFirst();
    // The month picture dialog defaults to .bmp and offers bitmaps, icons and gifs.
    QCOMPARE(asked.defaultExt, QStringLiteral("bmp"));
    QCOMPARE(asked.filter,
             QStringLiteral("Picture Formats (*.bmp;*.ico;*.gif)|*.bmp;*.ico;*.gif|Bitmaps (*.bmp)|"
                            "*.bmp|Icons (*.ico)|*.ico|Gifs (*.gif)|*.gif"));
    QCOMPARE(asked.flags, 0x80804);
    QVERIFY(asked.cancelError);
    // Cancelling, a non-picture and a missing file all pass without a message box or a reported
    // error.
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(m_errors->summary(), QStringList());
    // Month 4 is May in the zero-based Month, and its picture is item 5 of MonthPictures.
    QVERIFY(pictureOf(monthPictureOf(cal, 5)).isEmpty());

    // The same command with a picture fills the shown month (May: item 5).
    m_dialogs->filesToOpen.enqueue(samplePictureFolder() + QStringLiteral("/hills.bmp"));
    // A readable bitmap fills the shown month's picture at the bitmap's size.
    choose(*m_main, QStringLiteral("mnuCalendar"), QStringLiteral("mnuCalendarMonthPicture"));
    QCOMPARE(pictureOf(monthPictureOf(cal, 5)).size(), QSize(120, 80));
}

void TestTidewell::propertiesShowsThePropertyWindow()
{
    newChild();
    QStringList shown;
    // Records the class of every modal dialog and closes it.
    m_dialogs->modalHandler = [&](QDialog* dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    };
    choose(*m_main, QStringLiteral("mnuFile"), QStringLiteral("mnuFileProperties"));
    // Exactly one modal dialog, the property window.
    QCOMPARE(shown.size(), 1); // shown modally: the argument false
    QCOMPARE(m_errors->summary(), QStringList());
    QCOMPARE(m_dialogs->messages, QStringList());
}

// ---- About, splash, exit ----

void TestTidewell::aboutBoxOfTheProgram()
{
    struct Seen
    {
        QString caption, title;
        QSize icon;
        int commentsTop = 0, whiteLine = 0, greyToWhite = 0;
    } seen;
    m_dialogs->modalHandler = [&](QDialog* dialog) {
        // Returns an empty QRect when a control is missing, so its compare fails instead of
        // crashing.
        const auto geometry = [dialog](const char* name) {
            const auto* w = dialog->findChild<QWidget*>(QLatin1String(name));
            return w ? w->geometry() : QRect();
        };
        seen.caption = dialog->windowTitle();
        const auto* title = dialog->findChild<QLabel*>(QStringLiteral("lblTitle"));
        seen.title = title ? title->text() : QString();
        // Read while the box is open; once it closes the picture is cleared.
        seen.icon = quorvex::aboutPicture().size();
        seen.commentsTop = geometry("lblDescription").top();
        seen.whiteLine = geometry("linWhite").height();
        // Vertical distance from the grey line's top to the white line's top.
        seen.greyToWhite = geometry("linWhite").top() - geometry("linGrey").top();
        return int(QDialog::Accepted);
    };
    choose(*m_main, QStringLiteral("mnuHelp"), QStringLiteral("mnuHelpAbout"));

    // The caption is "About " followed by the program title.
    QCOMPARE(seen.caption, QStringLiteral("About Quorvex Tidewell"));
    QCOMPARE(seen.title, QStringLiteral("Quorvex Tidewell"));
    QCOMPARE(seen.icon, QSize(32, 32));
    // 1305 / 15 = 87, scaled by 1.448818 gives 126.05, so the description's top is 126.
    QCOMPARE(seen.commentsTop, qRound(1305 * 1.448818 / 15));
    QCOMPARE(seen.whiteLine, 2);
    // 10 / 15 × 1.448818 ≈ 0.97, which rounds to 1.
    QCOMPARE(seen.greyToWhite, qRound(10 * 1.448818 / 15));
    // Checked after choose() returns, i.e. after the box has closed.
    QVERIFY(quorvex::aboutPicture().isEmpty()); // cleared once the box closed
}

void TestTidewell::childPublicMembers()
{
    frmChild* child = newChild();
    // Setting the file name also sets the window caption.
    child->setFileName(QStringLiteral("harbour.cal"));
    QCOMPARE(child->windowTitle(), QStringLiteral("harbour.cal"));
    QCOMPARE(child->FileName(), QStringLiteral("harbour.cal"));

    QWidget* cal = child->Calendar1();
    // Dirty is read from the calendar's own property.
    cal->setProperty("Dirty", false);
    QCOMPARE(child->Dirty(), false);
    // Changing a calendar property marks it dirty again.
    cal->setProperty("HasFooter", false);
    QCOMPARE(child->Dirty(), true);

    QObject* options = object(cal, "PrintOptions");
    // 40 percent of the printable area: the calendar is resized to 40 × width / 100 by 40 × height
    // / 100.
    child->MakePageSizeMultiple(40);
    QCOMPARE(
        cal->size(),
        QSize(40 * prop(options, "PrintableWidth").toInt() / 100, 40 * prop(options, "PrintableHeight").toInt() / 100));
    // Not while minimised.
    const QSize page40 = child->parentWidget()->size();
    child->parentWidget()->showMinimized();
    // Ignored while minimised: restoring brings back the 40 percent size, not 20 percent.
    child->MakePageSizeMultiple(20);
    child->parentWidget()->showNormal();
    QCOMPARE(child->parentWidget()->size(), page40);
}

void TestTidewell::exitClosesTheMainWindow()
{
    newChild();
    // Exit hides the main window; init() turned off quitting on the last window, so the runner
    // goes on.
    choose(*m_main, QStringLiteral("mnuFile"), QStringLiteral("mnuFileExit"));
    QVERIFY(!m_main->isVisible());
}

void TestTidewell::splashShowsTheProgramAndClosesOnItsTimer()
{
    frmSplash splash;
    // At 15 twips per pixel: 7815 / 15 = 521 and 3255 / 15 = 217.
    QCOMPARE(splash.size(), QSize(521, 217)); // 7815 x 3255 twips
    const ProgramInfo info = programInfo();
    const auto text = [&](const char* name) { return splash.findChild<QLabel*>(QLatin1String(name))->text(); };
    // The product label joins the company name and the title with a space.
    QCOMPARE(text("lblProductName"), info.companyName + QLatin1Char(' ') + info.title);
    QCOMPARE(text("lblVersion"),
             QStringLiteral("Version: %1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision));
    QCOMPARE(text("lblLegal"), info.legalCopyright);
    QCOMPARE(text("lblComments"), info.comments);

    // The band of tiles ends at the version label's bottom (1455 twips: 97 pixels) in an
    // etched line; below it the window is white.
    const QImage shot = splash.grab().toImage();
    const QImage tile = frmSplash::backgroundTile();
    QCOMPARE(tile.size(), QSize(250, 181));
    QCOMPARE(shot.pixelColor(3, 3), tile.pixelColor(3, 3));
    // 253 = 250 + 3, the same point in the second tile, since one tile is 250 wide.
    QCOMPARE(shot.pixelColor(253, 3), tile.pixelColor(3, 3)); // the second copy
    // Dark line at y 97, light line at y 98: the etched line under the tiles.
    QCOMPARE(shot.pixelColor(2, 97), splash.palette().color(QPalette::Dark));
    QCOMPARE(shot.pixelColor(2, 98), splash.palette().color(QPalette::Light));
    // Below the etched line the window is white.
    QCOMPARE(shot.pixelColor(2, 110), QColor(Qt::white));

    QCOMPARE(splash.timer()->interval(), 1500);
    QVERIFY(splash.timer()->isActive());
    // Emitting the timeout at once stands for the 1.5 seconds passing; the splash then closes as
    // accepted.
    QMetaObject::invokeMethod(splash.timer(), "timeout");
    QCOMPARE(splash.result(), int(QDialog::Accepted));
    QVERIFY(!splash.timer()->isActive());
}

// ---- CNameCol ----

void TestTidewell::nameColKeepsNamesSorted_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("order");
    // Sorting ignores case: "alpha" comes before "Beta" and "Gamma".
    QTest::newRow("mixed case") << QStringList{"Beta", "alpha", "Gamma"} << QStringList{"alpha", "Beta", "Gamma"};
    QTest::newRow("descending") << QStringList{"e", "d", "c", "b", "a"} << QStringList{"a", "b", "c", "d", "e"};
    // Each name goes into its sorted place, including the middle of the list.
    QTest::newRow("into the middle") << QStringList{"a", "c", "e", "g", "d", "b", "f"}
                                     << QStringList{"a", "b", "c", "d", "e", "f", "g"};
    QTest::newRow("one") << QStringList{"tide"} << QStringList{"tide"};
}

void TestTidewell::nameColKeepsNamesSorted()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, order);
    CNameCol names;
    for (const QString& name : added)
        names.Add(name);
    QStringList got;
    // Items are numbered from 1 to Count.
    for (int i = 1; i <= names.Count(); ++i)
        got << names.Item(i)->Name();
    QCOMPARE(got, order);
}

void TestTidewell::nameColBeforeAndAfter_data()
{
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<QStringList>("order");
    // Before position 1 puts z first.
    QTest::newRow("before position 1") << QVariant(1) << QVariant() << QStringList{"z", "b", "d"};
    QTest::newRow("after position 1") << QVariant() << QVariant(1) << QStringList{"b", "z", "d"};
    // Names match without regard to case: before "D" puts z ahead of "d".
    QTest::newRow("before name") << QVariant(QStringLiteral("D")) << QVariant() << QStringList{"b", "z", "d"};
    // After name "d" puts z last, after d.
    QTest::newRow("after name") << QVariant() << QVariant(QStringLiteral("d")) << QStringList{"b", "d", "z"};
}

void TestTidewell::nameColBeforeAndAfter()
{
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    QFETCH(QStringList, order);
    CNameCol names;
    names.Add(QStringLiteral("b"));
    names.Add(QStringLiteral("d"));
    names.Add(QStringLiteral("z"), before, after); // no sorting with a position
    QStringList got;
    for (int i = 1; i <= names.Count(); ++i)
        got << names.Item(i)->Name();
    QCOMPARE(got, order);
}

void TestTidewell::nameColFailuresGoToTheCaller_data()
{
    QTest::addColumn<int>("action");
    // The error number expected from the thrown quorvex::Error.
    QTest::addColumn<qint32>("number");
    // Empty means the description is not checked.
    QTest::addColumn<QString>("description");
    QTest::newRow("duplicate, other case")
        << 0 << 457 << "This key is already associated with an element of this collection";
    // The number is given as unsigned and stored as qint32.
    QTest::newRow("both positions") << 1 << qint32(0x8004000Cu)
                                    << "Can not specify both parameters 'Before' and 'After'";
    QTest::newRow("unknown name") << 2 << 5 << "";
    // Position 0 is outside the 1-based range.
    QTest::newRow("position 0") << 3 << 9 << "";
    // Position 3 is past the end of the two items.
    QTest::newRow("position past the end") << 4 << 9 << "";
    QTest::newRow("remove unknown name") << 5 << 5 << "";
}

void TestTidewell::nameColFailuresGoToTheCaller()
{
    QFETCH(int, action);
    QFETCH(qint32, number);
    QFETCH(QString, description);
    CNameCol names;
    names.Add(QStringLiteral("Beta"));
    names.Add(QStringLiteral("Delta"));
    // Indexed by the row's action; each entry makes one call that must throw.
    const std::function<void()> actions[] = {
        [&] { names.Add(QStringLiteral("BETA")); },
        [&] { names.Add(QStringLiteral("Gamma"), 1, 2); },
        [&] { names.Item(QStringLiteral("Gamma")); },
        [&] { names.Item(QVariant(0)); },
        [&] { names.Item(3); },
        [&] { names.Remove(QStringLiteral("Epsilon")); },
    };
    try {
        actions[action]();
        // Reached only when the call did not throw.
        QFAIL("no error");
    } catch (const quorvex::Error& e) {
        QCOMPARE(e.number(), number);
        if (!description.isEmpty())
            QCOMPARE(e.description(), description);
    }
    // A failed call leaves both names in place.
    QCOMPARE(names.Count(), qint16(2));
    // Errors are thrown to the caller, not reported to the recorder.
    QCOMPARE(m_errors->reports.size(), 0); // nothing reported by the collection itself
}

void TestTidewell::nameColExistsAndFileSize()
{
    CNameCol names;
    // An empty collection has no name, not even an empty one.
    QVERIFY(!names.Exists(QStringLiteral("anything")));
    QVERIFY(!names.Exists(QString()));
    // The total file size of an empty collection is 0.
    QCOMPARE(names.FileSize(), 0);

    QTemporaryDir dir;
    const QString hundred = dir.filePath(QStringLiteral("hundred.bin"));
    QFile file(hundred);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    names.Add(dir.filePath(QStringLiteral("missing.bin")));
    names.Add(hundred);
    // A file that does not exist counts as size -1.
    QCOMPARE(names.Item(dir.filePath(QStringLiteral("missing.bin")))->FileSize(), -1);
    // Sum of the items' sizes: 100 + (-1) = 99.
    QCOMPARE(names.FileSize(), 99);
    // Exists matches names without regard to case, so the upper-cased path is found.
    QVERIFY(names.Exists(hundred.toUpper()));
    QVERIFY(!names.Exists(dir.filePath(QStringLiteral("other.bin"))));

    // Remove with a number removes by position.
    names.Remove(1);
    QCOMPARE(names.Count(), qint16(1));
    names.Clear();
    QCOMPARE(names.Count(), qint16(0));
    // Clear empties the collection, so even a name that was there is no longer found.
    QVERIFY(!names.Exists(hundred));
}

void TestTidewell::reportDemoErrorBox()
{
    ReportDemoError(9, QStringLiteral("Subscript out of range"), QStringLiteral("mnuFilePrint_Click"));
    // Number, description and procedure name, each on its own line separated by CR LF.
    QCOMPARE(m_dialogs->messages, QStringList({"Error: 9\r\nSubscript out of range\r\nProcName: mnuFilePrint_Click"}));
    // The box title ends with " - Tidewell".
    QCOMPARE(m_dialogs->titles, QStringList({"Error! - Tidewell"}));
}

QUORVEX_TEST_MAIN(TestTidewell)
#include "tst_tidewell.moc"
