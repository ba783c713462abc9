// What a control saves, it opens again: every control in odd states a host may give it (no
// names, one name twice, no items, the extreme values its properties take, any text), saved
// to a bag and to a form file on disk, reads back with no report into the same state.

#include "testfixture.h"

#include <quorvex/quorvex.h>

#include <QMetaProperty>
#include <QTemporaryDir>

#include <functional>
#include <limits>

using namespace quorvex;
using namespace quorvex::test;

namespace {

using Setup = std::function<void(QWidget*)>;

const QString anyText = QStringLiteral("Zürich · 東京 · \U0001F600 \"quoted\" \\ back\ttab\nsecond line");

/// The item collection a control hands out by name, or null.
QObject* collectionOf(QWidget* control)
{
    for (const char* name : {"Tabs", "Buttons", "ListItems", "Days"}) {
        if (QObject* collection = control->property(name).value<QObject*>())
            return collection;
    }
    return nullptr;
}

QObject* item(QWidget* control, int position)
{
    QObject* found = nullptr;
    QMetaObject::invokeMethod(collectionOf(control), "Item", Q_RETURN_ARG(QObject*, found), Q_ARG(QVariant, position));
    if (!found) // the lists and bars take a plain number
        QMetaObject::invokeMethod(collectionOf(control), "Item", Q_RETURN_ARG(QObject*, found), Q_ARG(int, position));
    return found;
}

/// Adds items by the host's Add, each named as given.
Setup adding(const QStringList& names)
{
    return [names](QWidget* control) {
        for (const QString& name : names) {
            QObject* added = nullptr;
            QMetaObject::invokeMethod(collectionOf(control), "Add", Q_RETURN_ARG(QObject*, added),
                                      Q_ARG(QString, name));
        }
    };
}

/// Sets a property of the items from the first on, one value each.
Setup settingItems(const char* property, const QVariantList& values)
{
    return [property, values](QWidget* control) {
        for (qsizetype i = 0; i < values.size(); ++i)
            item(control, int(i) + 1)->setProperty(property, values.at(i));
    };
}

Setup setting(const char* property, const QVariant& value)
{
    return [property, value](QWidget* control) { control->setProperty(property, value); };
}

/// Writes each persisted scalar property the lowest (or highest) value the control accepts of
/// a list running from the extreme inwards; what the control refuses it keeps as it was.
Setup extremes(bool highest)
{
    return [highest](QWidget* control) {
        const QList<qint64> lowest{std::numeric_limits<qint32>::min(), std::numeric_limits<qint16>::min(), -1, 0};
        const QList<qint64> high{
            std::numeric_limits<qint32>::max(), std::numeric_limits<qint16>::max(), 9999, 255, 12, 11, 2, 1};
        const QList<qint64> highColours{std::numeric_limits<quint32>::max(), 0x80000018, 0xFFFFFF};
        const QList<double> dates = highest ? QList<double>{2958465.99, 2958465, 46000.5}
                                            : QList<double>{-657434, -1.5, 0};
        const QMetaObject* meta = control->metaObject();
        ErrorRecorder refusals; // probing draws refusals; they are not what this test is about
        // The control's own properties; QWidget's are not in its bag.
        for (int i = UserControl::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!p.isWritable() || !p.isDesignable() || QLatin1String(p.name()) == QLatin1String("State"))
                continue;
            const int type = p.metaType().id();
            QVariantList candidates;
            if (type == QMetaType::UInt) {
                for (const qint64 v : highest ? highColours : QList<qint64>{0})
                    candidates << quint32(v);
            } else if (p.isEnumType() || type == QMetaType::Int || type == QMetaType::Short) {
                for (const qint64 v : highest ? high : lowest)
                    candidates << int(v);
            } else if (type == QMetaType::Double) {
                for (const double v : dates)
                    candidates << v;
            } else if (type == QMetaType::Bool) {
                candidates << highest;
            } else if (type == QMetaType::QString) {
                candidates << (highest ? anyText.repeated(40) : QString());
            } else {
                continue;
            }
            for (const QVariant& candidate : std::as_const(candidates)) {
                const QVariant before = p.read(control);
                refusals.reports.clear();
                p.write(control, candidate);
                if (refusals.reports.isEmpty() && p.read(control) != before)
                    break;
            }
        }
    };
}

struct Row
{
    const char* name;
    QString classId;
    QList<Setup> steps;
};

