#ifndef QUORVEX_CHILDGEOMETRY_P_H
#define QUORVEX_CHILDGEOMETRY_P_H

#include <quorvex/quorvex_export.h>

#include <QRect>
#include <QWidget>

namespace quorvex {

/// Child widgets placed in twips (15 per pixel). Each edge snaps to the nearest pixel on its
/// own, so children that abut in twips abut on the screen, whatever their twip sizes; a size
/// below zero is none.
QUORVEX_AUTOTEST_EXPORT QRect twipsToPixelRect(double left, double top, double width, double height);
QUORVEX_AUTOTEST_EXPORT void moveTwips(QWidget* child, double left, double top, double width, double height);

/// Where a child is, in twips, as the host reads it back.
QUORVEX_AUTOTEST_EXPORT double leftTwips(const QWidget* child);
QUORVEX_AUTOTEST_EXPORT double topTwips(const QWidget* child);
QUORVEX_AUTOTEST_EXPORT double widthTwips(const QWidget* child);
QUORVEX_AUTOTEST_EXPORT double heightTwips(const QWidget* child);

} // namespace quorvex

#endif
