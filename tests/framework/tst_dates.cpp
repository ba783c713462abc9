/*
 * Qt Test cases for the dates helpers. They cover weekday and month names whose indices wrap past
 * either end, validating and parsing month-first text with two-digit years, short formatting, OLE
 * serial dates in both directions including across a clock change, and month arithmetic that
 * carries overflow into the year. Each *_data slot fills a table of rows, and its matching slot
 * reads one row with QFETCH and checks a single dates call. Two tests change process-wide state
 * (the default locale and TZ) and put it back before their QCOMPAREs, because a failing QCOMPARE
 * returns at once and would leave later tests running under the changed state.
 */
#include "testfixture.h"

#include <quorvex/private/dates_p.h>

#include <QLocale>

#include <cmath>
#include <ctime>

using namespace quorvex;

class TestDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weekdayShortName_data();
    void weekdayShortName();
    void monthName_data();
    void monthName();
    void monthNameIsTheStandAloneForm();
    void isDate_data();
    void isDate();
    void parseDate_data();
    void parseDate();
    void shortDate();
    void oleDate_data();
    void oleDate();
    void oleDateOnClockChangeDay();
    void firstOfMonth_data();
    void firstOfMonth();
    void daysInMonth_data();
    void daysInMonth();
};

void TestDates::weekdayShortName_data()
{
    // Day 0 is Sunday. The rows for 7 and -1 expect the index to be reduced modulo 7 to a
    // non-negative value, so -1 becomes 6, Saturday.
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Sun";
    QTest::newRow("1") << 1 << "Mon";
    QTest::newRow("3") << 3 << "Wed";
    QTest::newRow("6") << 6 << "Sat";
    QTest::newRow("7 wraps to Sunday") << 7 << "Sun";
    QTest::newRow("-1 runs back to Saturday") << -1 << "Sat";
}

void TestDates::weekdayShortName()
{
    QFETCH(int, day);
    QFETCH(QString, name);
    QCOMPARE(dates::weekdayShortName(day), name);
}

void TestDates::monthName_data()
{
    // Months are 0-based here, so 1 is February. The rows for 12 and -1 expect wrapping to 0 and
    // 11.
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "January";
    QTest::newRow("1") << 1 << "February";
    QTest::newRow("11") << 11 << "December";
    QTest::newRow("12 runs on to January") << 12 << "January";
    QTest::newRow("-1 runs back to December") << -1 << "December";
}

void TestDates::monthName()
{
    QFETCH(int, month);
    QFETCH(QString, name);
    QCOMPARE(dates::monthName(month), name);
}

void TestDates::monthNameIsTheStandAloneForm()
{
    // A caption shows "февраль 1999", not the inflected "февраля" of a full date.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The name is read while Russian is the default locale, and the locale is reset before the
    // QCOMPARE so that a failure cannot leave it Russian.
    const QString name = dates::monthName(1);
    // This resets to en_US rather than to the earlier default, because the month-first rows of
    // isDate, parseDate and shortDate expect en_US.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(name, QString::fromUtf8("февраль"));
}

void TestDates::isDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    // Text is month/day/year, so "3/2/1999" is 2 March.
    QTest::newRow("3/2/1999") << "3/2/1999" << true;
    QTest::newRow("12/31/1999") << "12/31/1999" << true;
    QTest::newRow("two-digit year") << "3/2/99" << true;
    QTest::newRow("long form") << "February 3, 1999" << true;
    QTest::newRow("leap day of 2000") << "2/29/2000" << true;
    QTest::newRow("no leap day in 1999") << "2/29/1999" << false;
    // A two-digit "00" resolves to 2000, which is a leap year, so 29 February exists; "99"
    // resolves to 1999, so it does not.
    QTest::newRow("leap day of 00") << "2/29/00" << true;
    QTest::newRow("no leap day in 99") << "2/29/99" << false;
    QTest::newRow("month 13") << "13/2/1999" << false;
    // Text that holds no date, including empty and all-blank text, must give false rather than
    // fail.
    QTest::newRow("a word") << "Tuesday-ish" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
}

void TestDates::isDate()
{
    QFETCH(QString, text);
    QFETCH(bool, result);
    QCOMPARE(dates::isDate(text), result);
}

void TestDates::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("month first in en_US") << "3/2/1999" << QDate(1999, 3, 2);
    // The rows show the two-digit pivot: 30 to 99 map to 19xx and 00 to 29 map to 20xx, so "30"
    // gives 1930 and "29" gives 2029.
    QTest::newRow("99 is 1999") << "3/2/99" << QDate(1999, 3, 2);
    QTest::newRow("30 is 1930") << "3/2/30" << QDate(1930, 3, 2);
    QTest::newRow("29 is 2029") << "3/2/29" << QDate(2029, 3, 2);
    QTest::newRow("05 is 2005") << "3/2/05" << QDate(2005, 3, 2);
    // The ISO year-month-day form is accepted alongside the locale form.
    QTest::newRow("ISO") << "2004-11-30" << QDate(2004, 11, 30);
    // Unparseable text yields a null QDate, which compares equal to QDate().
    QTest::newRow("no date") << "someday" << QDate();
}

