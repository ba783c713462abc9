// The calendar's answers to the mouse, its scroll bar, its timers and resizing.
#include "calendar_p.h"

#include <quorvex/private/clock_p.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/errors.h>
#include <quorvex/private/gdi_p.h>

namespace quorvex {

namespace {
// Clears a re-entry flag however the handler ends.
struct FlagScope
{
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    bool& flag;
};
} // namespace

void CalendarPrivate::updateScrollBar()
{
    guard(Module, QStringLiteral("UpdateScrollBar"), [&] {
        if (scrolling)
            return;
        if (month == lastSyncMonth && year == lastSyncYear)
            return;
        lastSyncMonth = qint16(month);
        lastSyncYear = year;
        const qint32 value = monthsInRange() + month - (qint32(maxYear) - year) * 12 - maxMonth;
        if (value != HScroll->value())
            HScroll->setValue(value);
    });
}

qint16 CalendarPrivate::getDayFromCor(qint32 x, qint32 y) const
{
    return guarded(Module, QStringLiteral("GetDayFromCor"), [&]() -> qint16 {
        const qint32 top = gridTop();
        if (y < top || y > footerTop())
            return 0;
        const qint32 column = intDiv(x - stuff.StartLeft, stuff.ItemWidth);
        const qint32 row = intDiv(y - top, stuff.ItemHeight);
        const qint32 day = column + 7 * row + 1 - stuff.FirstDayCellIndex;
        return (day >= 1 && day <= stuff.MaxDays) ? qint16(day) : qint16(0);
    });
}

void CalendarPrivate::drawHiliteCell(qint16 day, bool on)
{
    guard(Module, QStringLiteral("DrawHiliteCell"), [&] {
        if (on)
            drawHiliteCell(lastHilited, false);
        if (day == 0)
            return;
        const qint32 cell = day + stuff.FirstDayCellIndex - 1;
        const qint32 top = gridTop() + (cell / 7) * stuff.ItemHeight;
        const qint32 left = columnLefts[cell % 7];
        drawDayBorder(left, top, top + stuff.ItemHeight, stuff.ItemWidth, stuff.ItemHeight, on != gridInset);
        const auto element = dayCol().at(day);
        picScreen->setToolTipText(element ? element->ToolTipText() : QString());
        lastHilited = on ? day : 0;
    });
}

void CalendarPrivate::testMousePos()
{
    guard(Module, QStringLiteral("TestMousePos"), [&] {
        const QPoint pointer = gdi::GetCursorPos();
        const QRect window = gdi::GetWindowRect(picScreen);
        // Edges count as inside.
        const bool inside = pointer.x() >= window.left() && pointer.x() <= window.left() + window.width()
            && pointer.y() >= window.top() && pointer.y() <= window.top() + window.height();
        if (!inside)
            drawHiliteCell(lastHilited, false);
    });
}

void CalendarPrivate::showToolTip(const QString& text, qint32 x, qint32 y, int placement)
{
    guard(Module, QStringLiteral("ShowToolTip"), [&] {
        toolTipTime = currentTime();
        lblToolTip->setCaption(text.trimmed());
        const qint32 w = lblToolTip->width();
        const qint32 h = lblToolTip->height();
        switch (placement) {
        case 2: x -= w / 2; break;
        case 3: x -= w; break;
        case 4: y -= h / 2; break;
        case 5: x -= w / 2; y -= h / 2; break;
        case 6: x -= w; y -= h / 2; break;
        case 7: y -= h; break;
        case 8: x -= w / 2; y -= h; break;
        case 9: x -= w; y -= h; break;
        default: break;
        }
        // The label stays on the surface.
        x = std::clamp(x, 0, std::max(0, W() - w));
        y = std::clamp(y, 0, std::max(0, H() - h));
        lblToolTip->move(x, y);
        lblToolTip->show();
        lblToolTip->raise();
    });
}

void CalendarPrivate::hideToolTip()
{
    tolerate([&] { lblToolTip->hide(); });
}

void CalendarPrivate::onMouseDown(int, int, double x, double y)
{
    guard(Module, QStringLiteral("picScreen_MouseDown"), [&] { pressPoint = QPoint(nearest(x), nearest(y)); });
}

void CalendarPrivate::onMouseMove(int, int, double fx, double fy)
{
    guard(Module, QStringLiteral("picScreen_MouseMove"), [&] {
        if (!enabled || Timer2->Enabled() || txtText->isVisible())
            return;
        const qint32 x = nearest(fx);
        const qint32 y = nearest(fy);
        if (x >= 0 && y >= 0 && x <= W() && y <= H())
            drawHiliteCell(lastHilited, false);
        const qint32 top = gridTop();
        const bool inGrid = x >= stuff.StartLeft && x <= stuff.StartLeft + 7 * stuff.ItemWidth && y >= top
            && y <= top + 6 * stuff.ItemHeight;
        if (!inGrid) {
            if (lastHilited != 0) {
                drawHiliteCell(lastHilited, false);
                picScreen->Refresh();
            }
            testMousePos();
            return;
        }
        const qint32 column = intDiv(nearest(x - stuff.StartLeft), stuff.ItemWidth);
        const qint32 row = intDiv(nearest(y - top), stuff.ItemHeight);
        const qint32 day = column + 7 * row + 1 - stuff.FirstDayCellIndex;
        if (day == lastHilited || !mouseTrack)
            return;
        if (day >= 1 && day <= stuff.MaxDays) {
            drawHiliteCell(qint16(day), true);
            picScreen->Refresh();
        } else if (lastHilited != 0) {
            drawHiliteCell(lastHilited, false);
            picScreen->Refresh();
        }
    });
}

void CalendarPrivate::onMouseUp(int button, int shift, double fx, double fy)
{
    guard(Module, QStringLiteral("picScreen_MouseUp"), [&] {
        dblClickPermit = false;
        if (!enabled)
            return;
        const qint32 x = nearest(fx);
        const qint32 y = nearest(fy);
        const qint16 day = getDayFromCor(x, y);
        if (day != getDayFromCor(pressPoint.x(), pressPoint.y()))
            return;
        testMousePos();
        if (day > 0) {
            if (button == 1 && allowSelect) {
                const qint16 oldDay = selDay;
                q->setSelDay(day);
                testMousePos();
                Q_EMIT q->DayChange(oldDay, day);
            }
            dblClickPermit = true;
            Q_EMIT q->DayClick(day, qint16(button), qint16(shift), x, y);
        }
        if (stuff.CurDateCor.contains(x, y))
            Q_EMIT q->CurDateClick(qint16(button), qint16(shift), x, y);
        else if (stuff.SelDateCor.contains(x, y))
            Q_EMIT q->SelDateClick(qint16(button), qint16(shift), x, y);
        else if (stuff.CaptionCor.contains(x, y))
            Q_EMIT q->CaptionClick(qint16(button), qint16(shift), x, y);
    });
}

void CalendarPrivate::onDblClick()
{
    guard(Module, QStringLiteral("picScreen_DblClick"), [&] {
        if (!dblClickPermit)
            return;
        const qint16 day = getDayFromCor(pressPoint.x(), pressPoint.y());
        if (day <= 0)
            return;
        testMousePos();
        Q_EMIT q->DayDblClick(day);
        q->EditDayCell(day);
    });
}

void CalendarPrivate::onScrollChange()
{
    FlagScope scope(scrolling);
    guard(Module, QStringLiteral("HScroll_Change"), [&] {
        hideToolTip();
        const qint32 oldMonth = month;
        const qint16 oldYear = year;
        const QDate shown = minDate().addMonths(HScroll->Value());
        month = shown.month() - 1;
        year = toInt16(shown.year());
        dayCol().setSetting(&CalendarSettings::Month, month);
        dayCol().setSetting(&CalendarSettings::Year, qint32(year));
        testMousePos();
        Q_EMIT q->MonthChange(oldMonth, month);
        Q_EMIT q->YearChange(oldYear, year);
        q->setSelDay(selDay);
        q->Refresh();
    });
}

void CalendarPrivate::onScrollScroll()
{
    FlagScope scope(scrolling);
    guard(Module, QStringLiteral("HScroll_Scroll"), [&] {
        const QDate shown = minDate().addMonths(HScroll->Value());
        showToolTip(dates::shortDate(shown), nearest(W()) / 2, nearest(H() - HScroll->height()), 8);
        Timer3->setEnabled(true);
    });
}

void CalendarPrivate::onTimer1()
{
    guard(Module, QStringLiteral("Timer1_Timer"), [&] { testMousePos(); });
}

void CalendarPrivate::onTimer2()
{
    guard(Module, QStringLiteral("Timer2_Timer"), [&] {
        // At run time the repaint waits until resizing has paused for a moment.
        if (q->UserMode()) {
            if (resizeTime.msecsTo(currentTime()) < 86.4)
                return;
        }
        Timer2->setEnabled(false);
        q->Refresh();
    });
}

void CalendarPrivate::onTimer3()
{
    guard(Module, QStringLiteral("Timer3_Timer"), [&] {
        if (toolTipTime.secsTo(currentTime()) != 0) {
            hideToolTip();
            Timer3->setEnabled(false);
        }
    });
}

void CalendarPrivate::onResize()
{
    if (resizing)
        return;
    FlagScope scope(resizing);
    tolerate([&] { picScreen->setGeometry(0, 0, q->width(), q->height()); });
    tolerate([&] { picScreen->Cls(); });
    tolerate([&] { HScroll->hide(); });
    tolerate([&] { picScreen->Refresh(); });
    tolerate([&] { testMousePos(); });
    tolerate([&] { Q_EMIT q->Resize(); });
    tolerate([&] { resizeTime = currentTime(); });
    tolerate([&] { Timer2->setEnabled(true); });
}

void Calendar::userControlResize()
{
    d->onResize();
}


} // namespace quorvex
