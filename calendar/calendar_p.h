#ifndef QUORVEX_CALENDAR_P_H
#define QUORVEX_CALENDAR_P_H

// The calendar's private part: its layout, its settings and the state its painting, mouse,
// keyboard, editing and printing share.

#include <quorvex/calendar.h>
#include <quorvex/printing.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/private/selfdrawncontrol_p.h>
#include <quorvex/units.h>

#include <QDate>
#include <QPoint>

#include <array>

namespace quorvex {

/// A rectangle of the layout, edges inclusive for hit tests.
struct CalendarRect
{
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool contains(qint32 x, qint32 y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    friend bool operator==(const CalendarRect&, const CalendarRect&) = default;
};

/// What the layout depends on: the surface's size in pixels, three text measures of its font,
/// the settings that move things and the month shown.
namespace calendarweek {
/// The weekday (Sunday = 0) a grid column shows in weeks that start on `firstDay`.
inline int weekdayOfColumn(int column, int firstDay) { return (column + firstDay) % 7; }
/// The grid column of a weekday (Sunday = 0) in weeks that start on `firstDay`.
inline int columnOfWeekday(int weekday, int firstDay) { return (weekday - firstDay % 7 + 7) % 7; }
} // namespace calendarweek

struct CalendarLayoutInput
{
    qint32 width = 0;
    qint32 height = 0;
    qint32 textHeight = 0;    ///< of "A"
    qint32 yearTextWidth = 0; ///< of "WWWW"
    qint32 dateTextWidth = 0; ///< of "WW/WW/WW"
    bool displayPicture = false;
    bool hasFooter = true;
    qint16 year = 1999;
    qint32 month = 0;
    qint32 firstDayOfWeek = 0; ///< Sunday = 0
    bool weekNumbers = false;
    qint32 weekTextWidth = 0; ///< of "00", the widest week number
    friend bool operator==(const CalendarLayoutInput&, const CalendarLayoutInput&) = default;
};

/// Where everything of a calendar sits, in surface pixels. Computed in one place from its
/// input; painting, hit tests and the editor all read it.
struct QUORVEX_AUTOTEST_EXPORT CalendarLayout
{
    CalendarLayoutInput input;
    qint32 captionHeight = 0; ///< of the caption, the weekday row and the footer
    qint32 calendarTop = 0;   ///< below the month picture, when one is shown
    qint32 headerTop = 0;     ///< the weekday row
    qint32 gridTop = 0;
    qint32 footerTop = 0;
    qint32 columnWidth = 0;
    std::array<qint32, 7> columnLefts{};
    qint32 itemWidth = 0; ///< a day cell; the columns' step
    qint32 itemHeight = 0;
    qint16 firstDayCellIndex = 0; ///< the column of the 1st (0 = the first day of the week)
    qint32 weekColumnLeft = 0;    ///< the week numbers' column, left of the first day column
    qint32 weekColumnWidth = 0;   ///< 0 without week numbers
    qint16 maxDays = 0;
    qint32 yearBoxWidth = 0;
    qint32 dateBoxWidth = 0;
    CalendarRect captionRect, curDateRect, selDateRect;
    QRect scrollBarRect; ///< empty when the footer leaves no room for the bar

    qint32 startLeft() const { return columnLefts[0]; }
    /// The day under a point of the grid rows, 0 for none; error 11 when the cells have no width.
    qint16 dayAt(qint32 x, qint32 y) const;
    /// The top-left corner of a day's cell.
    QPoint dayCell(qint16 day) const;
    /// The weekday a column shows (Sunday = 0).
    int weekdayOfColumn(int column) const { return calendarweek::weekdayOfColumn(column, input.firstDayOfWeek); }
    /// The date a grid position shows, of the shown month or a neighbouring one.
    QDate dateOfCell(int cell) const;
    /// The ISO 8601 week of a grid row: the week of the row's Monday.
    int weekNumberOfRow(int row) const;
    /// The box of a row's week number (the weekday header's row for -1); empty without them.
    QRect weekNumberRect(int row) const;
};

/// Computes the layout. Pure: the same input gives the same layout.
QUORVEX_AUTOTEST_EXPORT CalendarLayout layoutCalendar(const CalendarLayoutInput& input);

class CalendarPrivate;

/// Held by every step that may move the selected date (a setter, a click, a key, the scroll
/// bar, a bag read): when the outermost one ends, selectedDateChanged follows once, after the
/// calendar's own events, unless a handler deleted the calendar or a failure is on its way out.
class SelectedDateWatch
{
public:
    explicit SelectedDateWatch(CalendarPrivate* d);
    ~SelectedDateWatch();
    SelectedDateWatch(const SelectedDateWatch&) = delete;
    SelectedDateWatch& operator=(const SelectedDateWatch&) = delete;

private:
    CalendarPrivate* m_d;
    QPointer<UserControl> m_alive;
    int m_failures;
};

class QUORVEX_AUTOTEST_EXPORT CalendarPrivate : public SelfDrawnControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(Calendar)

