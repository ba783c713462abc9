/*
 * Each catalog entry becomes one ControlPlugin, a QObject child of the collection.
 */
#include "quorvexwidgets.h"

#include "controlplugin.h"

namespace quorvex::designer {

QuorvexWidgets::QuorvexWidgets(QObject* parent)
    : QObject(parent)
{
    for (const ControlEntry& entry : registeredControls())
        m_widgets.append(new ControlPlugin(entry, this));
}

} // namespace quorvex::designer
