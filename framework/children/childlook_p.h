#ifndef QUORVEX_CHILDLOOK_P_H
#define QUORVEX_CHILDLOOK_P_H

#include <quorvex/olecolor.h>
#include <quorvex/quorvex_export.h>

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace quorvex {

/// Sets a child's back and fore colours (OLE colours resolved through its palette). Nothing
/// happens when it already shows both: a palette change repolishes and repaints the child.
QUORVEX_AUTOTEST_EXPORT void applyChildColors(QWidget* widget, OleColor back, OleColor fore,
                                              QPalette::ColorRole backRole, QPalette::ColorRole foreRole);

/// Sets a child's font unless it already has an equal one.
QUORVEX_AUTOTEST_EXPORT void applyChildFont(QWidget* widget, const QFont& font);

} // namespace quorvex

#endif
