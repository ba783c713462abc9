// The DateBox: text and dates, the typing filter, focus and keys, the drop button, the settings
// and the text box's frame.
#include "datebox_p.h"

#include <quorvex/aboutbox.h>
#include <quorvex/clock.h>
#include <quorvex/errors.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <cmath>

namespace quorvex {

namespace {

const bool registered = registerControlClass(QStringLiteral("Quorvex.DateBox"),
                                             [](QWidget* parent) { return new DateBox(parent); });

constexpr int maxTextLength = 10;
constexpr double buttonWidthTwips = 360;

const QDate oleEpoch(1899, 12, 30);
const QDate firstHoldable(100, 1, 1);
const QDate lastHoldable(9999, 12, 31);

// The 32 × 32 icon the About box shows: the drop button's glyph, drawn large.
Picture makeIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage(QRect(3, 3, 26, 26), dropButtonGlyph());
    p.end();
    return Picture::fromImage(image);
}

dates::FieldOrder orderOf(qint32 dateFormat) { return dates::FieldOrder(dateFormat - DateBox::dfDayMonthYear); }

bool isFixedFormat(qint32 dateFormat)
{
    return dateFormat >= DateBox::dfDayMonthYear && dateFormat <= DateBox::dfYearDayMonth;
}

int pixels(double twips) { return int(std::lround(twipsToPixels(twips))); }

bool holdable(QDate date) { return date.isValid() && date >= firstHoldable && date <= lastHoldable; }

// As a message says it: "1 January 100".
QString longDate(QDate date)
{
    return QLocale::c().toString(date, QStringLiteral("d MMMM ")) + QString::number(date.year());
}

// The day of a Value: none for the empty box.
QDate dayOfValue(double value) { return value != 0 ? dayOfOleDate(value) : QDate(); }

// An invalid QDate is no OLE date: NaN, which every range check refuses.
double oleDateOf(QDate date) { return date.isValid() ? dates::toOleDate(date) : qQNaN(); }

// The general format: the locale's order of fields, as many day and month digits as its short
// format gives them, four-digit years, "/" between (the only separators the text box admits).
QString generalText(QDate date)
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const auto part = [&](QChar letter, int value) {
        const bool twoDigits = format.contains(QString(2, letter));
        return QStringLiteral("%1").arg(value, twoDigits ? 2 : 1, 10, QLatin1Char('0'));
    };
    QString fields[3];
    const QString order = [] {
        switch (dates::localeFieldOrder()) {
        case dates::FieldOrder::DayMonthYear: return QStringLiteral("dMy");
        case dates::FieldOrder::DayYearMonth: return QStringLiteral("dyM");
        case dates::FieldOrder::MonthDayYear: return QStringLiteral("Mdy");
        case dates::FieldOrder::MonthYearDay: return QStringLiteral("Myd");
        case dates::FieldOrder::YearMonthDay: return QStringLiteral("yMd");
        case dates::FieldOrder::YearDayMonth: return QStringLiteral("ydM");
        }
        return QStringLiteral("Mdy");
    }();
    for (int i = 0; i < 3; ++i) {
        if (order[i] == QLatin1Char('d'))
            fields[i] = part(QLatin1Char('d'), date.day());
        else if (order[i] == QLatin1Char('M'))
            fields[i] = part(QLatin1Char('M'), date.month());
        else
            fields[i] = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    }
    return fields[0] + QLatin1Char('/') + fields[1] + QLatin1Char('/') + fields[2];
}

// An edit that would make the text longer than the limit keeps only as much of what it
// inserted as fits, as a text box with a length limit does; the caret follows the insertion.
QString limitedEdit(const QString& before, const QString& after, int limit, int* caret)
{
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < common && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype room = std::max<qsizetype>(0, limit - prefix - suffix);
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix).left(room);
    *caret = int(prefix + inserted.size());
    return (after.left(prefix) + inserted + after.right(suffix)).left(limit);
}

} // namespace

