/*
 * An MDI child window holding one calendar that is created by class name and reached only through
 * property, method and event names. The constructor creates the calendar, sets its font and the
 * current month, connects each event in CalendarEvents to a slot that puts the event's name on the
 * status line through the message sink, and then gives every day a tooltip. Each resize of the
 * window reaches Resize, which fits the calendar to the client area. resizeControl lets a hidden
 * calendar learn its new size at once, which the printing command uses while the calendar is
 * hidden.
 */
#include "frmchild.h"

#include "latebinding.h"

#include <quorvex/errors.h>
#include <quorvex/registry.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QMdiSubWindow>
#include <QResizeEvent>

namespace tidewell {

namespace {

// The calendar's events and the slots that show them on the status line.
struct EventBinding
{
    const char* event;
    const char* slot;
};

// Signal and slot are named by their signatures as text; only MonthChange's slot takes the event's
// arguments, while the other slots drop them.
constexpr EventBinding CalendarEvents[] = {
    {"CaptionClick(qint16,qint16,qint32,qint32)", "Calendar1_CaptionClick()"},
    {"DayClick(qint32,qint16,qint16,qint32,qint32)", "Calendar1_DayClick()"},
    {"DayDblClick(qint32)", "Calendar1_DayDblClick()"},
    {"DayChange(qint32,qint32)", "Calendar1_DayChange()"},
    {"MonthChange(qint32,qint32)", "Calendar1_MonthChange(qint32,qint32)"},
    {"YearChange(qint32,qint32)", "Calendar1_YearChange()"},
    {"SelDayChange(qint32,qint32)", "Calendar1_SelDayChange()"},
    {"CurDateClick(qint16,qint16,qint32,qint32)", "Calendar1_CurDateClick()"},
    {"SelDateClick(qint16,qint16,qint32,qint32)", "Calendar1_SelDateClick()"},
    {"BeforeDayCellEdit(bool&)", "Calendar1_BeforeDayCellEdit()"},
    {"AfterDayCellEdit()", "Calendar1_AfterDayCellEdit()"},
};

// Twip sizes from the form's design are divided by this to get pixels.
constexpr int TwipsPerPixel = 15;

// A hidden widget's resize event is held back until it is shown; this sends it now, after clearing
// the flag so it is not sent a second time later, and then does the same for every child that is
// not a window of its own.
void deliverPendingResize(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent event(widget->size(), QSize(-1, -1));
        QCoreApplication::sendEvent(widget, &event);
    }
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            deliverPendingResize(w);
}

} // namespace

void resizeControl(QWidget* control, const QSize& size)
{
    control->resize(size);
    if (!control->isVisible())
        deliverPendingResize(control);
}

// 3915 / 15 = 261 and 3000 / 15 = 200 pixels.
QSize frmChild::initialSize() { return QSize(3915 / TwipsPerPixel, 3000 / TwipsPerPixel); }

frmChild::frmChild(MessageSink displayMessage, QWidget* parent)
    : QWidget(parent)
    , m_displayMessage(std::move(displayMessage))
{
    setObjectName(QStringLiteral("frmChild"));
    m_calendar = quorvex::createControl(QStringLiteral("Quorvex.Calendar"), this);
    // When the class name yields no control, the constructor throws error 429, so no child exists
    // without its calendar.
    if (!m_calendar)
        throw quorvex::Error(429, QStringLiteral("ActiveX component can't create object"));
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    late::set(m_calendar, "Font", font);
    // A new window opens on the current month, the one its footer's date is in.
    const QDate today = QDate::currentDate();
    late::set(m_calendar, "Year", today.year());
    // The calendar's Month counts from 0 here: April, month 4, is written as 3.
    late::set(m_calendar, "Month", today.month() - 1);
    for (const EventBinding& binding : CalendarEvents)
        late::connectEvent(m_calendar, binding.event, this, binding.slot);
    resize(initialSize());

    // Form_Load
    setWindowTitle(QStringLiteral("<New Calendar>"));
    QObject* days = late::getObject(m_calendar, "Days");
    const int count = late::get(days, "Count").toInt();
    // Day items are numbered from 1 to Count, so the first tooltip reads "Day 1".
    for (int i = 1; i <= count; ++i)
        late::set(late::callObject(days, "Item", {i}), "ToolTipText", QStringLiteral("Day ") + QString::number(i));
}

void frmChild::Resize()
{
    // Each step is tolerated on its own, so a failed move still lets the resize run.
    quorvex::tolerate([&] { m_calendar->move(0, 0); });
    quorvex::tolerate([&] { resizeControl(m_calendar, size()); });
}

void frmChild::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Resize();
}

void frmChild::MakePageSizeMultiple(qint32 percent)
{
    // A child inside the MDI area is sized through its subwindow, which also holds the frame; a
    // child without a parent sizes itself.
    QWidget* window = parentWidget() ? parentWidget() : this;
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    QObject* options = late::getObject(m_calendar, "PrintOptions");
    const qint32 pageWidth = late::get(options, "PrintableWidth").toInt();
    const qint32 pageHeight = late::get(options, "PrintableHeight").toInt();
    // The part of the window that is not calendar stays, and the calendar part becomes percent %
    // of the printable page. Example: window 300 wide, calendar 261, printable width 800 and
    // percent 50 give 39 + 400 = 439.
    const int width = (window->width() - m_calendar->width()) + percent * pageWidth / 100;
    const int height = (window->height() - m_calendar->height()) + percent * pageHeight / 100;
    window->resize(width, height);
}

void frmChild::setFileName(const QString& name)
{
    m_fileName = name;
    setWindowTitle(name);
}

bool frmChild::Dirty() const { return late::get(m_calendar, "Dirty").toBool(); }

void frmChild::Activate() { m_calendar->setVisible(true); }

void frmChild::closeEvent(QCloseEvent* event)
{
    hide();
    event->accept();
}

void frmChild::Calendar1_CaptionClick() { report(QStringLiteral("CaptionClick")); }
void frmChild::Calendar1_DayClick() { report(QStringLiteral("DayClick")); }
void frmChild::Calendar1_DayDblClick() { report(QStringLiteral("DayDblClick")); }
void frmChild::Calendar1_DayChange() { report(QStringLiteral("DayChange")); }
void frmChild::Calendar1_YearChange() { report(QStringLiteral("YearChange")); }
void frmChild::Calendar1_SelDayChange() { report(QStringLiteral("SelDayChange")); }
void frmChild::Calendar1_CurDateClick() { report(QStringLiteral("CurDateClick")); }
void frmChild::Calendar1_SelDateClick() { report(QStringLiteral("SelDateClick")); }
void frmChild::Calendar1_BeforeDayCellEdit() { report(QStringLiteral("BeforeDayCellEdit")); }
void frmChild::Calendar1_AfterDayCellEdit() { report(QStringLiteral("AfterDayCellEdit")); }

// This is the only handler that shows the event's arguments, the old and the new month.
void frmChild::Calendar1_MonthChange(qint32 lOldMonth, qint32 lNewMonth)
{
    report(QStringLiteral("MonthChange:OldMonth=") + QString::number(lOldMonth) + QStringLiteral("  NewMonth=")
           + QString::number(lNewMonth));
}

} // namespace tidewell
