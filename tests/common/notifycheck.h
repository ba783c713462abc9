#ifndef QUORVEX_NOTIFYCHECK_H
#define QUORVEX_NOTIFYCHECK_H

// What a binding to a control's properties relies on: a write of a new value sends the NOTIFY
// signal exactly when the property declares one.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace quorvex {
class UserControl;
}

namespace quorvex::test {

/// A property and a value the control does not hold yet.
struct PropertyWrite
{
    QByteArray name;
    QVariant value;
};

/// The writable properties the control's own classes declare, `UserControl`'s included, sorted.
QStringList declaredWritableProperties(const UserControl* control);

/// Writes the property by name and compares what the control then sent with what the property
/// declares: a notice naming it exactly when it has a NOTIFY signal. Empty when they agree, else
/// what went wrong (also when the value was not new).
QString notifyMismatch(UserControl* control, const PropertyWrite& write);

/// The names of a table of writes, sorted.
QStringList namesOf(const QList<PropertyWrite>& writes);

} // namespace quorvex::test

#endif
