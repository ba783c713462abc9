#include <quorvex/private/guardedchild_p.h>

#include <QList>
#include <QPointer>

namespace quorvex {

namespace {
/// The widgets busy with an event now, innermost last. A widget may go while it is busy (its
/// parent deleted it): it is then forgotten.
QList<QPointer<const QObject>>& busyWidgets()
{
    static QList<QPointer<const QObject>> busy;
    return busy;
}
} // namespace

BusyScope::BusyScope(const QObject* widget) { busyWidgets().append(widget); }

BusyScope::~BusyScope() { busyWidgets().removeLast(); }

bool BusyScope::isBusy(const QWidget* widget)
{
    for (const QPointer<const QObject>& busy : std::as_const(busyWidgets())) {
        for (const QObject* object = busy.data(); object; object = object->parent())
            if (object == widget)
                return true;
    }
    return false;
}

void disposeChild(QWidget* child)
{
    if (!child)
        return;
    // A composite that passed its focus on to the child (or into it) passes it nowhere now; its
    // control points the focus at another child once the change is done.
    for (QWidget* above = child->parentWidget(); above; above = above->parentWidget()) {
        QWidget* proxy = above->focusProxy();
        if (proxy && (proxy == child || child->isAncestorOf(proxy)))
            above->setFocusProxy(nullptr);
    }
    if (!BusyScope::isBusy(child)) {
        delete child;
        return;
    }
    child->hide();
    child->setParent(nullptr);
    child->deleteLater();
}

void releaseBusyChildren(QWidget* control)
{
    for (QObject* child : control->children()) {
        if (child->isWidgetType() && BusyScope::isBusy(static_cast<QWidget*>(child)))
            disposeChild(static_cast<QWidget*>(child));
    }
}

} // namespace quorvex
