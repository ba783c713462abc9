// The calendar's property pages as a designer's user meets them, and the property window
// that hosts them: copies filled on selection, edits kept until applied, the file dialog of
// "Add", and writing back to the first selected calendar only.
#include "calendarfixture.h"

#include <quorvex/calendarpages.h>
#include <quorvex/errors.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/propertypage.h>

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

const QString CalendarId = QStringLiteral("Quorvex.Calendar");
const QString MonthPage = QStringLiteral("Month Pictures");
const QString DayPage = QStringLiteral("Day Info");
// The exact filter string that the Add button must hand to the file dialog. It is compared whole,
// so any change to the page's filter text has to be made here as well.
const QString PictureFilter = QStringLiteral("Picture Formats (*.bmp;*.ico;*.gif)|*.bmp;*.ico;*.gif|Bitmaps "
                                             "(*.bmp)|*.bmp|Icons (*.ico)|*.ico|Gifs (*.gif)|*.gif");

// Builds an in-memory picture of one colour, 4 by 4 unless a size is given. Tests sample pixel
// (1,1) from it and compare its handle against what a page shows or stores.
Picture solidPicture(QColor colour, QSize size = QSize(4, 4))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return Picture::fromImage(image);
}

// Writes a real BMP file into the temporary directory, so that a scripted Open dialog can return a
// path that loads. The result of save is not checked here; the callers' size and colour checks
// catch a failed write.
QString writeBitmap(const QTemporaryDir& dir, const QString& name, QColor colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "BMP");
    return path;
}

// Creates fresh pages for the calendar id and hosts them on the given selection. It then shows the
// window and waits until it is exposed. qFail only records the failure and does not leave the
// calling test, so the caller still gets the window.
std::unique_ptr<PropertyWindow> openWindow(const QList<QObject*>& selection)
{
    auto window = std::make_unique<PropertyWindow>(selection, createPropertyPages(CalendarId));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        QTest::qFail("the property window was not shown", __FILE__, __LINE__);
    return window;
}

/// The page with a caption, brought to the front so that its children take input.
PropertyPage* frontPage(PropertyWindow& window, const QString& caption)
{
    // Scans the pages in tab order and returns null when no caption matches; child() accepts that
    // null. Making the page the current tab is needed because its children count as visible, and
    // take typed keys, only while it is in front.
    for (PropertyPage* page : window.pages()) {
        if (page->Caption() == caption) {
            window.findChild<QTabWidget*>()->setCurrentWidget(page);
            return page;
        }
    }
    return nullptr;
}

template<typename T>
T* child(QObject* page, const QString& name)
{
    // Null-safe lookup, so a page missing from frontPage surfaces as a failed QVERIFY on the child
    // rather than a crash.
    return page ? page->findChild<T*>(name) : nullptr;
}

// The list, picture box and element picture of one page.
QString listOf(const QString& page)
{
    // Any caption other than MonthPage is treated as the day page, here and in pictureBoxOf,
    // storedPicture and storePicture.
    return page == MonthPage ? QStringLiteral("lstMonth") : QStringLiteral("lstDay");
}

QString pictureBoxOf(const QString& page)
{
    return page == MonthPage ? QStringLiteral("picMonth") : QStringLiteral("picDay");
}

// The entry is a zero-based list row, while both collections are indexed from 1. Row 0 reads
// at(1), so row 2 is March on the month page and day 3 on the day page.
Picture storedPicture(Calendar& calendar, const QString& page, qint16 entry)
{
    return page == MonthPage ? calendar.MonthPictures()->at(qint16(entry + 1))->Picture()
                             : calendar.Days()->at(qint16(entry + 1))->Picture();
}

// Same row-to-index rule as storedPicture. It writes straight into the calendar, so it is used
// before a window opens to set up what the pages should read.
void storePicture(Calendar& calendar, const QString& page, qint16 entry, const Picture& picture)
{
    if (page == MonthPage)
        calendar.MonthPictures()->at(qint16(entry + 1))->setPicture(picture);
    else
        calendar.Days()->at(qint16(entry + 1))->setPicture(picture);
}