QList<Row> rows()
{
    const QString notebook = QStringLiteral("Quorvex.NoteBook");
    const QString toolBar = QStringLiteral("Quorvex.ToolBar");
    const QString ribbonBar = QStringLiteral("Quorvex.RibbonBar");
    const QString optionList = QStringLiteral("Quorvex.OptionList");
    const QString checkList = QStringLiteral("Quorvex.CheckList");
    QList<Row> all;
    for (const QString& classId : controlClassIds()) {
        all.append({"as made", classId, {}});
        all.append({"lowest values", classId, {extremes(false)}});
        all.append({"highest values", classId, {extremes(true)}});
    }
    all += {
        {"tabs sharing a caption",
         notebook,
         {adding({"A", "B", "C", "D"}), settingItems("Name", {"same", "SAME", "", ""}), setting("SelTab", 4)}},
        {"tabs without names", notebook, {adding({"1", "2", "3"}), settingItems("Name", {"", "", ""})}},
        {"tabs of any text",
         notebook,
         {adding({anyText, anyText + "2"}), settingItems("ToolTipText", {anyText, QString()})}},
        {"tabs named as numbers", notebook, {adding({"2", "1", "1.5", " 3 "})}},
        {"buttons without captions", toolBar, {adding({"", "", ""}), setting("Toggle", true), setting("SelButton", 3)}},
        {"buttons of every kind",
         toolBar,
         {adding({"same", "same", anyText, ""}), settingItems("IsSeparator", {false, false, false, true}),
          settingItems("Enabled", {false, true, true, true}), settingItems("DropDown", {true, false, true, false}),
          settingItems("Tag", {anyText, QString(), "t", "t"}), settingItems("ToolTipText", {anyText, "", "", ""}),
          setting("SmallIcons", true)}},
        {"ribbon buttons of every kind",
         ribbonBar,
         {adding({"same", "same", anyText, ""}), settingItems("IsSeparator", {false, true, false, false}),
          settingItems("Enabled", {true, true, false, true}), settingItems("DropDown", {false, false, true, true}),
          setting("Alignment", 2), setting("AllowScroll", false), setting("SelButton", 4)}},
        {"options sharing a caption",
         optionList,
         {adding({"same", "SAME", "", "", anyText}),
          settingItems("ItemData", {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), -1, 0, 1}),
          setting("Columns", 3), setting("Caption", anyText)}},
        {"checks sharing a caption",
         checkList,
         {adding({"same", "SAME", "", "", anyText}),
          settingItems("ItemData", {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), -1, 0, 1}),
          settingItems("Checked", {true, false, true, false, true}), setting("Columns", 2)}},
        {"days of any text",
         QStringLiteral("Quorvex.Calendar"),
         {settingItems("Caption", {anyText, QString(), QString(), "same", "same"}),
          settingItems("ToolTipText", {QString(), anyText, "x"})}},
        {"empty date", QStringLiteral("Quorvex.DateBox"), {setting("Value", 0.0), setting("DateFormat", 5)}},
    };
    return all;
}

} // namespace

class TestRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedStateOpensAsItWas_data()
    {
        QTest::addColumn<int>("row");
        const QList<Row> all = rows();
        for (qsizetype i = 0; i < all.size(); ++i)
            QTest::addRow("%s: %s", qPrintable(all.at(i).classId.section(QLatin1Char('.'), 1)), all.at(i).name)
                << int(i);
    }

    void savedStateOpensAsItWas()
    {
        QFETCH(int, row);
        const Row r = rows().at(row);
        QWidget form;
        auto* control = qobject_cast<UserControl*>(createControl(r.classId, &form));
        QVERIFY(control);
        control->setObjectName(QStringLiteral("saved"));
        control->resize(300, 200);
        form.show();
        ErrorRecorder errors;
        for (const Setup& step : r.steps)
            step(control);
        if (QTest::currentTestFailed())
            return;
        // Only what the host may do: nothing above was refused.
        QCOMPARE(errors.summary(), QStringList());
        const QString state = control->State();

        // Through a bag, into a new control.
        PropertyBag bag;
        control->WriteProperties(bag);
        auto* fromBag = qobject_cast<UserControl*>(createControl(r.classId, &form));
        fromBag->ReadProperties(bag);
        QCOMPARE(errors.summary(), QStringList());
        QCOMPARE(fromBag->State(), state);

        // Through a form file on disk, as a host opens a saved form.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("form.json"));
        FormFile saved;
        saved.addControl(control);
        saved.save(path);
        QWidget reopenedForm;
        const QList<UserControl*> reopened = FormFile::load(path).createControls(&reopenedForm);
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(errors.summary(), QStringList());
        QCOMPARE(reopened.constFirst()->State(), state);
    }
};

QUORVEX_TEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
