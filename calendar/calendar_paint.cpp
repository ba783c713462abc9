// Layout arithmetic and the drawing steps of a repaint. Every step draws into the surface's
// back image; the picture becomes visible at the end of Refresh.
#include "calendar_p.h"

#include <quorvex/private/calendar_accessible_p.h>

#include <quorvex/application.h>
#include <quorvex/clock.h>
#include <quorvex/errors.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/private/gdi_p.h>

#include <QPainter>
#include <QSignalBlocker>

#include <optional>

namespace quorvex {

using gdi::DT_CENTER;
using gdi::DT_RIGHT;

// ---- Layout ----

CalendarLayout layoutCalendar(const CalendarLayoutInput& in)
{
    // Caption height is the measured text height plus 6 pixels, so a text height of 13 gives
    // caption, header and footer rows of 19 each.
    CalendarLayout l;
    l.input = in;
    const qint32 w = in.width;
    const qint32 h = in.height;
    l.captionHeight = in.textHeight + 4 + 2;
    // With a picture the calendar starts halfway down and the upper half, calendarTop pixels high,
    // is the area drawMonthPicture fills.
    l.calendarTop = in.displayPicture ? h / 2 : 0;
    l.headerTop = l.calendarTop + l.captionHeight;
    l.gridTop = l.headerTop + l.captionHeight;
    // With a footer it sits one caption height plus one pixel above the bottom; without one the
    // day grid runs down to h - 1.
    l.footerTop = in.hasFooter ? h - l.captionHeight - 1 : h - 1;
    // Week numbers take a narrow column before the first day's; without them nothing moves.
    l.weekColumnWidth = in.weekNumbers ? in.weekTextWidth + 6 : 0;
    // Four border pixels and the week column come off before the integer division, and the
    // remainder is split by the next line: w = 300 without week numbers gives columnWidth 296 / 7
    // = 42 and weekColumnLeft (300 - 294) / 2 = 3.
    l.columnWidth = (w - 2 - 2 - l.weekColumnWidth) / 7;
    l.weekColumnLeft = (w - 7 * l.columnWidth - l.weekColumnWidth) / 2;
    for (int i = 0; i < 7; ++i)
        l.columnLefts[std::size_t(i)] = l.weekColumnLeft + l.weekColumnWidth + i * l.columnWidth;
    l.itemWidth = l.columnWidth;
    // The grid always has six rows, so short months leave trailing cells that drawDays fills with
    // the next month's days.
    l.itemHeight = intDiv(l.footerTop - l.gridTop, 6);

    const QDate first = dates::firstOfMonth(in.year, in.month);
    // Qt numbers Sunday 7, so % 7 turns it into 0 and leaves Monday to Saturday as 1 to 6 before
    // the weekday is mapped to its column.
    l.firstDayCellIndex = qint16(calendarweek::columnOfWeekday(first.dayOfWeek() % 7, in.firstDayOfWeek));
    // Counting days to the same date one month later gives the month's length, e.g. 29 for a
    // leap-year February.
    l.maxDays = qint16(first.daysTo(first.addMonths(1)));

    l.yearBoxWidth = in.yearTextWidth + 4;
    l.captionRect = {1, l.calendarTop, w - 1, l.calendarTop + l.captionHeight};

    l.dateBoxWidth = in.dateTextWidth;
    const qint32 footerBottom = l.footerTop + l.captionHeight;
    l.curDateRect = {1, l.footerTop, l.dateBoxWidth + 1, footerBottom};
    const qint32 selLeft = w - 1 - l.dateBoxWidth;
    // The selected date's box is flush with the right edge and the current date's box with the
    // left, both one date-text width wide.
    l.selDateRect = {selLeft, l.footerTop, selLeft + l.dateBoxWidth, footerBottom};
    // Without a footer there are no date boxes to click.
    if (!in.hasFooter) {
        l.curDateRect = l.selDateRect = {0, 0, -1, -1};
        return l;
    }
    // The scroll bar fills the footer between the two date boxes, when there is room.
    if (selLeft - (l.dateBoxWidth + 1) > 0)
        l.scrollBarRect = QRect(l.dateBoxWidth + 1, l.footerTop, selLeft - (l.dateBoxWidth + 1), l.captionHeight);
    return l;
}

// Hit test that returns the day of the month under a point, or 0 for the header, footer, week
// column and the grey days of neighbouring months.
qint16 CalendarLayout::dayAt(qint32 x, qint32 y) const
{
    if (y < gridTop || y > footerTop)
        return 0;
    // A week number is no day.
    if (weekColumnWidth > 0 && x < startLeft())
        return 0;
    const qint32 column = intDiv(x - startLeft(), itemWidth);
    const qint32 row = intDiv(y - gridTop, itemHeight);
    // Example: with firstDayCellIndex 3, column 4 of row 2 gives 4 + 14 + 1 - 3 = 16, while column
    // 1 of row 0 gives -1 and so returns 0.
    const qint32 day = column + 7 * row + 1 - firstDayCellIndex;
    return (day >= 1 && day <= maxDays) ? qint16(day) : qint16(0);
}

// Inverse of dayAt for a day from 1 to maxDays: day 16 with firstDayCellIndex 3 is cell 18, that
// is column 4 of row 2.
QPoint CalendarLayout::dayCell(qint16 day) const
{
    const qint32 cell = day + firstDayCellIndex - 1;
    return QPoint(columnLefts[std::size_t(cell % 7)], gridTop + (cell / 7) * itemHeight);
}

QDate CalendarLayout::dateOfCell(int cell) const
{
    // Cells before the first's column go back into the previous month, since cell 0 lies
    // firstDayCellIndex days before the 1st.
    return dates::firstOfMonth(input.year, input.month).addDays(cell - firstDayCellIndex);
}

int CalendarLayout::weekNumberOfRow(int row) const
{
    const QDate start = dateOfCell(row * 7);
    // (8 - dayOfWeek) % 7 moves forward to the first Monday on or after the row's first cell
    // (Sunday gains 1, Tuesday 6, Monday 0), so the row shows the ISO week that Monday falls in.
    return start.addDays((8 - start.dayOfWeek()) % 7).weekNumber();
}

QRect CalendarLayout::weekNumberRect(int row) const
{
    if (weekColumnWidth <= 0)
        return QRect();
    // Row -1 is the box beside the weekday headers; rows 0 to 5 follow the day grid.
    if (row < 0)
        return QRect(weekColumnLeft, headerTop, weekColumnWidth, captionHeight);
    return QRect(weekColumnLeft, gridTop + row * itemHeight, weekColumnWidth, itemHeight);
}

const CalendarLayout& CalendarPrivate::layout()
{
    const Surface& s = *surface;
    // Measuring text is the costly part; it changes only with the font.
    const QFont drawingFont = s.drawingFont();
    // The text sizes are measured again on first use or after a font change; everything else is
    // compared through the full input below.
    if (!layoutValid || drawingFont != measuredFont) {
        measuredFont = drawingFont;
        measuredText.textHeight = nearest(s.TextHeight(QStringLiteral("A")));
        measuredText.yearTextWidth = nearest(s.TextWidth(QStringLiteral("WWWW")));
        measuredText.dateTextWidth = nearest(s.TextWidth(QStringLiteral("WW/WW/WW")));
        measuredText.weekTextWidth = nearest(s.TextWidth(QStringLiteral("00")));
    }
    // The measured sizes are copied, then every other input field is filled from the current
    // state, so two equal inputs always give the same layout.
    CalendarLayoutInput in = measuredText;
    in.width = qint32(s.ScaleWidth());
    in.height = qint32(s.ScaleHeight());
    in.displayPicture = displayPicture;
    in.hasFooter = hasFooter;
    in.year = year;
    in.month = month;
    in.firstDayOfWeek = firstDayOfWeek;
    in.weekNumbers = showWeekNumbers;
    // The layout is rebuilt only when its input differs; the returned reference points at
    // cachedLayout, which the next layout() call may replace.
    if (!layoutValid || !(cachedLayout.input == in)) {
        cachedLayout = layoutCalendar(in);
        layoutValid = true;
    }
    return cachedLayout;
}

void Calendar::Refresh()
{
    Q_D(Calendar);
    // Moving the scroll bar to the month shown may move the selected date.
    const SelectedDateWatch watch(d);
    guard(d->module, QStringLiteral("Refresh"), [&] {
        Surface& s = *d->surface;
        // The surface always fills the control, also when it was resized while hidden.
        if (s.geometry() != rect())
            s.setGeometry(rect());
        s.setMousePointer(Surface::Hourglass);
        // The bar is enabled only when the range holds more than zero months and the calendar
        // itself is enabled.
        const bool scrollEnabled = d->monthsInRange() > 0 ? d->enabled : false;
        if (d->scrollBar->isEnabled() != scrollEnabled)
            d->scrollBar->setEnabled(scrollEnabled);
        // While scrolling is set, the bar's range, steps and position are left as they are.
        if (!d->scrolling) {
            const qint16 months = d->monthsInRange();
            {
                // A narrowed range clamps the bar's value quietly; the synchronisation below
                // then moves it to the shown month, so the range check's choice stands.
                const QSignalBlocker quiet(d->scrollBar);
                d->scrollBar->setMin(0);
                d->scrollBar->setMax(months);
            }
            d->scrollBar->setSmallChange(1);
            // A large step is a year when the range allows it, otherwise the whole range; with
            // zero months the previous large step stays.
            if (months >= 12)
                d->scrollBar->setLargeChange(12);
            else if (months != 0)
                d->scrollBar->setLargeChange(months);
            const auto alive = d->lifeline();
            {
                // Moving the bar raises the month's events, whose steps refresh the calendar
                // too; it is drawn once, below, when they are done. A handler may close it.
                std::optional<ReentryScope> drawLater;
                // Only a Refresh not already inside a deferral opens the scope, so the nested
                // refreshes raised by the bar see paintDeferred and skip their own paint.
                if (!d->paintDeferred)
                    drawLater.emplace(this, d->paintDeferred);
                d->updateScrollBar();
            }
            // The calendar was destroyed by a handler, so nothing of d may be touched any more.
            if (!alive)
                return;
        }
        // Inside a deferral only the present below runs; the outer Refresh paints once its scope
        // closes.
        if (!d->paintDeferred) {
            d->paintSurface();
            d->drawFocus();
        }
        s.Refresh();
        s.setMousePointer(Surface::Default);
        // Every change of the month shown ends in a repaint: the one place to tell a screen reader.
        if (d->shownMonth() != d->announcedMonth) {
            d->announcedMonth = d->shownMonth();
            announceCalendarMonth(this);
        }
    });
}

void CalendarPrivate::paintSurface()
{
    // Each full repaint is counted; the back image is cleared to the back colour before the steps
    // draw over it, and the default text colour turns grey on a disabled calendar.
    ++wholePaints;
    Surface& s = *surface;
    s.setBackColor(backColor);
    s.setForeColor(enabled ? foreColor : grey);
    s.Cls();
    paintAll();
}

void CalendarPrivate::paintAll()
{
    // The order matters: each step draws over the ones before it, and drawFooter last also shows,
    // hides or moves the scroll bar.
    drawBorder();
    drawMonthPicture();
    drawCaption();
    drawDayHeaders();
    drawWeekNumbers();
    drawDays();
    drawFooter();
}

// A raised edge in 3-D, a plain rectangle when flat.
void CalendarPrivate::drawBox(qint32 left, qint32 top, qint32 right, qint32 bottom, int edge)
{
    const gdi::Rect drawn = visualRect(gdi::Rect{left, top, right, bottom});
    if (appearance == ThreeD)
        gdi::DrawEdge(*surface, drawn, edge, gdi::BF_RECT);
    else
        gdi::Rectangle(*surface, drawn.left, drawn.top, drawn.right, drawn.bottom);
}

void CalendarPrivate::drawPicture(const Picture& picture, OleColor back, qint32 x, qint32 y, qint32 w, qint32 h)
{
    // The holder shows transparent parts of the picture in its back colour. It holds only the
    // part that is drawn: a picture larger than its cell would cost its whole size every paint.
    const QSize drawn(w > 0 ? w : picture.width(), h > 0 ? h : picture.height());
    QImage held(drawn.boundedTo(picture.size()), QImage::Format_RGB32);
    held.fill(surface->color(back));
    QPainter painter(&held);
    painter.drawImage(0, 0, picture.image());
    painter.end();
    surface->PaintImage(held, visualLeft(x, drawn.width()), y, w, h, 0, 0, w, h);
}

void CalendarPrivate::drawBorder()
{
    guard(module, QStringLiteral("DrawBorder"), [&] {
        // Only the fixed single style draws a frame; any other style leaves the control without
        // one.
        if (borderStyle != bdrFixedSingle)
            return;
        const CalendarLayout& l = layout();
        // One pixel past the right and bottom edges: a flat frame shows only its top and left.
        drawBox(0, 0, l.input.width + 1, l.input.height + 1, gdi::EDGE_RAISED);
    });
}

void CalendarPrivate::drawMonthPicture()
{
    guard(module, QStringLiteral("DrawMonthPicture"), [&] {
        if (!displayPicture)
            return;
        // The collection is read at month + 1, the numbering 1 to 12 that ReadProperties fills.
        const auto element = pictureCol().at(qint16(month + 1));
        if (!element || element->Picture().handle() == 0)
            return;
        const Picture picture = element->Picture();
        const CalendarLayout& l = layout();
        const qint32 width = l.input.width;
        const qint32 top = l.calendarTop;
        // The picture is clamped to leave at least 8 pixels each side and centred: width 300,
        // calendarTop 150 and a 400 by 100 picture give 284 by 100 at x = 8, y = 25.
        const qint32 w = picture.width() > width - 16 ? width - 16 : picture.width();
        const qint32 h = picture.height() > top - 16 ? top - 16 : picture.height();
        drawPicture(picture, backColor, intDiv(width - w, 2), intDiv(top - h, 2), w, h);
    });
}

void CalendarPrivate::drawCaption()
{
    guard(module, QStringLiteral("DrawCaption"), [&] {
        Surface& s = *surface;
        const CalendarLayout& l = layout();
        const qint32 t = l.calendarTop;
        const qint32 b = t + l.captionHeight;
        const qint32 w = l.input.width;
        const qint32 dw = l.yearBoxWidth;

        // The month box spans from the left edge to just before the year box, which is
        // yearBoxWidth wide at the right.
        drawBox(1, t, w - dw - 2, b - 1, gdi::EDGE_SUNKEN);
        const QString name = dates::monthName(month);
        // The right edge runs one name-width past the box, so the name starts mid-box.
        gdi::DrawText(s, name,
                      visualRect(gdi::Rect{1, t + 3, nearest((w - dw - 2) + s.TextWidth(name)),
                                           nearest(t + 3 + s.TextHeight(name))}),
                      DT_CENTER);

        drawBox(w - dw - 1, t, w - 2, b - 1, gdi::EDGE_SUNKEN);
        const QString yearText = QString::number(year);
        gdi::DrawText(s, yearText,
                      visualRect(gdi::Rect{w - dw - 1, t + 3, w - 1, nearest(t + 3 + s.TextHeight(yearText))}),
                      DT_CENTER);
    });
}

void CalendarPrivate::drawDayHeaders()
{
    guard(module, QStringLiteral("DrawDayHeaders"), [&] {
        Surface& s = *surface;
        const CalendarLayout& l = layout();
        const qint32 top = l.headerTop;
        for (int i = 0; i < 7; ++i) {
            const qint32 x = l.columnLefts[std::size_t(i)];
            drawBox(x, top, x + l.columnWidth, top + l.captionHeight, gdi::EDGE_RAISED);
            // Which weekday stands in a column follows firstDayOfWeek through the layout, so the
            // headers match the day grid.
            const QString name = dates::weekdayShortName(l.weekdayOfColumn(i));
            gdi::DrawText(s, name,
                          visualRect(gdi::Rect{x, top + 3, x + l.columnWidth, nearest(top + 3 + s.TextHeight(name))}),
                          DT_CENTER);
        }
    });
}

void CalendarPrivate::drawWeekNumbers()
{
    guard(module, QStringLiteral("DrawWeekNumbers"), [&] {
        const CalendarLayout& l = layout();
        if (l.weekColumnWidth <= 0)
            return;
        Surface& s = *surface;
        // In the weekday header's style: a raised box above, one per row with its number.
        for (int row = -1; row < 6; ++row) {
            const QRect box = l.weekNumberRect(row);
            // Right is left plus width, the exclusive edge drawBox expects, not QRect::right(),
            // which is one pixel less.
            drawBox(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), gdi::EDGE_RAISED);
            if (row < 0)
                continue;
            const QString number = QString::number(l.weekNumberOfRow(row));
            gdi::DrawText(s, number,
                          visualRect(gdi::Rect{box.left(), box.top() + 3, box.left() + box.width(),
                                               nearest(box.top() + 3 + s.TextHeight(number))}),
                          DT_CENTER);
        }
    });
}

