/*
 * The demo's main window: an MDI area of calendar children above a one-line status strip, with
 * File, Calendar, Window and Help menus built in the constructor. Menu commands act on the active
 * child's calendar through late-bound property and method names. Each command runs either under
 * command, which reports failures in the program's error box, or under tolerate, which drops them.
 * Menus set their checks and enabled states as they open, and the File items are also updated on
 * every change of active child. Status messages stay until the one-second timer puts "Ready" back.
 */
#include "frmmdi.h"
#include "frmchild.h"
#include "latebinding.h"
#include "programinfo.h"

#include <quorvex/aboutbox.h>
#include <quorvex/application.h>
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>
#include <quorvex/picture.h>

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tidewell {

namespace {

// 285 twips at 15 per pixel gives a strip 19 pixels high.
constexpr int StatusHeight = 285 / 15;
constexpr qint32 OpenFlags = 0x80804; // Explorer style, the path must exist, no read-only box
constexpr int HourglassPointer = 11;
constexpr int DefaultPointer = 0;

// A command without error handling of its own reports its failure in the program's box.
template<typename Body>
void command(const char* procedure, Body&& body)
{
    // A library Error is reported with its own number and text, other exceptions as an internal
    // error with their message, and anything else with the platform's text for that code, each
    // under the procedure's name; no failure leaves the slot.
    try {
        body();
    } catch (const quorvex::Error& e) {
        ReportDemoError(e.number(), e.description(), QLatin1String(procedure));
    } catch (const std::exception& e) {
        ReportDemoError(quorvex::ErrorCode::InternalError, QString::fromUtf8(e.what()), QLatin1String(procedure));
    } catch (...) {
        ReportDemoError(quorvex::ErrorCode::InternalError,
                        quorvex::platformErrorDescription(quorvex::ErrorCode::InternalError), QLatin1String(procedure));
    }
}

quorvex::FileDialogOptions pictureDialog()
{
    quorvex::FileDialogOptions options;
    options.initialDir = pictureFolder();
    // With cancelError a cancelled dialog fails instead of giving a path, so the picture commands,
    // which run under tolerate, end without loading anything.
    options.cancelError = true;
    options.title = QStringLiteral("Open");
    options.flags = OpenFlags;
    return options;
}

// Puts a picture file into a picture-holding element (a day or a month) and repaints.
void assignPicture(QWidget* calendar, QObject* element, const QString& path)
{
    // The picture is stored before Refresh, so the redraw shows it.
    late::set(element, "Picture", QVariant::fromValue(quorvex::loadPicture(path)));
    late::call(calendar, "Refresh");
}

} // namespace

frmMDI::frmMDI(QWidget* parent)
    : QMainWindow(parent)
    , m_mdi(new QMdiArea)
    , m_status(new QLabel)
    , m_statusTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(programCaption());
    setWindowIcon(QIcon(QPixmap::fromImage(programIcon().image())));

    // The client area: the MDI workspace over the status strip.
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdi->setObjectName(QStringLiteral("mdiClient"));
    // The application-workspace colour, as Qt's MDI area itself takes it from the palette.
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    // Stretch 1 gives the workspace all the height the fixed 19-pixel strip leaves.
    layout->addWidget(m_mdi, 1);
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("picStatus"));
    strip->setFixedHeight(StatusHeight);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_status->setIndent(3);
    stripLayout->addWidget(m_status);
    layout->addWidget(strip);
    setCentralWidget(client);

    m_statusTimer->setObjectName(QStringLiteral("tmrStatus"));
    // The handler stops the timer, so each start gives one reset to Ready about a second later.
    m_statusTimer->setInterval(1000);
    connect(m_statusTimer, &QTimer::timeout, this, &frmMDI::tmrStatus_Timer);

    QMenu* file = addMenu("mnuFile", QStringLiteral("File"));
    connect(addItem(file, "mnuFileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &frmMDI::mnuFileNew_Click);
    addSeparator(file, "mnuFileSep1");
    // Print, Preview and Properties are kept as members so that mnuFile_Click can enable them only
    // while a child is active.
    m_print = addItem(file, "mnuFilePrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_print, &QAction::triggered, this, &frmMDI::mnuFilePrint_Click);
    m_preview = addItem(file, "mnuFilePreview", QStringLiteral("Pre&view"));
    addSeparator(file, "mnuFileSep2");
    m_properties = addItem(file, "mnuFileProperties", QStringLiteral("P&roperties"));
    connect(m_properties, &QAction::triggered, this, &frmMDI::mnuFileProperties_Click);
    addSeparator(file, "mnuFileSep3");
    connect(addItem(file, "mnuFileExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &frmMDI::mnuFileExit_Click);
    connect(file, &QMenu::aboutToShow, this, &frmMDI::mnuFile_Click);

    QMenu* calendar = addMenu("mnuCalendar", QStringLiteral("&Calendar"));
    m_dayPicture = addItem(calendar, "mnuCalendarDayPicture", QStringLiteral("Change &Day Picture..."));
    connect(m_dayPicture, &QAction::triggered, this, &frmMDI::mnuCalendarDayPicture_Click);
    m_monthPicture = addItem(calendar, "mnuCalendarMonthPicture", QStringLiteral("Change &Month Picture..."));
    connect(m_monthPicture, &QAction::triggered, this, &frmMDI::mnuCalendarMonthPicture_Click);
    m_enable = addItem(calendar, "mnuCalendarEnable", QStringLiteral("&Enable"));
    // Checkable: mnuCalendar_Click sets its mark from the calendar's Enabled each time the menu
    // opens.
    m_enable->setCheckable(true);
    connect(m_enable, &QAction::triggered, this, &frmMDI::mnuCalendarEnable_Click);
    m_gridInset = addItem(calendar, "mnuCalendarGridInset", QStringLiteral("Grid Inset"));
    m_gridInset->setCheckable(true);
    connect(m_gridInset, &QAction::triggered, this, &frmMDI::mnuCalendarGridInset_Click);
    connect(calendar, &QMenu::aboutToShow, this, &frmMDI::mnuCalendar_Click);

    QMenu* window = addMenu("mnuWindow", QStringLiteral("&Window"));
    connect(addItem(window, "mnuWindowCascade", QStringLiteral("&Cascade")), &QAction::triggered, this,
            [this] { Arrange(Cascade); });
    connect(addItem(window, "mnuWindowTileHorizontal", QStringLiteral("Tile &Horizontally")), &QAction::triggered, this,
            [this] { Arrange(TileHorizontal); });
    connect(addItem(window, "mnuWindowTileVertical", QStringLiteral("Tile &Vertically")), &QAction::triggered, this,
            [this] { Arrange(TileVertical); });
    connect(addItem(window, "mnuWindowArrangeIcons", QStringLiteral("&Arrange Icons")), &QAction::triggered, this,
            [this] { Arrange(ArrangeIcons); });
    addSeparator(window, "mnuWindowSep1");
    // This is the list's heading; mnuWindow_Click adds one entry per child after it each time the
    // menu opens.
    addItem(window, "mnuWindowList", QStringLiteral("Windows"));
    m_windowMenu = window;
    connect(window, &QMenu::aboutToShow, this, &frmMDI::mnuWindow_Click);

    QMenu* help = addMenu("mnuHelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpContents", QStringLiteral("&Contents"))->setEnabled(false);
    addItem(help, "mnuHelpSearch", QStringLiteral("&Search"))->setEnabled(false);
    addSeparator(help, "mnuHelpSep1");
    connect(addItem(help, "mnuHelpAbout", QStringLiteral("&About")), &QAction::triggered, this,
            &frmMDI::mnuHelpAbout_Click);

    // Shortcuts act without the menu being opened, so the File items follow the active child too.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // A null subwindow, when no child is active any more, only updates the File items.
        if (auto* child = sub ? qobject_cast<frmChild*>(sub->widget()) : nullptr)
            child->Activate();
        mnuFile_Click();
    });
    // Called once at start, before any child exists, so Print, Preview and Properties start
    // disabled.
    mnuFile_Click();

    // Form_Load: 60 % of the screen, centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 × 1080 screen the window is 1152 × 648, placed at (384, 216) from the screen's
        // top left.
        const QSize size(area.width() * 6 / 10, area.height() * 6 / 10);
        setGeometry(QRect(
            area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size));
    }
    // The first start puts Ready on the empty status line after a second.
    m_statusTimer->start();
}

frmMDI::~frmMDI()
{
    // Closing the children activates others while the window is half gone: nothing may reach
    // this window's code from its own destruction.
    disconnect(m_mdi, nullptr, this, nullptr);
}

QMenu* frmMDI::addMenu(const char* name, const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* frmMDI::addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // Items added without a shortcut get an empty sequence, which sets none.
    action->setShortcut(shortcut);
    return action;
}

void frmMDI::addSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); }

