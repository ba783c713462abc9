/*
 * Places child widgets by a logical, left-to-right rectangle and mirrors them within their parent
 * when the parent lays out right-to-left. setLogicalGeometry creates one LogicalPlaces per parent
 * on first use. The parent owns it as a QObject child, and later calls find it again by object
 * name. It records each child's logical rectangle together with the rectangle actually shown. Its
 * event filter re-mirrors recorded children when the parent resizes or changes direction, and
 * forgets children that leave. logicalGeometry returns the record while the child still stands
 * where it was put; otherwise it mirrors the current geometry.
 */
#include <quorvex/private/childgeometry_p.h>
#include <quorvex/units.h>

#include <QEvent>
#include <QHash>
#include <QPointer>

namespace quorvex {

namespace {

QRect mirrored(const QRect& r, int parentWidth)
{
    // Mirroring is its own inverse: with a parent 200 wide, x 10 and width 50 become x 200-10-50 =
    // 140, and 140 maps back to 10.
    return QRect(parentWidth - r.x() - r.width(), r.y(), r.width(), r.height());
}

// A null parent counts as left-to-right, so parentless children are never mirrored.
bool rightToLeft(const QWidget* parent) { return parent && parent->layoutDirection() == Qt::RightToLeft; }

/// Watches a parent for its children placed logically: when it is resized or turns, each stands
/// where its logical place now falls.
class LogicalPlaces : public QObject
{
public:
    struct Place
    {
        QRect logical;
        QRect shown; ///< where it was put; a child moved since is read from where it stands
    };

    explicit LogicalPlaces(QWidget* parent)
        : QObject(parent)
        , m_parent(parent)
    {
        setObjectName(QStringLiteral("qt_quorvex_logical_places"));
        // The filter runs on every parent event; since it never consumes one, the parent still
        // handles them all.
        parent->installEventFilter(this);
    }

    static LogicalPlaces* of(const QWidget* parent)
    {
        // Only direct children are searched, so a LogicalPlaces belonging to a nested widget is
        // never taken for this parent's.
        return parent
            ? parent->findChild<LogicalPlaces*>(QStringLiteral("qt_quorvex_logical_places"), Qt::FindDirectChildrenOnly)
            : nullptr;
    }

    void place(QWidget* child, const QRect& logical)
    {
        const QRect shown = rightToLeft(m_parent) ? mirrored(logical, m_parent->width()) : logical;
        // Inserting again for the same child replaces its earlier record.
        m_places.insert(child, {logical, shown});
        // Skipping an unchanged geometry avoids sending the child a needless move or resize.
        if (child->geometry() != shown)
            child->setGeometry(shown);
    }

    const Place* find(const QWidget* child) const
    {
        const auto it = m_places.constFind(child);
        // The returned pointer points into the hash and is only good until the hash next changes.
        return it == m_places.constEnd() ? nullptr : &it.value();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_parent)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutDirectionChange:
            for (auto it = m_places.begin(); it != m_places.end();) {
                // Keys only come from place, which takes widgets, so the cast back is to the type
                // that was stored.
                auto* child = static_cast<QWidget*>(const_cast<QObject*>(it.key()));
                // A child reparented elsewhere no longer belongs to this record, so its entry is
                // dropped.
                if (child->parentWidget() != m_parent) {
                    it = m_places.erase(it);
                    continue;
                }
                // A child moved by other means since keeps where it was moved to.
                if (child->geometry() == it->shown) {
                    // With logical x 10, width 50 and right-to-left, resizing the parent from 200
                    // to 300 moves the child from x 140 to x 240.
                    it->shown = rightToLeft(m_parent) ? mirrored(it->logical, m_parent->width()) : it->logical;
                    if (child->geometry() != it->shown)
                        child->setGeometry(it->shown);
                }
                ++it;
            }
            break;
        // Removing a child from the parent also drops its record, so the hash never keeps a
        // pointer to a removed child.
        case QEvent::ChildRemoved: m_places.remove(static_cast<QChildEvent*>(event)->child()); break;
        default: break;
        }
        return false;
    }

private:
    QWidget* m_parent;
    QHash<const QObject*, Place> m_places;
};

// A widget can be no larger than this; beyond it a coordinate would not fit a pixel position.
int snappedPixel(double twips)
{
    // Clamping before rounding keeps huge twip values within the pixel range a widget can take.
    return nearest(qBound(-double(QWIDGETSIZE_MAX), twipsToPixels(twips), double(QWIDGETSIZE_MAX)));
}
} // namespace

QRect twipsToPixelRect(double left, double top, double width, double height)
{
    // Each edge snaps on its own: left 10, width 20 gives x = nearest(0.67) = 1 and right =
    // nearest(2) = 2, so a neighbour starting at 30 twips begins at pixel 2 and abuts.
    const int x = snappedPixel(left);
    const int y = snappedPixel(top);
    // A negative width or height counts as zero, so right never falls left of x.
    const int right = snappedPixel(left + qMax(0.0, width));
    const int bottom = snappedPixel(top + qMax(0.0, height));
    return QRect(x, y, right - x, bottom - y);
}

void setLogicalGeometry(QWidget* child, const QRect& logical)
{
    QWidget* parent = child->parentWidget();
    // Without a parent there is nothing to mirror within, so the logical rectangle is applied as
    // it is.
    if (!parent) {
        if (child->geometry() != logical)
            child->setGeometry(logical);
        return;
    }
    LogicalPlaces* places = LogicalPlaces::of(parent);
    if (!places)
        places = new LogicalPlaces(parent);
    places->place(child, logical);
}

QRect logicalGeometry(const QWidget* child)
{
    const QWidget* parent = child->parentWidget();
    // The record is trusted only while the child's geometry still equals what was shown; a child
    // moved by other means reads from where it stands.
    if (const LogicalPlaces* places = LogicalPlaces::of(parent))
        if (const auto* place = places->find(child); place && place->shown == child->geometry())
            return place->logical;
    return rightToLeft(parent) ? mirrored(child->geometry(), parent->width()) : child->geometry();
}

void moveTwips(QWidget* child, double left, double top, double width, double height)
{
    setLogicalGeometry(child, twipsToPixelRect(left, top, width, height));
}

// Only the horizontal position depends on direction; top, width and height read the same either
// way.
double leftTwips(const QWidget* child) { return pixelsToTwips(logicalGeometry(child).x()); }
double topTwips(const QWidget* child) { return pixelsToTwips(child->y()); }
double widthTwips(const QWidget* child) { return pixelsToTwips(child->width()); }
double heightTwips(const QWidget* child) { return pixelsToTwips(child->height()); }

} // namespace quorvex
