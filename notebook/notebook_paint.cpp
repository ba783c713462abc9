// The page metrics and the full repaint: border, pages, binder rings, tabs and arrows.
#include "notebook_p.h"

#include <quorvex/errors.h>

#include <QFontMetrics>

namespace quorvex {

namespace {

constexpr OleColor black = 0x000000;

// The page-turn arrow pointing left, 11 × 9 pixels: the columns each row covers.
QImage arrowGlyph(bool pointsLeft)
{
    static const int spans[9][2] = {{4, 4}, {3, 4}, {2, 4}, {1, 10}, {0, 10}, {1, 10}, {2, 4}, {3, 4}, {4, 4}};
    QImage glyph(11, 9, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    for (int row = 0; row < 9; ++row)
        for (int column = spans[row][0]; column <= spans[row][1]; ++column)
            glyph.setPixel(pointsLeft ? column : 10 - column, row, qRgb(0, 0, 0));
    return glyph;
}

const QImage& previousGlyph()
{
    static const QImage glyph = arrowGlyph(true);
    return glyph;
}

const QImage& nextGlyph()
{
    static const QImage glyph = arrowGlyph(false);
    return glyph;
}

} // namespace

qint32 NoteBookPrivate::surfaceWidth() const { return nearest(surface->ScaleWidth()); }

qint32 NoteBookPrivate::surfaceHeight() const { return nearest(surface->ScaleHeight()); }

qint32 NoteBookPrivate::tabWidth() const
{
    return guarded(module, QStringLiteral("TabWidth"),
                   [&] { return nearest(surface->TextHeight(QStringLiteral("A")) + 120); });
}

qint32 NoteBookPrivate::pageWidth() const
{
    return guarded(module, QStringLiteral("PageWidth"),
                   [&] { return intDiv(surfaceWidth() - (2 * tabWidth() + 390), 2); });
}

qint32 NoteBookPrivate::pageHeight() const
{
    return guarded(module, QStringLiteral("PageHeight"), [&] { return surfaceHeight() - 270; });
}

OleColor NoteBookPrivate::getForeColor() const
{
    return guarded(module, QStringLiteral("GetForeColor"),
                   [&] { return q_ptr->UserMode() && !enabled ? SystemColor::Light3D : foreColor; });
}

void NoteBook::Refresh()
{
    Q_D(NoteBook);
    const auto alive = d->lifeline();
    guard(d->module, QStringLiteral("Refresh"), [&] {
        Surface& s = *d->surface;
        s.setBackColor(d->backColor);
        s.setFillColor(black);
        s.Cls();
        d->drawBorder();
        d->drawPages();
        d->drawBinders();
        // A TabClick handler of the clamp after the last tab may delete the notebook.
        d->drawTabs();
        if (!alive)
            return;
        d->drawArrows();
        d->followEnabled(d->enabled);
        d->drawFocus();
        s.Refresh();
    });
}

void NoteBookPrivate::drawBorder()
{
    guard(module, QStringLiteral("DrawBorder"), [&] {
        Surface& s = *surface;
        const qint32 w = surfaceWidth();
        const qint32 h = surfaceHeight();
        s.setForeColor(foreColor);
        s.Line(0, 0, w, h, backColor, Surface::FilledBox);
        if (borderStyle != bdrFixedSingle)
            return;
        s.Line(0, 0, 0, h, SystemColor::ButtonHighlight);
        s.Line(0, 0, w, 0, SystemColor::ButtonHighlight);
        s.Line(w - 15, 0, w - 15, h, SystemColor::ButtonShadow);
        s.Line(0, h - 15, w, h - 15, SystemColor::ButtonShadow);
    });
}

void NoteBookPrivate::drawPages()
{
    guard(module, QStringLiteral("DrawPages"), [&] {
        Surface& s = *surface;
        s.setForeColor(foreColor);
        const qint32 tab = tabWidth();
        const qint32 pw = pageWidth();
        const qint32 ph = pageHeight();
        const qint32 t = pageTop();
        page1Left = tab + 135;
        page2Left = tab + pw + 255;
        for (const qint32 l : {page1Left, page2Left}) {
            s.Line(l, t, l + pw, t + ph, pageColor, Surface::FilledBox);
            s.Line(l, t, l, t + ph, black);
            s.Line(l, t, l + pw, t, black);
            s.Line(l + pw, t, l + pw, t + ph, black);
            s.Line(l, t + ph, l + pw, t + ph, black);
        }
    });
}

void NoteBookPrivate::drawBinders()
{
    guard(module, QStringLiteral("DrawBinders"), [&] {
        Surface& s = *surface;
        const qint32 t = pageTop();
        const qint32 ph = pageHeight();
        const qint32 r1 = page1Left + pageWidth();
        const qint32 half = intDiv(ph, 2);
        s.setForeColor(getForeColor());
        s.setFillStyle(Surface::Solid);
        for (const qint32 y : {t + 120, t + half + 120, t + ph - 120}) {
            s.Circle(r1 - 120, y, 60);
            s.Circle(page2Left + 120, y, 60);
        }
        s.setFillStyle(Surface::Transparent);
        const qint32 x1 = r1 - 165;
        const qint32 x2 = page2Left + 165;
        const qint32 xm = intDiv(r1 + page2Left, 2);
        for (const qint32 yt : {t + 75, t + half + 75, t + ph - 165}) {
            const qint32 yb = yt + 90;
            const qint32 h = intDiv(yb - yt, 2);
            s.Line(x1, yt, x2, yb, SystemColor::ButtonFace, Surface::FilledBox);
            s.Line(x1, yt, x2, yb, black, Surface::Box);
            s.Line(xm, yt, xm - h, yt + h, black);
            s.Line(xm - h, yt + h, xm, yb, black);
        }
    });
}

void NoteBookPrivate::drawTabs()
{
    Q_Q(NoteBook);
    guard(module, QStringLiteral("DrawTabs"), [&] {
        Surface& s = *surface;
        QFont face = s.font();
        face.setFamily(QStringLiteral("Arial"));
        s.setFont(face);
        const std::shared_ptr<CNBTabCol> collection = tabs ? tabs : q->Tabs();
        CNBTabCol& tabList = *collection;
        const qint16 count = qint16(tabList.Count());
        const QFontMetrics measure(measuringFont);
        const qint32 rightX = 2 * pageWidth() + tabWidth() + 255;
        tabRects.assign(std::size_t(count), TwipRect{});
        qint32 y = 135;
        for (qint16 t = 1; t <= count; ++t) {
            const auto tab = tabList.at(t);
            const QString caption = tab ? tab->Name() : QString();
            const qint32 length = nearest(pixelsToTwips(measure.horizontalAdvance(caption)) + 120);
            const qint32 breadth = nearest(pixelsToTwips(measure.height()) + 120);
            const bool left = t <= selTab;
            const qint32 x = left ? 135 : rightX;
            const qint32 xr = left ? x + breadth + 15 : x + breadth;
            const qint32 yb = y + length;
            tabRects[std::size_t(t) - 1] = TwipRect{x, y, breadth, length};
            // Tabs below the surface keep their places for the hit tests; there is nothing to draw.
            if (y > surfaceHeight()) {
                y += length;
                continue;
            }
            s.Line(x, y, xr, yb - 15, pageColor, Surface::FilledBox);
            if (left) {
                s.Line(x, y, x, yb - 15, black);
                s.Line(x, y, xr + 15, y, black);
                // The selected tab opens into the left page.
                s.Line(xr, y + 15, xr, yb - 15, t == selTab ? pageColor : black);
                s.Line(x, yb - 15, xr + 15, yb - 15, black);
            } else {
                // The tab after the selected one opens into the right page.
                s.Line(x, y, x, yb - 15, t == selTab + 1 ? pageColor : black);
                s.Line(x, y, xr + 15, y, black);
                s.Line(xr, y + 15, xr, yb - 15, black);
                s.Line(x, yb - 15, xr + 15, yb - 15, black);
            }
            drawTabText(caption, x, y, breadth, left);
            y += length;
        }
        // A selection past the last tab (the selected last tab was removed) moves to the new last
        // one through the full setter, which repaints and raises TabClick.
        if (count >= 1 && selTab >= 1 && selTab > count)
            q->setSelTab(count);
    });
}

void NoteBookPrivate::drawTabText(const QString& caption, qint32 x, qint32 y, qint32 breadth, bool leftSide)
{
    guard(module, QStringLiteral("DrawTabText"), [&] {
        Surface& s = *surface;
        // The caption's character height in pixels: 20 × points ÷ twips per pixel, as a
        // negative logical-font height (8.25 points give 11 pixels).
        const double points = measuringFont.pointSizeF() > 0 ? measuringFont.pointSizeF()
                                                             : measuringFont.pixelSize() * 72.0 / 96.0;
        QFont rotated = s.font();
        rotated.setFamily(QStringLiteral("Arial"));
        rotated.setPixelSize(std::max(1, std::abs(nearest(-(20.0 * points / twipsPerPixel)))));
        const auto previousFont = s.selectedFont();
        const int previousEscapement = s.selectedEscapement();
        s.setSelectedFont(rotated);
        s.setSelectedEscapement(leftSide ? 900 : 2700);
        if (leftSide) {
            s.setCurrentX(x + 60);
            s.setCurrentY(y + s.TextWidth(caption) + 60);
        } else {
            s.setCurrentX(x + breadth - 60);
            s.setCurrentY(y + 60);
        }
        s.Print(caption);
        s.setSelectedFont(previousFont);
        s.setSelectedEscapement(previousEscapement);
    });
}

void NoteBookPrivate::drawArrows()
{
    guard(module, QStringLiteral("DrawArrows"), [&] {
        Surface& s = *surface;
        const qint32 top = pageHeight();
        const qint32 previousLeft = tabWidth() + 150;
        const qint32 nextLeft = page2Left + pageWidth() - 165;
        // Glyphs sit on whole pixels, placed by the same rounding as every edge.
        s.PaintImage(previousGlyph(), pixelsToTwips(twipPixel(previousLeft)), pixelsToTwips(twipPixel(top)));
        arrowRects[0] = TwipRect{previousLeft, top, 165, 135};
        s.PaintImage(nextGlyph(), pixelsToTwips(twipPixel(nextLeft)), pixelsToTwips(twipPixel(top)));
        arrowRects[1] = TwipRect{nextLeft, top, 165, 135};
    });
}

void NoteBookPrivate::drawFocus()
{
    if (!surface->hasFocus())
        return;
    // The focus frame marks the selected tab, or the first one while none is selected.
    const qint16 marked = selTab >= 1 ? selTab : qint16(1);
    if (marked > qint16(tabRects.size()))
        return;
    const TwipRect& r = tabRects[std::size_t(marked) - 1];
    const QRect frame(QPoint(twipPixel(r.left) + 2, twipPixel(r.top) + 2),
                      QPoint(twipPixel(r.left + r.width) - 2, twipPixel(r.top + r.height) - 3));
    drawFocusFrame(frame);
}

} // namespace quorvex
