// Right to left, the controls made of Qt widgets stand mirrored as Qt's own do: each child stands
// where it stands left to right, mirrored within its parent, and follows a resize; what a host
// reads and saves is the same in both directions.
#include "controlfill.h"
#include "testfixture.h"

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

QRect mirroredInParent(const QWidget* w)
{
    const QRect g = w->geometry();
    return QRect(w->parentWidget()->width() - g.x() - g.width(), g.y(), g.width(), g.height());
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
