// What both lists measure the same way: rectangles in twips, and captions fitted to a column
// with "...".
#include "listcommon_p.h"

#include <quorvex/private/childgeometry_p.h>
#include <quorvex/units.h>

#include <QWidget>

#include <algorithm>

namespace quorvex::lists {

QRect toPixels(const TwipRect& r)
{
    return twipsToPixelRect(double(r.left), double(r.top), double(r.width), double(r.height));
}

TwipRect twipGeometry(const QWidget* widget)
{
    const QRect g = widget->geometry();
    return {qint64(g.x()) * twipsPerPixel, qint64(g.y()) * twipsPerPixel, qint64(g.width()) * twipsPerPixel,
            qint64(g.height()) * twipsPerPixel};
}

void moveTwips(QWidget* widget, const TwipRect& r)
{
    const QRect target = toPixels(r);
    if (widget->geometry() != target)
        widget->setGeometry(target);
}

QString formatCaption(const QFontMetrics& metrics, const QString& text, double w)
{
    const auto widthOf = [&](const QString& s) { return double(metrics.horizontalAdvance(s)) * twipsPerPixel; };
    const double limit = w - 300 - 360;
    if (widthOf(text) < limit)
        return text;
    const double room = limit - widthOf(QStringLiteral("..."));
    // Cut points: after each whole character, so a surrogate pair is kept or dropped together.
    QList<int> cuts;
    cuts.reserve(text.size() + 1);
    cuts.append(0);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        cuts.append(i + 1);
    }
    // The longest prefix that fits; the empty one always ends the cut.
    int lo = 0;
    int hi = int(cuts.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (widthOf(text.left(cuts[mid])) > room)
            hi = mid - 1;
        else
            lo = mid;
    }
    return text.left(cuts[lo]) + QStringLiteral("...");
}

} // namespace quorvex::lists