    explicit CalendarPrivate(Calendar* calendar);
    static CalendarPrivate* get(Calendar* calendar) { return calendar->d_func(); }

    /// Day numbers of other months and text of a disabled calendar.
    static constexpr OleColor grey = SystemColor::ButtonShadow;

    // Settings. Their first values come from the list of persisted properties.
    bool allowEdit;
    bool allowSelect;
    qint32 appearance;
    OleColor backColor;
    qint16 borderStyle;
    bool displayPicture;
    bool enabled;
    QFont font;
    OleColor foreColor;
    bool gridInset;
    bool hasFooter;
    OleColor hiliteBackColor;
    OleColor hiliteForeColor;
    qint32 month;
    qint32 minMonth;
    qint32 maxMonth;
    qint16 year;
    qint16 minYear;
    qint16 maxYear;
    qint16 selDay;
    bool mouseTrack;
    qint32 firstDayOfWeek;
    bool showWeekNumbers;
    bool ownDirty = false;

    /// Every persisted property once, in the order the bag is written.
    template<typename Visitor>
    void visitPersisted(Visitor&& v)
    {
        using persist::mirror;
        using S = CalendarSettings;
        v(u"BackColor", backColor, SystemColor::ButtonFace, mirror(&S::BackColor));
        v(u"ForeColor", foreColor, SystemColor::ButtonText, mirror(&S::ForeColor));
        v(u"Enabled", enabled, true, persist::onStore([this] { followEnabled(enabled); }));
        v(u"Font", font, q_func()->ambientFont(), mirror(&S::Font),
          persist::onStore([this] { surface->setFont(font); }),
          persist::initBySetter<QFont>([this](const QFont& f) { q_func()->setControlFont(f); }),
          persist::readAfter(&gridInset));
        v(u"Month", month, qint32(Calendar::January), mirror(&S::Month));
        v(u"Year", year, qint16(1999), mirror(&S::Year));
        v(u"DisplayPicture", displayPicture, false, mirror(&S::DisplayPicture));
        v(u"MinMonth", minMonth, qint32(Calendar::January), mirror(&S::MinMonth));
        v(u"MaxMonth", maxMonth, qint32(Calendar::December), mirror(&S::MaxMonth));
        v(u"MinYear", minYear, qint16(1980), mirror(&S::MinYear));
        v(u"MaxYear", maxYear, qint16(2050), mirror(&S::MaxYear));
        v(u"SelDay", selDay, qint16(0), mirror(&S::SelDay));
        v(u"HiliteBackColor", hiliteBackColor, SystemColor::ButtonShadow, mirror(&S::HiliteBackColor));
        v(u"HiliteForeColor", hiliteForeColor, SystemColor::HighlightText, mirror(&S::HiliteForeColor));
        v(u"AllowSelect", allowSelect, true, mirror(&S::AllowSelect));
        v(u"GridInset", gridInset, false, mirror(&S::GridInset));
        v(u"HasFooter", hasFooter, true, mirror(&S::HasFooter));
        v(u"Appearance", appearance, qint32(ThreeD), mirror(&S::Appearance));
        v(u"BorderStyle", borderStyle, qint16(bdrNone), mirror(&S::BorderStyle));
        v(u"AllowEdit", allowEdit, true, mirror(&S::AllowEdit));
        v(u"MouseTrack", mouseTrack, true);
        v(u"FirstDayOfWeek", firstDayOfWeek, qint32(Calendar::Sunday));
        v(u"ShowWeekNumbers", showWeekNumbers, false);
    }

    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }

    /// Writes a listed field into the settings mirror, which marks the day collection dirty.
    void mirrorStored(const void* field) override
    {
        visitPersisted([&](QStringView, const auto& f, const auto&, const auto&... options) {
            if (static_cast<const void*>(&f) != field)
                return;
            [[maybe_unused]] const auto mirrorInto = [&](const auto& option) {
                if constexpr (std::is_base_of_v<persist::MirrorTag, std::decay_t<decltype(option)>>)
                    dayCol().setSetting(option.member, f);
            };
            (mirrorInto(options), ...);
        });
    }
    void repaint() override { q_func()->Refresh(); }

    // Made on first need, also by a getter.
    mutable std::shared_ptr<CDTDayCol> days;
    mutable std::shared_ptr<CDTPictureCol> monthPictures;
    CDTDayCol& dayCol() const;
    CDTPictureCol& pictureCol() const;

    // Child parts; their object names are the names error reports give their handlers.
    HScrollBar* scrollBar = nullptr;     ///< "HScroll"
    Label* tipLabel = nullptr;           ///< "lblToolTip"
    TextBox* editBox = nullptr;          ///< "txtText"
    Timer* hoverPollTimer = nullptr;     ///< "Timer1": removes a hilite the pointer left
    Timer* resizeRepaintTimer = nullptr; ///< "Timer2": repaints once resizing pauses
    Timer* tipHideTimer = nullptr;       ///< "Timer3": hides the scroll tooltip
    Picture icon;

