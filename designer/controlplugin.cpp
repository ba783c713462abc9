/*
 * Adapts one catalog entry to Qt Designer's custom-widget plugin interface. The constructor builds
 * a throwaway instance of the control to learn its class name, header and default size.
 * createWidget makes the real instances, and domXml gives the form snippet Designer places.
 * initialize records the form editor and registers the pages task-menu factory; widgets created
 * after that are taken out of user mode.
 */
#include "controlplugin.h"

#include "controlicons.h"
#include "pagestaskmenu.h"

#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

#include <memory>

namespace quorvex::designer {

ControlPlugin::ControlPlugin(const ControlEntry& entry, QObject* parent)
    : QObject(parent)
    , m_entry(entry)
{
    // The probe lives only for this constructor; unique_ptr deletes it at the end.
    const std::unique_ptr<QWidget> probe(createControl(entry.classId));
    m_className = QString::fromLatin1(probe->metaObject()->className());
    // The part after the last colon names the header: a class name ending in ::Calendar gives
    // <quorvex/calendar.h>.
    const QString shortName = m_className.mid(m_className.lastIndexOf(QLatin1Char(':')) + 1);
    m_includeFile = QStringLiteral("<quorvex/%1.h>").arg(shortName.toLower());
    m_defaultSize = probe->sizeHint();
    m_icon = controlIcon(entry.classId);
}

QWidget* ControlPlugin::createWidget(QWidget* parent)
{
    QWidget* widget = createControl(m_entry.classId, parent);
    // Only once initialize has recorded a form editor is the control taken out of user mode;
    // otherwise the widget is returned as created.
    if (auto* control = qobject_cast<UserControl*>(widget); control && m_formEditor)
        control->setUserMode(false);
    return widget;
}

void ControlPlugin::initialize(QDesignerFormEditorInterface* core)
{
    // A null core leaves the plugin uninitialised.
    if (!core)
        return;
    m_initialized = true;
    m_formEditor = core;
    // Once per form editor: the factory serves every control of the plugin.
    PagesTaskMenuFactory::registerWith(core->extensionManager());
}

QString ControlPlugin::domXml() const
{
    const QString shortName = m_className.mid(m_className.lastIndexOf(QLatin1Char(':')) + 1);
    QString objectName = shortName;
    // The object name is the short name with a lower-case first letter, so Calendar gives
    // calendar.
    objectName[0] = objectName[0].toLower();
    return QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n"
                          " <widget class=\"%2\" name=\"%3\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%4</width><height>%5</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          // State is data, not text to translate: uic must set it in setupUi(), in
                          // its place before the other properties, not later in retranslateUi().
                          " <customwidgets>\n"
                          "  <customwidget>\n"
                          "   <class>%2</class>\n"
                          "   <propertyspecifications>\n"
                          "    <stringpropertyspecification name=\"State\" notr=\"true\" type=\"singleline\"/>\n"
                          "   </propertyspecifications>\n"
                          "  </customwidget>\n"
                          " </customwidgets>\n"
                          "</ui>\n")
        .arg(shortName, m_className, objectName)
        .arg(m_defaultSize.width())
        .arg(m_defaultSize.height());
}

} // namespace quorvex::designer
