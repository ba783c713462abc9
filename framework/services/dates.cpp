#include <quorvex/errors.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/private/persisted_p.h>

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace quorvex::dates {

namespace {
const QDate oleEpoch(1899, 12, 30);

// The first day of a 0-based month that may run past December or before January; an invalid
// date when the year leaves what a date can hold. 64-bit, so no value overflows.
QDate firstDayOf(qint64 year, qint64 month)
{
    year += month >= 0 ? month / 12 : -((11 - month) / 12);
    month = ((month % 12) + 12) % 12;
    if (year < -9999999 || year > 9999999)
        return QDate();
    return QDate(int(year), int(month) + 1, 1);
}

// Reads a text in a numeric format whose year has two digits ("M/d/yy") with the year put in
// 2000–2029 or 1930–1999 before the date is checked, so "2/29/00" is a leap day of 2000.
QDate readTwoDigitYear(const QLocale& locale, const QString& text, const QString& format)
{
    static const QRegularExpression fieldPattern(QStringLiteral("d+|M+|y+"));
    static const QRegularExpression numberPattern(QStringLiteral("\\d+"));
    QStringList fields;
    for (auto it = fieldPattern.globalMatch(format); it.hasNext();)
        fields << it.next().captured();
    if (fields.size() != 3 || fields.contains(QStringLiteral("MMM")) || fields.contains(QStringLiteral("MMMM")))
        return QDate();
    const int yearField = int(fields.indexOf(QStringLiteral("yy")));
    if (yearField < 0)
        return QDate();
    // The year's digits in the text, widened to four.
    int index = 0;
    for (auto it = numberPattern.globalMatch(text); it.hasNext(); ++index) {
        const QRegularExpressionMatch number = it.next();
        if (index != yearField)
            continue;
        if (number.capturedLength() > 2)
            return QDate();
        const int twoDigits = number.captured().toInt();
        const int year = twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
        QString widened = text;
        widened.replace(number.capturedStart(), number.capturedLength(), QString::number(year));
        QString wideFormat = format;
        wideFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        return locale.toDate(widened, wideFormat);
    }
    return QDate();
}
} // namespace

QString weekdayShortName(int i) { return QLocale().toString(QDate(1999, 1, 3).addDays(i), QStringLiteral("ddd")); }

QString monthName(int m)
{
    // The stand-alone form: some languages inflect the name inside a full date ("3 февраля").
    return QLocale().standaloneMonthName(QDate(1999, 1, 3).addMonths(m).month(), QLocale::LongFormat);
}

QDate parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    const QLocale locale;
    QStringList formats{locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
                        locale.dateFormat(QLocale::NarrowFormat)};
    // The short form with a four-digit year, and the same order with other separators.
    QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!shortFormat.contains(QStringLiteral("yyyy")))
        shortFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    formats << shortFormat;
    for (const QChar separator : {QLatin1Char('-'), QLatin1Char('.'), QLatin1Char('/')}) {
        QString f = shortFormat;
        f.replace(QLatin1Char('/'), separator)
            .replace(QLatin1Char('-'), separator)
            .replace(QLatin1Char('.'), separator);
        formats << f;
    }
    formats << QStringLiteral("yyyy-M-d") << QStringLiteral("MMMM d yyyy") << QStringLiteral("MMMM d, yyyy")
            << QStringLiteral("d MMMM yyyy") << QStringLiteral("MMM d yyyy") << QStringLiteral("MMM d, yyyy")
            << QStringLiteral("d MMM yyyy");
    for (const QString& format : formats) {
        // Qt puts two-digit years in 19xx; dates read 00–29 as 2000–2029, 30–99 as 19xx.
        const bool twoDigitYear = format.contains(QStringLiteral("yy")) && !format.contains(QStringLiteral("yyyy"));
        if (twoDigitYear) {
            const QDate date = readTwoDigitYear(locale, trimmed, format);
            if (date.isValid())
                return date;
            continue;
        }
        const QDate date = locale.toDate(trimmed, format);
        if (date.isValid())
            return date;
    }
    return QDate();
}

