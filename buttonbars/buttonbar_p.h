#ifndef QUORVEX_BUTTONBAR_P_H
#define QUORVEX_BUTTONBAR_P_H

#include <quorvex/buttonbar.h>
#include <quorvex/olecolor.h>
#include <quorvex/private/buttoncollection_p.h>
#include <quorvex/private/buttonlayout_p.h>
#include <quorvex/private/persisted_p.h>
#include <quorvex/private/selfdrawncontrol_p.h>
#include <quorvex/ribbonbar.h>
#include <quorvex/toolbar.h>

#include <QDateTime>
#include <QMenu>
#include <QPoint>

#include <optional>

namespace quorvex {

/// The layout, drawing and mouse handling the two bars share. The ToolBar's rules are the
/// defaults; the RibbonBar overrides the steps its look and its always-selecting presses change.
class QUORVEX_AUTOTEST_EXPORT ButtonBarPrivate : public SelfDrawnControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(ButtonBar)

    ButtonBarPrivate(ButtonBar* bar, const QString& module);
    static ButtonBarPrivate* get(ButtonBar* bar) { return bar->d_func(); }

    // Settings every bar persists.
    bool enabled = true;
    QFont font;
    qint32 mousePointer = 0;
    Picture mouseIcon;
    qint16 oleDropMode = 0;
    /// Gives the surface the pointer the settings name.
    void applyPointer();
    /// The keys above, first in every bar's bag.
    template<typename Visitor>
    void visitBarKeys(Visitor& v)
    {
        v(u"Enabled", enabled, true, persist::onStore([this] { followEnabled(enabled); }));
        v(u"Font", font, q_func()->ambientFont(), persist::onStore([this] { surface->setFont(font); }));
        v(u"MousePointer", mousePointer, qint32(0), persist::onStore([this] { applyPointer(); }));
        v(u"MouseIcon", mouseIcon, Picture(), persist::onStore([this] { applyPointer(); }));
        v(u"OLEDropMode", oleDropMode, qint16(0));
    }

    std::shared_ptr<CTBButtonCol> buttons;
    QMetaObject::Connection buttonsConnection;
    /// The collection, made when first needed.
    CTBButtonCol& buttonCol();
    void attachButtons(std::shared_ptr<CTBButtonCol> col);
    /// The entry at a position, or null outside the collection (no report).
    std::shared_ptr<CTBButtonEl> entry(qint32 index) const;
    qint32 count() const { return buttons ? buttons->Count() : 0; }

    // Painting state
    bool repainting = false;
    bool handlingGoRefresh = false;
    qint32 rememberedWidth = 0;
    qint32 rememberedHeight = 0;

    // Interaction state
    qint16 hoverIndex = 0;
    qint16 previousHover = 0;
    qint16 downIndex = 0;
    qint16 pressedIndex = 0;
    bool released = false;
    QPoint lastPosition;
    QDateTime lastMoveTime;
    qint16 selButton = 0;
    /// The keyboard's button: arrows move it, Space and Enter press it.
    qint16 focusIndex = 0;
    Timer* captureTimer = nullptr; ///< "Timer1"
    /// The entry whose drop-down part was clicked and whose menu opens once the release is done.
    qint16 menuOwed = 0;
    /// The entry whose menu is open: its drop-down part stays drawn pressed meanwhile.
    qint16 menuOpen = 0;
    QPointer<QMenu> openMenu;

    bool runTime() const { return q_ptr->UserMode(); }

