// What a screen reader gets from a button bar: a tool bar (or, for the ribbon, a list of page
// tabs) whose children are its buttons and separators. The bar draws them all on one surface,
// so each is an interface of its own, placed by the button's place in the row.
#include <quorvex/private/buttonbar_accessible_p.h>

#include "buttonbar_p.h"

#include <quorvex/private/drawnpart_accessible_p.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace quorvex {

namespace {

bool hasKeyboardFocus(const ButtonBar& bar)
{
    const Surface* surface = ButtonBarPrivate::get(const_cast<ButtonBar*>(&bar))->surface;
    return bar.hasFocus() || (surface && surface->hasFocus());
}

class ButtonBarAccessible;

/// One button or separator of a bar, known by its position (1-based, as the collection counts).
/// While the bar has fewer buttons it is invalid.
class ButtonAccessible : public DrawnPartAccessible<ButtonBarAccessible>, public QAccessibleActionInterface
{
public:
    using DrawnPartAccessible::DrawnPartAccessible;

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return name == showMenuAction() ? QStringList{QStringLiteral("Alt+Down"), QStringLiteral("F4")} : QStringList{};
    }

    qint16 index() const { return qint16(position()); }

private:
    ButtonBarPrivate* bar() const;
    std::shared_ptr<CTBButtonEl> entry() const;
};

/// The bar as a container of its buttons, in the order they stand in the row.
class ButtonBarAccessible : public QAccessibleWidget
{
public:
    explicit ButtonBarAccessible(ButtonBar* bar)
        : QAccessibleWidget(bar, qobject_cast<RibbonBar*>(bar) ? QAccessible::PageTabList : QAccessible::ToolBar)
    {
    }

    ButtonBarPrivate* bar() const { return ButtonBarPrivate::get(static_cast<ButtonBar*>(widget())); }
    bool isRibbon() const { return qobject_cast<RibbonBar*>(widget()) != nullptr; }

    /// The interface of a button by its position, 1-based.
    QAccessibleInterface* button(qint16 index) const
    {
        if (!isValid() || !bar()->entry(index))
            return nullptr;
        return m_buttons.at(index, [&] { return new ButtonAccessible(const_cast<ButtonBarAccessible*>(this), index); });
    }
    QAccessibleInterface* focusedButton() const
    {
        if (!isValid() || !hasKeyboardFocus(*static_cast<ButtonBar*>(widget())))
            return nullptr;
        return button(bar()->focusIndex);
    }
    /// Where a button is drawn on the surface, as the bar lays it out.
    QRect buttonRect(qint16 index) const
    {
        const ButtonRect* r = bar()->layout().at(index);
        if (!bar()->entry(index) || !r)
            return QRect();
        return bar()->visualPixels(r->rect(bar()->buttonHeight()));
    }

    // QAccessibleInterface
    int childCount() const override { return isValid() ? bar()->count() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? button(qint16(index + 1)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* b = dynamic_cast<const ButtonAccessible*>(child);
        return b && b->parent() == this && b->index() <= childCount() ? b->index() - 1 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid() || !widget()->isVisible())
            return nullptr;
        const Surface* surface = bar()->surface;
        const QPoint p = surface->mapFromGlobal(QPoint(x, y));
        if (!surface->rect().contains(p))
            return nullptr;
        for (int i = 1; i <= bar()->count(); ++i)
            if (buttonRect(i).contains(p))
                return button(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        if (!isValid())
            return nullptr;
        // The surface that holds the focus is no child here: the focused button, else the bar.
        if (hasKeyboardFocus(*static_cast<ButtonBar*>(widget()))) {
            if (QAccessibleInterface* b = focusedButton())
                return b;
            return const_cast<ButtonBarAccessible*>(this);
        }
        return QAccessibleWidget::focusChild();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!isValid())
            return s;
        // The surface takes the keyboard focus for the whole bar.
        if (bar()->surface->focusPolicy() != Qt::NoFocus)
            s.focusable = true;
        if (hasKeyboardFocus(*static_cast<ButtonBar*>(widget())))
            s.focused = true;
        return s;
    }

private:
    mutable DrawnParts m_buttons;
};

bool ButtonAccessible::isValid() const { return owner()->isValid() && owner()->bar()->entry(index()); }

ButtonBarPrivate* ButtonAccessible::bar() const { return owner()->bar(); }

std::shared_ptr<CTBButtonEl> ButtonAccessible::entry() const
{
    return owner()->isValid() ? bar()->entry(index()) : nullptr;
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    const auto e = entry();
    if (!e || e->IsSeparator())
        return QString();
    if (t == QAccessible::Name)
        return e->Caption();
    if (t == QAccessible::Description)
        return e->ToolTipText();
    return QString();
}

QRect ButtonAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect onSurface = owner()->buttonRect(index());
    return QRect(bar()->surface->mapToGlobal(onSurface.topLeft()), onSurface.size());
}

QAccessible::Role ButtonAccessible::role() const
{
    const auto e = entry();
    if (e && e->IsSeparator())
        return QAccessible::Separator;
    return owner()->isRibbon() ? QAccessible::PageTab : QAccessible::Button;
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State s;
    const auto e = entry();
    if (!e)
        return s;
    ButtonBarPrivate* d = bar();
    const ButtonRect* r = d->layout().at(index());
    if (!d->q_ptr->isVisible() || !r || !d->onSurface(*r))
        s.invisible = true;
    if (!d->enabled || !d->q_ptr->isEnabled() || !e->Enabled())
        s.disabled = true;
    if (e->IsSeparator())
        return s;
    s.focusable = true;
    if (owner()->isRibbon()) {
        s.selectable = true;
        s.selected = d->readSelButton() == index();
    } else if (const auto* tool = dynamic_cast<ToolBarPrivate*>(d); tool && tool->toggle) {
        s.checkable = true;
        s.checked = d->readSelButton() == index();
    }
    if (d->pressedIndex == index() || d->menuOpen == index())
        s.pressed = true;
    if (d->dropDownMenu(index()))
        s.hasPopup = true;
    s.focused = d->focusIndex == index() && hasKeyboardFocus(*d->q_func());
    return s;
}

QStringList ButtonAccessible::actionNames() const
{
    const auto e = entry();
    if (!e || e->IsSeparator() || !e->Enabled() || !bar()->enabled)
        return {};
    if (bar()->dropDownMenu(index()))
        return {pressAction(), showMenuAction()};
    return {pressAction()};
}

void ButtonAccessible::doAction(const QString& name)
{
    if (!isValid())
        return;
    if (name == pressAction())
        bar()->pressButton(index());
    else if (name == showMenuAction() && bar()->dropDownMenu(index()))
        bar()->pressButton(index(), true);
}

ButtonBarAccessible* accessibleOf(ButtonBar* bar)
{
    return dynamic_cast<ButtonBarAccessible*>(QAccessible::queryAccessibleInterface(bar));
}

const bool factoryInstalled = installAccessibleInterface<ButtonBar, ButtonBarAccessible>();

} // namespace

void announceButtonBarFocus(ButtonBar* bar)
{
    // Without a client nobody listens; skip building the interfaces.
    if (!bar || !QAccessible::isActive())
        return;
    ButtonBarAccessible* iface = accessibleOf(bar);
    if (!iface)
        return;
    if (QAccessibleInterface* focused = iface->focusedButton()) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace quorvex