QString StripToDate(const QString& text)
{
    static const QString kept = QStringLiteral("0123456789/-\b");
    QString stripped;
    stripped.reserve(text.size());
    for (const QChar c : text) {
        if (kept.contains(c))
            stripped.append(c);
    }
    return stripped;
}

double firstHoldableDate() { return dates::toOleDate(firstHoldable); }

double lastHoldableDate() { return dates::toOleDate(lastHoldable); }

bool isHoldableDate(double date)
{
    // Before the epoch the fraction counts forward from the day's midnight, so every value
    // above the first day's number less one still falls on that day.
    static const double first = firstHoldableDate();
    static const double last = lastHoldableDate();
    return date > first - 1 && date < last + 1;
}

QDate dayOfOleDate(double date) { return oleEpoch.addDays(qint64(std::trunc(date))); }

double oleDateOnDay(QDate day, double timeOf)
{
    const double fraction = std::abs(timeOf - std::trunc(timeOf));
    const double days = dates::toOleDate(day);
    return days >= 0 ? days + fraction : days - fraction;
}

// ---- Private part ----

DateBoxPrivate::DateBoxPrivate(DateBox* dateBox)
    : UserControlPrivate(dateBox, QStringLiteral("DateBox"))
{
}

QDate DateBoxPrivate::readText(const QString& text) const
{
    QDate date;
    if (isFixedFormat(dateFormat)) {
        date = dates::readDate(text, orderOf(dateFormat));
    } else {
        date = dates::readDate(text, dates::localeFieldOrder());
        if (!date.isValid())
            date = dates::parseDate(text);
    }
    return takes(date) ? date : QDate();
}

bool DateBoxPrivate::takes(QDate day) const
{
    return holdable(day) && day >= dayOfOleDate(minDate) && day <= dayOfOleDate(maxDate);
}

void DateBoxPrivate::setRange(const QString& key, double minimum, double maximum)
{
    Q_Q(DateBox);
    setProperty(key, key, 0, [&] {
        if (!isHoldableDate(minimum) || !isHoldableDate(maximum))
            raiseError(ErrorCode::InvalidProcedureCall,
                       QStringLiteral("The date must lie between 1 January 100 and 31 December 9999."));
        minDate = minimum;
        maxDate = maximum;
        // A leave with a bad text brings back a date the box takes.
        if (focusValue != 0)
            focusValue = inRange(focusValue);
        const double current = q->Value();
        if (current != 0 && !takes(dayOfOleDate(current)))
            q->setValue(inRange(current));
    });
}

void DateBoxPrivate::clear()
{
    Q_Q(DateBox);
    // A date typed meanwhile is the one that goes.
    const double old = q->Value();
    if (old == 0) {
        setText(QString());
        return;
    }
    const auto alive = lifeline();
    setProperty(QStringLiteral("Value [Let]"), QStringLiteral("Value"), 0, [&] {
        value = 0;
        setText(QString());
        Q_EMIT q->DateChanged(old, 0);
    });
    if (alive && value == 0)
        Q_EMIT q->dateChanged(QDate());
}

QString DateBoxPrivate::formatted(double date) const
{
    const QDate day = dayOfOleDate(date);
    return isFixedFormat(dateFormat) ? dates::writeDate(day, orderOf(dateFormat)) : generalText(day);
}

void DateBoxPrivate::setText(const QString& text) { textBox->setText(text); }

void DateBoxPrivate::refresh()
{
    // From the stored value: the text may be in another order than the current one (a format
    // switch adopted it before switching), so it is not read again here.
    guard(module, QStringLiteral("Refresh"), [&] { setText(value != 0 ? formatted(value) : QString()); });
}

void DateBoxPrivate::checkStoredValue()
{
    if (isHoldableDate(value))
        return;
    // A bag from elsewhere may hold any number: the box stays empty and says why.
    value = 0;
    persist::reportRefused(
        QStringLiteral("The saved \"Value\" is not a date between 1 January 100 and 31 December 9999; the "
                       "box stays empty."),
        module);
}

