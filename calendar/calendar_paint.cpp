// Layout arithmetic and the drawing steps of a repaint. Every step draws into the surface's
// back image; the picture becomes visible at the end of Refresh.
#include "calendar_p.h"

#include <quorvex/application.h>
#include <quorvex/private/clock_p.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/errors.h>
#include <quorvex/private/gdi_p.h>

#include <QPainter>
#include <QSignalBlocker>

namespace quorvex {

using gdi::DT_CENTER;
using gdi::DT_RIGHT;

qint32 CalendarPrivate::W() const
{
    return qint32(picScreen->ScaleWidth());
}

qint32 CalendarPrivate::H() const
{
    return qint32(picScreen->ScaleHeight());
}

qint32 CalendarPrivate::captionHeight() const
{
    return guarded(Module, QStringLiteral("CaptionHeight"),
                   [&] { return nearest(picScreen->TextHeight(QStringLiteral("A")) + 4 + 2); });
}

qint32 CalendarPrivate::calendarTop() const
{
    return guarded(Module, QStringLiteral("CalendarTop"), [&] { return displayPicture ? nearest(H()) / 2 : 0; });
}

qint32 CalendarPrivate::footerTop() const
{
    return guarded(Module, QStringLiteral("GetFooterTop"),
                   [&] { return hasFooter ? nearest(H() - captionHeight() - 1) : nearest(H() - 1); });
}

qint32 CalendarPrivate::columnWidth() const
{
    return nearest(W() - 2 - 2) / 7;
}

qint32 CalendarPrivate::columnLeft(int i) const
{
    return nearest(W() - 7 * columnWidth()) / 2 + i * columnWidth();
}

void Calendar::Refresh()
{
    guard(Module, QStringLiteral("Refresh"), [&] {
        Surface& s = *d->picScreen;
        // The surface always fills the control, also when it was resized while hidden.
        if (s.geometry() != rect())
            s.setGeometry(rect());
        s.setMousePointer(Surface::Hourglass);
        s.setBackColor(d->backColor);
        s.setForeColor(d->enabled ? d->foreColor : Grey);
        const bool scrollEnabled = d->monthsInRange() > 0 ? d->enabled : false;
        if (d->HScroll->isEnabled() != scrollEnabled)
            d->HScroll->setEnabled(scrollEnabled);
        s.Cls();
        d->paintAll();
        if (!d->scrolling) {
            const qint16 months = d->monthsInRange();
            {
                // A narrowed range clamps the bar's value quietly; the synchronisation below
                // then moves it to the shown month, so the range check's choice stands.
                const QSignalBlocker quiet(d->HScroll);
                d->HScroll->setMin(0);
                d->HScroll->setMax(months);
            }
            d->HScroll->setSmallChange(1);
            if (months >= 12)
                d->HScroll->setLargeChange(12);
            else if (months != 0)
                d->HScroll->setLargeChange(months);
            d->updateScrollBar();
        }
        s.Refresh();
        s.setMousePointer(Surface::Default);
    });
}

void CalendarPrivate::paintAll()
{
    drawBorder();
    drawMonthPicture();
    drawCaption();
    drawDayHeaders();
    drawDays();
    drawFooter();
}

// A raised edge in 3-D, a plain rectangle when flat.
void CalendarPrivate::drawBox(qint32 left, qint32 top, qint32 right, qint32 bottom, int edge)
{
    if (appearance == ThreeD)
        gdi::DrawEdge(*picScreen, {left, top, right, bottom}, edge, gdi::BF_RECT);
    else
        gdi::Rectangle(*picScreen, left, top, right, bottom);
}

void CalendarPrivate::drawPicture(const Picture& picture, OleColor back, qint32 x, qint32 y, qint32 w, qint32 h)
{
    // The holder shows transparent parts of the picture in its back colour.
    QImage held(picture.size(), QImage::Format_RGB32);
    held.fill(picScreen->color(back));
    QPainter painter(&held);
    painter.drawImage(0, 0, picture.image());
    painter.end();
    picScreen->PaintImage(held, x, y, w, h, 0, 0, w, h);
}

void CalendarPrivate::drawBorder()
{
    guard(Module, QStringLiteral("DrawBorder"), [&] {
        if (borderStyle != bdrFixedSingle)
            return;
        // One pixel past the right and bottom edges: a flat frame shows only its top and left.
        drawBox(0, 0, nearest(W() + 1), nearest(H() + 1), gdi::EDGE_RAISED);
    });
}

void CalendarPrivate::drawMonthPicture()
{
    guard(Module, QStringLiteral("DrawMonthPicture"), [&] {
        if (!displayPicture)
            return;
        const auto element = pictureCol().at(qint16(month + 1));
        if (!element || element->Picture().handle() == 0)
            return;
        const Picture picture = element->Picture();
        const qint32 top = calendarTop();
        const qint32 w = picture.width() > W() - 16 ? W() - 16 : picture.width();
        const qint32 h = picture.height() > top - 16 ? top - 16 : picture.height();
        drawPicture(picture, backColor, intDiv(W() - w, 2), intDiv(top - h, 2), w, h);
    });
}

void CalendarPrivate::drawCaption()
{
    guard(Module, QStringLiteral("DrawCaption"), [&] {
        Surface& s = *picScreen;
        const qint32 t = calendarTop();
        const qint32 b = t + captionHeight();
        const qint32 w = W();
        const qint32 dw = nearest(s.TextWidth(QStringLiteral("WWWW")) + 4);
        stuff.CaptionCor = {1, t, w - 1, b};

        drawBox(1, t, w - dw - 2, b - 1, gdi::EDGE_SUNKEN);
        const QString name = dates::monthName(month);
        // The right edge runs one name-width past the box, so the name starts mid-box.
        gdi::DrawText(s, name, {1, t + 3, nearest((w - dw - 2) + s.TextWidth(name)), nearest(t + 3 + s.TextHeight(name))},
                      DT_CENTER);

        drawBox(w - dw - 1, t, w - 2, b - 1, gdi::EDGE_SUNKEN);
        const QString yearText = QString::number(year);
        gdi::DrawText(s, yearText, {w - dw - 1, t + 3, w - 1, nearest(t + 3 + s.TextHeight(yearText))}, DT_CENTER);
    });
}

void CalendarPrivate::drawDayHeaders()
{
    guard(Module, QStringLiteral("DrawDayHeaders"), [&] {
        Surface& s = *picScreen;
        const qint32 top = headerTop();
        const qint32 height = captionHeight();
        const qint32 cw = columnWidth();
        stuff.StartLeft = columnLeft(0);
        for (int i = 0; i < 7; ++i) {
            const qint32 x = columnLeft(i);
            columnLefts[i] = x;
            drawBox(x, top, x + cw, top + height, gdi::EDGE_RAISED);
            const QString name = dates::weekdayShortName(i);
            gdi::DrawText(s, name, {x, top + 3, x + cw, nearest(top + 3 + s.TextHeight(name))}, DT_CENTER);
        }
    });
}

void CalendarPrivate::drawDays()
{
    guard(Module, QStringLiteral("DrawDays"), [&] {
        Surface& s = *picScreen;
        const QDate first = dates::firstOfMonth(year, month);
        stuff.FirstDayCellIndex = qint16(first.dayOfWeek() % 7);
        stuff.MaxDays = qint16(first.daysTo(first.addMonths(1)));
        stuff.ItemWidth = columnLeft(1) - columnLeft(0);
        const qint32 top0 = gridTop();
        stuff.ItemHeight = intDiv(footerTop() - top0, 6);

        const qint32 iw = stuff.ItemWidth;
        const qint32 ih = stuff.ItemHeight;
        const qint32 firstCell = stuff.FirstDayCellIndex;
        qint32 counter = 0;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 7; ++c) {
                const qint32 left = columnLefts[c];
                const qint32 top = top0 + r * ih;
                const qint32 bottom = top + ih;
                drawDayBorder(left, top, bottom, iw, ih, gridInset);
                if ((c >= firstCell || r > 0) && counter < stuff.MaxDays) {
                    const qint32 n = ++counter;
                    OleColor text;
                    if (n == selDay) {
                        s.setFillStyle(Surface::Solid);
                        s.setFillColor(hiliteBackColor);
                        gdi::Rectangle(s, left + 1, top + 1, left + iw - 2, bottom - 2);
                        s.setFillStyle(Surface::Transparent);
                        text = enabled ? hiliteForeColor : Grey;
                    } else {
                        text = enabled ? foreColor : Grey;
                    }
                    drawDay(n, left, top, iw, text);
                    drawDayInfo(n, left, top, iw, ih);
                } else if (c < firstCell && r == 0) {
                    drawDay(first.addDays(c - firstCell).day(), left, top, iw, Grey);
                } else {
                    ++counter;
                    drawDay(first.addDays(counter - 1).day(), left, top, iw, Grey);
                }
            }
        }
    });
}

