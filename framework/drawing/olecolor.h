#ifndef QUORVEX_OLECOLOR_H
#define QUORVEX_OLECOLOR_H

#include <quorvex/quorvex_export.h>

#include <QColor>
#include <QPalette>

namespace quorvex {

/// A 32-bit colour: R + 256·G + 65536·B, or 0x80000000 plus a system-colour index.
using OleColor = quint32;

namespace SystemColor {
constexpr OleColor Window = 0x80000005;
constexpr OleColor WindowText = 0x80000008;
constexpr OleColor Highlight = 0x8000000D;
constexpr OleColor HighlightText = 0x8000000E;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonShadow = 0x80000010;
constexpr OleColor GrayText = 0x80000011;
constexpr OleColor ButtonText = 0x80000012;
constexpr OleColor ButtonHighlight = 0x80000014; ///< the 3-D highlight
constexpr OleColor DarkShadow3D = 0x80000015;
constexpr OleColor Light3D = 0x80000016;
constexpr OleColor InfoText = 0x80000017;       ///< tooltip text
constexpr OleColor InfoBackground = 0x80000018; ///< tooltip background
} // namespace SystemColor

constexpr bool isSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }

/// Builds an RGB OleColor.
constexpr OleColor rgbColor(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}

/// Resolves an OleColor; system colours come from the palette, so controls follow the theme.
QUORVEX_EXPORT QColor toQColor(OleColor color, const QPalette& palette);

/// The RGB OleColor of a QColor (alpha dropped).
QUORVEX_EXPORT OleColor fromQColor(const QColor& color);

} // namespace quorvex

#endif
