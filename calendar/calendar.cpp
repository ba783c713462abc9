// The calendar's construction and settings, each through its full setter; the allowed range of
// months, the check of the selected day and moving through the range.
#include "calendar_p.h"

#include <quorvex/private/calendar_accessible_p.h>

#include <quorvex/aboutbox.h>
#include <quorvex/errors.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/registry.h>

#include <QPainter>

namespace quorvex {

namespace {

// Initialising this constant registers Quorvex.Calendar during static initialisation, so a
// Calendar can be made by that name.
const bool registered = registerControlClass(QStringLiteral("Quorvex.Calendar"),
                                             [](QWidget* parent) { return new Calendar(parent); });

// The 32 × 32 icon the About box shows: a leaf of a tear-off calendar.
Picture makeIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 5, 25, 24);
    p.fillRect(4, 6, 24, 6, QColor(0, 0, 128));
    p.setPen(QColor(128, 128, 128));
    // The leaf carries four rows of five 2 × 2 squares, four pixels apart, starting at (6, 14).
    // Two short black lines cross the top of the frame at x = 9 and x = 22.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawRect(6 + col * 4, 14 + row * 4, 2, 2);
    p.setPen(Qt::black);
    p.drawLine(9, 3, 9, 7);
    p.drawLine(22, 3, 22, 7);
    p.end();
    return Picture::fromImage(image);
}

} // namespace

CalendarPrivate::CalendarPrivate(Calendar* calendar)
    : SelfDrawnControlPrivate(calendar, QStringLiteral("QvCalendar"))
{
}

// The collection is made on first use, even from const getters such as Creator(). Later calls
// return that same object until Days is replaced.
CDTDayCol& CalendarPrivate::dayCol() const
{
    if (!days)
        days = std::make_shared<CDTDayCol>();
    return *days;
}

CDTPictureCol& CalendarPrivate::pictureCol() const
{
    if (!monthPictures)
        monthPictures = std::make_shared<CDTPictureCol>();
    return *monthPictures;
}

