// The notebook for screen readers: a page-tab list whose tabs are the drawn tabs, followed by the
// widgets the host put on the pages.
#include "notebook_p.h"

#include <quorvex/private/drawnpart_accessible_p.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace quorvex {

namespace {

class NoteBookAccessible;

/// One drawn tab.
class TabAccessible : public DrawnPartAccessible<NoteBookAccessible>, public QAccessibleActionInterface
{
public:
    using DrawnPartAccessible::DrawnPartAccessible;

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    NoteBook* notebook() const;
};

class NoteBookAccessible : public QAccessibleWidget
{
public:
    explicit NoteBookAccessible(NoteBook* notebook)
        : QAccessibleWidget(notebook, QAccessible::PageTabList)
    {
    }

    NoteBook* notebook() const { return static_cast<NoteBook*>(widget()); }
    // Reads the private pointer instead of calling Tabs() first, since Tabs() creates the
    // collection on first need and a screen reader's question should not create it.
    int tabCount() const { return NoteBookPrivate::get(notebook())->tabs ? notebook()->Tabs()->Count() : 0; }

    int childCount() const override { return tabCount() + QAccessibleWidget::childCount(); }
    // Tabs come first, at indexes 0 to count − 1, and the notebook's child widgets follow, shifted
    // by the tab count. With 3 tabs, index 4 is widget child 1.
    QAccessibleInterface* child(int index) const override
    {
        const int tabs = tabCount();
        if (index < 0)
            return nullptr;
        if (index >= tabs)
            return QAccessibleWidget::child(index - tabs);
        const int position = index + 1;
        // The index is 0-based but tab positions are 1-based, as Tabs()->at() counts them; m_tabs
        // is given the factory that makes the interface for that position.
        return m_tabs.at(position, [&] { return new TabAccessible(const_cast<NoteBookAccessible*>(this), position); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A tab from another notebook, or one whose position is past the count after tabs were
        // removed, is no child and gets -1.
        if (const auto* tab = dynamic_cast<const TabAccessible*>(child))
            return tab->parent() == this && tab->position() <= tabCount() ? tab->position() - 1 : -1;
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : tabCount() + widgetIndex;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && QAccessibleWidget::text(t).isEmpty())
            return QStringLiteral("Notebook");
        return QAccessibleWidget::text(t);
    }

private:
    mutable DrawnParts m_tabs;
};

// A tab interface can outlive its tab, so it is valid only while its position is within the
// current count.
bool TabAccessible::isValid() const { return owner()->isValid() && position() <= owner()->tabCount(); }

NoteBook* TabAccessible::notebook() const { return owner()->notebook(); }

QString TabAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    const auto tab = notebook()->Tabs()->at(position());
    if (!tab)
        return QString();
    if (t == QAccessible::Name)
        return tab->Name();
    if (t == QAccessible::Description)
        return tab->ToolTipText();
    return QString();
}

QRect TabAccessible::rect() const
{
    NoteBookPrivate* d = NoteBookPrivate::get(notebook());
    // Settling first makes shown.tabs match the current layout. The size check still guards a
    // layout holding fewer drawn tabs than the count.
    d->surface->settle();
    const auto& drawn = d->shown.tabs;
    if (!isValid() || position() > int(drawn.size()))
        return QRect();
    const TwipRect& r = drawn[std::size_t(position()) - 1].rect;
    // The tab's twips become pixels and then screen coordinates, since accessibility rectangles
    // are global.
    const QRect local = d->visualPixels(QRect(QPoint(twipPixel(r.left), twipPixel(r.top)),
                                              QPoint(twipPixel(r.left + r.width), twipPixel(r.top + r.height))));
    return QRect(notebook()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State TabAccessible::state() const
{
    QAccessible::State s;
    s.selectable = true;
    // SelTab is 0 when no tab is selected, so that case never matches a position.
    s.selected = isValid() && notebook()->SelTab() == position();
    s.disabled = !notebook()->isEnabled();
    s.invisible = !notebook()->isVisible();
    return s;
}

void TabAccessible::doAction(const QString& name)
{
    // setSelTab repaints and raises TabClick even when this tab is already selected.
    if (name == pressAction() && isValid())
        notebook()->setSelTab(position());
}

// Registers the interface factory during static initialisation through this namespace-scope
// constant.
const bool factoryInstalled = installAccessibleInterface<NoteBook, NoteBookAccessible>();

} // namespace

} // namespace quorvex
