/*
 * Splits text into lines at any of the three line-break conventions. Caches each line as a
 * prepared QStaticText together with its horizontal advance, keyed by font and text.
 */
#include "text_p.h"

#include <QFontMetrics>
#include <QHash>

namespace quorvex::detail {

QStringList textLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return QStringList{text};
    QString normalised = text;
    // Replacing CRLF first makes it one break instead of two, so "a\r\nb\rc" gives a, b, c; a
    // trailing break leaves an empty last line.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

const ShapedLine& shapedLine(const QFont& font, const QString& line)
{
    static QHash<QString, ShapedLine> cache;
    // The NUL separator keeps the font key and the line text from running together into an
    // ambiguous key.
    const QString key = font.key() + QChar(0) + line;
    auto it = cache.find(key);
    if (it == cache.end()) {
        // A bounded cache: captions typed by users must not grow it without end.
        if (cache.size() > 2048)
            cache.clear();
        ShapedLine shaped;
        shaped.text.setText(line);
        shaped.text.setTextFormat(Qt::PlainText);
        shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
        shaped.text.prepare(QTransform(), font);
        shaped.advance = QFontMetrics(font).horizontalAdvance(line);
        it = cache.insert(key, shaped);
    }
    // The reference points into the cache and stays valid only until a later call inserts or
    // clears.
    return *it;
}

} // namespace quorvex::detail
