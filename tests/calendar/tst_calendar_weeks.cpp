// The calendar as a Qt program expects it besides its own members: the selected date as a QDate
// and its change signal, a range of dates, the first day of the week and ISO week numbers.
#include "accessibilityrecorder.h"
#include "calendarfixture.h"

#include <quorvex/private/calendar_accessible_p.h>
#include <quorvex/private/calendar_p.h>

#include <quorvex/formfile.h>
#include <quorvex/propertybag.h>

#include <QAccessible>
#include <QTemporaryDir>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Writes every property into a fresh bag and joins the keys with single spaces. An empty string
// therefore means WriteProperties wrote no key at all, and a single property's name means it wrote
// only that one key.
QString saved(Calendar& calendar)
{
    PropertyBag bag;
    calendar.WriteProperties(bag);
    return bag.keys().join(QLatin1Char(' '));
}

/// Records the calendar's events and, in the same list, each selectedDateChanged.
void recordDates(CalendarFixture& f)
{
    // The calendar is the connection's context, so the lambda is dropped once the calendar is
    // destroyed. It captures the fixture by reference, so the fixture must outlive the calendar.
    // The entry joins the calendar's own events in one list, so the order across both can be
    // compared. For example, January 12, 1999 is logged as selectedDateChanged(1999-01-12), and an
    // invalid date as selectedDateChanged().
    QObject::connect(f.calendar, &Calendar::selectedDateChanged, f.calendar, [&f](QDate date) {
        f.log.events << QStringLiteral("selectedDateChanged(%1)").arg(date.toString(Qt::ISODate));
    });
}

/// Where a logical point of the layout is drawn, the place a user clicks.
QPoint drawnAt(Calendar& calendar, QPoint logical)
{
    // Maps a 1×1 logical rectangle through visualPixels and keeps its top-left corner. Under
    // right-to-left layout this point can lie far from the logical one, so clicks must go through
    // this mapping.
    return CalendarPrivate::get(&calendar)->visualPixels(QRect(logical, QSize(1, 1))).topLeft();
}

// Uses integer halves, so a 20×10 rectangle at (5,5) gives (15,10), and odd sizes round towards
// the top-left.
QPoint centreOf(const QRect& r) { return r.topLeft() + QPoint(r.width() / 2, r.height() / 2); }

} // namespace

