// The notebook's layout and the full repaint: border, pages, binder rings, tabs and arrows.
#include "notebook_p.h"

#include <quorvex/errors.h>
#include <quorvex/private/text_p.h>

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

NoteBookLayout layoutTabs(const NoteBookLayoutInput& in)
{
    NoteBookLayout l;
    l.input = in;
    l.tabWidth = in.letterHeight + 120;
    // Margins of the tab column and 135 beside the pages, 120 between them at the spine.
    l.pageWidth = intDiv(in.width - (2 * l.tabWidth + 390), 2);
    l.pageHeight = in.height - 270;
    l.page1Left = l.tabWidth + 135;
    l.page2Left = l.tabWidth + l.pageWidth + 255;

    // One column of tabs down the page, whichever side each stands on; nothing keeps it within
    // the page.
    const qint32 rightX = 2 * l.pageWidth + l.tabWidth + 255;
    const qint32 breadth = in.captionHeight + 120;
    qint32 y = 135;
    for (std::size_t i = 0; i < in.captionWidths.size(); ++i) {
        const qint32 t = qint32(i) + 1;
        const qint32 length = in.captionWidths[i] + 120;
        NoteBookTab tab;
        tab.left = t <= in.selTab;
        tab.open = tab.left ? t == in.selTab : t == in.selTab + 1;
        tab.rect = TwipRect{tab.left ? 135 : rightX, y, breadth, length};
        l.tabs.push_back(tab);
        y += length;
    }

    // In the bottom outer corners, standing on the pages' bottom border.
    l.arrows[0] = TwipRect{l.tabWidth + 150, l.pageHeight, 165, 135};
    l.arrows[1] = TwipRect{l.page2Left + l.pageWidth - 165, l.pageHeight, 165, 135};
    return l;
}

qint16 NoteBookLayout::tabAt(double x, double y) const
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].rect.holds(x, y))
            return qint16(i + 1);
    return 0;
}

NoteBookLayout NoteBookPrivate::layout() const
{
    ++layoutRuns;
    const Surface& s = *surface;
    // The letter is measured again only when the surface's font changed.
    const QFont drawingFont = s.drawingFont();
    if (drawingFont != measuredFont) {
        measuredFont = drawingFont;
        measuredLetterHeight = nearest(s.TextHeight(QStringLiteral("A")));
    }
    NoteBookLayoutInput in;
    in.width = nearest(s.ScaleWidth());
    in.height = nearest(s.ScaleHeight());
    in.letterHeight = measuredLetterHeight;
    const QFontMetrics measure(measuringFont);
    in.captionHeight = nearest(pixelsToTwips(measure.height()));
    const qint32 count = tabs ? qint32(tabs->Count()) : 0;
    in.captionWidths.reserve(std::size_t(count));
    for (qint32 t = 1; t <= count; ++t) {
        const auto tab = tabs->at(t);
        // Measured once per caption and font: every repaint and hit test lays the tabs out.
        const int advance = tab ? detail::lineAdvance(measuringFont, tab->Name()) : 0;
        in.captionWidths.push_back(nearest(pixelsToTwips(advance)));
    }
    in.selTab = selTab;
    return layoutTabs(in);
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
    // This repaint is the one a change of the tabs left owed.
    d->surface->dropOwedDrawing();
    guard(d->module, QStringLiteral("Refresh"), [&] {
        Surface& s = *d->surface;
        // The tabs' face, set before anything is measured.
        QFont face = s.font();
        face.setFamily(QStringLiteral("Arial"));
        s.setFont(face);
        // What this repaint draws is what the hit tests find until the next one.
        d->shown = d->layout();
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
        d->syncPageWidgets();
    });
}

void NoteBookPrivate::drawBorder()
{
    guard(module, QStringLiteral("DrawBorder"), [&] {
        Surface& s = *surface;
        const qint32 w = shown.input.width;
        const qint32 h = shown.input.height;
        s.setForeColor(foreColor);
        s.Line(visualX(0), 0, visualX(w), h, backColor, Surface::FilledBox);
        if (borderStyle != bdrFixedSingle)
            return;
        s.Line(visualX(0), 0, visualX(0), h, SystemColor::ButtonHighlight);
        s.Line(visualX(0), 0, visualX(w), 0, SystemColor::ButtonHighlight);
        s.Line(visualX(w - 15), 0, visualX(w - 15), h, SystemColor::ButtonShadow);
        s.Line(visualX(0), h - 15, visualX(w), h - 15, SystemColor::ButtonShadow);
    });
}

void NoteBookPrivate::drawPages()
{
    guard(module, QStringLiteral("DrawPages"), [&] {
        Surface& s = *surface;
        s.setForeColor(foreColor);
        const qint32 pw = shown.pageWidth;
        const qint32 ph = shown.pageHeight;
        const qint32 t = shown.pageTop;
        for (const qint32 l : {shown.page1Left, shown.page2Left}) {
            s.Line(visualX(l), t, visualX(l + pw), t + ph, pageColor, Surface::FilledBox);
            s.Line(visualX(l), t, visualX(l), t + ph, black);
            s.Line(visualX(l), t, visualX(l + pw), t, black);
            s.Line(visualX(l + pw), t, visualX(l + pw), t + ph, black);
            s.Line(visualX(l), t + ph, visualX(l + pw), t + ph, black);
        }
    });
}