Calendar::Calendar(QWidget* parent)
    : SelfDrawnControl(std::make_unique<CalendarPrivate>(this), parent)
{
    Q_D(Calendar);
    // The surface is made first, because the scroll bar, tip label and edit box below are its
    // children.
    d->createSurface(QStringLiteral("picScreen"), Surface::Pixels);

    d->scrollBar = new HScrollBar(d->surface);
    d->scrollBar->setObjectName(QStringLiteral("HScroll"));

    d->tipLabel = new Label(d->surface);
    d->tipLabel->setObjectName(QStringLiteral("lblToolTip"));
    d->tipLabel->setAutoSize(true);
    d->tipLabel->setBorderStyle(1);
    d->tipLabel->setColors(SystemColor::InfoBackground, SystemColor::InfoText);
    d->tipLabel->hide();

    d->editBox = new TextBox(d->surface);
    d->editBox->setObjectName(QStringLiteral("txtText"));
    d->editBox->hide();

    // Three timers are made here: a 500 ms hover poll, a 200 ms repaint after a resize and a 1000
    // ms tip hide. Only the hover poll is started by the constructor.
    d->hoverPollTimer = d->addTimer(QStringLiteral("Timer1"), 500, [d] { d->onHoverPoll(); });
    d->resizeRepaintTimer = d->addTimer(QStringLiteral("Timer2"), 200, [d] { d->onResizeRepaint(); });
    d->tipHideTimer = d->addTimer(QStringLiteral("Timer3"), 1000, [d] { d->onTipHide(); });
    d->icon = makeIcon();

    connect(d->scrollBar, &HScrollBar::Change, this, [d] { d->onScrollChange(); });
    connect(d->scrollBar, &HScrollBar::Scroll, this, [d] { d->onScrollScroll(); });
    connect(d->scrollBar, &HScrollBar::GotFocus, this,
            [d] { guard(d->module, QStringLiteral("HScroll_GotFocus"), [&] { d->surface->setFocus(); }); });
    // The key code is passed by reference, so the handler can change the key the edit box sees.
    connect(d->editBox, &TextBox::KeyDown, this, [d](int& code, int shift) { d->onEditKeyDown(code, shift); });
    connect(d->editBox, &TextBox::LostFocus, this, [d] { d->onEditLostFocus(); });

    // Defaults are in place before resize(291, 162) and before the hover poll starts.
    d->visitPersisted(persist::Defaults(false));
    resize(291, 162);
    d->hoverPollTimer->setEnabled(true);
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

Calendar::~Calendar()
{
    Q_D(Calendar);
    // An open editor keeps its text, as on any focus loss.
    tolerate([&] { d->onEditLostFocus(); });
    // Terminate: the collections go before the rest of the control.
    tolerate([&] { d->days.reset(); });
    tolerate([&] { d->keptPrintSettings.reset(); });
}

// ---- Settings ----

bool Calendar::AllowEdit() const { return d_func()->allowEdit; }

void Calendar::setAllowEdit(bool value)
{
    Q_D(Calendar);
    // AllowEdit passes no flags, so a change is neither mirrored nor repainted. AllowSelect below
    // is mirrored only.
    d->setListed(d->allowEdit, value);
}

bool Calendar::AllowSelect() const { return d_func()->allowSelect; }

void Calendar::setAllowSelect(bool value)
{
    Q_D(Calendar);
    d->setListed(d->allowSelect, value, Mirror);
}

AppearanceConstants Calendar::Appearance() const { return AppearanceConstants(d_func()->appearance); }

void Calendar::setAppearance(qint32 value)
{
    Q_D(Calendar);
    // Writing the current value returns here, so BackColor is not reset. A real change to ThreeD
    // or Flat sets BackColor through its full setter, which mirrors and repaints it. Other values
    // leave BackColor as it is.
    if (value == d->appearance)
        return;
    d->setListed(d->appearance, value, Mirror, [&] {
        if (value == ThreeD)
            setBackColor(SystemColor::ButtonFace);
        else if (value == Flat)
            setBackColor(SystemColor::Window);
    });
}

OleColor Calendar::BackColor() const { return d_func()->backColor; }

void Calendar::setBackColor(OleColor value)
{
    Q_D(Calendar);
    d->setListed(d->backColor, value, Mirror | Repaint);
}

BorderStyleConstants Calendar::BorderStyle() const { return BorderStyleConstants(d_func()->borderStyle); }

void Calendar::setBorderStyle(int value)
{
    Q_D(Calendar);
    d->setListed(d->borderStyle, value, Mirror | Repaint);
}

QString Calendar::Creator() const
{
    Q_D(const Calendar);
    // Creator, Description, Subject and Title all live in the day collection's settings. Replacing
    // Days therefore replaces all four.
    return guarded(d->module, QStringLiteral("Creator"), [&] { return d->dayCol().settings().Creator; });
}

void Calendar::setCreator(const QString& value)
{
    Q_D(Calendar);
    // NoNotice is passed, and the value is stored in the collection rather than in the control's
    // own fields.
    d->setProperty(QStringLiteral("Creator"), QStringLiteral("Creator"), NoNotice,
                   [&] { d->dayCol().setSetting(&CalendarSettings::Creator, narrowed<QString>(value)); });
}

QString Calendar::Description() const
{
    Q_D(const Calendar);
    return guarded(d->module, QStringLiteral("Description"), [&] { return d->dayCol().settings().Description; });
}

void Calendar::setDescription(const QString& value)
{
    Q_D(Calendar);
    d->setProperty(QStringLiteral("Description"), QStringLiteral("Description"), NoNotice,
                   [&] { d->dayCol().setSetting(&CalendarSettings::Description, narrowed<QString>(value)); });
}

QString Calendar::Subject() const
{
    Q_D(const Calendar);
    return guarded(d->module, QStringLiteral("Subject"), [&] { return d->dayCol().settings().Subject; });
}

void Calendar::setSubject(const QString& value)
{
    Q_D(Calendar);
    d->setProperty(QStringLiteral("Subject"), QStringLiteral("Subject"), NoNotice,
                   [&] { d->dayCol().setSetting(&CalendarSettings::Subject, narrowed<QString>(value)); });
}

QString Calendar::Title() const
{
    Q_D(const Calendar);
    return guarded(d->module, QStringLiteral("Title"), [&] { return d->dayCol().settings().Title; });
}

void Calendar::setTitle(const QString& value)
{
    Q_D(Calendar);
    d->setProperty(QStringLiteral("Title"), QStringLiteral("Title"), NoNotice,
                   [&] { d->dayCol().setSetting(&CalendarSettings::Title, narrowed<QString>(value)); });
}

std::shared_ptr<CDTDayCol> Calendar::Days()
{
    Q_D(Calendar);
    return guarded(d->module, QStringLiteral("Days"), [&] {
        // The collection is made first, so the pointer returned is never empty.
        d->dayCol();
        return d->days;
    });
}

void Calendar::setDays(std::shared_ptr<CDTDayCol> days)
{
    Q_D(Calendar);
    d->setProperty(QStringLiteral("Days"), QStringLiteral("Days"), NoNotice, [&] {
        // A null collection is refused before the assignment, so the old one stays.
        if (!days)
            raiseError(ErrorCode::ObjectNotSet);
        d->days = std::move(days);
    });
}

void Calendar::setDaysObject(CDTDayCol* days)
{
    Q_D(Calendar);
    // The raw pointer is wrapped and then goes through setDays, with its null check.
    d->setProperty(QStringLiteral("Days"), QStringLiteral("Days"), NoNotice, [&] { setDays(sharedCollection(days)); });
}

bool Calendar::Dirty() const
{
    Q_D(const Calendar);
    // Dirty is true when the control's own flag or either collection is dirty. Reading it makes
    // any collection that is missing.
    return guarded(d->module, QStringLiteral("Dirty"),
                   [&] { return d->ownDirty || d->dayCol().Dirty() || d->pictureCol().Dirty(); });
}

void Calendar::setDirty(bool value)
{
    Q_D(Calendar);
    d->setProperty(QStringLiteral("Dirty"), QStringLiteral("Dirty"), NoNotice, [&] {
        // true marks only the control itself. false clears all three flags. Clearing the day
        // collection may run a handler that deletes the calendar, so the picture collection is
        // cleared only while the calendar is still alive.
        d->ownDirty = value;
        if (value)
            return;
        const auto alive = d->lifeline();
        d->dayCol().setDirty(false);
        if (alive)
            d->pictureCol().setDirty(false);
    });
}

bool Calendar::DisplayPicture() const { return d_func()->displayPicture; }

void Calendar::setDisplayPicture(bool value)
{
    Q_D(Calendar);
    d->setListed(d->displayPicture, value, Mirror | Repaint, [&] { setDirty(true); });
}

bool Calendar::isControlEnabled() const { return d_func()->enabled; }

void Calendar::setControlEnabled(bool value)
{
    Q_D(Calendar);
    // After following the enabled state, the last highlighted cell is drawn without its highlight.
    d->setListed(d->enabled, value, Repaint, [&] {
        d->followEnabled(value);
        d->drawHiliteCell(d->lastHilited, false);
    });
}

QFont Calendar::controlFont() const { return d_func()->font; }

void Calendar::setControlFont(const QFont& font)
{
    Q_D(Calendar);
    d->setListed(d->font, font, Mirror | Repaint, [&] { d->surface->setFont(font); });
}

OleColor Calendar::ForeColor() const { return d_func()->foreColor; }

void Calendar::setForeColor(OleColor value)
{
    Q_D(Calendar);
    d->setListed(d->foreColor, value, Mirror | Repaint);
}

bool Calendar::GridInset() const { return d_func()->gridInset; }

void Calendar::setGridInset(bool value)
{
    Q_D(Calendar);
    d->setListed(d->gridInset, value, Mirror | Repaint);
}

bool Calendar::HasFooter() const { return d_func()->hasFooter; }

void Calendar::setHasFooter(bool value)
{
    Q_D(Calendar);
    d->setListed(d->hasFooter, value, Mirror | Repaint);
}

OleColor Calendar::HiliteBackColor() const { return d_func()->hiliteBackColor; }

void Calendar::setHiliteBackColor(OleColor value)
{
    Q_D(Calendar);
    d->setListed(d->hiliteBackColor, value, Mirror);
}

OleColor Calendar::HiliteForeColor() const { return d_func()->hiliteForeColor; }

void Calendar::setHiliteForeColor(OleColor value)
{
    Q_D(Calendar);
    d->setListed(d->hiliteForeColor, value, Mirror);
}

double Calendar::MaxDate() const
{
    Q_D(const Calendar);
    // This is the first day of the last allowed month, as an OLE date; maximumDate() gives that
    // month's last day instead.
    return guarded(d->module, QStringLiteral("MaxDate"), [&] { return dates::toOleDate(d->maxDate()); });
}

double Calendar::MinDate() const
{
    Q_D(const Calendar);
    return guarded(d->module, QStringLiteral("MinDate"), [&] { return dates::toOleDate(d->minDate()); });
}

Calendar::MonthConstants Calendar::MaxMonth() const { return MonthConstants(d_func()->maxMonth); }

void Calendar::setMaxMonth(qint32 value)
{
    Q_D(Calendar);
    // The watch announces any change to the selected date once, after the range has been checked.
    // The range is saved first so that rangeChanged can compare against it.
    const SelectedDateWatch watch(d);
    const auto before = d->range();
    d->setListed(d->maxMonth, value, Repaint, [&] { d->rangeChanged(d->maxMonth, before); });
}

qint16 Calendar::MaxYear() const { return d_func()->maxYear; }

void Calendar::setMaxYear(int value)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    const auto before = d->range();
    d->setListed(d->maxYear, value, Repaint, [&] { d->rangeChanged(d->maxYear, before); });
}