void DateBoxPrivate::checkStoredRange()
{
    if (!isHoldableDate(minDate) || !isHoldableDate(maxDate) || dayOfOleDate(minDate) > dayOfOleDate(maxDate)) {
        minDate = firstHoldableDate();
        maxDate = lastHoldableDate();
        persist::reportRefused(
            QStringLiteral("The saved \"MinDate\" and \"MaxDate\" are no range of days between 1 January "
                           "100 and 31 December 9999; the box takes every day."),
            module);
    }
    if (value == 0 || takes(dayOfOleDate(value)))
        return;
    // Read without events: the date simply stands at the nearer end.
    value = inRange(value);
    persist::reportRefused(
        QStringLiteral("The saved \"Value\" lies outside \"MinDate\" to \"MaxDate\"; it moves to the "
                       "nearer end."),
        module);
}

double DateBoxPrivate::inRange(double date) const
{
    return oleDateOnDay(std::clamp(dayOfOleDate(date), dayOfOleDate(minDate), dayOfOleDate(maxDate)), date);
}

void DateBoxPrivate::applyEnabled()
{
    Q_Q(DateBox);
    textBox->setEnabled(enabled);
    dropButton->setEnabled(enabled);
    q->followControlEnabled(enabled);
}

void DateBoxPrivate::applyFont()
{
    Q_Q(DateBox);
    textBox->setFont(font);
    layoutChildren();
    q->updateGeometry();
}

int DateBoxPrivate::frameWidth() const
{
    if (measuredFrame < 0) {
        QStyleOptionFrame option;
        option.initFrom(textBox);
        measuredFrame = textBox->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, textBox);
    }
    return measuredFrame;
}

void DateBoxPrivate::followPalette()
{
    Q_Q(DateBox);
    // The text box paints no background of its own (the style would round it, antialiased):
    // the control fills it plainly in the colour the text box would have used.
    const QPalette controlPalette = q->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        baseBrushes[group] = controlPalette.brush(group, QPalette::Base);
    QPalette palette = textBox->palette();
    const QBrush none(Qt::NoBrush);
    if (palette.brush(QPalette::Active, QPalette::Base) == none)
        return;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, none);
    textBox->setPalette(palette);
}

void DateBoxPrivate::paintTextBox()
{
    Q_Q(DateBox);
    const QPalette::ColorGroup group = !textBox->isEnabled() ? QPalette::Disabled
        : textBox->isActiveWindow()                          ? QPalette::Active
                                                             : QPalette::Inactive;
    QPainter painter(q);
    painter.translate(textBox->pos());
    const QRect box = textBox->rect();

    QStyleOptionFrame option;
    option.initFrom(textBox);
    option.lineWidth = frameWidth();
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (textBox->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    QStyle* style = textBox->style();
    const QBrush& base = baseBrushes[group];
    const qreal ratio = q->devicePixelRatioF();
    // Nine pieces of a small frame: corners as drawn, edges stretched from their middle line.
    const int corner = option.lineWidth + 2;
    const int patch = 2 * corner + 1;
    if (box.width() < patch || box.height() < patch) {
        painter.fillRect(box.adjusted(1, 1, -1, -1), base);
        option.rect = box;
        style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, textBox);
        return;
    }
    const FrameKey key{int(option.state), option.palette.cacheKey(), style, ratio, patch};
    if (!(key == framePatchKey) || framePatch.isNull()) {
        framePatch = QPixmap(QSize(patch, patch) * ratio);
        framePatch.setDevicePixelRatio(ratio);
        framePatch.fill(Qt::transparent);
        option.rect = QRect(0, 0, patch, patch);
        QPainter patchPainter(&framePatch);
        style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &patchPainter, textBox);
        patchPainter.end();
        framePatchKey = key;
        frameStrip = QPixmap();
    }
    // A plain base at a whole ratio: every column between the corners is the same, so the box
    // is copied from a strip at least as wide, cut before its right end (a resize that keeps
    // the height draws nothing again).
    const bool whole = ratio == std::floor(ratio);
    if (!whole || base.style() != Qt::SolidPattern) {
        drawFrame(painter, box.size(), corner, base);
        return;
    }
    const StripKey stripKey{box.height(), base.color().rgba()};
    if (!(stripKey == frameStripKey) || frameStrip.isNull() || frameStrip.width() < box.width() * ratio) {
        const QSize size(std::max(box.width(), int(frameStrip.width() / ratio)), box.height());
        frameStrip = QPixmap(size * ratio);
        frameStrip.setDevicePixelRatio(ratio);
        frameStrip.fill(Qt::transparent);
        QPainter stripPainter(&frameStrip);
        drawFrame(stripPainter, size, corner, base);
        stripPainter.end();
        frameStripKey = stripKey;
    }
    const int r = int(ratio);
    const int stripWidth = frameStrip.width() / r;
    painter.drawPixmap(QPoint(0, 0), frameStrip, QRect(0, 0, (box.width() - corner) * r, box.height() * r));
    painter.drawPixmap(QPoint(box.width() - corner, 0), frameStrip,
                       QRect((stripWidth - corner) * r, 0, corner * r, box.height() * r));
}