/// A page that writes what its host asks of it into a log.
class RecordingPage : public PropertyPage
{
public:
    // The object name is set to the caption so that pages can be told apart by name. The log is
    // borrowed and must outlive the page. failApply makes ApplyChanges raise after logging.
    RecordingPage(const QString& caption, QStringList* log, bool failApply = false)
        : PropertyPage(caption)
        , m_log(log)
        , m_failApply(failApply)
    {
        setObjectName(caption);
        resize(200, 100);
    }
    // Logs the object names of the current selection joined by commas. A selection holding one
    // control named Calendar1 on page One logs "One:SelectionChanged(Calendar1)".
    void SelectionChanged() override
    {
        QStringList names;
        for (QObject* control : SelectedControls())
            names << control->objectName();
        *m_log << Caption() + QStringLiteral(":SelectionChanged(") + names.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The call is logged before the error is raised, so a failing apply still shows up in the log.
    void ApplyChanges() override
    {
        *m_log << Caption() + QStringLiteral(":ApplyChanges");
        if (m_failApply)
            raiseError(ErrorCode::InvalidProcedureCall);
    }
    void Terminate() override { *m_log << Caption() + QStringLiteral(":Terminate"); }

private:
    // Not owned; points at a list owned by the test.
    QStringList* m_log;
    bool m_failApply;
};

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendarOffersBothPagesInOrder();
    void buttonsAndLabels_data();
    void buttonsAndLabels();
    void listsNameTheMonthsAndDays();
    void onlyTheToolTipBoxTakesLineBreaks();
    void dayPageAppliesOnlyTheEditedCaption();
    void showingADayIsNoChange();
    void typingSurvivesSelectingAnotherDay();
    void failedAddBeepsAndChangesNothing_data();
    void failedAddBeepsAndChangesNothing();
    void addLoadsThePicture_data();
    void addLoadsThePicture();
    void clearRemovesThePicture_data();
    void clearRemovesThePicture();
    void clearWithoutAChosenEntry_data();
    void clearWithoutAChosenEntry();
    void onlyTheFirstCalendarIsReadAndWritten_data();
    void onlyTheFirstCalendarIsReadAndWritten();
    void aSelectionWithoutACalendarFails_data();
    void aSelectionWithoutACalendarFails();
    void applyIsEnabledWhileAPageIsChanged();
    void okAppliesCancelDoesNot_data();
    void okAppliesCancelDoesNot();
    void windowHostsItsPages();
    void failedApplyIsReportedAndKeepsTheWindow();
    void displayPropertyWindowModal();
    void displayPropertyWindowModeless();
};

// The caller owns the returned pages and deletes them itself. The order, captions and design sizes
// of both pages are fixed. An id with no pages yields an empty list rather than an error.
void TestPages::calendarOffersBothPagesInOrder()
{
    const QList<PropertyPage*> pages = createPropertyPages(CalendarId);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0)->Caption(), MonthPage);
    QCOMPARE(pages.at(0)->size(), QSize(422, 179));
    QCOMPARE(pages.at(1)->Caption(), DayPage);
    QCOMPARE(pages.at(1)->size(), QSize(422, 307));
    qDeleteAll(pages);
    QVERIFY(createPropertyPages(QStringLiteral("Quorvex.Nothing")).isEmpty());
}

void TestPages::buttonsAndLabels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("month Add") << MonthPage << "cmdAdd"
                               << "Add";
    QTest::newRow("month Clear") << MonthPage << "cmdRemove"
                                 << "Clear";
    QTest::newRow("day Add") << DayPage << "cmdAdd"
                             << "Add";
    QTest::newRow("day Clear") << DayPage << "cmdRemove"
                               << "Clear";
    QTest::newRow("picture label") << DayPage << "lblPicture"
                                   << "Picture";
    QTest::newRow("caption label") << DayPage << "lblCaption"
                                   << "Caption";
    QTest::newRow("tooltip label") << DayPage << "lblToolTipText"
                                   << "ToolTipText";
}

// A widget that is not a QPushButton is taken to be a Label and compared by its Caption. isVisible
// only holds because frontPage put the widget's page in front.
void TestPages::buttonsAndLabels()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, text);
    CalendarFixture f;
    const auto window = openWindow({f.calendar});
    QWidget* widget = child<QWidget>(frontPage(*window, page), name);
    QVERIFY(widget);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(qobject_cast<Label*>(widget)->Caption(), text);
    QVERIFY(widget->isVisible());
}

void TestPages::listsNameTheMonthsAndDays()
{
    CalendarFixture f;
    const Picture january = solidPicture(Qt::blue);
    // Index 1 is January. It is set before the window opens, so the month page must read it when
    // it is filled.
    f.calendar->MonthPictures()->at(1)->setPicture(january);
    const auto window = openWindow({f.calendar});

    auto* months = child<ListBox>(frontPage(*window, MonthPage), QStringLiteral("lstMonth"));
    QVERIFY(months);
    QStringList monthNames;
    for (int i = 0; i < months->ListCount(); ++i)
        monthNames << months->List(i);
    QCOMPARE(monthNames,
             (QStringList{"January", "February", "March", "April", "May", "June", "July", "August", "September",
                          "October", "November", "December"}));
    // The first month is chosen and shown.
    QCOMPARE(months->ListIndex(), 0);
    // Read through pages().at(0) because the month page is no longer in front. Its picture box
    // keeps the picture it was filled with.
    auto* picMonth = child<Surface>(window->pages().at(0), QStringLiteral("picMonth"));
    QCOMPARE(picMonth->picture().handle(), january.handle());
    QCOMPARE(picMonth->image().pixelColor(1, 1), QColor(Qt::blue));

    auto* days = child<ListBox>(frontPage(*window, DayPage), QStringLiteral("lstDay"));
    QVERIFY(days);
    // The day list always has 31 entries, whatever month the calendar shows.
    QCOMPARE(days->ListCount(), 31);
    QCOMPARE(days->List(0), QStringLiteral("Day 1"));
    QCOMPARE(days->List(30), QStringLiteral("Day 31"));
    QCOMPARE(days->ListIndex(), 0);
}