Calendar::MonthConstants Calendar::MinMonth() const { return MonthConstants(d_func()->minMonth); }

void Calendar::setMinMonth(qint32 value)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    const auto before = d->range();
    d->setListed(d->minMonth, value, Repaint, [&] { d->rangeChanged(d->minMonth, before); });
}

qint16 Calendar::MinYear() const { return d_func()->minYear; }

void Calendar::setMinYear(int value)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    const auto before = d->range();
    d->setListed(d->minYear, value, Repaint, [&] { d->rangeChanged(d->minYear, before); });
}

Calendar::MonthConstants Calendar::Month() const { return MonthConstants(d_func()->month); }

// Months are numbered from 0, so setSelectedDate passes month() - 1. After the range check, the
// selected day is checked against the new month. For example, day 31 with the month set to 3
// (April, 30 days) becomes 0, and the Refresh and MonthChange steps follow only while the calendar
// is alive.
void Calendar::setMonth(qint32 value)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    const qint32 oldMonth = d->month;
    const auto before = d->range();
    const auto alive = d->lifeline();
    d->setListed(d->month, value, 0, [&] {
        d->rangeChanged(d->month, before);
        if (!alive)
            return;
        d->validateSelDay(d->selDay);
        Refresh();
        if (!alive)
            return;
        d->testMousePos();
        Q_EMIT MonthChange(oldMonth, value);
    });
}