void DateBoxPrivate::drawFrame(QPainter& painter, QSize size, int corner, const QBrush& base) const
{
    const qreal ratio = framePatch.devicePixelRatio();
    painter.fillRect(QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1), base);
    const int patch = 2 * corner + 1;
    const int w = size.width();
    const int h = size.height();
    const int far = patch - corner;
    const auto piece = [&](int x, int y, int width, int height, int sx, int sy, int sw, int sh) {
        painter.drawPixmap(QRectF(x, y, width, height), framePatch,
                           QRectF(sx * ratio, sy * ratio, sw * ratio, sh * ratio));
    };
    piece(0, 0, corner, corner, 0, 0, corner, corner);
    piece(w - corner, 0, corner, corner, far, 0, corner, corner);
    piece(0, h - corner, corner, corner, 0, far, corner, corner);
    piece(w - corner, h - corner, corner, corner, far, far, corner, corner);
    piece(corner, 0, w - 2 * corner, corner, corner, 0, 1, corner);
    piece(corner, h - corner, w - 2 * corner, corner, corner, far, 1, corner);
    piece(0, corner, corner, h - 2 * corner, 0, corner, corner, 1);
    piece(w - corner, corner, corner, h - 2 * corner, far, corner, corner, 1);
}

bool DateBoxPrivate::textBoxDrawsIn(const QRegion& region) const
{
    // Anything else the style would draw over the whole box (a frame, a base colour, a style
    // sheet's background) keeps every repaint.
    const bool textOnly = !textBox->hasFrame() && !textBox->testAttribute(Qt::WA_StyleSheet)
        && textBox->palette().brush(QPalette::Active, QPalette::Base).style() == Qt::NoBrush
        && textBox->palette().brush(QPalette::Inactive, QPalette::Base).style() == Qt::NoBrush
        && textBox->palette().brush(QPalette::Disabled, QPalette::Base).style() == Qt::NoBrush;
    return !textOnly || region.intersects(textBox->rect().marginsRemoved(textBox->textMargins()));
}

void DateBoxPrivate::layoutChildren()
{
    Q_Q(DateBox);
    tolerate([&] { textBox->setGeometry(0, 0, q->width(), q->height()); });
    tolerate([&] {
        const int buttonWidth = pixels(buttonWidthTwips);
        const int left = textBox->width() - buttonWidth - pixels(30);
        dropButton->setGeometry(left, pixels(30), buttonWidth, textBox->height() - pixels(45));
        // The text stays inside the frame and clear of the button.
        const int frame = frameWidth();
        const QMargins margins(frame, frame, std::max(frame, textBox->width() - left), frame);
        if (textBox->textMargins() != margins)
            textBox->setTextMargins(margins);
    });
}

// ---- Handlers ----

void DateBoxPrivate::onKeyPress(int& keyAscii)
{
    guard(module, QStringLiteral("txtBox_KeyPress"), [&] {
        // Tab is left to the focus chain; everything else that does not survive the filter
        // (letters, Enter, the clipboard shortcuts) is dropped before the text box sees it.
        if (keyAscii == '\t')
            return;
        if (StripToDate(QString(QChar(keyAscii))).isEmpty())
            keyAscii = 0;
    });
}

