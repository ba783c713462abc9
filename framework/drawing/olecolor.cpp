/*
 * Converts between OLE colour values and QColor. A plain value holds red in its low byte, then
 * green, then blue, and converts directly; a system colour is looked up as a role of the given
 * palette, so it follows the theme.
 */
#include <quorvex/olecolor.h>

namespace quorvex {

QColor toQColor(OleColor color, const QPalette& palette)
{
    // Example: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF. Any bits above the third byte are
    // ignored here.
    if (!isSystemColor(color))
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));

    // Each named colour reads from the Active group. GrayText is the exception: it uses the
    // Disabled text colour.
    switch (color) {
    case SystemColor::Window: return palette.color(QPalette::Active, QPalette::Base);
    case SystemColor::WindowText: return palette.color(QPalette::Active, QPalette::Text);
    case SystemColor::Highlight: return palette.color(QPalette::Active, QPalette::Highlight);
    case SystemColor::HighlightText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColor::ButtonFace: return palette.color(QPalette::Active, QPalette::Button);
    case SystemColor::ButtonShadow: return palette.color(QPalette::Active, QPalette::Dark);
    case SystemColor::GrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case SystemColor::ButtonText: return palette.color(QPalette::Active, QPalette::ButtonText);
    case SystemColor::ButtonHighlight: return palette.color(QPalette::Active, QPalette::Light);
    case SystemColor::DarkShadow3D: return palette.color(QPalette::Active, QPalette::Shadow);
    case SystemColor::Light3D: return palette.color(QPalette::Active, QPalette::Midlight);
    case SystemColor::InfoText: return palette.color(QPalette::Active, QPalette::ToolTipText);
    case SystemColor::InfoBackground: return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case 0x80000000: return palette.color(QPalette::Active, QPalette::Window);          // scroll bar
    case 0x80000001: return palette.color(QPalette::Active, QPalette::Window);          // desktop
    case 0x80000002: return palette.color(QPalette::Active, QPalette::Highlight);       // active caption
    case 0x80000004: return palette.color(QPalette::Active, QPalette::Window);          // menu
    case 0x80000006: return palette.color(QPalette::Active, QPalette::WindowText);      // window frame
    case 0x80000007: return palette.color(QPalette::Active, QPalette::WindowText);      // menu text
    case 0x80000009: return palette.color(QPalette::Active, QPalette::HighlightedText); // caption text
    case 0x8000000C: return palette.color(QPalette::Active, QPalette::Dark);            // application workspace
    // A system value with no case here falls back to the palette's window text colour.
    default: return palette.color(QPalette::Active, QPalette::WindowText);
    }
}

// Alpha is dropped and the result is always a plain colour, so a system colour that goes through
// toQColor and back comes out as a fixed RGB value.
OleColor fromQColor(const QColor& color) { return rgbColor(color.red(), color.green(), color.blue()); }

} // namespace quorvex
