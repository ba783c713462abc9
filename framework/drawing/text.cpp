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

const ShapedLine& shapedLine(const QFont& font, const QString& line)
{
    // Lines are kept per font; a repaint uses one or two fonts, so the last one is remembered.
    static QHash<QString, QHash<QString, ShapedLine>> fonts;
    static QFont lastFont;
    static QHash<QString, ShapedLine>* lines = nullptr;
    if (!lines || !(font == lastFont)) {
        lastFont = font;
        lines = &fonts[font.key()];
    }
    auto it = lines->find(line);
    if (it == lines->end()) {
        // A bounded cache: captions typed by users must not grow it without end.
        if (lines->size() > 2048)
            lines->clear();
        ShapedLine shaped;
        shaped.text.setText(line);
        shaped.text.setTextFormat(Qt::PlainText);
        shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
        shaped.text.prepare(QTransform(), font);
        shaped.advance = QFontMetrics(font).horizontalAdvance(line);
        it = lines->insert(line, shaped);
    }
    return *it;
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
