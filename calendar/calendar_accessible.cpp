// What a screen reader gets from a calendar: a table of six weeks under the weekday names, with
// the caption and the footer's two dates beside the cells. The calendar draws all of them on
// one surface, so each is an interface of its own, placed by the calendar's layout.
#include "calendar_accessible_p.h"

#include "calendar_p.h"

#include <quorvex/clock.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/private/drawnpart_accessible_p.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>

namespace quorvex {

namespace {

// Six rows are enough for any month: a 31-day month whose 1st falls in the last column fills 6 +
// 31 = 37 cells, which needs a sixth row of seven.
constexpr int weekCount = 6;
constexpr int weekdayCount = 7;

// The calendar draws everything on this direct child named "picScreen". It can be null, for
// example while the calendar is being built or torn down, so every caller checks the result.
const Surface* surfaceOf(const Calendar& calendar)
{
    return calendar.findChild<Surface*>(QStringLiteral("picScreen"), Qt::FindDirectChildrenOnly);
}

// The surface takes the keyboard focus for the whole control, so focus on either the calendar or
// its surface counts.
bool hasKeyboardFocus(const Calendar& calendar)
{
    const Surface* surface = surfaceOf(calendar);
    return calendar.hasFocus() || (surface && surface->hasFocus());
}

// Uses the default locale at the time of the call, so the spoken dates follow a locale change
// without any cache.
QString longDate(QDate date) { return QLocale().toString(date, QLocale::LongFormat); }

// The weekday is counted as in DayConstants, 0 = Sunday to 6 = Saturday, so adding it to that
// Sunday lands on the named day.
QString weekdayLongName(int weekday)
{
    // The same Sunday the short names count from, so both agree in every locale.
    return QLocale().toString(QDate(1999, 1, 3).addDays(weekday), QStringLiteral("dddd"));
}

// The week-number parts exist only while ShowWeekNumbers is on. They take the indices from
// firstWeekNumber up, after the footer boxes, so turning the column off only trims the tail.
int childCountOf(const Calendar& calendar)
{
    return calendar.ShowWeekNumbers() ? calendarchild::countWithWeekNumbers : calendarchild::count;
}

// The text of the caption part, and the part of the table's default name that changes with the
// month.
QString monthAndYear(const Calendar& calendar)
{
    return dates::monthName(calendar.Month()) + QLatin1Char(' ') + QString::number(calendar.Year());
}

/// The shown month's place in the grid; the dates need no measuring.
struct MonthGrid
{
    // The 1st of the shown month; every cell's date is an offset from it.
    QDate first;
    int firstCell = 0; ///< the column of the 1st
    int days = 0;

