// The calendar as a screen reader reads it: a table of six weeks under the weekday names, each
// cell named by its date and caption, with the month in the caption and the footer's dates.
#include "accessibilityrecorder.h"
#include "calendarfixture.h"

#include <quorvex/private/calendar_accessible_p.h>
#include <quorvex/registry.h>

#include <QAccessible>

using namespace quorvex;
using namespace quorvex::test;

// Each case builds a calendar, either alone through the registry or inside CalendarFixture's shown
// window, and reads it back through Qt's accessibility interfaces: the table, its children, its
// cells and its recorded events. The children are ordered with the caption at 0, the headers at 1
// to 7, the cells at 8 to 49, the today box at 50 and the selected-date box at 51. The announce
// cases call take() on the recorder before each announce call, so only that call's events are
// compared. Every case ends by checking that its error recorder stayed empty.
class TestCalendarAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds the control by its registered name rather than through the fixture, so the structure
    // is checked without a shown window.
    void readsAsATableOfSixWeeks()
    {
        ErrorRecorder errors;
        QWidget form;
        QWidget* calendar = createControl(QStringLiteral("Quorvex.Calendar"), &form);
        QAccessibleInterface* table = accessibleOf(calendar);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(nameOf(table), QStringLiteral("Calendar, January 1999"));
        // The caption, seven weekday headers, 42 cells, the today and selected-date boxes.
        QCOMPARE(table->childCount(), 52);
        QCOMPARE(nameOf(table->child(0)), QStringLiteral("January 1999"));
        QCOMPARE(nameOf(table->child(51)), QStringLiteral("Selected: none"));
        // Checks both directions for all 52 children, so a reader walking down and back up the
        // tree lands on the same index.
        for (int i = 0; i < table->childCount(); ++i) {
            QCOMPARE(table->child(i)->parent(), table);
            QCOMPARE(table->indexOfChild(table->child(i)), i);
        }

        QAccessibleTableInterface* grid = table->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->columnCount(), 7);
        // Compared by pointer: the caption must be the very interface that sits at child 0, not an
        // equal copy.
        QCOMPARE(grid->caption(), table->child(0));
        QStringList headers;
        for (int column = 0; column < 7; ++column) {
            // Header interfaces start at 1 because child 0 is the caption.
            QAccessibleInterface* header = table->child(1 + column);
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            headers << nameOf(header);
        }
        QCOMPARE(headers, QStringList({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
        // A header's name is the short weekday and its description is the full one.
        QCOMPARE(table->child(1)->text(QAccessible::Description), QStringLiteral("Sunday"));
        QCOMPARE(grid->columnDescription(6), QStringLiteral("Saturday"));

        // A host's own name wins over the one made of the month.
        calendar->setAccessibleName(QStringLiteral("Holidays"));
        // The whole name is replaced, including the "Calendar, " prefix, not just the month part.
        QCOMPARE(nameOf(table), QStringLiteral("Holidays"));
        QVERIFY(errors.reports.isEmpty());
    }

    void cellsAreNamedByTheirDateAndCaption()
    {
        CalendarFixture f;
        // The entry at 12 carries the 12th's caption and tooltip, as the cell's name and
        // description below show.
        f.calendar->Days()->at(12)->setCaption(QStringLiteral("Dentist"));
        f.calendar->Days()->at(12)->setToolTipText(QStringLiteral("Bring the forms"));
        QAccessibleTableInterface* grid = accessibleOf(f.calendar)->tableInterface();

        // January 1999 starts on a Friday: the 12th is the Tuesday of the third week.
        QAccessibleInterface* dentist = grid->cellAt(2, 2);
        QCOMPARE(dentist->role(), QAccessible::Cell);
        QCOMPARE(nameOf(dentist), QStringLiteral("Tuesday, January 12, 1999, Dentist"));
        QCOMPARE(dentist->text(QAccessible::Description), QStringLiteral("Bring the forms"));
        // Sunday is column 0, so a month starting on a Friday puts its first day at column 5 of
        // row 0.
        QCOMPARE(nameOf(grid->cellAt(0, 5)), QStringLiteral("Friday, January 1, 1999"));

        // The grey days around the month are named but do not belong to it.
        QAccessibleInterface* december = grid->cellAt(0, 0);
        QCOMPARE(nameOf(december), QStringLiteral("Sunday, December 27, 1998"));
        QVERIFY(december->state().disabled);
        QVERIFY(!december->state().selectable);
        QCOMPARE(december->text(QAccessible::Description), QStringLiteral("Other month"));
        // Row 5, column 1 is grid index 36. Less the 5 leading days, that gives day 32, which is
        // the first of the next month.
        QCOMPARE(nameOf(grid->cellAt(5, 1)), QStringLiteral("Monday, February 1, 1999"));
        QVERIFY(grid->cellAt(5, 1)->state().disabled);
        QVERIFY(!dentist->state().disabled);

        // The cell interface reports the same row and column that cellAt was given, and its
        // table() is the calendar's own interface.
        QAccessibleTableCellInterface* cell = dentist->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowIndex(), 2);
        QCOMPARE(cell->columnIndex(), 2);
        QCOMPARE(cell->table(), accessibleOf(f.calendar));
        // Each cell has exactly one header, the one for its column.
        QCOMPARE(cell->columnHeaderCells().size(), 1);
        QCOMPARE(nameOf(cell->columnHeaderCells().first()), QStringLiteral("Tue"));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void selectedDayIsSelectedAndFocused()
    {
        CalendarFixture f;
        QAccessibleInterface* table = accessibleOf(f.calendar);
        QAccessibleTableInterface* grid = table->tableInterface();
        QAccessibleInterface* twelfth = grid->cellAt(2, 2);
        QVERIFY(!twelfth->state().selected);
        // A fresh fixture has no day selected.
        QCOMPARE(grid->selectedCellCount(), 0);

        // The shown window gave the surface the focus; a reader elsewhere sees no focused day.
        f.surface()->clearFocus();
        f.calendar->setSelDay(12);
        QVERIFY(twelfth->state().selected);
        QVERIFY(twelfth->state().selectable);
        QVERIFY(twelfth->state().focusable);
        // Selected does not imply focused: the focus was cleared before the selection was made.
        QVERIFY(!twelfth->state().focused);
        QVERIFY(twelfth->tableCellInterface()->isSelected());
        QVERIFY(!grid->cellAt(2, 3)->state().selected);
        // Compared by pointer, so cellAt and selectedCells must return the same interface object
        // for a day.
        QCOMPARE(grid->selectedCells(), QList<QAccessibleInterface*>{twelfth});
        QCOMPARE(nameOf(table->child(51)), QStringLiteral("Selected: Tuesday, January 12, 1999"));

        // The surface holds the keyboard focus for the control.
        f.host->activateWindow();
        // Waits for the window to become active, because hasFocus() is only true in an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(f.host.get()));
        f.surface()->setFocus();
        QVERIFY(f.surface()->hasFocus());
        QVERIFY(twelfth->state().focused);
        QVERIFY(table->state().focused);
        // With the surface focused, both the cell and the table report focus, and the table points
        // to the selected cell.
        QCOMPARE(table->focusChild(), twelfth);
        QVERIFY(f.errors.reports.isEmpty());
    }

    void placesMatchTheDrawnCells()
    {
        CalendarFixture f;
        QAccessibleInterface* table = accessibleOf(f.calendar);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 2);
        // rect() is in screen coordinates, so the cell origin drawn on the surface is mapped to
        // global before comparing.
        const QPoint origin = f.surface()->mapToGlobal(CalendarFixture::cellOrigin(2, 2));
        QCOMPARE(cell->rect(), QRect(origin, QSize(layout::itemWidth, layout::itemHeight)));
        // A reader exploring by pointer finds the cell, the caption and the footer's boxes.
        QCOMPARE(table->childAt(origin.x() + 20, origin.y() + 9), cell);
        const QPoint captionPoint = f.surface()->mapToGlobal(QPoint(100, 5));
        QCOMPARE(table->childAt(captionPoint.x(), captionPoint.y()), table->child(0));
        QCOMPARE(table->child(0)->role(), QAccessible::Heading);
        // Just inside the footer's left edge lies the today box.
        const QPoint todayPoint = f.surface()->mapToGlobal(QPoint(10, layout::footerTop + 5));
        QCOMPARE(nameOf(table->childAt(todayPoint.x(), todayPoint.y())),
                 QStringLiteral("Today: Tuesday, December 15, 2026"));

        // Without a footer its boxes are gone from the screen.
        f.calendar->setHasFooter(false);
        // Child 50 is the today box; it stays in the tree but is marked invisible and has an empty
        // rect.
        QVERIFY(table->child(50)->state().invisible);
        QVERIFY(table->child(50)->rect().isEmpty());
        QVERIFY(f.errors.reports.isEmpty());
    }

    void namesFollowTheShownMonth()
    {
        CalendarFixture f;
        f.calendar->Days()->at(12)->setCaption(QStringLiteral("Dentist"));
        QAccessibleInterface* table = accessibleOf(f.calendar);
        QAccessibleTableInterface* grid = table->tableInterface();

        // The property counts months from 0, so the value 1 shows February and the value 2 shows
        // March.
        f.calendar->setProperty("Month", 1);
        QCOMPARE(nameOf(table), QStringLiteral("Calendar, February 1999"));
        QCOMPARE(nameOf(grid->caption()), QStringLiteral("February 1999"));
        // February 1999 starts on a Monday.
        QCOMPARE(nameOf(grid->cellAt(0, 0)), QStringLiteral("Sunday, January 31, 1999"));
        QCOMPARE(nameOf(grid->cellAt(0, 1)), QStringLiteral("Monday, February 1, 1999"));
        QVERIFY(!grid->cellAt(0, 1)->state().disabled);
        // The caption stays on the 12th across months. Row 1, column 5 is grid index 12; less the
        // 1 leading day, that gives day 12.
        QCOMPARE(nameOf(grid->cellAt(1, 5)), QStringLiteral("Friday, February 12, 1999, Dentist"));
        // Row 4, column 1 is grid index 29; less 1 gives day 29, which is past February's 28 days.
        QVERIFY(grid->cellAt(4, 1)->state().disabled); // March 1st
        QVERIFY(f.errors.reports.isEmpty());
    }

    void announcesTheSelection()
    {
        CalendarFixture f;
        // While the recorder exists, Qt's accessibility is active, which the next check confirms.
        AccessibilityRecorder client;
        QVERIFY(QAccessible::isActive());
        f.surface()->clearFocus();
        f.calendar->setSelDay(12);
        // Drains whatever setSelDay emitted, so only the announce call's events are compared.
        client.take();
        announceCalendarSelection(f.calendar);
        QCOMPARE(
            client.take(),
            QStringList({"Selection: Tuesday, January 12, 1999", "NameChanged: Selected: Tuesday, January 12, 1999"}));

        // With the keyboard focus the reader moves to the selected day.
        f.host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.host.get()));
        f.surface()->setFocus();
        f.calendar->setSelDay(13);
        client.take();
        announceCalendarSelection(f.calendar);
        // With focus on the surface, a Focus event for the new day falls between the Selection
        // event and the footer's NameChanged.
        QCOMPARE(client.take(),
                 QStringList({"Selection: Wednesday, January 13, 1999", "Focus: Wednesday, January 13, 1999",
                              "NameChanged: Selected: Wednesday, January 13, 1999"}));

        // Zero clears the selection; the event then targets the table as SelectionWithin, and the
        // footer reads "none".
        f.calendar->setSelDay(0);
        client.take();
        announceCalendarSelection(f.calendar);
        QCOMPARE(client.take(),
                 QStringList({"SelectionWithin: Calendar, January 1999", "NameChanged: Selected: none"}));
        QVERIFY(f.errors.reports.isEmpty());
    }

    void announcesTheMonth()
    {
        // The client listens from before the calendar comes until after it has gone.
        AccessibilityRecorder client;
        QVERIFY(QAccessible::isActive());
        CalendarFixture f;
        f.calendar->setProperty("Month", 1);
        client.take();
        announceCalendarMonth(f.calendar);
        // The table is reset and renamed, and then the caption is renamed.
        QCOMPARE(client.take(),
                 QStringList({"ModelReset: Calendar, February 1999", "NameChanged: Calendar, February 1999",
                              "NameChanged: February 1999"}));

        // A host's own name does not change with the month.
        f.calendar->setAccessibleName(QStringLiteral("Holidays"));
        f.calendar->setProperty("Month", 2);
        client.take();
        announceCalendarMonth(f.calendar);
        // With a host-set name, the table gets no NameChanged event; only the caption's name
        // follows the month.
        QCOMPARE(client.take(), QStringList({"ModelReset: Holidays", "NameChanged: March 1999"}));
        QVERIFY(f.errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestCalendarAccessible)
#include "tst_calendar_accessible.moc"
