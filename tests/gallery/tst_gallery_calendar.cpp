// The gallery's calendar menu: week numbers and a week from Monday, switched on and off from the
// calendar's context menu without touching the shipped form.
#include "gallerywindow.h"

#include <quorvex/calendar.h>
#include <quorvex/propertybag.h>

#include "testfixture.h"

#include <QAction>
#include <QMenu>

#include <memory>

using namespace quorvex;
using gallery::GalleryWindow;
using quorvex::test::ErrorRecorder;

// Checks that the gallery calendar's context menu toggles week numbers and a Monday week start.
// Each row names a checkable action and the property it drives, with on and off values. The test
// opens the shipped form, triggers the action twice through newly built menus and reads the
// property back after each trigger.
class TestGalleryCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theCalendarsMenuSwitchesItsWeek_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("on");
        QTest::addColumn<QVariant>("off");
        QTest::newRow("week numbers") << "mnuWeekNumbers" << QByteArray("ShowWeekNumbers") << QVariant(true)
                                      << QVariant(false);
        QTest::newRow("Monday") << "mnuWeekStartsMonday" << QByteArray("FirstDayOfWeek")
                                << QVariant(int(Calendar::Monday)) << QVariant(int(Calendar::Sunday));
    }
    void theCalendarsMenuSwitchesItsWeek()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, on);
        QFETCH(QVariant, off);
        ErrorRecorder errors;
        GalleryWindow window;
        QVERIFY(window.openForm(QStringLiteral(QUORVEX_GALLERY_FORM)));
        UserControl* calendar = window.control(QStringLiteral("calendar"));
        // Compared as ints so bool rows and enum rows share one path: true reads as 1 and false as
        // 0.
        QCOMPARE(calendar->property(property).toInt(), off.toInt());
        for (const QVariant& expected : {on, off}) {
            // A fresh menu for each pass, deleted at the end of it, so its check mark is rebuilt
            // from the property just set.
            std::unique_ptr<QMenu> menu(window.contextMenuFor(calendar));
            QAction* entry = menu->findChild<QAction*>(action);
            QVERIFY(entry && entry->isCheckable());
            // The mark shows the state before the trigger: unchecked on the first pass toward on,
            // checked on the second pass toward off.
            QCOMPARE(entry->isChecked(), expected != on);
            entry->trigger();
            QCOMPARE(calendar->property(property).toInt(), expected.toInt());
        }
        // Other controls' menus offer no such entry.
        std::unique_ptr<QMenu> dateMenu(window.contextMenuFor(window.control(QStringLiteral("dateBox"))));
        QVERIFY(!dateMenu->findChild<QAction*>(action));
        QVERIFY(errors.reports.isEmpty());
    }
};

QUORVEX_TEST_MAIN(TestGalleryCalendar)
#include "tst_gallery_calendar.moc"
