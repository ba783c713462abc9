/*
 * Carries out the GDI-style drawing, font and capture calls on a surface. DrawEdge, Rectangle and
 * LineTo look up their colours first, then pass one generic lambda to onRuns. onRuns gives that
 * lambda either ImageRuns, which writes into the back image, or PainterRuns, which fills
 * rectangles on the redirection painter; both have the same horizontal, vertical, block and plot
 * calls. Fonts from CreateFontIndirect go into one process-wide table keyed by handle, and
 * SelectObject stores the chosen handle in a dynamic property on the surface so the next call can
 * return it. Mouse capture is a single process-wide weak pointer.
 */
#include <quorvex/private/gdi_p.h>
#include <quorvex/private/surface_p.h>

#include <quorvex/private/text_p.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPointer>

namespace quorvex::gdi {

namespace {

// Pixel spans written straight into the 32-bit back image, clipped to it. The image's bits are
// taken once per drawing: asking the image for each row would check its sharing every time.
// Spans are in logical pixels; at a device pixel ratio above 1 each covers its square of device
// pixels, so a one-pixel line stays one logical pixel wide and lands on whole device pixels.
class ImageRuns
{
public:
    // m_bits points into the image, so it stays valid only while the image is neither detached nor
    // reallocated, which means for the lifetime of this object.
    explicit ImageRuns(QImage& image)
        : m_bits(image.bits())
        , m_stride(image.bytesPerLine())
        , m_width(image.width())
        , m_height(image.height())
        , m_ratio(image.devicePixelRatio())
    {
    }

    // Both ends are inclusive and are clipped to the image. With width 100, x1 = -5 and x2 = 120
    // fill pixels 0..99, and a row outside the image draws nothing.
    void horizontal(int x1, int x2, int y, QRgb rgb)
    {
        // At a scaled ratio the clipping happens after conversion to device pixels, so this
        // method's own clamps are skipped.
        if (m_ratio != 1) {
            deviceBlock(x1, y, x2, y, rgb);
            return;
        }
        x1 = std::max(x1, 0);
        x2 = std::min(x2, m_width - 1);
        if (y < 0 || y >= m_height || x1 > x2)
            return;
        QRgb* row = this->row(y);
        std::fill(row + x1, row + x2 + 1, rgb);
    }
    void vertical(int x, int y1, int y2, QRgb rgb)
    {
        if (m_ratio != 1) {
            deviceBlock(x, y1, x, y2, rgb);
            return;
        }
        y1 = std::max(y1, 0);
        y2 = std::min(y2, m_height - 1);
        if (x < 0 || x >= m_width || y1 > y2)
            return;
        for (int y = y1; y <= y2; ++y)
            row(y)[x] = rgb;
    }
    // Rows outside the image are dropped by horizontal's own check; an inverted x or y range draws
    // nothing.
    void block(int x1, int y1, int x2, int y2, QRgb rgb)
    {
        if (m_ratio != 1) {
            deviceBlock(x1, y1, x2, y2, rgb);
            return;
        }
        for (int y = y1; y <= y2; ++y)
            horizontal(x1, x2, y, rgb);
    }
    // A one-pixel span, so it is clipped the same way as the others.
    void plot(int x, int y, QRgb rgb) { horizontal(x, x, y, rgb); }

private:
    // Steps by the stride and not by width × 4, because image lines may carry padding. Callers
    // must already have clipped y.
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(m_bits + y * m_stride); }

    // The device pixels of logical pixels x1..x2 × y1..y2.
    void deviceBlock(int x1, int y1, int x2, int y2, QRgb rgb)
    {
        // Inverted ranges are rejected here, because a QRect built from such corners would not
        // describe the span.
        if (x1 > x2 || y1 > y2)
            return;
        // The image's width and height are in device pixels, so the intersection clips the
        // converted rectangle to the real buffer.
        const QRect r = detail::deviceRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), m_ratio)
            & QRect(0, 0, m_width, m_height);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* line = row(y);
            std::fill(line + r.left(), line + r.right() + 1, rgb);
        }
    }

    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    qreal m_ratio;
};

