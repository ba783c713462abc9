#ifndef QUORVEX_CLOCK_H
#define QUORVEX_CLOCK_H

#include <quorvex/quorvex_export.h>

#include <QDateTime>

#include <functional>

namespace quorvex {

/// The current local time as the controls see it: today's date they show, and the time their
/// timers compare against.
QUORVEX_EXPORT QDateTime currentTime();

/// Replaces the clock, so that a scripted session or a test sees a fixed or stepping time; an
/// empty function restores the system clock.
QUORVEX_EXPORT void setClock(std::function<QDateTime()> clock);

} // namespace quorvex

#endif
