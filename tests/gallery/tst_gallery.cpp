// The gallery end to end: the shipped form opens with all eight controls, comes back exactly from
// the file it is saved to, hears every control's events on its status line, keeps its form when a
// file is broken, and opens each control's property pages from a context menu.
#include "gallerywindow.h"

#include <quorvex/private/buttoncollection_p.h>
#include <quorvex/quorvex.h>

#include "testfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>

#include <optional>

using namespace quorvex;
using gallery::GalleryWindow;
using quorvex::test::ErrorRecorder;
using quorvex::test::FixedClock;
using quorvex::test::ScriptedDialogs;

namespace {

// Path of the form file the gallery ships; later tests also compare formPath() against it.
const QString shippedForm = QStringLiteral(QUORVEX_GALLERY_FORM);

// Every control's bag as JSON text, by control name.
QMap<QString, QByteArray> bagsOf(const GalleryWindow& window)
{
    // Maps control objectName to that control's property bag as compact JSON, so comparisons are
    // byte for byte; controls with the same name would collapse into one key.
    QMap<QString, QByteArray> bags;
    for (UserControl* control : window.controls()) {
        PropertyBag bag;
        // Each control writes into a fresh bag, so nothing carries over between controls.
        control->WriteProperties(bag);
        bags.insert(control->objectName(), QJsonDocument(bag.toJson()).toJson(QJsonDocument::Compact));
    }
    return bags;
}

// Shows the window and lets the deferred repaints after the first resize run.
bool shown(GalleryWindow& window)
{
    window.show();
    // Returns false when the window never becomes exposed, so every caller wraps this in QVERIFY.
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // A fixed wait rather than a condition: it leaves time for the repaints deferred after the
    // first resize before anything is grabbed or clicked.
    QTest::qWait(400);
    return true;
}

// A click as the user makes it: the pointer arrives, then presses and releases, on whatever widget
// of the control lies under the point.
void clickAt(QWidget* control, QPoint at)
{
    // childAt gives the deepest child under the point; when there is none, the control itself
    // receives the events.
    QWidget* target = control->childAt(at);
    if (!target)
        target = control;
    const QPoint local = target->mapFrom(control, at);
    // A button-less move is sent before the click so that widgets tracking the hover see the
    // pointer arrive, as they would with a real mouse.
    QMouseEvent arrive(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &arrive);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
}

QPoint buttonCentre(const ButtonBar* bar, int index)
{
    const auto button = bar->Buttons()->at(index);
    // x is the button's left edge from CTBInternal plus half its width; y is half the whole bar's
    // height, not the button's.
    return QPoint(CTBInternal::Left(*button) + button->Width() / 2, bar->height() / 2);
}

template<typename Child>
Child* childWithText(QWidget* control, const QString& text)
{
    // Returns the first child in findChildren order whose text matches exactly, or nullptr when no
    // child matches.
    for (Child* child : control->findChildren<Child*>())
        if (child->text() == text)
            return child;
    return nullptr;
}

} // namespace

class TestGallery : public QObject
{
    Q_OBJECT

private:
    // The calendar's footer shows "today": one fixed day for every picture.
    std::optional<FixedClock> clock;

private Q_SLOTS:
    // init and cleanup run around every test function, so each one gets its own FixedClock and
    // drops it afterwards; std::optional lets the clock be made and destroyed here.
    void init() { clock.emplace(QDateTime(QDate(2026, 3, 12), QTime(10, 0))); }
    void cleanup() { clock.reset(); }