    // QDate::dayOfWeek counts 1 = Monday to 7 = Sunday; % 7 turns Sunday into 0 to match
    // DayConstants before the column is found for the current FirstDayOfWeek.
    explicit MonthGrid(const Calendar& calendar)
        : first(dates::firstOfMonth(calendar.Year(), calendar.Month()))
        , firstCell(calendarweek::columnOfWeekday(first.dayOfWeek() % 7, calendar.FirstDayOfWeek()))
        , days(dates::daysInMonth(calendar.Year(), calendar.Month()))
    {
    }
    // Cells before the 1st give dates in the previous month and cells after the last day give
    // dates in the next one. With firstCell 5, cell 0 is the 1st minus five days.
    QDate dateAt(int cell) const { return first.addDays(cell - firstCell); }
    /// The day of the shown month in a grid cell, 0 for a day of a neighbouring month.
    int dayAt(int cell) const
    {
        // With firstCell 5, cell 5 gives day 1 and cell 4 gives 0. In a 30-day month, cell 35
        // gives 31, which is over 30, so it is also 0.
        const int day = cell - firstCell + 1;
        return day >= 1 && day <= days ? day : 0;
    }
    /// The cell of the selected day, -1 when none of the shown month is selected.
    int selectedCell(const Calendar& calendar) const
    {
        // The inverse of dayAt. With day 10 and firstCell 5 this gives cell 14, which is row 2,
        // column 0. A SelDay of 0 or past the month's length gives -1.
        const int day = calendar.SelDay();
        return day >= 1 && day <= days ? day + firstCell - 1 : -1;
    }
};

// Gives null when there is no collection or the day is outside 1 to Count, so callers treat a
// missing element as an empty caption and tooltip.
std::shared_ptr<CDTDayEl> dayElement(Calendar& calendar, int day)
{
    const auto days = calendar.Days();
    if (!days || day < 1 || day > days->Count())
        return nullptr;
    return days->at(day);
}

// Only the top-left corner is mapped; the size stays as it is. With no surface an empty rectangle
// is returned, which callers read as "not shown".
QRect toScreen(const Calendar& calendar, const QRect& onSurface)
{
    const Surface* surface = surfaceOf(calendar);
    if (!surface)
        return QRect();
    return QRect(surface->mapToGlobal(onSurface.topLeft()), onSurface.size());
}

// A layout rectangle as drawn: its right and bottom edges lie outside, as with every box.
QRect drawnRect(const CalendarRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// Declared ahead because the part's base template names its owner type.
class CalendarAccessible;

/// A part of the calendar that is no widget: the caption, a weekday header, a day cell or a
/// footer box. It lives as long as the calendar's interface, which owns it.
class CalendarPartAccessible : public DrawnPartAccessible<CalendarAccessible>, public QAccessibleTableCellInterface
{
public:
    using DrawnPartAccessible::DrawnPartAccessible;

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // Only day cells offer the table-cell interface. The caption, headers, week numbers and footer
    // boxes give null here, with no fall-back to the base class.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && isCell())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // Cells are numbered row by row: cell 16 is row 2 (16 / 7) and column 2 (16 % 7).
    int columnIndex() const override { return isCell() ? cell() % weekdayCount : -1; }
    int rowIndex() const override { return isCell() ? cell() / weekdayCount : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    int index() const { return position(); }

private:
    // These ranges depend on the index order: caption, weekday headers, day cells, today box,
    // selected-date box, then week numbers.
    bool isCell() const { return index() >= calendarchild::firstCell && index() < calendarchild::todayBox; }
    bool isHeader() const { return index() >= calendarchild::firstHeader && index() < calendarchild::firstCell; }
    bool isWeekNumber() const { return index() >= calendarchild::firstWeekNumber; }
    int cell() const { return index() - calendarchild::firstCell; }
    Calendar& calendar() const;
};

/// The calendar as a table: seven weekday columns, six week rows, one cell per grid position.
class CalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // Reports the role Table, so clients look for the table interface that interface_cast hands
    // out.
    explicit CalendarAccessible(Calendar* calendar)
        : QAccessibleWidget(calendar, QAccessible::Table)
    {
    }

    Calendar& calendar() const { return *static_cast<Calendar*>(widget()); }

    // Indices past the current child count give null, for example a week-number part while
    // ShowWeekNumbers is off. Each part is kept in m_parts, so the same index keeps yielding the
    // interface stored there.
    QAccessibleInterface* part(int index) const
    {
        if (index < 0 || index >= childCountOf(calendar()))
            return nullptr;
        return m_parts.at(index,
                          [&] { return new CalendarPartAccessible(const_cast<CalendarAccessible*>(this), index); });
    }
    // Null when SelDay is 0 or names a day the shown month lacks. announceCalendarSelection then
    // reports a cleared selection.
    QAccessibleInterface* selectedCell() const
    {
        const int cell = MonthGrid(calendar()).selectedCell(calendar());
        return cell < 0 ? nullptr : part(calendarchild::firstCell + cell);
    }
    /// Where a part is drawn on the surface: its place in the layout, mirrored right to left.
    static QRect drawnPartRect(const Calendar& calendar, int index, const CalendarLayout& l)
    {
        const QRect logical = partRect(index, l);
        return logical.isEmpty() ? logical
                                 : CalendarPrivate::get(const_cast<Calendar*>(&calendar))->visualPixels(logical);
    }
    /// Where a part sits in the layout.
    static QRect partRect(int index, const CalendarLayout& l)
    {
        if (index == calendarchild::caption)
            return drawnRect(l.captionRect);
        if (index >= calendarchild::firstWeekNumber)
            return l.weekNumberRect(index - calendarchild::firstWeekNumber);
        if (index < calendarchild::firstCell) {
            const int column = index - calendarchild::firstHeader;
            // The weekday headers take captionHeight as their height, in the row at headerTop.
            return QRect(l.columnLefts[std::size_t(column)], l.headerTop, l.columnWidth, l.captionHeight);
        }
        if (index < calendarchild::todayBox) {
            const int cell = index - calendarchild::firstCell;
            // For example, cell 9 sits in column 2 and row 1, one itemHeight below gridTop.
            return QRect(l.columnLefts[std::size_t(cell % weekdayCount)],
                         l.gridTop + cell / weekdayCount * l.itemHeight, l.itemWidth, l.itemHeight);
        }
        // Without a footer the two footer boxes have no place and give an empty rectangle.
        if (!l.input.hasFooter)
            return QRect();
        return drawnRect(index == calendarchild::todayBox ? l.curDateRect : l.selDateRect);
    }

    // QAccessibleInterface
    int childCount() const override { return isValid() ? childCountOf(calendar()) : calendarchild::count; }
    QAccessibleInterface* child(int index) const override { return part(index); }
    // Only parts whose parent is this table are counted; any other interface gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* part = dynamic_cast<const CalendarPartAccessible*>(child);
        return part && part->parent() == this ? part->index() : -1;
    }
    // The global point is mapped into surface coordinates. Parts are tried in index order and the
    // first whose drawn rectangle holds the point wins. Hidden footer boxes never match because
    // their rectangles are empty.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid())
            return nullptr;
        const Surface* surface = surfaceOf(calendar());
        if (!surface || !calendar().isVisible())
            return nullptr;
        const QPoint p = surface->mapFromGlobal(QPoint(x, y));
        const CalendarLayout l = currentCalendarLayout(calendar());
        for (int i = 0; i < childCountOf(calendar()); ++i)
            if (drawnPartRect(calendar(), i, l).contains(p))
                return part(i);
        return nullptr;
    }
    // Without focus on the calendar or its surface, the widget base decides.
    QAccessibleInterface* focusChild() const override
    {
        if (!isValid())
            return nullptr;
        // The surface that holds the focus is no child here: the selected day, else the table.
        if (hasKeyboardFocus(calendar())) {
            if (QAccessibleInterface* cell = selectedCell())
                return cell;
            return const_cast<CalendarAccessible*>(this);
        }
        return QAccessibleWidget::focusChild();
    }
    QString text(QAccessible::Text t) const override
    {
        // Queried while the calendar is being destroyed, its settings are gone.
        if (!isValid())
            return QString();
        if (t == QAccessible::Name && calendar().accessibleName().isEmpty())
            return QStringLiteral("Calendar, ") + monthAndYear(calendar());
        return QAccessibleWidget::text(t);
    }
    // The widget base alone would miss the focus held by the surface, so focusable and focused are
    // worked out from it.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!isValid())
            return s;
        // The surface takes the keyboard focus for the whole control.
        const Surface* surface = surfaceOf(calendar());
        if (surface && surface->focusPolicy() != Qt::NoFocus)
            s.focusable = true;
        if (hasKeyboardFocus(calendar()))
            s.focused = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return part(calendarchild::caption); }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Rows and columns outside the 6 by 7 grid give null instead of an out-of-range part.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= weekCount || column < 0 || column >= weekdayCount)
            return nullptr;
        return part(calendarchild::firstCell + row * weekdayCount + column);
    }
    int selectedCellCount() const override { return selectedCell() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (QAccessibleInterface* cell = selectedCell())
            return {cell};
        return {};
    }
    // Columns follow FirstDayOfWeek, so the same column names a different weekday once the week
    // starts on another day.
    QString columnDescription(int column) const override
    {
        return column >= 0 && column < weekdayCount
            ? weekdayLongName(calendarweek::weekdayOfColumn(column, calendar().FirstDayOfWeek()))
            : QString();
    }
    // Rows have descriptions only while the week-number column is shown, matching rowHeaderCells.
    QString rowDescription(int row) const override
    {
        if (!isValid() || !calendar().ShowWeekNumbers() || row < 0 || row >= weekCount)
            return QString();
        return weekName(row);
    }
    /// "Week 23": the ISO week of a row, as its week number part is named.
    QString weekName(int row) const
    {
        return QStringLiteral("Week ") + QString::number(currentCalendarLayout(calendar()).weekNumberOfRow(row));
    }
    int columnCount() const override { return weekdayCount; }
    int rowCount() const override { return weekCount; }
    // One day is selected at a time; whole rows and columns never are.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells are grid positions whose texts follow the month; none comes or goes.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    // Mutable because parts are made on demand from const queries such as child() and cellAt().
    mutable DrawnParts m_parts;
};

