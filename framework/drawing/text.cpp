#include <quorvex/private/text_p.h>

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <cstring>
#include <optional>

#include <map>
#include <vector>

namespace quorvex::detail {

QStringList textLines(const QString& text)
{
    if (isOneLine(text))
        return QStringList{text};
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

namespace {

qint64 shapings = 0;
// Larger areas are drawn directly: a tile is memory, and a large plain area is rare.
constexpr qint64 maximumTileArea = 4096;

// The lines of one font. A repaint switches between a few fonts (a ribbon's bold and regular
// captions): the last ones asked for are remembered, so that no font key is built per line.
// Keyed by the font's key, which holds every attribute that changes the shapes (bold included).
template<typename Value, typename Key = QString, qsizetype limit = 4096>
class PerFont
{
public:
    QHash<Key, Value>& lines(const QFont& font)
    {
        std::size_t i = 0;
        while (i < m_recent.size() && !(m_recent[i].font == font))
            ++i;
        if (i == m_recent.size()) {
            if (m_recent.size() == recentFonts)
                m_recent.pop_back();
            m_recent.insert(m_recent.begin(), Recent{font, &m_fonts[font.key()]});
            i = 0;
        }
        QHash<Key, Value>& lines = *m_recent[i].lines;
        // A bounded cache: captions typed by users must not grow it without end.
        if (lines.size() > limit)
            lines.clear();
        return lines;
    }

private:
    static constexpr std::size_t recentFonts = 4;
    struct Recent
    {
        QFont font;
        QHash<Key, Value>* lines;
    };
    // A map keeps the address of each font's lines while others are added; none is removed.
    std::map<QString, QHash<Key, Value>> m_fonts;
    std::vector<Recent> m_recent;
};

} // namespace

const ShapedLine& shapedLine(const QFont& font, const QString& line)
{
    static PerFont<ShapedLine> fonts;
    QHash<QString, ShapedLine>& lines = fonts.lines(font);
    auto it = lines.find(line);
    if (it == lines.end()) {
        ++shapings;
        ShapedLine shaped;
        shaped.text.setText(line);
        shaped.text.setTextFormat(Qt::PlainText);
        shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
        shaped.text.prepare(QTransform(), font);
        shaped.advance = lineAdvance(font, line);
        it = lines.insert(line, shaped);
    }
    return *it;
}

int lineAdvance(const QFont& font, const QString& line)
{
    // Room for the captions of the largest bar: a layout of all of them finds every one.
    static PerFont<int, QString, 32768> fonts;
    QHash<QString, int>& lines = fonts.lines(font);
    auto it = lines.constFind(line);
    if (it != lines.constEnd())
        return *it;
    ++shapings;
    const int advance = QFontMetrics(font).horizontalAdvance(line);
    // The key is a copy of its own: sharing the caller's text would keep that text's memory
    // (a caption of a button long gone) alive among the memory of the buttons made after it.
    lines.insert(QString(line.constData(), line.size()), advance);
    return advance;
}

qint64 textShapings() { return shapings; }

namespace {

// Whether the visible part of an area of the image is all one colour; that colour.
bool plainColour(const QImage& image, const QRect& shown, QRgb& colour)
{
    const int stride = int(image.bytesPerLine() / 4);
    const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constBits());
    colour = pixels[shown.top() * stride + shown.left()];
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const QRgb* row = pixels + y * stride;
        for (int x = shown.left(); x <= shown.right(); ++x) {
            if (row[x] != colour)
                return false;
        }
    }
    return true;
}

// The tile of a text over a colour, drawn once and kept.
const QImage& textTile(const QFont& font, TextTileKey key, const QRect& area, QRgb back, int ratio,
                       const std::function<void(QPainter&, const QColor&)>& draw)
{
    // At most 512 tiles of 16 KiB a font (at ratio 1).
    static PerFont<QImage, TextTileKey, 512> fonts;
    QHash<TextTileKey, QImage>& tiles = fonts.lines(font);
    key.size = area.size();
    key.back = back;
    key.ratio = ratio;
    auto it = tiles.find(key);
    if (it == tiles.end()) {
        QImage tile(area.size() * ratio, QImage::Format_RGB32);
        tile.setDevicePixelRatio(ratio);
        tile.fill(back);
        QPainter painter(&tile);
        painter.translate(-area.topLeft());
        draw(painter, QColor::fromRgb(key.pen));
        painter.end();
        it = tiles.insert(key, tile);
    }
    return *it;
}

void copyTile(QImage& image, const QImage& tile, const QRect& area, const QRect& shown)
{
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        std::memcpy(bits + y * bytesPerLine + shown.left() * 4,
                    tile.constScanLine(y - area.top()) + (shown.left() - area.left()) * 4,
                    std::size_t(shown.width()) * 4);
}

bool tileable(const QImage& image, const QRect& area, qint64 largest = maximumTileArea)
{
    return qint64(area.width()) * area.height() <= largest && image.format() == QImage::Format_RGB32;
}

// The image's extent in logical pixels, at a whole ratio.
QRect logicalBounds(const QImage& image, int ratio)
{
    return QRect(0, 0, image.width() / ratio, image.height() / ratio);
}

// The text's ink copied from a tile, as drawInkOnPlainArea. Where the text is clipped to the
// reach, ink at its edge is cut there; else it may go beyond, and that text is drawn directly.
bool drawInk(QImage& image, const QPoint& origin, const QRect& reach, bool reachClips, const QFont& font,
             const TextTileKey& key, const std::function<void(QPainter&, const QColor&)>& draw)
{
    const int ratio = wholeRatio(image.devicePixelRatio());
    if (ratio == 0)
        return false;
    // Where the text puts any ink, found once: drawn black on white, every pixel it covers at
    // all shows.
    static PerFont<std::optional<QRect>, TextTileKey> inks[2];
    QHash<TextTileKey, std::optional<QRect>>& found = inks[reachClips].lines(font);
    TextTileKey inkKey = key;
    inkKey.pen = 0;
    inkKey.size = reach.size();
    inkKey.ratio = ratio;
    auto it = found.find(inkKey);
    if (it == found.end()) {
        std::optional<QRect> ink;
        // The probe is not kept: it may be larger than a tile.
        if (tileable(image, reach, 16 * maximumTileArea)) {
            QImage probe(reach.size() * ratio, QImage::Format_RGB32);
            probe.setDevicePixelRatio(ratio);
            probe.fill(Qt::white);
            QPainter painter(&probe);
            painter.translate(-reach.topLeft());
            draw(painter, Qt::black);
            painter.end();
            QRect covered;
            for (int y = 0; y < probe.height(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
                for (int x = 0; x < probe.width(); ++x) {
                    if (row[x] != 0xFFFFFFFF)
                        covered |= QRect(x, y, 1, 1);
                }
            }
            if (covered.isEmpty())
                ink = QRect();
            else if (reachClips
                     || (covered.left() > 0 && covered.top() > 0 && covered.right() < probe.width() - 1
                         && covered.bottom() < probe.height() - 1))
                ink = QRect(QPoint(covered.left() / ratio, covered.top() / ratio),
                            QPoint(covered.right() / ratio, covered.bottom() / ratio))
                          .translated(reach.topLeft());
        }
        it = found.insert(inkKey, ink);
    }
    if (!*it)
        return false;
    const QRect ink = **it;
    if (ink.isEmpty())
        return true;
    if (!tileable(image, ink))
        return false;
    const QRect area = ink.translated(origin);
    const QRect shown = deviceRect(area & logicalBounds(image, ratio), ratio);
    if (shown.isEmpty())
        return true;
    QRgb back = 0;
    if (!plainColour(image, shown, back))
        return false;
    copyTile(image, textTile(font, key, ink, back, ratio, draw), deviceRect(area, ratio), shown);
    return true;
}

} // namespace

bool drawInkOnPlainArea(QImage& image, const QPoint& origin, const QRect& reach, const QFont& font,
                        const TextTileKey& key, const std::function<void(QPainter&, const QColor&)>& draw)
{
    return drawInk(image, origin, reach, false, font, key, draw);
}

bool drawOnPlainArea(QImage& image, const QRect& area, const QFont& font, TextTileKey key,
                     const std::function<void(QPainter&, const QColor&)>& draw)
{
    const int ratio = wholeRatio(image.devicePixelRatio());
    if (ratio == 0)
        return false;
    const QRect shown = deviceRect(area & logicalBounds(image, ratio), ratio);
    if (shown.isEmpty())
        return false;
    QRgb back = 0;
    // The part the text may touch must be one colour: the tile drawn over it is then the same.
    // A large area, or one crossed by a line (a day number in the corner of its cell), may
    // still be plain where the text inks: a tile of those pixels only.
    if (!tileable(image, area) || !plainColour(image, shown, back))
        return drawInk(image, area.topLeft(), QRect(QPoint(0, 0), area.size()), true, font, key, draw);
    copyTile(image, textTile(font, key, QRect(QPoint(0, 0), area.size()), back, ratio, draw), deviceRect(area, ratio),
             shown);
    return true;
}

QFont fontForDevice(const QFont& font, int dpi, const QPaintDevice* device)
{
    // Pixel sizes are logical units on every device already.
    if (!device || font.pixelSize() > 0 || font.pointSizeF() <= 0 || device->logicalDpiY() == dpi)
        return font;
    QFont scaled(font);
    scaled.setPointSizeF(font.pointSizeF() * dpi / device->logicalDpiY());
    return scaled;
}

} // namespace quorvex::detail
