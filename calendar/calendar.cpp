#include "calendar_p.h"

#include <quorvex/aboutbox.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/errors.h>
#include <quorvex/registry.h>

#include <QPainter>

namespace quorvex {

namespace {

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
    : q(calendar)
{
}

CDTDayCol& CalendarPrivate::dayCol()
{
    if (!days)
        days = std::make_shared<CDTDayCol>();
    return *days;
}

CDTPictureCol& CalendarPrivate::pictureCol()
{
    if (!monthPictures)
        monthPictures = std::make_shared<CDTPictureCol>();
    return *monthPictures;
}

Calendar::Calendar(QWidget* parent)
    : UserControl(parent)
    , d(std::make_unique<CalendarPrivate>(this))
{
    d->picScreen = new Surface(this);
    d->picScreen->setObjectName(QStringLiteral("picScreen"));
    d->picScreen->setScaleMode(Surface::Pixels);

    d->HScroll = new HScrollBar(d->picScreen);
    d->HScroll->setObjectName(QStringLiteral("HScroll"));

    d->lblToolTip = new Label(d->picScreen);
    d->lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    d->lblToolTip->setAutoSize(true);
    d->lblToolTip->setBorderStyle(1);
    d->lblToolTip->setColors(SystemColor::InfoBackground, SystemColor::InfoText);
    d->lblToolTip->hide();

    d->txtText = new TextBox(d->picScreen);
    d->txtText->setObjectName(QStringLiteral("txtText"));
    d->txtText->hide();

    d->Timer1 = new Timer(500, this);
    d->Timer1->setObjectName(QStringLiteral("Timer1"));
    d->Timer2 = new Timer(200, this);
    d->Timer2->setObjectName(QStringLiteral("Timer2"));
    d->Timer3 = new Timer(1000, this);
    d->Timer3->setObjectName(QStringLiteral("Timer3"));
    d->icon = makeIcon();

    connect(d->picScreen, &Surface::MouseDown, this, [this](int b, int s, double x, double y) { d->onMouseDown(b, s, x, y); });
    connect(d->picScreen, &Surface::MouseMove, this, [this](int b, int s, double x, double y) { d->onMouseMove(b, s, x, y); });
    connect(d->picScreen, &Surface::MouseUp, this, [this](int b, int s, double x, double y) { d->onMouseUp(b, s, x, y); });
    connect(d->picScreen, &Surface::DblClick, this, [this] { d->onDblClick(); });
    connect(d->HScroll, &HScrollBar::Change, this, [this] { d->onScrollChange(); });
    connect(d->HScroll, &HScrollBar::Scroll, this, [this] { d->onScrollScroll(); });
    connect(d->HScroll, &HScrollBar::GotFocus, this, [this] {
        guard(Module, QStringLiteral("HScroll_GotFocus"), [&] { d->picScreen->setFocus(); });
    });
    connect(d->Timer1, &Timer::Tick, this, [this] { d->onTimer1(); });
    connect(d->Timer2, &Timer::Tick, this, [this] { d->onTimer2(); });
    connect(d->Timer3, &Timer::Tick, this, [this] { d->onTimer3(); });
    connect(d->txtText, &TextBox::KeyDown, this, [this](int& code, int shift) { d->onEditKeyDown(code, shift); });
    connect(d->txtText, &TextBox::LostFocus, this, [this] { d->onEditLostFocus(); });

    d->picScreen->setFont(ambientFont());
    resize(291, 162);
    d->picScreen->resize(size());
    d->Timer1->setEnabled(true);
}

Calendar::~Calendar()
{
    // An open editor keeps its text, as on any focus loss; after that no child may reach
    // back into a calendar that is going away.
    tolerate([&] { d->onEditLostFocus(); });
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // Terminate: the collections go before the rest of the control.
    tolerate([&] { d->days.reset(); });
    tolerate([&] { d->keptPrintSettings.reset(); });
}

Surface* Calendar::surface() const
{
    return d->picScreen;
}

// ---- Settings ----

bool Calendar::AllowEdit() const { return d->allowEdit; }

void Calendar::setAllowEdit(bool value)
{
    guard(Module, QStringLiteral("AllowEdit"), [&] {
        d->allowEdit = value;
        PropertyChanged(QStringLiteral("AllowEdit"));
    });
}

bool Calendar::AllowSelect() const { return d->allowSelect; }

void Calendar::setAllowSelect(bool value)
{
    guard(Module, QStringLiteral("AllowSelect"), [&] {
        d->allowSelect = value;
        d->dayCol().setSetting(&CalendarSettings::AllowSelect, value);
        PropertyChanged(QStringLiteral("AllowSelect"));
    });
}

qint32 Calendar::Appearance() const { return d->appearance; }

void Calendar::setAppearance(qint32 value)
{
    guard(Module, QStringLiteral("Appearance"), [&] {
        if (value == d->appearance)
            return;
        d->appearance = value;
        d->dayCol().setSetting(&CalendarSettings::Appearance, value);
        if (value == ThreeD)
            setBackColor(SystemColor::ButtonFace);
        else if (value == Flat)
            setBackColor(SystemColor::Window);
        PropertyChanged(QStringLiteral("Appearance"));
    });
}

OleColor Calendar::BackColor() const { return d->backColor; }

void Calendar::setBackColor(OleColor value)
{
    guard(Module, QStringLiteral("BackColor"), [&] {
        d->backColor = value;
        d->dayCol().setSetting(&CalendarSettings::BackColor, value);
        Refresh();
        PropertyChanged(QStringLiteral("BackColor"));
    });
}

qint16 Calendar::BorderStyle() const { return d->borderStyle; }

void Calendar::setBorderStyle(qint16 value)
{
    guard(Module, QStringLiteral("BorderStyle"), [&] {
        d->borderStyle = value;
        d->dayCol().setSetting(&CalendarSettings::BorderStyle, qint32(value));
        Refresh();
        PropertyChanged(QStringLiteral("BorderStyle"));
    });
}

QString Calendar::Creator() const
{
    return guarded(Module, QStringLiteral("Creator"), [&] { return d->dayCol().settings().Creator; });
}

void Calendar::setCreator(const QString& value)
{
    guard(Module, QStringLiteral("Creator"), [&] { d->dayCol().setSetting(&CalendarSettings::Creator, value); });
}

QString Calendar::Description() const
{
    return guarded(Module, QStringLiteral("Description"), [&] { return d->dayCol().settings().Description; });
}

void Calendar::setDescription(const QString& value)
{
    guard(Module, QStringLiteral("Description"), [&] { d->dayCol().setSetting(&CalendarSettings::Description, value); });
}

QString Calendar::Subject() const
{
    return guarded(Module, QStringLiteral("Subject"), [&] { return d->dayCol().settings().Subject; });
}

void Calendar::setSubject(const QString& value)
{
    guard(Module, QStringLiteral("Subject"), [&] { d->dayCol().setSetting(&CalendarSettings::Subject, value); });
}

QString Calendar::Title() const
{
    return guarded(Module, QStringLiteral("Title"), [&] { return d->dayCol().settings().Title; });
}

void Calendar::setTitle(const QString& value)
{
    guard(Module, QStringLiteral("Title"), [&] { d->dayCol().setSetting(&CalendarSettings::Title, value); });
}

std::shared_ptr<CDTDayCol> Calendar::Days()
{
    return guarded(Module, QStringLiteral("Days"), [&] {
        d->dayCol();
        return d->days;
    });
}

void Calendar::setDays(std::shared_ptr<CDTDayCol> days)
{
    guard(Module, QStringLiteral("Days"), [&] {
        if (!days)
            raiseError(ErrorCode::ObjectNotSet);
        d->days = std::move(days);
    });
}

void Calendar::setDaysObject(CDTDayCol* days)
{
    guard(Module, QStringLiteral("Days"), [&] { setDays(sharedCollection(days)); });
}

bool Calendar::Dirty() const
{
    return guarded(Module, QStringLiteral("Dirty"), [&] {
        return d->ownDirty || d->dayCol().Dirty() || d->pictureCol().Dirty();
    });
}

void Calendar::setDirty(bool value)
{
    guard(Module, QStringLiteral("Dirty"), [&] {
        d->ownDirty = value;
        if (value)
            return;
        d->dayCol().setDirty(false);
        d->pictureCol().setDirty(false);
    });
}

bool Calendar::DisplayPicture() const { return d->displayPicture; }

void Calendar::setDisplayPicture(bool value)
{
    guard(Module, QStringLiteral("DisplayPicture"), [&] {
        d->displayPicture = value;
        d->dayCol().setSetting(&CalendarSettings::DisplayPicture, value);
        setDirty(true);
        Refresh();
        PropertyChanged(QStringLiteral("DisplayPicture"));
    });
}

bool Calendar::Enabled() const { return d->enabled; }

void Calendar::setEnabled(bool value)
{
    guard(Module, QStringLiteral("Enabled"), [&] {
        d->enabled = value;
        d->drawHiliteCell(d->lastHilited, false);
        Refresh();
        PropertyChanged(QStringLiteral("Enabled"));
    });
}

QFont Calendar::Font() const
{
    return d->picScreen->font();
}

void Calendar::setFont(const QFont& font)
{
    guard(Module, QStringLiteral("Font"), [&] {
        d->picScreen->setFont(font);
        d->dayCol().setSetting(&CalendarSettings::Font, std::optional<QFont>(font));
        Refresh();
        PropertyChanged(QStringLiteral("Font"));
    });
}

OleColor Calendar::ForeColor() const { return d->foreColor; }

void Calendar::setForeColor(OleColor value)
{
    guard(Module, QStringLiteral("ForeColor"), [&] {
        d->foreColor = value;
        d->dayCol().setSetting(&CalendarSettings::ForeColor, value);
        Refresh();
        PropertyChanged(QStringLiteral("ForeColor"));
    });
}

bool Calendar::GridInset() const { return d->gridInset; }

void Calendar::setGridInset(bool value)
{
    guard(Module, QStringLiteral("GridInset"), [&] {
        d->gridInset = value;
        d->dayCol().setSetting(&CalendarSettings::GridInset, value);
        Refresh();
        PropertyChanged(QStringLiteral("GridInset"));
    });
}

bool Calendar::HasFooter() const { return d->hasFooter; }

void Calendar::setHasFooter(bool value)
{
    guard(Module, QStringLiteral("HasFooter"), [&] {
        d->hasFooter = value;
        d->dayCol().setSetting(&CalendarSettings::HasFooter, value);
        Refresh();
        PropertyChanged(QStringLiteral("HasFooter"));
    });
}

OleColor Calendar::HiliteBackColor() const { return d->hiliteBackColor; }

void Calendar::setHiliteBackColor(OleColor value)
{
    guard(Module, QStringLiteral("HiliteBackColor"), [&] {
        d->hiliteBackColor = value;
        d->dayCol().setSetting(&CalendarSettings::HiliteBackColor, value);
        PropertyChanged(QStringLiteral("HiliteBackColor"));
    });
}

OleColor Calendar::HiliteForeColor() const { return d->hiliteForeColor; }

void Calendar::setHiliteForeColor(OleColor value)
{
    guard(Module, QStringLiteral("HiliteForeColor"), [&] {
        d->hiliteForeColor = value;
        d->dayCol().setSetting(&CalendarSettings::HiliteForeColor, value);
        PropertyChanged(QStringLiteral("HiliteForeColor"));
    });
}

double Calendar::MaxDate() const
{
    return guarded(Module, QStringLiteral("MaxDate"), [&] { return dates::toOleDate(d->maxDate()); });
}

double Calendar::MinDate() const
{
    return guarded(Module, QStringLiteral("MinDate"), [&] { return dates::toOleDate(d->minDate()); });
}

namespace {
// The common path of the four range setters: store, range check, mirror, repaint, notice.
template<typename Field>
void setRangeField(Calendar* q, CalendarPrivate* d, const char* name, Field CalendarPrivate::*field,
                   qint32 CalendarSettings::*mirror, Field value)
{
    guard(Module, QString::fromLatin1(name), [&] {
        d->*field = value;
        d->validDateMinMax();
        d->dayCol().setSetting(mirror, qint32(d->*field));
        q->Refresh();
        Q_EMIT q->propertyChanged(QString::fromLatin1(name));
    });
}
} // namespace

qint32 Calendar::MaxMonth() const { return d->maxMonth; }

void Calendar::setMaxMonth(qint32 value)
{
    setRangeField(this, d.get(), "MaxMonth", &CalendarPrivate::maxMonth, &CalendarSettings::MaxMonth, value);
}

qint16 Calendar::MaxYear() const { return d->maxYear; }

void Calendar::setMaxYear(qint16 value)
{
    setRangeField(this, d.get(), "MaxYear", &CalendarPrivate::maxYear, &CalendarSettings::MaxYear, value);
}

qint32 Calendar::MinMonth() const { return d->minMonth; }

void Calendar::setMinMonth(qint32 value)
{
    setRangeField(this, d.get(), "MinMonth", &CalendarPrivate::minMonth, &CalendarSettings::MinMonth, value);
}

qint16 Calendar::MinYear() const { return d->minYear; }

void Calendar::setMinYear(qint16 value)
{
    setRangeField(this, d.get(), "MinYear", &CalendarPrivate::minYear, &CalendarSettings::MinYear, value);
}

qint32 Calendar::Month() const { return d->month; }

void Calendar::setMonth(qint32 value)
{
    guard(Module, QStringLiteral("Month"), [&] {
        const qint32 oldMonth = d->month;
        d->month = value;
        d->validDateMinMax();
        d->dayCol().setSetting(&CalendarSettings::Month, d->month);
        d->validateSelDay(d->selDay);
        Refresh();
        d->testMousePos();
        Q_EMIT MonthChange(oldMonth, value);
        PropertyChanged(QStringLiteral("Month"));
    });
}

std::shared_ptr<CDTPictureCol> Calendar::MonthPictures()
{
    return guarded(Module, QStringLiteral("MonthPictures"), [&] {
        d->pictureCol();
        return d->monthPictures;
    });
}

void Calendar::setMonthPictures(std::shared_ptr<CDTPictureCol> pictures)
{
    guard(Module, QStringLiteral("MonthPictures"), [&] {
        if (!pictures)
            raiseError(ErrorCode::ObjectNotSet);
        d->monthPictures = std::move(pictures);
    });
}

void Calendar::setMonthPicturesObject(CDTPictureCol* pictures)
{
    guard(Module, QStringLiteral("MonthPictures"), [&] { setMonthPictures(sharedCollection(pictures)); });
}

bool Calendar::MouseTrack() const { return d->mouseTrack; }

void Calendar::setMouseTrack(bool value)
{
    guard(Module, QStringLiteral("MouseTrack"), [&] {
        d->mouseTrack = value;
        PropertyChanged(QStringLiteral("MouseTrack"));
    });
}

qint16 Calendar::SelDay() const { return d->selDay; }

void Calendar::setSelDay(qint16 value)
{
    guard(Module, QStringLiteral("SelDay"), [&] {
        const qint16 oldDay = d->selDay;
        d->dayCol().setSetting(&CalendarSettings::SelDay, qint32(value));
        d->validateSelDay(value);
        Refresh();
        d->testMousePos();
        Q_EMIT SelDayChange(oldDay, d->selDay);
        PropertyChanged(QStringLiteral("SelDay"));
    });
}

qint16 Calendar::Year() const { return d->year; }

void Calendar::setYear(qint16 value)
{
    guard(Module, QStringLiteral("Year"), [&] {
        const qint16 oldYear = d->year;
        d->year = value;
        d->validDateMinMax();
        d->dayCol().setSetting(&CalendarSettings::Year, qint32(d->year));
        d->validateSelDay(d->selDay);
        Refresh();
        d->testMousePos();
        Q_EMIT YearChange(oldYear, value);
        PropertyChanged(QStringLiteral("Year"));
    });
}

// ---- Range and navigation ----

void CalendarPrivate::validDateMinMax()
{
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
    selDay = (day >= 1 && day <= dates::daysInMonth(year, month)) ? qint16(day) : 0;
}

qint16 CalendarPrivate::monthsInRange() const
{
    return toInt16((qint32(maxYear) - minYear) * 12 + maxMonth - minMonth);
}

QDate CalendarPrivate::minDate() const
{
    return dates::firstOfMonth(minYear, minMonth);
}

QDate CalendarPrivate::maxDate() const
{
    return dates::firstOfMonth(maxYear, maxMonth);
}

void CalendarPrivate::initCtrl()
{
    guard(Module, QStringLiteral("InitCtrl"), [&] {
        CDTDayCol& c = dayCol();
        c.setSetting(&CalendarSettings::AllowSelect, allowSelect);
        c.setSetting(&CalendarSettings::AllowEdit, allowEdit);
        c.setSetting(&CalendarSettings::Appearance, appearance);
        c.setSetting(&CalendarSettings::BackColor, backColor);
        c.setSetting(&CalendarSettings::BorderStyle, qint32(borderStyle));
        c.setSetting(&CalendarSettings::DisplayPicture, displayPicture);
        c.setSetting(&CalendarSettings::ForeColor, foreColor);
        c.setSetting(&CalendarSettings::GridInset, gridInset);
        c.setSetting(&CalendarSettings::HasFooter, hasFooter);
        c.setSetting(&CalendarSettings::HiliteBackColor, hiliteBackColor);
        c.setSetting(&CalendarSettings::HiliteForeColor, hiliteForeColor);
        c.setSetting(&CalendarSettings::MaxMonth, maxMonth);
        c.setSetting(&CalendarSettings::MaxYear, qint32(maxYear));
        c.setSetting(&CalendarSettings::MinMonth, minMonth);
        c.setSetting(&CalendarSettings::MinYear, qint32(minYear));
        c.setSetting(&CalendarSettings::Month, month);
        c.setSetting(&CalendarSettings::SelDay, qint32(selDay));
        c.setSetting(&CalendarSettings::Year, qint32(year));
        c.setSetting(&CalendarSettings::Font, std::optional<QFont>(picScreen->font()));
    });
}

bool Calendar::SetMinDate(qint32 plNewMonth, qint32 plNewYear)
{
    guard(Module, QStringLiteral("SetMinDate"), [&] {
        setMinMonth(plNewMonth);
        setMinYear(toInt16(plNewYear));
    });
    return false;
}

bool Calendar::SetMaxDate(qint32 plNewMonth, qint32 plNewYear)
{
    guard(Module, QStringLiteral("SetMaxDate"), [&] {
        setMaxMonth(plNewMonth);
        setMaxYear(toInt16(plNewYear));
    });
    return false;
}

bool Calendar::SetMinMaxDate(qint32 plMinMonth, qint32 plMinYear, qint32 plMaxMonth, qint32 plMaxYear)
{
    if (qint64(plMinYear) * 12 + plMinMonth > qint64(plMaxYear) * 12 + plMaxMonth)
        throw Error(ErrorCode::UserBase, QStringLiteral("The Mindate must be less than or equal to the Maxdate."));
    guard(Module, QStringLiteral("SetMinMaxDate"), [&] {
        const qint16 minYear = toInt16(plMinYear);
        const qint16 maxYear = toInt16(plMaxYear);
        d->minMonth = plMinMonth;
        d->minYear = minYear;
        d->maxMonth = plMaxMonth;
        d->maxYear = maxYear;
    });
    return false;
}

bool Calendar::ScrollSelectedDate(qint32 plMonthYear, qint32 plValue)
{
    if (plMonthYear != mcMonth && plMonthYear != mcYear)
        throw Error(ErrorCode::UserBase, QStringLiteral("The direction parameter must be set to Month or Year."));
    return guarded(Module, QStringLiteral("ScrollSelectedDate"), [&] {
        const QDate first = dates::firstOfMonth(d->year, d->month);
        const QDate target = plMonthYear == mcMonth ? first.addMonths(plValue) : first.addYears(plValue);
        if (!target.isValid() || target < d->minDate() || target > d->maxDate())
            return false;
        d->month = target.month() - 1;
        d->year = toInt16(target.year());
        Refresh();
        return true;
    });
}

void Calendar::AboutBox()
{
    guard(Module, QStringLiteral("AboutBox"), [&] { showAboutBox(d->icon, this); });
}

} // namespace quorvex