void TestPages::onlyTheToolTipBoxTakesLineBreaks()
{
    CalendarFixture f;
    // Both boxes edit day 1, the entry chosen when the page opens. Return is clicked in each box,
    // but only the tooltip box keeps the line break. The caption comes out as "ab" and the tooltip
    // as "a\nb".
    const auto window = openWindow({f.calendar});
    PropertyPage* page = frontPage(*window, DayPage);
    auto* txtDay = child<TextBox>(page, QStringLiteral("txtDay"));
    auto* txtToolTipText = child<TextBox>(page, QStringLiteral("txtToolTipText"));
    QVERIFY(txtDay && txtToolTipText);
    for (TextBox* box : {txtDay, txtToolTipText}) {
        QTest::keyClicks(box, QStringLiteral("a"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("b"));
    }
    window->apply();
    QCOMPARE(f.calendar->Days()->at(1)->Caption(), QStringLiteral("ab"));
    QCOMPARE(f.calendar->Days()->at(1)->ToolTipText(), QStringLiteral("a\nb"));
}

// Several days are given captions, tooltips (some with CR, LF and tab) and pictures. Only day 5's
// caption is edited. Apply must leave every other field, and every element object, as it was.
void TestPages::dayPageAppliesOnlyTheEditedCaption()
{
    CalendarFixture f;
    CDTDayCol& days = *f.calendar->Days();
    const Picture sun = solidPicture(Qt::yellow);
    days.at(1)->setCaption(QStringLiteral("New Year"));
    days.at(1)->setPicture(sun);
    days.at(5)->setCaption(QStringLiteral("Call"));
    days.at(5)->setToolTipText(QStringLiteral("ring Ann"));
    days.at(5)->setPicture(sun);
    days.at(12)->setCaption(QStringLiteral("two\r\nlines"));
    days.at(12)->setToolTipText(QStringLiteral("tab\there\r\n"));
    days.at(31)->setToolTipText(QStringLiteral("last"));
    days.at(31)->setPicture(solidPicture(Qt::green));
    // Refresh first, so that the snapshot taken below already shows the values set above.
    f.calendar->Refresh();

    // Snapshot of one day: the element's address shows that apply writes into the existing element
    // rather than replacing it. The handle shows that the picture was not swapped.
    struct Day
    {
        CDTDayEl* element;
        QString caption, toolTip;
        quintptr picture;
    };
    QList<Day> before;
    for (qint16 i = 1; i <= 31; ++i) {
        const auto element = days.at(i);
        before.append({element.get(), element->Caption(), element->ToolTipText(), element->Picture().handle()});
    }
    // copy() detaches the snapshot, so later painting of the surface cannot change it.
    const QImage shownBefore = f.surface()->image().copy();

    const auto window = openWindow({f.calendar});
    PropertyPage* page = frontPage(*window, DayPage);
    auto* list = child<ListBox>(page, QStringLiteral("lstDay"));
    list->setListIndex(11); // day 12 shown, not edited
    // Row 4 is day 5, whose boxes are filled with "Call". Typing appends at the end, so the
    // caption becomes "Call Bob".
    list->setListIndex(4);
    QCOMPARE(child<TextBox>(page, QStringLiteral("txtDay"))->Text(), QStringLiteral("Call"));
    QTest::keyClicks(child<TextBox>(page, QStringLiteral("txtDay")), QStringLiteral(" Bob"));
    // Applied through the Apply button rather than apply(), so the button's own path is what gets
    // tested.
    window->applyButton()->click();

    for (qint16 i = 1; i <= 31; ++i) {
        const Day& was = before.at(i - 1);
        const auto element = days.at(i);
        QCOMPARE(element.get(), was.element);
        QCOMPARE(element->Caption(), i == 5 ? QStringLiteral("Call Bob") : was.caption);
        QCOMPARE(element->ToolTipText(), was.toolTip);
        QCOMPARE(element->Picture().handle(), was.picture);
    }

    // The calendar shows the new caption at once: only day 5's cell (row 1, column 2 of
    // January 1999) looks different.
    const QImage shownAfter = f.surface()->image();
    const QRect day5(CalendarFixture::cellOrigin(1, 2), QSize(layout::itemWidth, layout::itemHeight));
    int changedInside = 0, changedOutside = 0;
    // Every pixel of the surface is compared. A change inside day 5's cell counts as inside, any
    // other change as outside. Only the cell with the new caption may repaint differently.
    for (int y = 0; y < shownAfter.height(); ++y)
        for (int x = 0; x < shownAfter.width(); ++x)
            if (shownAfter.pixel(x, y) != shownBefore.pixel(x, y))
                ++(day5.contains(x, y) ? changedInside : changedOutside);
    QVERIFY(changedInside > 0);
    QCOMPARE(changedOutside, 0);
}

// Choosing a day only fills the boxes from the calendar. That fill must not mark the page changed
// or enable Apply.
void TestPages::showingADayIsNoChange()
{
    CalendarFixture f;
    const Picture flag = solidPicture(Qt::red);
    f.calendar->Days()->at(3)->setCaption(QStringLiteral("Trip"));
    f.calendar->Days()->at(3)->setToolTipText(QStringLiteral("by train"));
    f.calendar->Days()->at(3)->setPicture(flag);
    const auto window = openWindow({f.calendar});
    PropertyPage* page = frontPage(*window, DayPage);

    QCOMPARE(page->Changed(), false);
    // Row 2 is day 3. Its caption, tooltip and picture handle must appear as stored.
    child<ListBox>(page, QStringLiteral("lstDay"))->setListIndex(2);
    QCOMPARE(child<TextBox>(page, QStringLiteral("txtDay"))->Text(), QStringLiteral("Trip"));
    QCOMPARE(child<TextBox>(page, QStringLiteral("txtToolTipText"))->Text(), QStringLiteral("by train"));
    QCOMPARE(child<Surface>(page, QStringLiteral("picDay"))->picture().handle(), flag.handle());
    QCOMPARE(page->Changed(), false);
    QVERIFY(!window->applyButton()->isEnabled());
}

// Edits belong to the day they were typed for, not to the boxes. Switching away shows the other
// day's stored values, switching back restores the typed text, and apply writes only day 2.
void TestPages::typingSurvivesSelectingAnotherDay()
{
    CalendarFixture f;
    const auto window = openWindow({f.calendar});
    PropertyPage* page = frontPage(*window, DayPage);
    auto* list = child<ListBox>(page, QStringLiteral("lstDay"));
    auto* txtDay = child<TextBox>(page, QStringLiteral("txtDay"));
    auto* txtToolTipText = child<TextBox>(page, QStringLiteral("txtToolTipText"));

    // Row 1 is day 2.
    list->setListIndex(1);
    QTest::keyClicks(txtDay, QStringLiteral("Gym"));
    QTest::keyClicks(txtToolTipText, QStringLiteral("bring towel"));
    QVERIFY(page->Changed());
    list->setListIndex(2);
    QCOMPARE(txtDay->Text(), QString());
    QVERIFY(page->Changed()); // showing day 3 keeps the change pending
    list->setListIndex(1);
    QCOMPARE(txtDay->Text(), QStringLiteral("Gym"));
    QCOMPARE(txtToolTipText->Text(), QStringLiteral("bring towel"));

    window->apply();
    QCOMPARE(f.calendar->Days()->at(2)->Caption(), QStringLiteral("Gym"));
    QCOMPARE(f.calendar->Days()->at(2)->ToolTipText(), QStringLiteral("bring towel"));
    // Day 3 was shown in between but never edited, so it stays empty after apply.
    QCOMPARE(f.calendar->Days()->at(3)->Caption(), QString());
}

// Each page gets three ways for Add to fail: the dialog is cancelled, the path names no file, or
// the file exists but holds text rather than a picture.
void TestPages::failedAddBeepsAndChangesNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("file"); // queued answer of the dialog: "" cancels
    for (const QString& page : {MonthPage, DayPage}) {
        QTest::addRow("%s cancelled", qPrintable(page)) << page << QString();
        QTest::addRow("%s missing file", qPrintable(page)) << page << QStringLiteral("missing.bmp");
        QTest::addRow("%s no picture", qPrintable(page)) << page << QStringLiteral("notes.bmp");
    }
}