    // Metrics
    double textHeight(const QString& text) const { return surface->TextHeight(text); }
    double textWidth(const QString& text) const { return surface->TextWidth(text); }
    virtual qint16 buttonHeight() const = 0;
    /// The button height `measure` gives in `font`, kept with that very font: the height is asked
    /// for several times per button while the bar is drawn (a change of font or of screen makes
    /// the font a new one).
    template<typename Measure>
    qint16 heightIn(const QFont& font, Measure&& measure) const
    {
        if (!heightFont || !heightFont->isCopyOf(font)) {
            measuredHeight = measure();
            heightFont = font;
        }
        return measuredHeight;
    }
    mutable std::optional<QFont> heightFont;
    mutable qint16 measuredHeight = 0;
    /// Where every button sits: laid out at the last repaint, or now when a change of the
    /// buttons has left it owed.
    const ButtonLayout& layout() const
    {
        if (layoutOwed)
            const_cast<ButtonBarPrivate*>(this)->relayout();
        return laidOut;
    }
    ButtonLayout laidOut;
    /// A change of the buttons is not laid out yet: the next read of the layout, of an entry's
    /// `Left` or `Width`, or the owed repaint does it.
    bool layoutOwed = false;
    /// How many leading entries already have the `Left` and `Width` the owed layout gives them.
    qint32 settledUpTo = 0;
    /// How many times the buttons were laid out; the tests bound the cost of a burst of changes.
    int layoutRuns = 0;
    /// What the layout of the first `upTo` entries (0: all) depends on, measured now.
    virtual ButtonLayoutInput layoutInput(qint32 upTo) = 0;
    /// Lays the buttons out anew and gives each entry its `Left` and `Width`, which hosts and
    /// the property pages read.
    void relayout();
    /// Gives the entries at positions 1 to `upTo` (0: all) the `Left` and `Width` an owed
    /// layout will give them.
    void settleEntries(qint32 upTo);
    /// Gives the entries the layout holds their `Left` and `Width`.
    void placeEntries(const ButtonLayout& layout);
    /// What a change of the buttons asks for: the layout and the picture, owed until read.
    void refreshLater();
    /// Distance from the surface's left edge to the first button.
    qint32 rowOffset() const { return layout().offset; }
    /// The colour of the bar behind flat buttons.
    virtual OleColor barBackColor() const { return SystemColor::ButtonFace; }
    /// The top of the drop-down arrow.
    virtual qint32 arrowTop() const { return buttonHeight() / 2; }

    // Drawing
    /// Draws the whole bar: height, layout, pictures, captions, borders and frame.
    void refresh();
    void repaint() override { refresh(); }
    /// Everything between the layout and the frame: colours, clear, pictures, captions, buttons;
    /// it reads the layout and writes nothing into the collection.
    virtual void paintBar() = 0;
    /// One button in a state ("DrawBorder"; the ribbon's "DrawButtonBorder" draws the caption too).
    virtual void drawBorder(qint16 index, int state, bool dropPressed) = 0;
    /// The state a button is drawn in after the disabled, designer and selection rules.
    int adjustedState(const CTBButtonEl& e, qint16 index, int state) const;
    void drawDropDown(qint16 index, bool shown, bool pressed);
    /// Whether any of a laid-out entry lies on the surface; entries beyond it need no drawing.
    bool onSurface(const ButtonRect& r) const;
    void drawButtons();
    void drawCtrlBorder();
    /// After a full repaint: the button under the pointer stays raised (or pressed) and keeps its
    /// tooltip; with none, the tooltip goes.
    void restoreHover();
    void line(qint32 x1, qint32 y1, qint32 x2, qint32 y2, OleColor colour);
    void fill(qint32 left, qint32 top, qint32 right, qint32 bottom, OleColor colour);
    /// Forces the bar's height and makes the surface fill it.
    void forceHeight();

    // Mouse
    qint16 getButtonFromX(qint32 x) const;
    /// The button under a point of a mouse move, 0 off the buttons.
    virtual qint16 hitTest(double x, double y) const;
    virtual bool buttonPress(double x, double y, bool press) = 0;
    /// Draws a button raised for the pointer.
    virtual void drawHover(qint16 index) { drawBorder(index, ButtonBar::stateUp, false); }
    virtual void writeSelButton(qint32 value) = 0;
    virtual qint16 readSelButton() const = 0;
    /// Raises Click; false when a handler deleted the bar.
    bool raiseClick(qint16 index, bool dropPressed, qint32 x, qint32 y);
    void takeCapture();
    void releaseCapture();
    void onCaptureTimer();

    void surfaceMouseDown(int button, int shift, double x, double y) override;
    void surfaceMouseMove(int button, int shift, double x, double y) override;
    void surfaceMouseUp(int button, int shift, double x, double y) override;
    void surfaceMouseEnter(double x, double y) override;
    void surfaceMouseLeave() override;
    /// Follows the pointer to (x, y): raises the button under it, flattens the one it left,
    /// takes or releases the capture; `raiseMove` raises the host's MouseMove.
    void followPointer(int button, int shift, double x, double y, bool raiseMove);
    /// Presses a button as a click on it would, with its events and drawing; false for a
    /// separator, a disabled button or one out of range.
    bool pressButton(qint16 index, bool dropPart = false);
    /// The menu of an entry with a drop-down part, or null.
    QMenu* dropDownMenu(qint16 index) const;
    /// Opens the menu a click on a drop-down part left owed, under its button.
    void showOwedMenu();
    /// The open menu closed: its button's pressed look goes.
    void menuClosed();
    void surfaceKeyDown(int& keyCode, int shift) override;
    void surfaceGotFocus() override;
    void surfaceLostFocus() override;
    void controlResized() override;
    void controlShown() override;
    QSize defaultSize() const override;
    QSize smallestReadableSize() const override;
    void drawFocus();