void DateBoxPrivate::onChange()
{
    if (filtering)
        return;
    guard(module, QStringLiteral("txtBox_Change"), [&] {
        const QString text = textBox->text();
        int caret = textBox->cursorPosition();
        // Backspace typed reaches the text box as an edit, never as a character: one that came
        // in with a paste is dropped with the letters.
        QString kept = StripToDate(text).remove(QLatin1Char('\b'));
        int keptCaret = int(StripToDate(text.left(caret)).remove(QLatin1Char('\b')).size());
        if (kept.size() > maxTextLength)
            kept = limitedEdit(filteredText, kept, maxTextLength, &keptCaret);
        filteredText = kept;
        if (kept == text)
            return;
        filtering = true;
        textBox->setText(kept);
        filtering = false;
        textBox->setCursorPosition(std::min<int>(keptCaret, int(kept.size())));
    });
}

void DateBoxPrivate::onGotFocus()
{
    Q_Q(DateBox);
    guard(module, QStringLiteral("txtBox_GotFocus"), [&] {
        focusValue = q->Value();
        if (autoSelect) {
            textBox->selectAll();
            // A click places the caret after the focus arrives: select once it has.
            if (QGuiApplication::mouseButtons() != Qt::NoButton)
                QTimer::singleShot(0, textBox, [box = textBox] {
                    if (box->hasFocus())
                        box->selectAll();
                });
        } else if (textBox->hasSelectedText()) {
            textBox->deselect();
        }
    });
}

void DateBoxPrivate::onLostFocus()
{
    Q_Q(DateBox);
    guard(module, QStringLiteral("txtBox_LostFocus"), [&] {
        const QString text = textBox->text();
        const QDate date = readText(text);
        if (date.isValid()) {
            // The same day typed otherwise keeps its text and the time of day the host set.
            if (date != dayOfOleDate(value))
                q->setValue(dates::toOleDate(date));
            return;
        }
        // Tabbing through an empty box leaves it empty.
        if (text.isEmpty() && focusValue == 0)
            return;
        const auto alive = lifeline();
        const double restored = focusValue;
        force = true;
        q->setValue(restored);
        if (!alive)
            return;
        force = false;
        Q_EMIT q->DateChangeError(restored, text);
    });
}

bool DateBoxPrivate::onKeyDown(int keyCode, int shift)
{
    Q_Q(DateBox);
    const bool opens = (keyCode == 115 && shift == 0) || (keyCode == 40 && shift == 4);
    // Only a stepping key reads the value: a read on every key would adopt half-typed
    // texts ("3/5/20" is a date) and the leave would then report a change from them.
    const bool steps = (shift == 0 && (keyCode == 33 || keyCode == 34 || keyCode == 38 || keyCode == 40))
        || (shift == 2 && (keyCode == 33 || keyCode == 34));
    guard(module, QStringLiteral("UserControl_KeyDown"), [&] {
        if (opens) {
            onDropButtonClick();
            return;
        }
        if (!steps)
            return;
        const double current = q->Value();
        if (!isHoldableDate(current))
            return;
        const QDate day = dayOfOleDate(current);
        QDate stepped;
        if (shift == 0) {
            switch (keyCode) {
            case 38: stepped = day.addDays(-1); break;
            case 40: stepped = day.addDays(1); break;
            case 33: stepped = day.addMonths(-1); break;
            case 34: stepped = day.addMonths(1); break;
            default: return;
            }
        } else if (shift == 2 && (keyCode == 33 || keyCode == 34)) {
            stepped = day.addMonths(keyCode == 33 ? -12 : 12);
        } else {
            return;
        }
        // A step past the first or last day the box takes does nothing.
        if (!takes(stepped))
            return;
        q->setValue(oleDateOnDay(stepped, current));
    });
    // The text box has no use for these keys; the parents do not hear them either.
    return opens || steps;
}