// Every failure must beep once and leave the box and stored picture as they were. The page must
// not be marked changed and nothing may be reported as an error. Each case must also ask for the
// same file dialog options.
void TestPages::failedAddBeepsAndChangesNothing()
{
    QFETCH(QString, page);
    QFETCH(QString, file);
    QTemporaryDir dir;
    // A file with a .bmp name whose content is plain text, so only loading it can fail.
    QFile notes(dir.filePath(QStringLiteral("notes.bmp")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("these are notes, not a picture");
    notes.close();
    // The picture folder becomes the dialog's initial directory, checked below. It is cleared at
    // the end so that later tests start without it.
    setPictureFolder(dir.path());

    CalendarFixture f;
    ScriptedDialogs dialogs;
    const Picture kept = solidPicture(Qt::blue);
    // Entry 0 is the row chosen when the page opens, so this is the picture the box shows before
    // Add.
    storePicture(*f.calendar, page, 0, kept);
    const auto window = openWindow({f.calendar});
    PropertyPage* shown = frontPage(*window, page);
    // Nothing is queued for the cancelled case.
    if (!file.isEmpty())
        dialogs.filesToOpen.enqueue(dir.filePath(file));

    child<CommandButton>(shown, QStringLiteral("cmdAdd"))->click();

    // One beep and exactly one dialog, whichever way the add failed.
    QCOMPARE(dialogs.beeps, 1);
    QCOMPARE(dialogs.fileDialogs.size(), 1);
    const FileDialogOptions asked = dialogs.fileDialogs.constFirst();
    QCOMPARE(asked.title, QStringLiteral("Open"));
    QCOMPARE(asked.defaultExt, QStringLiteral("bmp"));
    QCOMPARE(asked.filter, PictureFilter);
    // The dialog flags are compared as one raw value.
    QCOMPARE(asked.flags, qint32(0x80804));
    QVERIFY(asked.cancelError);
    QCOMPARE(asked.initialDir, dir.path());
    QCOMPARE(child<Surface>(shown, pictureBoxOf(page))->picture().handle(), kept.handle());
    QCOMPARE(shown->Changed(), false);
    QVERIFY(f.errors.reports.isEmpty());
    setPictureFolder(QString());
}

void TestPages::addLoadsThePicture_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("month") << MonthPage;
    QTest::newRow("day") << DayPage;
}

// Add on row 2 (March, or day 3) must show the loaded 8x6 red picture at once. It must not be
// written until apply. Apply must repaint the calendar and store it in entry 2 only, leaving entry
// 3's picture untouched.
void TestPages::addLoadsThePicture()
{
    QFETCH(QString, page);
    QTemporaryDir dir;
    CalendarFixture f;
    ScriptedDialogs dialogs;
    dialogs.filesToOpen.enqueue(writeBitmap(dir, QStringLiteral("red.bmp"), Qt::red, QSize(8, 6)));
    const Picture neighbour = solidPicture(Qt::green);
    storePicture(*f.calendar, page, 3, neighbour);
    const auto window = openWindow({f.calendar});
    PropertyPage* shown = frontPage(*window, page);
    child<ListBox>(shown, listOf(page))->setListIndex(2);

    child<CommandButton>(shown, QStringLiteral("cmdAdd"))->click();

    QCOMPARE(dialogs.beeps, 0);
    QVERIFY(shown->Changed());
    QVERIFY(window->applyButton()->isEnabled());
    Surface* box = child<Surface>(shown, pictureBoxOf(page));
    QCOMPARE(box->picture().size(), QSize(8, 6));
    QCOMPARE(box->image().pixelColor(7, 5), QColor(Qt::red));
    // Before apply the calendar still has no picture for entry 2.
    QVERIFY(storedPicture(*f.calendar, page, 2).isEmpty()); // nothing written before applying

    // Show March with its picture, or day 3's cell at its full size.
    f.calendar->setMonth(Calendar::March);
    f.calendar->setDisplayPicture(page == MonthPage);
    // Deep copy, so the later comparison sees the repaint that apply causes.
    const QImage shownBefore = f.surface()->image().copy();
    window->apply();
    QVERIFY(f.surface()->image() != shownBefore); // the calendar repainted with the picture
    const Picture stored = storedPicture(*f.calendar, page, 2);
    QCOMPARE(stored.size(), QSize(8, 6));
    QCOMPARE(stored.image().pixelColor(0, 0), QColor(Qt::red));
    // The neighbouring entry keeps the very same picture handle.
    QCOMPARE(storedPicture(*f.calendar, page, 3).handle(), neighbour.handle());
    QVERIFY(f.errors.reports.isEmpty());
}

// Runs once for each page, as addLoadsThePicture does.
void TestPages::clearRemovesThePicture_data() { addLoadsThePicture_data(); }

// Clear on row 1 (February, or day 2) must empty the box and paint it in its background colour.
// After apply, entry 1 is empty and entry 2 is untouched.
void TestPages::clearRemovesThePicture()
{
    QFETCH(QString, page);
    CalendarFixture f;
    const Picture neighbour = solidPicture(Qt::green);
    storePicture(*f.calendar, page, 1, solidPicture(Qt::red));
    storePicture(*f.calendar, page, 2, neighbour);
    const auto window = openWindow({f.calendar});
    PropertyPage* shown = frontPage(*window, page);
    child<ListBox>(shown, listOf(page))->setListIndex(1);
    Surface* box = child<Surface>(shown, pictureBoxOf(page));
    QCOMPARE(box->image().pixelColor(1, 1), QColor(Qt::red));

    child<CommandButton>(shown, QStringLiteral("cmdRemove"))->click();

    QVERIFY(box->picture().isEmpty());
    // An empty picture box shows only its BackColor.
    QCOMPARE(box->image().pixelColor(1, 1), box->color(box->BackColor()));
    QVERIFY(shown->Changed());
    window->apply();
    QVERIFY(storedPicture(*f.calendar, page, 1).isEmpty());
    QCOMPARE(storedPicture(*f.calendar, page, 2).handle(), neighbour.handle());
}

void TestPages::clearWithoutAChosenEntry_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("boxCleared");
    QTest::addColumn<QStringList>("reports");
    // The month page waits for a chosen month; the day page clears its box regardless, and
    // storing into no day fails to the host.
    QTest::newRow("month") << MonthPage << false << QStringList();
    // Reports are compared as the summary strings the fixture's error recorder produces.
    QTest::newRow("day") << DayPage << true << QStringList{"pagDayPictures.cmdRemove_Click:9"};
}

