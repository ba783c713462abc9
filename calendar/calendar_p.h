#ifndef QUORVEX_CALENDAR_P_H
#define QUORVEX_CALENDAR_P_H

#include <quorvex/calendar.h>
#include <quorvex/private/childcontrols_p.h>
#include <quorvex/printing.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/units.h>

#include <QDateTime>
#include <QPoint>

#include <array>

namespace quorvex {

/// A rectangle of the last repaint, edges inclusive for hit tests.
struct CDTCoordinate
{
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool contains(qint32 x, qint32 y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

/// Layout values written by the last repaint, read back by hit tests and the editor.
struct CDTStuff
{
    qint32 StartLeft = 0;
    qint32 ItemWidth = 0;
    qint32 ItemHeight = 0;
    qint16 FirstDayCellIndex = 0;
    qint16 MaxDays = 0;
    CDTCoordinate CaptionCor, CurDateCor, SelDateCor;
};

constexpr OleColor Grey = SystemColor::ButtonShadow;
inline const QString Module = QStringLiteral("QvCalendar");

class CalendarPrivate
{
public:
    explicit CalendarPrivate(Calendar* calendar);

    Calendar* q;

    // Settings
    bool allowEdit = true;
    bool allowSelect = true;
    qint32 appearance = ThreeD;
    OleColor backColor = SystemColor::ButtonFace;
    qint16 borderStyle = bdrNone;
    bool displayPicture = false;
    bool enabled = true;
    OleColor foreColor = SystemColor::ButtonText;
    bool gridInset = false;
    bool hasFooter = true;
    OleColor hiliteBackColor = SystemColor::ButtonShadow;
    OleColor hiliteForeColor = SystemColor::HighlightText;
    qint32 month = Calendar::January;
    qint32 minMonth = Calendar::January;
    qint32 maxMonth = Calendar::December;
    qint16 year = 1999;
    qint16 minYear = 1980;
    qint16 maxYear = 2050;
    qint16 selDay = 0;
    bool mouseTrack = true;
    bool ownDirty = false;

    std::shared_ptr<CDTDayCol> days;
    std::shared_ptr<CDTPictureCol> monthPictures;
    CDTDayCol& dayCol();
    CDTPictureCol& pictureCol();

    // Child parts
    Surface* picScreen = nullptr;
    HScrollBar* HScroll = nullptr;
    Label* lblToolTip = nullptr;
    TextBox* txtText = nullptr;
    Timer* Timer1 = nullptr;
    Timer* Timer2 = nullptr;
    Timer* Timer3 = nullptr;
    Picture icon;

    // Layout of the last repaint
    CDTStuff stuff;
    std::array<qint32, 7> columnLefts{};

    // Interaction state
    qint16 lastHilited = 0;
    QPoint pressPoint;
    bool dblClickPermit = false;
    bool scrolling = false;
    qint16 lastSyncMonth = 0;
    qint16 lastSyncYear = 0;
    QDateTime resizeTime;
    QDateTime toolTipTime;
    bool resizing = false;
    qint16 editDay = 0;

    std::unique_ptr<PrintSettings> keptPrintSettings;
    CalendarPrintOptions* printOptions = nullptr;

    // Metrics
    qint32 W() const;
    qint32 H() const;
    qint32 captionHeight() const;
    qint32 calendarTop() const;
    qint32 footerTop() const;
    qint32 headerTop() const { return calendarTop() + captionHeight(); }
    qint32 gridTop() const { return headerTop() + captionHeight(); }
    qint32 columnWidth() const;
    qint32 columnLeft(int i) const;

    // Painting steps
    void paintAll();
    void drawBorder();
    void drawMonthPicture();
    void drawCaption();
    void drawDayHeaders();
    void drawDays();
    void drawDayBorder(qint32 left, qint32 top, qint32 bottom, qint32 width, qint32 height, bool inset);
    void drawDay(qint32 n, qint32 left, qint32 top, qint32 width, OleColor colour);
    void drawDayInfo(qint32 n, qint32 left, qint32 top, qint32 width, qint32 height);
    void drawFooter();
    void drawBox(qint32 left, qint32 top, qint32 right, qint32 bottom, int edge);
    void drawPicture(const Picture& picture, OleColor back, qint32 x, qint32 y, qint32 w, qint32 h);

    // State and navigation
    void validDateMinMax();
    void validateSelDay(qint32 day);
    qint16 monthsInRange() const;
    void initCtrl();
    QDate minDate() const;
    QDate maxDate() const;

    // Interaction
    void updateScrollBar();
    qint16 getDayFromCor(qint32 x, qint32 y) const;
    void drawHiliteCell(qint16 day, bool on);
    void testMousePos();
    void showToolTip(const QString& text, qint32 x, qint32 y, int placement);
    void hideToolTip();
    void onMouseDown(int button, int shift, double x, double y);
    void onMouseMove(int button, int shift, double x, double y);
    void onMouseUp(int button, int shift, double x, double y);
    void onDblClick();
    void onScrollChange();
    void onScrollScroll();
    void onTimer1();
    void onTimer2();
    void onTimer3();
    void onResize();

    // Editing
    void onEditKeyDown(int& keyCode, int shift);
    void onEditLostFocus();

    // Printing
    bool printOrPreview(PrintSettings& settings, bool preview);
};

} // namespace quorvex

#endif
