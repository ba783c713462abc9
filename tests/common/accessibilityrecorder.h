#ifndef QUORVEX_TEST_ACCESSIBILITYRECORDER_H
#define QUORVEX_TEST_ACCESSIBILITYRECORDER_H

#include <QAccessible>
#include <QList>
#include <QStringList>

namespace quorvex::test {

/// A control's interface when it is valid, else null.
QAccessibleInterface* accessibleOf(QObject* object);
/// The name a screen reader reads for an interface; empty for none.
QString nameOf(QAccessibleInterface* iface);

/// Turns on the platform's accessibility while it lives and records what a client would be
/// told, as "Kind: name" ("Focus: Open", "ModelReset: Calendar, March 2026"). Only the given
/// kinds are recorded; none given records every kind.
class AccessibilityRecorder
{
public:
    explicit AccessibilityRecorder(const QList<QAccessible::Event>& kinds = {});
    ~AccessibilityRecorder();
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    /// The events so far, leaving the list empty.
    QStringList take();

private:
    QAccessible::UpdateHandler m_previous;
};

} // namespace quorvex::test

#endif