void CalendarPrivate::drawDays()
{
    guard(module, QStringLiteral("DrawDays"), [&] {
        Surface& s = *surface;
        const CalendarLayout& l = layout();
        const QDate first = dates::firstOfMonth(year, month);
        const qint32 iw = l.itemWidth;
        const qint32 ih = l.itemHeight;
        const qint32 firstCell = l.firstDayCellIndex;
        // Counts the month's days already drawn; after the last one it keeps counting so the
        // trailing cells get the next month's days.
        qint32 counter = 0;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 7; ++c) {
                const qint32 left = l.columnLefts[std::size_t(c)];
                const qint32 top = l.gridTop + r * ih;
                const qint32 bottom = top + ih;
                drawDayBorder(left, top, bottom, iw, gridInset);
                // Row 0 before firstCell holds the previous month's days; once counter reaches
                // maxDays the remaining cells belong to the next month.
                if ((c >= firstCell || r > 0) && counter < l.maxDays) {
                    const qint32 n = ++counter;
                    OleColor text;
                    if (n == selDay) {
                        // The highlight is filled inset one pixel at the top and left and two at
                        // the right and bottom, then the fill goes back to transparent so later
                        // boxes stay unfilled.
                        s.setFillStyle(Surface::Solid);
                        s.setFillColor(hiliteBackColor);
                        const gdi::Rect mark = visualRect(gdi::Rect{left + 1, top + 1, left + iw - 2, bottom - 2});
                        gdi::Rectangle(s, mark.left, mark.top, mark.right, mark.bottom);
                        s.setFillStyle(Surface::Transparent);
                        text = enabled ? hiliteForeColor : grey;
                    } else {
                        text = enabled ? foreColor : grey;
                    }
                    drawDay(n, left, top, iw, text);
                    // Captions and pictures belong only to the month's own days; grey days carry
                    // none.
                    drawDayInfo(n, left, top, iw, ih);
                } else if (c < firstCell && r == 0) {
                    // Example: firstCell 3 gives offsets -3, -2 and -1 from the 1st, the previous
                    // month's last three days.
                    drawDay(first.addDays(c - firstCell).day(), left, top, iw, grey);
                } else {
                    ++counter;
                    // With maxDays 30 the first trailing cell raises counter to 31 and shows the
                    // 1st of the next month.
                    drawDay(first.addDays(counter - 1).day(), left, top, iw, grey);
                }
            }
        }
    });
}