// With no row chosen, Clear must not mark the page changed and must not touch the stored picture.
// Choosing row 0 afterwards must still show the first entry's picture.
void TestPages::clearWithoutAChosenEntry()
{
    QFETCH(QString, page);
    QFETCH(bool, boxCleared);
    QFETCH(QStringList, reports);
    CalendarFixture f;
    const Picture first = solidPicture(Qt::red);
    storePicture(*f.calendar, page, 0, first);
    const auto window = openWindow({f.calendar});
    PropertyPage* shown = frontPage(*window, page);
    auto* list = child<ListBox>(shown, listOf(page));
    // setCurrentRow(-1) removes the choice, as ListIndex -1 confirms, so Clear runs with no entry
    // to act on.
    list->setCurrentRow(-1);
    QCOMPARE(list->ListIndex(), -1);

    child<CommandButton>(shown, QStringLiteral("cmdRemove"))->click();

    QCOMPARE(child<Surface>(shown, pictureBoxOf(page))->picture().isEmpty(), boxCleared);
    QCOMPARE(f.errors.summary(), reports);
    QCOMPARE(shown->Changed(), false);
    list->setListIndex(0);
    QCOMPARE(child<Surface>(shown, pictureBoxOf(page))->picture().handle(), first.handle());
}

// Three selections that do not start with a live calendar. "none" is empty, "deleted" starts with
// a calendar that is deleted before apply, and "other" starts with a plain widget. Each case has
// the error number it must raise.
void TestPages::aSelectionWithoutACalendarFails_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<qint32>("error");
    for (const QString& page : {MonthPage, DayPage}) {
        const QByteArray name = page.toUtf8();
        QTest::newRow(name + ", nothing selected") << page << "none" << qint32(ErrorCode::SubscriptOutOfRange);
        QTest::newRow(name + ", calendar deleted since") << page << "deleted" << qint32(ErrorCode::ObjectNotSet);
        QTest::newRow(name + ", another control") << page << "other" << qint32(ErrorCode::TypeMismatch);
    }
}