std::shared_ptr<CDTPictureCol> Calendar::MonthPictures()
{
    Q_D(Calendar);
    return guarded(d->module, QStringLiteral("MonthPictures"), [&] {
        d->pictureCol();
        return d->monthPictures;
    });
}

void Calendar::setMonthPictures(std::shared_ptr<CDTPictureCol> pictures)
{
    Q_D(Calendar);
    d->setProperty(QStringLiteral("MonthPictures"), QStringLiteral("MonthPictures"), NoNotice, [&] {
        // Like setDays: a null picture collection is refused and the old one stays.
        if (!pictures)
            raiseError(ErrorCode::ObjectNotSet);
        d->monthPictures = std::move(pictures);
    });
}

void Calendar::setMonthPicturesObject(CDTPictureCol* pictures)
{
    Q_D(Calendar);
    d->setProperty(QStringLiteral("MonthPictures"), QStringLiteral("MonthPictures"), NoNotice,
                   [&] { setMonthPictures(sharedCollection(pictures)); });
}

Calendar::DayConstants Calendar::FirstDayOfWeek() const { return DayConstants(d_func()->firstDayOfWeek); }

void Calendar::setFirstDayOfWeek(int value)
{
    Q_D(Calendar);
    // Checked before it is stored: a number that is no day leaves the week as it was.
    d->setProperty(QStringLiteral("FirstDayOfWeek"), QStringLiteral("FirstDayOfWeek"), Repaint, [&] {
        if (!dates::isDayOfWeek(value))
            raiseError(ErrorCode::InvalidPropertyValue);
        d->firstDayOfWeek = value;
        announceCalendarGrid(this);
    });
}

