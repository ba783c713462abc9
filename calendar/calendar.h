#ifndef QUORVEX_CALENDAR_H
#define QUORVEX_CALENDAR_H

#include <quorvex/calendarcollections.h>
#include <quorvex/calendarprintoptions.h>
#include <quorvex/constants.h>
#include <quorvex/selfdrawncontrol.h>

#include <QDate>

#include <memory>

namespace quorvex {

class CalendarPrivate;
class PrintSettings;

/// One month as a grid of day cells under a caption with the month's name and the year,
/// optionally above a month picture and over a footer with today's date, the selected date and
/// a scroll bar through the allowed range of months. Days carry captions, pictures and tooltips;
/// captions are edited in place; the calendar prints what it shows.
///
/// Every member is reachable by name too: properties by QObject::property() and setProperty(),
/// methods by QMetaObject::invokeMethod(), events through an EventWatcher.
///
/// \par Example
/// Made by its class name and used by name, its events heard by name, saved in a form file
/// and read back:
/// \snippet snippets.cpp calendar
class QUORVEX_EXPORT Calendar : public SelfDrawnControl
{
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit READ AllowEdit WRITE setAllowEdit NOTIFY propertyChanged)
    Q_PROPERTY(bool AllowSelect READ AllowSelect WRITE setAllowSelect NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::AppearanceConstants Appearance READ Appearance WRITE setAppearance NOTIFY propertyChanged)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::BorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY propertyChanged)
    Q_PROPERTY(QString Creator READ Creator WRITE setCreator)
    Q_PROPERTY(QString Description READ Description WRITE setDescription)
    Q_PROPERTY(QString Subject READ Subject WRITE setSubject)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(quorvex::CDTDayCol* Days READ daysObject WRITE setDaysObject DESIGNABLE false)
    Q_PROPERTY(bool Dirty READ Dirty WRITE setDirty DESIGNABLE false)
    Q_PROPERTY(bool DisplayPicture READ DisplayPicture WRITE setDisplayPicture NOTIFY propertyChanged)
    Q_PROPERTY(QFont Font READ controlFont WRITE setControlFont NOTIFY propertyChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY propertyChanged)
    Q_PROPERTY(bool GridInset READ GridInset WRITE setGridInset NOTIFY propertyChanged)
    Q_PROPERTY(bool HasFooter READ HasFooter WRITE setHasFooter NOTIFY propertyChanged)
    Q_PROPERTY(quint32 HiliteBackColor READ HiliteBackColor WRITE setHiliteBackColor NOTIFY propertyChanged)
    Q_PROPERTY(quint32 HiliteForeColor READ HiliteForeColor WRITE setHiliteForeColor NOTIFY propertyChanged)
    Q_PROPERTY(
        quorvex::CDTPictureCol* MonthPictures READ monthPicturesObject WRITE setMonthPicturesObject DESIGNABLE false)
    Q_PROPERTY(quorvex::CalendarPrintOptions* PrintOptions READ PrintOptions DESIGNABLE false)
    Q_PROPERTY(bool MouseTrack READ MouseTrack WRITE setMouseTrack NOTIFY propertyChanged)
    // A form sets properties in the order they are declared here: the range before the date it
    // holds (the lower bound first, as it moves the upper one), the year and month before the day.
    Q_PROPERTY(double MinDate READ MinDate DESIGNABLE false)
    Q_PROPERTY(int MinYear READ MinYear WRITE setMinYear NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::Calendar::MonthConstants MinMonth READ MinMonth WRITE setMinMonth NOTIFY propertyChanged)
    Q_PROPERTY(double MaxDate READ MaxDate DESIGNABLE false)
    Q_PROPERTY(int MaxYear READ MaxYear WRITE setMaxYear NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::Calendar::MonthConstants MaxMonth READ MaxMonth WRITE setMaxMonth NOTIFY propertyChanged)
    Q_PROPERTY(int Year READ Year WRITE setYear NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::Calendar::MonthConstants Month READ Month WRITE setMonth NOTIFY propertyChanged)
    Q_PROPERTY(int SelDay READ SelDay WRITE setSelDay NOTIFY propertyChanged)
    Q_PROPERTY(quorvex::Calendar::DayConstants FirstDayOfWeek READ FirstDayOfWeek WRITE setFirstDayOfWeek NOTIFY
                   propertyChanged)
    Q_PROPERTY(bool ShowWeekNumbers READ ShowWeekNumbers WRITE setShowWeekNumbers NOTIFY propertyChanged)
    // A convenience for Qt programs, not one of the calendar's events: an EventWatcher leaves it out.
    Q_CLASSINFO("quorvex.notifications", "selectedDateChanged")

