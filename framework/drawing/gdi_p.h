#ifndef QUORVEX_GDI_P_H
#define QUORVEX_GDI_P_H

#include <quorvex/quorvex_export.h>

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace quorvex {

class Surface;

/// Drawing and window calls with the pixel rules of the classic Windows GDI, over a surface's
/// back image (or the painter it is redirected to, where each pixel becomes a square).
/// Coordinates are pixels; rectangles exclude their right and bottom edges.
namespace gdi {

struct Rect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

constexpr int BDR_RAISEDOUTER = 0x1;
constexpr int BDR_SUNKENOUTER = 0x2;
constexpr int BDR_RAISEDINNER = 0x4;
constexpr int BDR_SUNKENINNER = 0x8;
constexpr int EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER; // 5
constexpr int EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER; // 10
constexpr int BF_LEFT = 0x1;
constexpr int BF_TOP = 0x2;
constexpr int BF_RIGHT = 0x4;
constexpr int BF_BOTTOM = 0x8;
constexpr int BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM; // 15

constexpr int DT_LEFT = 0;
constexpr int DT_CENTER = 1;
constexpr int DT_RIGHT = 2;

/// A two-pixel 3-D frame in the 3-D system colours of the surface's palette.
QUORVEX_AUTOTEST_EXPORT bool DrawEdge(Surface& surface, const Rect& rect, int edge, int flags);
/// Text in the surface's font and fore colour, transparent, broken only at explicit line
/// breaks, aligned left, centred or right per line from the top, clipped to the rectangle.
/// Returns the height of the text drawn.
QUORVEX_AUTOTEST_EXPORT int DrawText(Surface& surface, const QString& text, const Rect& rect, int format);
/// Outline in the fore colour, inside filled by the surface's fill style and colour;
/// right and bottom edges excluded.
QUORVEX_AUTOTEST_EXPORT bool Rectangle(Surface& surface, int left, int top, int right, int bottom);
/// Moves the pen; returns the previous position.
QUORVEX_AUTOTEST_EXPORT QPoint MoveToEx(Surface& surface, int x, int y);
/// A one-pixel line in the fore colour from the pen to (x, y), the end point excluded.
QUORVEX_AUTOTEST_EXPORT bool LineTo(Surface& surface, int x, int y);

/// Logical font: only height (pixels; negative means character height), escapement (tenths
/// of a degree, counter-clockwise) and face name are used.
struct LogFont
{
    qint32 height = 0;
    qint32 escapement = 0;
    QString faceName;
};
using FontHandle = quintptr;
QUORVEX_AUTOTEST_EXPORT FontHandle CreateFontIndirect(const LogFont& logFont);
/// Selects a font into the surface; returns the previously selected one (0 for the surface's own).
QUORVEX_AUTOTEST_EXPORT FontHandle SelectObject(Surface& surface, FontHandle font);
QUORVEX_AUTOTEST_EXPORT bool DeleteObject(FontHandle font);

QUORVEX_AUTOTEST_EXPORT QWidget* SetCapture(QWidget* window);
QUORVEX_AUTOTEST_EXPORT void ReleaseCapture();
QUORVEX_AUTOTEST_EXPORT QWidget* GetCapture();
QUORVEX_AUTOTEST_EXPORT QPoint GetCursorPos();
QUORVEX_AUTOTEST_EXPORT QRect GetWindowRect(const QWidget* window);
QUORVEX_AUTOTEST_EXPORT QPoint ClientToScreen(const QWidget* window, QPoint point);

} // namespace gdi
} // namespace quorvex

#endif
