#ifndef QUORVEX_MOUSECAPTURE_P_H
#define QUORVEX_MOUSECAPTURE_P_H

#include <quorvex/quorvex_export.h>

#include <QWidget>

namespace quorvex::MouseCapture {

/// Sends every mouse event to holder, also those off its area, until release(). The capture
/// ends by itself when the holder's window is deactivated, a modal window blocks it (a dialog
/// opened from a click handler), the application loses the focus, or the holder hides, is
/// disabled or destroyed: a grab left behind would take the mouse from the rest of the desktop.
/// A hidden or disabled holder gets no capture.
QUORVEX_AUTOTEST_EXPORT void set(QWidget* holder);
/// Ends the capture, whoever holds it.
QUORVEX_AUTOTEST_EXPORT void release();
/// The widget holding the capture, or null.
QUORVEX_AUTOTEST_EXPORT QWidget* holder();

} // namespace quorvex::MouseCapture

#endif
