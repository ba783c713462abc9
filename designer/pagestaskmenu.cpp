#include "pagestaskmenu.h"

#include "controlcatalog.h"

#include <quorvex/dialogs.h>
#include <quorvex/propertypage.h>
#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

#include <memory>

namespace quorvex::designer {

PagesTaskMenu::PagesTaskMenu(UserControl* control, const QString& actionText, QObject* parent)
    : QObject(parent)
    , m_control(control)
    , m_editPages(new QAction(actionText, this))
{
    connect(m_editPages, &QAction::triggered, this, [this] { editPages(); });
}

void PagesTaskMenu::editPages()
{
    if (!m_control)
        return;
    const QString classId = m_control->classId();
    const std::unique_ptr<UserControl> copy(constructControl(classId));
    if (!copy)
        return;
    copy->setUserMode(false);
    copy->setObjectName(m_control->objectName());
    copy->setState(m_control->State());
    const QString before = copy->State();

    PropertyWindow window({copy.get()}, createPropertyPages(classId), m_control->window());
    window.setWindowTitle(m_control->objectName());
    dialogs().showModal(&window);

    // Apply may have been pressed before Cancel: what was applied stays.
    const QString after = copy->State();
    if (!m_control || after == before)
        return;
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_control.data()))
        form->cursor()->setWidgetProperty(m_control, QStringLiteral("State"), after);
    else
        m_control->setState(after);
}

void PagesTaskMenuFactory::registerWith(QExtensionManager* manager)
{
    // The form editor keeps one factory per manager for the whole plugin.
    static QPointer<QExtensionManager> registered;
    if (!manager || registered == manager)
        return;
    registered = manager;
    manager->registerExtensions(new PagesTaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
}

QObject* PagesTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    auto* control = qobject_cast<UserControl*>(object);
    if (!control)
        return nullptr;
    for (const ControlEntry& entry : registeredControls())
        if (entry.classId == control->classId() && !entry.pagesAction.isEmpty())
            return new PagesTaskMenu(control, entry.pagesAction, parent);
    return nullptr;
}

} // namespace quorvex::designer
