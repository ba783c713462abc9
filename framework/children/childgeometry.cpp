#include <quorvex/private/childgeometry_p.h>
#include <quorvex/units.h>

namespace quorvex {

namespace {
// A widget can be no larger than this; beyond it a coordinate would not fit a pixel position.
int snappedPixel(double twips)
{
    return nearest(qBound(-double(QWIDGETSIZE_MAX), twipsToPixels(twips), double(QWIDGETSIZE_MAX)));
}
} // namespace

QRect twipsToPixelRect(double left, double top, double width, double height)
{
    const int x = snappedPixel(left);
    const int y = snappedPixel(top);
    const int right = snappedPixel(left + qMax(0.0, width));
    const int bottom = snappedPixel(top + qMax(0.0, height));
    return QRect(x, y, right - x, bottom - y);
}

void moveTwips(QWidget* child, double left, double top, double width, double height)
{
    const QRect target = twipsToPixelRect(left, top, width, height);
    if (child->geometry() != target)
        child->setGeometry(target);
}

double leftTwips(const QWidget* child) { return pixelsToTwips(child->x()); }
double topTwips(const QWidget* child) { return pixelsToTwips(child->y()); }
double widthTwips(const QWidget* child) { return pixelsToTwips(child->width()); }
double heightTwips(const QWidget* child) { return pixelsToTwips(child->height()); }

} // namespace quorvex
