// The keyboard, the wheel and the focus: moving through days, months and years as a user of a
// calendar expects, always through the calendar's own setters.
#include "calendar_p.h"

#include <quorvex/private/calendar_accessible_p.h>

#include <quorvex/errors.h>
#include <quorvex/private/dates_p.h>

#include <QFontMetrics>

namespace quorvex {

namespace {
// Classic key codes and the shift code of the Ctrl key.
constexpr int keyEnter = 13;
constexpr int keyPageUp = 33;
constexpr int keyPageDown = 34;
constexpr int keyEnd = 35;
constexpr int keyHome = 36;
constexpr int keyLeft = 37;
constexpr int keyUp = 38;
constexpr int keyRight = 39;
constexpr int keyDown = 40;
constexpr int keyF2 = 113;
constexpr int ctrlShift = 2;
} // namespace

QDate CalendarPrivate::shownMonth() const { return dates::firstOfMonth(year, month); }

QDate CalendarPrivate::selectedDate() const
{
    const QDate first = shownMonth();
    return selDay >= 1 && selDay <= first.daysInMonth() ? first.addDays(selDay - 1) : QDate();
}

bool CalendarPrivate::showMonthOf(QDate date)
{
    Q_Q(Calendar);
    if (!date.isValid() || date < minDate() || date >= maxDate().addMonths(1))
        return false;
    const QDate shown = shownMonth();
    const auto alive = lifeline();
    if (date.month() != shown.month() || date.year() != shown.year()) {
        q->setMonth(date.month() - 1);
        if (alive && date.year() != year)
            q->setYear(date.year());
    }
    return !alive.isNull();
}

void CalendarPrivate::selectDate(QDate date)
{
    Q_Q(Calendar);
    if (!showMonthOf(date))
        return;
    if (date.day() != selDay)
        q->setSelDay(date.day());
}

void CalendarPrivate::surfaceKeyDown(int& keyCode, int shift)
{
    Q_Q(Calendar);
    if (!enabled)
        return;
    const SelectedDateWatch watch(this);
    if (keyCode == keyEnter || keyCode == keyF2) {
        const QDate selected = selectedDate();
        if (!allowEdit || !allowSelect || !selected.isValid())
            return;
        keyCode = 0;
        // The editor opens over the cell of the last press: the selected cell's, here.
        const CalendarLayout& l = layout();
        pressPoint = l.dayCell(selDay) + QPoint(l.itemWidth / 2, l.itemHeight / 2);
        q->EditDayCell(selDay);
        return;
    }
    if (!allowSelect)
        return;
    const QDate first = shownMonth();
    const QDate selected = selectedDate();
    const QDate from = selected.isValid() ? selected : first;
    QDate to;
    // Right to left the arrows move the way they point, as in QCalendarWidget: Left is the next day.
    const int key = mirrored() && (keyCode == keyLeft || keyCode == keyRight) ? keyLeft + keyRight - keyCode : keyCode;
    switch (key) {
    case keyLeft: to = selected.isValid() ? from.addDays(-1) : first; break;
    case keyRight: to = selected.isValid() ? from.addDays(1) : first; break;
    case keyUp: to = selected.isValid() ? from.addDays(-7) : first; break;
    case keyDown: to = selected.isValid() ? from.addDays(7) : first; break;
    case keyPageUp: to = (shift & ctrlShift) ? from.addYears(-1) : from.addMonths(-1); break;
    case keyPageDown: to = (shift & ctrlShift) ? from.addYears(1) : from.addMonths(1); break;
    case keyHome: to = first; break;
    case keyEnd: to = first.addDays(first.daysInMonth() - 1); break;
    default: return;
    }
    keyCode = 0;
    selectDate(to);
}

bool CalendarPrivate::surfaceWheel(int notches)
{
    if (!enabled)
        return false;
    const SelectedDateWatch watch(this);
    // Turning the wheel away from the user goes back in time, one month a notch.
    const QDate selected = selectedDate();
    const QDate shown = shownMonth();
    const QDate target = (selected.isValid() ? selected : shown).addMonths(-notches);
    const auto alive = lifeline();
    if (selected.isValid() && allowSelect)
        selectDate(target);
    else
        showMonthOf(QDate(target.year(), target.month(), 1));
    // At the end of the range nothing moves, and the parent may scroll instead.
    return !alive || shownMonth() != shown || selectedDate() != selected;
}

void CalendarPrivate::surfaceGotFocus()
{
    Q_Q(Calendar);
    redraw();
    announceCalendarSelection(q);
}

void CalendarPrivate::surfaceLostFocus() { redraw(); }

void CalendarPrivate::controlShown()
{
    // The first frame on screen is the calendar, not the back colour.
    if (!layoutValid)
        redraw();
}

void CalendarPrivate::redraw()
{
    paintSurface();
    drawFocus();
    surface->Refresh();
}

void CalendarPrivate::drawFocus()
{
    if (!surface->hasFocus() || !selectedDate().isValid())
        return;
    const CalendarLayout& l = layout();
    const QPoint cell = l.dayCell(selDay);
    drawFocusFrame(QRect(cell.x() + 3, cell.y() + 3, l.itemWidth - 6, l.itemHeight - 6));
}

QSize CalendarPrivate::defaultSize() const { return QSize(291, 162); }

QSize CalendarPrivate::smallestReadableSize() const
{
    // Every text in its box with a little room: the month name beside the year box, a day
    // number above a caption line in each cell, and two footer dates beside a usable scroll bar.
    const QFontMetrics metrics(surface->drawingFont());
    int widestMonth = 0;
    for (int m = 0; m < 12; ++m)
        widestMonth = std::max(widestMonth, metrics.horizontalAdvance(dates::monthName(m)));
    int widestDay = 0;
    for (int d = 0; d < 7; ++d)
        widestDay = std::max(widestDay, metrics.horizontalAdvance(dates::weekdayShortName(d)));
    widestDay = std::max(widestDay, metrics.horizontalAdvance(QStringLiteral("30")));
    const int yearBox = metrics.horizontalAdvance(QStringLiteral("WWWW")) + 4;
    const int dateBox = metrics.horizontalAdvance(QStringLiteral("WW/WW/WW"));
    const int scrollBar = 2 * 16;
    const int weekColumn = showWeekNumbers ? metrics.horizontalAdvance(QStringLiteral("00")) + 6 : 0;
    const int width = std::max(
        {widestMonth + yearBox + 12, 7 * (widestDay + 8) + 4 + weekColumn, 2 * dateBox + 3 + scrollBar});
    const int line = metrics.height();
    const int band = line + 6;
    // Caption, weekday row and footer, and six rows of cells that each hold a day number and,
    // below it, a line of the day's caption: the number stands 2 pixels down, the caption 2
    // pixels up from the cell's bottom.
    int height = 3 * band + 6 * (2 * line + 4) + 1;
    if (displayPicture)
        height *= 2;
    return QSize(width, height);
}

} // namespace quorvex
