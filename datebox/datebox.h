#ifndef QUORVEX_DATEBOX_H
#define QUORVEX_DATEBOX_H

// The DateBox control as a host sees it: its properties, method and events.

#include <quorvex/calendar.h>
#include <quorvex/usercontrol.h>

#include <QDate>

#include <memory>

namespace quorvex {

class DateBoxPrivate;

/// A one-line date entry field: a text box that admits only digits and date separators, shows
/// its date in one of six field orders, steps it with the arrow and page keys and opens a month
/// picker from the button at its right end. The date (`Value`, an OLE date, 0 = empty) is kept
/// apart from the text; leaving the field with a text that is not a date brings the last good
/// date back and raises `DateChangeError`.
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name, its signal connected, its state carried over in a property bag:
/// \snippet snippets.cpp datebox
class QUORVEX_EXPORT DateBox : public UserControl
{
    Q_OBJECT
    // The range comes before the date, so that a form's date is set inside its own range.
    Q_PROPERTY(double MinDate READ MinDate WRITE setMinDate NOTIFY propertyChanged)
    Q_PROPERTY(double MaxDate READ MaxDate WRITE setMaxDate NOTIFY propertyChanged)
    Q_PROPERTY(double Value READ Value WRITE setValue NOTIFY propertyChanged USER true)
    // Enabled, DateFormat and AutoSelect send the host no notice when written, so they declare
    // no NOTIFY signal.
    Q_PROPERTY(bool Enabled READ isControlEnabled WRITE setControlEnabled)
    Q_PROPERTY(quorvex::DateBox::DateFormatConstants DateFormat READ DateFormat WRITE setDateFormat)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    Q_PROPERTY(QFont Font READ controlFont WRITE setControlFont NOTIFY propertyChanged)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart DESIGNABLE false)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength DESIGNABLE false)
    Q_PROPERTY(quorvex::Calendar::DayConstants FirstDayOfWeek READ FirstDayOfWeek WRITE setFirstDayOfWeek NOTIFY
                   propertyChanged)
    // A convenience for Qt programs, not one of the box's events: an EventWatcher leaves it out.
    Q_CLASSINFO("quorvex.notifications", "dateChanged")

public:
    /// The field orders of the text: day, month and year in each of the six orders.
    enum DateFormatConstants : int {
        dfDayMonthYear = 1,
        dfDayYearMonth = 2,
        dfMonthDayYear = 3,
        dfMonthYearDay = 4,
        dfYearMonthDay = 5,
        dfYearDayMonth = 6
    };
    Q_ENUM(DateFormatConstants)

    /// An empty date box (Value 0) in month-day-year order.
    explicit DateBox(QWidget* parent = nullptr);
    ~DateBox() override;

    /// The date; reading it first adopts the text when that names another day.
    double Value();
    /// A date outside 1 January 100 – 31 December 9999 (or not a number) fails with error 5.
    void setValue(double value);
    /// The date as a QDate: invalid for an empty box (Value 0). Reading it first adopts the text,
    /// as Value does.
    QDate date() const;
    /// Sets the date through Value, keeping the time of day Value holds; an invalid QDate empties
    /// the box (Value 0, an empty text). Both raise DateChanged and dateChanged.
    void setDate(QDate date);

    /// `MinDate` and `MaxDate`: the first and last day the box takes (OLE dates; by default
    /// 1 January 100 and 31 December 9999). Typing, the keys, the wheel and the month picker
    /// stay inside; a typed date outside is handled as a text that is no date, and a Value
    /// outside fails with error 5. A date outside 1 January 100 – 31 December 9999 fails with
    /// error 5 too. A minimum after the maximum moves the maximum to it, and the other way
    /// round, as QDateEdit does. A date outside the new range moves to its nearest end (an
    /// empty box stays empty).
    ///@{
    double MinDate() const;
    void setMinDate(double value);
    double MaxDate() const;
    void setMaxDate(double value);
    ///@}
    /// The range as QDates; setDateRange sets both ends at once (the maximum not before the
    /// minimum), each through its property.
    ///@{
    QDate minimumDate() const;
    void setMinimumDate(QDate date);
    QDate maximumDate() const;
    void setMaximumDate(QDate date);
    void setDateRange(QDate minimum, QDate maximum);
    ///@}
    /// `FirstDayOfWeek`: the day the month picker's weeks start on, Sunday by default as on a
    /// Calendar. A value outside 0..6 fails with error 380.
    ///@{
    Calendar::DayConstants FirstDayOfWeek() const;
    void setFirstDayOfWeek(int value);
    ///@}

    /// The field order of the text; a value outside 1..6 becomes 3.
    ///@{
    DateFormatConstants DateFormat() const;
    void setDateFormat(int value);
    ///@}
    /// `AutoSelect`: whether the whole text is selected when the field takes the focus.
    ///@{
    bool AutoSelect() const;
    void setAutoSelect(bool value);
    ///@}
    /// `Enabled`: reaches the text box and the button.
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    /// `Font`: the text box's font.
    ///@{
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    ///@}
    /// `SelStart`: where the selection in the text starts (0 before the first character).
    ///@{
    qint16 SelStart() const;
    void setSelStart(int value);
    ///@}
    /// `SelLength`: how many characters are selected.
    ///@{
    qint16 SelLength() const;
    void setSelLength(int value);
    ///@}

    /// Shows the About box modally.
    Q_INVOKABLE void AboutBox();

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

    /// The sizes layouts give the date box: one line of text and the button.
    ///@{
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ///@}

Q_SIGNALS:
    /// Value went from OldDate to NewDate (OLE dates, 0 = empty), by typing, a key, the month picker
    /// or the host.
    void DateChanged(double OldDate, double NewDate);
    /// The field was left with the text NewValue, which is no date; Value stays OldDate, whose text
    /// comes back.
    void DateChangeError(double OldDate, const QString& NewValue);
    /// The day went from one to another, right after the DateChanged that moved it; an invalid
    /// date for an empty box. Not raised when DateChanged only rewrites the same day.
    void dateChanged(QDate date);

protected:
    void userControlResize() override;
    /// Draws the frame around the text box and the button.
    void paintEvent(QPaintEvent* event) override;
    void previewKeyDown(int& keyCode, int shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QUORVEX_DECLARE_PRIVATE(DateBox)
};

} // namespace quorvex

#endif