public:
    // Whole numbers cross the by-name boundary as int; a value that does not fit the field
    // fails with error 6 (overflow), reported, and changes nothing.
    /// The months, January = 0 to December = 11 (month 1 is spelled `Feburary`).
    enum MonthConstants : int {
        January = 0,
        Feburary,
        March,
        April,
        May,
        June,
        July,
        August,
        September,
        October,
        November,
        December
    };
    Q_ENUM(MonthConstants)
    /// The days of the week, Sunday = 0 to Saturday = 6; FirstDayOfWeek says which one starts the week.
    enum DayConstants : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
    Q_ENUM(DayConstants)
    /// The step of ScrollSelectedDate: months or years.
    enum MoveConstants { mcMonth = 0, mcYear = 1 };
    Q_ENUM(MoveConstants)

    /// A calendar showing January 1999, with the range January 1980 to December 2050.
    explicit Calendar(QWidget* parent = nullptr);
    ~Calendar() override;

    /// `AllowEdit` (default true): whether a double-click on a day opens the in-place caption editor.
    ///@{
    bool AllowEdit() const;
    void setAllowEdit(bool value);
    ///@}
    /// `AllowSelect` (default true): whether a left click selects a day (SelDay, DayChange).
    ///@{
    bool AllowSelect() const;
    void setAllowSelect(bool value);
    ///@}
    /// `Appearance` (default 3-D): Flat or 3-D; a change also sets BackColor to the window background
    /// (flat) or the button face (3-D).
    ///@{
    AppearanceConstants Appearance() const;
    void setAppearance(qint32 value);
    ///@}
    /// `BackColor` (default 0x8000000F, the button face): the background, an OLE colour.
    ///@{
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    ///@}
    /// `BorderStyle` (default none): no border or a single line around the calendar.
    ///@{
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    ///@}
    /// `Creator`, `Description`, `Subject`, `Title`: document texts kept with the day collection's
    /// settings; not saved with the control.
    ///@{
    QString Creator() const;
    void setCreator(const QString& value);
    QString Description() const;
    void setDescription(const QString& value);
    QString Subject() const;
    void setSubject(const QString& value);
    QString Title() const;
    void setTitle(const QString& value);
    ///@}
    /// `Days`: the captions, pictures and tooltips of days 1 to 31, shown in every month; made on
    /// first use, replaced by a set.
    ///@{
    std::shared_ptr<CDTDayCol> Days();
    void setDays(std::shared_ptr<CDTDayCol> days);
    ///@}
    /// `Dirty`: true when the calendar, its days or its month pictures changed since the flag was
    /// cleared (and right after loading); setting false clears all three.
    ///@{
    bool Dirty() const;
    void setDirty(bool value);
    ///@}
    /// `DisplayPicture` (default false): whether the shown month's picture appears above the grid.
    ///@{
    bool DisplayPicture() const;
    void setDisplayPicture(bool value);
    ///@}
    /// `FirstDayOfWeek` (default Sunday): the day the weekday header and every row of the grid start
    /// with. The arrow keys still move one day, Up and Down one week. A value outside Sunday to
    /// Saturday fails with error 380 and changes nothing.
    ///@{
    DayConstants FirstDayOfWeek() const;
    void setFirstDayOfWeek(int value);
    ///@}
    /// `Enabled`: a disabled calendar draws grey and ignores the mouse. The widget follows it.
    ///@{
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    ///@}
    /// `Font`: the font of the whole calendar.
    ///@{
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    ///@}
    /// `ForeColor` (default 0x80000012, button text): the colour of text and lines.
    ///@{
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    ///@}
    /// `GridInset` (default false): day cells drawn sunken instead of with flat grid lines.
    ///@{
    bool GridInset() const;
    void setGridInset(bool value);
    ///@}
    /// `HasFooter` (default true): whether the footer with today's date, the selected date and the
    /// scroll bar is shown.
    ///@{
    bool HasFooter() const;
    void setHasFooter(bool value);
    ///@}
    /// `HiliteBackColor` (default 0x80000010): the background of the day under the mouse (MouseTrack).
    ///@{
    OleColor HiliteBackColor() const;
    void setHiliteBackColor(OleColor value);
    ///@}
    /// `HiliteForeColor` (default 0x8000000E): the text colour of the day under the mouse.
    ///@{
    OleColor HiliteForeColor() const;
    void setHiliteForeColor(OleColor value);
    ///@}
    /// OLE date of the first day of the last allowed month.
    double MaxDate() const;
    /// `MaxMonth` (default December): the last allowed month of MaxYear. The range is kept whole:
    /// a maximum before the minimum moves up to it, and the shown month moves into the range.
    ///@{
    MonthConstants MaxMonth() const;
    void setMaxMonth(qint32 value);
    ///@}
    /// `MaxYear` (default 2050): the last allowed year; kept whole as MaxMonth.
    ///@{
    qint16 MaxYear() const;
    void setMaxYear(int value);
    ///@}
    /// OLE date of the first day of the first allowed month.
    double MinDate() const;
    /// `MinMonth` (default January): the first allowed month of MinYear; kept whole as MaxMonth.
    ///@{
    MonthConstants MinMonth() const;
    void setMinMonth(qint32 value);
    ///@}
    /// `MinYear` (default 1980): the first allowed year; kept whole as MaxMonth.
    ///@{
    qint16 MinYear() const;
    void setMinYear(int value);
    ///@}
    /// `Month` (default January): the shown month. A set moves into the allowed range, drops a
    /// selected day the month lacks, and raises MonthChange(old, asked).
    ///@{
    MonthConstants Month() const;
    void setMonth(qint32 value);
    ///@}
    /// `MonthPictures`: the twelve month pictures shown with DisplayPicture; made on first use.
    ///@{
    std::shared_ptr<CDTPictureCol> MonthPictures();
    void setMonthPictures(std::shared_ptr<CDTPictureCol> pictures);
    ///@}
    /// `MouseTrack` (default true): whether the day under the mouse is highlighted.
    ///@{
    bool MouseTrack() const;
    void setMouseTrack(bool value);
    ///@}
    /// `SelDay` (default 0): the selected day of the shown month, 0 for none; a day the month lacks
    /// becomes 0. A set raises SelDayChange(old, new).
    ///@{
    qint16 SelDay() const;
    void setSelDay(int value);
    ///@}
    /// `ShowWeekNumbers` (default false): a narrow column left of the grid (right of it right to
    /// left) with the ISO 8601 week number of each row, the week of the row's Monday, drawn as
    /// the weekday header is. A click on a week number selects no day and raises no event.
    ///@{
    bool ShowWeekNumbers() const;
    void setShowWeekNumbers(bool value);
    ///@}
    /// `Year` (default 1999): the shown year. A set moves into the allowed range and raises
    /// YearChange(old, asked).
    ///@{
    qint16 Year() const;
    void setYear(int value);
    ///@}

    /// The selected date: Year, Month and SelDay as one QDate; an invalid QDate while no day is
    /// selected (SelDay 0).
    QDate selectedDate() const;
    /// Selects a date as setting Year, Month and SelDay by name, in that order, would: the same
    /// events in the same order, a date outside the allowed range moved into it as those setters
    /// move it, and their errors. An invalid date sets SelDay to 0 alone.
    void setSelectedDate(QDate date);
    /// The first day of the first allowed month.
    QDate minimumDate() const;
    /// The last day of the last allowed month.
    QDate maximumDate() const;
    /// Allows the months from the one holding minimum to the one holding maximum: the range of a
    /// calendar is whole months. The range is stored as SetMinMaxDate stores it (a minimum after
    /// the maximum fails to the caller, as there), then passed through MinYear, MinMonth, MaxYear
    /// and MaxMonth, which move the shown month into it with their usual events and notices. An
    /// invalid date fails with error 380 and changes nothing.
    void setDateRange(QDate minimum, QDate maximum);

    /// `Days` as a QObject, for access by name; the calendar shares the collection set.
    ///@{
    CDTDayCol* daysObject() { return Days().get(); }
    void setDaysObject(CDTDayCol* days);
    ///@}
    /// `MonthPictures` as a QObject, for access by name.
    ///@{
    CDTPictureCol* monthPicturesObject() { return MonthPictures().get(); }
    void setMonthPicturesObject(CDTPictureCol* pictures);
    ///@}

    /// Shows the About box modally.
    Q_INVOKABLE void AboutBox();
    /// Shows the property window with the calendar's pages ("Month Pictures", "Day Info"),
    /// modally unless bModeless is true.
    Q_INVOKABLE void DisplayPropertyWindow(bool bModeless = false);
    /// Opens the in-place editor for a day's caption; an index outside the shown month fails
    /// with error 9 to the caller.
    Q_INVOKABLE void EditDayCell(int DayIndex);
    /// Shows a print preview of the calendar as it is shown; true when it was shown.
    Q_INVOKABLE bool GoPreview();
    /// Prints the calendar: with the print dialog, or, when bSilentMode is true, straight to the
    /// printer of PrintOptions. True when it printed.
    Q_INVOKABLE bool GoPrint(bool bSilentMode = false);
    /// Draws the calendar again.
    Q_INVOKABLE void Refresh();
    /// Moves the shown month by months or years when the result stays in range; an unknown
    /// direction fails to the caller.
    Q_INVOKABLE bool ScrollSelectedDate(qint32 plMonthYear, qint32 plValue);
    /// Sets the first (or last) allowed month and year, as MinMonth and MinYear (MaxMonth and
    /// MaxYear) would; returns false.
    ///@{
    Q_INVOKABLE bool SetMinDate(qint32 plNewMonth, qint32 plNewYear);
    Q_INVOKABLE bool SetMaxDate(qint32 plNewMonth, qint32 plNewYear);
    ///@}
    /// Stores a whole range at once; a minimum after the maximum fails to the caller.
    Q_INVOKABLE bool SetMinMaxDate(qint32 plMinMonth, qint32 plMinYear, qint32 plMaxMonth, qint32 plMaxYear);

    void InitProperties() override;
    ///@{
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;
    ///@}

    /// The options of the next silent print: printer, copies and zoom, offered by its Show.
    CalendarPrintOptions* PrintOptions();

    /// The settings silent printing uses (GoPrint(true)); kept for the calendar's lifetime.
    PrintSettings& printSettings();

