#ifndef QUORVEX_CHILDGEOMETRY_P_H
#define QUORVEX_CHILDGEOMETRY_P_H

#include <quorvex/quorvex_export.h>

#include <QRect>
#include <QWidget>

namespace quorvex {

/// Child widgets placed as a host reads and writes their places: from the left edge of their
/// parent. Under right-to-left (the parent's layout direction) a child stands mirrored within its
/// parent, as QStyle::visualRect places it, and stays mirrored as the parent is resized or turns;
/// reading gives back the place it was given.
QUORVEX_AUTOTEST_EXPORT void setLogicalGeometry(QWidget* child, const QRect& logical);
QUORVEX_AUTOTEST_EXPORT QRect logicalGeometry(const QWidget* child);

/// Child widgets placed in twips (15 per pixel), logically (setLogicalGeometry). Each edge snaps to the nearest pixel on its
/// own, so children that abut in twips abut on the screen, whatever their twip sizes; a size
/// below zero is none.
QUORVEX_AUTOTEST_EXPORT QRect twipsToPixelRect(double left, double top, double width, double height);
QUORVEX_AUTOTEST_EXPORT void moveTwips(QWidget* child, double left, double top, double width, double height);

/// Where a child is, in twips, as the host reads it back (logically).
QUORVEX_AUTOTEST_EXPORT double leftTwips(const QWidget* child);
QUORVEX_AUTOTEST_EXPORT double topTwips(const QWidget* child);
QUORVEX_AUTOTEST_EXPORT double widthTwips(const QWidget* child);
QUORVEX_AUTOTEST_EXPORT double heightTwips(const QWidget* child);

} // namespace quorvex

#endif
