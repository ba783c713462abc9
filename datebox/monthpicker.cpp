// The month picker of the DateBox.
#include "datebox_p.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>

namespace quorvex {

// The month view is the picker's only child and is created with it; one picker and view serve
// every drop-down, and prepare resets them before each opening.
MonthPicker::MonthPicker(QWidget* parent)
    : ModalPopup(parent)
    , m_monthView(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("frmPickMonth"));
    m_monthView->setObjectName(QStringLiteral("MonthView1"));
    m_monthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Focus given to the picker passes on to the month view, so keys typed after the popup opens
    // reach the view and its day table.
    setFocusProxy(m_monthView);
    // Keys reach the day table first: Enter and Esc are the picker's before the view's.
    if (QTableView* days = m_monthView->findChild<QTableView*>())
        days->installEventFilter(this);
    m_monthView->installEventFilter(this);
    connect(m_monthView, &QCalendarWidget::clicked, this, [this](QDate date) { choose(date); });
}

void MonthPicker::prepare(QDate start, const QFont& font, QDate minimum, QDate maximum, Qt::DayOfWeek firstDay)
{
    // Each opening starts unchosen, so a day chosen on the last drop-down never counts again.
    m_result = PickResult();
    if (m_monthView->font() != font)
        m_monthView->setFont(font);
    // The range is set before the date, so the selection is checked against this opening's range
    // and not the previous one's.
    m_monthView->setDateRange(minimum, maximum);
    m_monthView->setFirstDayOfWeek(firstDay);
    m_monthView->setSelectedDate(start);
    m_monthView->setCurrentPage(start.year(), start.month());
}

void MonthPicker::RefreshForm()
{
    // The month view measures every cell for its size hint: once per font is enough.
    if (!m_fittedSize.isValid() || m_fittedFont != m_monthView->font()) {
        m_fittedFont = m_monthView->font();
        m_fittedSize = m_monthView->sizeHint();
    }
    // The view is sized first and the picker to the same size, so the view fills the picker with
    // no layout between them.
    m_monthView->resize(m_fittedSize);
    resize(m_fittedSize);
}

bool MonthPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Only while open: a closed picker hands every key on to the popup's own filter.
    if (event->type() == QEvent::KeyPress && isOpen()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taken here, so the view's own `activated` does not choose a second time.
            choose(m_monthView->selectedDate());
            return true;
        }
    }
    return ModalPopup::eventFilter(watched, event);
}

void MonthPicker::choose(QDate date)
{
    // A second choice (a click after Enter, say) or an invalid date leaves the first result and
    // the open state untouched.
    if (!isOpen() || m_result.chosen || !date.isValid())
        return;
    m_result.chosen = true;
    m_result.date = date;
    close();
}

QImage dropButtonGlyph()
{
    // Blue lines at 4 and 8 split the inner pixels 1..11 into cells of three (1–3, 5–7, 9–11); the
    // black frame is drawn afterwards, so it covers the ends of the blue lines at 0 and 12.
    QImage glyph(13, 13, QImage::Format_ARGB32);
    glyph.fill(Qt::white);
    for (int i = 0; i < 13; ++i) {
        for (int line : {4, 8}) {
            glyph.setPixel(line, i, qRgb(0, 0, 255));
            glyph.setPixel(i, line, qRgb(0, 0, 255));
        }
    }
    for (int i = 0; i < 13; ++i) {
        for (int edge : {0, 12}) {
            glyph.setPixel(edge, i, qRgb(0, 0, 0));
            glyph.setPixel(i, edge, qRgb(0, 0, 0));
        }
    }
    return glyph;
}

} // namespace quorvex