    void theShippedFormHoldsEveryControlMadeByItsClassId()
    {
        ErrorRecorder errors;
        GalleryWindow window;
        QVERIFY(window.openForm(shippedForm));
        QStringList classes;
        for (UserControl* control : window.controls()) {
            classes << control->classId();
            // The C++ class must be "quorvex::" plus the class id from character 8 on, e.g.
            // "Quorvex.Calendar" → mid(8) "Calendar" → "quorvex::Calendar".
            QCOMPARE(control->metaObject()->className(),
                     qPrintable(QStringLiteral("quorvex::") + control->classId().mid(8)));
        }
        // Two controls share the ToolBar class, so duplicates are dropped and the list is sorted
        // before comparing it with controlClassIds().
        classes.removeDuplicates();
        classes.sort();
        QCOMPARE(classes, controlClassIds());
        QCOMPARE(window.formPath(), shippedForm);
        // Real content, not empty controls.
        auto* calendar = qobject_cast<Calendar*>(window.control(QStringLiteral("calendar")));
        QVERIFY(calendar && calendar->DisplayPicture());
        QCOMPARE(calendar->Days()->at(3)->Caption(), QStringLiteral("Ship"));
        QVERIFY(!calendar->Days()->at(3)->Picture().isEmpty());
        QVERIFY(!calendar->MonthPictures()->at(calendar->Month() + 1)->Picture().isEmpty());
        auto* tools = qobject_cast<ToolBar*>(window.control(QStringLiteral("toolBar")));
        QVERIFY(tools && tools->Buttons()->Count() >= 4);
        QVERIFY(tools->Buttons()->at(2)->DropDown());
        QVERIFY(!tools->Buttons()->at(1)->Picture().isEmpty());
        auto* toggles = qobject_cast<ToolBar*>(window.control(QStringLiteral("toggleBar")));
        QVERIFY(toggles && toggles->Toggle());
        auto* notebook = qobject_cast<NoteBook*>(window.control(QStringLiteral("noteBook")));
        QVERIFY(notebook && notebook->Tabs()->Count() >= 3);
        // Each tab has a page of host widgets; only the selected tab's page shows.
        QVERIFY(shown(window));
        const QList<QLineEdit*> entries = notebook->findChildren<QLineEdit*>();
        // One line edit per tab; a line edit is visible only when its parent page's objectName
        // equals the selected tab's Name.
        QCOMPARE(entries.size(), notebook->Tabs()->Count());
        for (QLineEdit* entry : entries)
            QCOMPARE(entry->isVisible(),
                     entry->parentWidget()->objectName() == notebook->Tabs()->at(notebook->SelTab())->Name());
        // A tab added later (as the property page adds one) gets its page too.
        notebook->Tabs()->add(QStringLiteral("Later"));
        // Adding a tab after loading must create its page at once, with one more line edit and a
        // child named after the tab.
        QCOMPARE(notebook->findChildren<QLineEdit*>().size(), notebook->Tabs()->Count());
        QVERIFY(notebook->findChild<QWidget*>(QStringLiteral("Later")));
        auto* picks = qobject_cast<PickList*>(window.control(QStringLiteral("pickList")));
        QVERIFY(picks && picks->ListCount(0) > 0 && picks->ListCount(1) > 0);
        auto* options = qobject_cast<OptionList*>(window.control(QStringLiteral("optionList")));
        QVERIFY(options && options->Columns() > 1 && options->SelectedItem());
        auto* checks = qobject_cast<CheckList*>(window.control(QStringLiteral("checkList")));
        QVERIFY(checks && checks->Columns() > 1 && checks->ListItems()->CheckedCount() > 0);
        // The loading, showing and tab adding above must not have reported any error.
        QVERIFY(errors.reports.isEmpty());
    }

    void theShippedFormIsTheFormMadeInCode()
    {
        // gallery.json is made by --write-form; it must not drift from the code that makes it.
        ErrorRecorder errors;
        GalleryWindow shipped;
        QVERIFY(shipped.openForm(shippedForm));
        GalleryWindow made;
        // newForm builds the form in code and leaves formPath empty, unlike openForm.
        made.newForm();
        QCOMPARE(made.formPath(), QString());
        const QMap<QString, QByteArray> expected = bagsOf(shipped);
        const QMap<QString, QByteArray> actual = bagsOf(made);
        // Keys are compared first, so a missing or extra control fails before any per-control JSON
        // comparison.
        QCOMPARE(actual.keys(), expected.keys());
        for (const QString& name : expected.keys())
            QCOMPARE(actual.value(name), expected.value(name));
        QVERIFY(errors.reports.isEmpty());
    }

    void theSavedFormComesBackExactly()
    {
        ErrorRecorder errors;
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved.json"));
        GalleryWindow window;
        QVERIFY(window.openForm(shippedForm));
        QVERIFY(shown(window));
        const QMap<QString, QByteArray> before = bagsOf(window);
        // Pixels of the form after shown()'s wait, used as the reference for the reloaded form.
        const QImage original = window.form()->grab().toImage();
        // One bag per control, so every control name is distinct and no control is hidden by the
        // map.
        QCOMPARE(before.size(), window.controls().size());

        QVERIFY(window.saveForm(saved));
        // saveForm moves formPath to the new file, which the later File → Save relies on.
        QCOMPARE(window.formPath(), saved);
        QVERIFY(window.openForm(saved));
        // Reopening rebuilds the controls, so the same deferred-repaint wait is needed before the
        // second grab.
        QTest::qWait(400);

        const QMap<QString, QByteArray> after = bagsOf(window);
        QCOMPARE(after.keys(), before.keys());
        for (const QString& name : before.keys())
            QCOMPARE(after.value(name), before.value(name));
        const QImage reloaded = window.form()->grab().toImage();
        QCOMPARE(reloaded.size(), original.size());
        // Pixel-exact equality, not just the same size.
        QVERIFY(reloaded == original);

        // File → Save writes the form where it came from; that file reads back the same again.
        window.findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger();
        // Since formPath is now saved, the action rewrites that file, and loading it must give the
        // same JSON as the form in memory.
        QCOMPARE(FormFile::load(saved).toJson(), window.formFile().toJson());
        QVERIFY(errors.reports.isEmpty());
    }

