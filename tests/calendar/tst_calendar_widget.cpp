// The calendar as a Qt widget: its layout computed without pixels, and one enabled state shared
// by the widget and the control.
#include "calendarfixture.h"

#include <quorvex/private/calendar_p.h>
#include <quorvex/propertybag.h>
#include <quorvex/registry.h>

#include <QSignalSpy>

using namespace quorvex;
using namespace quorvex::test;

Q_DECLARE_METATYPE(quorvex::CalendarLayoutInput)

namespace {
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
        const CalendarLayout l = layoutCalendar(input);
        QCOMPARE(l.captionHeight, captionHeight);
        QCOMPARE(l.gridTop, gridTop);
        QCOMPARE(l.itemHeight, itemHeight);
        QCOMPARE(l.footerTop, footerTop);
        QCOMPARE(int(l.firstDayCellIndex), firstColumn);
        QCOMPARE(int(l.maxDays), maxDays);
    }

    void hitTestsReadTheLayout()
    {
        const CalendarLayout l = layoutCalendar(standardInput(9));
        QCOMPARE(l.startLeft(), 2);
        QCOMPARE(l.itemWidth, 41);
        // The 1st sits in the sixth column of the first row, the 31st in the first column of
        // the sixth row; the grey days around them and the bands above and below are no day.
        QCOMPARE(l.dayAt(2 + 5 * 41 + 20, 39), qint16(1));
        QCOMPARE(l.dayAt(2 + 20, 30 + 5 * 19 + 9), qint16(31));
        QCOMPARE(l.dayAt(2 + 20, 39), qint16(0));
        QCOMPARE(l.dayAt(2 + 41 + 20, 30 + 5 * 19 + 9), qint16(0));
        QCOMPARE(l.dayAt(100, 29), qint16(0));
        QCOMPARE(l.dayAt(100, 147), qint16(0));
        QCOMPARE(l.dayCell(1), QPoint(2 + 5 * 41, 30));
        QVERIFY(l.curDateRect.contains(1, 146));
        QVERIFY(l.captionRect.contains(100, 0));

        // Too narrow for a cell: the hit test fails as a division by zero, it does not crash.
        CalendarLayoutInput narrow = standardInput(9);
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
        QVERIFY(!bare.curDateRect.contains(1, 160));
        QVERIFY(!bare.selDateRect.contains(280, 160));
        QVERIFY(bare.scrollBarRect.isEmpty());
    }

    void noFooterRaisesNoDateClicks()
    {
        CalendarFixture f;
        f.calendar->setHasFooter(false);
        f.log.take();
        f.click(QPoint(5, 160));
        f.click(QPoint(285, 160));
        QCOMPARE(f.log.take(), QStringList());
    }

    void bindingsHearTheirPropertyChange()
    {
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

    void widgetAndControlShareOneEnabledState()
    {
        ErrorRecorder errors;
        QWidget form;
        QWidget* widget = createControl(QStringLiteral("Quorvex.Calendar"), &form);
        QVERIFY(widget);
        QStringList notices;
        QObject::connect(qobject_cast<UserControl*>(widget), &UserControl::propertyChanged,
                         [&](const QString& name) { notices << name; });

        // A host that only knows QWidget disables the control through the full setter.
        widget->setEnabled(false);
        QCOMPARE(widget->property("Enabled").toBool(), false);
        QCOMPARE(notices, QStringList{QStringLiteral("Enabled")});
        PropertyBag saved;
        qobject_cast<UserControl*>(widget)->WriteProperties(saved);
        QCOMPARE(saved.readBool(QStringLiteral("Enabled"), true), false);

        // And the control's own setter enables the widget, once.
        notices.clear();
        widget->setProperty("Enabled", true);
        QVERIFY(widget->isEnabled());
        QCOMPARE(notices, QStringList{QStringLiteral("Enabled")});

        // A disabled form greys the widget but leaves the control's setting alone.
        notices.clear();
        form.setEnabled(false);
        QVERIFY(!widget->isEnabled());
        QCOMPARE(widget->property("Enabled").toBool(), true);
        QVERIFY(notices.isEmpty());

        // A bag read stores the setting and the widget follows it.
        form.setEnabled(true);
        auto* reloaded = qobject_cast<UserControl*>(constructControl(QStringLiteral("Quorvex.Calendar"), &form));
        reloaded->ReadProperties(saved);
        QVERIFY(!reloaded->isEnabled());
        QCOMPARE(reloaded->property("Enabled").toBool(), false);
        QVERIFY(errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestCalendarWidget)
#include "tst_calendar_widget.moc"
