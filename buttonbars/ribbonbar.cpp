// The RibbonBar: caption buttons as wide as their bold caption, aligned left, right or centred;
// every press selects.
#include "buttonbar_p.h"

#include <quorvex/errors.h>
#include <quorvex/private/gdi_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/registry.h>

#include <cstdlib>
#include <optional>

namespace quorvex {

namespace {

// Registers a factory under the class name "Quorvex.RibbonBar" while static objects are
// initialized; the factory makes a RibbonBar under the parent it is given.
const bool registered = registerControlClass(QStringLiteral("Quorvex.RibbonBar"),
                                             [](QWidget* parent) { return new RibbonBar(parent); });

// The largest part of a picture the ribbon shows.
constexpr int maximumPictureSide = 32;

// A caption's font selected over the surface's while the caption is measured or drawn.
class SelectedFont
{
public:
    // Keeps the surface's current selection before selecting the caption font, so the destructor
    // can put it back when the scope ends, including when a guarded body leaves it through an
    // exception.
    SelectedFont(Surface& surface, const QFont& font)
        : m_surface(surface)
        , m_previous(surface.selectedFont())
    {
        surface.setSelectedFont(font);
    }
    ~SelectedFont() { m_surface.setSelectedFont(m_previous); }
    // Not copyable, so the earlier font is put back exactly once.
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    Surface& m_surface;
    std::optional<QFont> m_previous;
};

} // namespace

RibbonBarPrivate::RibbonBarPrivate(RibbonBar* bar)
    : ButtonBarPrivate(bar, QStringLiteral("RibbonBar"))
{
}

// Rebuilds the cached fonts only when there is no cache yet, or when the bar's font or the
// surface's font is no longer the same shared font as when the cache was built (isCopyOf).
// Otherwise it returns a reference into the cache.
const QFont& RibbonBarPrivate::captionFont(bool bold)
{
    // The surface's own font stays the bar's font made regular; the captions' fonts are selected
    // over it. Setting a widget's font at every caption would send events and schedule a layout
    // each time.
    if (!captionFonts || !captionFonts->barFont.isCopyOf(font)
        || !captionFonts->surfaceFont.isCopyOf(surface->font())) {
        QFont regular = font;
        regular.setBold(false);
        // Compared first so that an equal font does not set the widget font again.
        if (surface->font() != regular)
            surface->setFont(regular);
        QFont boldFont = regular;
        boldFont.setBold(true);
        // Resolved as the widget resolves a font set on it, over the font it inherits.
        const QFont inherited = surface->font();
        // The bar and surface fonts are stored only for the staleness check above. resolve fills
        // attributes the font leaves unset from the inherited font.
        captionFonts = CaptionFonts{font, inherited, regular.resolve(inherited), boldFont.resolve(inherited)};
    }
    return bold ? captionFonts->bold : captionFonts->regular;
}

qint16 RibbonBarPrivate::buttonHeight() const
{
    // The height is the regular font's line height plus 8 pixels. For example, a 16-pixel line
    // gives 24.
    return guarded(module, QStringLiteral("ButtonHeight"), [&]() -> qint16 {
        const QFont current = surface->font();
        return heightIn(current, [&] {
            // Measured in the regular font, also while a bold caption is being laid out.
            QFont regular = current;
            regular.setBold(false);
            return toInt16(nearest(QFontMetrics(regular).height() + 8));
        });
    });
}

// Collects at most upTo entries, or every entry when upTo is 0 or less. With 5 buttons, upTo 3
// gives 3 entries and upTo 0 gives 5.
ButtonLayoutInput RibbonBarPrivate::layoutInput(qint32 upTo)
{
    ButtonLayoutInput input;
    input.style = ButtonLayoutInput::Ribbon;
    input.buttonHeight = buttonHeight();
    input.barWidth = q_ptr->width();
    input.alignment = alignment;
    input.previousOffset = laidOut.offset;
    // Captions are measured bold; the surface keeps the regular font afterwards.
    const SelectedFont bold(*surface, captionFont(true));
    const qint32 n = upTo > 0 ? std::min(upTo, count()) : count();
    input.entries.reserve(std::size_t(n));
    for (const auto& e : CTBInternal::items(*buttons)) {
        if (qint32(input.entries.size()) == n)
            break;
        // Separators keep hasPicture false and captionWidth 0. Only the fields below are filled
        // for other buttons.
        ButtonLayoutEntry entry{e->IsSeparator(), e->DropDown(), false, 0};
        if (!entry.separator) {
            entry.hasPicture = !e->Picture().isEmpty();
            entry.captionWidth = textWidth(e->Caption());
        }
        input.entries.push_back(entry);
    }
    return input;
}

// Clears to the bar's colours, and leaves a blank bar when there is no collection. It then draws,
// for each laid-out button on the surface, its picture and any separator lines before the buttons
// and the control border.
void RibbonBarPrivate::paintBar()
{
    surface->setBackColor(backColor);
    surface->setForeColor(foreColor);
    surface->Cls();
    if (!buttons)
        return;
    const qint32 h = surface->height();
    int u = 0;
    for (const auto& e : CTBInternal::entries(*buttons)) {
        // Pre-incremented, so the first entry matches layout index 1.
        const ButtonRect* r = layout().at(++u);
        if (!r || !onSurface(*r))
            continue;
        const Picture picture = e->Picture();
        if (!picture.isEmpty()) {
            // The picture is cropped from its top-left corner to at most 32 by 32. A 48 by 20
            // picture shows its left 32 by 20, drawn at x + 2, y 2.
            const int sw = std::min(picture.width(), maximumPictureSide);
            const int sh = std::min(picture.height(), maximumPictureSide);
            surface->paintReadyPicture(picture, visualRect(QRect(r->x + 2, 2, sw, sh)), QRect(0, 0, sw, sh));
        }
        if (e->IsSeparator()) {
            const qint32 s = r->separatorX;
            // A shadow line with a highlight line one pixel to its right, from y 1 to h - 2, gives
            // the separator its grooved look.
            line(s, 1, s, h - 2, SystemColor::ButtonShadow);
            line(s + 1, 1, s + 1, h - 2, SystemColor::ButtonHighlight);
        }
    }
    drawButtons();
    drawCtrlBorder();
}

// Nothing is drawn for a missing entry, a button without a rectangle, or a separator. The up and
// down states draw a raised or sunken frame; any other state draws the frame in the back colour,
// which erases it.
void RibbonBarPrivate::drawBorder(qint16 index, int state, bool dropPressed)
{
    guard(module, QStringLiteral("DrawButtonBorder"), [&] {
        const auto e = entry(index);
        if (!e || !layout().at(index) || e->IsSeparator())
            return;
        const ButtonRect r = *layout().at(index);
        // One button changes: the rest of the bar is not shown anew.
        const SurfaceChangeLimit limit(*surface, visualRect(r.rect(buttonHeight())));
        state = adjustedState(*e, index, state);
        OleColor topLeft = backColor;
        OleColor bottomRight = backColor;
        if (state == ButtonBar::stateUp || state == ButtonBar::stateDown) {
            const bool up = state == ButtonBar::stateUp;
            topLeft = up ? SystemColor::ButtonHighlight : SystemColor::ButtonShadow;
            bottomRight = up ? SystemColor::ButtonShadow : SystemColor::ButtonHighlight;
            // In the down state the drop part is shown pressed only when dropPressed is set.
            drawDropDown(index, true, up ? false : dropPressed);
            surface->setToolTipText(e->ToolTipText());
        } else {
            drawDropDown(index, false, false);
            surface->setToolTipText(QString());
        }
        const qint32 cx = r.captionX;
        const qint32 cw = r.captionWidth;
        const qint32 lineHeight = nearest(textHeight(QStringLiteral("A")));
        // Clears the caption band, one line of "A" high from y 4, before the caption is printed
        // again.
        fill(cx, 4, cx + cw, 4 + lineHeight, backColor);

        // At design time the caption is always drawn normally. At run time, a disabled bar or
        // button gets the etched caption below.
        if (!runTime() || (enabled && e->Enabled())) {
            // The caption is bold only while the button is hovered (up) at run time.
            const SelectedFont caption(*surface, captionFont(state == ButtonBar::stateUp && runTime()));
            surface->setForeColor(index == selButton ? hiliteTextColor : foreColor);
            // Centred in the caption area: with cw 60 and a caption 40 wide, x is cx + 10.
            // visualLeft maps that left edge using the caption's width.
            surface->setCurrentX(
                visualLeft(cx + intDiv(nearest(cw - textWidth(e->Caption())), 2), nearest(textWidth(e->Caption()))));
            surface->setCurrentY(4);
            surface->Print(e->Caption());
        } else {
            const SelectedFont caption(*surface, captionFont(false));
            const qint32 tx = visualLeft(cx + intDiv(nearest(cw - textWidth(e->Caption())), 2),
                                         nearest(textWidth(e->Caption())));
            surface->setForeColor(SystemColor::ButtonHighlight);
            surface->setCurrentX(tx);
            surface->setCurrentY(4);
            surface->Print(e->Caption());
            // The shadow copy is printed one pixel up and left, over the highlight copy, which
            // etches the disabled caption.
            surface->setForeColor(SystemColor::ButtonShadow);
            surface->setCurrentX(tx - 1);
            surface->setCurrentY(3);
            surface->Print(e->Caption());
        }
        // Restores the bar's fore colour for whatever draws next.
        surface->setForeColor(foreColor);

        const qint32 x0 = r.x;
        const qint32 y1 = buttonHeight() - 3;
        const qint32 w = r.mainWidth;
        // When the drop part is pressed, the main part's frame is not drawn again.
        if (dropPressed)
            return;
        // The top-left edges run along x0 and y 2, and the bottom-right edges along x0 + w - 1 and
        // y1, which is three pixels above the button height.
        line(x0, 2, x0, y1, topLeft);
        line(x0, 2, x0 + w, 2, topLeft);
        line(x0 + w - 1, 2, x0 + w - 1, y1, bottomRight);
        line(x0, y1, x0 + w, y1, bottomRight);
    });
}

qint16 RibbonBarPrivate::hitTest(double x, double y) const
{
    const ButtonRect* last = layout().at(count());
    qint16 index = 0;
    // Index stays 0 unless the point lies past the row offset, before the last button's right
    // edge, inside the widget's width and strictly inside the surface's height.
    if (last && x > layout().offset && x < last->x + last->width && x < q_ptr->width() && y > 0
        && y < surface->height())
        index = getButtonFromX(nearest(x));
    // The tooltip follows the button under the pointer, whatever the case of its text.
    if (const auto e = entry(index)) {
        // Set only when the text differs ignoring case, so hovering within one button does not
        // keep resetting the tooltip.
        if (surface->ToolTipText().compare(e->ToolTipText(), Qt::CaseInsensitive) != 0)
            surface->setToolTipText(e->ToolTipText());
    } else if (index == 0) {
        surface->setToolTipText(QString());
    }
    return index;
}

void RibbonBarPrivate::drawHover(qint16 index)
{
    // The selected button stays sunken, its caption in the highlight colour.
    if (index != selButton)
        drawBorder(index, ButtonBar::stateUp, false);
}

// A press (press true) on an enabled button selects it, unless it landed on the drop part, and
// then shows it sunken. Anything else is handled as a release: it flattens downIndex, raises Click
// when the same button was pressed, and then redraws the hover frame.
bool RibbonBarPrivate::buttonPress(double x, double /*y*/, bool press)
{
    return guarded(module, QStringLiteral("ButtonPress"), [&]() -> bool {
        const auto e = entry(hoverIndex);
        if (hoverIndex == 0 || !e || !layout().at(hoverIndex))
            return false;
        // A copy: a Click handler's repaint lays the bar out anew.
        const ButtonRect r = *layout().at(hoverIndex);
        const auto alive = lifeline();
        const bool accept = press && e->Enabled();
        // Only DropDown buttons have a drop part: the area to the right of dropX.
        const bool dropPart = e->DropDown() && x > r.dropX;
        const qint16 index = hoverIndex;
        if (accept) {
            released = false;
            if (!dropPart) {
                writeSelButton(index);
                // Selecting raises Click, whose handler may end the bar or remove the button, so
                // both are checked before drawing.
                if (!alive || !entry(index))
                    return true;
            }
            drawBorder(index, ButtonBar::stateDown, dropPart);
            pressedIndex = index;
            return true;
        }
        drawBorder(downIndex, ButtonBar::stateFlat, false);
        if (pressedIndex == index) {
            // On a false result from raiseClick the release stops here, touching nothing further.
            // Otherwise capture is taken after the click.
            if (!raiseClick(index, dropPart, r.x - 1, buttonHeight()))
                return true;
            takeCapture();
        }
        if (index != selButton)
            drawBorder(index, ButtonBar::stateUp, false);
        pressedIndex = 0;
        return true;
    });
}

// Values outside 0 to count are ignored. A value from 1 to count selects that button and raises
// Click before refreshing, while 0 clears the selection and refreshes without a click.
void RibbonBarPrivate::writeSelButton(qint32 value)
{
    guard(module, QStringLiteral("SelButton"), [&] {
        if (value >= 1 && value <= count()) {
            selButton = qint16(value);
            if (!raiseClick(selButton, false, 0, 0))
                return;
            refresh();
        } else if (value == 0) {
            selButton = 0;
            refresh();
        }
    });
}

bool RibbonBarPrivate::surfaceWheel(int notches)
{
    Q_Q(RibbonBar);
    if (!enabled)
        return false;
    // As a tab bar: away from the user selects the button before, towards the one after,
    // passing separators and disabled buttons; at either end the parent may scroll instead.
    const int direction = notches > 0 ? -1 : 1;
    qint16 target = selButton;
    for (int step = 0; step < std::abs(notches); ++step) {
        qint16 next = 0;
        for (qint32 i = target + direction; i >= 1 && i <= count(); i += direction) {
            if (const auto e = entry(i); e && !e->IsSeparator() && e->Enabled()) {
                next = qint16(i);
                break;
            }
        }
        if (next == 0)
            break;
        target = next;
    }
    // Returning false when nothing moved leaves the wheel to the parent.
    if (target == selButton)
        return false;
    q->setSelButton(target);
    return true;
}

void RibbonBarPrivate::onButtonsReplaced()
{
    // A replacement collection is switched to small icons, as in initDefaults and readBarKeys.
    if (buttons)
        CTBInternal::setSmallIcons(*buttons, true);
}

void RibbonBarPrivate::onGoRefresh()
{
    const auto alive = lifeline();
    refreshLater();
    // BackColor is reported only if the bar still exists after refreshLater.
    if (alive)
        notifyPropertyChanged(QStringLiteral("BackColor"));
}

void RibbonBarPrivate::controlResized()
{
    tolerate([&] { refresh(); });
    ButtonBarPrivate::controlResized();
}

void RibbonBarPrivate::initDefaults()
{
    if (!buttons) {
        buttonCol();
        CTBInternal::setSmallIcons(*buttons, true);
    }
    controlResized();
    visitPersisted(persist::Defaults(false));
    refresh();
    releaseCapture();
}

// buttonCol() is called so that buttons exists before it is dereferenced and before the persisted
// keys are read into it.
void RibbonBarPrivate::readBarKeys(const PropertyBag& bag)
{
    if (!buttons) {
        buttonCol();
        CTBInternal::setSmallIcons(*buttons, true);
    }
    visitPersisted(persist::Reader(bag));
}

// Reading, writing and defaults all go through visitPersisted, so the same set of persisted fields
// is handled in each direction.
void RibbonBarPrivate::writeBarKeys(PropertyBag& bag) { visitPersisted(persist::Writer(bag)); }

// ---- RibbonBar ----

RibbonBar::RibbonBar(QWidget* parent)
    : ButtonBar(std::make_unique<RibbonBarPrivate>(this), parent)
{
    Q_D(RibbonBar);
    // Defaults are applied before sizing; the initial size is 200 wide and one button height tall.
    d->visitPersisted(persist::Defaults(false));
    resize(200, d->buttonHeight());
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

RibbonBar::~RibbonBar() = default;

OleColor RibbonBar::BackColor() const { return d_func()->backColor; }

void RibbonBar::setBackColor(OleColor value)
{
    Q_D(RibbonBar);
    d->setListed(d->backColor, value, Repaint);
}

OleColor RibbonBar::ForeColor() const { return d_func()->foreColor; }

void RibbonBar::setForeColor(OleColor value)
{
    Q_D(RibbonBar);
    d->setListed(d->foreColor, value, Repaint);
}

OleColor RibbonBar::HiliteTextColor() const { return d_func()->hiliteTextColor; }

void RibbonBar::setHiliteTextColor(OleColor value)
{
    Q_D(RibbonBar);
    // Shown at the next repaint.
    d->setListed(d->hiliteTextColor, value);
}

AlignmentConstants RibbonBar::Alignment() const { return AlignmentConstants(d_func()->alignment); }

void RibbonBar::setAlignment(int value)
{
    Q_D(RibbonBar);
    d->setListed(d->alignment, value, Repaint);
}

bool RibbonBar::AllowScroll() const { return d_func()->allowScroll; }

void RibbonBar::setAllowScroll(bool value)
{
    Q_D(RibbonBar);
    d->setListed(d->allowScroll, value, Repaint);
}

void RibbonBar::PressButton(int Index)
{
    Q_D(RibbonBar);
    guard(d->module, QStringLiteral("PressButton"), [&] {
        const qint16 index = narrowed<qint16>(Index);
        const auto e = d->buttonCol().at(index);
        // An index with no button raises ObjectNotSet.
        if (!e)
            raiseError(ErrorCode::ObjectNotSet);
        const auto alive = d->lifeline();
        // Set because buttonPress works on hoverIndex rather than on the x it is given.
        d->hoverIndex = index;
        // The press lands on the button where the row puts it, offset included.
        const ButtonRect* r = d->layout().at(index);
        // The press lands at the button's left edge, which lies before any drop part, so the main
        // part is pressed. Without a rectangle, the row offset is used.
        const double x = r ? r->x : d->rowOffset();
        // A down then an up through the mouse path, so Click is raised as for a real click. The
        // release is skipped if the bar was destroyed by the first call.
        d->buttonPress(x, 0, true);
        if (alive)
            d->buttonPress(x, 0, false);
    });
}

} // namespace quorvex