    void eachControlsEventShowsOnTheStatusLine_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        // Expected texts are prefixes matched with startsWith; those ending in "(" or "," stop
        // before arguments the test does not fix, and the calendar row's prefix is extended at run
        // time.
        QTest::newRow("Calendar") << "calendar"
                                  << "calendar: DayClick(";
        QTest::newRow("DateBox") << "dateBox"
                                 << "dateBox: DateChanged(46101,46100)";
        QTest::newRow("ToolBar") << "toolBar"
                                 << "toolBar: Click(1,false,";
        QTest::newRow("ToolBar toggle") << "toggleBar"
                                        << "toggleBar: Click(3,false,";
        QTest::newRow("RibbonBar") << "ribbonBar"
                                   << "ribbonBar: Click(2,false,";
        QTest::newRow("NoteBook") << "noteBook"
                                  << "noteBook: PageTurn(1)";
        QTest::newRow("PickList") << "pickList"
                                  << "pickList: Click(0)";
        QTest::newRow("OptionList") << "optionList"
                                    << "optionList: Click";
        QTest::newRow("CheckList") << "checkList"
                                   << "checkList: Click(1)";
    }

    void eachControlsEventShowsOnTheStatusLine()
    {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        ErrorRecorder errors;
        GalleryWindow window;
        QVERIFY(window.openForm(shippedForm));
        QVERIFY(shown(window));
        QWidget* target = window.control(control);
        QVERIFY(target);
        // Only log entries added after this point come from the action this row drives.
        const qsizetype before = window.eventLog().size();

        if (auto* calendar = qobject_cast<Calendar*>(target)) {
            // Whatever day lies under this point gets selected; its SelDay number, followed by
            // ",1,0,", then extends the expected prefix.
            clickAt(calendar, QPoint(calendar->width() * 9 / 14, calendar->height() * 3 / 4));
            QVERIFY(calendar->SelDay() > 0);
            expected += QString::number(calendar->SelDay()) + QStringLiteral(",1,0,");
        } else if (qobject_cast<DateBox*>(target)) {
            QLineEdit* text = target->findChild<QLineEdit*>();
            text->setFocus();
            // The Up key in the date box's line edit must raise DateChanged with the arguments
            // fixed in the data row.
            QTest::keyClick(text, Qt::Key_Up);
        } else if (auto* bar = qobject_cast<ButtonBar*>(target)) {
            // Picks the button whose index the data row's Click prefix expects: 1 for toolBar, 3
            // for toggleBar, 2 for ribbonBar.
            const int index = control == QLatin1String("toolBar") ? 1 : control == QLatin1String("toggleBar") ? 3 : 2;
            clickAt(bar, buttonCentre(bar, index));
        } else if (qobject_cast<NoteBook*>(target)) {
            target->setFocus();
            // The key goes to whichever widget actually took focus, which may be a child rather
            // than the notebook itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        } else if (qobject_cast<PickList*>(target)) {
            auto* list = target->findChild<QListWidget*>(QStringLiteral("List1"));
            // Item views take mouse input on their viewport, so the click goes there, at the
            // centre of the first item's rectangle.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        } else if (qobject_cast<OptionList*>(target)) {
            QRadioButton* ship = childWithText<QRadioButton>(target, QStringLiteral("Ship"));
            QVERIFY(ship);
            // Clicked 6 pixels in from the left edge, halfway down the button.
            QTest::mouseClick(ship, Qt::LeftButton, {}, QPoint(6, ship->height() / 2));
        } else if (qobject_cast<CheckList*>(target)) {
            QCheckBox* basil = childWithText<QCheckBox>(target, QStringLiteral("Basil"));
            QVERIFY(basil);
            QTest::mouseClick(basil, Qt::LeftButton, {}, QPoint(6, basil->height() / 2));
        }

        const QStringList heard = window.eventLog().mid(before);
        // Passes when any new entry starts with the expected prefix; on failure the message lists
        // every entry heard.
        QVERIFY2(std::any_of(heard.begin(), heard.end(), [&](const QString& e) { return e.startsWith(expected); }),
                 qPrintable(heard.join(QLatin1String(" | "))));
        // The status line shows the latest event, and it is the driven control's.
        QCOMPARE(window.statusText(), heard.last());
        // The status line must name the control driven in this row, not some other control.
        QVERIFY(window.statusText().startsWith(control + QStringLiteral(": ")));
        QVERIFY(errors.reports.isEmpty());
    }

    void aBrokenFormFileIsReportedAndTheFormStays_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Four ways to fail: truncated JSON, an empty file, an unknown class id, and a property
        // whose value has the wrong kind.
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"quorvex-form\", \"controls\": [");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unknown class") << QByteArray(
            R"({"format":"quorvex-form","version":1,"controls":[{"name":"x","class":"Quorvex.Nothing","properties":[]}]})");
        QTest::newRow("value of the wrong kind") << QByteArray(
            R"({"format":"quorvex-form","version":1,"controls":[{"name":"calendar","class":"Quorvex.Calendar",)"
            R"("properties":[{"key":"Month","type":"text","value":"March"}]}]})");
    }

    void aBrokenFormFileIsReportedAndTheFormStays()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.json"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        GalleryWindow window;
        QVERIFY(window.openForm(shippedForm));
        QVERIFY(shown(window));
        // Snapshot of the form widget, the control list, the bags and the title; a failed open
        // must leave all of them unchanged.
        const QWidget* form = window.form();
        const QList<UserControl*> controls = window.controls();
        const QMap<QString, QByteArray> before = bagsOf(window);
        const QString title = window.windowTitle();

        ScriptedDialogs dialogs;
        // The scripted open-file dialog answers with the broken file's path, so triggering File →
        // Open reads it without user input.
        dialogs.filesToOpen.enqueue(broken);
        window.findChild<QAction*>(QStringLiteral("mnuFileOpen"))->trigger();

        // Exactly one message, naming the file in native separators and saying it could not be
        // opened.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().contains(QDir::toNativeSeparators(broken)),
                 qPrintable(dialogs.messages.first()));
        QVERIFY(dialogs.messages.first().contains(QStringLiteral("could not be opened")));
        QCOMPARE(window.form(), form);
        QCOMPARE(window.controls(), controls);
        QCOMPARE(bagsOf(window), before);
        QCOMPARE(window.formPath(), shippedForm);
        QCOMPARE(window.windowTitle(), title);
    }

    void aRightClickOffersTheControlsPropertyPages()
    {
        ErrorRecorder errors;
        GalleryWindow window;
        QVERIFY(window.openForm(shippedForm));
        QVERIFY(shown(window));
        ScriptedDialogs dialogs;
        QStringList captions;
        // Records the caption of every property page the dialog shows and rejects it at once, so
        // the modal dialog returns without blocking the test.
        dialogs.modalHandler = [&captions](QDialog* dialog) {
            if (auto* pages = qobject_cast<PropertyWindow*>(dialog))
                for (PropertyPage* page : pages->pages())
                    captions << page->Caption();
            return int(QDialog::Rejected);
        };

        // The right click lands on the calendar's drawing and reaches the calendar.
        UserControl* calendar = window.control(QStringLiteral("calendar"));
        const QPoint at(calendar->width() / 2, calendar->height() / 4);
        QWidget* drawing = calendar->childAt(at);
        // The event goes to the drawing child under the point, not to the calendar, so it proves
        // the request reaches the calendar from its child.
        QContextMenuEvent click(QContextMenuEvent::Mouse, drawing->mapFrom(calendar, at),
                                drawing->mapToGlobal(drawing->mapFrom(calendar, at)));
        QApplication::sendEvent(drawing, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* properties = menu->findChild<QAction*>(QStringLiteral("mnuProperties"));
        QVERIFY(properties && properties->isEnabled());
        // The popup is closed before the action runs, so the property dialog opens with no popup
        // still active.
        menu->close();
        properties->trigger();
        // Calendar pages in this order: Month Pictures, then Day Info.
        QCOMPARE(captions, (QStringList{QStringLiteral("Month Pictures"), QStringLiteral("Day Info")}));

        // A control without pages offers none.
        QMenu* dateMenu = window.contextMenuFor(window.control(QStringLiteral("dateBox")));
        QVERIFY(!dateMenu->findChild<QAction*>(QStringLiteral("mnuProperties"))->isEnabled());
        delete dateMenu;
        QVERIFY(errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestGallery)
#include "tst_gallery.moc"