void TestDates::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(dates::parseDate(text), date);
}

// The short form is month/day with a two-digit year and no leading zeros: 2 March 1999 gives
// "3/2/99".
void TestDates::shortDate() { QCOMPARE(dates::shortDate(QDate(1999, 3, 2)), QStringLiteral("3/2/99")); }

void TestDates::oleDate_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("ole");
    // An OLE date counts days from midnight of 30 December 1899, with the fraction giving the time
    // of day. 1 January 2000 is 36526 days on, and 06:00 adds 6/24 = 0.25.
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("1 January 1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("1 January 2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << 36526.0;
    QTest::newRow("06:00") << QDateTime(QDate(2000, 1, 1), QTime(6, 0)) << 36526.25;
    QTest::newRow("noon") << QDateTime(QDate(2000, 1, 1), QTime(12, 0)) << 36526.5;
    QTest::newRow("18:00") << QDateTime(QDate(2000, 1, 1), QTime(18, 0)) << 36526.75;
    // Before the epoch the time still counts forward from that day's midnight.
    QTest::newRow("day before epoch, 06:00") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
}

void TestDates::oleDate()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(double, ole);
    QCOMPARE(dates::toOleDate(dateTime), ole);
    // The date-only overload drops the time, so it must equal the whole-day part. std::trunc
    // rounds toward zero, so -1.25 gives -1, which is 29 December 1899, matching the rule that the
    // fraction counts forward from that day's midnight.
    QCOMPARE(dates::toOleDate(dateTime.date()), std::trunc(ole));
    // The conversion must round-trip exactly, including the negative pre-epoch row.
    QCOMPARE(dates::fromOleDate(ole), dateTime);
}

void TestDates::oleDateOnClockChangeDay()
{
    // 28 March 2021: London clocks went from 01:00 to 02:00.
    const QByteArray savedTz = qgetenv("TZ");
    // tzset makes the C library reread TZ. savedTz keeps the earlier value so it can be restored
    // below.
    qputenv("TZ", "Europe/London");
    ::tzset();
    // 44283 is 28 March 2021 and .125 is 3/24 of a day, so the expected result is 03:00 on the
    // wall clock, even though only two real hours had passed since midnight that day.
    const QDateTime fromOle = dates::fromOleDate(44283.125);
    const double toOle = dates::toOleDate(QDateTime(QDate(2021, 3, 28), QTime(3, 0)));
    // isNull tells an unset TZ apart from an empty one, so the variable is removed only if it was
    // absent before. Restoring happens before any QCOMPARE for the same early-return reason as the
    // locale test.
    if (savedTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedTz);
    ::tzset();

    QCOMPARE(fromOle.date(), QDate(2021, 3, 28));
    QCOMPARE(fromOle.time(), QTime(3, 0));
    QCOMPARE(toOle, 44283.125);
}

void TestDates::firstOfMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("first");
    // The month is a 0-based offset from January of the given year, and whole years carry over.
    // For example, 25 gives 1999 + 2 years, month 1, which is February 2001; -13 gives 2000 - 2
    // years, month 11, which is December 1998.
    QTest::newRow("January") << 1999 << 0 << QDate(1999, 1, 1);
    QTest::newRow("December") << 1999 << 11 << QDate(1999, 12, 1);
    QTest::newRow("12 is January of the next year") << 1999 << 12 << QDate(2000, 1, 1);
    QTest::newRow("25 is February two years on") << 1999 << 25 << QDate(2001, 2, 1);
    QTest::newRow("-1 is December of the year before") << 2000 << -1 << QDate(1999, 12, 1);
    QTest::newRow("-12 is January of the year before") << 2000 << -12 << QDate(1999, 1, 1);
    QTest::newRow("-13 is December two years back") << 2000 << -13 << QDate(1998, 12, 1);
}

void TestDates::firstOfMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, first);
    QCOMPARE(dates::firstOfMonth(year, month), first);
}

void TestDates::daysInMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    // Months are 0-based and wrap as in firstOfMonth before the days are counted. 13 of 1999 is
    // February 2000, and 29 days follows the Gregorian century rule that 1900 breaks and 2000
    // keeps.
    QTest::newRow("January") << 1999 << 0 << 31;
    QTest::newRow("April") << 1999 << 3 << 30;
    QTest::newRow("February 1999") << 1999 << 1 << 28;
    QTest::newRow("February 2004") << 2004 << 1 << 29;
    QTest::newRow("February 1900: century, no leap year") << 1900 << 1 << 28;
    QTest::newRow("February 2000: fourth century, leap year") << 2000 << 1 << 29;
    QTest::newRow("13 of 1999 is February 2000") << 1999 << 13 << 29;
    QTest::newRow("-11 of 2001 is February 2000") << 2001 << -11 << 29;
    QTest::newRow("-1 of 2000 is December 1999") << 2000 << -1 << 31;
}

void TestDates::daysInMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(dates::daysInMonth(year, month), days);
}

// QUORVEX_TEST_MAIN runs the private slots above in declaration order, each *_data slot before its
// test.
QUORVEX_TEST_MAIN(TestDates)
#include "tst_dates.moc"
