// The settings a Qt program reaches in C++ (week numbers, the first day of the week, a range of
// days, order buttons), switched on and off from each control's context menu without touching
// the shipped form.
#include "gallerywindow.h"

#include <quorvex/calendar.h>
#include <quorvex/clock.h>
#include <quorvex/datebox.h>
#include <quorvex/propertybag.h>

#include "testfixture.h"

#include <QAction>
#include <QMenu>

#include <memory>

using namespace quorvex;
using gallery::GalleryWindow;
using quorvex::test::ErrorRecorder;

// Runs one table over several gallery controls. Each row names a control, a checkable context-menu
// action, the property that action drives and that property's on and off values. The test opens
// the shipped form, checks that the property starts at its off value, toggles the action twice
// through newly built menus and reads the property after each trigger. Finally it checks that the
// toolbar's menu lacks the action.
class TestGallerySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachSettingSwitchesOnAndOff_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("on");
        QTest::addColumn<QVariant>("off");
        QTest::newRow("calendar week numbers")
            << "calendar"
            << "mnuWeekNumbers" << QByteArray("ShowWeekNumbers") << QVariant(true) << QVariant(false);
        QTest::newRow("calendar from Monday") << "calendar"
                                              << "mnuWeekStartsMonday" << QByteArray("FirstDayOfWeek")
                                              << QVariant(int(Calendar::Monday)) << QVariant(int(Calendar::Sunday));
        QTest::newRow("date box from Monday") << "dateBox"
                                              << "mnuWeekStartsMonday" << QByteArray("FirstDayOfWeek")
                                              << QVariant(int(Calendar::Monday)) << QVariant(int(Calendar::Sunday));
        // January 1 of the year that currentTime() reports when the rows are built; the this-year
        // entry is expected to set it as minimumDate.
        const QDate thisYear(currentTime().date().year(), 1, 1);
        QTest::newRow("date box this year")
            << "dateBox"
            << "mnuOnlyThisYear" << QByteArray("minimumDate") << QVariant(thisYear) << QVariant(QDate(100, 1, 1));
        QTest::newRow("pick list order buttons")
            << "pickList"
            << "mnuOrderButtons" << QByteArray("ShowOrderButtons") << QVariant(true) << QVariant(false);
    }
    void eachSettingSwitchesOnAndOff()
    {
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, on);
        QFETCH(QVariant, off);
        ErrorRecorder errors;
        GalleryWindow window;
        QVERIFY(window.openForm(QStringLiteral(QUORVEX_GALLERY_FORM)));
        UserControl* target = window.control(control);
        // If the lookup yields null, the row fails here, before read() dereferences the control.
        QVERIFY(target);
        // A date range is read in C++; the rest by name.
        const auto read = [&] {
            if (property == "minimumDate")
                return QVariant(qobject_cast<DateBox*>(target)->minimumDate());
            const QVariant value = target->property(property);
            // Enum-typed values become ints to match the rows' int(Calendar::Monday) and
            // int(Calendar::Sunday). Bools and dates pass unchanged, so a QCOMPARE against
            // QVariant(true) still sees a bool.
            return value.metaType().flags() & QMetaType::IsEnumeration ? QVariant(value.toInt()) : value;
        };
        QCOMPARE(read(), off);
        for (const QVariant& expected : {on, off}) {
            std::unique_ptr<QMenu> menu(window.contextMenuFor(target));
            QAction* entry = menu->findChild<QAction*>(action);
            QVERIFY(entry && entry->isCheckable());
            // Checked only before the trigger back to off, since the menu mirrors the value set on
            // the previous pass.
            QCOMPARE(entry->isChecked(), expected != on);
            entry->trigger();
            QCOMPARE(read(), expected);
        }
        // A control without such settings offers none.
        std::unique_ptr<QMenu> barMenu(window.contextMenuFor(window.control(QStringLiteral("toolBar"))));
        // Checked once per row, so the toolbar menu must lack each action that the calendar, date
        // box and pick list offer.
        QVERIFY(!barMenu->findChild<QAction*>(action));
        QVERIFY(errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestGallerySettings)
#include "tst_gallery_settings.moc"
