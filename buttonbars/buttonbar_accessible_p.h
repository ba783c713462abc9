#ifndef QUORVEX_BUTTONBAR_ACCESSIBLE_P_H
#define QUORVEX_BUTTONBAR_ACCESSIBLE_P_H

#include <quorvex/quorvex_export.h>

namespace quorvex {

class ButtonBar;

/// Tells an accessibility client which button holds the keyboard's focus frame, while the bar
/// has the keyboard focus. Call after the focus moved to another button and when the surface
/// gains the focus.
QUORVEX_AUTOTEST_EXPORT void announceButtonBarFocus(ButtonBar* bar);

} // namespace quorvex

#endif
