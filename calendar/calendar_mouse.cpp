// The calendar's answers to the mouse, its scroll bar, its timers and resizing.
#include "calendar_p.h"

#include <quorvex/clock.h>
#include <quorvex/errors.h>
#include <quorvex/private/dates_p.h>

#include <optional>

namespace quorvex {

// Skipped while onScrollChange runs, so the bar is not moved from inside its own handler, and when
// the month shown has not changed since the last sync. The value is monthsInRange less the months
// from the shown month to the last allowed month: two months before maxMonth in maxYear gives
// monthsInRange - 2. The sums run in 64 bits.
void CalendarPrivate::updateScrollBar()
{
    guard(module, QStringLiteral("UpdateScrollBar"), [&] {
        if (scrolling)
            return;
        if (month == lastSyncMonth && year == lastSyncYear)
            return;
        lastSyncMonth = qint16(month);
        lastSyncYear = year;
        const qint32 value = qint32(qint64(monthsInRange()) + month - (qint64(maxYear) - year) * 12 - maxMonth);
        if (value != scrollBar->value())
            scrollBar->setValue(value);
    });
}

qint16 CalendarPrivate::getDayFromCor(qint32 x, qint32 y)
{
    return guarded(module, QStringLiteral("GetDayFromCor"), [&] { return layout().dayAt(x, y); });
}

// Turning a cell on first turns off the one hilited before. The border is drawn inset exactly when
// on differs from gridInset, so a hilite looks the opposite of the grid's usual border. Afterwards
// lastHilited holds the day when on and 0 when off.
void CalendarPrivate::drawHiliteCell(qint16 day, bool on)
{
    guard(module, QStringLiteral("DrawHiliteCell"), [&] {
        if (on)
            drawHiliteCell(lastHilited, false);
        if (day == 0)
            return;
        const CalendarLayout& l = layout();
        const QPoint cell = l.dayCell(day);
        drawDayBorder(cell.x(), cell.y(), cell.y() + l.itemHeight, l.itemWidth, on != gridInset);
        const auto element = dayCol().at(day);
        surface->setToolTipText(element ? element->ToolTipText() : QString());
        lastHilited = on ? day : 0;
    });
}

void CalendarPrivate::testMousePos()
{
    guard(module, QStringLiteral("TestMousePos"), [&] {
        if (!pointerOverSurface())
            drawHiliteCell(lastHilited, false);
    });
}

void CalendarPrivate::hideToolTip()
{
    tolerate([&] { tipLabel->hide(); });
}

// The rounded press point is used later by mouse up, double click and the editor's placement.
void CalendarPrivate::surfaceMouseDown(int, int, double x, double y) { pressPoint = QPoint(nearest(x), nearest(y)); }

void CalendarPrivate::surfaceMouseMove(int, int, double fx, double fy)
{
    // No hover hilite while a resize repaint is pending or the editor is open.
    if (!enabled || resizeRepaintTimer->Enabled() || editBox->isVisible())
        return;
    const qint32 x = nearest(fx);
    const qint32 y = nearest(fy);
    const CalendarLayout& l = layout();
    if (x >= 0 && y >= 0 && x <= l.input.width && y <= l.input.height)
        drawHiliteCell(lastHilited, false);
    const bool inGrid = x >= l.startLeft() && x <= l.startLeft() + 7 * l.itemWidth && y >= l.gridTop
        && y <= l.gridTop + 6 * l.itemHeight;
    if (!inGrid) {
        if (lastHilited != 0) {
            drawHiliteCell(lastHilited, false);
            surface->Refresh();
        }
        testMousePos();
        return;
    }
    // With startLeft 4, itemWidth 40, gridTop 50, itemHeight 20 and firstDayCellIndex 3, the point
    // (95, 75) is column 2, row 1, and so day 2 + 7 + 1 - 3 = 7.
    const qint32 column = intDiv(x - l.startLeft(), l.itemWidth);
    const qint32 row = intDiv(y - l.gridTop, l.itemHeight);
    const qint32 day = column + 7 * row + 1 - l.firstDayCellIndex;
    if (day == lastHilited || !mouseTrack)
        return;
    // Cells before the 1st or after maxDays belong to neighbouring months and hilite nothing.
    if (day >= 1 && day <= l.maxDays) {
        drawHiliteCell(qint16(day), true);
        surface->Refresh();
    } else if (lastHilited != 0) {
        drawHiliteCell(lastHilited, false);
        surface->Refresh();
    }
}

// A release counts only on the same day as the press, and both may be 0. dblClickPermit is cleared
// first, so a double click follows only a click on a day. The left button (1) selects and raises
// DayChange even when the day is unchanged. Each event is followed by a check that returns if a
// handler deleted the calendar.
void CalendarPrivate::surfaceMouseUp(int button, int shift, double fx, double fy)
{
    Q_Q(Calendar);
    const SelectedDateWatch watch(this);
    dblClickPermit = false;
    if (!enabled)
        return;
    const qint32 x = nearest(fx);
    const qint32 y = nearest(fy);
    const qint16 day = getDayFromCor(x, y);
    if (day != getDayFromCor(pressPoint.x(), pressPoint.y()))
        return;
    testMousePos();
    const auto alive = lifeline();
    if (day > 0) {
        if (button == 1 && allowSelect) {
            const qint16 oldDay = selDay;
            q->setSelDay(day);
            if (!alive)
                return;
            testMousePos();
            Q_EMIT q->DayChange(oldDay, day);
            if (!alive)
                return;
        }
        dblClickPermit = true;
        Q_EMIT q->DayClick(day, qint16(button), qint16(shift), x, y);
        if (!alive)
            return;
    }
    // The footer boxes and caption are tested in this order, and at most one of their events is
    // raised.
    const CalendarLayout& l = layout();
    if (l.curDateRect.contains(x, y))
        Q_EMIT q->CurDateClick(qint16(button), qint16(shift), x, y);
    else if (l.selDateRect.contains(x, y))
        Q_EMIT q->SelDateClick(qint16(button), qint16(shift), x, y);
    else if (l.captionRect.contains(x, y))
        Q_EMIT q->CaptionClick(qint16(button), qint16(shift), x, y);
}

// EditDayCell then makes its own allowEdit, allowSelect and cancel checks.
void CalendarPrivate::surfaceDblClick()
{
    Q_Q(Calendar);
    if (!dblClickPermit)
        return;
    const qint16 day = getDayFromCor(pressPoint.x(), pressPoint.y());
    if (day <= 0)
        return;
    testMousePos();
    const auto alive = lifeline();
    Q_EMIT q->DayDblClick(day);
    if (alive)
        q->EditDayCell(day);
}

// The scrolling flag keeps updateScrollBar from writing back into the bar. The value counts months
// from minDate: with minDate January 1980, 14 gives March 1981, so month becomes 2. MonthChange
// and YearChange are both raised even when only one of them changed.
void CalendarPrivate::onScrollChange()
{
    Q_Q(Calendar);
    const SelectedDateWatch watch(this);
    ReentryScope scope(q, scrolling);
    guard(module, QStringLiteral("HScroll_Change"), [&] {
        hideToolTip();
        const qint32 oldMonth = month;
        const qint16 oldYear = year;
        const QDate shown = minDate().addMonths(scrollBar->Value());
        month = shown.month() - 1;
        year = toInt16(shown.year());
        mirrorStored(&month);
        mirrorStored(&year);
        testMousePos();
        const auto alive = lifeline();
        Q_EMIT q->MonthChange(oldMonth, month);
        if (!alive)
            return;
        Q_EMIT q->YearChange(oldYear, year);
        if (!alive)
            return;
        {
            // The refresh below draws the month once, for this step and the day's.
            std::optional<ReentryScope> drawLater;
            // Set only when no outer step already defers painting, so that the outer holder's
            // reset stays in charge; setSelDay then leaves the drawing to the single Refresh
            // below.
            if (!paintDeferred)
                drawLater.emplace(q, paintDeferred);
            q->setSelDay(selDay);
        }
        if (alive)
            q->Refresh();
    });
}

// Dragging only shows the date under the thumb, centred above the bar; the month changes in
// onScrollChange, and tipHideTimer later removes the tip.
void CalendarPrivate::onScrollScroll()
{
    Q_Q(Calendar);
    ReentryScope scope(q, scrolling);
    guard(module, QStringLiteral("HScroll_Scroll"), [&] {
        const QDate shown = minDate().addMonths(scrollBar->Value());
        const qint32 w = qint32(surface->ScaleWidth());
        const qint32 h = qint32(surface->ScaleHeight());
        showTipLabel(tipLabel, dates::shortDate(shown), w / 2, h - scrollBar->height(), 8);
        tipHideTimer->setEnabled(true);
    });
}

void CalendarPrivate::onHoverPoll() { testMousePos(); }

void CalendarPrivate::onResizeRepaint()
{
    Q_Q(Calendar);
    // At run time the repaint waits until resizing has paused for a moment.
    if (q->UserMode() && !resizePausedFor(86.4))
        return;
    resizeRepaintTimer->setEnabled(false);
    q->Refresh();
}

void CalendarPrivate::onTipHide()
{
    // The tip stays up until secsTo reports at least one second since it was shown.
    if (tipShownAt.secsTo(currentTime()) != 0) {
        hideToolTip();
        tipHideTimer->setEnabled(false);
    }
}

// The resizing flag stops a nested resize, for example one caused by hiding the scroll bar, from
// starting the sequence again. Each step runs through tolerate, so one failure does not skip the
// rest; the enabled timer then drives onResizeRepaint.
void CalendarPrivate::controlResized()
{
    Q_Q(Calendar);
    if (resizing)
        return;
    ReentryScope scope(q, resizing);
    // The calendar at its new size at once (the scroll bar waits for the repaint after the
    // burst); never an empty frame.
    tolerate([&] { redraw(); });
    tolerate([&] { scrollBar->hide(); });
    tolerate([&] { surface->Refresh(); });
    tolerate([&] { testMousePos(); });
    raiseResizeWhenDone();
    tolerate([&] { noteResize(); });
    tolerate([&] { resizeRepaintTimer->setEnabled(true); });
}

} // namespace quorvex