void CalendarPrivate::drawDayBorder(qint32 left, qint32 top, qint32 bottom, qint32 width, bool inset)
{
    guard(module, QStringLiteral("DrawDayBorder"), [&] {
        const gdi::Rect drawn = visualRect(gdi::Rect{left, top, left + width, bottom});
        if (appearance == ThreeD)
            gdi::DrawEdge(*surface, drawn, inset ? gdi::EDGE_SUNKEN : gdi::EDGE_RAISED, gdi::BF_RECT);
        else
            gdi::Rectangle(*surface, drawn.left, drawn.top, drawn.right, drawn.bottom);
    });
}

void CalendarPrivate::drawDay(qint32 n, qint32 left, qint32 top, qint32 width, OleColor colour)
{
    guard(module, QStringLiteral("DrawDay"), [&] {
        Surface& s = *surface;
        s.setForeColor(colour);
        const QString digits = QString::number(n);
        // Right to left the digits stand in the cell's other corner.
        const gdi::Rect place{left, top + 2, left + width - 3, nearest(top + s.TextHeight(digits))};
        if (mirrored())
            gdi::DrawText(s, digits, visualRect(gdi::Rect{left + 3, place.top, left + width, place.bottom}), 0);
        else
            gdi::DrawText(s, digits, place, DT_RIGHT);
    });
}