// The same spans as filled rectangles on the painter the surface is redirected to, where each
// pixel becomes a sharp square. Plotted pixels that continue a row or column join one rectangle.
class PainterRuns
{
public:
    explicit PainterRuns(QPainter& painter)
        : m_painter(painter)
    {
    }
    // Flushing here draws the last joined run. Copying is deleted because a copy would fill the
    // same pending rectangle a second time.
    ~PainterRuns() { flush(); }
    PainterRuns(const PainterRuns&) = delete;
    PainterRuns& operator=(const PainterRuns&) = delete;

    void block(int x1, int y1, int x2, int y2, QRgb rgb)
    {
        if (x1 <= x2 && y1 <= y2)
            m_painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), QColor(rgb));
    }
    void horizontal(int x1, int x2, int y, QRgb rgb) { block(x1, y, x2, y, rgb); }
    void vertical(int x, int y1, int y2, QRgb rgb) { block(x, y1, x, y2, rgb); }

    // A dot joins the pending rectangle only when it has the same colour, the result stays one
    // pixel thick, and the area grows by exactly one. Example: pending x 5..7 on row 3; a dot at
    // (8,3) gives 4×1, area 4 = 3 + 1, so it joins. A dot at (8,4) gives 4×2 and starts a new run.
    // A dot already inside leaves the area at 3, so the run is flushed and restarted.
    void plot(int x, int y, QRgb rgb)
    {
        const QRect dot(x, y, 1, 1);
        const QRect joined = m_pending.united(dot);
        const bool continues = !m_pending.isNull() && rgb == m_pendingRgb
            && (joined.width() == 1 || joined.height() == 1)
            && joined.width() * joined.height() == m_pending.width() * m_pending.height() + 1;
        if (!continues) {
            flush();
            m_pending = dot;
            m_pendingRgb = rgb;
        } else {
            m_pending = joined;
        }
    }

private:
    // Resetting to a null rectangle keeps a later flush from filling the same pixels again.
    void flush()
    {
        if (!m_pending.isNull())
            m_painter.fillRect(m_pending, QColor(m_pendingRgb));
        m_pending = QRect();
    }

    QPainter& m_painter;
    QRect m_pending;
    QRgb m_pendingRgb = 0;
};

// Runs a drawing of pixel spans on the surface's back image, or on its redirection.
template<typename Draw>
void onRuns(Surface& surface, Draw&& draw)
{
    // The redirection takes priority. PainterRuns goes out of scope inside this branch, so its
    // pending run is drawn before onRuns returns.
    if (QPainter* painter = surface.redirection()) {
        PainterRuns runs(*painter);
        draw(runs);
    } else {
        ImageRuns runs(surface.image());
        draw(runs);
    }
}

// One bevel ring: top and left in one colour, bottom and right (with both far corners) in the other.
template<typename Runs>
void bevel(Runs& runs, const Rect& r, int flags, QRgb topLeft, QRgb bottomRight)
{
    // Example for rect (0,0,10,10): the top row is x 0..8 at y 0 and the left column is y 0..8 at
    // x 0. The bottom row is x 0..9 at y 9 and the right column is y 0..9 at x 9, so corners (9,0)
    // and (0,9) take the bottom-right colour.
    if (flags & BF_TOP)
        runs.horizontal(r.left, r.right - 2, r.top, topLeft);
    if (flags & BF_LEFT)
        runs.vertical(r.left, r.top, r.bottom - 2, topLeft);
    if (flags & BF_BOTTOM)
        runs.horizontal(r.left, r.right - 1, r.bottom - 1, bottomRight);
    if (flags & BF_RIGHT)
        runs.vertical(r.right - 1, r.top, r.bottom - 1, bottomRight);
}

// escapement is kept in tenths of a degree as the caller gave it; the QFont itself is not rotated.
struct CreatedFont
{
    QFont font;
    int escapement;
};

// Entries stay until DeleteObject removes them, whatever surface selected them.
QHash<FontHandle, CreatedFont>& createdFonts()
{
    static QHash<FontHandle, CreatedFont> fonts;
    return fonts;
}

const char* const selectedFontProperty = "quorvexSelectedFont";

// QPointer makes a destroyed capture window read as null instead of dangling.
QPointer<QWidget>& captureWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

