#ifndef QUORVEX_CALENDAR_ACCESSIBLE_P_H
#define QUORVEX_CALENDAR_ACCESSIBLE_P_H

#include <quorvex/quorvex_export.h>

namespace quorvex {

class Calendar;
struct CalendarLayout;

/// The accessible children of a calendar, in the order a reader meets them on screen: the
/// caption, the seven weekday headers (Sunday first), the 42 day cells week by week, then the
/// footer's today box and selected-date box; then, while ShowWeekNumbers is on, the six week
/// numbers. The positions never change; the texts follow the month shown and the first day of
/// the week, and the footer's boxes are invisible without a footer.
namespace calendarchild {
constexpr int caption = 0;
constexpr int firstHeader = 1;
constexpr int firstCell = firstHeader + 7;
constexpr int todayBox = firstCell + 6 * 7;
constexpr int selectedDateBox = todayBox + 1;
constexpr int count = selectedDateBox + 1;
constexpr int firstWeekNumber = count;
constexpr int countWithWeekNumbers = firstWeekNumber + 6;
} // namespace calendarchild

/// Where everything of a calendar sits now, measured from its surface as its repaint measures.
QUORVEX_AUTOTEST_EXPORT CalendarLayout currentCalendarLayout(const Calendar& calendar);

/// Tells an accessibility client which day is selected: a selection event for its cell, focus
/// on that cell while the calendar has the keyboard focus, the new name of the selected-date
/// box. Call after `SelDay` changed and when the surface gains the focus.
QUORVEX_AUTOTEST_EXPORT void announceCalendarSelection(Calendar* calendar);

/// Tells an accessibility client that another month is shown: every cell's date changed, so
/// did the calendar's name and its caption. Call after `Month` or `Year` changed.
QUORVEX_AUTOTEST_EXPORT void announceCalendarMonth(Calendar* calendar);

/// Tells an accessibility client that the grid's cells and headers changed places or count
/// (the first day of the week, the week numbers shown).
QUORVEX_AUTOTEST_EXPORT void announceCalendarGrid(Calendar* calendar);

} // namespace quorvex

#endif
