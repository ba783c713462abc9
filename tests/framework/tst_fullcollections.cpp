// Every collection at the largest count it accepts, 32,767: the control lays it out, paints it,
// walks it by keys and for screen readers, saves it, opens it again, and reports nothing.

#include "testfixture.h"

#include <quorvex/quorvex.h>

#include <QAccessible>
#include <QTemporaryDir>

#include <algorithm>

#include <functional>
#include <limits>

using namespace quorvex;
using namespace quorvex::test;

namespace {

constexpr int largest = std::numeric_limits<qint16>::max();

QString caption(int position) { return QStringLiteral("Item %1").arg(position); }

/// The collection a control hands out by name, or null (the pick list has none).
QObject* collectionOf(QWidget* control)
{
    for (const char* name : {"Tabs", "Buttons", "ListItems"}) {
        if (QObject* collection = control->property(name).value<QObject*>())
            return collection;
    }
    return nullptr;
}

int countOf(QWidget* control)
{
    int count = 0;
    // The tabs' Count is a method, the others' a property.
    if (QObject* collection = collectionOf(control)) {
        if (const QVariant property = collection->property("Count"); property.isValid())
            return property.toInt();
        QMetaObject::invokeMethod(collection, "Count", Q_RETURN_ARG(int, count));
    } else {
        QMetaObject::invokeMethod(control, "ListCount", Q_RETURN_ARG(int, count), Q_ARG(int, 0));
    }
    return count;
}

/// Adds an element as a host does.
void addOne(QWidget* control, const QString& name)
{
    if (QObject* collection = collectionOf(control)) {
        QObject* added = nullptr;
        QMetaObject::invokeMethod(collection, "Add", Q_RETURN_ARG(QObject*, added), Q_ARG(QString, name));
    } else {
        QMetaObject::invokeMethod(control, "AddItem", Q_ARG(int, 0), Q_ARG(QString, name));
    }
}

/// How a row fills its control: through the bag a form file would give it, or, for a control
/// that keeps no items in its bag, through the host's Add.
struct Row
{
    QString classId;
    QString countKey;   ///< empty: filled by the host
    QString captionKey; ///< with %1 for the position
    /// Checks where the End key took the control.
    std::function<void(QWidget*)> afterEnd;
};

QList<Row> rows()
{
    const auto lastFocusedByScreenReader = [](QWidget* control) {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(control);
        QVERIFY(bar && bar->focusChild());
        QCOMPARE(bar->indexOfChild(bar->focusChild()), largest - 1);
    };
    return {
        {QStringLiteral("Quorvex.NoteBook"), QStringLiteral("TabCount"), QStringLiteral("TabName(%1)"),
         [](QWidget* control) { QCOMPARE(control->property("SelTab").toInt(), largest); }},
        {QStringLiteral("Quorvex.ToolBar"), QStringLiteral("Buttons.Count"), QStringLiteral("ButtonCaptions(%1)"),
         lastFocusedByScreenReader},
        {QStringLiteral("Quorvex.RibbonBar"), QStringLiteral("ButtonCount"), QStringLiteral("ButtonCaptions(%1)"),
         lastFocusedByScreenReader},
        {QStringLiteral("Quorvex.OptionList"), QStringLiteral("ListItems.Count"),
         QStringLiteral("ListItems(%1).Caption"),
         [](QWidget* control) {
             QObject* selected = control->property("SelectedItem").value<QObject*>();
             QVERIFY(selected);
             QCOMPARE(selected->property("Caption").toString(), caption(largest));
         }},
        {QStringLiteral("Quorvex.CheckList"), QStringLiteral("ListItems.Count"),
         QStringLiteral("ListItems(%1).Caption"),
         [](QWidget*) { QCOMPARE(QApplication::focusWidget()->toolTip(), caption(largest)); }},
        {QStringLiteral("Quorvex.PickList"), QString(), QString(),
         [](QWidget* control) {
             int index = -1;
             QMetaObject::invokeMethod(control, "ListIndex", Q_RETURN_ARG(int, index), Q_ARG(int, 0));
             QCOMPARE(index, largest - 1);
         }},
    };
}

} // namespace

class TestFullCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFullCollectionShowsSavesAndOpens_data()
    {
        QTest::addColumn<int>("row");
        const QList<Row> all = rows();
        for (qsizetype i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).classId)) << int(i);
    }

    void aFullCollectionShowsSavesAndOpens()
    {
        QFETCH(int, row);
        const Row r = rows().at(row);
        ErrorRecorder errors;
        QWidget form;
        form.resize(420, 320);
        auto* control = qobject_cast<UserControl*>(createControl(r.classId, &form));
        QVERIFY(control);
        control->setObjectName(QStringLiteral("full"));
        control->setGeometry(10, 10, 400, 300);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        if (r.countKey.isEmpty()) {
            for (int i = 1; i <= largest; ++i)
                addOne(control, caption(i));
        } else {
            PropertyBag bag;
            bag.writeInt16(r.countKey, qint16(largest), 0);
            for (int i = 1; i <= largest; ++i)
                bag.writeText(r.captionKey.arg(i), caption(i));
            control->ReadProperties(bag);
        }
        QCOMPARE(countOf(control), largest);
        QCOMPARE(errors.summary(), QStringList());

        // One more is refused, and the collection stays as it was.
        addOne(control, caption(largest + 1));
        QCOMPARE(errors.reports.size(), 1);
        QCOMPARE(errors.reports.constFirst().number, qint32(ErrorCode::Overflow));
        QCOMPARE(countOf(control), largest);
        errors.reports.clear();

        // Laid out at another size and painted.
        control->resize(300, 200);
        control->resize(400, 300);
        QMetaObject::invokeMethod(control, "Refresh");
        QVERIFY(!control->grab().isNull());

        // The keys reach the last element and come back to the first. A composite control hears
        // the keys of its focused part.
        control->setFocus();
        if (QApplication::focusWidget() == control) {
            const QList<QWidget*> parts = control->findChildren<QWidget*>();
            const auto focusable = std::find_if(parts.begin(), parts.end(), [](const QWidget* part) {
                return part->isVisible() && (part->focusPolicy() & Qt::TabFocus);
            });
            QVERIFY(focusable != parts.end());
            (*focusable)->setFocus();
        }
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(QApplication::focusWidget(), key);
        r.afterEnd(control);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);

        // A screen reader walks to the last part and asks what lies under each corner.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
        QVERIFY(reader && reader->childCount() > 0);
        QVERIFY(reader->child(reader->childCount() - 1));
        for (const QPoint corner : {QPoint(0, 0), QPoint(399, 299)})
            reader->childAt(control->mapToGlobal(corner).x(), control->mapToGlobal(corner).y());
        QCOMPARE(errors.summary(), QStringList());

        // Saved to a form file and opened again, as it was.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("full.json"));
        FormFile saved;
        saved.addControl(control);
        saved.save(path);
        QWidget reopenedForm;
        const QList<UserControl*> reopened = FormFile::load(path).createControls(&reopenedForm);
        QCOMPARE(reopened.size(), 1);
        // The pick list keeps no items in its form.
        QCOMPARE(countOf(reopened.constFirst()), r.countKey.isEmpty() ? 0 : largest);
        QCOMPARE(reopened.constFirst()->State(), control->State());
        QCOMPARE(errors.summary(), QStringList());
        // The requests each new widget queues, which a host's event loop has long delivered when
        // its form closes; Qt would look through all that are left each time a widget goes.
        for (const QEvent::Type queued : {QEvent::PolishRequest, QEvent::UpdateLater})
            QCoreApplication::sendPostedEvents(nullptr, queued);
    }
};

QUORVEX_TEST_MAIN(TestFullCollections)
#include "tst_fullcollections.moc"
