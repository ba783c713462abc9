#ifndef QUORVEX_DRAWNPART_ACCESSIBLE_P_H
#define QUORVEX_DRAWNPART_ACCESSIBLE_P_H

#include <QAccessible>
#include <QAccessibleInterface>

#include <map>

namespace quorvex {

/// A part a control draws on its own surface — a button, a tab, a day cell — as a leaf of the
/// control's accessible interface, known by its position there. The control's interface owns
/// it (through DrawnParts) and outlives it; the part has no object of its own, the control's
/// belongs to the owner.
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

/// The drawn parts of one control's interface, each made on first need and registered with
/// QAccessible: the accessibility cache owns them, as it owns every interface a client has
/// seen, and deletes what is left when the program ends. The control's interface unregisters
/// (and so deletes) its parts when it goes, so no id outlives its part.
class DrawnParts
{
public:
    DrawnParts() = default;
    DrawnParts(const DrawnParts&) = delete;
    DrawnParts& operator=(const DrawnParts&) = delete;
    ~DrawnParts()
    {
        for (const auto& [position, id] : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    /// The part at a position, made by make() the first time it is asked for.
    template<class Make>
    QAccessibleInterface* at(int position, Make make)
    {
        QAccessible::Id& id = m_ids[position];
        if (!id)
            id = QAccessible::registerAccessibleInterface(make());
        return QAccessible::accessibleInterface(id);
    }

private:
    std::map<int, QAccessible::Id> m_ids;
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
