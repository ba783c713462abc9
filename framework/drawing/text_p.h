#ifndef QUORVEX_TEXT_P_H
#define QUORVEX_TEXT_P_H

#include <QFont>
#include <QStaticText>
#include <QStringList>

namespace quorvex::detail {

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

} // namespace quorvex::detail

#endif
