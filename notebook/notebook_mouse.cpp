// Mouse releases, the pointer and tab tooltips, keys, focus and resizing.
#include "notebook_p.h"

#include <quorvex/errors.h>

#include <QCursor>

namespace quorvex {

namespace {

// Whether a point lies in a twip range, both ends included, compared in pixels rounded as drawn.
bool within(double point, double from, double to)
{
    const qint32 p = twipPixel(point);
    return p >= twipPixel(from) && p <= twipPixel(to);
}

} // namespace

qint16 NoteBookPrivate::tabAt(double x, double y) const
{
    const qint32 count = tabs ? qint32(tabs->Count()) : 0;
    const qint32 known = std::min(count, qint32(tabRects.size()));
    for (qint32 i = 0; i < known; ++i) {
        const TwipRect& r = tabRects[std::size_t(i)];
        // A tab not painted yet has no place to be hit.
        if (r.width == 0)
            continue;
        if (within(x, r.left, r.left + r.width) && within(y, r.top, r.top + r.height))
            return qint16(i + 1);
    }
    return 0;
}

bool NoteBookPrivate::inArrow(int which, double x, double y) const
{
    const TwipRect& r = arrowRects[std::size_t(which)];
    if (r.width == 0)
        return false;
    return within(x, r.left, r.left + r.width) && within(y, r.top, r.top + r.height);
}

void NoteBookPrivate::surfaceMouseUp(int button, int shift, double x, double y)
{
    Q_Q(NoteBook);
    const qint16 tab = tabAt(x, y);
    if (tab != 0) {
        if (button == 1)
            q->setSelTab(tab);
        return;
    }
    const qint32 w = surfaceWidth();
    const qint32 h = surfaceHeight();
    const qint32 band = tabWidth() + 120;
    const qint16 b = qint16(button);
    const qint16 sh = qint16(shift);
    const qint32 px = nearest(x);
    const qint32 py = nearest(y);
    const bool across = within(x, 0, w);
    const bool along = within(y, 0, h);
    if ((along && (within(x, 0, band) || within(x, w - band, w)))
        || (across && (within(y, 0, 120) || within(y, h - 120, h)))) {
        Q_EMIT q->BackGroundClick(b, sh, px, py);
        return;
    }
    if (inArrow(0, x, y)) {
        Q_EMIT q->PageTurn(NoteBook::ptPrevious);
        return;
    }
    if (inArrow(1, x, y)) {
        Q_EMIT q->PageTurn(NoteBook::ptNext);
        return;
    }
    const qint32 top = q->PageClientTop();
    const qint32 width = q->PageClientWidth();
    const qint32 height = q->PageClientHeight();
    if (!within(y, top, top + height))
        return;
    const qint32 left1 = q->Page1ClientLeft();
    const qint32 left2 = q->Page2ClientLeft();
    if (within(x, left1, left1 + width + 60))
        Q_EMIT q->PageClick(1, b, sh, px, py);
    else if (within(x, left2 - 60, left2 + width))
        Q_EMIT q->PageClick(2, b, sh, px, py);
}

void NoteBookPrivate::surfaceMouseMove(int, int, double x, double y)
{
    if (inArrow(0, x, y) || inArrow(1, x, y)) {
        surface->setMouseIcon(QCursor(Qt::PointingHandCursor));
        return;
    }
    surface->setMousePointer(Surface::Default);
    const qint16 tab = tabAt(x, y);
    if (tab != 0) {
        if (tab == tipTab)
            return;
        const auto element = tabCol().at(tab);
        surface->setToolTipText(element ? element->ToolTipText() : QString());
        tipTab = tab;
        return;
    }
    tipTab = 0;
    surface->setToolTipText(QString());
}

void NoteBookPrivate::surfaceKeyDown(int& keyCode, int shift)
{
    Q_Q(NoteBook);
    // The keys of a tab bar: arrows step through the tabs, Home and End go to the ends, Page Up
    // and Page Down turn pages as the arrows on the pages do.
    if (shift & 4)
        return;
    const qint16 count = qint16(tabCol().Count());
    switch (keyCode) {
    case 37: // Left
    case 38: // Up
        if (selTab > 1)
            q->setSelTab(selTab - 1);
        break;
    case 39: // Right
    case 40: // Down
        if (selTab < count)
            q->setSelTab(selTab + 1);
        break;
    case 36: // Home
        if (count > 0)
            q->setSelTab(1);
        break;
    case 35: // End
        q->setSelTab(count);
        break;
    case 33: Q_EMIT q->PageTurn(NoteBook::ptPrevious); break;
    case 34: Q_EMIT q->PageTurn(NoteBook::ptNext); break;
    default: return;
    }
}

void NoteBookPrivate::surfaceGotFocus() { q_func()->Refresh(); }

void NoteBookPrivate::surfaceLostFocus() { q_func()->Refresh(); }

void NoteBookPrivate::controlResized()
{
    Q_Q(NoteBook);
    // The host's resize handler reports nothing: each step that fails is skipped.
    tolerate([&] { tabCol(); });
    const auto alive = lifeline();
    tolerate([&] { q->Refresh(); });
    if (alive)
        tolerate([&] { Q_EMIT q->Resize(); });
}

} // namespace quorvex
