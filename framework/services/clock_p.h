#ifndef QUORVEX_CLOCK_P_H
#define QUORVEX_CLOCK_P_H

#include <quorvex/quorvex_export.h>

#include <QDateTime>

#include <functional>

namespace quorvex {

/// The current local time as the controls see it (timers compare against it).
QUORVEX_EXPORT QDateTime currentTime();

/// Replaces the clock (tests set a fixed or stepping time); an empty function restores the system clock.
QUORVEX_EXPORT void setClock(std::function<QDateTime()> clock);

} // namespace quorvex

#endif
