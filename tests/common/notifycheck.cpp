/*
 * Checks property writes one at a time. notifyMismatch finds the property by name, writes it while
 * collecting propertyChanged notices, and compares those notices with whether the property
 * declares NOTIFY. declaredWritableProperties and namesOf both return sorted name lists, so a
 * table of writes can be compared with what the control declares.
 */
#include "notifycheck.h"

#include <quorvex/usercontrol.h>

#include <QMetaProperty>

namespace quorvex::test {

QStringList declaredWritableProperties(const UserControl* control)
{
    QStringList names;
    const QMetaObject* meta = control->metaObject();
    // Starting at UserControl's property offset skips the properties of its base classes. A name
    // that a derived class declares again is listed only once.
    for (int i = UserControl::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (property.isWritable() && !names.contains(name))
            names << name;
    }
    names.sort();
    return names;
}

QString notifyMismatch(UserControl* control, const PropertyWrite& write)
{
    const QMetaObject* meta = control->metaObject();
    // A property declared again by a derived class is the derived one.
    const QMetaProperty property = meta->property(meta->indexOfProperty(write.name.constData()));
    if (!property.isValid())
        return QStringLiteral("no such property");
    const QVariant before = property.read(control);
    QStringList notices;
    // Notices are gathered only between connect and disconnect, so the reads that follow add
    // nothing. A write of Value that sends "Value,Text" passes; one that sends only "Text" returns
    // "declares NOTIFY, sent Text".
    const auto connection = QObject::connect(control, &UserControl::propertyChanged, control,
                                             [&](const QString& name) { notices << name; });
    const bool written = property.write(control, write.value);
    QObject::disconnect(connection);
    if (!written)
        return QStringLiteral("not written");
    // A write that leaves the value as it was proves nothing about notices, so it is reported
    // instead of passing.
    if (property.read(control) == before)
        return QStringLiteral("the value was not new");
    const QString name = QString::fromLatin1(write.name);
    if (property.hasNotifySignal() && !notices.contains(name))
        return QStringLiteral("declares NOTIFY, sent %1").arg(notices.join(QLatin1Char(',')));
    // Other properties the write moved may send their own notices.
    if (!property.hasNotifySignal() && notices.contains(name))
        return QStringLiteral("declares no NOTIFY, sent %1").arg(notices.join(QLatin1Char(',')));
    return QString();
}

// Sorted the same way as declaredWritableProperties, so the two lists compare element by element.
QStringList namesOf(const QList<PropertyWrite>& writes)
{
    QStringList names;
    for (const PropertyWrite& write : writes)
        names << QString::fromLatin1(write.name);
    names.sort();
    return names;
}

} // namespace quorvex::test