class TestCalendarWeeks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each new property at its default leaves the bag and the picture as they were; another
    // value is saved under its key, drawn differently and read back.
    void newPropertiesAreOptIn_data()
    {
        // Each row names a property and a value other than its default. The value is given as a
        // plain variant, as a host setting it by name would pass it.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("FirstDayOfWeek") << QByteArray("FirstDayOfWeek") << QVariant(int(Calendar::Monday));
        QTest::newRow("ShowWeekNumbers") << QByteArray("ShowWeekNumbers") << QVariant(true);
    }
    void newPropertiesAreOptIn()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        CalendarFixture f;
        Calendar& c = *f.calendar;
        // A deep copy taken before any change. It is the baseline for the later pixel comparisons,
        // which use == on the whole image.
        const QImage before = f.surface()->image().copy();
        // Setting the property to the value it already has must succeed, write no key and leave
        // every pixel unchanged.
        const QVariant standard = c.property(property);
        QVERIFY(c.setProperty(property, standard));
        QCOMPARE(saved(c), QString());
        QVERIFY(f.surface()->image() == before);

        // After the new value, the bag holds exactly that one key and the drawing differs
        // somewhere.
        QVERIFY(c.setProperty(property, value));
        QCOMPARE(saved(c), QString::fromLatin1(property));
        QVERIFY(f.surface()->image() != before);
        PropertyBag bag;
        c.WriteProperties(bag);
        // A second calendar on the same host reads the bag back. Both sides compare as int, so
        // true reads back as 1 and Monday as its enum number.
        Calendar reloaded(f.host.get());
        reloaded.ReadProperties(bag);
        QCOMPARE(reloaded.property(property).toInt(), value.toInt());

        // Going back to the default removes the key again and restores an identical picture. The
        // other property's key never appears at any step.
        QVERIFY(c.setProperty(property, standard));
        QCOMPARE(saved(c), QString());
        QVERIFY(f.surface()->image() == before);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // By name and in C++: the notice the host hears, and a value that is no day refused.
    void propertiesByNameAndInCpp_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        // Lists the error summaries expected from the call. Both out-of-range days, 7 and -1, give
        // the same report, so only 0 to 6 pass.
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("Monday by number") << QByteArray("FirstDayOfWeek") << QVariant(1) << QStringList();
        QTest::newRow("Saturday by name")
            << QByteArray("FirstDayOfWeek") << QVariant(QStringLiteral("Saturday")) << QStringList();
        QTest::newRow("no day") << QByteArray("FirstDayOfWeek") << QVariant(7)
                                << QStringList{QStringLiteral("QvCalendar.FirstDayOfWeek:380")};
        QTest::newRow("before Sunday") << QByteArray("FirstDayOfWeek") << QVariant(-1)
                                       << QStringList{QStringLiteral("QvCalendar.FirstDayOfWeek:380")};
        QTest::newRow("week numbers") << QByteArray("ShowWeekNumbers") << QVariant(true) << QStringList();
    }
    void propertiesByNameAndInCpp()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QStringList, reports);
        CalendarFixture f;
        QStringList notices;
        // Collects the names from every propertyChanged notice, so the test can count how many a
        // single setProperty raises.
        connect(f.calendar, &UserControl::propertyChanged, f.calendar, [&](const QString& name) { notices << name; });
        const QVariant before = f.calendar->property(property);
        // setProperty returns true even for a refused value. The refusal shows only in the error
        // reports, the missing notice and the unchanged value.
        QVERIFY(f.calendar->setProperty(property, value));
        QCOMPARE(f.errors.summary(), reports);
        // A valid or refused first day, or the week-number switch, logs no calendar event.
        QCOMPARE(f.log.take(), QStringList());
        // On success exactly one notice, naming the property, and the value differs from before.
        // On refusal no notice and the old value stays.
        if (reports.isEmpty()) {
            QCOMPARE(notices, QStringList{QString::fromLatin1(property)});
            QVERIFY(f.calendar->property(property) != before);
        } else {
            QCOMPARE(notices, QStringList());
            QCOMPARE(f.calendar->property(property), before);
        }
        // In C++ the same setter.
        f.calendar->setFirstDayOfWeek(Calendar::Wednesday);
        // Wednesday is set directly in C++ after whichever row ran, so the getter reports the
        // setter's value and not the row's.
        QCOMPARE(f.calendar->FirstDayOfWeek(), Calendar::Wednesday);
        f.calendar->setShowWeekNumbers(false);
        QVERIFY(!f.calendar->ShowWeekNumbers());
    }

    // The header and every row start on the first day of the week; the 1st moves with it.
    void theWeekStartsOnItsFirstDay_data()
    {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // The cell index, counted from the first row's first column, where the 1st stands. The
        // month is zero-based, so 1 means February.
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<QString>("firstHeader");
        // February 1, 1998 was a Sunday. From Sunday it sits in cell 0; from Monday it is the
        // week's last day, so cell 6.
        QTest::newRow("February 1998 from Sunday") << 0 << 1998 << 1 << 0 << "Sun";
        QTest::newRow("February 1998 from Monday") << 1 << 1998 << 1 << 6 << "Mon";
        // January 1, 2000 was a Saturday: cell 5 when the week starts on Monday, cell 0 when it
        // starts on Saturday.
        QTest::newRow("January 2000 from Monday") << 1 << 2000 << 0 << 5 << "Mon";
        QTest::newRow("January 2000 from Saturday") << 6 << 2000 << 0 << 0 << "Sat";
        QTest::newRow("January 1999 from Friday") << 5 << 1999 << 0 << 0 << "Fri";
    }
    void theWeekStartsOnItsFirstDay()
    {
        QFETCH(int, firstDay);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstCell);
        QFETCH(QString, firstHeader);
        CalendarFixture f;
        Calendar& c = *f.calendar;
        // Year and month are set before the first day, so the property change must re-lay the
        // month already shown.
        c.setYear(year);
        c.setMonth(month);
        QVERIFY(c.setProperty("FirstDayOfWeek", firstDay));
        QCOMPARE(int(currentCalendarLayout(c).firstDayCellIndex), firstCell);

        QAccessibleInterface* table = accessibleOf(&c);
        QAccessibleTableInterface* grid = table->tableInterface();
        // The accessible child at calendarchild::firstHeader names the first column's weekday
        // abbreviation.
        QCOMPARE(nameOf(table->child(calendarchild::firstHeader)), firstHeader);
        // Adding 1 turns the calendar's zero-based month into QDate's one-based month.
        const QDate first(year, month + 1, 1);
        QCOMPARE(nameOf(grid->cellAt(0, firstCell)), QLocale().toString(first, QLocale::LongFormat));
        // Column 0's weekday is found by stepping back firstCell days from the 1st. For February
        // 1998 from Monday, February 1 minus 6 days is January 26, a Monday.
        QCOMPARE(grid->columnDescription(0), QLocale().toString(first.addDays(-firstCell), QStringLiteral("dddd")));

        // A click on the 1st's cell selects the 1st.
        f.log.take();
        f.click(CalendarFixture::cellCentre(0, firstCell));
        QCOMPARE(int(c.SelDay()), 1);
        // The click's last logged event carries the same cell-centre coordinates the click used.
        QCOMPARE(f.log.take().last(),
                 QStringLiteral("DayClick(1,1,0,%1,%2)")
                     .arg(CalendarFixture::cellCentre(0, firstCell).x())
                     .arg(CalendarFixture::cellCentre(0, firstCell).y()));
        QVERIFY(f.errors.reports.isEmpty());
    }

    // The keys move by days, weeks and months whatever day the week starts on.
    void keysMoveTheSameFromAnyFirstDay_data()
    {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("to");
        // Every key row is made twice, for Monday and Saturday as first day, and the target dates
        // do not depend on it.
        for (int firstDay : {1, 6}) {
            const auto row = [firstDay](const char* name, int key, QDate to) {
                QTest::addRow("%s from %d", name, firstDay) << firstDay << key << to;
            };
            // From January 11, 1999: Left and Right move one day, Up and Down seven days, Home and
            // End reach the 1st and the 31st, and PageDown keeps day 11 in February.
            row("Left", Qt::Key_Left, QDate(1999, 1, 10));
            row("Right", Qt::Key_Right, QDate(1999, 1, 12));
            row("Up", Qt::Key_Up, QDate(1999, 1, 4));
            row("Down", Qt::Key_Down, QDate(1999, 1, 18));
            row("Home", Qt::Key_Home, QDate(1999, 1, 1));
            row("End", Qt::Key_End, QDate(1999, 1, 31));
            row("PageDown", Qt::Key_PageDown, QDate(1999, 2, 11));
        }
    }
    void keysMoveTheSameFromAnyFirstDay()
    {
        QFETCH(int, firstDay);
        QFETCH(int, key);
        QFETCH(QDate, to);
        CalendarFixture f;
        f.calendar->setFirstDayOfWeek(firstDay);
        // The week-number column is on too, so the keys are checked with the grid shifted beside
        // it.
        f.calendar->setShowWeekNumbers(true);
        f.calendar->setSelDay(11);
        f.calendar->setFocus();
        // The key goes to whichever widget actually holds focus after setFocus, which may be a
        // child of the calendar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(f.calendar->selectedDate(), to);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // The column holds the ISO week of each row's Monday, left of the grid (right of it right
    // to left), and a click there is no click on a day.
    void weekNumbersStandBesideTheRows_data()
    {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QList<int>>("weeks");
        // ISO weeks of each row's Monday. January 1, 1999 was a Friday, and its Monday, December
        // 28, 1998, falls in week 53 of 1998.
        QTest::newRow("January 1999 from Sunday") << 0 << 1999 << false << QList<int>{53, 1, 2, 3, 4, 5};
        QTest::newRow("January 1999 from Monday") << 1 << 1999 << false << QList<int>{53, 1, 2, 3, 4, 5};
        // January 1, 2021 was also a Friday, and 2020 also ended with a week 53.
        QTest::newRow("January 2021 from Monday") << 1 << 2021 << false << QList<int>{53, 1, 2, 3, 4, 5};
        // January 1, 2026 is a Thursday, so its week is already week 1 of 2026, and the rows run 1
        // to 6.
        QTest::newRow("January 2026 from Sunday") << 0 << 2026 << false << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("January 2026 right to left") << 1 << 2026 << true << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void weekNumbersStandBesideTheRows()
    {
        QFETCH(int, firstDay);
        QFETCH(int, year);
        QFETCH(bool, rightToLeft);
        QFETCH(QList<int>, weeks);
        CalendarFixture f;
        Calendar& c = *f.calendar;
        // The direction is set before the date and the first day, so the layout read below already
        // includes it.
        if (rightToLeft)
            c.setLayoutDirection(Qt::RightToLeft);
        c.setYear(year);
        c.setFirstDayOfWeek(firstDay);
        QVERIFY(c.setProperty("ShowWeekNumbers", true));
        const CalendarLayout l = currentCalendarLayout(c);
        // The column has a width, the grid starts right after it, and both the column and the last
        // day column stay at least 1 logical pixel inside the control's edges.
        QVERIFY(l.weekColumnWidth > 0);
        QCOMPARE(l.startLeft(), l.weekColumnLeft + l.weekColumnWidth);
        QVERIFY(l.weekColumnLeft >= 1);
        QVERIFY(l.columnLefts[6] + l.columnWidth <= l.input.width - 1);

        AccessibilityRecorder listening;
        QAccessibleInterface* table = accessibleOf(&c);
        // The accessible table gains one child for each of the six week numbers.
        QCOMPARE(table->childCount(), calendarchild::countWithWeekNumbers);
        QAccessibleTableInterface* grid = table->tableInterface();
        // The surface's rectangle in global coordinates. Accessible rectangles are global, so each
        // is moved back into surface coordinates before comparing.
        const QRect surfaceOnScreen(f.surface()->mapToGlobal(QPoint(0, 0)), f.surface()->size());
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(l.weekNumberOfRow(row), weeks.at(row));
            QAccessibleInterface* week = table->child(calendarchild::firstWeekNumber + row);
            const QString name = QStringLiteral("Week %1").arg(weeks.at(row));
            QCOMPARE(nameOf(week), name);
            QCOMPARE(week->role(), QAccessible::RowHeader);
            QCOMPARE(grid->rowDescription(row), name);
            // The row-header list of a cell in column 3 holds that row's week-number child alone.
            QCOMPARE(grid->cellAt(row, 3)->tableCellInterface()->rowHeaderCells(), QList{week});
            // Drawn where the reader says, on the side the grid starts from.
            const QRect drawn = week->rect().translated(-surfaceOnScreen.topLeft());
            // The drawn rectangle must be the mirrored logical one under right-to-left layout. The
            // next check puts it on the right half then, and on the left half otherwise.
            QCOMPARE(drawn, CalendarPrivate::get(&c)->visualPixels(l.weekNumberRect(row)));
            QVERIFY(rightToLeft ? drawn.left() > f.surface()->width() / 2 : drawn.right() < f.surface()->width() / 2);
            // Hit-testing at the centre of the week's rectangle finds the week-number child and
            // not a day cell.
            QCOMPARE(table->childAt(week->rect().center().x(), week->rect().center().y()), week);
        }

        // A click on a week number is a click on no day: nothing is selected and, as on the
        // weekday header, nothing is raised; the pointer over it hilites no day.
        f.log.take();
        // Row 2's week number is used, mapped to where it is drawn so the right-to-left row clicks
        // the mirrored place.
        const QPoint onWeek = drawnAt(c, centreOf(l.weekNumberRect(2)));
        QTest::mouseMove(f.surface(), onWeek);
        // A lastHilited of 0 means the pointer over the week number hilites no day.
        QCOMPARE(CalendarPrivate::get(&c)->lastHilited, qint16(0));
        f.click(onWeek);
        f.doubleClick(onWeek);
        // Neither the click nor the double click changes SelDay from 0, and no calendar event is
        // logged.
        QCOMPARE(int(c.SelDay()), 0);
        QCOMPARE(f.log.take(), QStringList());
        // The double click on the week number leaves the text box named txtText hidden.
        QVERIFY(!c.findChild<TextBox*>(QStringLiteral("txtText"))->isVisible());
        // The first day of the row beside it still answers.
        const QPoint besideWeek = drawnAt(c, l.dayCell(8) + QPoint(l.itemWidth / 2, l.itemHeight / 2));
        f.click(besideWeek);
        QCOMPARE(int(c.SelDay()), 8);

        // Without the column the reader loses its six parts again.
        c.setShowWeekNumbers(false);
        // Turning the column off drops the week children and clears the row descriptions.
        QCOMPARE(table->childCount(), calendarchild::count);
        QCOMPARE(grid->rowDescription(0), QString());
        QVERIFY(f.errors.reports.isEmpty());
    }

    // selectedDate reads Year, Month and SelDay; setSelectedDate sets them as a host would by
    // name, with the same events in the same order and the same errors.
    void setSelectedDateIsTheThreeSettersByName_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("expected");
        // Each expected date is what the three named setters leave behind. Years 1970 and 2060
        // both end as 1980 with month and day kept, while year 40000 leaves 1999 in place.
        QTest::newRow("in range") << QDate(2004, 3, 17) << QDate(2004, 3, 17);
        QTest::newRow("same month") << QDate(1999, 1, 9) << QDate(1999, 1, 9);
        QTest::newRow("before the range") << QDate(1970, 5, 10) << QDate(1980, 5, 10);
        QTest::newRow("after the range") << QDate(2060, 2, 29) << QDate(1980, 2, 29);
        QTest::newRow("beyond 16 bits") << QDate(40000, 1, 2) << QDate(1999, 1, 2);
        // An invalid date is applied by name only as SelDay 0, and selectedDate then reads back
        // invalid.
        QTest::newRow("invalid") << QDate() << QDate();
    }
    void setSelectedDateIsTheThreeSettersByName()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, expected);
        CalendarFixture byName;
        CalendarFixture inCpp;
        // Both calendars start at SelDay 5, which later rows compare as January 5, 1999, and their
        // logs are emptied.
        for (CalendarFixture* f : {&byName, &inCpp}) {
            f->calendar->setSelDay(5);
            f->log.take();
        }
        if (date.isValid()) {
            byName.calendar->setProperty("Year", date.year());
            byName.calendar->setProperty("Month", date.month() - 1);
            byName.calendar->setProperty("SelDay", date.day());
        } else {
            byName.calendar->setProperty("SelDay", 0);
        }
        // The recorder made last hears the reports of both.
        const QStringList byNameReports = inCpp.errors.summary();
        inCpp.errors.reports.clear();
        // The date recorder is attached only to inCpp, so byName's log has the calendar events
        // without any signal entry.
        recordDates(inCpp);
        inCpp.calendar->setSelectedDate(date);
        QCOMPARE(inCpp.calendar->selectedDate(), expected);
        QCOMPARE(byName.calendar->selectedDate(), expected);
        QCOMPARE(inCpp.errors.summary(), byNameReports);
        QStringList heard = byName.log.take();
        // setSelectedDate must add one signal at the end, after the same events, unless the date
        // stays January 5, 1999.
        if (expected != QDate(1999, 1, 5))
            heard << QStringLiteral("selectedDateChanged(%1)").arg(expected.toString(Qt::ISODate));
        QCOMPARE(inCpp.log.take(), heard);
    }

    // Whatever moves the selected date, the signal follows once, after the calendar's events.
    void selectedDateChangedFollowsEveryCause_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QDate>("expected");
        // From January 5, 1999 each cause moves to its date. A wheel step up goes back a month to
        // December 5, 1998, and Month 6 is July because months are zero-based.
        QTest::newRow("click") << "click" << QDate(1999, 1, 12);
        QTest::newRow("key") << "key" << QDate(1999, 1, 6);
        QTest::newRow("wheel") << "wheel" << QDate(1998, 12, 5);
        QTest::newRow("SelDay by name") << "SelDay" << QDate(1999, 1, 20);
        QTest::newRow("Month by name") << "Month" << QDate(1999, 7, 5);
        QTest::newRow("Year by name") << "Year" << QDate(2001, 1, 5);
        QTest::newRow("range moves the month") << "MinYear" << QDate(2000, 1, 5);
        // Scroll-bar value 2 gives March 1980: the value counts months from the range's first
        // month, January 1980.
        QTest::newRow("scroll bar") << "scroll bar" << QDate(1980, 3, 5);
        QTest::newRow("ScrollSelectedDate") << "ScrollSelectedDate" << QDate(2000, 1, 5);
        QTest::newRow("setDateRange") << "setDateRange" << QDate(2010, 6, 5);
        QTest::newRow("bag read") << "bag" << QDate(2002, 4, 5);
        // Day 30 is set first, and moving to February then leaves no valid date, so the expected
        // date is invalid.
        QTest::newRow("day the month lacks") << "Feburary 30" << QDate();
        QTest::newRow("same day again") << "SelDay 5" << QDate(1999, 1, 5);
    }
    void selectedDateChangedFollowsEveryCause()
    {
        QFETCH(QString, cause);
        QFETCH(QDate, expected);
        CalendarFixture f;
        Calendar& c = *f.calendar;
        c.setSelDay(5);
        c.setFocus();
        f.log.take();
        recordDates(f);
        if (cause == QLatin1String("click")) {
            f.click(CalendarFixture::dayCentre(12, 5));
        } else if (cause == QLatin1String("key")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        } else if (cause == QLatin1String("wheel")) {
            const QPoint at = CalendarFixture::dayCentre(5, 5);
            // A single wheel notch of 120 upwards, sent straight to the surface at day 5's centre.
            QWheelEvent up(at, f.surface()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.surface(), &up);
        } else if (cause == QLatin1String("SelDay")) {
            c.setProperty("SelDay", 20);
        } else if (cause == QLatin1String("Month")) {
            c.setProperty("Month", 6);
        } else if (cause == QLatin1String("Year")) {
            c.setProperty("Year", 2001);
        } else if (cause == QLatin1String("MinYear")) {
            c.setProperty("MinYear", 2000);
        } else if (cause == QLatin1String("scroll bar")) {
            c.findChild<HScrollBar*>(QStringLiteral("HScroll"))->setValue(2);
        } else if (cause == QLatin1String("ScrollSelectedDate")) {
            c.ScrollSelectedDate(Calendar::mcYear, 1);
        } else if (cause == QLatin1String("setDateRange")) {
            c.setDateRange(QDate(2010, 6, 20), QDate(2012, 1, 1));
        } else if (cause == QLatin1String("bag")) {
            PropertyBag bag;
            bag.writeInt16(QStringLiteral("Year"), 2002, 1999);
            bag.writeInt32(QStringLiteral("Month"), 3, 0);
            bag.writeInt16(QStringLiteral("SelDay"), 5, 0);
            c.ReadProperties(bag);
        } else if (cause == QLatin1String("Feburary 30")) {
            c.setSelDay(30);
            // Clears the events of the setSelDay(30) step, so only the month change and its signal
            // are checked.
            f.log.take();
            c.setMonth(Calendar::Feburary);
        } else {
            c.setSelDay(5);
        }
        QCOMPARE(c.selectedDate(), expected);
        const QStringList heard = f.log.take();
        const QStringList dates = heard.filter(QStringLiteral("selectedDateChanged"));
        // An unchanged date must raise no signal. The test returns here without checking the error
        // reports.
        if (expected == QDate(1999, 1, 5)) {
            QCOMPARE(dates, QStringList());
            return;
        }
        // The signal comes exactly once and is the last entry, after all of the calendar's events
        // for that cause.
        QCOMPARE(dates.size(), 1);
        QCOMPARE(heard.last(), QStringLiteral("selectedDateChanged(%1)").arg(expected.toString(Qt::ISODate)));
        QVERIFY(f.errors.reports.isEmpty());
    }

    // A handler may delete the calendar at the signal or at an event before it.
    void aHandlerMayDeleteTheCalendar_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("deleteAt");
        // Four causes times three deletion points make twelve rows.
        for (const char* cause : {"click", "key", "setSelectedDate", "scroll bar"})
            for (const char* at : {"selectedDateChanged", "YearChange", "SelDayChange"})
                QTest::addRow("%s, deleted at %s", cause, at) << cause << at;
    }
    void aHandlerMayDeleteTheCalendar()
    {
        QFETCH(QString, cause);
        QFETCH(QString, deleteAt);
        CalendarFixture f;
        // The QPointer becomes null when the calendar is deleted, so the later uses and the final
        // count can tell whether it still exists.
        QPointer<Calendar> c = f.calendar;
        c->setSelDay(31);
        c->setFocus();
        int dates = 0;
        // Deletes only while the calendar exists, so a later emission cannot delete it twice.
        const auto drop = [&] {
            if (c)
                delete c.data();
        };
        // The host is the context of these connections, and the counter counts every
        // selectedDateChanged that reaches it.
        connect(c, &Calendar::selectedDateChanged, f.host.get(), [&] {
            ++dates;
            if (deleteAt == QLatin1String("selectedDateChanged"))
                drop();
        });
        if (deleteAt == QLatin1String("YearChange"))
            connect(c, &Calendar::YearChange, f.host.get(), drop);
        if (deleteAt == QLatin1String("SelDayChange"))
            connect(c, &Calendar::SelDayChange, f.host.get(), drop);
        if (cause == QLatin1String("click"))
            f.click(CalendarFixture::dayCentre(12, 5));
        else if (cause == QLatin1String("key"))
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Right);
        else if (cause == QLatin1String("setSelectedDate"))
            c->setSelectedDate(QDate(2003, 4, 5));
        else
            c->findChild<HScrollBar*>(QStringLiteral("HScroll"))->setValue(7);
        // Delivers any pending events before counting, so work queued by the cause has run.
        QCoreApplication::processEvents();
        // Deleted before the signal, the calendar raises it no more.
        QCOMPARE(dates, deleteAt == QLatin1String("selectedDateChanged") ? 1 : (c ? 1 : 0));
        QVERIFY(f.errors.reports.isEmpty());
    }

    // The range is whole months: the ones holding the two dates.
    void setDateRangeTakesTheMonthsHoldingTheDates_data()
    {
        QTest::addColumn<QDate>("minimum");
        QTest::addColumn<QDate>("maximum");
        QTest::addColumn<QDate>("minimumDate");
        QTest::addColumn<QDate>("maximumDate");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QStringList>("reports");
        // The range widens to whole months, November 1 to February 28. The shown January 1999 lies
        // inside it and stays shown.
        QTest::newRow("around the shown month") << QDate(1998, 11, 20) << QDate(1999, 2, 3) << QDate(1998, 11, 1)
                                                << QDate(1999, 2, 28) << QDate(1999, 1, 1) << QStringList();
        // January 1999 lies before this range, so the shown month moves to the range's first
        // month, June 2030.
        QTest::newRow("later") << QDate(2030, 6, 15) << QDate(2031, 1, 1) << QDate(2030, 6, 1) << QDate(2031, 1, 31)
                               << QDate(2030, 6, 1) << QStringList();
        QTest::newRow("earlier") << QDate(1900, 2, 1) << QDate(1950, 2, 10) << QDate(1900, 2, 1) << QDate(1950, 2, 28)
                                 << QDate(1900, 2, 1) << QStringList();
        // An invalid or too-large date keeps the default range, January 1980 to December 2050, and
        // the shown month, with one report each.
        QTest::newRow("invalid") << QDate() << QDate(1950, 2, 10) << QDate(1980, 1, 1) << QDate(2050, 12, 31)
                                 << QDate(1999, 1, 1) << QStringList{QStringLiteral("QvCalendar.SetMinMaxDate:380")};
        QTest::newRow("beyond 16 bits") << QDate(1990, 1, 1) << QDate(40000, 1, 1) << QDate(1980, 1, 1)
                                        << QDate(2050, 12, 31) << QDate(1999, 1, 1)
                                        << QStringList{QStringLiteral("QvCalendar.SetMinMaxDate:6")};
    }
    void setDateRangeTakesTheMonthsHoldingTheDates()
    {
        QFETCH(QDate, minimum);
        QFETCH(QDate, maximum);
        QFETCH(QDate, minimumDate);
        QFETCH(QDate, maximumDate);
        QFETCH(QDate, shown);
        QFETCH(QStringList, reports);
        CalendarFixture f;
        Calendar& c = *f.calendar;
        QStringList notices;
        connect(&c, &UserControl::propertyChanged, &c, [&](const QString& name) { notices << name; });
        c.setDateRange(minimum, maximum);
        QCOMPARE(f.errors.summary(), reports);
        QCOMPARE(c.minimumDate(), minimumDate);
        QCOMPARE(c.maximumDate(), maximumDate);
        // The shown month's 1st is built from Year and the zero-based Month.
        QCOMPARE(QDate(c.Year(), c.Month() + 1, 1), shown);
        // The bounds' notices, in the order of the setters; moving the month adds its own.
        const QStringList bounds{"MinYear", "MinMonth", "MaxYear", "MaxMonth"};
        QStringList heard;
        for (const QString& notice : notices)
            if (bounds.contains(notice))
                heard << notice;
        // On success all four bound notices arrive in setter order. On failure none do, whatever
        // other notices came.
        QCOMPARE(heard, reports.isEmpty() ? bounds : QStringList());
        // The scroll bar runs over the new range.
        const int months = (maximumDate.year() - minimumDate.year()) * 12 + maximumDate.month() - minimumDate.month();
        QCOMPARE(c.findChild<HScrollBar*>(QStringLiteral("HScroll"))->Max(), months);
    }

    void aMinimumAfterTheMaximumFailsToTheCaller()
    {
        CalendarFixture f;
        // A minimum in a later month than the maximum throws Error to the caller and leaves the
        // default minimum in place.
        QVERIFY_THROWS_EXCEPTION(Error, f.calendar->setDateRange(QDate(2001, 1, 1), QDate(2000, 12, 31)));
        QCOMPARE(f.calendar->minimumDate(), QDate(1980, 1, 1));
        // Within one month the order of the days does not matter.
        f.calendar->setDateRange(QDate(2001, 1, 20), QDate(2001, 1, 3));
        QCOMPARE(f.calendar->maximumDate(), QDate(2001, 1, 31));
    }

    // A form file keeps both settings.
    void formFileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.json"));
        {
            CalendarFixture f;
            f.calendar->setObjectName(QStringLiteral("Calendar1"));
            f.calendar->setFirstDayOfWeek(Calendar::Monday);
            f.calendar->setShowWeekNumbers(true);
            FormFile form;
            form.addControl(f.calendar);
            form.save(path);
            QVERIFY(f.errors.reports.isEmpty());
        }
        // A fresh recorder, made after the first fixture is gone, collects any reports raised
        // while loading.
        ErrorRecorder errors;
        QWidget host;
        // Loading creates one control per saved entry, parented to the local host widget.
        const QList<UserControl*> controls = FormFile::load(path).createControls(&host);
        QCOMPARE(controls.size(), 1);
        auto* loaded = qobject_cast<Calendar*>(controls.first());
        QVERIFY(loaded);
        QCOMPARE(loaded->FirstDayOfWeek(), Calendar::Monday);
        QVERIFY(loaded->ShowWeekNumbers());
        QVERIFY(errors.reports.isEmpty());
    }

    // A bag from elsewhere with a first day that is no day loads the rest and starts on Sunday.
    void aSavedDayThatIsNoDayIsReported()
    {
        CalendarFixture f;
        PropertyBag bag;
        bag.writeInt16(QStringLiteral("Year"), 2004, 1999);
        // Day 9 is no day. The read still takes Year 2004, keeps Sunday, and files one report
        // under the property-reading routine.
        bag.writeInt32(QStringLiteral("FirstDayOfWeek"), 9, 0);
        f.calendar->ReadProperties(bag);
        QCOMPARE(f.calendar->FirstDayOfWeek(), Calendar::Sunday);
        QCOMPARE(int(f.calendar->Year()), 2004);
        QCOMPARE(f.errors.summary(), QStringList{QStringLiteral("QvCalendar.UserControl_ReadProperties:380")});
    }
};

QUORVEX_TEST_MAIN(TestCalendarWeeks)
#include "tst_calendar_weeks.moc"