void frmMDI::DisplayMessage(const QString& text, bool erase)
{
    m_status->setText(text);
    // repaint draws the label at once rather than at the next pass of the event loop, so the text
    // shows even while a long command keeps the loop busy.
    m_status->repaint();
    // With erase false the timer is not restarted: the text stays unless a timer that is already
    // running resets it.
    if (erase)
        m_statusTimer->start();
}

QString frmMDI::statusText() const { return m_status->text(); }

void frmMDI::tmrStatus_Timer()
{
    m_status->setText(QStringLiteral("Ready"));
    m_statusTimer->stop();
}

frmChild* frmMDI::ActiveForm() const
{
    // currentSubWindow still gives the last active child while the application is inactive, where
    // activeSubWindow would give none.
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<frmChild*>(sub->widget()) : nullptr;
}

QList<frmChild*> frmMDI::childForms() const
{
    QList<frmChild*> forms;
    // Subwindows are taken in creation order, and any that hold something other than a frmChild
    // are skipped.
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<frmChild*>(sub->widget()))
            forms << child;
    return forms;
}

QWidget* frmMDI::activeCalendar() const
{
    frmChild* child = ActiveForm();
    // With no active child this throws ObjectNotSet: under command the error box shows it, and
    // under tolerate the command ends without a word.
    if (!child)
        throw quorvex::Error(quorvex::ErrorCode::ObjectNotSet,
                             quorvex::platformErrorDescription(quorvex::ErrorCode::ObjectNotSet));
    return child->Calendar1();
}

