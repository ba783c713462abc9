#include <quorvex/private/text_p.h>

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>

namespace quorvex::detail {

QStringList textLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return QStringList{text};
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

namespace {

qint64 shapings = 0;

// The lines of one font, the last font asked for remembered: a repaint uses one or two fonts.
// Keyed by the font's key, which holds every attribute that changes the shapes (bold included).
template<typename Value>
class PerFont
{
public:
    QHash<QString, Value>& lines(const QFont& font)
    {
        if (!m_lines || !(font == m_lastFont)) {
            m_lastFont = font;
            m_lines = &m_fonts[font.key()];
        }
        // A bounded cache: captions typed by users must not grow it without end.
        if (m_lines->size() > limit)
            m_lines->clear();
        return *m_lines;
    }

private:
    static constexpr qsizetype limit = 4096;
    QHash<QString, QHash<QString, Value>> m_fonts;
    QFont m_lastFont;
    QHash<QString, Value>* m_lines = nullptr;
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
    static PerFont<int> fonts;
    QHash<QString, int>& lines = fonts.lines(font);
    auto it = lines.constFind(line);
    if (it != lines.constEnd())
        return *it;
    ++shapings;
    const int advance = QFontMetrics(font).horizontalAdvance(line);
    lines.insert(line, advance);
    return advance;
}

qint64 textShapings() { return shapings; }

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