bool Calendar::MouseTrack() const { return d_func()->mouseTrack; }

void Calendar::setMouseTrack(bool value)
{
    Q_D(Calendar);
    d->setListed(d->mouseTrack, value);
}

bool Calendar::ShowWeekNumbers() const { return d_func()->showWeekNumbers; }

void Calendar::setShowWeekNumbers(bool value)
{
    Q_D(Calendar);
    // Showing or hiding week numbers changes the grid, so the grid change is announced.
    d->setListed(d->showWeekNumbers, value, Repaint, [&] { announceCalendarGrid(this); });
}

qint16 Calendar::SelDay() const { return d_func()->selDay; }

void Calendar::setSelDay(int value)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    const qint16 oldDay = d->selDay;
    const auto alive = d->lifeline();
    // The mirror takes the day asked for, before it is checked against the month.
    d->setListed(d->selDay, value, Mirror, [&] {
        // The day is kept only when it lies from 1 to the month's length; any other value, such as
        // 30 in February, stores 0. SelDayChange carries the old day and the day stored.
        d->validateSelDay(value);
        Refresh();
        if (!alive)
            return;
        d->testMousePos();
        Q_EMIT SelDayChange(oldDay, d->selDay);
        if (alive)
            announceCalendarSelection(this);
    });
}

qint16 Calendar::Year() const { return d_func()->year; }

void Calendar::setYear(int value)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    const qint16 oldYear = d->year;
    const auto before = d->range();
    const auto alive = d->lifeline();
    // A year change can shorten February. For example, day 29 in 2024 becomes 0 when the year is
    // set to 2023.
    d->setListed(d->year, value, 0, [&] {
        d->rangeChanged(d->year, before);
        if (!alive)
            return;
        d->validateSelDay(d->selDay);
        Refresh();
        if (!alive)
            return;
        d->testMousePos();
        Q_EMIT YearChange(oldYear, value);
    });
}

// ---- Dates ----

SelectedDateWatch::SelectedDateWatch(CalendarPrivate* d)
    : m_d(d)
    , m_alive(d->lifeline())
    , m_failures(std::uncaught_exceptions())
{
    // Watches nest. Only the outermost one, when its count falls to 0, announces the date. For
    // example, setSelectedDate's watch wraps those of setYear, setMonth and setSelDay, so one
    // change of date is announced once.
    ++d->dateWatchDepth;
}

SelectedDateWatch::~SelectedDateWatch()
{
    if (!m_alive)
        return;
    // The announcement is skipped when the calendar is gone or when an exception started after the
    // watch was made is unwinding.
    if (--m_d->dateWatchDepth == 0 && std::uncaught_exceptions() == m_failures)
        m_d->announceSelectedDate();
}

void CalendarPrivate::announceSelectedDate()
{
    Q_Q(Calendar);
    guard(module, QStringLiteral("selectedDateChanged"), [&] {
        const QDate now = selectedDate();
        // The signal fires only when the date differs from the one last announced, so repeated
        // watches do not repeat it.
        if (now == announcedDate)
            return;
        announcedDate = now;
        Q_EMIT q->selectedDateChanged(now);
    });
}

QDate Calendar::selectedDate() const { return d_func()->selectedDate(); }

void Calendar::setSelectedDate(QDate date)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    // An invalid date clears the selection by setting SelDay to 0.
    if (!date.isValid()) {
        setSelDay(0);
        return;
    }
    // As a host would by name: each setter raises its events and may meet a handler that
    // deletes the calendar.
    const auto alive = d->lifeline();
    // The year, then the month, then the day: the day comes last so that it is checked against the
    // final month and year.
    setYear(date.year());
    if (alive)
        setMonth(date.month() - 1);
    if (alive)
        setSelDay(date.day());
}

QDate Calendar::minimumDate() const { return d_func()->minDate(); }

