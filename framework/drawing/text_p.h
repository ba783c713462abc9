#ifndef QUORVEX_TEXT_P_H
#define QUORVEX_TEXT_P_H

#include <quorvex/quorvex_export.h>

#include <QFont>
#include <QStaticText>
#include <QStringList>

class QPaintDevice;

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

/// The advance of a line in a font, measured once per font and line: captions are measured at
/// every layout.
int lineAdvance(const QFont& font, const QString& line);

/// How many lines were shaped or measured so far (not taken from the caches); the tests bound
/// the cost of a repaint with it.
QUORVEX_AUTOTEST_EXPORT qint64 textShapings();

/// The font that has, on `device`, the size in logical units that `font` has on a device of
/// `dpi` dots per inch. A painter resolves point sizes at its device's resolution; drawing
/// screen pixels onto a printer leaves the scaling to the painter's transform instead.
QFont fontForDevice(const QFont& font, int dpi, const QPaintDevice* device);

} // namespace quorvex::detail

#endif
