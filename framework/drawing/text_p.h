#ifndef QUORVEX_TEXT_P_H
#define QUORVEX_TEXT_P_H

#include <quorvex/quorvex_export.h>

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QStaticText>
#include <QStringList>

#include <cmath>
#include <functional>

class QPaintDevice;
class QPainter;

namespace quorvex::detail {

/// The device pixel where a logical pixel edge falls at a device pixel ratio: logical pixel x
/// covers the device pixels from devicePixelEdge(x) to devicePixelEdge(x + 1) - 1.
inline int devicePixelEdge(int logical, qreal ratio)
{
    return ratio == 1 ? logical : int(std::floor(logical * ratio + 0.5));
}
/// The device pixels a rectangle of logical pixels covers.
inline QRect deviceRect(const QRect& logical, qreal ratio)
{
    return QRect(
        QPoint(devicePixelEdge(logical.left(), ratio), devicePixelEdge(logical.top(), ratio)),
        QPoint(devicePixelEdge(logical.right() + 1, ratio) - 1, devicePixelEdge(logical.bottom() + 1, ratio) - 1));
}
/// A whole ratio (1, 2, 3…), or 0: copies of ready tiles need every logical pixel to be the same
/// square of device pixels wherever it stands.
inline int wholeRatio(qreal ratio)
{
    const int whole = int(std::lround(ratio));
    return whole >= 1 && qFuzzyCompare(ratio, qreal(whole)) ? whole : 0;
}

/// True when a text holds no CR or LF: one line, measured and drawn as it stands.
inline bool isOneLine(QStringView text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}
/// The lines of a text broken at CR LF, CR or LF only.
QStringList textLines(const QString& text);

/// A line shaped once for a font and kept: the same day numbers, weekday names and captions
/// are drawn on every repaint.
struct ShapedLine
{
    QStaticText text;
    int advance = 0;
};
const ShapedLine& shapedLine(const QFont& font, const QString& line);

/// The advance of a line in a font, measured once per font and line: captions are measured at
/// every layout.
int lineAdvance(const QFont& font, const QString& line);

/// How many lines were shaped or measured so far (not taken from the caches); the tests bound
/// the cost of a repaint with it.
QUORVEX_AUTOTEST_EXPORT qint64 textShapings();

/// What a text tile is drawn from besides the font: the text, how it is placed, its colour,
/// and (filled in by drawOnPlainArea) the tile's size and the colour under it.
struct TextTileKey
{
    QString text;
    int placement = 0; ///< the caller's alignment flags
    QPoint origin;     ///< where the text starts in the tile
    QRgb pen = 0;
    QSize size;
    QRgb back = 0;
    int ratio = 1; ///< filled in: the image's whole device pixel ratio
    friend bool operator==(const TextTileKey&, const TextTileKey&) = default;
    friend size_t qHash(const TextTileKey& k, size_t seed = 0)
    {
        return qHashMulti(seed, k.text, k.placement, k.origin.x(), k.origin.y(), k.pen, k.size.width(), k.size.height(),
                          k.back, k.ratio);
    }
};

/// Text within an area of the image, as `draw` paints it in the key's pen colour on a painter
/// whose origin is the area's top-left corner: copied from a tile drawn once for that text,
/// placement, colour and background, so the same caption on every repaint is not drawn glyph by
/// glyph. The tile covers the area when it is all one colour and small, else only the pixels the
/// text inks (as drawInkOnPlainArea, the area as the reach). False, with nothing drawn, when those
/// are not one colour, or the image's device pixel ratio is not whole: the caller draws. Areas
/// are in the image's logical pixels.
bool drawOnPlainArea(QImage& image, const QRect& area, const QFont& font, TextTileKey key,
                     const std::function<void(QPainter&, const QColor&)>& draw);

/// Text drawn by `draw` in the key's pen colour at `origin` of the image (the painter's origin),
/// reaching no further than `reach` around it (`draw` must ink the same pixels in any colour): copied from a tile when every pixel it inks is one colour; false, with
/// nothing drawn, when they are not (or the ink may go beyond the reach): the caller draws.
bool drawInkOnPlainArea(QImage& image, const QPoint& origin, const QRect& reach, const QFont& font,
                        const TextTileKey& key, const std::function<void(QPainter&, const QColor&)>& draw);

/// The font that has, on `device`, the size in logical units that `font` has on a device of
/// `dpi` dots per inch. A painter resolves point sizes at its device's resolution; drawing
/// screen pixels onto a printer leaves the scaling to the painter's transform instead.
QFont fontForDevice(const QFont& font, int dpi, const QPaintDevice* device);

} // namespace quorvex::detail

#endif
