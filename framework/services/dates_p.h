#ifndef QUORVEX_DATES_P_H
#define QUORVEX_DATES_P_H

#include <quorvex/quorvex_export.h>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace quorvex {

/// Locale-dependent names and date texts. No guard: failures go to the calling procedure.
namespace dates {

/// Abbreviated name of weekday i (0 Sunday … 6 Saturday); other values wrap around.
QUORVEX_AUTOTEST_EXPORT QString weekdayShortName(int i);
/// Full name of month m (0 January … 11 December); other values run on into the next years.
QUORVEX_AUTOTEST_EXPORT QString monthName(int m);
/// True when the text reads as a date in the user's locale.
QUORVEX_AUTOTEST_EXPORT bool isDate(const QString& text);
/// Reads a date text as isDate does; an invalid QDate when it does not read.
QUORVEX_AUTOTEST_EXPORT QDate parseDate(const QString& text);
/// The date in the locale's short date format.
QUORVEX_AUTOTEST_EXPORT QString shortDate(QDate date);
/// Number of days of month m (0-based) of year y, by the Gregorian rule; m may leave 0–11.
QUORVEX_AUTOTEST_EXPORT int daysInMonth(int year, int month);
/// The first day of month m (0-based, may leave 0–11) of year y.
QUORVEX_AUTOTEST_EXPORT QDate firstOfMonth(int year, int month);

/// The order of the day, month and year fields of a numeric date text.
enum class FieldOrder { DayMonthYear, DayYearMonth, MonthDayYear, MonthYearDay, YearMonthDay, YearDayMonth };

/// Reads a numeric date in a field order: day and month of one or two digits, a year of two
/// digits (00–29 is 2000–2029, 30–99 is 1930–1999) or four, fields parted by "/" or "-". The
/// year must lie in 100–9999. An invalid QDate when the text does not read so.
QUORVEX_AUTOTEST_EXPORT QDate readDate(const QString& text, FieldOrder order);
/// Writes a date in a field order: two-digit day and month, four-digit year, parted by "/".
QUORVEX_AUTOTEST_EXPORT QString writeDate(QDate date, FieldOrder order);
/// The field order of the locale's short date format (month, day, year for en_US).
QUORVEX_AUTOTEST_EXPORT FieldOrder localeFieldOrder();

/// OLE dates: days since 30 December 1899, the fraction being the time of day.
QUORVEX_AUTOTEST_EXPORT double toOleDate(const QDateTime& dateTime);
QUORVEX_AUTOTEST_EXPORT double toOleDate(QDate date);
QUORVEX_AUTOTEST_EXPORT QDateTime fromOleDate(double oleDate);

/// Whether a number is a day of the week, 0 (Sunday) to 6 (Saturday).
inline bool isDayOfWeek(qint32 day) { return day >= 0 && day <= 6; }
/// A first day of the week read from a bag: one that is no day of the week is reported (380,
/// under the control's module and "UserControl_ReadProperties") and becomes Sunday.
QUORVEX_AUTOTEST_EXPORT void checkStoredFirstDay(qint32& day, const QString& module);

} // namespace dates
} // namespace quorvex

#endif