bool DateBoxPrivate::wheelTurned(QWheelEvent* event)
{
    Q_Q(DateBox);
    const int notches = wheelNotches(event);
    // Part of a notch waits for the rest.
    if (notches == 0)
        return true;
    // As the arrow keys: away from the user is Up, a day earlier for each notch. Past the first
    // or last day a box holds, the parent may scroll instead.
    const double current = q->Value();
    if (!enabled || !isHoldableDate(current))
        return false;
    const QDate stepped = dayOfOleDate(current).addDays(-notches);
    if (!takes(stepped))
        return false;
    q->setValue(oleDateOnDay(stepped, current));
    return true;
}

void DateBoxPrivate::onDropButtonClick()
{
    Q_Q(DateBox);
    guard(module, QStringLiteral("cmdButton_Click"), [&] {
        const QPoint corner = dropButton->mapToGlobal(QPoint(0, 0));
        const double current = q->Value();
        const QDate start = current != 0 && isHoldableDate(current) ? dayOfOleDate(current) : currentTime().date();
        if (!picker)
            picker = new MonthPicker(q);
        const int firstDay = firstDayOfWeek == Calendar::Sunday ? int(Qt::Sunday) : firstDayOfWeek;
        picker->prepare(start, font, dayOfOleDate(minDate), dayOfOleDate(maxDate), Qt::DayOfWeek(firstDay));
        picker->RefreshForm();
        // Placed with its fitted size, on the screen that holds the button.
        picker->placeAt(corner);
        const auto alive = lifeline();
        QPointer<MonthPicker> shown = picker;
        shown->exec();
        // The control destroyed or switched off meanwhile: the result is for nobody.
        if (!alive || !shown || !enabled)
            return;
        const PickResult result = shown->result();
        if (result.chosen)
            q->setValue(dates::toOleDate(result.date));
    });
}

// ---- DateBox ----

