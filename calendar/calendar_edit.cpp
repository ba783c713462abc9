// The in-place editor of day captions: a text box laid over a day cell.
#include "calendar_p.h"

#include <quorvex/errors.h>
#include <quorvex/private/dates_p.h>

namespace quorvex {

// The cancellable BeforeDayCellEdit is raised before DayIndex is checked, so a refused or
// cancelled edit returns quietly even with a bad index; only an edit that goes ahead can throw
// SubscriptOutOfRange. In February 2023, for example, daysInMonth gives 28, so DayIndex 29 throws,
// as does 0.
void Calendar::EditDayCell(int DayIndex)
{
    Q_D(Calendar);
    const bool proceed = guarded(d->module, QStringLiteral("EditDayCell"), [&] {
        if (!d->allowEdit || !d->allowSelect)
            return false;
        d->testMousePos();
        bool cancel = false;
        const auto alive = d->lifeline();
        Q_EMIT BeforeDayCellEdit(cancel);
        return alive && !cancel;
    });
    if (!proceed)
        return;
    if (DayIndex <= 0 || DayIndex > dates::daysInMonth(d->year, d->month))
        throw Error(ErrorCode::SubscriptOutOfRange,
                    QStringLiteral("DayIndex is out of valid range for the current month."))
            .inProcedure(QStringLiteral("EditDayCell"));
    guard(d->module, QStringLiteral("EditDayCell"), [&] {
        // The box opens over the cell of the last mouse press, whatever day it edits.
        const CalendarLayout& l = d->layout();
        const qint32 w = l.itemWidth;
        const qint32 h = l.itemHeight;
        // Snaps the press point down to its cell's edge: with startLeft 4, itemWidth 40 and a
        // press at x 95, intDiv(91, 40) is 2, so the box's left is 84; the top is found the same
        // way from gridTop.
        const qint32 left = intDiv(d->pressPoint.x() - l.startLeft(), w) * w + l.startLeft();
        const qint32 boxTop = intDiv(d->pressPoint.y() - l.gridTop, h) * h + l.gridTop;
        TextBox& box = *d->editBox;
        const QRect drawn = d->visualPixels(QRect(left, boxTop, w - 1, h - 1));
        box.setGeometry(drawn.x(), drawn.y(), drawn.width(), drawn.height());
        box.setFont(d->font);
        box.setColors(d->backColor, d->foreColor);
        const auto day = d->dayCol().at(DayIndex);
        box.setText(day ? day->Caption() : QString());
        // The day a later commit writes to, in onEditKeyDown or onEditLostFocus.
        d->editDay = DayIndex;
        box.show();
        box.raise();
        box.setFocus();
        d->testMousePos();
    });
}

// Escape (27) discards the text; Enter (13) with Ctrl held (shift bit 2) stores it. Setting
// keyCode to 0 keeps the key from the text box, and a plain Enter passes through. In both branches
// the box is hidden before focus moves, so onEditLostFocus finds it hidden and stores nothing a
// second time.
void CalendarPrivate::onEditKeyDown(int& keyCode, int shift)
{
    Q_Q(Calendar);
    guard(module, QStringLiteral("txtText_KeyDown"), [&] {
        // Leaving the editor by key gives the keyboard back to the calendar.
        if (keyCode == 27) {
            keyCode = 0;
            editBox->hide();
            surface->setFocus(Qt::OtherFocusReason);
        } else if (keyCode == 13 && (shift & 2)) {
            keyCode = 0;
            if (const auto day = dayCol().at(editDay))
                day->setCaption(editBox->Text());
            editBox->hide();
            surface->setFocus(Qt::OtherFocusReason);
            drawDays();
            testMousePos();
            Q_EMIT q->AfterDayCellEdit();
        }
    });
}

// Leaving the box any other way keeps the typed caption, but without a redraw or AfterDayCellEdit.
void CalendarPrivate::onEditLostFocus()
{
    guard(module, QStringLiteral("txtText_LostFocus"), [&] {
        if (editBox->isHidden())
            return;
        if (const auto day = dayCol().at(editDay))
            day->setCaption(editBox->Text());
        editBox->hide();
    });
}

} // namespace quorvex