void CalendarPrivate::drawDayInfo(qint32 n, qint32 left, qint32 top, qint32 width, qint32 height)
{
    guard(module, QStringLiteral("DrawDayInfo"), [&] {
        Surface& s = *surface;
        const qint32 bottom = top + height;
        const auto day = dayCol().at(qint16(n));
        if (!day)
            return;
        const QString caption = day->Caption();
        if (!caption.isEmpty()) {
            // The caption's box is clamped to the cell less 4 pixels each way and set in the
            // bottom-left corner with a 2-pixel margin.
            const qint32 cw = s.TextWidth(caption) > width - 4 ? width - 4 : nearest(s.TextWidth(caption));
            const qint32 ch = s.TextHeight(caption) > height - 4 ? height - 4 : nearest(s.TextHeight(caption));
            // Captions keep their colour on a disabled calendar.
            s.setForeColor(n == selDay ? hiliteForeColor : foreColor);
            gdi::DrawText(s, caption, visualRect(gdi::Rect{left + 2, bottom - ch - 2, left + 2 + cw, bottom - 2}), 0);
        }
        const Picture picture = day->Picture();
        if (picture.handle() != 0) {
            // The picture goes in the bottom-right corner, 3 pixels in, clamped to the cell less
            // 5; its back colour follows the highlight so transparent parts match the cell.
            const qint32 w = picture.width() > width - 5 ? width - 5 : picture.width();
            const qint32 h = picture.height() > height - 5 ? height - 5 : picture.height();
            drawPicture(picture, n == selDay ? hiliteBackColor : backColor, left + width - w - 3, bottom - h - 3, w, h);
        }
    });
}

