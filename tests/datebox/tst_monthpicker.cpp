// The drop button and its month picker: choosing, closing, placement and survival.
#include "dateboxfixture.h"

#include <quorvex/private/popup_p.h>

#include <QCalendarWidget>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Null in, null out, so a test that finds no popup fails on a compare instead of dereferencing
// null.
QCalendarWidget* monthViewOf(QWidget* popup) { return popup ? popup->findChild<QCalendarWidget*>() : nullptr; }

// The day grid is the QTableView inside the QCalendarWidget; null whenever the popup or the
// calendar is missing.
QTableView* dayTableOf(QWidget* popup)
{
    QCalendarWidget* view = monthViewOf(popup);
    return view ? view->findChild<QTableView*>() : nullptr;
}

// The cell of a day of the shown month: the first cell below the weekday row that shows its number.
QPoint dayCell(QTableView* table, int dayNumber)
{
    // Row 0 is skipped because it holds the weekday names, not day numbers.
    const QAbstractItemModel* model = table->model();
    // Cells before the 1st show the previous month's last days, e.g. 26, 27, 28; without this flag
    // dayCell(table, 27) could land on February's 27 instead of March's.
    bool pastFirst = false;
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const int shown = model->data(index).toInt();
            // Any cell showing 1 sets the flag, but the scan goes row by row, so the shown month's
            // 1st is met before the next month's.
            if (shown == 1)
                pastFirst = true;
            if (pastFirst && shown == dayNumber)
                return table->visualRect(index).center();
        }
    }
    // No matching cell: a click at (-1, -1) lands outside the viewport and picks nothing.
    return QPoint(-1, -1);
}

// Opens the picker with a click on the drop button and runs `whileOpen` on the open popup; the
// click returns when the picker has closed. False when no popup came.
bool dropDown(DateBoxFixture& f, std::function<void(QWidget*)> whileOpen)
{
    // Written from inside the timer callback while the click is still running, and read only after
    // click() has returned.
    bool opened = false;
    // Armed before the click because click() does not return while the picker is open; the
    // zero-delay timer fires from inside the picker's event loop, where the popup is already
    // active.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        opened = popup != nullptr;
        if (popup)
            whileOpen(popup);
        // A picker the step left open is closed so the test cannot hang.
        if (QWidget* still = QApplication::activePopupWidget())
            still->close();
    });
    // Everything in `whileOpen` has already run when this returns, so callers check the box's
    // state right after dropDown.
    f.button->click();
    return opened;
}

} // namespace

