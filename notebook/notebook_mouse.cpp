// Mouse releases, the pointer and tab tooltips, keys, focus and resizing.
#include "notebook_p.h"

#include <quorvex/errors.h>

#include <QCursor>

#include <algorithm>

namespace quorvex {

qint16 NoteBookPrivate::tabAt(double x, double y) const
{
    // Tabs drawn before some were removed without a repaint are no longer there to be hit.
    const qint16 tab = shown.tabAt(x, y);
    const qint32 count = tabs ? qint32(tabs->Count()) : 0;
    return tab <= count ? tab : qint16(0);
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
    const NoteBookLayout now = layout();
    const qint32 w = now.input.width;
    const qint32 h = now.input.height;
    const qint32 band = now.tabWidth + 120;
    const qint16 b = qint16(button);
    const qint16 sh = qint16(shift);
    const qint32 px = nearest(x);
    const qint32 py = nearest(y);
    const bool across = twipsWithin(x, 0, w);
    const bool along = twipsWithin(y, 0, h);
    if ((along && (twipsWithin(x, 0, band) || twipsWithin(x, w - band, w)))
        || (across && (twipsWithin(y, 0, 120) || twipsWithin(y, h - 120, h)))) {
        Q_EMIT q->BackGroundClick(b, sh, px, py);
        return;
    }
    if (shown.arrows[0].holds(x, y)) {
        Q_EMIT q->PageTurn(NoteBook::ptPrevious);
        return;
    }
    if (shown.arrows[1].holds(x, y)) {
        Q_EMIT q->PageTurn(NoteBook::ptNext);
        return;
    }
    const qint32 top = q->PageClientTop();
    const qint32 width = q->PageClientWidth();
    const qint32 height = q->PageClientHeight();
    if (!twipsWithin(y, top, top + height))
        return;
    const qint32 left1 = q->Page1ClientLeft();
    const qint32 left2 = q->Page2ClientLeft();
    if (twipsWithin(x, left1, left1 + width + 60))
        Q_EMIT q->PageClick(1, b, sh, px, py);
    else if (twipsWithin(x, left2 - 60, left2 + width))
        Q_EMIT q->PageClick(2, b, sh, px, py);
}

void NoteBookPrivate::surfaceMouseMove(int, int, double x, double y)
{
    if (shown.arrows[0].holds(x, y) || shown.arrows[1].holds(x, y)) {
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
    // Right to left Left and Right move the way they point, as a tab bar's do.
    const int key = mirrored() && (keyCode == 37 || keyCode == 39) ? 37 + 39 - keyCode : keyCode;
    switch (key) {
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
        // Without tabs there is none to select, and no TabClick.
        if (count > 0)
            q->setSelTab(count);
        break;
    case 33: Q_EMIT q->PageTurn(NoteBook::ptPrevious); break;
    case 34: Q_EMIT q->PageTurn(NoteBook::ptNext); break;
    default: return;
    }
    // The notebook's own key: a dialog around it does not hear it.
    keyCode = 0;
}

bool NoteBookPrivate::surfaceWheel(int notches)
{
    Q_Q(NoteBook);
    // As a tab bar: away from the user selects the tab before, towards the tab after; at the
    // first or last tab the parent may scroll instead.
    const qint16 count = qint16(tabCol().Count());
    if (selTab == 0 && notches > 0)
        return false;
    const qint16 target = qint16(std::clamp<int>(selTab - notches, 1, std::max<int>(count, 1)));
    if (count == 0 || target == selTab)
        return false;
    q->setSelTab(target);
    return true;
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
        raiseResizeWhenDone();
}

} // namespace quorvex