bool DrawEdge(Surface& surface, const Rect& rect, int edge, int flags)
{
    const QRgb light3D = surface.color(SystemColor::Light3D).rgb();
    const QRgb highlight = surface.color(SystemColor::ButtonHighlight).rgb();
    const QRgb shadow = surface.color(SystemColor::ButtonShadow).rgb();
    const QRgb darkShadow = surface.color(SystemColor::DarkShadow3D).rgb();
    onRuns(surface, [&](auto& runs) {
        // When both raised and sunken bits are set for a ring, raised wins.
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
            if (edge & BDR_RAISEDOUTER)
                bevel(runs, rect, flags, light3D, darkShadow);
            else
                bevel(runs, rect, flags, shadow, highlight);
        }
        // The inner ring sits one pixel inside on every side. EDGE_SUNKEN (10), for example, draws
        // shadow/highlight outside and dark shadow/light 3D inside.
        const Rect inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
            if (edge & BDR_RAISEDINNER)
                bevel(runs, inner, flags, highlight, shadow);
            else
                bevel(runs, inner, flags, darkShadow, light3D);
        }
    });
    return true;
}

int DrawText(Surface& surface, const QString& text, const Rect& rect, int format)
{
    const QFont font = surface.drawingFont();
    const QFontMetrics metrics(font);
    const QRect clip(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    // The plain-area path runs only on the back image and a non-empty clip. If drawOnPlainArea
    // returns false, drawing falls through to the painter path below.
    if (!surface.redirection() && clip.isValid()) {
        // A caption on a plain background is copied from the tile it was drawn on once.
        const QRgb pen = surface.color(surface.ForeColor()).rgb();
        const bool drawn = detail::drawOnPlainArea(
            surface.image(), clip, font, {text, format, QPoint(), pen, QSize(), 0},
            [&](QPainter& painter, const QColor& colour) {
                painter.setFont(font);
                painter.setPen(colour);
                const QStringList lines = detail::textLines(text);
                for (int i = 0; i < lines.size(); ++i) {
                    const detail::ShapedLine& line = detail::shapedLine(font, lines[i]);
                    // Inside the callback, coordinates are relative to the rectangle's top-left:
                    // width 100 and advance 40, centred, gives x = 30.
                    int x = 0;
                    if (format & DT_CENTER)
                        x = (rect.right - rect.left - line.advance) / 2;
                    else if (format & DT_RIGHT)
                        x = rect.right - rect.left - line.advance;
                    painter.drawStaticText(QPoint(x, i * metrics.height()), line.text);
                }
            });
        // The returned height counts every line, including lines that fall outside the clip.
        if (drawn)
            return metrics.height() * int(detail::textLines(text).size());
    }
    SurfacePainter painter(surface);
    painter->setFont(painter.deviceFont(font));
    painter->setPen(surface.color(surface.ForeColor()));
    // IntersectClip keeps any clip the surface painter already has, so text cannot leave the
    // surface's own clip.
    painter->setClipRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                         Qt::IntersectClip);
    const QStringList lines = detail::textLines(text);
    const int lineHeight = metrics.height();
    for (int i = 0; i < lines.size(); ++i) {
        const detail::ShapedLine& line = detail::shapedLine(font, lines[i]);
        int x = rect.left;
        if (format & DT_CENTER)
            x = rect.left + (rect.right - rect.left - line.advance) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - line.advance;
        // drawStaticText places the line by its top-left corner, while drawText places it by its
        // baseline; that is why the redirected branch adds the ascent.
        const QPoint topLeft(x, rect.top + i * lineHeight);
        // Shaped lines belong to the back image's font; another device lays its text out anew.
        if (painter.redirected())
            painter->drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), lines[i]);
        else
            painter->drawStaticText(topLeft, line.text);
    }
    return lineHeight * int(lines.size());
}

bool Rectangle(Surface& surface, int left, int top, int right, int bottom)
{
    // Corners are normalised, so swapped arguments draw the same rectangle.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // A rectangle less than one pixel wide or high draws nothing but still reports success.
    if (right - left < 1 || bottom - top < 1)
        return true;
    const bool filled = surface.FillStyle() == Surface::Solid;
    const QRgb fill = filled ? surface.color(surface.FillColor()).rgb() : 0;
    const QRgb pen = surface.color(surface.ForeColor()).rgb();
    onRuns(surface, [&](auto& runs) {
        // The fill stops inside the outline. For (0,0,5,4) the outline covers x 0..4 on rows 0 and
        // 3, and the fill covers x 1..3 on rows 1..2.
        if (filled)
            runs.block(left + 1, top + 1, right - 2, bottom - 2, fill);
        runs.horizontal(left, right - 1, top, pen);
        runs.horizontal(left, right - 1, bottom - 1, pen);
        runs.vertical(left, top, bottom - 1, pen);
        runs.vertical(right - 1, top, bottom - 1, pen);
    });
    return true;
}

