#ifndef QUORVEX_CONSTANTS_H
#define QUORVEX_CONSTANTS_H

#include <quorvex/quorvex_export.h>

#include <QObject>

namespace quorvex {
Q_NAMESPACE_EXPORT(QUORVEX_EXPORT)

// The enumerations are int-sized: a property stores whatever whole number it is given and
// hands it back, named or not, so every int is a valid value of its type.

/// Shared enumerations of the controls' interfaces.
enum BorderStyleConstants : int { bdrNone = 0, bdrFixedSingle = 1 };
Q_ENUM_NS(BorderStyleConstants)

/// Flat 0 and 3-D 1 ("3d" is no valid name here, hence ThreeD).
enum AppearanceConstants : int { Flat = 0, ThreeD = 1 };
Q_ENUM_NS(AppearanceConstants)

/// The mouse pointers a control may show; 99 is the control's own picture.
enum MousePointerConstants : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbIconPointer = 4,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99
};
Q_ENUM_NS(MousePointerConstants)

/// Placement of a row of items: left, right or centred.
enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
Q_ENUM_NS(AlignmentConstants)

/// How many entries a list lets the user select: one, several by clicks, or ranges.
enum MultiSelectConstants : int { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };
Q_ENUM_NS(MultiSelectConstants)

} // namespace quorvex

#endif