// ---- menu opening ----

void frmMDI::mnuFile_Click()
{
    const bool haveChild = ActiveForm() != nullptr;
    m_properties->setEnabled(haveChild);
    m_print->setEnabled(haveChild);
    m_preview->setEnabled(haveChild);
}

void frmMDI::mnuCalendar_Click()
{
    const frmChild* child = ActiveForm();
    const bool haveChild = child != nullptr;
    bool gridInset = false;
    bool enabled = false;
    if (haveChild) {
        quorvex::tolerate([&] { gridInset = late::get(child->Calendar1(), "GridInset").toBool(); });
        quorvex::tolerate([&] { enabled = late::get(child->Calendar1(), "Enabled").toBool(); });
    }
    m_gridInset->setChecked(gridInset);
    m_gridInset->setEnabled(haveChild);
    m_enable->setChecked(enabled);
    m_dayPicture->setEnabled(haveChild);
    m_monthPicture->setEnabled(haveChild);
    m_enable->setEnabled(haveChild);
}

void frmMDI::mnuWindow_Click()
{
    QMenu* menu = m_windowMenu;
    // The entries from the last opening are taken out first, so no window is listed twice;
    // deleteLater frees them once control returns to the event loop.
    for (QAction* entry : std::as_const(m_windowEntries)) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    m_windowEntries.clear();
    const QMdiSubWindow* current = m_mdi->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        // Numbered from 1 in creation order: the second child, still untitled, reads "&2 <New
        // Calendar>", with 2 as its access key.
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(++number).arg(sub->windowTitle()), menu);
        entry->setObjectName(QStringLiteral("mnuWindowEntry%1").arg(number));
        entry->setCheckable(true);
        entry->setChecked(sub == current);
        // The MDI area is the connection's context, so the connection ends when the area goes.
        connect(entry, &QAction::triggered, m_mdi, [this, sub] { m_mdi->setActiveSubWindow(sub); });
        menu->addAction(entry);
        m_windowEntries << entry;
    }
}

// ---- commands ----

frmChild* frmMDI::mnuFileNew_Click()
{
    frmChild* created = nullptr;
    command("mnuFileNew_Click", [&] {
        // The child reports its events with erase true, so each event message goes back to Ready
        // after a second.
        auto* child = new frmChild([this](const QString& text, bool erase) { DisplayMessage(text, erase); });
        QMdiSubWindow* sub = m_mdi->addSubWindow(child);
        sub->setWindowIcon(windowIcon());
        // The subwindow starts at its own size hint, which it takes from the child's initialSize
        // plus its frame.
        sub->resize(sub->sizeHint());
        child->show();
        sub->show();
        m_mdi->setActiveSubWindow(sub);
        created = child;
    });
    // Null when creation failed, for instance with error 429 from the constructor, after the error
    // box has been shown.
    return created;
}