void CalendarPrivate::drawDayBorder(qint32 left, qint32 top, qint32 bottom, qint32 width, qint32, bool inset)
{
    guard(Module, QStringLiteral("DrawDayBorder"), [&] {
        if (appearance == ThreeD)
            gdi::DrawEdge(*picScreen, {left, top, left + width, bottom}, inset ? gdi::EDGE_SUNKEN : gdi::EDGE_RAISED,
                          gdi::BF_RECT);
        else
            gdi::Rectangle(*picScreen, left, top, left + width, bottom);
    });
}

void CalendarPrivate::drawDay(qint32 n, qint32 left, qint32 top, qint32 width, OleColor colour)
{
    guard(Module, QStringLiteral("DrawDay"), [&] {
        Surface& s = *picScreen;
        s.setForeColor(colour);
        const QString digits = QString::number(n);
        gdi::DrawText(s, digits, {left, top + 2, left + width - 3, nearest(top + s.TextHeight(digits))}, DT_RIGHT);
    });
}

void CalendarPrivate::drawDayInfo(qint32 n, qint32 left, qint32 top, qint32 width, qint32 height)
{
    guard(Module, QStringLiteral("DrawDayInfo"), [&] {
        Surface& s = *picScreen;
        const qint32 bottom = top + height;
        const auto day = dayCol().at(qint16(n));
        if (!day)
            return;
        const QString caption = day->Caption();
        if (!caption.isEmpty()) {
            const qint32 cw = s.TextWidth(caption) > width - 4 ? width - 4 : nearest(s.TextWidth(caption));
            const qint32 ch = s.TextHeight(caption) > height - 4 ? height - 4 : nearest(s.TextHeight(caption));
            // Captions keep their colour on a disabled calendar.
            s.setForeColor(n == selDay ? hiliteForeColor : foreColor);
            gdi::DrawText(s, caption, {left + 2, bottom - ch - 2, left + 2 + cw, bottom - 2}, 0);
        }
        const Picture picture = day->Picture();
        if (picture.handle() != 0) {
            const qint32 w = picture.width() > width - 5 ? width - 5 : picture.width();
            const qint32 h = picture.height() > height - 5 ? height - 5 : picture.height();
            drawPicture(picture, n == selDay ? hiliteBackColor : backColor, left + width - w - 3, bottom - h - 3, w, h);
        }
    });
}

