#ifndef QUORVEX_UNITS_H
#define QUORVEX_UNITS_H

#include <quorvex/quorvex_export.h>

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <type_traits>
#include <utility>

namespace quorvex {

/// Form and container sizes are twips: 15 of them to a pixel at 96 dpi.
constexpr int twipsPerPixel = 15;

constexpr double twipsToPixels(double twips) { return twips / twipsPerPixel; }
constexpr double pixelsToTwips(double pixels) { return pixels * twipsPerPixel; }

/// The most pixels a control may measure, or lie from its holder's corner: past the width of
/// the largest screens made (7680 for 8K) and twice that of a 4K one, while a drawing surface of
/// that size is still no more than 256 MiB. A form file's geometry stays within it, and so does
/// the back image of a self-drawn control.
constexpr int maximumControlPixels = 8192;
constexpr int maximumControlTwips = maximumControlPixels * twipsPerPixel;

/// The one rounding rule of the library: to the nearest integer, a half to the even neighbour
/// (2.5 → 2, 3.5 → 4, −2.5 → −2), whatever the floating-point rounding mode is.
inline qint32 nearest(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        return qint32(below) + 1;
    return qint32(below);
}

/// Integer division that truncates toward zero; a zero divisor fails with error 11 instead of
/// crashing.
QUORVEX_EXPORT qint32 intDiv(qint32 dividend, qint32 divisor);

/// Narrows to 16 bits, failing with error 6 (overflow) when the value does not fit.
QUORVEX_EXPORT qint16 toInt16(qint64 value);

/// Fails with error 6 (overflow); the one way `narrowed` fails for a number.
[[noreturn]] QUORVEX_EXPORT void raiseOverflow();

/// The most characters a text of a control may hold: a caption, tab name, tooltip, item text,
/// key or tag, from code or from a file. No form comes near it (a tooltip is a sentence), and a
/// text of this length still draws in milliseconds, where one of 10 million characters took
/// seconds for every repaint of the control showing it.
constexpr qsizetype maximumTextLength = 8192;

/// Fails with error 380 (invalid property value), saying the limit; the one way `narrowed`
/// fails for a text.
[[noreturn]] QUORVEX_EXPORT void raiseTextTooLong(qsizetype length);

/// A value for a field of type T. Whole numbers that do not fit fail with error 6 instead of
/// wrapping; a text longer than maximumTextLength fails with error 380; other values convert as
/// they are.
template<typename T, typename V>
T narrowed(const V& value)
{
    if constexpr (std::is_integral_v<
                      T> && std::is_integral_v<V> && !std::is_same_v<T, bool> && !std::is_same_v<V, bool>) {
        if (!std::in_range<T>(value))
            raiseOverflow();
        return static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, QString>) {
        T text(value);
        if (text.size() > maximumTextLength)
            raiseTextTooLong(text.size());
        return text;
    } else {
        return T(value);
    }
}

} // namespace quorvex

#endif