// A part is valid only while its table is, so every query on it stops once the calendar is going
// away.
bool CalendarPartAccessible::isValid() const { return owner()->isValid(); }

QAccessibleInterface* CalendarPartAccessible::table() const { return owner(); }

Calendar& CalendarPartAccessible::calendar() const { return owner()->calendar(); }

// The name of a cell is the long date of its grid position, even for days of a neighbouring month.
// Only the shown month's days append their caption.
QString CalendarPartAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    Calendar& c = calendar();
    if (isCell()) {
        const MonthGrid grid(c);
        const int day = grid.dayAt(cell());
        const auto element = day ? dayElement(c, day) : nullptr;
        if (t == QAccessible::Name) {
            // The caption is drawn only on days of the shown month.
            const QString name = longDate(grid.dateAt(cell()));
            const QString caption = element ? element->Caption() : QString();
            return caption.isEmpty() ? name : name + QStringLiteral(", ") + caption;
        }
        // Days of neighbouring months have no element, so they are described as "Other month".
        // Days of the shown month are described by their tooltip text, empty when there is none.
        if (t == QAccessible::Description) {
            if (!day)
                return QStringLiteral("Other month");
            return element ? element->ToolTipText() : QString();
        }
        return QString();
    }
    // A header is named by the short weekday name drawn in it, and described by the full name.
    if (isHeader()) {
        const int weekday = calendarweek::weekdayOfColumn(index() - calendarchild::firstHeader, c.FirstDayOfWeek());
        if (t == QAccessible::Name)
            return dates::weekdayShortName(weekday);
        if (t == QAccessible::Description)
            return weekdayLongName(weekday);
        return QString();
    }
    // A week number has only a name, the same "Week N" used as its row's description.
    if (isWeekNumber())
        return t == QAccessible::Name ? owner()->weekName(index() - calendarchild::firstWeekNumber) : QString();
    // The caption and the two footer boxes carry a name and nothing else.
    if (t != QAccessible::Name)
        return QString();
    if (index() == calendarchild::caption)
        return monthAndYear(c);
    // The date comes from currentTime() and not from QDate::currentDate.
    if (index() == calendarchild::todayBox)
        return QStringLiteral("Today: ") + longDate(currentTime().date());
    // The selected-date box reads "none" whenever no day of the shown month is selected, such as
    // SelDay 0.
    const int selected = MonthGrid(c).selectedCell(c);
    return QStringLiteral("Selected: ")
        + (selected < 0 ? QStringLiteral("none") : longDate(MonthGrid(c).dateAt(selected)));
}

