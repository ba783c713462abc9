// Right to left, the controls made of Qt widgets stand mirrored as Qt's own do: each child stands
// where it stands left to right, mirrored within its parent, and follows a resize; the self-drawn
// controls draw each part at its mirror image, and a click or an arrow key acts on what is drawn.
// What a host reads and saves, and hears in events, is the same in both directions.
#include "controlfill.h"
#include "eventrecorder.h"
#include "testfixture.h"

#include <QAccessible>

#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace quorvex;

namespace {

struct Shown
{
    explicit Shown(const QString& classId, Qt::LayoutDirection direction)
    {
        window.setLayoutDirection(direction);
        window.resize(420, 260);
        control = qobject_cast<UserControl*>(createControl(classId, &window));
        control->setGeometry(10, 10, 400, 240);
        control->setProperty("Columns", 2); // the lists' items in two columns, one beside the other
        test::fillControl(control, QStringLiteral("Item "), 6, 4);
        window.show();
        QCoreApplication::sendPostedEvents();
    }
    QWidget window;
    UserControl* control = nullptr;
};

QRect mirroredIn(const QRect& r, int width) { return QRect(width - r.x() - r.width(), r.y(), r.width(), r.height()); }

QRect mirroredInParent(const QWidget* w) { return mirroredIn(w->geometry(), w->parentWidget()->width()); }

/// Where each part the control draws stands, as accessibility reports it, on the control.
QList<QRect> drawnParts(UserControl* control)
{
    QList<QRect> parts;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    for (int i = 0; face && i < face->childCount(); ++i)
        parts << face->child(i)->rect().translated(-origin);
    return parts;
}

QWidget* surfaceOf(UserControl* control) { return control->findChild<QWidget*>(QStringLiteral("picScreen")); }

void addSelfDrawnRows()
{
    QTest::addColumn<QString>("classId");
    for (const char* id : {"Quorvex.Calendar", "Quorvex.ToolBar", "Quorvex.RibbonBar", "Quorvex.NoteBook"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

} // namespace

class TestMirrored : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void childrenStandMirrored_data()
    {
        QTest::addColumn<QString>("classId");
        for (const char* id : {"Quorvex.OptionList", "Quorvex.CheckList", "Quorvex.PickList"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }

    void childrenStandMirrored()
    {
        QFETCH(QString, classId);
        Shown ltr(classId, Qt::LeftToRight);
        Shown rtl(classId, Qt::RightToLeft);
        for (int width : {400, 330}) {
            ltr.control->resize(width, 240);
            rtl.control->resize(width, 240);
            QCoreApplication::sendPostedEvents();
            const auto left = ltr.control->findChildren<QWidget*>();
            const auto right = rtl.control->findChildren<QWidget*>();
            QCOMPARE(right.size(), left.size());
            int placed = 0;
            for (int i = 0; i < left.size(); ++i) {
                QCOMPARE(right[i]->objectName(), left[i]->objectName());
                if (!left[i]->isVisibleTo(ltr.control) || left[i]->parentWidget() == nullptr)
                    continue;
                // Widgets Qt places itself (a scroll area's viewport and bars) mirror on their own.
                if (left[i]->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                QVERIFY2(left[i]->width() < left[i]->parentWidget()->width() || left[i]->x() == 0,
                         qPrintable(left[i]->objectName()));
                QCOMPARE(right[i]->geometry(), mirroredInParent(left[i]));
                ++placed;
            }
            QVERIFY(placed >= 3);
        }
        QCOMPARE(rtl.control->State(), ltr.control->State());
    }

    void partsAreDrawnMirrored_data() { addSelfDrawnRows(); }

    // Each drawn part stands at the mirror image of its place left to right, also in a control
    // turned right to left after it was drawn, which then looks as one made so.
    void partsAreDrawnMirrored()
    {
        QFETCH(QString, classId);
        Shown ltr(classId, Qt::LeftToRight);
        Shown rtl(classId, Qt::RightToLeft);
        Shown turned(classId, Qt::LeftToRight);
        turned.window.setLayoutDirection(Qt::RightToLeft);
        QCoreApplication::sendPostedEvents();
        const QList<QRect> left = drawnParts(ltr.control);
        const int width = ltr.control->width();
        int drawn = 0;
        for (Shown* shown : {&rtl, &turned}) {
            const QList<QRect> right = drawnParts(shown->control);
            QCOMPARE(right.size(), left.size());
            for (int i = 0; i < left.size(); ++i) {
                if (left[i].isEmpty())
                    continue;
                QCOMPARE(right[i], mirroredIn(left[i], width));
                // Parts centred on the control stand where they stood; the others tell.
                drawn += right[i] != left[i];
            }
        }
        QVERIFY(drawn >= 4);
        // The control made right to left is drawn again: a resize's repaint may still be waiting.
        QVERIFY(QMetaObject::invokeMethod(rtl.control, "Refresh"));
        QCOMPARE(surfaceOf(turned.control)->grab().toImage(), surfaceOf(rtl.control)->grab().toImage());
        QCOMPARE(rtl.control->State(), ltr.control->State());
    }

    void clicksActOnWhatIsDrawn_data() { addSelfDrawnRows(); }

    // A click at the mirror image of a point acts on the part drawn there: the host hears the same
    // events, with the same logical positions, and reads the same values.
    void clicksActOnWhatIsDrawn()
    {
        QFETCH(QString, classId);
        Shown ltr(classId, Qt::LeftToRight);
        Shown rtl(classId, Qt::RightToLeft);
        test::EventRecorder ltrEvents;
        test::EventRecorder rtlEvents;
        ltrEvents.attach(ltr.control);
        rtlEvents.attach(rtl.control);
        QWidget* const left = surfaceOf(ltr.control);
        QWidget* const right = surfaceOf(rtl.control);
        QVERIFY(left && right);
        const QList<QRect> parts = drawnParts(ltr.control);
        int clicked = 0;
        for (int i = 0; i < parts.size(); i += std::max<int>(1, int(parts.size()) / 5)) {
            if (parts[i].isEmpty())
                continue;
            // Off the middle: left to right and right to left are told apart.
            const QPoint at(parts[i].left() + parts[i].width() / 4, parts[i].center().y());
            QTest::mouseClick(left, Qt::LeftButton, {}, at);
            QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(right->width() - 1 - at.x(), at.y()));
            QCoreApplication::sendPostedEvents();
            ++clicked;
        }
        QVERIFY(clicked >= 2);
        const QStringList heard = ltrEvents.take();
        QVERIFY(!heard.isEmpty());
        QCOMPARE(rtlEvents.take(), heard);
        QCOMPARE(rtl.control->State(), ltr.control->State());
    }

    void arrowsMoveAsDrawn_data() { addSelfDrawnRows(); }

    // Right to left the arrows move the way they point, as QCalendarWidget's and QTabBar's do:
    // Left goes where Right goes left to right.
    void arrowsMoveAsDrawn()
    {
        QFETCH(QString, classId);
        Shown ltr(classId, Qt::LeftToRight);
        Shown rtl(classId, Qt::RightToLeft);
        test::EventRecorder ltrEvents;
        test::EventRecorder rtlEvents;
        for (auto* recorder : {&ltrEvents, &rtlEvents})
            recorder->ignore({QStringLiteral("KeyDown"), QStringLiteral("KeyUp"), QStringLiteral("KeyPress")});
        ltrEvents.attach(ltr.control);
        rtlEvents.attach(rtl.control);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space}) {
            QTest::keyClick(surfaceOf(ltr.control), key);
            const Qt::Key mirrored = key == Qt::Key_Left ? Qt::Key_Right : key == Qt::Key_Right ? Qt::Key_Left : key;
            QTest::keyClick(surfaceOf(rtl.control), mirrored);
        }
        QCoreApplication::sendPostedEvents();
        const QStringList heard = ltrEvents.take();
        QVERIFY(!heard.isEmpty());
        QCOMPARE(rtlEvents.take(), heard);
        QCOMPARE(rtl.control->State(), ltr.control->State());
    }

    // The pick list's available list stands on the right, and the button that moves entries
    // to the picked list, now on the left, points left.
    void pickListMovesTowardsItsArrows()
    {
        Shown rtl(QStringLiteral("Quorvex.PickList"), Qt::RightToLeft);
        const auto lists = rtl.control->findChildren<QListWidget*>();
        QCOMPARE(lists.size(), 2);
        QVERIFY(lists[0]->x() > lists[1]->x());
        auto* toPicked = rtl.control->findChild<QPushButton*>(QStringLiteral("cmdSingle(0)"));
        QVERIFY(toPicked);
        QCOMPARE(toPicked->layoutDirection(), Qt::RightToLeft); // its ">" is drawn mirrored, as "<"
        lists[0]->setCurrentRow(0);
        const QString first = lists[0]->item(0)->text();
        QTest::mouseClick(toPicked, Qt::LeftButton);
        QCOMPARE(lists[1]->item(lists[1]->count() - 1)->text(), first);
    }
};

QUORVEX_TEST_MAIN(TestMirrored)
#include "tst_mirrored.moc"
