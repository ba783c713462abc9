#ifndef QUORVEX_DRAWNPART_ACCESSIBLE_P_H
#define QUORVEX_DRAWNPART_ACCESSIBLE_P_H

#include <QAccessible>
#include <QAccessibleInterface>

namespace quorvex {

/// A part a control draws on its own surface — a button, a tab, a day cell — as a leaf of the
/// control's accessible interface, known by its position there. The control's interface owns
/// it and outlives it; the part has no object of its own, the control's belongs to the owner.
template<class Owner>
class DrawnPartAccessible : public QAccessibleInterface
{
public:
    DrawnPartAccessible(Owner* owner, int position)
        : m_owner(owner)
        , m_position(position)
    {
    }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner->window(); }
    QAccessibleInterface* parent() const override { return m_owner; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

    int position() const { return m_position; }

protected:
    Owner* owner() const { return m_owner; }

private:
    Owner* const m_owner;
    const int m_position;
};

/// Gives every Control (and every class derived from it) the accessible Interface, made
/// from the control. Returns true, so a file can run it once as a static initialiser.
template<class Control, class Interface>
bool installAccessibleInterface()
{
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
        if (className == QLatin1String(Control::staticMetaObject.className()))
            if (auto* control = qobject_cast<Control*>(object))
                return new Interface(control);
        return nullptr;
    });
    return true;
}

} // namespace quorvex

#endif
