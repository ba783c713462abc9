#ifndef QUORVEX_WORKSURFACE_P_H
#define QUORVEX_WORKSURFACE_P_H

#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

namespace quorvex {

class Surface;

/// The greyed version of the picture on the work surface (black, dark and bluish pixels turn
/// button shadow, light ones 3-D light, the background stays).
QUORVEX_AUTOTEST_EXPORT Picture GetDisabledPicture(Surface& workSurface);
/// The hidden work surface shared by the process ("picTemp"), made on first use.
QUORVEX_AUTOTEST_EXPORT Surface& workSurface();
/// Whether the work surface has been made available (the bars make it on their first read).
QUORVEX_AUTOTEST_EXPORT bool workSurfaceAvailable();
/// The drop-down arrow of the button bars ("picArrow"): a 32 × 32 picture, transparent but for
/// a black triangle pointing down in its top-left corner, 7 pixels wide in its first row, then
/// 5, 3 and 1.
QUORVEX_AUTOTEST_EXPORT Picture arrowPicture();

} // namespace quorvex

#endif