// Parts that are not drawn get an empty rectangle, not a screen position.
QRect CalendarPartAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect onSurface = CalendarAccessible::drawnPartRect(calendar(), index(), currentCalendarLayout(calendar()));
    return onSurface.isEmpty() ? QRect() : toScreen(calendar(), onSurface);
}

// The caption is checked first; anything left over after headers, week numbers and cells is a
// footer box, shown as static text.
QAccessible::Role CalendarPartAccessible::role() const
{
    if (index() == calendarchild::caption)
        return QAccessible::Heading;
    if (isHeader())
        return QAccessible::ColumnHeader;
    if (isWeekNumber())
        return QAccessible::RowHeader;
    if (isCell())
        return QAccessible::Cell;
    return QAccessible::StaticText;
}

QAccessible::State CalendarPartAccessible::state() const
{
    QAccessible::State s;
    if (!isValid())
        return s;
    Calendar& c = calendar();
    if (!c.isVisible())
        s.invisible = true;
    if (!c.isEnabled())
        s.disabled = true;
    // The indices from todayBox up to firstWeekNumber are the two footer boxes; they are hidden
    // along with the footer.
    if (index() >= calendarchild::todayBox && index() < calendarchild::firstWeekNumber && !c.HasFooter())
        s.invisible = true;
    if (isWeekNumber() && !c.ShowWeekNumbers())
        s.invisible = true;
    if (!isCell())
        return s;
    // A neighbouring month's day has no selected, focusable or selectable state, only disabled.
    if (!MonthGrid(c).dayAt(cell())) {
        // Drawn grey and deaf to clicks: not a day of this month.
        s.disabled = true;
        return s;
    }
    s.focusable = true;
    // Any day of the shown month can take focus, but it can be selected only while AllowSelect is
    // on.
    s.selectable = c.AllowSelect();
    if (isSelected()) {
        s.selected = true;
        // The selected day is reported focused only while the calendar or its surface holds the
        // keyboard focus, matching focusChild.
        s.focused = hasKeyboardFocus(c);
    }
    return s;
}