DateBox::DateBox(QWidget* parent)
    : UserControl(std::make_unique<DateBoxPrivate>(this), parent)
{
    Q_D(DateBox);
    d->textBox = new LineTextBox(this);
    d->textBox->setObjectName(QStringLiteral("txtBox"));
    d->textBox->setAccessibleName(tr("Date"));
    d->textBox->installEventFilter(this);
    // The style's line-edit frame is drawn antialiased at every repaint; the control draws it
    // from a cache instead, under the text box (see paintTextBox).
    d->textBox->setFrame(false);
    d->followPalette();
    d->dropButton = new CommandButton(this);
    d->dropButton->setObjectName(QStringLiteral("cmdButton"));
    d->dropButton->setPicture(Picture::fromImage(dropButtonGlyph()));
    d->dropButton->setAccessibleName(tr("Open the month picker"));
    // The keyboard focus stays in the text: F4 or Alt+Down open the picker from there.
    d->dropButton->setFocusPolicy(Qt::NoFocus);
    d->icon = makeIcon();
    setFocusProxy(d->textBox);
    // As a date edit: the wheel focuses it too.
    setFocusPolicy(Qt::WheelFocus);

    connect(d->textBox, &LineTextBox::Change, this, [d] { d->onChange(); });
    connect(d->textBox, &LineTextBox::KeyPress, this, [d](int& keyAscii) { d->onKeyPress(keyAscii); });
    connect(d->textBox, &LineTextBox::GotFocus, this, [d] { d->onGotFocus(); });
    connect(d->textBox, &LineTextBox::LostFocus, this, [d] { d->onLostFocus(); });
    connect(d->dropButton, &CommandButton::Click, this, [d] { d->onDropButtonClick(); });
    setKeyPreview(true);

    d->visitPersisted(persist::Defaults(false));
    resize(pixels(3405), pixels(885));
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

DateBox::~DateBox()
{
    Q_D(DateBox);
    // The children outlive this body by a little: nothing of theirs may reach the handlers now.
    setKeyPreview(false);
    d->textBox->removeEventFilter(this);
    d->textBox->disconnect(this);
    d->dropButton->disconnect(this);
}

double DateBox::Value()
{
    Q_D(DateBox);
    return guarded(d->module, QStringLiteral("Value"), [&] {
        const QDate date = d->readText(d->textBox->text());
        // Adopted silently, and only when the text names another day: a time of day the host
        // set stays.
        if (date.isValid() && date != dayOfOleDate(d->value))
            d->value = dates::toOleDate(date);
        return d->value;
    });
}

void DateBox::setValue(double value)
{
    Q_D(DateBox);
    // The same date again does nothing, unless a leave with a bad text brings it back. The
    // stored date is always one a box holds, so a date refused below is never the same.
    if (value == d->value && !d->force)
        return;
    const double old = d->value;
    const auto alive = d->lifeline();
    // The date is checked before it is stored: a refused one leaves the old. A leave with a bad
    // text brings back the date the box had, whatever the range.
    d->setProperty(QStringLiteral("Value [Let]"), QStringLiteral("Value"), 0, [&] {
        if (!isHoldableDate(value) || (!d->force && !d->takes(dayOfOleDate(value))))
            raiseError(ErrorCode::InvalidProcedureCall,
                       QStringLiteral("The date must lie between %1 and %2.")
                           .arg(longDate(dayOfOleDate(d->minDate)), longDate(dayOfOleDate(d->maxDate))));
        d->value = value;
        d->setText(d->formatted(value));
        Q_EMIT DateChanged(old, value);
    });
    if (alive && dayOfValue(d->value) != dayOfValue(old))
        Q_EMIT dateChanged(dayOfValue(d->value));
}

QDate DateBox::date() const
{
    // Reading adopts a typed date, as Value does.
    return dayOfValue(const_cast<DateBox*>(this)->Value());
}

void DateBox::setDate(QDate date)
{
    Q_D(DateBox);
    if (!date.isValid()) {
        d->clear();
        return;
    }
    const double current = Value();
    setValue(date == dayOfValue(current) ? current : oleDateOnDay(date, current));
}

double DateBox::MinDate() const { return d_func()->minDate; }

void DateBox::setMinDate(double value)
{
    Q_D(DateBox);
    d->setRange(QStringLiteral("MinDate"), value, std::max(value, d->maxDate));
}

double DateBox::MaxDate() const { return d_func()->maxDate; }

void DateBox::setMaxDate(double value)
{
    Q_D(DateBox);
    d->setRange(QStringLiteral("MaxDate"), std::min(value, d->minDate), value);
}

QDate DateBox::minimumDate() const { return dayOfOleDate(d_func()->minDate); }

void DateBox::setMinimumDate(QDate date) { setMinDate(oleDateOf(date)); }

QDate DateBox::maximumDate() const { return dayOfOleDate(d_func()->maxDate); }

void DateBox::setMaximumDate(QDate date) { setMaxDate(oleDateOf(date)); }

void DateBox::setDateRange(QDate minimum, QDate maximum)
{
    const auto alive = d_func()->lifeline();
    setMinimumDate(minimum);
    if (alive)
        setMaximumDate(maximum.isValid() && minimum.isValid() ? std::max(minimum, maximum) : maximum);
}

Calendar::DayConstants DateBox::FirstDayOfWeek() const { return Calendar::DayConstants(d_func()->firstDayOfWeek); }

void DateBox::setFirstDayOfWeek(int value)
{
    Q_D(DateBox);
    d->setProperty(QStringLiteral("FirstDayOfWeek"), QStringLiteral("FirstDayOfWeek"), 0, [&] {
        if (!dates::isDayOfWeek(value))
            raiseError(ErrorCode::InvalidPropertyValue);
        d->firstDayOfWeek = value;
    });
}

DateBox::DateFormatConstants DateBox::DateFormat() const { return DateFormatConstants(d_func()->dateFormat); }

void DateBox::setDateFormat(int value)
{
    Q_D(DateBox);
    // The text is read in the order it was written before the order changes.
    Value();
    d->setListed(d->dateFormat, isFixedFormat(value) ? value : int(dfMonthDayYear), NoNotice, [d] { d->refresh(); });
}

bool DateBox::AutoSelect() const { return d_func()->autoSelect; }

void DateBox::setAutoSelect(bool value)
{
    Q_D(DateBox);
    d->setListed(d->autoSelect, value, NoNotice);
}

bool DateBox::isControlEnabled() const { return d_func()->enabled; }

void DateBox::setControlEnabled(bool value)
{
    Q_D(DateBox);
    d->setListed(d->enabled, value, NoNotice, [d] { d->applyEnabled(); });
}

QFont DateBox::controlFont() const { return d_func()->font; }

void DateBox::setControlFont(const QFont& font)
{
    Q_D(DateBox);
    d->setListed(d->font, font, 0, [d] { d->applyFont(); });
}

qint16 DateBox::SelStart() const
{
    Q_D(const DateBox);
    return guarded(d->module, QStringLiteral("SelStart"), [&] { return qint16(d->textBox->SelStart()); });
}

void DateBox::setSelStart(int value)
{
    Q_D(DateBox);
    d->setProperty(QStringLiteral("SelStart"), QStringLiteral("SelStart"), NoNotice, [&] {
        const qint16 start = narrowed<qint16>(value);
        if (start < 0)
            raiseError(ErrorCode::InvalidPropertyValue);
        d->textBox->setSelStart(start);
    });
}

qint16 DateBox::SelLength() const
{
    Q_D(const DateBox);
    return guarded(d->module, QStringLiteral("SelLength"), [&] { return qint16(d->textBox->SelLength()); });
}

void DateBox::setSelLength(int value)
{
    Q_D(DateBox);
    d->setProperty(QStringLiteral("SelLength"), QStringLiteral("SelLength"), NoNotice, [&] {
        const qint16 length = narrowed<qint16>(value);
        if (length < 0)
            raiseError(ErrorCode::InvalidPropertyValue);
        d->textBox->setSelLength(length);
    });
}

void DateBox::AboutBox()
{
    Q_D(DateBox);
    guard(d->module, QStringLiteral("AboutBox"), [&] { showAboutBox(d->icon, this); });
}

QSize DateBox::sizeHint() const
{
    Q_D(const DateBox);
    // The text box's own hint already counts its text margins (the frame and the button).
    const QSize box = d->textBox->sizeHint();
    const int textWidth = QFontMetrics(d->textBox->font()).horizontalAdvance(QStringLiteral("00/00/0000"));
    const QMargins margins = d->textBox->textMargins();
    return QSize(textWidth + margins.left() + margins.right() + 8, std::max(box.height(), 13 + 6));
}

QSize DateBox::minimumSizeHint() const
{
    Q_D(const DateBox);
    const QSize box = d->textBox->minimumSizeHint();
    return QSize(pixels(buttonWidthTwips) * 2, std::max(box.height(), 13 + 6));
}

void DateBox::userControlResize() { d_func()->layoutChildren(); }

void DateBox::paintEvent(QPaintEvent*)
{
    Q_D(DateBox);
    // Under the text box, which paints its text alone: Qt paints what lies beneath a widget
    // that is not opaque whenever that widget repaints.
    tolerate([&] { d->paintTextBox(); });
}

void DateBox::previewKeyDown(int& keyCode, int shift)
{
    Q_D(DateBox);
    // Keys of the open picker are the picker's.
    if (d->textBox->hasFocus() && d->onKeyDown(keyCode, shift))
        keyCode = 0;
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    Q_D(DateBox);
    if (watched == d->textBox) {
        switch (event->type()) {
        case QEvent::PaletteChange: d->followPalette(); break;
        // What a style may measure the frame by.
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut: d->measuredFrame = -1; break;
        // The drop button is not opaque: Qt paints the text box under it whenever the button
        // repaints (at once, when pressed and released). The text box draws its text alone,
        // clipped to the area inside its margins; its frame and background are the control's.
        case QEvent::Paint:
            if (!d->textBoxDrawsIn(static_cast<QPaintEvent*>(event)->region()))
                return true;
            break;
        default: break;
        }
    }
    return UserControl::eventFilter(watched, event);
}

} // namespace quorvex
