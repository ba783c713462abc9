#ifndef QUORVEX_DESIGNER_CONTROLCATALOG_H
#define QUORVEX_DESIGNER_CONTROLCATALOG_H

#include <QList>
#include <QString>

namespace quorvex::designer {

/// What the widget box and the form editor say about a control class.
struct ControlEntry
{
    QString classId; ///< "Quorvex.Calendar"
    QString toolTip; ///< one line for the widget box
    QString whatsThis;
    QString pagesAction; ///< the context-menu text that opens its pages; empty without pages
    bool container = false;
};

/// The controls of the library that are registered in this build, in widget-box order.
QList<ControlEntry> registeredControls();

} // namespace quorvex::designer

#endif
