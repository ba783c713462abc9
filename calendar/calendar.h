#ifndef QUORVEX_CALENDAR_H
#define QUORVEX_CALENDAR_H

#include <quorvex/calendarcollections.h>
#include <quorvex/calendarprintoptions.h>
#include <quorvex/constants.h>
#include <quorvex/selfdrawncontrol.h>

#include <memory>

namespace quorvex {

class CalendarPrivate;
class PrintSettings;

/// One month as a grid of day cells under a caption with the month's name and the year,
/// optionally above a month picture and over a footer with today's date, the selected date and
/// a scroll bar through the allowed range of months. Days carry captions, pictures and tooltips;
/// captions are edited in place; the calendar prints what it shows.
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

public:
    // Whole numbers cross the by-name boundary as int; a value that does not fit the field
    // fails with error 6 (overflow), reported, and changes nothing.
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
    enum DayConstants { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
    Q_ENUM(DayConstants)
    enum MoveConstants { mcMonth = 0, mcYear = 1 };
    Q_ENUM(MoveConstants)

    explicit Calendar(QWidget* parent = nullptr);
    ~Calendar() override;

    bool AllowEdit() const;
    void setAllowEdit(bool value);
    bool AllowSelect() const;
    void setAllowSelect(bool value);
    AppearanceConstants Appearance() const;
    void setAppearance(qint32 value);
    OleColor BackColor() const;
    void setBackColor(OleColor value);
    BorderStyleConstants BorderStyle() const;
    void setBorderStyle(int value);
    QString Creator() const;
    void setCreator(const QString& value);
    QString Description() const;
    void setDescription(const QString& value);
    QString Subject() const;
    void setSubject(const QString& value);
    QString Title() const;
    void setTitle(const QString& value);
    std::shared_ptr<CDTDayCol> Days();
    void setDays(std::shared_ptr<CDTDayCol> days);
    bool Dirty() const;
    void setDirty(bool value);
    bool DisplayPicture() const;
    void setDisplayPicture(bool value);
    /// `Enabled`: a disabled calendar draws grey and ignores the mouse. The widget follows it.
    bool isControlEnabled() const override;
    void setControlEnabled(bool value) override;
    /// `Font`: the font of the whole calendar.
    QFont controlFont() const;
    void setControlFont(const QFont& font);
    OleColor ForeColor() const;
    void setForeColor(OleColor value);
    bool GridInset() const;
    void setGridInset(bool value);
    bool HasFooter() const;
    void setHasFooter(bool value);
    OleColor HiliteBackColor() const;
    void setHiliteBackColor(OleColor value);
    OleColor HiliteForeColor() const;
    void setHiliteForeColor(OleColor value);
    /// OLE date of the first day of the last allowed month.
    double MaxDate() const;
    MonthConstants MaxMonth() const;
    void setMaxMonth(qint32 value);
    qint16 MaxYear() const;
    void setMaxYear(int value);
    double MinDate() const;
    MonthConstants MinMonth() const;
    void setMinMonth(qint32 value);
    qint16 MinYear() const;
    void setMinYear(int value);
    MonthConstants Month() const;
    void setMonth(qint32 value);
    std::shared_ptr<CDTPictureCol> MonthPictures();
    void setMonthPictures(std::shared_ptr<CDTPictureCol> pictures);
    bool MouseTrack() const;
    void setMouseTrack(bool value);
    qint16 SelDay() const;
    void setSelDay(int value);
    qint16 Year() const;
    void setYear(int value);

    CDTDayCol* daysObject() { return Days().get(); }
    void setDaysObject(CDTDayCol* days);
    CDTPictureCol* monthPicturesObject() { return MonthPictures().get(); }
    void setMonthPicturesObject(CDTPictureCol* pictures);

    Q_INVOKABLE void AboutBox();
    /// Shows the property window with the calendar's pages ("Month Pictures", "Day Info"),
    /// modally unless bModeless is true.
    Q_INVOKABLE void DisplayPropertyWindow(bool bModeless = false);
    /// Opens the in-place editor for a day's caption; an index outside the shown month fails
    /// with error 9 to the caller.
    Q_INVOKABLE void EditDayCell(int DayIndex);
    Q_INVOKABLE bool GoPreview();
    Q_INVOKABLE bool GoPrint(bool bSilentMode = false);
    Q_INVOKABLE void Refresh();
    /// Moves the shown month by months or years when the result stays in range; an unknown
    /// direction fails to the caller.
    Q_INVOKABLE bool ScrollSelectedDate(qint32 plMonthYear, qint32 plValue);
    Q_INVOKABLE bool SetMinDate(qint32 plNewMonth, qint32 plNewYear);
    Q_INVOKABLE bool SetMaxDate(qint32 plNewMonth, qint32 plNewYear);
    /// Stores a whole range at once; a minimum after the maximum fails to the caller.
    Q_INVOKABLE bool SetMinMaxDate(qint32 plMinMonth, qint32 plMinYear, qint32 plMaxMonth, qint32 plMaxYear);

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

    /// The options of the next silent print: printer, copies and zoom, offered by its Show.
    CalendarPrintOptions* PrintOptions();

    /// The settings silent printing uses (GoPrint(true)); kept for the calendar's lifetime.
    PrintSettings& printSettings();

Q_SIGNALS:
    void CaptionClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void DayClick(qint32 lDayIndex, qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void DayDblClick(qint32 lDayIndex);
    void DayChange(qint32 lOldDay, qint32 lNewDay);
    void MonthChange(qint32 lOldMonth, qint32 lNewMonth);
    void YearChange(qint32 lOldYear, qint32 lNewYear);
    void SelDayChange(qint32 lOldDay, qint32 lNewDay);
    void CurDateClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void SelDateClick(qint16 Button, qint16 Shift, qint32 X, qint32 Y);
    void BeforeDayCellEdit(bool& Cancel);
    void AfterDayCellEdit();
    void Resize();

private:
    QUORVEX_DECLARE_PRIVATE(Calendar)
};

} // namespace quorvex

#endif
