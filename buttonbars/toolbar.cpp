// The ToolBar: fixed-width buttons with a picture and a caption under it, toggle groups.
#include "buttonbar_p.h"

#include <quorvex/errors.h>
#include <quorvex/private/gdi_p.h>
#include <quorvex/registry.h>

namespace quorvex {

namespace {

// Initialising this namespace-scope constant runs the registration during static initialisation,
// so the name Quorvex.ToolBar can make a ToolBar for a given parent.
const bool registered = registerControlClass(QStringLiteral("Quorvex.ToolBar"),
                                             [](QWidget* parent) { return new ToolBar(parent); });

} // namespace

ToolBarPrivate::ToolBarPrivate(ToolBar* bar)
    : ButtonBarPrivate(bar, QStringLiteral("ToolBar"))
{
}

// With SmallIcons the height is the picture size plus 8. Otherwise the caption's line is added,
// measured in the drawing font. For example, an iconSize() of 32 and an "A" 13 pixels high give 32
// + 8 + 13 + 2 = 55, rounded by nearest().
qint16 ToolBarPrivate::buttonHeight() const
{
    return guarded(module, QStringLiteral("ButtonHeight"), [&]() -> qint16 {
        if (smallIcons)
            return qint16(iconSize() + 8);
        return heightIn(surface->drawingFont(),
                        [&] { return toInt16(nearest(iconSize() + 8 + textHeight(QStringLiteral("A")) + 2)); });
    });
}

// An upTo above zero keeps only the first upTo entries, capped at count(); zero or less keeps them
// all. For example, an upTo of 3 with five buttons gives 3 entries, and an upTo of 9 gives 5. Each
// entry passes only its separator and drop-down flags; the other two fields are false and 0.
ButtonLayoutInput ToolBarPrivate::layoutInput(qint32 upTo)
{
    ButtonLayoutInput input;
    input.style = ButtonLayoutInput::Tool;
    // The width follows the collection's flag, the picture the bar's own.
    input.smallPictures = CTBInternal::SmallIcons(*buttons);
    input.iconSize = iconSize();
    input.buttonHeight = buttonHeight();
    const qint32 n = upTo > 0 ? std::min(upTo, count()) : count();
    input.entries.reserve(std::size_t(n));
    for (const auto& e : CTBInternal::items(*buttons)) {
        if (qint32(input.entries.size()) == n)
            break;
        input.entries.push_back({e->IsSeparator(), e->DropDown(), false, 0});
    }
    return input;
}

// The bar is cleared to the button face first. Then each entry is drawn: its picture, then either
// a separator's etched line or a caption under the picture. Frames and the control border are
// drawn last, over the captions.
void ToolBarPrivate::paintBar()
{
    surface->setBackColor(SystemColor::ButtonFace);
    surface->setForeColor(SystemColor::ButtonText);
    surface->Cls();
    // Without a collection the bar is only cleared.
    if (!buttons)
        return;
    const qint32 surfaceHeight = surface->height();
    const bool greyed = runTime() && !enabled;
    int u = 0;
    for (const auto& e : CTBInternal::entries(*buttons)) {
        // Layout and pictures are numbered from 1. Counting before any skip keeps u in step with
        // the entry even when an entry is not drawn.
        ++u;
        const ButtonRect* laid = layout().at(u);
        if (!laid || !onSurface(*laid))
            continue;
        const ButtonRect r = *laid;
        // displayPicture returns the caption's top: the picture's size plus 7, or a centring
        // offset for an entry with no picture.
        const qint32 top = displayPicture(u, false);
        // A separator is a shadow line with a highlight line one pixel to its right, from y = 1 to
        // two pixels above the bottom.
        if (e->IsSeparator()) {
            line(r.separatorX, 1, r.separatorX, surfaceHeight - 2, SystemColor::ButtonShadow);
            line(r.separatorX + 1, 1, r.separatorX + 1, surfaceHeight - 2, SystemColor::ButtonHighlight);
            continue;
        }
        // With small pictures no caption is drawn.
        if (smallIcons)
            continue;
        const qint32 h = nearest(textHeight(e->Caption()));
        const gdi::Rect plain{r.x, top, r.x + r.mainWidth, top + h};
        // At design time, or for an enabled entry on an enabled bar, the caption is drawn once. At
        // run time a disabled caption is drawn twice: in the highlight colour one pixel down and
        // right, then in the shadow colour, which gives an engraved look.
        if (!runTime() || (e->Enabled() && !greyed)) {
            surface->setForeColor(SystemColor::ButtonText);
            gdi::DrawText(*surface, e->Caption(), visualRect(plain), gdi::DT_CENTER);
        } else {
            // The highlight pass has its own rectangle, one pixel down and right, two wider.
            surface->setForeColor(SystemColor::ButtonHighlight);
            gdi::DrawText(*surface, e->Caption(),
                          visualRect(gdi::Rect{r.x + 1, top + 1, r.x + r.mainWidth + 2, top + 1 + h}), gdi::DT_CENTER);
            surface->setForeColor(SystemColor::ButtonShadow);
            gdi::DrawText(*surface, e->Caption(), visualRect(plain), gdi::DT_CENTER);
        }
        surface->setForeColor(SystemColor::ButtonText);
    }
    drawButtons();
    drawCtrlBorder();
}

// A missing entry, one without layout, or a separator gives 0 and draws nothing. An entry without
// a picture draws nothing and returns half the space above a caption line. For example, a button
// 55 high with a 13-pixel "A" gives (55 - 17) / 2 = 19. Otherwise the picture (the highlight one
// when asked) is painted at its laid-out place over the button face, and the call returns size +
// 7, which is 39 for a size of 32.
qint32 ToolBarPrivate::displayPicture(qint16 index, bool highlighted)
{
    return guarded(module, QStringLiteral("DisplayPicture"), [&]() -> qint32 {
        const auto e = entry(index);
        const ButtonRect* r = layout().at(index);
        if (!e || !r || e->IsSeparator())
            return 0;
        const Picture picture = highlighted ? CTBInternal::PictureHilite(*e) : e->Picture();
        if (picture.isEmpty())
            return intDiv(nearest(buttonHeight() - (textHeight(QStringLiteral("A")) + 4)), 2);
        const qint32 size = iconSize();
        const qint32 left = r->pictureX;
        const qint32 top = r->pictureY;
        surface->paintPictureOver(picture, visualRect(QRect(left, top, size, size)), SystemColor::ButtonFace);
        return size + 7;
    });
}

void ToolBarPrivate::drawBorder(qint16 index, int state, bool dropPressed)
{
    guard(module, QStringLiteral("DrawBorder"), [&] {
        const auto e = entry(index);
        if (!e || !layout().at(index) || e->IsSeparator())
            return;
        const ButtonRect r = *layout().at(index);
        // One button changes: the rest of the bar is not shown anew.
        const SurfaceChangeLimit limit(*surface, visualRect(r.rect(buttonHeight())));
        state = adjustedState(*e, index, state);
        OleColor topLeft = SystemColor::ButtonFace;
        OleColor bottomRight = SystemColor::ButtonFace;
        // Up and down differ only by swapping the highlight and shadow colours. Any other state
        // paints the frame in the face colour, which erases it, and clears the tool tip.
        if (state == ButtonBar::stateUp || state == ButtonBar::stateDown) {
            const bool up = state == ButtonBar::stateUp;
            topLeft = up ? SystemColor::ButtonHighlight : SystemColor::ButtonShadow;
            bottomRight = up ? SystemColor::ButtonShadow : SystemColor::ButtonHighlight;
            displayPicture(index, true);
            drawDropDown(index, true, up ? false : dropPressed);
            surface->setToolTipText(e->ToolTipText());
        } else {
            displayPicture(index, false);
            drawDropDown(index, false, false);
            surface->setToolTipText(QString());
        }
        const qint32 x0 = r.x;
        const qint32 y1 = buttonHeight() - 3;
        const qint32 w = r.mainWidth;
        // A pressed drop part leaves the main part's border as it is.
        if (dropPressed)
            return;
        // The frame runs from y = 2 to three pixels above the button's bottom; its right edge is
        // one pixel inside the main width.
        line(x0, 2, x0, y1, topLeft);
        line(x0, 2, x0 + w, 2, topLeft);
        line(x0 + w - 1, 2, x0 + w - 1, y1, bottomRight);
        line(x0, y1, x0 + w, y1, bottomRight);
    });
}

// Returns false only when the pointer is over no laid-out button. On a press, an enabled entry
// goes down: its main part also selects it and may raise Click. On a release, a frame left down
// elsewhere is flattened, and Click fires only when the release happens over the button that was
// pressed.
bool ToolBarPrivate::buttonPress(double x, double /*y*/, bool press)
{
    return guarded(module, QStringLiteral("ButtonPress"), [&]() -> bool {
        const auto e = entry(hoverIndex);
        if (hoverIndex == 0 || !e || !layout().at(hoverIndex))
            return false;
        // A copy: a Click handler's repaint lays the bar out anew.
        const ButtonRect r = *layout().at(hoverIndex);
        const auto alive = lifeline();
        const bool accept = press && e->Enabled();
        // The drop part is the area to the right of dropX on a drop-down entry.
        const bool dropPart = e->DropDown() && x > r.dropX;
        if (accept) {
            released = false;
            const qint16 index = hoverIndex;
            if (!dropPart) {
                writeSelButton(index);
                // A Click handler may have deleted the bar or emptied it.
                if (!alive || !entry(index))
                    return true;
            }
            drawBorder(index, ButtonBar::stateDown, dropPart);
            pressedIndex = index;
            return true;
        }
        // The pointer left the button that went down, so that button's frame is flattened.
        if (hoverIndex != downIndex)
            drawBorder(downIndex, ButtonBar::stateFlat, false);
        if (pressedIndex != hoverIndex) {
            pressedIndex = 0;
            return true;
        }
        // Click receives the button's left edge minus one and the bar's height as its coordinates.
        const qint32 xCor = r.x - 1;
        const qint32 yCor = buttonHeight();
        drawBorder(hoverIndex, ButtonBar::stateUp, false);
        if (!raiseClick(hoverIndex, dropPart, xCor, yCor))
            return true;
        takeCapture();
        pressedIndex = 0;
        return true;
    });
}

// Without Toggle the selection is always 0. A value from 1 to count() raises Click first; a false
// result from raiseClick returns before refresh().
void ToolBarPrivate::writeSelButton(qint32 value)
{
    guard(module, QStringLiteral("SelButton"), [&] {
        if (!toggle)
            value = 0;
        selButton = narrowed<qint16>(value);
        if (value != 0 && value >= 1 && value <= count()) {
            if (!raiseClick(qint16(value), false, 0, 0))
                return;
        }
        refresh();
    });
}

// The collection keeps its own copy of SmallIcons, which layoutInput reads for the button width. A
// new collection is given the bar's flag.
void ToolBarPrivate::onButtonsReplaced()
{
    if (buttons)
        CTBInternal::setSmallIcons(*buttons, smallIcons);
}

void ToolBarPrivate::onGoRefresh()
{
    // handlingGoRefresh stays set while the scope is open, so a nested call returns at once
    // instead of refreshing again.
    if (handlingGoRefresh)
        return;
    const auto alive = lifeline();
    {
        ReentryScope scope(q_ptr, handlingGoRefresh);
        refreshLater();
    }
    // The container learns that the bar's saved state changed.
    if (alive)
        notifyPropertyChanged(QStringLiteral("BackColor"));
}

void ToolBarPrivate::initDefaults()
{
    // buttonCol() is called before *buttons is used below, so the collection exists first. The
    // persisted defaults are then pushed into it.
    controlResized();
    buttonCol();
    visitPersisted(persist::Defaults(false));
    CTBInternal::setSmallIcons(*buttons, smallIcons);
    refresh();
    releaseCapture();
}

void ToolBarPrivate::readBarKeys(const PropertyBag& bag)
{
    visitPersisted(persist::Reader(bag));
    // The flag read from the bag is copied into the collection, because it decides the button
    // width.
    CTBInternal::setSmallIcons(buttonCol(), smallIcons);
}

void ToolBarPrivate::writeBarKeys(PropertyBag& bag) { visitPersisted(persist::Writer(bag)); }

// ---- ToolBar ----

ToolBar::ToolBar(QWidget* parent)
    : ButtonBar(std::make_unique<ToolBarPrivate>(this), parent)
{
    Q_D(ToolBar);
    // The defaults are set before resize(), because buttonHeight() depends on SmallIcons.
    d->visitPersisted(persist::Defaults(false));
    resize(200, d->buttonHeight());
    // Made by new, as a form's generated code makes it, the control is whole: collections, layout and drawing as a host's new one.
    InitProperties();
}

ToolBar::~ToolBar() = default;

bool ToolBar::SmallIcons() const { return d_func()->smallIcons; }

void ToolBar::setSmallIcons(bool value)
{
    Q_D(ToolBar);
    // The setter repaints. Its callback copies the stored flag into the collection, if there is
    // one.
    d->setListed(d->smallIcons, value, Repaint, [&] {
        if (d->buttons)
            CTBInternal::setSmallIcons(*d->buttons, d->smallIcons);
    });
}

bool ToolBar::Toggle() const { return d_func()->toggle; }

void ToolBar::setToggle(bool value)
{
    Q_D(ToolBar);
    d->setListed(d->toggle, value);
}

} // namespace quorvex