void NoteBookPrivate::drawBinders()
{
    guard(module, QStringLiteral("DrawBinders"), [&] {
        Surface& s = *surface;
        const qint32 t = shown.pageTop;
        const qint32 ph = shown.pageHeight;
        const qint32 r1 = shown.page1Left + shown.pageWidth;
        const qint32 page2Left = shown.page2Left;
        const qint32 half = intDiv(ph, 2);
        s.setForeColor(getForeColor());
        s.setFillStyle(Surface::Solid);
        for (const qint32 y : {t + 120, t + half + 120, t + ph - 120}) {
            s.Circle(visualX(r1 - 120), y, 60);
            s.Circle(visualX(page2Left + 120), y, 60);
        }
        s.setFillStyle(Surface::Transparent);
        const qint32 x1 = r1 - 165;
        const qint32 x2 = page2Left + 165;
        const qint32 xm = intDiv(r1 + page2Left, 2);
        for (const qint32 yt : {t + 75, t + half + 75, t + ph - 165}) {
            const qint32 yb = yt + 90;
            const qint32 h = intDiv(yb - yt, 2);
            s.Line(visualX(x1), yt, visualX(x2), yb, SystemColor::ButtonFace, Surface::FilledBox);
            s.Line(visualX(x1), yt, visualX(x2), yb, black, Surface::Box);
            s.Line(visualX(xm), yt, visualX(xm - h), yt + h, black);
            s.Line(visualX(xm - h), yt + h, visualX(xm), yb, black);
        }
    });
}

void NoteBookPrivate::drawTabs()
{
    Q_Q(NoteBook);
    guard(module, QStringLiteral("DrawTabs"), [&] {
        Surface& s = *surface;
        const std::shared_ptr<CNBTabCol> collection = tabs ? tabs : q->Tabs();
        CNBTabCol& tabList = *collection;
        const std::vector<NoteBookTab> places = shown.tabs;
        const int count = int(places.size());
        for (int t = 1; t <= count; ++t) {
            const NoteBookTab& place = places[std::size_t(t) - 1];
            const TwipRect& r = place.rect;
            // Tabs below the surface keep their places for the hit tests; there is nothing to draw.
            if (r.top > shown.input.height)
                continue;
            const auto tab = tabList.at(t);
            const QString caption = tab ? tab->Name() : QString();
            const qint32 x = r.left;
            const qint32 y = r.top;
            const qint32 xr = place.left ? x + r.width + 15 : x + r.width;
            const qint32 yb = y + r.height;
            s.Line(visualX(x), y, visualX(xr), yb - 15, pageColor, Surface::FilledBox);
            if (place.left) {
                s.Line(visualX(x), y, visualX(x), yb - 15, black);
                s.Line(visualX(x), y, visualX(xr + 15), y, black);
                // The selected tab opens into the left page.
                s.Line(visualX(xr), y + 15, visualX(xr), yb - 15, place.open ? pageColor : black);
                s.Line(visualX(x), yb - 15, visualX(xr + 15), yb - 15, black);
            } else {
                // The tab after the selected one opens into the right page.
                s.Line(visualX(x), y, visualX(x), yb - 15, place.open ? pageColor : black);
                s.Line(visualX(x), y, visualX(xr + 15), y, black);
                s.Line(visualX(xr), y + 15, visualX(xr), yb - 15, black);
                s.Line(visualX(x), yb - 15, visualX(xr + 15), yb - 15, black);
            }
            // Right to left a tab stands on the other side: its caption is written as that side's.
            drawTabText(caption, visualLeft(x, r.width), y, r.width, place.left != mirrored());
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
        // Glyphs sit on whole pixels, placed by the same rounding as every edge.
        const TwipRect& previous = shown.arrows[0];
        const TwipRect& next = shown.arrows[1];
        // Right to left each arrow stands mirrored and points the other way, as the pages turn.
        const auto glyphLeft = [&](const TwipRect& r) {
            return pixelsToTwips(visualPixels(QRect(twipPixel(r.left), 0, previousGlyph().width(), 1)).x());
        };
        s.PaintImage(mirrored() ? nextGlyph() : previousGlyph(), glyphLeft(previous),
                     pixelsToTwips(twipPixel(previous.top)));
        s.PaintImage(mirrored() ? previousGlyph() : nextGlyph(), glyphLeft(next), pixelsToTwips(twipPixel(next.top)));
    });
}

void NoteBookPrivate::drawFocus()
{
    if (!surface->hasFocus())
        return;
    // The focus frame marks the selected tab, or the first one while none is selected.
    const qint16 marked = selTab >= 1 ? selTab : qint16(1);
    if (marked > qint16(shown.tabs.size()))
        return;
    const TwipRect& r = shown.tabs[std::size_t(marked) - 1].rect;
    const QRect frame(QPoint(twipPixel(r.left) + 2, twipPixel(r.top) + 2),
                      QPoint(twipPixel(r.left + r.width) - 2, twipPixel(r.top + r.height) - 3));
    drawFocusFrame(frame);
}

} // namespace quorvex
