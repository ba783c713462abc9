#ifndef QUORVEX_DESIGNER_PAGESTASKMENU_H
#define QUORVEX_DESIGNER_PAGESTASKMENU_H

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

#include <QAction>
#include <QPointer>

#include <functional>

namespace quorvex {
class PropertyPage;
class UserControl;
} // namespace quorvex

namespace quorvex::designer {

/// The form editor's context-menu entries of a control: its property pages ("Edit Buttons…")
/// and its colours ("Edit Colors…"), which Designer's own editor can show only as numbers since
/// a colour may name a colour of the desktop.
///
/// The pages edit a copy made from the control's State. What they apply goes back to the form's
/// control as one change of State through the form window, so the form is marked modified and
/// Undo takes it back.
class PagesTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    /// pagesAction names the entry of the class's pages; empty when it has none.
    PagesTaskMenu(UserControl* control, const QString& pagesAction, QObject* parent);

    QAction* preferredEditAction() const override { return m_actions.value(0); }
    QList<QAction*> taskActions() const override { return m_actions; }

private:
    using PageMaker = std::function<QList<PropertyPage*>()>;
    void addAction(const QString& text, const PageMaker& makePages);
    void editPages(const PageMaker& makePages);

    QPointer<UserControl> m_control;
    QList<QAction*> m_actions;
};

/// Makes PagesTaskMenu for every control with pages or colours.
class PagesTaskMenuFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    using QExtensionFactory::QExtensionFactory;
    /// Once per form editor, however many controls ask.
    static void registerWith(QExtensionManager* manager);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

} // namespace quorvex::designer

#endif