// Each test builds its own DateBoxFixture, so no state carries over from one test to the next.
class TestMonthPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aDayClickChooses()
    {
        DateBoxFixture f;
        // A value with half a day of time, to show that picking a day keeps only the date part.
        f.box->setValue(day::mar5_2001 + 0.5);
        // Clears the events that setValue logged, so only the pick's events are compared later.
        f.events.take();
        QVERIFY(dropDown(f, [](QWidget* popup) {
            QCOMPARE(popup->objectName(), QStringLiteral("frmPickMonth"));
            // The time fraction does not move the selected day: 36955.5 still opens on 5 March.
            QCOMPARE(monthViewOf(popup)->selectedDate(), QDate(2001, 3, 5));
            QTableView* table = dayTableOf(popup);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, dayCell(table, 12));
            // Checked inside the callback: the click closes the picker at once, before the event
            // loop is left.
            QVERIFY(!popup->isVisible());
        }));
        // The day's date part.
        QCOMPARE(f.box->Value(), day::mar5_2001 + 7);
        // The text shows the new day in month/day/year form.
        QCOMPARE(f.text->text(), QStringLiteral("03/12/2001"));
        // One event with the old value and the new one: 36955.5 becomes 36962, i.e. 5 March plus 7
        // days with no time.
        QCOMPARE(f.events.take(), QStringList{QStringLiteral("DateChanged(36955.5,36962)")});
    }

    // The picker starts its weeks as a Calendar does unless told otherwise, and shows only the
    // days the box takes; a box dated outside a new range opens on the nearer end.
    void thePickerFollowsTheWeekAndTheRange_data()
    {
        // -1 means the box's first day of week is never set, which checks the default.
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QDate>("minimum");
        QTest::addColumn<QDate>("maximum");
        QTest::addColumn<Qt::DayOfWeek>("weekStart");
        QTest::addColumn<QDate>("selected");
        // The widest range, 100-01-01 to 9999-12-31, leaves 5 March selected.
        QTest::newRow("a new box") << -1 << QDate(100, 1, 1) << QDate(9999, 12, 31) << Qt::Sunday << QDate(2001, 3, 5);
        QTest::newRow("Monday") << int(Calendar::Monday) << QDate(100, 1, 1) << QDate(9999, 12, 31) << Qt::Monday
                                << QDate(2001, 3, 5);
        QTest::newRow("Saturday, in March")
            << int(Calendar::Saturday) << QDate(2001, 3, 1) << QDate(2001, 3, 31) << Qt::Saturday << QDate(2001, 3, 5);
        // The range starts on 10 March, after the box's 5 March, so the picker opens on the nearer
        // end, 10 March.
        QTest::newRow("a range after the date")
            << -1 << QDate(2001, 3, 10) << QDate(2001, 4, 30) << Qt::Sunday << QDate(2001, 3, 10);
    }
    void thePickerFollowsTheWeekAndTheRange()
    {
        QFETCH(int, firstDay);
        QFETCH(QDate, minimum);
        QFETCH(QDate, maximum);
        QFETCH(Qt::DayOfWeek, weekStart);
        QFETCH(QDate, selected);
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        // Negative rows skip the call, so the Sunday default is what gets checked.
        if (firstDay >= 0)
            f.box->setFirstDayOfWeek(firstDay);
        f.box->setDateRange(minimum, maximum);
        QVERIFY(dropDown(f, [&](QWidget* popup) {
            QCalendarWidget* view = monthViewOf(popup);
            // The box's Calendar day constant must map to the matching Qt::DayOfWeek.
            QCOMPARE(view->firstDayOfWeek(), weekStart);
            QCOMPARE(view->minimumDate(), minimum);
            QCOMPARE(view->maximumDate(), maximum);
            QCOMPARE(view->selectedDate(), selected);
        }));
        // A range that leaves the current value outside it must not report an error.
        QVERIFY(f.errors.reports.isEmpty());
    }

    void escapeAndDeactivationChangeNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("application inactive") << "inactive";
        QTest::newRow("focus to another window") << "focus";
    }
    void escapeAndDeactivationChangeNothing()
    {
        QFETCH(QString, how);
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.events.take();
        // Lives on the stack of the test, not the callback, so it outlives the popup's close in
        // the "focus" case.
        QWidget otherWindow;
        QVERIFY(dropDown(f, [&](QWidget* popup) {
            if (how == QLatin1String("esc")) {
                // Keys in the picker move its highlight, not the box's date.
                QTest::keyClick(dayTableOf(popup), Qt::Key_Down);
                // Down then PageDown move the highlight a week and a month; neither may reach the
                // box before Escape.
                QTest::keyClick(dayTableOf(popup), Qt::Key_PageDown);
                QTest::keyClick(dayTableOf(popup), Qt::Key_Escape);
            } else if (how == QLatin1String("inactive")) {
                // The signal is emitted directly to stand for the application going inactive, with
                // no real platform change.
                Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
            } else {
                // The edit is a child of otherWindow and is deleted with it.
                auto* edit = new QLineEdit(&otherWindow);
                otherWindow.show();
                edit->setFocus(Qt::OtherFocusReason);
                // Focus is set once before and once after activating the window, so the edit has
                // focus in the newly active window.
                QApplication::setActiveWindow(&otherWindow);
                edit->setFocus(Qt::OtherFocusReason);
            }
            // All three ways must close the picker synchronously, within the callback.
            QVERIFY(!popup->isVisible());
        }));
        QCOMPARE(f.box->Value(), day::mar5_2001);
        // An empty log shows that no DateChanged was sent, even after the highlight moved.
        QCOMPARE(f.events.take(), QStringList());
    }

    void enterChoosesTheSelectedDayOnce()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.events.take();
        QVERIFY(dropDown(f, [](QWidget* popup) {
            QTableView* table = dayTableOf(popup);
            // Each Right moves the highlight one day: 5 → 6 → 7 March.
            QTest::keyClick(table, Qt::Key_Right);
            QTest::keyClick(table, Qt::Key_Right);
            // Return takes the highlighted day and closes the picker.
            QTest::keyClick(table, Qt::Key_Return);
            QVERIFY(!popup->isVisible());
        }));
        QCOMPARE(f.box->Value(), day::mar5_2001 + 2);
        // Exactly one event, 36955 to 36957, so the pick is not sent twice through the key and the
        // selection signals.
        QCOMPARE(f.events.take(), QStringList{QStringLiteral("DateChanged(36955,36957)")});
    }

    void aPressOutsideClosesUnchosen()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.events.take();
        QVERIFY(dropDown(f, [](QWidget* popup) {
            // The point is 20 pixels right of the popup's own rect, so this press lands outside
            // the picker.
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(popup->width() + 20, popup->height() / 2));
            QVERIFY(!popup->isVisible());
        }));
        // Closing by a press outside takes nothing, even though a day was selected when the picker
        // opened.
        QCOMPARE(f.box->Value(), day::mar5_2001);
        QCOMPARE(f.events.take(), QStringList());
    }

    void theClosingPressOnTheButtonDoesNotReopen()
    {
        DateBoxFixture f;
        // Counts every click of the drop button, the opening one included.
        int clicks = 0;
        connect(f.button, &QPushButton::clicked, f.button, [&] { ++clicks; });
        QVERIFY(dropDown(f, [&](QWidget* popup) {
            // The picker opens over the button; moved off it, the button can be clicked.
            popup->move(popup->pos() + QPoint(0, f.box->height() + 10));
            // The button's centre in popup coordinates; after the move it lies outside the popup's
            // rect.
            const QPoint onButton = popup->mapFromGlobal(f.button->mapToGlobal(f.button->rect().center()));
            QVERIFY(!popup->rect().contains(onButton));
            QTest::mouseClick(popup, Qt::LeftButton, {}, onButton);
            QVERIFY(!popup->isVisible());
        }));
        // Delivers whatever the closing press left queued before the clicks are counted.
        QApplication::processEvents();
        // Only the opening click: the press that closed the picker over the button did not also
        // click it and reopen the picker.
        QCOMPARE(clicks, 1);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void navigationKeepsItOpen()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        QVERIFY(dropDown(f, [](QWidget* popup) {
            QCalendarWidget* view = monthViewOf(popup);
            // QCalendarWidget's own object name for its next-month arrow.
            auto* next = view->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
            QVERIFY(next);
            QTest::mouseClick(next, Qt::LeftButton);
            QVERIFY(popup->isVisible());
            // One step from March gives April, month 4.
            QCOMPARE(view->monthShown(), 4);
            // The month menu opens over the picker and leaves it open when a month is taken.
            auto* monthButton = view->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(monthButton && monthButton->menu());
            QMenu* menu = monthButton->menu();
            // showMenu runs the menu in its own loop, so the action is triggered from a timer
            // queued before it.
            QTimer::singleShot(0, menu, [menu] {
                QVERIFY(menu->isVisible());
                // Action index 6 is the seventh month, July, which is why the view then shows
                // month 7.
                menu->actions().at(6)->trigger();
                menu->close();
            });
            monthButton->showMenu();
            QVERIFY(popup->isVisible());
            // Picking a month from the menu changes the shown month but leaves the picker open.
            QCOMPARE(view->monthShown(), 7);
            QTableView* table = dayTableOf(popup);
            // Day 4 of the now shown July, so the box takes 4 July 2001.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, dayCell(table, 4));
        }));
        QCOMPARE(f.box->Value(), dates::toOleDate(QDate(2001, 7, 4)));
    }

    void anEmptyBoxOpensOnToday()
    {
        DateBoxFixture f;
        QVERIFY(dropDown(f, [](QWidget* popup) {
            // A box with no value opens on the day the picker treats as today.
            QCOMPARE(monthViewOf(popup)->selectedDate(), QDate(2026, 12, 15));
            // Key_Enter, like Return, takes the selected day, so the value equals the date the
            // picker opened on.
            QTest::keyClick(dayTableOf(popup), Qt::Key_Enter);
        }));
        QCOMPARE(f.box->Value(), dates::toOleDate(QDate(2026, 12, 15)));
    }

    void eachDropDownStartsFresh()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        // Return on the unchanged selection takes 5 March again.
        QVERIFY(dropDown(f, [](QWidget* popup) { QTest::keyClick(dayTableOf(popup), Qt::Key_Return); }));
        // Drops whatever the first drop-down logged, so the second one starts from an empty log.
        f.events.take();
        QVERIFY(dropDown(f, [](QWidget* popup) {
            QCalendarWidget* view = monthViewOf(popup);
            // The second drop-down starts from the box's value, not from anything the first one
            // left behind.
            QCOMPARE(view->selectedDate(), QDate(2001, 3, 5));
            QTest::keyClick(dayTableOf(popup), Qt::Key_Escape);
        }));
        // Escape closes without sending any event.
        QCOMPARE(f.events.take(), QStringList());
    }

    void placedOnTheScreenNearItsBottomRight()
    {
        DateBoxFixture f;
        // A 24-pixel font makes the month view bigger, so the popup needs more room.
        QFont big(QStringLiteral("DejaVu Sans"));
        big.setPixelSize(24);
        f.box->setControlFont(big);
        const QRect area = f.host->screen()->availableGeometry();
        // The box's right edge ends on the screen area's right edge and its top is 30 pixels above
        // the bottom, so a popup placed below it cannot fit.
        f.host->move(area.right() - f.box->width() + 1, area.bottom() - 30);
        // Lets the move take effect before the picker reads the box's position.
        QApplication::processEvents();
        QRect placed;
        QSize fitted;
        QVERIFY(dropDown(f, [&](QWidget* popup) {
            placed = popup->frameGeometry();
            // The month view's size hint is what the popup frame should be sized to.
            fitted = monthViewOf(popup)->sizeHint();
            popup->close();
        }));
        // The popup takes exactly the month view's size hint, with no margin around it.
        QCOMPARE(placed.size(), fitted);
        // Pulled left and up to end at the screen's edges.
        QCOMPARE(placed.right(), area.right());
        QCOMPARE(placed.bottom(), area.bottom());
        // Pulled in, the whole popup lies inside the available area.
        QVERIFY(area.contains(placed));
    }

    void placementMovesIntoTheArea_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("moved");
        // The area used by every row: 800 wide, 600 high.
        const QRect area(0, 0, 800, 600);
        QTest::newRow("inside stays") << QRect(10, 20, 100, 50) << QRect(10, 20, 100, 50);
        // 750 + 100 = 850 exceeds 800 by 50, giving x 700; 580 + 50 = 630 exceeds 600 by 30,
        // giving y 550; the size is kept.
        QTest::newRow("past right and bottom") << QRect(750, 580, 100, 50) << QRect(700, 550, 100, 50);
        // Negative coordinates are pulled to the area's left and top edges at 0.
        QTest::newRow("past left and top") << QRect(-30, -5, 100, 50) << QRect(0, 0, 100, 50);
        // A rect 900 wide cannot fit the 800-wide area: its left is pinned to 0 and its width
        // kept.
        QTest::newRow("wider than the area") << QRect(10, 10, 900, 50) << QRect(0, 10, 900, 50);
    }
    void placementMovesIntoTheArea()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, moved);
        QCOMPARE(movedInto(rect, QRect(0, 0, 800, 600)), moved);
    }

    void deletionWhileOpen()
    {
        DateBoxFixture f;
        // Tracks the box so the checks can tell it was destroyed without touching a dangling
        // pointer.
        QPointer<DateBox> box = f.box;
        QVERIFY(dropDown(f, [&](QWidget* popup) {
            QPointer<QWidget> watched = popup;
            // Deletes the box, and with it the drop button whose click() is still running.
            delete box.data();
            // The open picker goes with the box; nothing stays behind as a popup.
            QVERIFY(!watched);
        }));
        QVERIFY(!box);
        // Deletion in the middle of a drop-down reports no error.
        QVERIFY(f.errors.reports.isEmpty());
    }

    // The pick arrives through the drop button's and the month view's own signals; a handler of
    // the date it sets may delete the box under both.
    void aHandlerOfThePickedDateMayDeleteTheBox_data()
    {
        // Whether the day is picked by a mouse click or by Enter.
        QTest::addColumn<bool>("click");
        // Whether the handler hangs on the Qt-style dateChanged signal or on DateChanged.
        QTest::addColumn<bool>("qtSignal");
        QTest::newRow("day clicked, DateChanged") << true << false;
        QTest::newRow("day clicked, dateChanged") << true << true;
        QTest::newRow("Enter, DateChanged") << false << false;
        QTest::newRow("Enter, dateChanged") << false << true;
    }
    void aHandlerOfThePickedDateMayDeleteTheBox()
    {
        QFETCH(bool, click);
        QFETCH(bool, qtSignal);
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        QPointer<DateBox> box = f.box;
        // Only one of the two handlers is connected per row; each deletes the box from inside its
        // own signal.
        if (qtSignal)
            connect(f.box, &DateBox::dateChanged, this, [&] { delete box.data(); });
        else
            connect(f.box, &DateBox::DateChanged, this, [&] { delete box.data(); });
        QVERIFY(dropDown(f, [&](QWidget* popup) {
            QTableView* table = dayTableOf(popup);
            if (click) {
                // Picks 12 March with the mouse.
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, dayCell(table, 12));
            } else {
                // Moves the highlight to 6 March and takes it with Return.
                QTest::keyClick(table, Qt::Key_Right);
                QTest::keyClick(table, Qt::Key_Return);
            }
        }));
        // The handler ran, so the box is gone.
        QVERIFY(!box);
        // Runs any deferred deletions now, so an error they raise is recorded before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.errors.reports.isEmpty());
    }

    void disabledWhileOpenTakesNothing()
    {
        DateBoxFixture f;
        f.box->setValue(day::mar5_2001);
        f.events.take();
        QVERIFY(dropDown(f, [&](QWidget* popup) {
            // Disabled while the picker is still open, before any day is taken.
            f.box->setControlEnabled(false);
            QTest::keyClick(dayTableOf(popup), Qt::Key_Return);
        }));
        // Return in the picker after disabling neither changes the value nor sends an event.
        QCOMPARE(f.box->Value(), day::mar5_2001);
        QCOMPARE(f.events.take(), QStringList());
    }

    void f4OpensThePicker()
    {
        DateBoxFixture f;
        f.enter();
        bool opened = false;
        // Queued before the key press because F4 opens the picker and keeps the key click running
        // until it closes.
        QTimer::singleShot(0, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            // Only the named month picker counts as opened; any other popup is just closed.
            opened = popup && popup->objectName() == QLatin1String("frmPickMonth");
            if (popup)
                popup->close();
        });
        QTest::keyClick(f.text, Qt::Key_F4);
        QVERIFY(opened);
        // The focus comes back to the text, and closing is no leave.
        QTRY_VERIFY(f.text->hasFocus());
        // The log stays empty: opening and closing the picker sends no events.
        QCOMPARE(f.events.take(), QStringList());
    }
};

QUORVEX_TEST_MAIN(TestMonthPicker)
#include "tst_monthpicker.moc"
