#include <quorvex/private/text_p.h>

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>

#include <map>
#include <vector>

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

// The lines of one font. A repaint switches between a few fonts (a ribbon's bold and regular
// captions): the last ones asked for are remembered, so that no font key is built per line.
// Keyed by the font's key, which holds every attribute that changes the shapes (bold included).
template<typename Value>
class PerFont
{
public:
    QHash<QString, Value>& lines(const QFont& font)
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
        QHash<QString, Value>& lines = *m_recent[i].lines;
        // A bounded cache: captions typed by users must not grow it without end.
        if (lines.size() > limit)
            lines.clear();
        return lines;
    }

private:
    static constexpr qsizetype limit = 4096;
    static constexpr std::size_t recentFonts = 4;
    struct Recent
    {
        QFont font;
        QHash<QString, Value>* lines;
    };
    // A map keeps the address of each font's lines while others are added; none is removed.
    std::map<QString, QHash<QString, Value>> m_fonts;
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