bool CalendarPartAccessible::isSelected() const
{
    return isValid() && isCell() && MonthGrid(calendar()).selectedCell(calendar()) == cell();
}

// The header of a cell is the header in the same column, at firstHeader plus the column index.
QList<QAccessibleInterface*> CalendarPartAccessible::columnHeaderCells() const
{
    if (!isCell())
        return {};
    return {owner()->part(calendarchild::firstHeader + columnIndex())};
}

// Row headers exist only with the week-number column; the header of row r is the part at
// firstWeekNumber + r.
QList<QAccessibleInterface*> CalendarPartAccessible::rowHeaderCells() const
{
    if (!isCell() || !isValid() || !calendar().ShowWeekNumbers())
        return {};
    return {owner()->part(calendarchild::firstWeekNumber + rowIndex())};
}

// Gives null when the interface Qt hands back for the calendar is not a CalendarAccessible.
CalendarAccessible* accessibleOf(Calendar* calendar)
{
    return dynamic_cast<CalendarAccessible*>(QAccessible::queryAccessibleInterface(calendar));
}

// Initialising this namespace-scope constant installs the factory during static initialisation,
// before any calendar asks for its interface.
const bool factoryInstalled = installAccessibleInterface<Calendar, CalendarAccessible>();

} // namespace

// Returns the calendar private's layout, the same one the parts' rectangles and week numbers are
// read from.
CalendarLayout currentCalendarLayout(const Calendar& calendar)
{
    return CalendarPrivate::get(const_cast<Calendar*>(&calendar))->layout();
}

// With a selected day: a Selection event on its cell, then a Focus event if the calendar holds the
// keyboard focus. Without one: SelectionWithin on the calendar. In both cases the footer's
// selected-date box is renamed if the footer is shown.
void announceCalendarSelection(Calendar* calendar)
{
    // Without a client nobody listens; skip building the interfaces.
    if (!calendar || !QAccessible::isActive())
        return;
    CalendarAccessible* table = accessibleOf(calendar);
    if (!table)
        return;
    if (QAccessibleInterface* cell = table->selectedCell()) {
        QAccessibleEvent selection(cell, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
        if (hasKeyboardFocus(*calendar)) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    } else {
        QAccessibleEvent cleared(calendar, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&cleared);
    }
    if (calendar->HasFooter()) {
        QAccessibleEvent renamed(table->part(calendarchild::selectedDateBox), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

// Only the table is reset; its name and caption stay.
void announceCalendarGrid(Calendar* calendar)
{
    if (!calendar || !QAccessible::isActive() || !accessibleOf(calendar))
        return;
    QAccessibleTableModelChangeEvent reset(calendar, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

// The order is: table reset, the calendar's own name if it is the month-based default, then the
// caption's name.
void announceCalendarMonth(Calendar* calendar)
{
    if (!calendar || !QAccessible::isActive())
        return;
    CalendarAccessible* table = accessibleOf(calendar);
    if (!table)
        return;
    QAccessibleTableModelChangeEvent reset(calendar, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    // A name the host gave stays; only the one made of the month changes.
    if (calendar->accessibleName().isEmpty()) {
        QAccessibleEvent renamed(calendar, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    QAccessibleEvent caption(table->part(calendarchild::caption), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&caption);
}

} // namespace quorvex
