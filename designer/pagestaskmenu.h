#ifndef QUORVEX_DESIGNER_PAGESTASKMENU_H
#define QUORVEX_DESIGNER_PAGESTASKMENU_H

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

#include <QAction>
#include <QPointer>

namespace quorvex {
class UserControl;
}

namespace quorvex::designer {

/// The form editor's context-menu entry of a control with property pages ("Edit Buttons…").
///
/// The pages edit a copy made from the control's State. What they apply goes back to the form's
/// control as one change of State through the form window, so the form is marked modified and
/// Undo takes it back.
class PagesTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    PagesTaskMenu(UserControl* control, const QString& actionText, QObject* parent);

    QAction* preferredEditAction() const override { return m_editPages; }
    QList<QAction*> taskActions() const override { return {m_editPages}; }

private:
    void editPages();

    QPointer<UserControl> m_control;
    QAction* m_editPages;
};

/// Makes PagesTaskMenu for every control whose class has pages.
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
