// The RibbonBar: caption buttons as wide as their bold caption, aligned left, right or centred;
// every press selects.
#include "buttonbar_p.h"

#include <quorvex/errors.h>
#include <quorvex/private/gdi_p.h>
#include <quorvex/registry.h>

namespace quorvex {

namespace {

const bool registered = registerControlClass(QStringLiteral("Quorvex.RibbonBar"),
                                             [](QWidget* parent) { return new RibbonBar(parent); });

// The largest part of a picture the ribbon shows.
constexpr int maximumPictureSide = 32;

} // namespace

RibbonBarPrivate::RibbonBarPrivate(RibbonBar* bar)
    : ButtonBarPrivate(bar, QStringLiteral("RibbonBar"))
{
}

qint16 RibbonBarPrivate::buttonHeight() const
{
    return guarded(module, QStringLiteral("ButtonHeight"), [&]() -> qint16 {
        // Measured in the regular font, also while a bold caption is being laid out.
        QFont regular = surface->font();
        regular.setBold(false);
        return toInt16(nearest(QFontMetrics(regular).height() + 8));
    });
}

void RibbonBarPrivate::paintBar()
{
    surface->setBackColor(backColor);
    surface->setForeColor(foreColor);
    surface->Cls();
    if (!buttons)
        return;
    QFont regular = font;
    regular.setBold(false);
    QFont bold = regular;
    bold.setBold(true);
    surface->setFont(bold);
    qint32 x = 0;
    const auto entries = buttons->entries();
    for (const auto& e : entries) {
        e->setLeft(x);
        const qint32 width = e->IsSeparator()
            ? 6
            : nearest(textWidth(e->Caption()) + 4 + (e->Picture().isEmpty() ? 16 : 20) + (e->DropDown() ? 13 : 0));
        e->setLayoutWidth(width);
        x += width;
    }
    surface->setFont(regular);
    const qint32 w = q_ptr->width();
    const qint32 t = buttons->TotalWidth();
    // Any other alignment value leaves the row where it was.
    if (alignment == 0)
        offset = 0;
    else if (alignment == 1)
        offset = w - t;
    else if (alignment == 2)
        offset = intDiv(w - t, 2);
    const qint32 h = surface->height();
    for (const auto& e : entries) {
        if (!onSurface(*e))
            continue;
        const Picture picture = e->Picture();
        if (!picture.isEmpty()) {
            const int sw = std::min(picture.width(), maximumPictureSide);
            const int sh = std::min(picture.height(), maximumPictureSide);
            surface->PaintPicture(picture, offset + e->Left() + 2, 2, sw, sh, 0, 0, sw, sh);
        }
        if (e->IsSeparator()) {
            const qint32 s = offset + e->Left() + 2;
            line(s, 1, s, h - 2, SystemColor::ButtonShadow);
            line(s + 1, 1, s + 1, h - 2, SystemColor::ButtonHighlight);
        }
    }
    drawButtons();
    drawCtrlBorder();
}

void RibbonBarPrivate::drawBorder(qint16 index, int state, bool dropPressed)
{
    guard(module, QStringLiteral("DrawButtonBorder"), [&] {
        const auto e = entry(index);
        if (!e || e->IsSeparator())
            return;
        state = adjustedState(*e, index, state);
        OleColor topLeft = backColor;
        OleColor bottomRight = backColor;
        if (state == ButtonBar::stateUp || state == ButtonBar::stateDown) {
            const bool up = state == ButtonBar::stateUp;
            topLeft = up ? SystemColor::ButtonHighlight : SystemColor::ButtonShadow;
            bottomRight = up ? SystemColor::ButtonShadow : SystemColor::ButtonHighlight;
            drawDropDown(index, true, up ? false : dropPressed);
            surface->setToolTipText(e->ToolTipText());
        } else {
            drawDropDown(index, false, false);
            surface->setToolTipText(QString());
        }
        const qint32 d = e->DropDown() ? 13 : 0;
        const qint32 p = e->Picture().isEmpty() ? 0 : 20;
        const qint32 cx = offset + e->Left() + p + 1;
        const qint32 cw = e->Width() - d - p - 2;
        const qint32 lineHeight = nearest(textHeight(QStringLiteral("A")));
        fill(cx, 4, cx + cw, 4 + lineHeight, backColor);

        QFont regular = font;
        regular.setBold(false);
        if (!runTime() || (enabled && e->Enabled())) {
            QFont captionFont = regular;
            captionFont.setBold(state == ButtonBar::stateUp && runTime());
            surface->setFont(captionFont);
            surface->setForeColor(index == selButton ? hiliteTextColor : foreColor);
            surface->setCurrentX(cx + intDiv(nearest(cw - textWidth(e->Caption())), 2));
            surface->setCurrentY(4);
            surface->Print(e->Caption());
            surface->setFont(regular);
        } else {
            surface->setFont(regular);
            const qint32 tx = cx + intDiv(nearest(cw - textWidth(e->Caption())), 2);
            surface->setForeColor(SystemColor::ButtonHighlight);
            surface->setCurrentX(tx);
            surface->setCurrentY(4);
            surface->Print(e->Caption());
            surface->setForeColor(SystemColor::ButtonShadow);
            surface->setCurrentX(tx - 1);
            surface->setCurrentY(3);
            surface->Print(e->Caption());
        }
        surface->setForeColor(foreColor);

        const qint32 x0 = offset + e->Left();
        const qint32 y1 = buttonHeight() - 3;
        const qint32 w = e->Width() - d;
        if (dropPressed)
            return;
        line(x0, 2, x0, y1, topLeft);
        line(x0, 2, x0 + w, 2, topLeft);
        line(x0 + w - 1, 2, x0 + w - 1, y1, bottomRight);
        line(x0, y1, x0 + w, y1, bottomRight);
    });
}

qint16 RibbonBarPrivate::hitTest(double x, double y) const
{
    const auto last = entry(count());
    qint16 index = 0;
    if (last && x > offset && x < offset + last->Left() + last->Width() && x < q_ptr->width() && y > 0
        && y < surface->height())
        index = getButtonFromX(nearest(x));
    // The tooltip follows the button under the pointer, whatever the case of its text.
    if (const auto e = entry(index)) {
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

bool RibbonBarPrivate::buttonPress(double x, double /*y*/, bool press)
{
    return guarded(module, QStringLiteral("ButtonPress"), [&]() -> bool {
        const auto e = entry(hoverIndex);
        if (hoverIndex == 0 || !e)
            return false;
        const auto alive = lifeline();
        const bool accept = press && e->Enabled();
        const bool dropPart = e->DropDown() && x > offset + e->Left() + e->Width() - 13;
        const qint16 index = hoverIndex;
        if (accept) {
            released = false;
            if (!dropPart) {
                writeSelButton(index);
                if (!alive || !entry(index))
                    return true;
            }
            drawBorder(index, ButtonBar::stateDown, dropPart);
            pressedIndex = index;
            return true;
        }
        drawBorder(downIndex, ButtonBar::stateFlat, false);
        if (pressedIndex == index) {
            if (!raiseClick(index, dropPart, offset + e->Left() - 1, buttonHeight()))
                return true;
            takeCapture();
        }
        if (index != selButton)
            drawBorder(index, ButtonBar::stateUp, false);
        pressedIndex = 0;
        return true;
    });
}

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

void RibbonBarPrivate::onButtonsReplaced()
{
    if (buttons)
        buttons->setSmallIcons(true);
}

void RibbonBarPrivate::onGoRefresh()
{
    const auto alive = lifeline();
    refresh();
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
        buttons->setSmallIcons(true);
    }
    controlResized();
    visitPersisted(persist::Defaults(false));
    refresh();
    releaseCapture();
}

void RibbonBarPrivate::readBarKeys(const PropertyBag& bag)
{
    if (!buttons) {
        buttonCol();
        buttons->setSmallIcons(true);
    }
    visitPersisted(persist::Reader(bag));
}

void RibbonBarPrivate::writeBarKeys(PropertyBag& bag) { visitPersisted(persist::Writer(bag)); }

// ---- RibbonBar ----

RibbonBar::RibbonBar(QWidget* parent)
    : ButtonBar(std::make_unique<RibbonBarPrivate>(this), parent)
{
    Q_D(RibbonBar);
    d->visitPersisted(persist::Defaults(false));
    resize(200, d->buttonHeight());
}

RibbonBar::~RibbonBar() = default;

OleColor RibbonBar::BackColor() const { return d_func()->backColor; }

void RibbonBar::setBackColor(OleColor value)
{
    Q_D(RibbonBar);
    d->setBarProperty(QStringLiteral("BackColor"), d->backColor, value, true, [] {});
}

OleColor RibbonBar::ForeColor() const { return d_func()->foreColor; }

void RibbonBar::setForeColor(OleColor value)
{
    Q_D(RibbonBar);
    d->setBarProperty(QStringLiteral("ForeColor"), d->foreColor, value, true, [] {});
}

OleColor RibbonBar::HiliteTextColor() const { return d_func()->hiliteTextColor; }

void RibbonBar::setHiliteTextColor(OleColor value)
{
    Q_D(RibbonBar);
    // Shown at the next repaint.
    d->setBarProperty(QStringLiteral("HiliteTextColor"), d->hiliteTextColor, value, false, [] {});
}

AlignmentConstants RibbonBar::Alignment() const { return AlignmentConstants(d_func()->alignment); }

void RibbonBar::setAlignment(int value)
{
    Q_D(RibbonBar);
    d->setBarProperty(QStringLiteral("Alignment"), d->alignment, value, true, [] {});
}

bool RibbonBar::AllowScroll() const { return d_func()->allowScroll; }

void RibbonBar::setAllowScroll(bool value)
{
    Q_D(RibbonBar);
    d->setBarProperty(QStringLiteral("AllowScroll"), d->allowScroll, value, true, [] {});
}

void RibbonBar::PressButton(int Index)
{
    Q_D(RibbonBar);
    guard(d->module, QStringLiteral("PressButton"), [&] {
        const qint16 index = narrowed<qint16>(Index);
        const auto e = d->buttonCol().at(index);
        if (!e)
            raiseError(ErrorCode::ObjectNotSet);
        const auto alive = d->lifeline();
        d->hoverIndex = index;
        // The press lands on the button where the row puts it, offset included.
        const double x = d->offset + e->Left();
        d->buttonPress(x, 0, true);
        if (alive)
            d->buttonPress(x, 0, false);
    });
}

} // namespace quorvex
