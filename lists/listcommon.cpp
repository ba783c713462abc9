// What both lists measure the same way: rectangles in twips, and captions fitted to a column
// with "...".
#include "listcommon_p.h"

#include <quorvex/private/childgeometry_p.h>
#include <quorvex/units.h>

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace quorvex::lists {

// Converts child rectangles between pixels and twips for both lists, fits a caption to a column
// with a trailing "...", and paints the lists' 32 × 32 icons. Each formatCaption measurement goes
// into a CaptionWidths, so refitting the same caption and font to another width reuses it; the
// three-argument form passes a fresh one and so caches nothing between calls.
QRect toPixels(const TwipRect& r)
{
    return twipsToPixelRect(double(r.left), double(r.top), double(r.width), double(r.height));
}

TwipRect twipGeometry(const QWidget* widget)
{
    const QRect g = logicalGeometry(widget);
    return {qint64(g.x()) * twipsPerPixel, qint64(g.y()) * twipsPerPixel, qint64(g.width()) * twipsPerPixel,
            qint64(g.height()) * twipsPerPixel};
}

void moveTwips(QWidget* widget, const TwipRect& r) { setLogicalGeometry(widget, toPixels(r)); }

QString formatCaption(const QFontMetrics& metrics, const QString& text, double w)
{
    CaptionWidths widths;
    return formatCaption(metrics, text, w, widths);
}

QString formatCaption(const QFontMetrics& metrics, const QString& text, double w, CaptionWidths& widths)
{
    // Measures only when the cached width is negative, then keeps the pixel advance in twips.
    const auto widthOf = [&](double& known, const QString& s) {
        if (known < 0)
            known = double(metrics.horizontalAdvance(s)) * twipsPerPixel;
        return known;
    };
    // 300 + 360 twips are kept free: for w = 3000, a caption narrower than 2340 twips stays whole.
    const double limit = w - 300 - 360;
    if (widthOf(widths.whole, text) < limit)
        return text;
    const double room = limit - widthOf(widths.ellipsis, QStringLiteral("..."));
    // Cut points: after each whole character, so a surrogate pair is kept or dropped together.
    QList<int> cuts;
    cuts.reserve(text.size() + 1);
    cuts.append(0);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        cuts.append(i + 1);
    }
    // Prefix widths are dropped whenever the number of cut points differs from the cached one.
    if (widths.prefixes.size() != std::size_t(cuts.size()))
        widths.prefixes.assign(std::size_t(cuts.size()), -1);
    // The longest prefix that fits; the empty one always ends the cut.
    int lo = 0;
    int hi = int(cuts.size()) - 1;
    // Searches for the largest cut whose prefix width is at most room; mid rounds up so that lo
    // always advances. Cut 0 is never measured, so a column too narrow for any character yields
    // "..." alone. With five cuts, mid is 2, then 3 or 1, and so on.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (widthOf(widths.prefixes[std::size_t(mid)], text.left(cuts[mid])) > room)
            hi = mid - 1;
        else
            lo = mid;
    }
    return text.left(cuts[lo]) + QStringLiteral("...");
}

namespace {

const QColor ink(60, 60, 60);

/// Three rows, each a control drawn by `mark` (row, top) beside a grey line of text.
template<typename Mark>
Picture rowsIcon(Mark&& mark)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 3; ++row) {
        // Rows start at y = 5, 14 and 23.
        const int y = 5 + 9 * row;
        mark(p, row, y);
        p.fillRect(QRect(12, y + 3, 17, 2), QColor(120, 120, 120));
    }
    p.end();
    return Picture::fromImage(image);
}

} // namespace

Picture optionListIcon()
{
    return rowsIcon([](QPainter& p, int row, int y) {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(2, y, 7, 7));
        // Only the middle row is chosen.
        if (row == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(QRect(4, y + 2, 3, 3));
        }
    });
}

Picture checkListIcon()
{
    return rowsIcon([](QPainter& p, int row, int y) {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(QRect(2, y, 7, 7));
        // The first and last rows are ticked.
        if (row != 1) {
            p.setPen(QPen(ink, 1.5));
            p.drawPolyline(QPolygonF({QPointF(3.5, y + 3.5), QPointF(5, y + 5.5), QPointF(8, y + 1.5)}));
        }
    });
}

} // namespace quorvex::lists