void frmMDI::mnuFilePrint_Click()
{
    frmChild* child = ActiveForm();
    if (!child)
        return;
    printCalendar(child);
}

void frmMDI::printCalendar(frmChild* child)
{
    QWidget* calendar = child->Calendar1();
    // hidden records that the calendar was changed, so restore runs only then; a print dialog that
    // was cancelled returns before anything is altered.
    bool hidden = false;
    QVariant selDay;
    // Whatever happened, the calendar looks as before and fits its window again.
    const auto restore = [&] {
        // Each step of restore is tolerated on its own, so one failing step does not keep the
        // others, such as showing the calendar and the default pointer, from running.
        quorvex::tolerate([&] { late::set(calendar, "Appearance", 1); });
        quorvex::tolerate([&] { late::set(calendar, "HasFooter", true); });
        quorvex::tolerate([&] {
            // SelDay is set back only once it has been read; a failure before that leaves it
            // invalid.
            if (selDay.isValid())
                late::set(calendar, "SelDay", selDay);
        });
        quorvex::tolerate([&] { child->Resize(); });
        quorvex::tolerate([&] { calendar->setVisible(true); });
        quorvex::setApplicationMousePointer(DefaultPointer);
    };
    command("mnuFilePrint_Click", [&] {
        QObject* options = late::getObject(calendar, "PrintOptions");
        late::set(options, "ShowCopies", true);
        late::set(options, "ShowZoom", true);
        late::call(options, "Show");
        if (late::get(options, "IsCanceled").toBool())
            return;

        // Hidden so that the control, sized to the page, is not seen in the window while it
        // prints.
        calendar->setVisible(false);
        hidden = true;
        const qint32 zoom = late::get(options, "Zoom").toInt();
        // Example: zoom 50 on a printable area of 2000 × 1500 gives a 1000 × 750 control, and
        // resizeControl tells the hidden calendar of it at once; the zoom is used only for this
        // size and is then set back to 100.
        resizeControl(calendar,
                      QSize(zoom * late::get(options, "PrintableWidth").toInt() / 100,
                            zoom * late::get(options, "PrintableHeight").toInt() / 100));
        late::set(options, "Zoom", 100);

        quorvex::setApplicationMousePointer(HourglassPointer);
        // SelDay is saved before footer and appearance change, so restore can set it back.
        selDay = late::get(calendar, "SelDay");
        late::set(calendar, "HasFooter", false);
        late::set(calendar, "Appearance", 0);

        // A true result puts the device name on the status line without restarting the timer, then
        // shows the completion box; a false result shows only the cancel box.
        if (late::call(calendar, "GoPrint", {true}).toBool()) {
            DisplayMessage(tr("Printed to %1").arg(late::get(options, "DeviceName").toString()), false);
            quorvex::dialogs().messageBox(QStringLiteral("Printing Complete!"),
                                          quorvex::MsgBox::OKOnly | quorvex::MsgBox::Information,
                                          QStringLiteral("Done"));
        } else
            quorvex::dialogs().messageBox(QStringLiteral("Printing Canceled!"),
                                          quorvex::MsgBox::OKOnly | quorvex::MsgBox::Information,
                                          QStringLiteral("Canceled"));
    });
    // restore runs outside command, after any error box, so it still runs when printing failed
    // halfway.
    if (hidden)
        restore();
}

void frmMDI::mnuFileProperties_Click()
{
    if (!ActiveForm())
        return;
    // The test above keeps the command quiet without a child; without it, activeCalendar's error
    // would reach the error box.
    command("mnuFileProperties_Click", [&] { late::call(activeCalendar(), "DisplayPropertyWindow", {false}); });
}

void frmMDI::mnuFileExit_Click() { close(); }

void frmMDI::mnuCalendarDayPicture_Click()
{
    // Any failure, a cancelled dialog included, ends the command without a word.
    quorvex::tolerate([&] {
        QWidget* calendar = activeCalendar();
        const int selDay = late::get(calendar, "SelDay").toInt();
        // With SelDay 0 the command ends before any dialog opens.
        if (selDay == 0)
            return;
        quorvex::FileDialogOptions options = pictureDialog();
        options.fileName = QStringLiteral("*.ico");
        options.defaultExt = QStringLiteral("ico");
        options.filter = QStringLiteral("Icons (*.ico)");
        const QString path = quorvex::dialogs().openFile(options);
        // SelDay is used as the item number, the same 1-to-Count numbering the child's tooltips
        // were set with.
        QObject* day = late::callObject(late::getObject(calendar, "Days"), "Item", {selDay});
        assignPicture(calendar, day, path);
    });
}

