#ifndef QUORVEX_GUARDEDCHILD_P_H
#define QUORVEX_GUARDEDCHILD_P_H

#include <quorvex/quorvex_export.h>

#include <QEvent>
#include <QWidget>

namespace quorvex {

/// Marks a widget as busy with one of its events while the scope lives. A host's handler of
/// an event the widget raised may delete the widget's control or clear the items it shows, yet
/// Qt goes on using the widget after the handler returns: a busy widget is never deleted there
/// and then (see disposeChild).
class QUORVEX_AUTOTEST_EXPORT BusyScope
{
public:
    explicit BusyScope(const QObject* widget);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    /// Whether the widget, or a widget inside it, is busy with an event now.
    static bool isBusy(const QWidget* widget);
};

/// Deletes a control's child widget, or, while it is busy with an event, hides it, takes it from
/// its parent and leaves it to the event loop, which deletes it once Qt is done with it. No
/// widget above it keeps the child (or a widget inside it) as its focus proxy.
QUORVEX_AUTOTEST_EXPORT void disposeChild(QWidget* child);

/// For a control being destroyed: each child busy with an event leaves the control to be
/// deleted by the event loop; every other child goes with the control as usual.
QUORVEX_AUTOTEST_EXPORT void releaseBusyChildren(QWidget* control);

/// A child widget that is busy while it handles each of its events.
template<class Base>
class GuardedChild : public Base
{
public:
    using Base::Base;

protected:
    bool event(QEvent* event) override
    {
        const BusyScope busy(this);
        return Base::event(event);
    }
};

/// A scroll area is busy too while it handles its viewport's events, which reach it through
/// viewportEvent.
template<class Base>
class GuardedScrollArea : public GuardedChild<Base>
{
public:
    using GuardedChild<Base>::GuardedChild;

protected:
    bool viewportEvent(QEvent* event) override
    {
        const BusyScope busy(this);
        return Base::viewportEvent(event);
    }
};

} // namespace quorvex

#endif