void CalendarPrivate::drawFooter()
{
    guard(module, QStringLiteral("DrawFooter"), [&] {
        if (!hasFooter) {
            // Without a footer only the scroll bar is hidden; no date boxes are drawn.
            scrollBar->hide();
            return;
        }
        if (scrollBar->isHidden())
            scrollBar->show();
        Surface& s = *surface;
        const CalendarLayout& l = layout();
        s.setForeColor(enabled ? foreColor : grey);
        const CalendarRect today = l.curDateRect;
        drawBox(today.Left, today.Top, today.Right, today.Bottom, gdi::EDGE_RAISED);
        gdi::DrawText(s, dates::shortDate(currentTime().date()),
                      visualRect(gdi::Rect{today.Left, today.Top + 3, today.Right, today.Bottom}), DT_CENTER);

        const CalendarRect chosen = l.selDateRect;
        drawBox(chosen.Left, chosen.Top, chosen.Right, chosen.Bottom, gdi::EDGE_RAISED);
        // A selected day outside the shown month, such as 31 in April, shows "(None)" in the right
        // box.
        const bool shownDay = selDay >= 1 && selDay <= dates::daysInMonth(year, month);
        const QString selected = shownDay ? dates::shortDate(dates::firstOfMonth(year, month).addDays(selDay - 1))
                                          : QStringLiteral("(None)");
        gdi::DrawText(s, selected, visualRect(gdi::Rect{chosen.Left, chosen.Top + 3, chosen.Right, chosen.Bottom}),
                      DT_CENTER);

        // The bar is moved only when there is room and its place changed; with no room it keeps
        // its last geometry.
        if (!l.scrollBarRect.isEmpty() && scrollBar->geometry() != l.scrollBarRect)
            scrollBar->setGeometry(l.scrollBarRect);
    });
}

} // namespace quorvex
