// The drawn parts a screen reader has seen (tabs, buttons, day cells) belong to Qt's
// accessibility cache: they go with their control, and the ones still alive when the program
// ends go with the cache, each once. Run under the sanitizers, a part deleted twice fails.

#include "accessibilityrecorder.h"
#include "controlfill.h"
#include "testfixture.h"

#include <quorvex/quorvex.h>

#include <QAccessible>
#include <QPointer>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

/// Reads an interface and every descendant as a client does, taking each one's id; the ids.
void readTree(QAccessibleInterface* iface, QList<QAccessible::Id>& ids, int depth = 0)
{
    if (!iface || depth > 6)
        return;
    ids << QAccessible::uniqueId(iface);
    iface->text(QAccessible::Name);
    iface->rect();
    for (int i = 0; i < iface->childCount(); ++i)
        readTree(iface->child(i), ids, depth + 1);
}

/// A control of each kind with items, in a shown window.
std::unique_ptr<QWidget> filledWindow(const QStringList& classIds)
{
    auto window = std::make_unique<QWidget>();
    window->resize(360, 300 * int(classIds.size()));
    int top = 0;
    for (const QString& id : classIds) {
        QWidget* control = createControl(id, window.get());
        control->setGeometry(0, top, 340, 280);
        top += 300;
        fillControl(control, QStringLiteral("Item "), 4, 4);
    }
    window->show();
    return window;
}

} // namespace

class TestAccessibleParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_recorder = std::make_unique<AccessibilityRecorder>(); }

    void partsGoWithTheirControl_data()
    {
        QTest::addColumn<QString>("classId");
        for (const QString& id : controlClassIds())
            QTest::newRow(qPrintable(id)) << id;
    }
    void partsGoWithTheirControl()
    {
        QFETCH(QString, classId);
        auto window = filledWindow({classId});
        QWidget* control = window->findChild<UserControl*>();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QList<QAccessible::Id> ids;
        readTree(QAccessible::queryAccessibleInterface(control), ids);
        QList<QAccessible::Id> drawnParts;
        for (const QAccessible::Id id : ids)
            if (!QAccessible::accessibleInterface(id)->object())
                drawnParts << id;
        delete control;
        // No id a client holds may lead to a part that is gone.
        for (const QAccessible::Id id : drawnParts)
            QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
    }

    void partsLiveUntilTheProgramEnds()
    {
        // Read now; deleted with the test object, then the application, then the cache.
        m_survivors = filledWindow(controlClassIds());
        QVERIFY(QTest::qWaitForWindowExposed(m_survivors.get()));
        QList<QAccessible::Id> ids;
        readTree(QAccessible::queryAccessibleInterface(m_survivors.get()), ids);
        int drawnParts = 0;
        for (const QAccessible::Id id : ids)
            drawnParts += QAccessible::accessibleInterface(id)->object() ? 0 : 1;
        // The tabs, buttons and day cells of the self-drawn controls were read.
        QVERIFY(drawnParts > 4 * 4);
    }

private:
    std::unique_ptr<AccessibilityRecorder> m_recorder;
    std::unique_ptr<QWidget> m_survivors;
};

QUORVEX_TEST_MAIN(TestAccessibleParts)
#include "tst_accessibleparts.moc"
