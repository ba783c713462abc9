// The calendar driven as a careless or hostile host would: handlers that delete it, numbers that
// do not fit, ranges it cannot show, queued calls that fail, editing interrupted.
#include "calendarfixture.h"

#include <quorvex/private/calendar_p.h>
#include <quorvex/private/calendarcollections_p.h>
#include <quorvex/propertybag.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include <climits>
#include <functional>

using namespace quorvex;
using namespace quorvex::test;

namespace {
// Members kept off the public interface: a host cannot empty a collection.
template<typename Collection>
constexpr bool canRemove = requires(Collection& c)
{
    // A requires-expression checked outside the class is only true if the call compiles from here,
    // so a Remove that is not public makes it false.
    c.Remove(qint16(1));
};
template<typename Collection>
constexpr bool canAdd = requires(Collection& c)
{
    c.Add(Picture());
};

using Trigger = std::function<void(CalendarFixture&)>;

/// A host's handler that closes the calendar there and then.
class Closer : public QObject
{
    Q_OBJECT

public:
    QPointer<Calendar> target;

public Q_SLOTS:
    void closeIt() { delete target.data(); }
};
} // namespace

Q_DECLARE_METATYPE(Trigger)

class TestCalendarHostile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names a calendar signal and the host action that raises it. The slot connected to
    // that signal deletes the calendar while the signal is still being emitted, so every emitting
    // path must survive its own object vanishing.
    void handlerDeletesTheCalendar_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<Trigger>("trigger");
        // The 5 matches the Friday that starts January 1999, as the 2 in a later test matches the
        // Tuesday that starts June 1999; both name the same grid for a day number.
        const QPoint day12 = CalendarFixture::dayCentre(12, 5); // January 1999 starts on a Friday
        // The surface goes with the calendar: no release reaches it once it is gone.
        const Trigger doubleClick = [=](CalendarFixture& f) {
            // A QPointer turns null when the calendar, and the surface with it, is deleted during
            // the double click. The release below is then skipped instead of being sent to a dead
            // widget.
            QPointer<Surface> surface = f.surface();
            f.click(day12);
            QTest::mouseDClick(surface, Qt::LeftButton, {}, day12);
            if (surface)
                QTest::mouseRelease(surface, Qt::LeftButton, {}, day12);
        };
        QTest::newRow("SelDayChange from a click")
            << "SelDayChange" << Trigger([=](CalendarFixture& f) { f.click(day12); });
        QTest::newRow("DayChange") << "DayChange" << Trigger([=](CalendarFixture& f) { f.click(day12); });
        QTest::newRow("DayClick") << "DayClick" << Trigger([=](CalendarFixture& f) { f.click(day12); });
        QTest::newRow("DayDblClick") << "DayDblClick" << doubleClick;
        QTest::newRow("BeforeDayCellEdit") << "BeforeDayCellEdit" << doubleClick;
        QTest::newRow("MonthChange from the scroll bar")
            << "MonthChange" << Trigger([](CalendarFixture& f) { f.calendar->setProperty("Month", 3); });
        QTest::newRow("YearChange") << "YearChange"
                                    << Trigger([](CalendarFixture& f) { f.calendar->setProperty("Year", 2001); });
        QTest::newRow("notice of a setter")
            << "propertyChanged" << Trigger([](CalendarFixture& f) { f.calendar->setProperty("GridInset", true); });
        QTest::newRow("notice of first-time defaults")
            << "propertyChanged" << Trigger([](CalendarFixture& f) { f.calendar->InitProperties(); });
        QTest::newRow("dirty flag of the days")
            << "dirty" << Trigger([](CalendarFixture& f) { f.calendar->setProperty("HasFooter", false); });
    }
    void handlerDeletesTheCalendar()
    {
        QFETCH(QString, signal);
        QFETCH(Trigger, trigger);
        CalendarFixture f;
        Closer closer;
        closer.target = f.calendar;
        // The slot is looked up as a QMetaMethod because the signal is only known by name at run
        // time, and connecting by meta methods needs both ends in that form.
        const QMetaMethod closeIt = closer.metaObject()->method(closer.metaObject()->indexOfSlot("closeIt()"));
        // The dirty flag is signalled by the Days collection, not by the calendar. Clearing it
        // first means the trigger's HasFooter change is a real change of the flag.
        if (signal == QLatin1String("dirty")) {
            f.calendar->setProperty("Dirty", false);
            QObject::connect(f.calendar->Days().get(), &CDTDayCol::DirtyChanged, &closer, &Closer::closeIt);
        } else {
            // Delete at once, inside the handler, as a host that closes its window would.
            const QMetaObject* meta = f.calendar->metaObject();
            for (int i = 0; i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                // The first signal with a matching name wins, and the break stops any second
                // connection. Without a match no connection is made, and the check at the end
                // fails.
                if (method.methodType() == QMetaMethod::Signal && method.name() == signal.toLatin1()) {
                    QVERIFY(QObject::connect(f.calendar, method, &closer, closeIt));
                    break;
                }
            }
        }
        trigger(f);
        // A null target proves the handler really deleted the calendar.
        QVERIFY(closer.target.isNull());
        // The calendar is already gone, so the fixture's pointer is cleared before the fixture is
        // destroyed.
        f.calendar = nullptr;
        // No report means the code that ran after the emission did not fail on the deleted
        // calendar.
        QVERIFY(f.errors.reports.isEmpty());
    }

    // Each value lies outside the 16-bit range the property holds. A silent wrap would pass
    // unnoticed for some of them: 65548 cut to 16 bits is 12, a valid day, and 65537 cut to 16
    // bits is 1.
    void numbersThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("value");
        QTest::newRow("SelDay") << QByteArray("SelDay") << 65548;
        QTest::newRow("Year") << QByteArray("Year") << 70000;
        QTest::newRow("BorderStyle") << QByteArray("BorderStyle") << 65537;
        QTest::newRow("MinYear") << QByteArray("MinYear") << -40000;
        QTest::newRow("MaxYear") << QByteArray("MaxYear") << 40000;
    }
    void numbersThatDoNotFitAreRefused()
    {
        QFETCH(QByteArray, property);
        QFETCH(int, value);
        CalendarFixture f;
        // A known SelDay of 3 gives the "before" value something to differ from, for example the
        // 12 that a wrapped 65548 would become.
        f.calendar->setProperty("SelDay", 3);
        const QVariant before = f.calendar->property(property);
        // Earlier log entries are dropped, so the check at the end sees only what the refused
        // write logged.
        f.log.take();
        // The meta-object write itself is accepted, because the property exists. The refusal shows
        // only as the report and the unchanged value.
        QVERIFY(f.calendar->setProperty(property, value));
        // The expected report has the form QvCalendar.<property>:6, one entry and no more.
        QCOMPARE(f.errors.summary(), QStringList{QStringLiteral("QvCalendar.%1:6").arg(QString::fromLatin1(property))});
        QCOMPARE(f.calendar->property(property), before);
        QCOMPARE(f.log.take(), QStringList());
    }

    // Each row asks for a range or a shown month the calendar cannot display, together with the
    // single report that refusal must produce.
    void rangesThatCannotBeShownAreRefusedOnce_data()
    {
        QTest::addColumn<Trigger>("change");
        QTest::addColumn<QString>("report");
        QTest::newRow("MaxMonth INT_MAX")
            << Trigger([](CalendarFixture& f) { f.calendar->setProperty("MaxMonth", INT_MAX); })
            << "QvCalendar.MaxMonth:380";
        QTest::newRow("MinMonth INT_MIN")
            << Trigger([](CalendarFixture& f) { f.calendar->setProperty("MinMonth", INT_MIN); })
            << "QvCalendar.MinMonth:380";
        QTest::newRow("MaxYear 32767") << Trigger([](CalendarFixture& f) { f.calendar->setProperty("MaxYear", 32767); })
                                       << "QvCalendar.MaxYear:380";
        QTest::newRow("MinYear 0") << Trigger([](CalendarFixture& f) { f.calendar->setProperty("MinYear", 0); })
                                   << "QvCalendar.MinYear:380";
        QTest::newRow("Month far ahead") << Trigger([](CalendarFixture& f) {
            f.calendar->setProperty("Month", INT_MAX);
        }) << "QvCalendar.Month:380";
        QTest::newRow("SetMinMaxDate over ten thousand years")
            << Trigger([](CalendarFixture& f) { f.calendar->SetMinMaxDate(0, 1, 0, 9999); })
            << "QvCalendar.SetMinMaxDate:380";
        QTest::newRow("a bag") << Trigger([](CalendarFixture& f) {
            PropertyBag bag;
            // The third argument is the default the bag compares against, so the out-of-range
            // 32767 is really stored.
            bag.writeInt16(QStringLiteral("MaxYear"), 32767, 2050);
            bag.writeText(QStringLiteral("DayCaptions(4)"), QStringLiteral("kept"));
            f.calendar->ReadProperties(bag);
            // The caption that follows the refused key is still read: a range refusal does not
            // stop the rest of the read.
            QCOMPARE(f.calendar->Days()->at(4)->Caption(), QStringLiteral("kept"));
        }) << "QvCalendar.UserControl_ReadProperties:380";
    }
    void rangesThatCannotBeShownAreRefusedOnce()
    {
        QFETCH(Trigger, change);
        QFETCH(QString, report);
        CalendarFixture f;
        const QStringList range{"MinMonth", "MaxMonth", "MinYear", "MaxYear", "Month", "Year"};
        QVariantList before;
        for (const QString& name : range)
            before << f.calendar->property(name.toLatin1());
        change(f);
        // Two repaints after the change must add no further report, so the refusal is reported
        // once, not at every refresh.
        f.calendar->Refresh();
        f.calendar->Refresh();
        QCOMPARE(f.errors.summary(), QStringList{report});
        // All six range properties keep their earlier values, so a refused change leaves no part
        // of the range half applied.
        for (int i = 0; i < range.size(); ++i)
            QCOMPARE(f.calendar->property(range[i].toLatin1()), before[i]);
    }

    void queuedCallsReportTheirFailures_data()
    {
        QTest::addColumn<Trigger>("call");
        QTest::addColumn<QString>("report");
        QTest::newRow("SetMinMaxDate") << Trigger([](CalendarFixture& f) {
            // Queued, the call only runs inside processEvents below, where any failure it raises
            // has to become a report instead of escaping into the event loop. May to April 2001
            // puts the minimum after the maximum.
            QMetaObject::invokeMethod(f.calendar, "SetMinMaxDate", Qt::QueuedConnection, Q_ARG(qint32, 4),
                                      Q_ARG(qint32, 2001), Q_ARG(qint32, 3), Q_ARG(qint32, 2001));
        }) << QStringLiteral("QvCalendar.SetMinMaxDate:%1").arg(ErrorCode::UserBase);
        QTest::newRow("ScrollSelectedDate") << Trigger([](CalendarFixture& f) {
            QMetaObject::invokeMethod(f.calendar, "ScrollSelectedDate", Qt::QueuedConnection, Q_ARG(qint32, 5),
                                      Q_ARG(qint32, 1));
        }) << QStringLiteral("QvCalendar.ScrollSelectedDate:%1").arg(ErrorCode::UserBase);
        QTest::newRow("EditDayCell") << Trigger([](CalendarFixture& f) {
            // Day 40 lies beyond the 31 day entries.
            QMetaObject::invokeMethod(f.calendar, "EditDayCell", Qt::QueuedConnection, Q_ARG(int, 40));
        }) << QStringLiteral("QvCalendar.EditDayCell:9");
    }
    void queuedCallsReportTheirFailures()
    {
        QFETCH(Trigger, call);
        QFETCH(QString, report);
        CalendarFixture f;
        call(f);
        try {
            // Anything thrown from a queued call would reach here through the event loop, and that
            // counts as a failure.
            QCoreApplication::processEvents();
        } catch (...) {
            QFAIL("a failure reached the event loop");
        }
        QCOMPARE(f.errors.summary(), QStringList{report});
    }

    void largeDayPicturesRepaintAtTheCostOfTheirCells()
    {
        // A day shows the corner of its picture that fits its cell. Holding the whole picture
        // for every day at every repaint took seconds per repaint: these repaints would not
        // end within the test's time.
        CalendarFixture f;
        // Each day gets a 4096 by 4096 picture, and 300 repaints follow, so the repaint cost has
        // to follow the cell size, not the picture size.
        QImage image(4096, 4096, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const Picture picture = Picture::fromImage(image);
        for (int day = 1; day <= 31; ++day)
            f.calendar->Days()->at(day)->setPicture(picture);
        for (int i = 0; i < 300; ++i)
            f.calendar->Refresh();
        // The bottom-right corner of a day cell shows the picture.
        const QPoint corner = CalendarFixture::cellOrigin(2, 1) + QPoint(layout::itemWidth - 5, layout::itemHeight - 5);
        // The pixel 5 from the bottom-right edge of a cell must be red, showing the picture is
        // still drawn after the repaints.
        QCOMPARE(QColor(f.surface()->image().pixel(corner)), QColor(Qt::red));
    }

    void collectionsCannotBeEmptiedByHosts()
    {
        // The checks run at compile time: a true result would mean a host could call Remove or Add
        // on the collection.
        QVERIFY(!canRemove<CDTDayCol>);
        QVERIFY(!canRemove<CDTPictureCol>);
        QVERIFY(!canAdd<CDTPictureCol>);
    }

    void readingAShownCalendarShowsWhatItRead()
    {
        CalendarFixture f;
        PropertyBag bag;
        bag.writeInt32(QStringLiteral("Month"), 5, 0);
        f.calendar->ReadProperties(bag);
        // The scroll bar and the hit tests follow at once: June 1999 starts on a Tuesday.
        auto* bar = f.calendar->findChild<HScrollBar*>(QStringLiteral("HScroll"));
        // The scroll bar counts months from January 1980, the default MinYear: (1999 - 1980) * 12
        // + 5 = 233, for June 1999.
        QCOMPARE(bar->value(), (1999 - 1980) * 12 + 5);
        qint32 clicked = 0;
        QObject::connect(f.calendar, &Calendar::DayClick,
                         [&](qint32 day, qint16, qint16, qint32, qint32) { clicked = day; });
        // A right click on the cell where June 1 falls must report day 1, so the hit test already
        // uses the month just read.
        f.click(CalendarFixture::dayCentre(1, 2), Qt::RightButton);
        QCOMPARE(clicked, 1);
        QVERIFY(f.errors.reports.isEmpty());
    }

    void editorKeepsEditingThroughItsMenuAndOtherWindows()
    {
        CalendarFixture f;
        // A second focusable widget in the same form gives a real place to move focus to later.
        auto* elsewhere = new QLineEdit(f.host.get());
        elsewhere->move(0, 170);
        elsewhere->show();
        // An active window is needed for the editor to hold focus and for the focus events below
        // to act as they would for a user.
        f.host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.host.get()));
        f.calendar->EditDayCell(9);
        auto* editor = f.calendar->findChild<TextBox*>(QStringLiteral("txtText"));
        QTest::keyClicks(editor, QStringLiteral("Dentist"));
        QVERIFY(editor->hasFocus());
        const auto day = f.calendar->Days()->at(9);
        // Losing focus to the editor's own popup, or to another window, must neither hide the
        // editor nor commit its text.
        for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, reason);
            QCoreApplication::sendEvent(editor, &out);
            QVERIFY(!editor->isHidden());
            QCOMPARE(day->Caption(), QString());
        }
        // Clicking elsewhere in the form commits.
        elsewhere->setFocus(Qt::MouseFocusReason);
        // The commit may come through the event loop, so the check polls until the editor hides.
        QTRY_VERIFY(editor->isHidden());
        QCOMPARE(day->Caption(), QStringLiteral("Dentist"));
    }
};

QUORVEX_TEST_MAIN(TestCalendarHostile)
#include "tst_calendar_hostile.moc"
