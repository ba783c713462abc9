// A write of a new value through a control's by-name interface raises the property's NOTIFY
// signal exactly when the property declares one: bindings and Designer rely on the metadata.

#include "controlfill.h"
#include "testfixture.h"

#include <quorvex/quorvex.h>

#include <QMetaProperty>
#include <QSignalSpy>

using namespace quorvex;
using namespace quorvex::test;

namespace {

/// A control with content, so that every property has another value to take: items in each
/// collection, a date in the date box, a toggle bar for SelButton, more rows than fit.
QWidget* filledControl(const QString& classId, QWidget* form)
{
    QWidget* control = createControl(classId, form);
    control->resize(240, 90);
    fillCollections(control, QStringLiteral("Item "), 30);
    if (classId == QLatin1String("Quorvex.ToolBar"))
        control->setProperty("Toggle", true);
    if (classId == QLatin1String("Quorvex.DateBox")) {
        control->setProperty("Value", 46000.0);
        control->setProperty("SelStart", 0);
    }
    return control;
}

/// A value of the property's type that differs from the control's and that the control
/// accepts; invalid when the type has none to offer. A collection is replaced by the one of
/// `other`, a second control of the same class; a selected item is another of the control's own.
QVariant otherValue(const QMetaProperty& property, QObject* control, QObject* other)
{
    const QVariant current = property.read(control);
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        for (int i = 0; i < e.keyCount(); ++i)
            if (e.value(i) != current.toInt())
                return e.value(i);
        return {};
    }
    // A state is another control's: the same content, switched off.
    if (QLatin1String(property.name()) == QLatin1String("State")) {
        other->setProperty("Enabled", !other->property("Enabled").toBool());
        return property.read(other);
    }
    if (property.metaType().flags() & QMetaType::PointerToQObject) {
        if (QLatin1String(property.name()) != QLatin1String("SelectedItem"))
            return property.read(other);
        QObject* item = nullptr;
        QMetaObject::invokeMethod(control->property("ListItems").value<QObject*>(), "Item",
                                  Q_RETURN_ARG(QObject*, item), Q_ARG(int, 3));
        return QVariant::fromValue(item);
    }
    switch (property.metaType().id()) {
    case QMetaType::Bool: return !current.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt: return current.toInt() == 2 ? 3 : 2;
    // Doubles are OLE dates: a day later, or a day earlier at the last day of 9999.
    case QMetaType::Double: return current.toDouble() + (current.toDouble() >= 2958465 ? -1 : 1);
    case QMetaType::QString: return current.toString() + QStringLiteral("x");
    case QMetaType::QFont: {
        QFont font = current.value<QFont>();
        font.setBold(!font.bold());
        return font;
    }
    default: break;
    }
    if (property.metaType() == QMetaType::fromType<Picture>()) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return QVariant::fromValue(Picture::fromImage(image));
    }
    return {};
}

} // namespace

class TestNotify : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWriteNotifiesExactlyWhenDeclared_data()
    {
        QTest::addColumn<QString>("classId");
        QTest::addColumn<QString>("property");
        for (const QString& classId : controlClassIds()) {
            const std::unique_ptr<QWidget> control(createControl(classId));
            const QMetaObject* meta = control->metaObject();
            for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (!property.isWritable())
                    continue;
                QTest::addRow("%s.%s", qPrintable(classId), property.name())
                    << classId << QString::fromLatin1(property.name());
            }
        }
    }

    void aWriteNotifiesExactlyWhenDeclared()
    {
        QFETCH(QString, classId);
        QFETCH(QString, property);
        ErrorRecorder errors;
        QWidget form;
        QWidget* control = filledControl(classId, &form);
        QWidget* other = filledControl(classId, &form);
        const QMetaProperty meta = control->metaObject()->property(
            control->metaObject()->indexOfProperty(qPrintable(property)));
        const QVariant before = meta.read(control);
        const QVariant value = otherValue(meta, control, other);
        QVERIFY2(value.isValid(), "no other value for this type");

        QSignalSpy notices(control, SIGNAL(propertyChanged(QString)));
        QVERIFY(meta.write(control, value));
        QVERIFY2(meta.read(control) != before, "the write did not change the value");
        QCOMPARE(errors.summary(), QStringList());

        QStringList noticed;
        for (const QList<QVariant>& args : std::as_const(notices))
            noticed << args.at(0).toString();
        if (meta.hasNotifySignal())
            QVERIFY2(noticed.contains(property), qPrintable(noticed.join(u',')));
        else
            QVERIFY2(!noticed.contains(property), qPrintable(noticed.join(u',')));
    }

    // A bag read tells the host of the properties it took through their setters, as the setters
    // would; the others it stores without a word.
    void aBagReadNotifiesWhatItsSettersWould_data()
    {
        QTest::addColumn<QString>("classId");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("option list") << QStringLiteral("Quorvex.OptionList")
                                     << QStringList{QStringLiteral("BackColor"), QStringLiteral("ForeColor"),
                                                    QStringLiteral("Font")};
        QTest::newRow("check list") << QStringLiteral("Quorvex.CheckList")
                                    << QStringList{QStringLiteral("Font"), QStringLiteral("Spacing")};
    }
    void aBagReadNotifiesWhatItsSettersWould()
    {
        QFETCH(QString, classId);
        QFETCH(QStringList, expected);
        ErrorRecorder errors;
        QWidget form;
        auto* control = qobject_cast<UserControl*>(filledControl(classId, &form));
        QVERIFY(control);
        const QString state = control->State();
        QSignalSpy notices(control, SIGNAL(propertyChanged(QString)));
        control->setState(state);
        QStringList noticed;
        for (const QList<QVariant>& args : std::as_const(notices))
            noticed << args.at(0).toString();
        QCOMPARE(noticed, expected);
        QCOMPARE(control->State(), state);
        QCOMPARE(errors.summary(), QStringList());
    }
};

QUORVEX_TEST_MAIN(TestNotify)
#include "tst_notify.moc"