Q_SIGNALS:
    /// A mouse button was released over the caption. Button is the button (1 left, 2 right, 4
    /// middle), Shift the keys held (1 Shift, 2 Ctrl, 4 Alt), X and Y the position in pixels.
    void CaptionClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    /// A mouse button was released over day lDayIndex of the shown month; Button, Shift, X and Y as
    /// in CaptionClick. A left click selects the day first (SelDayChange, DayChange).
    void DayClick(qint32 lDayIndex, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    /// Day lDayIndex was double-clicked; the caption editor opens next when AllowEdit allows.
    void DayDblClick(qint32 lDayIndex);
    /// A click selected day lNewDay; lOldDay was selected before.
    void DayChange(qint32 lOldDay, qint32 lNewDay);
    /// The shown month went from lOldMonth to lNewMonth (0 = January).
    void MonthChange(qint32 lOldMonth, qint32 lNewMonth);
    /// The shown year went from lOldYear to lNewYear.
    void YearChange(qint32 lOldYear, qint32 lNewYear);
    /// SelDay went from lOldDay to lNewDay (0 = none).
    void SelDayChange(qint32 lOldDay, qint32 lNewDay);
    /// A mouse button was released over today's date in the footer; arguments as in CaptionClick.
    void CurDateClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    /// A mouse button was released over the selected date in the footer; arguments as in CaptionClick.
    void SelDateClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    /// The caption editor is about to open; set Cancel to true to keep it closed.
    void BeforeDayCellEdit(bool& Cancel);
    /// The caption editor closed and the day's caption holds what was typed.
    void AfterDayCellEdit();
    /// The calendar changed size (raised after the resize, from the event loop).
    void Resize();
    /// The selected date changed, by a click, a key, the scroll bar, a setter or a loaded form:
    /// once per change, after the calendar's own events for it. An invalid date when no day is
    /// selected any more. Not one of the calendar's events: an EventWatcher does not report it.
    void selectedDateChanged(QDate date);

private:
    QUORVEX_DECLARE_PRIVATE(Calendar)
};

} // namespace quorvex

#endif
