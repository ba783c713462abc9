#ifndef QUORVEX_CONSTANTS_H
#define QUORVEX_CONSTANTS_H

#include <quorvex/quorvex_export.h>

#include <QObject>

namespace quorvex {
Q_NAMESPACE_EXPORT(QUORVEX_EXPORT)

/// Shared enumerations of the controls' interfaces.
enum BorderStyleConstants { bdrNone = 0, bdrFixedSingle = 1 };
Q_ENUM_NS(BorderStyleConstants)

/// Flat 0 and 3-D 1 ("3d" is no valid name here, hence ThreeD).
enum AppearanceConstants { Flat = 0, ThreeD = 1 };
Q_ENUM_NS(AppearanceConstants)

} // namespace quorvex

#endif