bool isDate(const QString& text) { return parseDate(text).isValid(); }

QString shortDate(QDate date) { return QLocale().toString(date, QLocale::ShortFormat); }

namespace {
// Where each field stands in an order: the positions of day, month and year (0, 1 or 2).
struct FieldPositions
{
    int day, month, year;
};

FieldPositions positionsOf(FieldOrder order)
{
    switch (order) {
    case FieldOrder::DayMonthYear: return {0, 1, 2};
    case FieldOrder::DayYearMonth: return {0, 2, 1};
    case FieldOrder::MonthDayYear: return {1, 0, 2};
    case FieldOrder::MonthYearDay: return {2, 0, 1};
    case FieldOrder::YearMonthDay: return {2, 1, 0};
    case FieldOrder::YearDayMonth: return {1, 2, 0};
    }
    return {1, 0, 2};
}
} // namespace

QDate readDate(const QString& text, FieldOrder order)
{
    static const QRegularExpression numeric(QStringLiteral("^([0-9]{1,4})[/-]([0-9]{1,4})[/-]([0-9]{1,4})$"));
    const QRegularExpressionMatch match = numeric.match(text.trimmed());
    if (!match.hasMatch())
        return QDate();
    const FieldPositions at = positionsOf(order);
    const QString dayText = match.captured(at.day + 1);
    const QString monthText = match.captured(at.month + 1);
    const QString yearText = match.captured(at.year + 1);
    if (dayText.size() > 2 || monthText.size() > 2 || (yearText.size() != 2 && yearText.size() != 4))
        return QDate();
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year < 30 ? 2000 : 1900;
    if (year < 100 || year > 9999)
        return QDate();
    return QDate(year, monthText.toInt(), dayText.toInt());
}

QString writeDate(QDate date, FieldOrder order)
{
    if (!date.isValid())
        return QString();
    const FieldPositions at = positionsOf(order);
    QString fields[3];
    fields[at.day] = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    fields[at.month] = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    fields[at.year] = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return fields[0] + QLatin1Char('/') + fields[1] + QLatin1Char('/') + fields[2];
}

FieldOrder localeFieldOrder()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    if (day < 0 || month < 0 || year < 0)
        return FieldOrder::MonthDayYear;
    if (year < day && year < month)
        return day < month ? FieldOrder::YearDayMonth : FieldOrder::YearMonthDay;
    if (day < month)
        return year < month ? FieldOrder::DayYearMonth : FieldOrder::DayMonthYear;
    return year < day ? FieldOrder::MonthYearDay : FieldOrder::MonthDayYear;
}

int daysInMonth(int year, int month) { return firstOfMonth(year, month).daysInMonth(); }

QDate firstOfMonth(int year, int month) { return firstDayOf(year, month); }

double toOleDate(QDate date) { return double(oleEpoch.daysTo(date)); }

double toOleDate(const QDateTime& dateTime)
{
    const double days = toOleDate(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight, as OLE dates do.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromOleDate(double oleDate)
{
    const double whole = std::trunc(oleDate);
    const double fraction = std::abs(oleDate - whole);
    QDate date = oleEpoch.addDays(qint64(whole));
    int msecs = int(std::llround(fraction * 86400000.0));
    if (msecs >= 86400000) {
        date = date.addDays(1);
        msecs -= 86400000;
    }
    // The wall-clock time of that day: adding elapsed time to midnight would be an hour off
    // on the days the clocks change.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

void checkStoredFirstDay(qint32& day, const QString& module)
{
    if (isDayOfWeek(day))
        return;
    day = 0;
    persist::reportRefused(
        QStringLiteral("The saved \"FirstDayOfWeek\" is not a day from 0 (Sunday) to 6 (Saturday); the weeks "
                       "start on Sunday."),
        module);
}

} // namespace quorvex::dates
