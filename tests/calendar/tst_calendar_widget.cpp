// The calendar as a Qt widget: its layout computed without pixels, and one enabled state shared
// by the widget and the control.
#include "calendarfixture.h"

#include <quorvex/private/calendar_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace quorvex;
using namespace quorvex::test;

// Registering the input type lets QTest data columns carry it through addColumn and QFETCH.
Q_DECLARE_METATYPE(quorvex::CalendarLayoutInput)

namespace {
// Builds the 291 by 162 input used across these tests, in which only the text height varies. The
// expected first columns are 5 for Friday 1 January 1999 and 2 for Tuesday 1 February 2000, which
// implies weeks that start on Sunday at column 0.
CalendarLayoutInput standardInput(int textHeight)
{
    CalendarLayoutInput in;
    in.width = 291;
    in.height = 162;
    in.textHeight = textHeight;
    in.yearTextWidth = 40;
    in.dateTextWidth = 60;
    in.year = 1999;
    in.month = 0; // January 1999 starts on a Friday
    return in;
}
} // namespace

class TestCalendarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected numbers in these rows fit simple relations. captionHeight is textHeight + 6 (9
    // gives 15), and gridTop is twice that (30). footerTop is 162 - textHeight - 7 (146), or 161
    // without a footer. itemHeight is (footerTop - gridTop) / 6, rounded down: (146 - 30) / 6 =
    // 19. With a picture the grid starts at 81 + 30 = 111, so (146 - 111) / 6 gives 5.
    void layoutFollowsSizeFontAndSettings_data()
    {
        QTest::addColumn<CalendarLayoutInput>("input");
        QTest::addColumn<int>("captionHeight");
        QTest::addColumn<int>("gridTop");
        QTest::addColumn<int>("itemHeight");
        QTest::addColumn<int>("footerTop");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("maxDays");

        QTest::newRow("7 px text") << standardInput(7) << 13 << 26 << 20 << 148 << 5 << 31;
        QTest::newRow("9 px text") << standardInput(9) << 15 << 30 << 19 << 146 << 5 << 31;
        QTest::newRow("10 px text") << standardInput(10) << 16 << 32 << 18 << 145 << 5 << 31;
        CalendarLayoutInput picture = standardInput(9);
        picture.displayPicture = true; // the grid starts below the upper half
        QTest::newRow("month picture") << picture << 15 << 111 << 5 << 146 << 5 << 31;
        CalendarLayoutInput noFooter = standardInput(9);
        noFooter.hasFooter = false;
        QTest::newRow("no footer") << noFooter << 15 << 30 << 21 << 161 << 5 << 31;
        CalendarLayoutInput leapFebruary = standardInput(9);
        leapFebruary.year = 2000;
        leapFebruary.month = 1;
        QTest::newRow("February 2000") << leapFebruary << 15 << 30 << 19 << 146 << 2 << 29;
    }
    void layoutFollowsSizeFontAndSettings()
    {
        QFETCH(CalendarLayoutInput, input);
        QFETCH(int, captionHeight);
        QFETCH(int, gridTop);
        QFETCH(int, itemHeight);
        QFETCH(int, footerTop);
        QFETCH(int, firstColumn);
        QFETCH(int, maxDays);
        // The layout is a pure function of its input, so no widget or font is needed to check it.
        const CalendarLayout l = layoutCalendar(input);
        QCOMPARE(l.captionHeight, captionHeight);
        QCOMPARE(l.gridTop, gridTop);
        QCOMPARE(l.itemHeight, itemHeight);
        QCOMPARE(l.footerTop, footerTop);
        QCOMPARE(int(l.firstDayCellIndex), firstColumn);
        QCOMPARE(int(l.maxDays), maxDays);
    }

    // Seven columns of 41 pixels from x = 2 cover 289 of the 291 pixels, and rows of 19 start at y
    // = 30. Day 1 is cell 5 of row 0, so day 31 is cell 5 + 30 = 35, which is row 5, column 0. The
    // probes sit 20 pixels in and 9 pixels down, so each one lands inside a single cell.
    void hitTestsReadTheLayout()
    {
        const CalendarLayout l = layoutCalendar(standardInput(9));
        QCOMPARE(l.startLeft(), 2);
        QCOMPARE(l.itemWidth, 41);
        // The 1st sits in the sixth column of the first row, the 31st in the first column of
        // the sixth row; the grey days around them and the bands above and below are no day.
        QCOMPARE(l.dayAt(2 + 5 * 41 + 20, 39), qint16(1));
        QCOMPARE(l.dayAt(2 + 20, 30 + 5 * 19 + 9), qint16(31));
        // Column 0 of row 0 holds a day of the previous month, and column 1 of row 5 holds 1
        // February; both give 0.
        QCOMPARE(l.dayAt(2 + 20, 39), qint16(0));
        QCOMPARE(l.dayAt(2 + 41 + 20, 30 + 5 * 19 + 9), qint16(0));
        // y = 29 is just above gridTop, and y = 147 falls in the footer, which starts at 146.
        QCOMPARE(l.dayAt(100, 29), qint16(0));
        QCOMPARE(l.dayAt(100, 147), qint16(0));
        QCOMPARE(l.dayCell(1), QPoint(2 + 5 * 41, 30));
        // The current-date box sits at the left of the footer and the caption spans the top band.
        QVERIFY(l.curDateRect.contains(1, 146));
        QVERIFY(l.captionRect.contains(100, 0));

        // Too narrow for a cell: the hit test fails as a division by zero, it does not crash.
        CalendarLayoutInput narrow = standardInput(9);
        // A width of 10 leaves fewer than seven pixels for the day columns.
        narrow.width = 10;
        try {
            layoutCalendar(narrow).dayAt(5, 40);
            QFAIL("no error for cells of no width");
        } catch (const Error& e) {
            QCOMPARE(e.number(), ErrorCode::DivisionByZero);
        }

        // Without a footer there are no date boxes to click.
        CalendarLayoutInput noFooter = standardInput(9);
        noFooter.hasFooter = false;
        const CalendarLayout bare = layoutCalendar(noFooter);
        // With hasFooter false, footerTop moves to 161, so these points lie outside any date box.
        QVERIFY(!bare.curDateRect.contains(1, 160));
        QVERIFY(!bare.selDateRect.contains(280, 160));
        QVERIFY(bare.scrollBarRect.isEmpty());
    }

    // The two clicks land where the current-date and selected-date boxes would be at the fixture's
    // size.
    void noFooterRaisesNoDateClicks()
    {
        CalendarFixture f;
        f.calendar->setHasFooter(false);
        // This take empties the log of whatever setHasFooter raised, so only the clicks can add
        // entries.
        f.log.take();
        f.click(QPoint(5, 160));
        f.click(QPoint(285, 160));
        QCOMPARE(f.log.take(), QStringList());
    }

    // Each property is found and connected by name, the way a host would connect to it without the
    // C++ types. Exactly one notify signal per set is required.
    void bindingsHearTheirPropertyChange()
    {
        // The recorder must end with no reports, so none of the four sets may raise an error.
        ErrorRecorder errors;
        QWidget form;
        QObject* calendar = createControl(QStringLiteral("Quorvex.Calendar"), &form);
        // What a binding engine does: connect to the property's NOTIFY signal by meta-method.
        for (const char* name : {"SelDay", "GridInset", "Enabled", "Font"}) {
            const QMetaProperty property = calendar->metaObject()->property(
                calendar->metaObject()->indexOfProperty(name));
            QVERIFY2(property.hasNotifySignal(), name);
            QSignalSpy spy(calendar, property.notifySignal());
            QVERIFY2(spy.isValid(), name);
            const QVariant before = calendar->property(name);
            // The value written depends on the property's type. The bool is flipped from its
            // current value so the setter receives a different one.
            if (property.metaType() == QMetaType::fromType<QFont>()) {
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(17);
                calendar->setProperty(name, font);
            } else if (property.metaType() == QMetaType::fromType<bool>()) {
                calendar->setProperty(name, !before.toBool());
            } else {
                calendar->setProperty(name, 12);
            }
            QCOMPARE(spy.count(), 1);
        }
        QVERIFY(errors.reports.isEmpty());
    }

    // Months count from 0. Up and Down move by 7 days, so Up from 3 January gives 3 - 7 = -4,
    // which is 27 December 1998. Paging moves by a month or, with Ctrl, a year, and the day is
    // clamped to the target month's length: 31 January becomes 28 February, and 29 February 2000
    // becomes 28 February 1999. The last three rows sit at the ends of the allowed range, 1
    // January 1980 and 31 December 2050, and nothing moves.
    void keysMoveThroughDaysMonthsAndYears_data()
    {
        QTest::addColumn<int>("startYear");
        QTest::addColumn<int>("startMonth");
        QTest::addColumn<int>("startDay");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        const int none = Qt::NoModifier;
        QTest::newRow("right") << 1999 << 0 << 12 << int(Qt::Key_Right) << none << 1999 << 0 << 13;
        QTest::newRow("left") << 1999 << 0 << 12 << int(Qt::Key_Left) << none << 1999 << 0 << 11;
        QTest::newRow("down") << 1999 << 0 << 12 << int(Qt::Key_Down) << none << 1999 << 0 << 19;
        QTest::newRow("up") << 1999 << 0 << 12 << int(Qt::Key_Up) << none << 1999 << 0 << 5;
        // With SelDay 0, Right selects the 1st.
        QTest::newRow("nothing selected") << 1999 << 0 << 0 << int(Qt::Key_Right) << none << 1999 << 0 << 1;
        QTest::newRow("home") << 1999 << 0 << 12 << int(Qt::Key_Home) << none << 1999 << 0 << 1;
        QTest::newRow("end") << 1999 << 1 << 12 << int(Qt::Key_End) << none << 1999 << 1 << 28;
        QTest::newRow("into the next month") << 1999 << 0 << 31 << int(Qt::Key_Right) << none << 1999 << 1 << 1;
        QTest::newRow("into the last year") << 1999 << 0 << 3 << int(Qt::Key_Up) << none << 1998 << 11 << 27;
        QTest::newRow("page down") << 1999 << 0 << 31 << int(Qt::Key_PageDown) << none << 1999 << 1 << 28;
        QTest::newRow("page up") << 1999 << 0 << 15 << int(Qt::Key_PageUp) << none << 1998 << 11 << 15;
        QTest::newRow("ctrl+page down") << 1999 << 5 << 15 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 2000
                                        << 5 << 15;
        QTest::newRow("ctrl+page up") << 2000 << 1 << 29 << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 1999 << 1
                                      << 28;
        QTest::newRow("first allowed day") << 1980 << 0 << 1 << int(Qt::Key_Left) << none << 1980 << 0 << 1;
        QTest::newRow("last allowed day") << 2050 << 11 << 31 << int(Qt::Key_Right) << none << 2050 << 11 << 31;
        QTest::newRow("a year past the last")
            << 2050 << 5 << 1 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 2050 << 5 << 1;
    }
    void keysMoveThroughDaysMonthsAndYears()
    {
        QFETCH(int, startYear);
        QFETCH(int, startMonth);
        QFETCH(int, startDay);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        CalendarFixture f;
        f.calendar->setYear(startYear);
        f.calendar->setMonth(startMonth);
        f.calendar->setSelDay(startDay);
        // The key is sent to whatever widget holds focus after calendar->setFocus(), the same
        // widget a real key press would reach.
        f.calendar->setFocus();
        QVERIFY(f.calendar->hasFocus());
        // Clearing the log here keeps the setters' own events out of the comparison below.
        f.log.take();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(f.calendar->Year()), year);
        QCOMPARE(int(f.calendar->Month()), month);
        QCOMPARE(int(f.calendar->SelDay()), day);
        // At the edges of the range nothing moves and nothing is raised.
        const QStringList events = f.log.take();
        // The log is empty exactly when the date stayed put, as in the range-edge rows.
        QCOMPARE(events.isEmpty(), day == startDay && month == startMonth && year == startYear);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // Right from 31 January moves the selection into February. The full expected list, including a
    // YearChange where the year stays 1999, fixes both which events are raised and their order.
    void crossingAMonthRaisesTheSettersEvents()
    {
        CalendarFixture f;
        f.calendar->setSelDay(31);
        f.calendar->setFocus();
        f.log.take();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // As if the host had set Month and then SelDay by name.
        QCOMPARE(f.log.take(),
                 QStringList({"MonthChange(1,1)", "YearChange(1999,1999)", "SelDayChange(0,0)", "MonthChange(0,1)",
                              "SelDayChange(0,1)"}));
    }

    // With AllowSelect off, arrow keys leave the selection at 9. F2 then opens the day-cell editor
    // and raises BeforeDayCellEdit.
    void keysNeedSelectingAndEnterEdits()
    {
        CalendarFixture f;
        f.calendar->setSelDay(9);
        f.calendar->setFocus();
        f.calendar->setAllowSelect(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(int(f.calendar->SelDay()), 9);
        f.calendar->setAllowSelect(true);
        f.log.take();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(f.log.take(), QStringList{QStringLiteral("BeforeDayCellEdit(false)")});
        // The editor is found by its object name, so renaming that child breaks this lookup.
        auto* editor = f.calendar->findChild<TextBox*>(QStringLiteral("txtText"));
        QVERIFY(!editor->isHidden());
        // The editor sits on the selected cell: January 9th 1999 is a Saturday of the second row.
        QCOMPARE(editor->pos(), CalendarFixture::cellOrigin(1, 6));
        // Esc leaves it and gives the keys back to the calendar.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(editor->isHidden());
        QVERIFY(f.calendar->hasFocus());
    }

    // A wheel delta of -120 is one notch down and moves to the next month, where day 31 is clamped
    // to 28 in February 1999. Two deltas of +60 add up to one notch up and bring the calendar back
    // to January.
    void theWheelTurnsMonths()
    {
        CalendarFixture f;
        f.calendar->setSelDay(31);
        auto* surface = f.surface();
        const QPoint at = CalendarFixture::dayCentre(12, 5);
        QWheelEvent down(at, surface->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // The event goes to the inner surface, which is the widget that receives wheel input.
        QCoreApplication::sendEvent(surface, &down);
        QCOMPARE(int(f.calendar->Month()), 1);
        QCOMPARE(int(f.calendar->SelDay()), 28);
        // Half a notch does nothing until the other half comes.
        QWheelEvent half(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(surface, &half);
        QCOMPARE(int(f.calendar->Month()), 1);
        QCoreApplication::sendEvent(surface, &half);
        QCOMPARE(int(f.calendar->Month()), 0);
        QVERIFY(f.errors.reports.isEmpty());
    }

    // One frame is captured without focus and one with it. The frames are compared pixel by pixel,
    // and every difference must fall inside the selected day's cell.
    void focusShowsOnTheSelectedDay()
    {
        CalendarFixture f;
        f.calendar->setSelDay(12);
        f.calendar->clearFocus();
        QVERIFY(!f.surface()->hasFocus());
        // copy() makes a deep copy, so later painting cannot change the saved frame.
        const QImage without = f.surface()->image().copy();
        f.calendar->setFocus();
        QVERIFY(f.surface()->hasFocus());
        const QImage with = f.surface()->image().copy();
        // Only the selected cell changes.
        const QPoint cell = CalendarFixture::dayCentre(12, 5) - QPoint(layout::itemWidth / 2, layout::itemHeight / 2);
        const QRect cellRect(cell, QSize(layout::itemWidth, layout::itemHeight));
        bool changedInside = false;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    QVERIFY2(cellRect.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    changedInside = true;
                }
        QVERIFY(changedInside);
        f.calendar->clearFocus();
        // Losing focus must restore the unfocused frame exactly.
        QCOMPARE(f.surface()->image(), without);
    }

    // The first grab is taken right after the window is exposed. It is compared with a grab taken
    // after an explicit Refresh and event processing. Any difference means the first frame was
    // only partly painted.
    void neverBlankAfterShow()
    {
        QWidget host;
        host.setFont(fontOfHeight(9));
        auto* calendar = qobject_cast<Calendar*>(createControl(QStringLiteral("Quorvex.Calendar"), &host));
        host.resize(calendar->size());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Before any timer ran, the first frame is the whole calendar.
        const QImage first = calendar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        calendar->Refresh();
        QCoreApplication::processEvents();
        const QImage full = calendar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(first, full);
    }

    void sizeHintsKeepTheCalendarReadable()
    {
        QWidget form;
        // With zero margins, the layout gives the calendar exactly the form's size, and adjustSize
        // sizes the form from the calendar's hint.
        auto* layout = new QVBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* calendar = qobject_cast<Calendar*>(createControl(QStringLiteral("Quorvex.Calendar"), &form));
        layout->addWidget(calendar);
        form.adjustSize();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The default size, grown where the font needs it; a layout gives the calendar its hint.
        QCOMPARE(calendar->sizeHint(), QSize(291, 162).expandedTo(calendar->minimumSizeHint()));
        QCOMPARE(calendar->size(), calendar->sizeHint());
        // StrongFocus lets the calendar take focus both by tab and by click, which the key tests
        // rely on.
        QCOMPARE(calendar->focusPolicy(), Qt::StrongFocus);

        // At the smallest readable size with a large font, the footer's two dates do not meet.
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPointSize(12);
        calendar->setControlFont(large);
        const QSize smallest = calendar->minimumSizeHint();
        form.resize(smallest);
        calendar->resize(smallest);
        calendar->Refresh();
        // The year and date widths are measured on wide "W" strings in the large font, so the
        // checks below cover the widest text.
        const CalendarLayoutInput in = {smallest.width(),
                                        smallest.height(),
                                        QFontMetrics(large).height(),
                                        QFontMetrics(large).horizontalAdvance(QStringLiteral("WWWW")),
                                        QFontMetrics(large).horizontalAdvance(QStringLiteral("WW/WW/WW")),
                                        false,
                                        true,
                                        1999,
                                        0};
        const CalendarLayout l = layoutCalendar(in);
        // These checks set the minimum size's requirements. The two footer dates must not overlap,
        // a scroll bar must have room, each cell must fit one text line plus 2 pixels, and each
        // cell must fit a two-digit day plus 3 pixels.
        QVERIFY(l.curDateRect.Right < l.selDateRect.Left);
        QVERIFY(!l.scrollBarRect.isEmpty());
        QVERIFY(l.itemHeight >= QFontMetrics(large).height() + 2);
        QVERIFY(l.itemWidth >= QFontMetrics(large).horizontalAdvance(QStringLiteral("30")) + 3);
        QVERIFY(smallest.width() > 291 && smallest.height() > 162);
    }

    // The second row squeezes the form to 1 by 1, and the layout then holds the calendar at its
    // minimum size hint.
    void dayCaptionsClearTheDayNumbers_data()
    {
        QTest::addColumn<bool>("squeezed");
        QTest::newRow("at the size hint") << false;
        QTest::newRow("squeezed to the minimum") << true;
    }
    // Every day gets a caption. The test then rebuilds the layout from the surface's drawing font,
    // so the rectangles below are measured with the same metrics that painting uses.
    void dayCaptionsClearTheDayNumbers()
    {
        QFETCH(bool, squeezed);
        ErrorRecorder errors;
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* calendar = qobject_cast<Calendar*>(createControl(QStringLiteral("Quorvex.Calendar"), &form));
        layout->addWidget(calendar);
        const QString caption = QStringLiteral("Talk");
        // Days() is indexed from 1, so the loop fills days 1 through 31.
        for (int day = 1; day <= 31; ++day)
            calendar->Days()->at(day)->setCaption(caption);
        form.adjustSize();
        if (squeezed)
            form.resize(1, 1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(calendar->size(), squeezed ? calendar->minimumSizeHint() : calendar->sizeHint());
        calendar->Refresh();

        // Where painting puts a day's number (from 2 pixels down, right-aligned) and its caption
        // (2 pixels up from the cell's bottom, from 2 pixels in).
        const QFontMetrics metrics(CalendarPrivate::get(calendar)->surface->drawingFont());
        const CalendarLayout l = layoutCalendar(
            {calendar->width(), calendar->height(), metrics.height(), metrics.horizontalAdvance(QStringLiteral("WWWW")),
             metrics.horizontalAdvance(QStringLiteral("WW/WW/WW")), false, true, calendar->Year(), calendar->Month()});
        // The loop stops at maxDays, so only the days of the shown month are checked.
        for (qint16 day = 1; day <= l.maxDays; ++day) {
            const QPoint cell = l.dayCell(day);
            const QString digits = QString::number(day);
            const int digitsWidth = metrics.horizontalAdvance(digits);
            const QRect number(cell.x() + l.itemWidth - 3 - digitsWidth, cell.y() + 2, digitsWidth, metrics.height());
            const QRect text(cell.x() + 2, cell.y() + l.itemHeight - metrics.height() - 2,
                             metrics.horizontalAdvance(caption), metrics.height());
            const QRect inside(cell.x() + 2, cell.y() + 2, l.itemWidth - 4, l.itemHeight - 4);
            QVERIFY2(inside.contains(text), qPrintable(digits));
            QVERIFY2(inside.contains(number), qPrintable(digits));
            // On a line of its own below the number: side by side they read as one ("Talk12").
            QVERIFY2(text.top() > number.bottom(), qPrintable(digits));
        }
        QVERIFY(errors.reports.isEmpty());
    }

    // The QWidget enabled flag and the control's Enabled property must stay in step in both
    // directions. A disabled parent must only grey the widget and must not change the stored
    // setting.
    void widgetAndControlShareOneEnabledState()
    {
        ErrorRecorder errors;
        QWidget form;
        QWidget* widget = createControl(QStringLiteral("Quorvex.Calendar"), &form);
        QVERIFY(widget);
        QStringList notices;
        // Every propertyChanged name is collected, so each step below can check for exactly one
        // notice or none.
        QObject::connect(qobject_cast<UserControl*>(widget), &UserControl::propertyChanged,
                         [&](const QString& name) { notices << name; });

        // A host that only knows QWidget disables the control through the full setter.
        widget->setEnabled(false);
        QCOMPARE(widget->property("Enabled").toBool(), false);
        QCOMPARE(notices, QStringList{QStringLiteral("Enabled")});
        PropertyBag saved;
        qobject_cast<UserControl*>(widget)->WriteProperties(saved);
        // The default passed to readBool is true, so reading back false shows the bag really
        // stored the value.
        QCOMPARE(saved.readBool(QStringLiteral("Enabled"), true), false);

        // And the control's own setter enables the widget, once.
        notices.clear();
        widget->setProperty("Enabled", true);
        QVERIFY(widget->isEnabled());
        QCOMPARE(notices, QStringList{QStringLiteral("Enabled")});

        // A disabled form greys the widget but leaves the control's setting alone.
        notices.clear();
        // Only the form is disabled here, so the widget is greyed through Qt's parent chain while
        // Enabled stays true.
        form.setEnabled(false);
        QVERIFY(!widget->isEnabled());
        QCOMPARE(widget->property("Enabled").toBool(), true);
        QVERIFY(notices.isEmpty());

        // A bag read stores the setting and the widget follows it.
        form.setEnabled(true);
        // A fresh control reads the bag saved while it was disabled, and both its widget and its
        // property must come back disabled.
        auto* reloaded = qobject_cast<UserControl*>(constructControl(QStringLiteral("Quorvex.Calendar"), &form));
        reloaded->ReadProperties(saved);
        QVERIFY(!reloaded->isEnabled());
        QCOMPARE(reloaded->property("Enabled").toBool(), false);
        QVERIFY(errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestCalendarWidget)
#include "tst_calendar_widget.moc"
