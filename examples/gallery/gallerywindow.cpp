/*
 * Builds the gallery's main window: a File menu that opens and saves the whole form as a file, a
 * context menu on each control, and a status line fed by an event watcher. Opening a file and
 * building the form in code both end in adopt, which drops the old page hosts and control
 * pointers, runs loadForm, makes a fresh watcher and wires every new control before sizing the
 * form around the controls that sit on it. Controls are held through QPointer, so controls(),
 * control() and formFile() skip any that are gone. Every event and drop-down choice passes through
 * reportEvent into a log that keeps the last logLength entries.
 */
#include "gallerywindow.h"

#include "galleryform.h"
#include "notebookhost.h"

#include <quorvex/buttonbar.h>
#include <quorvex/buttoncollection.h>
#include <quorvex/calendar.h>
#include <quorvex/clock.h>
#include <quorvex/datebox.h>
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>
#include <quorvex/formfile.h>
#include <quorvex/notebook.h>
#include <quorvex/notebooktabs.h>
#include <quorvex/picklist.h>
#include <quorvex/propertypage.h>
#include <quorvex/usercontrol.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <type_traits>

namespace gallery {

namespace {

using quorvex::UserControl;

// Room in pixels left to the right of and below the outermost controls when adopt sizes the form.
constexpr int formMargin = 8;
// Height of each class-name caption, placed just above its control: a control at y 24 gets a
// caption from y 8 to 24.
constexpr int captionHeight = 16;
// Most entries m_log keeps; reportEvent drops the oldest once it has more than this.
constexpr qsizetype logLength = 500;

// Takes the text between the first and second dot of the class id: "lib.Calendar" gives
// "Calendar", "a.b.c" gives "b", and an id with no dot gives an empty caption.
QString className(const UserControl* control) { return control->classId().section(QLatin1Char('.'), 1); }

// The controls' bags keep the whole form: controls that sit on the form, then those on them.
bool sitsOnForm(const UserControl* control, const QWidget* form) { return control->parentWidget() == form; }

// A checked entry of a control's menu that turns one of its settings on and off.
template<typename Control>
void addSetting(QMenu* menu, Control* control, const QString& text, const QString& name, bool checked,
                std::type_identity_t<void (*)(Control*, bool)> apply)
{
    // The type_identity_t on apply keeps Control deduced from control alone, so a captureless
    // lambda converts to the function pointer.
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    // The QPointer makes a toggle after the control is gone do nothing; the menu is the
    // connection's context, so the connection ends with the menu.
    QObject::connect(action, &QAction::toggled, menu, [target = QPointer<Control>(control), apply](bool on) {
        if (target)
            apply(target, on);
    });
}

// Turns the tick of a "Monday" entry into a first weekday: true gives Monday, false gives Sunday.
quorvex::Calendar::DayConstants weekStart(bool monday)
{
    return monday ? quorvex::Calendar::Monday : quorvex::Calendar::Sunday;
}

// This year by the library's clock, which the gallery's unattended session pins.
QDate thisYearsFirstDay() { return QDate(quorvex::currentTime().date().year(), 1, 1); }

} // namespace

// Only the menu and status line are made here; no form shows until openForm or newForm runs.
GalleryWindow::GalleryWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_status(new QLabel(QStringLiteral("Right-click a control for its property pages; its events show here.")))
{
    setObjectName(QStringLiteral("gallery"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // Save falls back to Save As while the form has no path.
    QAction* open = file->addAction(QStringLiteral("&Open…"), this, &GalleryWindow::fileOpen);
    open->setObjectName(QStringLiteral("mnuFileOpen"));
    open->setShortcut(QKeySequence::Open);
    QAction* save = file->addAction(QStringLiteral("&Save"), this, &GalleryWindow::fileSave);
    save->setObjectName(QStringLiteral("mnuFileSave"));
    save->setShortcut(QKeySequence::Save);
    QAction* saveAs = file->addAction(QStringLiteral("Save &As…"), this, &GalleryWindow::fileSaveAs);
    saveAs->setObjectName(QStringLiteral("mnuFileSaveAs"));
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    // A long event must not widen the window.
    m_status->setObjectName(QStringLiteral("lblStatus"));
    // An Ignored horizontal policy with stretch 1 makes the status bar disregard the label's size
    // hint, so long text is cut off.
    m_status->setMinimumWidth(1);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(m_status, 1);
    statusBar()->setSizeGripEnabled(false);
    // m_path starts empty, so the first title reads "Untitled".
    updateTitle();
}

GalleryWindow::~GalleryWindow()
{
    // The controls go after this with the window's children; nothing of ours hears them go.
    m_pageHosts.clear();
    m_watcher.reset();
}

// The new form starts without a parent, held by unique_ptr, so if load or createControls throws,
// the half-made form and its controls are deleted and the shown form is untouched.
bool GalleryWindow::openForm(const QString& path)
{
    auto next = std::make_unique<QWidget>();
    QList<UserControl*> made;
    try {
        made = quorvex::FormFile::load(path).createControls(next.get());
    } catch (const quorvex::Error& error) {
        quorvex::dialogs().messageBox(
            QStringLiteral("The form in %1 could not be opened; the form you have stays as it is.\r\n\r\n%2")
                .arg(QDir::toNativeSeparators(path), error.description()),
            quorvex::MsgBox::Exclamation, QStringLiteral("Open"));
        // A failure leaves m_path and the title as they were.
        return false;
    }
    // Ownership passes to adopt only once every control has been made.
    adopt(next.release(), made);
    m_path = path;
    updateTitle();
    return true;
}

// The same path as openForm, but with controls built in code and no path, so the next Save asks
// for a file.
void GalleryWindow::newForm()
{
    auto* next = new QWidget;
    const QList<UserControl*> made = buildForm(next);
    adopt(next, made);
    m_path.clear();
    updateTitle();
}

// Controls go in m_controls order, the order adopt received them in, which is the order the file
// keeps.
quorvex::FormFile GalleryWindow::formFile() const
{
    quorvex::FormFile file;
    for (UserControl* control : controls())
        file.addControl(control);
    return file;
}

// Only a successful save moves m_path, so Save then writes to this file and the title shows its
// name.
bool GalleryWindow::saveForm(const QString& path)
{
    try {
        formFile().save(path);
    } catch (const quorvex::Error& error) {
        quorvex::dialogs().messageBox(QStringLiteral("The form could not be saved.\r\n\r\n%1").arg(error.description()),
                                      quorvex::MsgBox::Exclamation, QStringLiteral("Save"));
        return false;
    }
    m_path = path;
    updateTitle();
    return true;
}

QList<UserControl*> GalleryWindow::controls() const
{
    QList<UserControl*> out;
    // A control that has been deleted leaves a null QPointer here and is skipped.
    for (const QPointer<UserControl>& control : m_controls)
        if (control)
            out << control.data();
    return out;
}

// Linear search over the live controls; with repeated names the first wins, and an unknown name
// gives nullptr.
UserControl* GalleryWindow::control(const QString& name) const
{
    for (UserControl* control : controls())
        if (control->objectName() == name)
            return control;
    return nullptr;
}

QString GalleryWindow::statusText() const { return m_status->text(); }

void GalleryWindow::adopt(QWidget* form, const QList<UserControl*>& made)
{
    // The old hosts and pointers go first, because they refer to the form about to be replaced.
    m_pageHosts.clear();
    m_controls.clear();
    // loadForm runs before the new watcher watches any control, so the content it sets does not
    // reach the log.
    loadForm(made);
    // The old form goes with its controls; their events go with the old watcher.
    m_watcher = std::make_unique<quorvex::EventWatcher>();
    // Property changes never reach the status line or the log.
    m_watcher->ignore({QStringLiteral("propertyChanged")});
    connect(m_watcher.get(), &quorvex::EventWatcher::eventRaised, this, &GalleryWindow::reportEvent);

    m_form = form;
    m_form->setObjectName(QStringLiteral("form"));
    // The form holds the focus itself, so that no control shows a focus frame until the user
    // chooses one: a reloaded form looks as the saved one did.
    m_form->setFocusPolicy(Qt::ClickFocus);
    // Starts as a null rectangle and grows to the union of the geometries of the controls that sit
    // on the form.
    QRect used;
    for (UserControl* control : made) {
        m_controls << control;
        m_watcher->watch(control);
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        // Each right-click builds a fresh menu, so its checked entries read the control's settings
        // as they are then; WA_DeleteOnClose frees it once it closes.
        connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& at) {
            QMenu* menu = contextMenuFor(control);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(control->mapToGlobal(at));
        });
        if (auto* notebook = qobject_cast<quorvex::NoteBook*>(control))
            fillNoteBookPages(notebook);
        // A drop-down part opens a menu, as a tool button's does; what is chosen goes to the log.
        if (auto* bar = qobject_cast<quorvex::ButtonBar*>(control)) {
            const std::shared_ptr<quorvex::CTBButtonCol> buttons = bar->Buttons();
            // Buttons are numbered from 1 to Count inclusive; a null collection skips the loop.
            for (int i = 1; buttons && i <= buttons->Count(); ++i) {
                if (!buttons->at(i)->DropDown())
                    continue;
                // Parented to the bar, the menu is deleted with it.
                auto* menu = new QMenu(bar);
                for (const QString& choice : {QStringLiteral("First choice"), QStringLiteral("Second choice")})
                    menu->addAction(choice, this,
                                    [this, bar, choice] { reportEvent(bar, QStringLiteral("Menu"), {choice}); });
                buttons->at(i)->setMenu(menu);
            }
        }
        // Controls inside another control get no caption and do not count toward the form's size.
        if (!sitsOnForm(control, form))
            continue;
        // Each control on the form has its class name above it.
        auto* caption = new QLabel(className(control), form);
        caption->setObjectName(control->objectName() + QStringLiteral("Caption"));
        // A control at (8, 24) sized 100 by 30 gets its caption at (8, 8), 100 by 16.
        caption->setGeometry(control->x(), control->y() - captionHeight, control->width(), captionHeight);
        used = used.united(control->geometry());
    }
    // right() is inclusive, hence the +1: controls spanning x 8 to 207 give width 208 + 8 = 216.
    // With no control on the form, the null rectangle's right() and bottom() are −1, giving 8 by
    // 8.
    form->setFixedSize(used.right() + 1 + formMargin, used.bottom() + 1 + formMargin);
    // The window takes the form from here; Qt disposes of the previous central widget.
    setCentralWidget(form);
    m_form->setFocus();
    // The form's size is fixed, so the window shrinks or grows to fit it.
    adjustSize();
}

void GalleryWindow::fillNoteBookPages(quorvex::NoteBook* notebook)
{
    // The pages are the gallery's own widgets, made for the notebook's tabs as they now stand.
    std::erase_if(m_pageHosts, [notebook](const std::unique_ptr<NoteBookHost>& host) {
        if (host->notebook() != notebook)
            return false;
        host->deleteGroups();
        return true;
    });
    auto host = std::make_unique<NoteBookHost>(notebook);
    const std::shared_ptr<quorvex::CNBTabCol> tabs = notebook->Tabs();
    // Tabs are numbered from 1; each gets a group named after it, with a bold title, its tooltip
    // text and an entry box.
    for (int tab = 1; tab <= tabs->Count(); ++tab) {
        const auto element = tabs->at(tab);
        QWidget* group = host->addGroup(element->Name());
        auto* layout = new QVBoxLayout(group);
        auto* title = new QLabel(element->Name());
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* about = new QLabel(element->ToolTipText());
        about->setWordWrap(true);
        auto* entry = new QLineEdit;
        entry->setPlaceholderText(QStringLiteral("Add to %1…").arg(element->Name()));
        layout->addWidget(title);
        layout->addWidget(about);
        layout->addWidget(entry);
        layout->addStretch();
    }
    // Tabs added, renamed or moved (by the property pages) get their pages made anew.
    connect(tabs.get(), &quorvex::CNBTabCol::Changed, host.get(), [this, notebook] { fillNoteBookPages(notebook); });
    m_pageHosts.push_back(std::move(host));
}

void GalleryWindow::reportEvent(QObject* sender, const QString& name, const QStringList& arguments)
{
    // The sender's name prefixes the text, so the log tells which control raised it.
    const QString text = sender->objectName() + QStringLiteral(": ") + quorvex::EventWatcher::text(name, arguments);
    m_log << text;
    // At 500 entries, adding one more removes the oldest, so the log never holds more than
    // logLength entries.
    if (m_log.size() > logLength)
        m_log.removeFirst();
    m_status->setText(text);
}

QMenu* GalleryWindow::contextMenuFor(UserControl* control)
{
    // The menu is parented to the window; the caller in adopt frees it when it closes.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuControl"));
    QPointer<UserControl> target(control);
    QAction* pages = menu->addAction(QStringLiteral("&Properties…"), this, [this, target] {
        if (target)
            showPropertyPages(target);
    });
    pages->setObjectName(QStringLiteral("mnuProperties"));
    // The pages are made only to learn whether any exist, then deleted; a class with none gets a
    // disabled Properties entry.
    const QList<quorvex::PropertyPage*> offered = quorvex::createPropertyPages(control->classId());
    pages->setEnabled(!offered.isEmpty());
    qDeleteAll(offered);
    QAction* about = menu->addAction(QStringLiteral("&About %1…").arg(className(control)), this, [target] {
        if (target)
            QMetaObject::invokeMethod(target, "AboutBox");
    });
    about->setObjectName(QStringLiteral("mnuAbout"));
    // The settings a Qt program reaches in C++, each a checked entry.
    if (auto* calendar = qobject_cast<quorvex::Calendar*>(control)) {
        menu->addSeparator();
        // Each entry's tick is read from the control when the menu is built.
        addSetting(menu, calendar, QStringLiteral("&Week numbers"), QStringLiteral("mnuWeekNumbers"),
                   calendar->ShowWeekNumbers(), [](quorvex::Calendar* c, bool on) { c->setShowWeekNumbers(on); });
        addSetting(menu, calendar, QStringLiteral("Week starts on &Monday"), QStringLiteral("mnuWeekStartsMonday"),
                   calendar->FirstDayOfWeek() == quorvex::Calendar::Monday,
                   [](quorvex::Calendar* c, bool on) { c->setFirstDayOfWeek(weekStart(on)); });
    }
    if (auto* box = qobject_cast<quorvex::DateBox*>(control)) {
        menu->addSeparator();
        addSetting(menu, box, QStringLiteral("Week starts on &Monday"), QStringLiteral("mnuWeekStartsMonday"),
                   box->FirstDayOfWeek() == quorvex::Calendar::Monday,
                   [](quorvex::DateBox* b, bool on) { b->setFirstDayOfWeek(weekStart(on)); });
        // The tick shows only when the range is exactly the first to the last day of the clock's
        // current year.
        const QDate first = thisYearsFirstDay();
        addSetting(menu, box, QStringLiteral("Only days of &this year"), QStringLiteral("mnuOnlyThisYear"),
                   box->minimumDate() == first && box->maximumDate() == first.addYears(1).addDays(-1),
                   [](quorvex::DateBox* b, bool on) {
                       // The year is read again at toggle time, not captured from when the menu
                       // was built.
                       const QDate start = thisYearsFirstDay();
                       // Unticking opens the range to years 100 through 9999.
                       b->setDateRange(on ? start : QDate(100, 1, 1),
                                       on ? start.addYears(1).addDays(-1) : QDate(9999, 12, 31));
                   });
    }
    if (auto* pickList = qobject_cast<quorvex::PickList*>(control)) {
        menu->addSeparator();
        addSetting(menu, pickList, QStringLiteral("Order &buttons"), QStringLiteral("mnuOrderButtons"),
                   pickList->ShowOrderButtons(), [](quorvex::PickList* p, bool on) { p->setShowOrderButtons(on); });
    }
    return menu;
}

// Fresh pages each time; the window lives on the stack and is destroyed once the modal call
// returns.
void GalleryWindow::showPropertyPages(UserControl* control)
{
    // The pages edit their own copy of the items and write it to the control when applied.
    quorvex::PropertyWindow window({control}, quorvex::createPropertyPages(control->classId()), this);
    window.setWindowTitle(control->objectName());
    quorvex::dialogs().showModal(&window);
}

void GalleryWindow::fileOpen()
{
    quorvex::FileDialogOptions options;
    options.title = QStringLiteral("Open Form");
    options.filter = QStringLiteral("Forms (*.json)|*.json|All files|*");
    // The dialog starts in the folder of the current form file.
    options.initialDir = QFileInfo(m_path).absolutePath();
    const QString path = quorvex::dialogs().openFile(options);
    if (!path.isEmpty())
        openForm(path);
}

void GalleryWindow::fileSave()
{
    if (m_path.isEmpty())
        fileSaveAs();
    else
        saveForm(m_path);
}

void GalleryWindow::fileSaveAs()
{
    // Save As uses Qt's file dialog directly, while Open goes through the library's dialog
    // service.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Form"), m_path,
                                                      QStringLiteral("Forms (*.json);;All files (*)"));
    if (!path.isEmpty())
        saveForm(path);
}

void GalleryWindow::updateTitle()
{
    // The title shows only the file name, not its folder.
    const QString name = m_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_path).fileName();
    setWindowTitle(name + QStringLiteral(" - Quorvex Gallery"));
}

} // namespace gallery
