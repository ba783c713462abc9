// The calendar as its host and its user meet it: layout, painting, the range of months,
// mouse and scroll-bar events in order, hiliting, tooltips, timers and in-place editing.
#include "calendarfixture.h"

#include <quorvex/private/calendar_p.h>

#include <quorvex/errors.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/registry.h>

#include <quorvex/aboutbox.h>

#include <QLineEdit>

using namespace quorvex;
using namespace quorvex::test;

namespace {
// Reference tones for the pixel checks below. The comparisons are exact, so a pixel of any other
// shade counts as none of them.
const QColor face(192, 192, 192);
const QColor midlight(223, 223, 223);
const QColor dark(128, 128, 128);
const QColor black(0, 0, 0);

// Colours of the day number's ink in a cell (borders excluded): "black", "grey" or "".
QString digitInk(const Surface& s, int row, int column)
{
    // The scan covers rows 2 to 7 of the cell and stops 3 pixels short of its right side. This
    // keeps the cell's edges out of the count. For row 2, column 2 it scans x 86 to 120 and y 70
    // to 75.
    const int left = layout::startLeft + column * layout::itemWidth;
    const int top = layout::gridTop + row * layout::itemHeight;
    int blackCount = 0, greyCount = 0;
    for (int y = top + 2; y < top + 8; ++y)
        for (int x = left + 2; x < left + layout::itemWidth - 3; ++x) {
            const QColor c = s.image().pixelColor(x, y);
            // A bool adds as 0 or 1, so each pixel adds to at most one of the two counts.
            blackCount += c == black;
            greyCount += c == dark;
        }
    // A cell with both inks gives "mixed". Its first letter, "m", then fails the per-row
    // comparison in monthGrids.
    if (blackCount && !greyCount)
        return QStringLiteral("black");
    if (greyCount && !blackCount)
        return QStringLiteral("grey");
    return blackCount || greyCount ? QStringLiteral("mixed") : QString();
}

// Returns the day that a DayClick reports for a click at p. It returns 0 when no DayClick is
// raised or when the event itself carries 0, as for a grey day of a neighbouring month.
qint16 dayClicked(CalendarFixture& f, QPoint p)
{
    qint32 day = 0;
    // The lambda captures day by reference. The connection lives only for the one click and is
    // dropped before returning, so later events can't write to the dead local.
    auto connection = QObject::connect(f.calendar, &Calendar::DayClick, f.calendar,
                                       [&](qint32 d, qint16, qint16, qint32, qint32) { day = d; });
    // A right click is used because it raises DayClick without selecting, as the "right click only
    // clicks" row shows. The probe therefore leaves SelDay and the event log's selection events
    // alone.
    f.click(p, Qt::RightButton);
    QObject::disconnect(connection);
    return qint16(day);
}
} // namespace

class TestCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The control is made through the registry by class id rather than the fixture. Its default
    // size and properties, a method call and a collection are all reached through Qt's meta-object
    // system, as a host would reach them.
    void createdByClassNameAndDrivenByName()
    {
        QVERIFY(controlClassIds().contains(QStringLiteral("Quorvex.Calendar")));
        std::unique_ptr<QWidget> w(createControl(QStringLiteral("Quorvex.Calendar")));
        QVERIFY(w);
        QCOMPARE(w->size(), QSize(291, 162));
        QCOMPARE(w->property("Year").toInt(), 1999);
        QCOMPARE(w->property("MaxYear").toInt(), 2050);
        // The packed colour value is compared as the raw unsigned integer that the BackColor
        // property returns.
        QCOMPARE(w->property("BackColor").toUInt(), 0x8000000Fu);
        QVERIFY(w->setProperty("SelDay", 12));
        QCOMPARE(w->property("SelDay").toInt(), 12);
        bool moved = false;
        // ScrollSelectedDate(mcMonth, 2) from the default January moves two months forward, to
        // March, and reports through its return value that the date moved.
        QVERIFY(QMetaObject::invokeMethod(w.get(), "ScrollSelectedDate", Q_RETURN_ARG(bool, moved),
                                          Q_ARG(qint32, Calendar::mcMonth), Q_ARG(qint32, 2)));
        QVERIFY(moved);
        QCOMPARE(w->property("Month").toInt(), int(Calendar::March));
        // Days is read through the property system as a CDTDayCol pointer. It holds one entry per
        // day of the shown month: 31 for March.
        auto* days = w->property("Days").value<CDTDayCol*>();
        QVERIFY(days);
        QCOMPARE(days->Count(), qint16(31));
    }

    // Worked rule for each row: captionHeight = textHeight + 6, gridTop = 2 × captionHeight, and
    // footerTop = 161 − captionHeight. itemHeight = (footerTop − gridTop) / 6, rounded down. For
    // 9-pixel text this gives 15, 30 and 146, and (146 − 30) / 6 = 19.33 rounds down to 19.
    void metricsOfTheStandardSize_data()
    {
        // 291 × 162 pixels; the caption rows are the line height + 6, the footer one caption
        // row above the bottom, six rows share the rest; columns are 41 wide from 2.
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<int>("captionHeight");
        QTest::addColumn<int>("gridTop");
        QTest::addColumn<int>("itemHeight");
        QTest::addColumn<int>("footerTop");
        QTest::newRow("7-pixel text") << 7 << 13 << 26 << 20 << 148;
        QTest::newRow("9-pixel text") << 9 << 15 << 30 << 19 << 146;
        QTest::newRow("10-pixel text") << 10 << 16 << 32 << 18 << 145;
    }

    void metricsOfTheStandardSize()
    {
        QFETCH(int, textHeight);
        QFETCH(int, captionHeight);
        QFETCH(int, gridTop);
        QFETCH(int, itemHeight);
        QFETCH(int, footerTop);
        // Each row builds its own fixture, so the pinned font really changes the line height used
        // in the layout.
        CalendarFixture f(textHeight);
        const QImage& image = f.surface()->image();
        // This checks that the font search hit the asked height before any geometry is judged
        // against it.
        QCOMPARE(f.surface()->TextHeight(QStringLiteral("A")), double(textHeight));
        // The month box is sunken from the top; the weekday row (raised) starts one caption lower.
        QCOMPARE(image.pixelColor(1, 0), dark);
        // The raised weekday row has its light edge on its first line, captionHeight. The pixel
        // just above still belongs to the face of the month caption box.
        QCOMPARE(image.pixelColor(2, captionHeight), midlight);
        QCOMPARE(image.pixelColor(2, captionHeight - 1), face);
        // Each of the six grid rows starts with a light top edge. The line just below row 5
        // (gridTop + 114 for 9-pixel text) is face again, so the grid has exactly six rows.
        for (int row = 0; row < 6; ++row)
            QCOMPARE(image.pixelColor(2, gridTop + row * itemHeight), midlight);
        QCOMPARE(image.pixelColor(2, gridTop + 6 * itemHeight), face);
        // Column width 41 from a start at 2: the first cell's right edge is black at 42.
        QCOMPARE(image.pixelColor(42, gridTop + 5), black);
        QCOMPARE(image.pixelColor(43, gridTop + 5), midlight);
        QCOMPARE(image.pixelColor(1, gridTop + 5), face);
        QCOMPARE(image.pixelColor(288, gridTop + 5), black);
        QCOMPARE(image.pixelColor(289, gridTop + 5), face);
        // The footer's today box.
        QCOMPARE(image.pixelColor(1, footerTop), midlight);
        QCOMPARE(image.pixelColor(1, footerTop - 1), face);
    }

    // Months are zero-based here (January 0, February 1). In rowInk, "b" marks a black day of the
    // shown month and "g" a grey day of a neighbouring month.
    void monthGrids_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<QStringList>("rowInk"); // per row: one letter per column, b black, g grey
        // February 1998 starts in column 0 and has 28 days, so rows 0 to 3 are filled exactly and
        // rows 4 and 5 are all grey.
        QTest::newRow("February 1998") << 1998 << 1 << 0
                                       << QStringList{"bbbbbbb", "bbbbbbb", "bbbbbbb", "bbbbbbb", "ggggggg", "ggggggg"};
        // January 2000 starts in column 6. Day 31 lands in cell 31 + 6 − 1 = 36, which is row 5,
        // column 1. That gives "bbggggg" for the last row.
        QTest::newRow("January 2000") << 2000 << 0 << 6
                                      << QStringList{"ggggggb", "bbbbbbb", "bbbbbbb", "bbbbbbb", "bbbbbbb", "bbggggg"};
    }

    void monthGrids()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstColumn);
        QFETCH(QStringList, rowInk);
        CalendarFixture f;
        f.calendar->setYear(qint16(year));
        f.calendar->setMonth(month);
        for (int row = 0; row < 6; ++row) {
            QString ink;
            for (int column = 0; column < 7; ++column)
                ink += digitInk(*f.surface(), row, column).left(1);
            QCOMPARE(ink, rowInk[row]);
        }
        // The first of the month lies in its column; the last day of the month is found too.
        QCOMPARE(dayClicked(f, CalendarFixture::cellCentre(0, firstColumn)), qint16(1));
        const int last = dates::daysInMonth(year, month);
        // For February 1998, day 28 with firstColumn 0 is cell 27, which is row 3, column 6. For
        // January 2000, day 31 is row 5, column 1.
        QCOMPARE(dayClicked(f, CalendarFixture::dayCentre(last, firstColumn)), qint16(last));
        // A grey day of a neighbouring month is no day.
        QCOMPARE(dayClicked(f, CalendarFixture::cellCentre(5, 6)), qint16(0));
    }

    void disabledCalendarGreysNumbersButNotCaptions()
    {
        CalendarFixture f;
        // Day 5 is given a caption before the calendar is disabled. The test then checks that
        // captions keep the fore colour while day numbers turn grey.
        f.calendar->Days()->at(5)->setCaption(QStringLiteral("WWWW"));
        f.calendar->setEnabled(false);
        // The fixture shows January 1999, whose 1st is in column 5. Column 6 of row 0 therefore
        // holds day 2.
        QCOMPARE(digitInk(*f.surface(), 0, 6), QStringLiteral("grey")); // the 2nd of January 1999
        // The caption sits at the bottom left of day 5's cell, in the fore colour.
        const QPoint cell = CalendarFixture::dayCentre(5, 5);
        bool blackCaption = false;
        // The scan covers the 18 pixels left of the cell centre and the 8 rows from the centre
        // down, which is the lower-left quarter where the caption is drawn.
        for (int y = cell.y(); y < cell.y() + 8; ++y)
            for (int x = cell.x() - 18; x < cell.x(); ++x)
                blackCaption = blackCaption || f.surface()->image().pixelColor(x, y) == black;
        QVERIFY(blackCaption);
        // Clicks do nothing while disabled.
        f.click(CalendarFixture::dayCentre(12, 5));
        // A disabled calendar raises no event for the click at all, not even DayClick.
        QVERIFY(f.log.take().isEmpty());
    }

    void flatBorderShowsTopAndLeftOnly()
    {
        CalendarFixture f;
        // Switching to Flat also changes BackColor to the system window colour, which the next
        // line checks.
        f.calendar->setAppearance(Flat);
        QCOMPARE(f.calendar->BackColor(), SystemColor::Window);
        f.calendar->setBorderStyle(bdrFixedSingle);
        const QImage& image = f.surface()->image();
        // A flat single border is dark on the left (x 0) and top (y 0) only. The right edge at x
        // 290 stays white.
        QCOMPARE(image.pixelColor(0, 80), black);
        QCOMPARE(image.pixelColor(150, 0), black);
        QCOMPARE(image.pixelColor(290, 80), QColor(Qt::white));
    }

    void footerTexts()
    {
        CalendarFixture f;
        // "(None)" and today's date are drawn; with a selected day the right box shows its date.
        const int boxWidth = int(f.surface()->TextWidth(QStringLiteral("WW/WW/WW")));
        // Counts black pixels inside a box, inset 2 pixels from its sides and over 8 rows from
        // footerTop + 3. This is enough to tell whether text is drawn and whether it changed.
        const auto inkIn = [&](int left) {
            int count = 0;
            for (int y = layout::footerTop + 3; y < layout::footerTop + 11; ++y)
                for (int x = left + 2; x < left + boxWidth - 2; ++x)
                    count += f.surface()->image().pixelColor(x, y) == black;
            return count;
        };
        const int none = inkIn(291 - 1 - boxWidth);
        QVERIFY(none > 0);
        QVERIFY(inkIn(1) > 0);
        f.calendar->setSelDay(12);
        // Once day 12 is selected, the right box draws the selected date instead of its text for
        // no selection, so the ink count differs.
        QVERIFY(inkIn(291 - 1 - boxWidth) != none);
    }

    void rangeChecks()
    {
        struct Case
        {
            const char* name;
            std::function<void(Calendar&)> act;
            int month, year, minMonth, minYear, maxMonth, maxYear;
        };
        // Each case starts from the defaults: January 1999, with a range of January 1980 to
        // December 2050. The expected fields are Month, Year, MinMonth, MinYear, MaxMonth and
        // MaxYear, with months zero-based.
        const Case cases[] = {
            {"MinYear above Year moves Year", [](Calendar& c) { c.setMinYear(2000); }, 0, 2000, 0, 2000, 11, 2050},
            {"MinMonth follows at the lower bound",
             [](Calendar& c) {
                 c.setMinMonth(Calendar::May);
                 c.setMinYear(2000);
             },
             4, 2000, 4, 2000, 11, 2050},
            {"MaxYear below MinYear is raised",
             [](Calendar& c) {
                 c.setMinYear(2000);
                 // A MaxYear below MinYear is raised to MinYear (2000) instead of being rejected.
                 // MaxMonth stays 11.
                 c.setMaxYear(1990);
             },
             0, 2000, 0, 2000, 11, 2000},
            {"MaxMonth below MinMonth in one year",
             [](Calendar& c) {
                 c.SetMinMaxDate(Calendar::June, 2001, Calendar::June, 2001);
                 // Within a single year, a MaxMonth below MinMonth is raised to MinMonth, here
                 // June (5).
                 c.setMaxMonth(Calendar::March);
             },
             5, 2001, 5, 2001, 5, 2001},
            {"Year outside goes to MinYear, not the nearer bound", [](Calendar& c) { c.setYear(2060); }, 0, 1980, 0,
             1980, 11, 2050},
            {"SetMinMaxDate stores without a check",
             [](Calendar& c) { c.SetMinMaxDate(Calendar::October, 1999, Calendar::March, 2000); }, 0, 1999, 9, 1999, 2,
             2000},
            {"SetMinDate and SetMaxDate",
             [](Calendar& c) {
                 c.SetMinDate(2, 1990);
                 c.SetMaxDate(7, 1995);
             },
             2, 1990, 2, 1990, 7, 1995},
        };
        for (const Case& c : cases) {
            // A fresh fixture per case keeps one case's bounds from leaking into the next.
            CalendarFixture f;
            c.act(*f.calendar);
            const QList<int> got{f.calendar->Month(),   f.calendar->Year(),     f.calendar->MinMonth(),
                                 f.calendar->MinYear(), f.calendar->MaxMonth(), f.calendar->MaxYear()};
            const QList<int> want{c.month, c.year, c.minMonth, c.minYear, c.maxMonth, c.maxYear};
            QVERIFY2(got == want, c.name);
            // None of these adjustments goes through the error channel.
            QVERIFY2(f.errors.reports.isEmpty(), c.name);
        }
    }

    void rangeSettersRaiseNoEventsOfTheirOwn()
    {
        CalendarFixture f;
        f.calendar->setMinYear(2000);
        // The scroll bar follows the moved year and reports it; MinYear itself raises nothing.
        QCOMPARE(f.log.take(), QStringList({"MonthChange(0,0)", "YearChange(2000,2000)", "SelDayChange(0,0)"}));
        QCOMPARE(f.calendar->Year(), qint16(2000));
    }

    void validationsFailToTheCaller()
    {
        CalendarFixture f;
        try {
            // The minimum month lies after the maximum in the same year, so SetMinMaxDate throws.
            // The bounds checked just after show that nothing was stored.
            f.calendar->SetMinMaxDate(Calendar::May, 2001, Calendar::April, 2001);
            QFAIL("no failure");
        } catch (const Error& e) {
            QCOMPARE(e.number(), ErrorCode::UserBase);
            QCOMPARE(e.description(), QStringLiteral("The Mindate must be less than or equal to the Maxdate."));
        }
        QCOMPARE(f.calendar->MinYear(), qint16(1980));
        QCOMPARE(f.calendar->MaxYear(), qint16(2050));
        try {
            // 5 is neither mcMonth nor mcYear, so the call throws instead of scrolling.
            f.calendar->ScrollSelectedDate(5, 1);
            QFAIL("no failure");
        } catch (const Error& e) {
            QCOMPARE(e.description(), QStringLiteral("The direction parameter must be set to Month or Year."));
        }
        QVERIFY(f.errors.reports.isEmpty());
        // An overflowing year is reported, not thrown.
        QCOMPARE(f.calendar->SetMinDate(0, 70000), false);
        QCOMPARE(f.errors.summary(), QStringList({"QvCalendar.SetMinDate:6"}));
    }

    void scrollSelectedDateStaysInRange()
    {
        CalendarFixture f;
        // December 2050 is the last month of the default range, so moving forward by a year or by
        // a month is refused and returns false.
        f.calendar->setYear(2050);
        f.calendar->setMonth(Calendar::December);
        QCOMPARE(f.calendar->ScrollSelectedDate(Calendar::mcYear, 1), false);
        QCOMPARE(f.calendar->ScrollSelectedDate(Calendar::mcMonth, 1), false);
        QCOMPARE(f.calendar->Year(), qint16(2050));
        // 2050 − 70 = 1980 equals MinYear, so this jump is allowed. It keeps the month at
        // December.
        QCOMPARE(f.calendar->ScrollSelectedDate(Calendar::mcYear, -70), true);
        QCOMPARE(f.calendar->Year(), qint16(1980));
        QCOMPARE(f.calendar->Month(), qint32(Calendar::December));
    }

    void selDayIsValidatedAgainstTheShownMonth()
    {
        CalendarFixture f;
        // January has 31 days, so 31 is accepted.
        f.calendar->setSelDay(31);
        QCOMPARE(f.calendar->SelDay(), qint16(31));
        f.log.take();
        // February has no 31st, so the month change clears SelDay to 0. The three events raised
        // while the scroll bar follows come first, and the calendar's own MonthChange from 0 to 1
        // comes last.
        f.calendar->setMonth(Calendar::Feburary);
        QCOMPARE(f.calendar->SelDay(), qint16(0));
        QCOMPARE(f.log.take(),
                 QStringList({"MonthChange(1,1)", "YearChange(1999,1999)", "SelDayChange(0,0)", "MonthChange(0,1)"}));
        // While February is shown, 31 is refused and SelDay stays 0. A SelDayChange is still
        // raised.
        f.calendar->setSelDay(31);
        QCOMPARE(f.calendar->SelDay(), qint16(0));
        QCOMPARE(f.log.take(), QStringList({"SelDayChange(0,0)"}));
    }

    void monthWriteRaisesScrollBarEventsFirst()
    {
        CalendarFixture f;
        f.calendar->setSelDay(7);
        f.log.take();
        f.calendar->setMonth(3);
        QCOMPARE(f.log.take(),
                 QStringList({"MonthChange(3,3)", "YearChange(1999,1999)", "SelDayChange(7,7)", "MonthChange(0,3)"}));
        // A month beyond December shows as that many months after January: the scroll bar
        // lands on January of the next year and the calendar follows it.
        f.calendar->setMonth(12);
        // The bar counts months from January of MinYear, 1980. Month 12 of 1999 is January 2000,
        // so (2000 − 1980) × 12 + 0 = 240.
        QCOMPARE(f.calendar->findChild<HScrollBar*>(QStringLiteral("HScroll"))->value(), 240);
        QCOMPARE(f.calendar->Month(), qint32(Calendar::January));
        QCOMPARE(f.calendar->Year(), qint16(2000));
    }

    void dirtyFlag()
    {
        CalendarFixture f;
        // InitProperties in the fixture has already set every property, and that counts as a
        // change.
        QVERIFY(f.calendar->Dirty()); // first-time initialisation mirrors every setting
        f.calendar->setDirty(false);
        QVERIFY(!f.calendar->Dirty());
        f.calendar->setHasFooter(true);
        QVERIFY(f.calendar->Dirty());
        f.calendar->setDirty(false);
        // A dirty month picture alone makes the calendar report Dirty.
        f.calendar->MonthPictures()->at(2)->setDirty(true);
        QVERIFY(f.calendar->Dirty());
        // Clearing the calendar's flag also clears it for the month picture set dirty above.
        // Otherwise Dirty would still be true on the next line.
        f.calendar->setDirty(false);
        QVERIFY(!f.calendar->Dirty());
    }

    void scrollBarRange()
    {
        CalendarFixture f;
        auto* bar = f.calendar->findChild<HScrollBar*>(QStringLiteral("HScroll"));
        QCOMPARE(bar->Min(), 0);
        // Bar values are months since January 1980. The range ends at (2050 − 1980) × 12 + 11 =
        // 851, and LargeChange 12 is one year.
        QCOMPARE(bar->Max(), 851);
        QCOMPARE(bar->LargeChange(), 12);
        f.calendar->setMonth(Calendar::March);
        // March 1999 is (1999 − 1980) × 12 + 2 = 230.
        QCOMPARE(bar->value(), 230);
        // The bar lies between the two footer boxes.
        QCOMPARE(bar->geometry().top(), layout::footerTop);
        QVERIFY(bar->isVisible());
        f.calendar->setHasFooter(false);
        QVERIFY(!bar->isVisible());
        // A one-month range disables the bar.
        f.calendar->setHasFooter(true);
        f.calendar->SetMinMaxDate(0, 1999, 0, 1999);
        // The bar is disabled only once the calendar is refreshed over the one-month range January
        // to January 1999.
        f.calendar->Refresh();
        QVERIFY(!bar->isEnabled());
    }

    void clickEvents_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("expected");
        // January 1999 starts on a Friday (column 5).
        const QPoint day12 = CalendarFixture::dayCentre(12, 5);
        const QPoint day13 = CalendarFixture::dayCentre(13, 5);
        // Clicks report the release point in pixels of the control.
        const auto at = [](const QString& event, QPoint p) { return event.arg(p.x()).arg(p.y()); };
        QTest::newRow("left click selects")
            << day12 << day12 << int(Qt::LeftButton)
            << QStringList{"SelDayChange(0,12)", "DayChange(0,12)", at("DayClick(12,1,0,%1,%2)", day12)};
        QTest::newRow("right click only clicks")
            << day12 << day12 << int(Qt::RightButton) << QStringList{at("DayClick(12,2,0,%1,%2)", day12)};
        // A press and release on different days raise nothing at all.
        QTest::newRow("press and release on different days") << day12 << day13 << int(Qt::LeftButton) << QStringList{};
        QTest::newRow("grey day of the next month")
            << CalendarFixture::cellCentre(5, 6) << CalendarFixture::cellCentre(5, 6) << int(Qt::LeftButton)
            << QStringList{};
        // (10, 154) lies in the left footer box, and (280, 154) in the right box, below footerTop
        // 146. The y of 5 lies in the caption band above the weekday row.
        QTest::newRow("today box") << QPoint(10, 154) << QPoint(10, 154) << int(Qt::LeftButton)
                                   << QStringList{"CurDateClick(1,0,10,154)"};
        QTest::newRow("selected-date box")
            << QPoint(280, 154) << QPoint(280, 154) << int(Qt::RightButton) << QStringList{"SelDateClick(2,0,280,154)"};
        QTest::newRow("caption band") << QPoint(100, 5) << QPoint(100, 5) << int(Qt::LeftButton)
                                      << QStringList{"CaptionClick(1,0,100,5)"};
    }

    void clickEvents()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, button);
        QFETCH(QStringList, expected);
        CalendarFixture f;
        // Press and release are sent separately so that a row can use different points for each.
        QTest::mousePress(f.surface(), Qt::MouseButton(button), {}, press);
        QTest::mouseRelease(f.surface(), Qt::MouseButton(button), {}, release);
        QCOMPARE(f.log.take(), expected);
    }

    void doubleClickOpensTheEditorBetweenTheClicks()
    {
        CalendarFixture f;
        const QPoint day5 = CalendarFixture::dayCentre(5, 5);
        f.doubleClick(day5);
        const QString click = QStringLiteral("DayClick(5,1,0,%1,%2)").arg(day5.x()).arg(day5.y());
        // The first click selects and clicks. The double click raises DayDblClick and opens the
        // editor. The final release reselects day 5 and clicks again before the test reads the
        // log.
        QCOMPARE(f.log.take(),
                 QStringList({"SelDayChange(0,5)", "DayChange(0,5)", click, "DayDblClick(5)",
                              "BeforeDayCellEdit(false)", "SelDayChange(5,5)", "DayChange(5,5)", click}));
        auto* editor = f.calendar->findChild<TextBox*>(QStringLiteral("txtText"));
        QVERIFY(editor->isVisible());
        // The box covers day 5's cell, Tuesday of the second row.
        QCOMPARE(editor->geometry(),
                 QRect(CalendarFixture::cellOrigin(1, 2), QSize(layout::itemWidth - 1, layout::itemHeight - 1)));
    }

    void doubleClickWithoutSelectionOpensNoEditor()
    {
        CalendarFixture f;
        f.calendar->setAllowSelect(false);
        const QPoint day5 = CalendarFixture::dayCentre(5, 5);
        f.doubleClick(day5);
        const QString click = QStringLiteral("DayClick(5,1,0,%1,%2)").arg(day5.x()).arg(day5.y());
        // With AllowSelect off, the double click raises only the clicks and DayDblClick. There is
        // no selection change and no editor.
        QCOMPARE(f.log.take(), QStringList({click, "DayDblClick(5)", click}));
        QVERIFY(!f.calendar->findChild<TextBox*>(QStringLiteral("txtText"))->isVisible());
    }

    void editing()
    {
        CalendarFixture f;
        auto* editor = f.calendar->findChild<TextBox*>(QStringLiteral("txtText"));
        // The host edits day 20 after the user last pressed on day 3: the box sits over day 3.
        QTest::mousePress(f.surface(), Qt::RightButton, {}, CalendarFixture::dayCentre(3, 5));
        QTest::mouseRelease(f.surface(), Qt::RightButton, {}, CalendarFixture::dayCentre(3, 5));
        f.log.take();
        f.calendar->EditDayCell(20);
        QVERIFY(editor->isVisible());
        // Day 3 is cell 7: row 1, column 0. The editor appears there, not over day 20's cell (row
        // 3, column 3).
        QCOMPARE(editor->pos(), CalendarFixture::cellOrigin(1, 0));
        QTest::keyClicks(editor, QStringLiteral("Party"));
        // A plain Return adds a line break to the text. Ctrl+Return ends editing, stores the text
        // and raises AfterDayCellEdit.
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("at 8"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!editor->isVisible());
        QCOMPARE(f.calendar->Days()->at(20)->Caption(), QStringLiteral("Party\nat 8"));
        QCOMPARE(f.log.take(), QStringList({"BeforeDayCellEdit(false)", "AfterDayCellEdit"}));

        // Esc discards.
        f.calendar->EditDayCell(20);
        QTest::keyClicks(editor, QStringLiteral(" more"));
        // Escape closes the editor and keeps the stored caption without " more".
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QCOMPARE(f.calendar->Days()->at(20)->Caption(), QStringLiteral("Party\nat 8"));

        // Losing the focus stores silently.
        auto* other = new QLineEdit(f.host.get());
        other->show();
        f.log.take();
        f.calendar->EditDayCell(21);
        QTest::keyClicks(editor, QStringLiteral("Quiet"));
        // Moving the focus to another widget stores the typed text. Only BeforeDayCellEdit is
        // logged, with no AfterDayCellEdit.
        other->setFocus();
        QVERIFY(!editor->isVisible());
        QCOMPARE(f.calendar->Days()->at(21)->Caption(), QStringLiteral("Quiet"));
        QCOMPARE(f.log.take(), QStringList({"BeforeDayCellEdit(false)"}));
    }

    void ctrlEnterOnTheSelectedDayRedrawsAtOnce()
    {
        CalendarFixture f;
        // A left click selects day 12, so the committed caption is painted in the cell's hilite
        // colours.
        f.click(CalendarFixture::dayCentre(12, 5));
        f.calendar->EditDayCell(12);
        auto* editor = f.calendar->findChild<TextBox*>(QStringLiteral("txtText"));
        QTest::keyClicks(editor, QStringLiteral("WWW"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        // The caption is drawn in the hilite text colour (white) on the hilite fill.
        const QPoint cell = CalendarFixture::dayCentre(12, 5);
        bool whiteInk = false;
        // The check looks in the lower-left quarter of the cell, as in the disabled test, but this
        // time for white ink.
        for (int y = cell.y(); y < cell.y() + 8; ++y)
            for (int x = cell.x() - 18; x < cell.x(); ++x)
                whiteInk = whiteInk || f.surface()->image().pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(whiteInk);
    }

    void editingRules()
    {
        CalendarFixture f;
        f.calendar->setYear(1999);
        f.calendar->setMonth(Calendar::Feburary);
        f.log.take();
        // February 1999 has 28 days, so both 0 and 29 lie outside it. Each call raises
        // BeforeDayCellEdit before it throws error 9.
        for (const qint16 day : {qint16(0), qint16(29)}) {
            try {
                f.calendar->EditDayCell(day);
                QFAIL("no failure");
            } catch (const Error& e) {
                QCOMPARE(e.number(), 9);
                QCOMPARE(e.description(), QStringLiteral("DayIndex is out of valid range for the current month."));
            }
        }
        QCOMPARE(f.log.take(), QStringList({"BeforeDayCellEdit(false)", "BeforeDayCellEdit(false)"}));
        QVERIFY(f.errors.reports.isEmpty());

        // A host that cancels keeps the editor closed.
        auto connection = connect(f.calendar, &Calendar::BeforeDayCellEdit, this, [](bool& cancel) { cancel = true; });
        f.calendar->EditDayCell(3);
        QVERIFY(!f.calendar->findChild<TextBox*>(QStringLiteral("txtText"))->isVisible());
        disconnect(connection);
        // Editing needs both AllowEdit and AllowSelect.
        f.calendar->setAllowEdit(false);
        f.log.take();
        f.calendar->EditDayCell(3);
        QVERIFY(f.log.take().isEmpty());
    }

    void hiliteFollowsThePointer()
    {
        CalendarFixture f;
        f.calendar->Days()->at(12)->setToolTipText(QStringLiteral("Lunch"));
        const QPoint day12 = CalendarFixture::dayCentre(12, 5);
        // Day 12 is cell 16, so its cell starts at row 2, column 2. That corner pixel shows
        // whether the cell is drawn raised or sunken.
        const QPoint cellCorner = CalendarFixture::cellOrigin(2, 2);
        // The real cursor is moved too, so the timer check below, which looks at the pointer's
        // real position, agrees with the simulated move.
        QCursor::setPos(f.surface()->mapToGlobal(day12));
        QTest::mouseMove(f.surface(), day12);
        // A hilited cell shows the opposite edge: sunken, its outer top-left in the shadow colour.
        QCOMPARE(f.surface()->image().pixelColor(cellCorner), dark);
        QCOMPARE(f.surface()->ToolTipText(), QStringLiteral("Lunch"));
        // Outside the control the hilite goes at the next tick of the 500 ms timer.
        QCursor::setPos(f.host->mapToGlobal(QPoint(-40, -40)));
        // The tick is emitted by hand instead of waiting the 500 ms. It finds the pointer outside
        // and clears the hilite.
        Q_EMIT f.calendar->findChild<Timer*>(QStringLiteral("Timer1"))->Tick();
        QCOMPARE(f.surface()->image().pixelColor(cellCorner), midlight);

        f.calendar->setMouseTrack(false);
        QCursor::setPos(f.surface()->mapToGlobal(day12));
        // The move is offset by one pixel so that a new move is delivered. With MouseTrack off, it
        // leaves the corner light.
        QTest::mouseMove(f.surface(), day12 + QPoint(1, 0));
        QCOMPARE(f.surface()->image().pixelColor(cellCorner), midlight);
    }

    void scrollBarDragShowsADateAndReleaseNavigates()
    {
        CalendarFixture f;
        auto* bar = f.calendar->findChild<HScrollBar*>(QStringLiteral("HScroll"));
        auto* tip = f.calendar->findChild<Label*>(QStringLiteral("lblToolTip"));
        bar->setSliderDown(true);
        // Value 230 is March 1999. While the slider is held down, the tooltip label shows that
        // date but Month stays January and no event is raised.
        bar->setSliderPosition(230);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->Caption(), QStringLiteral("3/1/99"));
        QCOMPARE(f.calendar->Month(), qint32(Calendar::January));
        QVERIFY(f.log.take().isEmpty());
        // Centred above the middle of the footer.
        QCOMPARE(tip->x() + tip->width() / 2, 145);
        QCOMPARE(tip->geometry().bottom() + 1, 162 - bar->height());

        // The tooltip hides once a whole second has passed.
        auto* timer3 = f.calendar->findChild<Timer*>(QStringLiteral("Timer3"));
        QVERIFY(timer3->Enabled());
        // This tick comes at the same time on the fixed clock, so less than a second has passed
        // and the tip stays.
        Q_EMIT timer3->Tick();
        QVERIFY(tip->isVisible());
        f.clock.advance(1000);
        Q_EMIT timer3->Tick();
        QVERIFY(!tip->isVisible());
        QVERIFY(!timer3->Enabled());

        // Releasing the slider navigates to the dragged month and raises the scroll-bar events.
        bar->setSliderDown(false);
        QCOMPARE(f.calendar->Month(), qint32(Calendar::March));
        QCOMPARE(f.log.take(), QStringList({"MonthChange(0,2)", "YearChange(1999,1999)", "SelDayChange(0,0)"}));
    }

    void aChangeOfMonthDrawsTheCalendarOnce_data()
    {
        QTest::addColumn<std::function<void(Calendar&)>>("change");
        QTest::newRow("Month") << std::function<void(Calendar&)>([](Calendar& c) { c.setMonth(Calendar::May); });
        QTest::newRow("Year") << std::function<void(Calendar&)>([](Calendar& c) { c.setYear(2003); });
        QTest::newRow("the scroll bar moved by the user") << std::function<void(Calendar&)>([](Calendar& c) {
            auto* bar = c.findChild<HScrollBar*>(QStringLiteral("HScroll"));
            bar->setSliderDown(true);
            // The slider is moved four months forward while held down, then released, as a user's
            // drag would be.
            bar->setSliderPosition(bar->value() + 4);
            bar->setSliderDown(false);
        });
    }
    void aChangeOfMonthDrawsTheCalendarOnce()
    {
        // The scroll bar follows the month, and its events refresh the calendar again: those
        // refreshes draw one picture, the one a refresh of the new month draws.
        QFETCH(std::function<void(Calendar&)>, change);
        CalendarFixture f;
        f.calendar->setSelDay(7);
        f.log.take();
        auto* d = CalendarPrivate::get(f.calendar);
        // wholePaints is read from the private class, so the test counts full redraws directly.
        const int before = d->wholePaints;
        change(*f.calendar);
        QCOMPARE(d->wholePaints - before, 1);
        QVERIFY(f.log.take().contains(QStringLiteral("SelDayChange(7,7)")));
        // An independent Refresh must draw the same picture. This shows that the single paint
        // already drew the new month correctly.
        const QImage drawn = f.surface()->image().copy();
        f.calendar->Refresh();
        QCOMPARE(f.surface()->image(), drawn);
    }

    void aBurstOfResizesRepaintsOnce()
    {
        CalendarFixture f;
        auto* timer2 = f.calendar->findChild<Timer*>(QStringLiteral("Timer2"));
        f.calendar->resize(300, 170);
        f.calendar->resize(320, 180);
        // Three resizes come in a burst. No Resize event is raised until the posted events are
        // delivered.
        f.calendar->resize(350, 200);
        // The host hears of the burst once Qt is done resizing, and once.
        QCOMPARE(f.log.take(), QStringList());
        QCoreApplication::sendPostedEvents(f.calendar);
        QCOMPARE(f.log.take(), QStringList({"Resize"}));
        QVERIFY(timer2->Enabled());
        // Never blank: the calendar is drawn at its new size at once (at 350 wide the columns
        // are 49 wide from 3); only the scroll bar waits for the deferred repaint.
        auto* bar = f.calendar->findChild<HScrollBar*>(QStringLiteral("HScroll"));
        const QImage duringBurst = f.surface()->image().copy();
        // At 350 wide the grid starts at x 3, and its first cell's light top edge is already drawn
        // at the new size.
        QCOMPARE(duringBurst.pixelColor(3, layout::gridTop), midlight);
        QVERIFY(bar->isHidden());
        // Timer2 is emitted without advancing the clock, so the repaint is still held back. After
        // 100 ms more, it runs, shows the bar again and switches itself off.
        Q_EMIT timer2->Tick(); // too soon after the last resize
        QVERIFY(timer2->Enabled());
        f.clock.advance(100);
        Q_EMIT timer2->Tick();
        QVERIFY(!timer2->Enabled());
        QVERIFY(!bar->isHidden());
        // The deferred repaint leaves the grid picture unchanged.
        QCOMPARE(f.surface()->image(), duringBurst);
        QCOMPARE(f.surface()->size(), QSize(350, 200));
    }

    void closingWhileEditingKeepsTheTyping_data()
    {
        QTest::addColumn<bool>("wholeForm");
        QTest::newRow("the form closes") << true;
        QTest::newRow("the calendar is removed") << false;
    }

    void closingWhileEditingKeepsTheTyping()
    {
        QFETCH(bool, wholeForm);
        // The fixture lives on the heap so that the test can destroy the host or the calendar
        // midway and still read errors afterwards.
        auto f = std::make_unique<CalendarFixture>();
        f->host->activateWindow();
        f->calendar->EditDayCell(9);
        auto* editor = f->calendar->findChild<TextBox*>(QStringLiteral("txtText"));
        QTest::keyClicks(editor, QStringLiteral("Late"));
        QVERIFY(editor->hasFocus());
        // The day entry is fetched before the calendar goes, so its caption can still be read
        // after the teardown.
        const auto day = f->calendar->Days()->at(9);
        // The editor loses its focus while the calendar goes away: the text is kept as on any
        // focus loss, and nothing reaches a calendar that is half gone.
        if (wholeForm)
            f->host.reset();
        else
            delete f->calendar;
        QCOMPARE(day->Caption(), QStringLiteral("Late"));
        QVERIFY(f->errors.reports.isEmpty());
    }

    void aboutBoxHandsOverTheIcon()
    {
        CalendarFixture f;
        ScriptedDialogs dialogs;
        bool sawIcon = false;
        // The handler runs while the dialog is modal and records whether the about picture is 32 ×
        // 32 at that time. It then accepts the dialog.
        dialogs.modalHandler = [&](QDialog*) {
            sawIcon = aboutPicture().size() == QSize(32, 32);
            return int(QDialog::Accepted);
        };
        QVERIFY(QMetaObject::invokeMethod(f.calendar, "AboutBox"));
        QVERIFY(sawIcon);
        // Once the dialog has returned, the about picture is empty again.
        QVERIFY(aboutPicture().isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