QPoint MoveToEx(Surface& surface, int x, int y)
{
    const QPoint previous = surface.penPosition();
    surface.setPenPosition(QPoint(x, y));
    return previous;
}

bool LineTo(Surface& surface, int x, int y)
{
    // Bresenham from the pen to the end point, which is left undrawn.
    const QRgb pen = surface.color(surface.ForeColor()).rgb();
    onRuns(surface, [&](auto& runs) {
        int x0 = surface.penPosition().x();
        int y0 = surface.penPosition().y();
        // Borders and frames are straight: one span, the same pixels Bresenham plots.
        if (y0 == y && x0 != x) {
            // The end point is excluded in both directions. From (10,5) to (4,5) the span is x
            // 5..10; from (4,5) to (10,5) it is x 4..9.
            runs.horizontal(x0 < x ? x0 : x + 1, x0 < x ? x - 1 : x0, y, pen);
            return;
        }
        if (x0 == x && y0 != y) {
            runs.vertical(x, y0 < y ? y0 : y + 1, y0 < y ? y - 1 : y0, pen);
            return;
        }
        // dy is negative, so one error term handles both axes; the loop ends before the end point
        // is plotted, and a zero-length line plots nothing.
        const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        int error = dx + dy;
        while (x0 != x || y0 != y) {
            runs.plot(x0, y0, pen);
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    });
    // The pen moves to the undrawn end point, so a following LineTo starts there and draws it as
    // its first pixel.
    surface.setPenPosition(QPoint(x, y));
    return true;
}

FontHandle CreateFontIndirect(const LogFont& logFont)
{
    // Handles count up from 0x1000 and are never reused, not even after DeleteObject.
    static FontHandle next = 0x1000;
    // An empty face name takes the application font's family.
    QFont font(logFont.faceName.isEmpty() ? QApplication::font().family() : logFont.faceName);
    // A height of 0 keeps the default size; otherwise the sign is dropped and the absolute value
    // is used as the pixel size.
    if (logFont.height != 0)
        font.setPixelSize(std::abs(logFont.height));
    const FontHandle handle = next++;
    createdFonts().insert(handle, CreatedFont{font, logFont.escapement});
    return handle;
}

FontHandle SelectObject(Surface& surface, FontHandle font)
{
    // A surface without the property converts to 0, the handle reported for the surface's own
    // font.
    const FontHandle previous = surface.property(selectedFontProperty).value<FontHandle>();
    const auto it = createdFonts().constFind(font);
    // An unknown handle (0, a deleted handle or any other) restores the surface's own font and
    // records 0.
    if (it == createdFonts().constEnd()) {
        surface.setSelectedFont(std::nullopt);
        surface.setSelectedEscapement(0);
        surface.setProperty(selectedFontProperty, QVariant::fromValue<FontHandle>(0));
    } else {
        surface.setSelectedFont(it->font);
        surface.setSelectedEscapement(it->escapement);
        surface.setProperty(selectedFontProperty, QVariant::fromValue<FontHandle>(font));
    }
    return previous;
}

// Returns false for a handle that is not in the table.
bool DeleteObject(FontHandle font) { return createdFonts().remove(font) > 0; }

// Passing null releases the current capture without grabbing anything. Passing the current window
// again does not release it before grabbing.
QWidget* SetCapture(QWidget* window)
{
    QWidget* previous = captureWindow();
    if (previous && previous != window)
        previous->releaseMouse();
    captureWindow() = window;
    if (window)
        window->grabMouse();
    return previous;
}

void ReleaseCapture()
{
    if (QWidget* window = captureWindow())
        window->releaseMouse();
    captureWindow() = nullptr;
}

QWidget* GetCapture() { return captureWindow(); }

QPoint GetCursorPos() { return QCursor::pos(); }

// The rectangle is the widget's own area placed at its screen position; mapToGlobal uses the
// client origin.
QRect GetWindowRect(const QWidget* window) { return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()); }

QPoint ClientToScreen(const QWidget* window, QPoint point) { return window->mapToGlobal(point); }

} // namespace quorvex::gdi