    /// The layout for the current size, font, settings and month.
    const CalendarLayout& layout();
    CalendarLayout cachedLayout;
    QFont measuredFont;
    CalendarLayoutInput measuredText;
    bool layoutValid = false;

    // Interaction state
    qint16 lastHilited = 0;
    QPoint pressPoint;
    bool dblClickPermit = false;
    bool scrolling = false;
    qint16 lastSyncMonth = 0;
    qint16 lastSyncYear = 0;
    bool resizing = false;
    qint16 editDay = 0;
    /// True while a step runs whose own refresh follows it (moving the scroll bar to the month
    /// shown, and the events that brings): the refreshes inside it leave the drawing to that one.
    bool paintDeferred = false;
    /// How many times the whole calendar was drawn; the tests bound the cost of a change by it.
    int wholePaints = 0;

    std::unique_ptr<PrintSettings> keptPrintSettings;
    CalendarPrintOptions* printOptions = nullptr;

    // Painting steps
    /// The whole calendar into the surface (or where it is redirected): colours, clear, paint.
    void paintSurface();
    void paintAll();
    void drawBorder();
    void drawMonthPicture();
    void drawCaption();
    void drawDayHeaders();
    void drawWeekNumbers();
    void drawDays();
    void drawDayBorder(qint32 left, qint32 top, qint32 bottom, qint32 width, bool inset);
    void drawDay(qint32 n, qint32 left, qint32 top, qint32 width, OleColor colour);
    void drawDayInfo(qint32 n, qint32 left, qint32 top, qint32 width, qint32 height);
    void drawFooter();
    void drawBox(qint32 left, qint32 top, qint32 right, qint32 bottom, int edge);
    void drawPicture(const Picture& picture, OleColor back, qint32 x, qint32 y, qint32 w, qint32 h);

    // State and navigation
    void validDateMinMax();
    /// The bounds of the range and the month shown, to put back when a change is refused.
    struct RangeState
    {
        qint32 minMonth, maxMonth, month;
        qint16 minYear, maxYear, year;
    };
    RangeState range() const { return {minMonth, maxMonth, month, minYear, maxYear, year}; }
    void setRange(const RangeState& r);
    /// Whether the calendar can show its range: every month from the first to the last allowed and
    /// the one shown lie in the years 1 to 9999, and the months in between count in 16 bits.
    bool rangeUsable() const;
    /// After a bound of the range or the shown month moved: the range check, then the mirror of
    /// the value the check left. A range the calendar could not show is refused: the values
    /// before the change return and the setter fails with error 380.
    template<typename T>
    void rangeChanged(const T& field, const RangeState& before)
    {
        validDateMinMax();
        if (!rangeUsable()) {
            setRange(before);
            raiseRangeRefused();
        }
        mirrorStored(&field);
    }
    [[noreturn]] static void raiseRangeRefused();
    void validateSelDay(qint32 day);
    qint16 monthsInRange() const;
    void initCtrl();
    QDate minDate() const;
    QDate maxDate() const;

    // Interaction
    void updateScrollBar();
    qint16 getDayFromCor(qint32 x, qint32 y);
    void drawHiliteCell(qint16 day, bool on);
    void testMousePos();
    void hideToolTip();
    void surfaceMouseDown(int button, int shift, double x, double y) override;
    void surfaceMouseMove(int button, int shift, double x, double y) override;
    void surfaceMouseUp(int button, int shift, double x, double y) override;
    void surfaceDblClick() override;
    void controlResized() override;
    void raiseResize() override { Q_EMIT q_func()->Resize(); }
    void surfaceKeyDown(int& keyCode, int shift) override;
    bool surfaceWheel(int notches) override;
    void surfaceGotFocus() override;
    void surfaceLostFocus() override;
    void controlShown() override;
    QSize defaultSize() const override;
    QSize smallestReadableSize() const override;

    // Keyboard navigation, always through the full setters.
    QDate shownMonth() const;
    /// The selected day as a date of the shown month; null when no day of it is selected.
    QDate selectedDate() const;
    /// Shows the month of a date inside the allowed range; false when outside (nothing changes)
    /// or when a handler deleted the calendar meanwhile.
    bool showMonthOf(QDate date);
    void selectDate(QDate date);
    /// The month an accessibility client was last told of.
    QDate announcedMonth;
    /// The selected date selectedDateChanged last told of.
    QDate announcedDate;
    /// How many steps that may move the selected date are running (SelectedDateWatch).
    int dateWatchDepth = 0;
    /// Raises selectedDateChanged when the selected date differs from the one last told of.
    void announceSelectedDate();
    /// Draws the calendar again without the scroll bar's synchronisation (so no events).
    void redraw();
    /// The focus frame on the selected day while the calendar has the keyboard focus.
    void drawFocus();
    void onScrollChange();
    void onScrollScroll();
    void onHoverPoll();
    void onResizeRepaint();
    void onTipHide();

    // Editing
    void onEditKeyDown(int& keyCode, int shift);
    void onEditLostFocus();

    // Printing
    bool printOrPreview(PrintSettings& settings, bool preview);
};

} // namespace quorvex

#endif