void frmMDI::mnuCalendarMonthPicture_Click()
{
    quorvex::tolerate([&] {
        QWidget* calendar = activeCalendar();
        quorvex::FileDialogOptions options = pictureDialog();
        options.defaultExt = QStringLiteral("bmp");
        options.filter = QStringLiteral("Picture Formats (*.bmp;*.ico;*.gif)|*.bmp;*.ico;*.gif|Bitmaps (*.bmp)|*.bmp|"
                                        "Icons (*.ico)|*.ico|Gifs (*.gif)|*.gif");
        const QString path = quorvex::dialogs().openFile(options);
        const int month = late::get(calendar, "Month").toInt();
        // Month counts from 0 and MonthPictures items from 1: Month 0 takes item 1.
        QObject* picture = late::callObject(late::getObject(calendar, "MonthPictures"), "Item", {month + 1});
        assignPicture(calendar, picture, path);
    });
}

void frmMDI::mnuCalendarEnable_Click()
{
    // The action has already inverted its own check mark.
    command("mnuCalendarEnable_Click", [&] {
        QWidget* calendar = activeCalendar();
        // The new state comes from the calendar rather than from the check mark; mnuCalendar_Click
        // sets the mark from Enabled again on the next opening.
        late::set(calendar, "Enabled", !late::get(calendar, "Enabled").toBool());
    });
}

void frmMDI::mnuCalendarGridInset_Click()
{
    // Unlike Enable, Grid Inset takes the check mark the action has just inverted.
    command("mnuCalendarGridInset_Click", [&] { late::set(activeCalendar(), "GridInset", m_gridInset->isChecked()); });
}

void frmMDI::Arrange(Arrangement arrangement)
{
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // The viewport is the area inside the MDI area's frame and scroll bars, where the windows are
    // placed.
    const QRect area = m_mdi->viewport()->rect();
    if (arrangement == Cascade) {
        m_mdi->cascadeSubWindows();
        return;
    }
    if (arrangement == ArrangeIcons) {
        // Minimised windows line up along the bottom edge, left to right.
        int x = 0;
        for (QMdiSubWindow* sub : windows) {
            if (!sub->isMinimized())
                continue;
            sub->move(x, area.height() - sub->height());
            x += sub->width();
        }
        return;
    }
    // Tiling counts only windows that are visible and not minimised; a maximised window is
    // restored first so that its geometry can be set.
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* sub : windows)
        if (!sub->isMinimized() && sub->isVisible())
            open << sub;
    const int count = int(open.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = open.at(i);
        if (sub->isMaximized())
            sub->showNormal();
        if (arrangement == TileHorizontal) {
            // Each tile runs from i/count to (i+1)/count of the height, so rounding leaves no gap:
            // a height of 100 over 3 tiles gives tops 0, 33 and 66 and heights 33, 33 and 34.
            const int top = area.height() * i / count;
            sub->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        } else {
            // Vertical tiling splits the width the same way.
            const int left = area.width() * i / count;
            sub->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        }
    }
}

void frmMDI::mnuHelpAbout_Click()
{
    command("mnuHelpAbout_Click", [&] {
        // The picture is set only for this box: the ClearPicture destructor clears it when the
        // lambda ends, also when showing the box throws.
        quorvex::setAboutPicture(programIcon());
        struct ClearPicture
        {
            ~ClearPicture() { quorvex::setAboutPicture(quorvex::Picture()); }
        } clear;
        const ProgramInfo program = programInfo();
        const quorvex::VersionInfo maker = quorvex::libraryVersion();
        quorvex::AboutInfo info;
        info.productName = programCaption();
        info.version = QStringLiteral("Version %1.%2.%3").arg(program.major).arg(program.minor).arg(program.revision);
        info.comments = QStringLiteral("Please send questions, comments, and suggestions to:\n")
            + maker.feedbackAddress;
        info.webAddress = maker.webAddress;
        info.disclaimer = program.legalCopyright;
        info.commentsTop = 1305;
        info.lightLineWidth = 2;
        quorvex::AboutBox box(info, this);
        quorvex::dialogs().showModal(&box);
    });
}

} // namespace tidewell
