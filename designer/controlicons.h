#ifndef QUORVEX_DESIGNER_CONTROLICONS_H
#define QUORVEX_DESIGNER_CONTROLICONS_H

#include <QIcon>
#include <QString>

namespace quorvex::designer {

/// The widget-box picture of a control class: a small drawing of what the control shows,
/// readable at the 16 to 32 pixels the widget box uses. A null icon for an unknown class.
QIcon controlIcon(const QString& classId);

} // namespace quorvex::designer

#endif