QDate Calendar::maximumDate() const
{
    const QDate last = d_func()->maxDate();
    // For a last allowed month of February 2024, the first of that month plus 29 - 1 days gives 29
    // February 2024.
    return last.addDays(last.daysInMonth() - 1);
}

void Calendar::setDateRange(QDate minimum, QDate maximum)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    if (!minimum.isValid() || !maximum.isValid()) {
        guard(d->module, QStringLiteral("SetMinMaxDate"), [] { raiseError(ErrorCode::InvalidPropertyValue); });
        return;
    }
    // Qt months run from 1, the control's from 0.
    const qint32 minMonth = minimum.month() - 1;
    const qint32 maxMonth = maximum.month() - 1;
    // Equal bounds pass. A minimum later than the maximum throws out of SetMinMaxDate before
    // anything is stored.
    SetMinMaxDate(minMonth, minimum.year(), maxMonth, maximum.year());
    // A range refused there stays as it was.
    if (d->minMonth != minMonth || d->minYear != minimum.year() || d->maxMonth != maxMonth
        || d->maxYear != maximum.year())
        return;
    // The whole range is in place, so no bound below moves another; each setter moves the shown
    // month into the range as by name, with its events and notice.
    const auto alive = d->lifeline();
    setMinYear(minimum.year());
    if (alive)
        setMinMonth(minMonth);
    if (alive)
        setMaxYear(maximum.year());
    if (alive)
        setMaxMonth(maxMonth);
}

// ---- Range and navigation ----

void CalendarPrivate::validDateMinMax()
{
    // The bounds are put in order first, then the shown month is brought inside them. A shown year
    // outside the range goes to minYear, even when it lies above maxYear. For example, a minimum
    // of March 2020 with a maximum of January 2020 makes the maximum March 2020.
    if (maxYear < minYear)
        maxYear = minYear;
    if (maxYear == minYear && maxMonth < minMonth)
        maxMonth = minMonth;
    if (year < minYear || year > maxYear)
        year = minYear;
    if (year == minYear && month < minMonth)
        month = minMonth;
    if (year == maxYear && month > maxMonth)
        month = maxMonth;
}

void CalendarPrivate::validateSelDay(qint32 day)
{
    // Days are numbered from 1; 0 means no day is selected.
    selDay = (day >= 1 && day <= dates::daysInMonth(year, month)) ? qint16(day) : 0;
}

qint16 CalendarPrivate::monthsInRange() const
{
    // This counts the steps from the first month to the last, in 64-bit arithmetic. For example,
    // January 2020 (month 0) to December 2021 (month 11) gives 1 × 12 + 11 = 23.
    return toInt16((qint64(maxYear) - minYear) * 12 + qint64(maxMonth) - minMonth);
}

// The shown month and year are restored along with the bounds.
void CalendarPrivate::setRange(const RangeState& r)
{
    minMonth = r.minMonth;
    maxMonth = r.maxMonth;
    month = r.month;
    minYear = r.minYear;
    maxYear = r.maxYear;
    year = r.year;
}

// The range is usable only when both bounds and the shown month are valid dates in the years 1 to
// 9999, and when the span fits a qint16. For example, January 1000 to January 3731 spans 32772
// months and is refused.
bool CalendarPrivate::rangeUsable() const
{
    const auto drawable = [](QDate date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; };
    const qint64 months = (qint64(maxYear) - minYear) * 12 + qint64(maxMonth) - minMonth;
    return drawable(minDate()) && drawable(maxDate()) && drawable(dates::firstOfMonth(year, month))
        && std::in_range<qint16>(months);
}

void CalendarPrivate::raiseRangeRefused()
{
    raiseError(ErrorCode::InvalidPropertyValue,
               QStringLiteral("A calendar shows the years 1 to 9999 and at most 32767 months from the first "
                              "allowed month to the last; the value would take it outside."));
}

QDate CalendarPrivate::minDate() const { return dates::firstOfMonth(minYear, minMonth); }

QDate CalendarPrivate::maxDate() const { return dates::firstOfMonth(maxYear, maxMonth); }