void TestPages::aSelectionWithoutACalendarFails()
{
    QFETCH(QString, page);
    QFETCH(QString, selection);
    QFETCH(qint32, error);
    // Runs the body and returns the number of any Error it throws, or 0 when nothing is thrown.
    const auto errorOf = [](auto&& body) {
        try {
            body();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    // The page is tested alone, without a window, so the other page from createPropertyPages is
    // deleted here. The wanted one is owned by the unique_ptr.
    std::unique_ptr<PropertyPage> shown;
    for (PropertyPage* created : createPropertyPages(CalendarId)) {
        if (created->Caption() == page)
            shown.reset(created);
        else
            delete created;
    }
    QVERIFY(shown);
    auto calendar = std::make_unique<Calendar>();
    QWidget other;
    QList<QObject*> controls;
    // "none" leaves controls empty. The other two put either the calendar or the plain widget
    // first.
    if (selection == QStringLiteral("deleted"))
        controls = {calendar.get(), &other};
    else if (selection == QStringLiteral("other"))
        controls = {&other, calendar.get()};

    const qint32 selectionError = errorOf([&] { shown->setSelectedControls(controls); });
    // Deleting the calendar after the page has read it leaves the page pointing at nothing. Only
    // the write in ApplyChanges can then notice it.
    if (selection == QStringLiteral("deleted"))
        calendar.reset();
    const qint32 applyError = errorOf([&] { shown->ApplyChanges(); });

    // A selection that held a calendar was read; the failure comes when writing back to it.
    QCOMPARE(selectionError, selection == QStringLiteral("deleted") ? 0 : error);
    QCOMPARE(applyError, error);
}

void TestPages::onlyTheFirstCalendarIsReadAndWritten_data() { addLoadsThePicture_data(); }

// Two calendars with different pictures and day 1 captions are selected together. The pages must
// read from the first, and apply must change only the first.
void TestPages::onlyTheFirstCalendarIsReadAndWritten()
{
    QFETCH(QString, page);
    CalendarFixture f;
    // The second calendar is parented to the fixture's host, which takes care of deleting it.
    // InitProperties gives it its collections before they are used.
    auto* second = new Calendar(f.host.get());
    second->InitProperties();
    const Picture firstPicture = solidPicture(Qt::red);
    const Picture secondPicture = solidPicture(Qt::blue);
    storePicture(*f.calendar, page, 0, firstPicture);
    storePicture(*second, page, 0, secondPicture);
    f.calendar->Days()->at(1)->setCaption(QStringLiteral("first"));
    second->Days()->at(1)->setCaption(QStringLiteral("second"));

    const auto window = openWindow({f.calendar, second});
    PropertyPage* shown = frontPage(*window, page);
    QCOMPARE(child<Surface>(shown, pictureBoxOf(page))->picture().handle(), firstPicture.handle());
    // Clear acts on row 0, the entry chosen when the page opens. On the day page, "!" is also
    // appended to day 1's caption, to show that captions follow the same first-only rule.
    child<CommandButton>(shown, QStringLiteral("cmdRemove"))->click();
    if (page == DayPage)
        QTest::keyClicks(child<TextBox>(shown, QStringLiteral("txtDay")), QStringLiteral("!"));
    window->apply();

    QVERIFY(storedPicture(*f.calendar, page, 0).isEmpty());
    QCOMPARE(storedPicture(*second, page, 0).handle(), secondPicture.handle());
    QCOMPARE(f.calendar->Days()->at(1)->Caption(),
             page == DayPage ? QStringLiteral("first!") : QStringLiteral("first"));
    QCOMPARE(second->Days()->at(1)->Caption(), QStringLiteral("second"));
}

// Apply is enabled only while some page is changed. Clicking it writes the edit, clears the
// changed state and keeps the window open. A change on either page enables it again.
void TestPages::applyIsEnabledWhileAPageIsChanged()
{
    CalendarFixture f;
    const auto window = openWindow({f.calendar});
    PropertyPage* page = frontPage(*window, DayPage);
    auto* txtDay = child<TextBox>(page, QStringLiteral("txtDay"));
    QVERIFY(!window->applyButton()->isEnabled());

    QTest::keyClicks(txtDay, QStringLiteral("Tea"));
    QVERIFY(window->applyButton()->isEnabled());
    // Typing alone does not reach the calendar.
    QCOMPARE(f.calendar->Days()->at(1)->Caption(), QString());

    window->applyButton()->click();
    QVERIFY(!window->applyButton()->isEnabled());
    QVERIFY(!page->Changed());
    QCOMPARE(f.calendar->Days()->at(1)->Caption(), QStringLiteral("Tea"));
    QVERIFY(window->isVisible());

    // A change on the other page counts as well.
    child<CommandButton>(frontPage(*window, MonthPage), QStringLiteral("cmdRemove"))->click();
    QVERIFY(window->applyButton()->isEnabled());
}

// Pairs each button with the caption day 1 must end up with and the dialog result it must set.
void TestPages::okAppliesCancelDoesNot_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << true << "Tea" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << false << "" << int(QDialog::Rejected);
}

// "Tea" is typed into day 1's caption. OK must apply it and accept, Cancel must drop it and
// reject, and either must hide the window.
void TestPages::okAppliesCancelDoesNot()
{
    QFETCH(bool, ok);
    QFETCH(QString, caption);
    QFETCH(int, result);
    CalendarFixture f;
    const auto window = openWindow({f.calendar});
    QTest::keyClicks(child<TextBox>(frontPage(*window, DayPage), QStringLiteral("txtDay")), QStringLiteral("Tea"));

    (ok ? window->okButton() : window->cancelButton())->click();

    QCOMPARE(f.calendar->Days()->at(1)->Caption(), caption);
    QCOMPARE(window->result(), result);
    QVERIFY(!window->isVisible());
}

// Pages are told the selection as the window is built, in tab order. Apply calls ApplyChanges only
// on changed pages. Closing calls Terminate on each page without applying, even a page still
// marked changed. The window's title comes from the first control's object name.
void TestPages::windowHostsItsPages()
{
    QStringList log;
    QObject control;
    control.setObjectName(QStringLiteral("Calendar1"));
    auto* one = new RecordingPage(QStringLiteral("One"), &log);
    auto* two = new RecordingPage(QStringLiteral("Two"), &log);
    // QPointer lets the test see the window being deleted. The window takes the pages, so they are
    // not deleted here.
    QPointer<PropertyWindow> window = new PropertyWindow({&control}, {one, two});
    QCOMPARE(window->windowTitle(), QStringLiteral("Calendar1 Properties"));
    const auto* tabs = window->findChild<QTabWidget*>();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("One"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Two"));
    QCOMPARE(log, (QStringList{"One:SelectionChanged(Calendar1)", "Two:SelectionChanged(Calendar1)"}));
    log.clear();

    // With WA_DeleteOnClose, closing deletes the window later, through the event loop.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    two->setChanged(true);
    window->applyButton()->click(); // only the changed page applies
    // One is marked changed just before closing, yet the log shows no "One:ApplyChanges", so
    // closing does not apply.
    one->setChanged(true);
    window->close();
    QCOMPARE(log, (QStringList{"Two:ApplyChanges", "One:Terminate", "Two:Terminate"}));
    // Runs the deferred deletion that close scheduled, so that the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull()); // and the pages with it

    // With no selection, the title falls back to a fixed text.
    PropertyWindow untitled({}, {});
    QCOMPARE(untitled.windowTitle(), QStringLiteral("Property Pages"));
}

// OK on a changed page whose apply raises. The error goes to the recorder, the page stays changed,
// Apply stays enabled and the window stays open.
void TestPages::failedApplyIsReportedAndKeepsTheWindow()
{
    // Created before the window, so it is in place when the error is reported.
    ErrorRecorder errors;
    QStringList log;
    auto* page = new RecordingPage(QStringLiteral("Broken"), &log, true);
    PropertyWindow window({}, {page});
    window.show();
    page->setChanged(true);

    window.okButton()->click();

    QCOMPARE(errors.summary(), QStringList{"Broken.PropertyPage_ApplyChanges:5"});
    QVERIFY(page->Changed());
    QVERIFY(window.applyButton()->isEnabled());
    QVERIFY(window.isVisible());
}

// The scripted modal handler stands in for the modal loop and receives the dialog
// DisplayPropertyWindow opens. It records the tabs and the selection, types "Fair" into day 1 and
// clicks OK. It returns the window's result as the loop's result. Any other dialog is rejected.
void TestPages::displayPropertyWindowModal()
{
    CalendarFixture f;
    f.calendar->setObjectName(QStringLiteral("Calendar1"));
    ScriptedDialogs dialogs;
    QPointer<QDialog> shown;
    QStringList tabTexts;
    QList<QObject*> selection;
    // The handler must show the window itself, because frontPage and typing need visible pages.
    dialogs.modalHandler = [&](QDialog* dialog) {
        shown = dialog;
        auto* window = qobject_cast<PropertyWindow*>(dialog);
        if (!window)
            return int(QDialog::Rejected);
        const auto* tabs = window->findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i)
            tabTexts << tabs->tabText(i);
        selection = window->pages().constFirst()->SelectedControls();
        window->show();
        QTest::keyClicks(child<TextBox>(frontPage(*window, DayPage), QStringLiteral("txtDay")), QStringLiteral("Fair"));
        window->okButton()->click();
        return window->result();
    };

    f.calendar->DisplayPropertyWindow(false);

    QCOMPARE(tabTexts, (QStringList{MonthPage, DayPage}));
    QCOMPARE(selection, QList<QObject*>{f.calendar});
    QCOMPARE(f.calendar->Days()->at(1)->Caption(), QStringLiteral("Fair"));
    QVERIFY(shown.isNull()); // gone once the modal loop ended
    QVERIFY(f.errors.reports.isEmpty());
}

// The modeless form must run no modal loop, so the handler aborts if it is called. The window is
// found as a child of the calendar, visible and titled from its name. Closing it and running
// deferred deletes must destroy it.
void TestPages::displayPropertyWindowModeless()
{
    CalendarFixture f;
    f.calendar->setObjectName(QStringLiteral("Calendar1"));
    ScriptedDialogs dialogs;
    dialogs.modalHandler = [](QDialog*) {
        qFatal("a modeless window runs no modal loop");
        return 0;
    };

    f.calendar->DisplayPropertyWindow(true);

    QPointer<PropertyWindow> window = f.calendar->findChild<PropertyWindow*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Calendar1 Properties"));
    QCOMPARE(window->pages().size(), 2);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// Entry point for this test class.
QUORVEX_TEST_MAIN(TestPages)
#include "tst_pages.moc"
