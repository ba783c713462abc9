// Long lists: only the rows a user can see have buttons, and scrolling, clicks and keys reach
// the item shown where they land.
#include "eventrecorder.h"
#include "listfixture.h"
#include "testfixture.h"

#include <quorvex/checklist.h>
#include <quorvex/listcollections.h>
#include <quorvex/optionlist.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

using namespace quorvex;
using quorvex::test::CheckFixture;
using quorvex::test::ErrorRecorder;
using quorvex::test::EventRecorder;
using quorvex::test::OptionFixture;

namespace {

constexpr int manyItems = 10000;

/// The item buttons that exist, without the hidden template.
template<typename Button, typename Control>
QList<Button*> itemButtons(Control* list, const char* name)
{
    QList<Button*> out;
    for (Button* b : list->template findChildren<Button*>(QString::fromLatin1(name)))
        if (b->property("Index").toInt() != 0)
            out << b;
    return out;
}

/// Whether a button's row stands wholly inside the option list's viewport, shown. (Columns are
/// as wide as the frame: the viewport clips the right of the buttons.)
bool shownInViewport(const OptionFixture& f, QAbstractButton* b)
{
    const QRect view(f.viewport()->mapTo(f.list, QPoint(0, 0)), f.viewport()->size());
    const QRect at(b->mapTo(f.list, QPoint(0, 0)), b->size());
    return b->isVisible() && at.top() >= view.top() && at.bottom() <= view.bottom() && at.left() >= view.left()
        && at.left() < view.right();
}

} // namespace

class TestVisibleRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionButtonsOnlyForVisibleRows_data();
    void optionButtonsOnlyForVisibleRows();
    void scrolledRowsShowTheirItems();
    void clicksAndKeysReachTheItemShown();
    void chosenItemOutOfViewTakesTheFocus();
    void checkBoxesOnlyInsideTheFrame();
};

void TestVisibleRows::optionButtonsOnlyForVisibleRows_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("one column") << 1;
    QTest::newRow("four columns") << 4;
}

void TestVisibleRows::optionButtonsOnlyForVisibleRows()
{
    QFETCH(int, columns);
    ErrorRecorder errors;
    OptionFixture f;
    f.list->setColumns(columns);
    f.add(manyItems);
    f.list->Refresh();
    const int rows = f.list->VisibleRows();
    QVERIFY(rows > 0);
    QCOMPARE(f.list->ItemsPerCol(), (manyItems + columns - 1) / columns);
    // The rows in view, a row above and below each of them for the arrow keys, and the first
    // item, which takes the focus for the list.
    const int bound = columns * (rows + 3) + 1;
    QVERIFY2(itemButtons<QRadioButton>(f.list, "optItem").size() <= bound,
             qPrintable(QString::number(itemButtons<QRadioButton>(f.list, "optItem").size())));
    // Laid out again at other sizes and scrolled, the list makes no more.
    f.list->resize(280, 180);
    f.list->resize(300, 200);
    f.list->setTopRow(f.list->ItemsPerCol() / 2);
    f.list->setTopRow(f.list->ItemsPerCol());
    QVERIFY(itemButtons<QRadioButton>(f.list, "optItem").size() <= bound);
    // Every item in view has its button where the layout puts it.
    const int top = f.list->TopRow();
    for (int c = 0; c < columns; ++c) {
        const int position = c * f.list->ItemsPerCol() + top;
        if (position > manyItems)
            break;
        QRadioButton* b = f.button(position);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), QStringLiteral("Item %1").arg(position));
        QVERIFY(shownInViewport(f, b));
    }
    QVERIFY(errors.reports.isEmpty());
}

void TestVisibleRows::scrolledRowsShowTheirItems()
{
    OptionFixture f;
    f.add(manyItems);
    const QList<QRadioButton*> before = itemButtons<QRadioButton>(f.list, "optItem");
    EventRecorder events;
    events.attach(f.list);
    events.ignore({QStringLiteral("propertyChanged")});
    f.scrollBar()->setValue(4999);
    QCOMPARE(events.take(), QStringList{QStringLiteral("ScrollChange")});
    QCOMPARE(f.list->TopRow(), 5000);
    // The rows now in view show their items, in buttons that served the rows scrolled away.
    for (int position = 5000; position < 5000 + f.list->VisibleRows(); ++position) {
        QRadioButton* b = f.button(position);
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral("Item %1").arg(position));
        QCOMPARE(b->accessibleName(), QStringLiteral("Item %1").arg(position));
        QVERIFY(shownInViewport(f, b));
    }
    // Every button made before still serves, the first item's for the focus, the others the
    // rows that came into view.
    const QList<QRadioButton*> after = itemButtons<QRadioButton>(f.list, "optItem");
    for (QRadioButton* b : before)
        QVERIFY(after.contains(b));
    QVERIFY(after.size() <= before.size() + 3);
    QCOMPARE(f.button(1), before.constFirst());
    QVERIFY(!f.button(20));
    // A screen reader hears the rows in view (and the first, which holds the focus).
    const QStringList heard = quorvex::test::accessibleItemNames(f.list);
    QVERIFY(heard.contains(QStringLiteral("Item 5000")));
    QVERIFY(!heard.contains(QStringLiteral("Item 20")));
}