    /// A new collection follows the bar's choice of small or large pictures.
    virtual void onButtonsReplaced() = 0;
    /// The picture the About box shows.
    Picture barIcon() const;

    /// The GoRefresh handler ("Buttons_GoRefresh").
    virtual void onGoRefresh() = 0;

    // Persistence
    virtual void initDefaults() = 0;
    virtual void readBarKeys(const PropertyBag& bag) = 0;
    virtual void writeBarKeys(PropertyBag& bag) = 0;
    virtual QString countKey() const = 0;
    virtual bool storesHilite() const = 0;
    /// Reads the buttons of a bag into the (suspended) collection.
    void readButtons(const PropertyBag& bag, qint16 n);
    void writeButtons(PropertyBag& bag);
};

class QUORVEX_AUTOTEST_EXPORT ToolBarPrivate : public ButtonBarPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(ToolBar)

    explicit ToolBarPrivate(ToolBar* bar);
    bool smallIcons = false;
    bool toggle = false;

    template<typename Visitor>
    void visitPersisted(Visitor&& v)
    {
        visitBarKeys(v);
        v(u"SmallIcons", smallIcons, false);
        v(u"Toggle", toggle, false);
    }
    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }

    qint16 iconSize() const { return smallIcons ? 16 : 32; }
    qint16 buttonHeight() const override;
    ButtonLayoutInput layoutInput(qint32 upTo) override;
    void paintBar() override;
    void drawBorder(qint16 index, int state, bool dropPressed) override;
    /// Draws a button's picture; the top of its caption ("DisplayPicture").
    qint32 displayPicture(qint16 index, bool highlighted);
    bool buttonPress(double x, double y, bool press) override;
    void writeSelButton(qint32 value) override;
    qint16 readSelButton() const override { return toggle ? selButton : 0; }
    void onButtonsReplaced() override;
    void onGoRefresh() override;
    void initDefaults() override;
    void readBarKeys(const PropertyBag& bag) override;
    void writeBarKeys(PropertyBag& bag) override;
    QString countKey() const override { return QStringLiteral("Buttons.Count"); }
    bool storesHilite() const override { return true; }
};

class QUORVEX_AUTOTEST_EXPORT RibbonBarPrivate : public ButtonBarPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(RibbonBar)

    explicit RibbonBarPrivate(RibbonBar* bar);
    OleColor backColor = SystemColor::ButtonFace;
    OleColor foreColor = SystemColor::ButtonText;
    OleColor hiliteTextColor = 0xFF0000;
    qint32 alignment = 0;
    bool allowScroll = true;

    template<typename Visitor>
    void visitPersisted(Visitor&& v)
    {
        visitBarKeys(v);
        v(u"BackColor", backColor, SystemColor::ButtonFace);
        v(u"ForeColor", foreColor, SystemColor::ButtonText);
        v(u"HiliteTextColor", hiliteTextColor, OleColor(0xFF0000));
        v(u"Alignment", alignment, qint32(0));
        v(u"AllowScroll", allowScroll, true);
    }
    QString keyOfField(const void* field) override { return persist::keyOf(*this, field); }

    qint16 buttonHeight() const override;
    /// The captions' fonts, regular and bold, as the surface's font would be for them; kept with
    /// the bar's font and the surface's font they were made from.
    struct CaptionFonts
    {
        QFont barFont;
        QFont surfaceFont;
        QFont regular;
        QFont bold;
    };
    std::optional<CaptionFonts> captionFonts;
    /// The font a caption is measured or drawn in; leaves the surface's own font the regular one.
    const QFont& captionFont(bool bold);
    ButtonLayoutInput layoutInput(qint32 upTo) override;
    OleColor barBackColor() const override { return backColor; }
    qint32 arrowTop() const override { return buttonHeight() / 2 - 1; }
    void paintBar() override;
    void drawBorder(qint16 index, int state, bool dropPressed) override;
    qint16 hitTest(double x, double y) const override;
    bool buttonPress(double x, double y, bool press) override;
    void drawHover(qint16 index) override;
    void writeSelButton(qint32 value) override;
    qint16 readSelButton() const override { return selButton; }
    bool surfaceWheel(int notches) override;
    void onButtonsReplaced() override;
    void onGoRefresh() override;
    void controlResized() override;
    void initDefaults() override;
    void readBarKeys(const PropertyBag& bag) override;
    void writeBarKeys(PropertyBag& bag) override;
    QString countKey() const override { return QStringLiteral("ButtonCount"); }
    bool storesHilite() const override { return false; }
};

} // namespace quorvex

#endif
