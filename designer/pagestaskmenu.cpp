/*
 * Builds the form editor's context-menu actions for a UserControl and carries out their edits.
 * Each action makes a copy of the control from its class id and State, lets the pages edit that
 * copy in a modal PropertyWindow, and writes a changed State back to the form's control. The
 * factory decides for each object whether a menu is made at all, from the catalog's pages action
 * and the control's colour properties. registerWith installs one factory on an extension manager.
 */
#include "pagestaskmenu.h"

#include "controlcatalog.h"

#include <quorvex/colorpage.h>
#include <quorvex/dialogs.h>
#include <quorvex/propertypage.h>
#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

#include <memory>

namespace quorvex::designer {

PagesTaskMenu::PagesTaskMenu(UserControl* control, const QString& pagesAction, QObject* parent)
    : QObject(parent)
    , m_control(control)
{
    // The id is taken now and captured by value, so the page maker does not depend on the control
    // pointer.
    const QString classId = control->classId();
    if (!pagesAction.isEmpty())
        addAction(pagesAction, [classId] { return createPropertyPages(classId); });
    // The colours entry appears only when at least one colour property is reported; the factory
    // makes no menu when there would be no entry.
    if (!colorPropertyNames(control).isEmpty())
        addAction(tr("Edit Colors…"), [] { return QList<PropertyPage*>{new ColorPage}; });
}

void PagesTaskMenu::addAction(const QString& text, const PageMaker& makePages)
{
    auto* action = new QAction(text, this);
    // makePages is captured by value and called on every trigger, so each window gets newly made
    // pages.
    connect(action, &QAction::triggered, this, [this, makePages] { editPages(makePages); });
    m_actions << action;
}

void PagesTaskMenu::editPages(const PageMaker& makePages)
{
    if (!m_control)
        return;
    // The copy is freed when editPages returns. The window is declared after it, so the window is
    // destroyed first.
    const std::unique_ptr<UserControl> copy(constructControl(m_control->classId()));
    if (!copy)
        return;
    // The copy is put in design mode, as the form's control is.
    copy->setUserMode(false);
    copy->setObjectName(m_control->objectName());
    copy->setState(m_control->State());
    const QString before = copy->State();

    PropertyWindow window({copy.get()}, makePages(), m_control->window());
    window.setWindowTitle(m_control->objectName());
    dialogs().showModal(&window);

    // Apply may have been pressed before Cancel: what was applied stays.
    const QString after = copy->State();
    // The form's control is checked again because it may have been deleted while the modal window
    // ran. An unchanged State records nothing.
    if (!m_control || after == before)
        return;
    // When the control is not inside a form window, its State is set directly and no form change
    // is recorded.
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_control.data()))
        form->cursor()->setWidgetProperty(m_control, QStringLiteral("State"), after);
    else
        m_control->setState(after);
}

void PagesTaskMenuFactory::registerWith(QExtensionManager* manager)
{
    // The form editor keeps one factory per manager for the whole plugin.
    static QPointer<QExtensionManager> registered;
    // The QPointer becomes null when its manager is destroyed, so a later manager at the same
    // address still registers.
    if (!manager || registered == manager)
        return;
    registered = manager;
    // The factory's QObject parent is the manager.
    manager->registerExtensions(new PagesTaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
}

QObject* PagesTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    auto* control = qobject_cast<UserControl*>(object);
    if (!control)
        return nullptr;
    QString pagesAction;
    // The loop does not stop at a match, so if several entries share a class id, the last one's
    // action wins.
    for (const ControlEntry& entry : registeredControls())
        if (entry.classId == control->classId())
            pagesAction = entry.pagesAction;
    // Returning null gives this control no task-menu extension.
    if (pagesAction.isEmpty() && colorPropertyNames(control).isEmpty())
        return nullptr;
    return new PagesTaskMenu(control, pagesAction, parent);
}

} // namespace quorvex::designer