void CalendarPrivate::initCtrl()
{
    guard(module, QStringLiteral("InitCtrl"), [&] {
        // The first mirror write makes the day collection dirty; its handler may delete the calendar.
        const auto alive = lifeline();
        // Each persisted field's stored value is mirrored. Once the calendar is deleted the visit
        // still runs to its end, but it writes nothing more.
        visitPersisted([&](QStringView, const auto& field, const auto&, const auto&...) {
            if (alive)
                mirrorStored(&field);
        });
    });
}

bool Calendar::SetMinDate(qint32 plNewMonth, qint32 plNewYear)
{
    Q_D(Calendar);
    guard(d->module, QStringLiteral("SetMinDate"), [&] {
        const auto alive = d->lifeline();
        // The month is set before the year, each through its full setter with events. The result
        // is false on every return, as it is for SetMaxDate.
        setMinMonth(plNewMonth);
        if (alive)
            setMinYear(toInt16(plNewYear));
    });
    return false;
}

bool Calendar::SetMaxDate(qint32 plNewMonth, qint32 plNewYear)
{
    Q_D(Calendar);
    guard(d->module, QStringLiteral("SetMaxDate"), [&] {
        const auto alive = d->lifeline();
        setMaxMonth(plNewMonth);
        if (alive)
            setMaxYear(toInt16(plNewYear));
    });
    return false;
}

bool Calendar::SetMinMaxDate(qint32 plMinMonth, qint32 plMinYear, qint32 plMaxMonth, qint32 plMaxYear)
{
    Q_D(Calendar);
    // The bounds are compared as month counts in 64-bit arithmetic. For example, (0, 2021) gives
    // 24252 and (11, 2020) gives 24251, so that pair throws. The throw comes before the watch and
    // outside guard.
    if (qint64(plMinYear) * 12 + plMinMonth > qint64(plMaxYear) * 12 + plMaxMonth)
        throw Error(ErrorCode::UserBase, QStringLiteral("The Mindate must be less than or equal to the Maxdate."))
            .inProcedure(QStringLiteral("SetMinMaxDate"));
    const SelectedDateWatch watch(d);
    guard(d->module, QStringLiteral("SetMinMaxDate"), [&] {
        const qint16 minYear = toInt16(plMinYear);
        const qint16 maxYear = toInt16(plMaxYear);
        const auto before = d->range();
        // All four bounds are stored directly, with no setter, event or move of the shown month. A
        // range that is not usable is put back from the saved snapshot before the error is raised.
        d->minMonth = plMinMonth;
        d->minYear = minYear;
        d->maxMonth = plMaxMonth;
        d->maxYear = maxYear;
        if (!d->rangeUsable()) {
            d->setRange(before);
            CalendarPrivate::raiseRangeRefused();
        }
    });
    return false;
}

bool Calendar::ScrollSelectedDate(qint32 plMonthYear, qint32 plValue)
{
    Q_D(Calendar);
    if (plMonthYear != mcMonth && plMonthYear != mcYear)
        throw Error(ErrorCode::UserBase, QStringLiteral("The direction parameter must be set to Month or Year."))
            .inProcedure(QStringLiteral("ScrollSelectedDate"));
    const SelectedDateWatch watch(d);
    return guarded(d->module, QStringLiteral("ScrollSelectedDate"), [&] {
        // The move starts from the first of the shown month. maxDate() is also a first of month,
        // so the bounds compare like with like. For example, a shown November 2023 moved by +3
        // months becomes February 2024, and is accepted only if February 2024 is no later than the
        // last allowed month.
        const QDate first = dates::firstOfMonth(d->year, d->month);
        const QDate target = plMonthYear == mcMonth ? first.addMonths(plValue) : first.addYears(plValue);
        if (!target.isValid() || target < d->minDate() || target > d->maxDate())
            return false;
        // The month and year are written directly, without their setters. The watch still
        // announces a changed selected date.
        d->month = target.month() - 1;
        d->year = toInt16(target.year());
        Refresh();
        return true;
    });
}

void Calendar::AboutBox()
{
    Q_D(Calendar);
    // The About box shows the leaf icon built by makeIcon.
    guard(d->module, QStringLiteral("AboutBox"), [&] { showAboutBox(d->icon, this); });
}

} // namespace quorvex
