#include <quorvex/private/dates_p.h>

#include <QLocale>

#include <cmath>

namespace quorvex::dates {

namespace {
const QDate oleEpoch(1899, 12, 30);

// 1-based month and year of a 0-based month that may run past December or before January.
void normaliseMonth(int& year, int& month)
{
    year += month >= 0 ? month / 12 : -((11 - month) / 12);
    month = ((month % 12) + 12) % 12;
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
        const QDate date = locale.toDate(trimmed, format);
        if (!date.isValid())
            continue;
        // Qt puts two-digit years in 19xx; OLE dates read 00–29 as 2000–2029.
        const bool twoDigitYear = format.contains(QStringLiteral("yy")) && !format.contains(QStringLiteral("yyyy"));
        return twoDigitYear && date.year() < 1930 ? date.addYears(100) : date;
    }
    return QDate();
}

bool isDate(const QString& text) { return parseDate(text).isValid(); }

QString shortDate(QDate date) { return QLocale().toString(date, QLocale::ShortFormat); }

int daysInMonth(int year, int month) { return firstOfMonth(year, month).daysInMonth(); }

QDate firstOfMonth(int year, int month)
{
    normaliseMonth(year, month);
    return QDate(year, month + 1, 1);
}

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

} // namespace quorvex::dates
