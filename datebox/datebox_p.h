#ifndef QUORVEX_DATEBOX_P_H
#define QUORVEX_DATEBOX_P_H

// The DateBox's private part and its month picker.

#include <quorvex/datebox.h>
#include <quorvex/picture.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/private/linetextbox_p.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/private/popup_p.h>
#include <quorvex/private/usercontrol_p.h>

#include <QBrush>
#include <QDate>
#include <QPalette>
#include <QPixmap>
#include <QPointer>

class QCalendarWidget;
class QPainter;

namespace quorvex {

/// What the month picker leaves behind: whether a day was chosen, and which.
struct PickResult
{
    bool chosen = false;
    QDate date;
};

/// The drop-down of the DateBox ("frmPickMonth"): a popup holding nothing but a month view. A
/// day clicked, or Enter on the selected day, chooses; Esc, a press outside, the focus leaving
/// or the application going inactive close it unchosen. One picker serves every drop-down of
/// its DateBox, each opening with a fresh result.
class MonthPicker : public ModalPopup
{
public:
    explicit MonthPicker(QWidget* parent);

    /// A fresh result, the month view on a start date, in a font, inside a range of days and
    /// with weeks starting on a day.
    void prepare(QDate start, const QFont& font, QDate minimum, QDate maximum, Qt::DayOfWeek firstDay);
    /// Fits the picker to its month view.
    void RefreshForm();

    QCalendarWidget* monthView() const { return m_monthView; }
    const PickResult& result() const { return m_result; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(QDate date);

    QCalendarWidget* m_monthView;
    PickResult m_result;
    QFont m_fittedFont;
    QSize m_fittedSize;
};

/// The 13 × 13 calendar glyph of the drop button: a black frame around three by three white
/// cells parted by blue lines.
QImage dropButtonGlyph();

/// The OLE dates of 1 January 100 and 31 December 9999.
double firstHoldableDate();
double lastHoldableDate();

class QUORVEX_AUTOTEST_EXPORT DateBoxPrivate : public UserControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(DateBox)

    explicit DateBoxPrivate(DateBox* dateBox);
    static DateBoxPrivate* get(DateBox* dateBox) { return dateBox->d_func(); }

    // Settings. Their first values come from the list of persisted properties.
    double value = 0;
    qint32 dateFormat = DateBox::dfMonthDayYear;
    bool autoSelect = true;
    bool enabled = true;
    QFont font;

    double minDate = firstHoldableDate();
    double maxDate = lastHoldableDate();
    qint32 firstDayOfWeek = Calendar::Sunday;
    double focusValue = 0;
    /// Set while leaving with a bad text restores the focus value: the let acts on an equal date.
    bool force = false;

    /// Every persisted property once, in the order the bag is written; the bag is read in the
    /// same order except that Font comes last.
    template<typename Visitor>
    void visitPersisted(Visitor&& v)
    {
        v(u"DateFormat", dateFormat, qint32(DateBox::dfMonthDayYear));
        v(u"Value", value, 0.0, persist::onStore([this] { checkStoredValue(); }));
        v(u"Enabled", enabled, true, persist::onStore([this] { applyEnabled(); }));
        v(u"Font", font, q_func()->ambientFont(), persist::onStore([this] { applyFont(); }),
          persist::readAfter(&autoSelect));
        v(u"AutoSelect", autoSelect, true);
        v(u"MinDate", minDate, firstHoldableDate());
        v(u"MaxDate", maxDate, lastHoldableDate(), persist::onStore([this] { checkStoredRange(); }));
        v(u"FirstDayOfWeek", firstDayOfWeek, qint32(Calendar::Sunday),
          persist::onStore([this] { dates::checkStoredFirstDay(firstDayOfWeek, module); }));
    }
    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }

    // Child parts; their object names are the names error reports give their handlers.
    LineTextBox* textBox = nullptr;      ///< "txtBox"
    CommandButton* dropButton = nullptr; ///< "cmdButton"
    MonthPicker* picker = nullptr;       ///< made on the first drop-down, kept for the next
    Picture icon;
    /// The text as the filter last left it: an edit that would pass ten characters is cut
    /// back against it.
    QString filteredText;
    bool filtering = false;

    // Text and dates
    /// The text read as a date in the current field order (the locale's outside 1..6); invalid
    /// when it does not read or lies outside the years 100–9999.
    QDate readText(const QString& text) const;
    /// Whether the box takes a day: one of the years it holds and inside MinDate..MaxDate.
    bool takes(QDate day) const;
    /// The range refused with error 5 unless both ends are days a box holds; then stored, the
    /// date moved inside it.
    void setRange(const QString& key, double minimum, double maximum);
    /// Value let of an invalid QDate: the empty box.
    void clear();
    /// A date moved to the nearer end of the range when it lies outside, its time of day kept.
    double inRange(double date) const;
    /// A date written in the current field order, without its time of day.
    QString formatted(double date) const;
    void setText(const QString& text);
    void refresh();
    void checkStoredValue();
    void checkStoredRange();
    void applyEnabled();
    void applyFont();

    // Handlers
    void onKeyPress(int& keyAscii);
    void onChange();
    void onGotFocus();
    void onLostFocus();
    /// Steps the date or opens the picker; whether the key was one of these.
    bool onKeyDown(int keyCode, int shift);
    bool wheelTurned(QWheelEvent* event) override;
    void onDropButtonClick();
    void layoutChildren();
    /// Whether the text box may draw anything in a region of it: not in its margins (under the
    /// drop button) while the control draws its frame and background.
    bool textBoxDrawsIn(const QRegion& region) const;
    /// The style's frame width for the text box, measured again only after a change of style,
    /// font or state that may change it.
    int frameWidth() const;
    mutable int measuredFrame = -1;
    /// The text box's own background and its frame, painted by the control under the text box:
    /// the frame from a patch drawn once per state, palette and style.
    void paintTextBox();
    struct FrameKey
    {
        int state = 0;
        qint64 palette = 0;
        const void* style = nullptr;
        qreal ratio = 0;
        int patch = 0;
        friend bool operator==(const FrameKey&, const FrameKey&) = default;
    };
    FrameKey framePatchKey;
    /// The base and the frame at width `size`, from the patch.
    void drawFrame(QPainter& painter, QSize size, int corner, const QBrush& base) const;
    /// The whole box at its height and at least its width, drawn once from the patch.
    struct StripKey
    {
        int height = 0;
        QRgb base = 0;
        friend bool operator==(const StripKey&, const StripKey&) = default;
    };
    StripKey frameStripKey;
    QPixmap frameStrip;
    void followPalette();
    QBrush baseBrushes[QPalette::NColorGroups];
    QPixmap framePatch;
};

/// Keeps the digits and separators of a date text (and the backspace character).
QUORVEX_AUTOTEST_EXPORT QString StripToDate(const QString& text);

/// The OLE dates a DateBox holds: 1 January 100 to 31 December 9999, any time of day.
QUORVEX_AUTOTEST_EXPORT bool isHoldableDate(double date);
/// The day of an OLE date, and the date of a day with the time of day of another OLE date.
QUORVEX_AUTOTEST_EXPORT QDate dayOfOleDate(double date);
QUORVEX_AUTOTEST_EXPORT double oleDateOnDay(QDate day, double timeOf);

} // namespace quorvex

#endif