void CalendarPrivate::drawFooter()
{
    guard(Module, QStringLiteral("DrawFooter"), [&] {
        if (!hasFooter) {
            HScroll->hide();
            return;
        }
        if (HScroll->isHidden())
            HScroll->show();
        Surface& s = *picScreen;
        s.setForeColor(enabled ? foreColor : Grey);
        const qint32 l = nearest(s.TextWidth(QStringLiteral("WW/WW/WW")));
        const qint32 t = footerTop();
        const qint32 b = t + captionHeight();

        drawBox(1, t, l + 1, b, gdi::EDGE_RAISED);
        stuff.CurDateCor = {1, t, l + 1, b};
        gdi::DrawText(s, dates::shortDate(currentTime().date()), {1, t + 3, l + 1, b}, DT_CENTER);

        const qint32 x2 = nearest(W() - 1 - l);
        drawBox(x2, t, x2 + l, b, gdi::EDGE_RAISED);
        stuff.SelDateCor = {x2, t, x2 + l, b};
        const bool shownDay = selDay >= 1 && selDay <= dates::daysInMonth(year, month);
        const QString selected = shownDay ? dates::shortDate(dates::firstOfMonth(year, month).addDays(selDay - 1))
                                          : QStringLiteral("(None)");
        gdi::DrawText(s, selected, {x2, t + 3, x2 + l, b}, DT_CENTER);

        if (x2 - (l + 1) > 0) {
            const QRect place(l + 1, t, x2 - (l + 1), b - t);
            if (HScroll->geometry() != place)
                HScroll->setGeometry(place);
        }
    });
}

} // namespace quorvex
