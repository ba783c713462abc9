#include "accessibilityrecorder.h"

#include <utility>

// Qt has no public switch that makes QAccessible::isActive() true without a screen reader on
// the session bus; its own tests turn on the platform's accessibility through these private
// entry points. The offscreen platform keeps Qt's basic implementation.
class QPlatformAccessibility
{
public:
    void setActive(bool active);
};
class QPlatformIntegration
{
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate
{
public:
    static QPlatformIntegration* platform_integration;
};

namespace quorvex::test {

namespace {

// The update handler is a plain function, so what it records lives here.
QStringList& heard()
{
    static QStringList list;
    return list;
}
QList<QAccessible::Event>& recordedKinds()
{
    static QList<QAccessible::Event> kinds;
    return kinds;
}

QString kindName(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::Selection: return QStringLiteral("Selection");
    case QAccessible::SelectionWithin: return QStringLiteral("SelectionWithin");
    case QAccessible::Focus: return QStringLiteral("Focus");
    case QAccessible::NameChanged: return QStringLiteral("NameChanged");
    case QAccessible::TableModelChanged:
        if (static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType()
            == QAccessibleTableModelChangeEvent::ModelReset)
            return QStringLiteral("ModelReset");
        return QString();
    default: return QString::number(event->type(), 16);
    }
}

void record(QAccessibleEvent* event)
{
    if (!recordedKinds().isEmpty() && !recordedKinds().contains(event->type()))
        return;
    heard() << kindName(event) + QStringLiteral(": ") + nameOf(event->accessibleInterface());
}

} // namespace

QAccessibleInterface* accessibleOf(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface && iface->isValid() ? iface : nullptr;
}

QString nameOf(QAccessibleInterface* iface) { return iface ? iface->text(QAccessible::Name) : QString(); }

AccessibilityRecorder::AccessibilityRecorder(const QList<QAccessible::Event>& kinds)
    : m_previous(QAccessible::installUpdateHandler(&record))
{
    QGuiApplicationPrivate::platform_integration->accessibility()->setActive(true);
    recordedKinds() = kinds;
    heard().clear();
}

AccessibilityRecorder::~AccessibilityRecorder()
{
    QGuiApplicationPrivate::platform_integration->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(m_previous);
}

QStringList AccessibilityRecorder::take() { return std::exchange(heard(), {}); }

} // namespace quorvex::test