void TestVisibleRows::clicksAndKeysReachTheItemShown()
{
    OptionFixture f;
    f.add(manyItems);
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.list->setTopRow(7000);
    EventRecorder events;
    events.attach(f.list);
    events.ignore({QStringLiteral("propertyChanged")});

    // A click on the third row in view chooses the item shown there.
    QTest::mouseClick(f.button(7002), Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(events.take(), QStringList{QStringLiteral("Click")});
    QCOMPARE(f.list->SelectedItem(), f.list->ListItems()->at(7002));
    QCOMPARE(QApplication::focusWidget(), f.button(7002));

    // The arrow keys walk down past the last row in view: each row is chosen and scrolled in.
    const int rows = f.list->VisibleRows();
    for (int step = 1; step <= rows + 2; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        const int position = 7002 + step;
        QCOMPARE(f.list->SelectedItem(), f.list->ListItems()->at(position));
        QCOMPARE(QApplication::focusWidget(), f.button(position));
        QVERIFY(f.button(position)->isChecked());
        QVERIFY(shownInViewport(f, f.button(position)));
    }
    // End goes to the last item, Home back to the first, each scrolled into view and checked.
    for (const auto& [key, position] : {std::pair{Qt::Key_End, manyItems}, std::pair{Qt::Key_Home, 1}}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(f.list->SelectedItem(), f.list->ListItems()->at(position));
        QCOMPARE(QApplication::focusWidget(), f.button(position));
        QVERIFY(f.button(position)->isChecked());
        QVERIFY(shownInViewport(f, f.button(position)));
    }
    QVERIFY(itemButtons<QRadioButton>(f.list, "optItem").size() <= f.list->VisibleRows() + 5);
}

void TestVisibleRows::chosenItemOutOfViewTakesTheFocus()
{
    OptionFixture f;
    f.add(manyItems);
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Chosen by code far below the rows in view: its button waits there for the focus.
    f.list->setSelectedItem(f.list->ListItems()->at(9000));
    QVERIFY(f.button(9000));
    QCOMPARE(f.list->focusProxy(), f.button(9000));
    QCOMPARE(f.list->TopRow(), 1);
    // Given the focus, as by Tab, the list scrolls the chosen item into view.
    f.list->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.button(9000));
    QVERIFY(f.button(9000)->isChecked());
    QVERIFY(shownInViewport(f, f.button(9000)));
}

void TestVisibleRows::checkBoxesOnlyInsideTheFrame()
{
    ErrorRecorder errors;
    CheckFixture f;
    f.list->setColumns(2);
    f.add(manyItems);
    // 150 px high: rows of 20 px, the first 20 px down; a row below the frame for good measure.
    const int rows = f.list->height() / 20 + 2;
    QVERIFY(itemButtons<QCheckBox>(f.list, "chkItem").size() <= 2 * rows);
    QCOMPARE(f.button(5001)->geometry(), QRect(100, 20, 96, 17)); // the top of the second column
    EventRecorder events;
    events.attach(f.list);
    events.ignore({QStringLiteral("propertyChanged")});
    QTest::mouseClick(f.button(5003), Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(events.take(), QStringList{QStringLiteral("Click(5003)")});
    QVERIFY(f.list->ListItems()->at(5003)->Checked());
    // A box whose row is in view follows its item's Checked.
    f.list->ListItems()->at(2)->setChecked(true);
    QVERIFY(f.button(2)->isChecked());

    // End sends the focus to the last box, clipped below the frame as before.
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.button(1)->setFocus();
    QTest::keyClick(f.button(1), Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), f.button(manyItems));
    QCOMPARE(f.button(manyItems)->toolTip(), QStringLiteral("Check %1").arg(manyItems));
    QCOMPARE(f.button(manyItems)->y(), (4999 * 300 + 300) / 15);
    QVERIFY(itemButtons<QCheckBox>(f.list, "chkItem").size() <= 2 * rows + 1);
    QVERIFY(errors.reports.isEmpty());
}

QUORVEX_TEST_MAIN(TestVisibleRows)
#include "tst_visiblerows.moc"
