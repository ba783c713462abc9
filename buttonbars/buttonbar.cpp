// What both bars share: the public members, the frame, borders and drop-down parts, the mouse
// and the capture, the keyboard, the size hints.
#include "buttonbar_p.h"

#include <quorvex/private/buttonbar_accessible_p.h>

#include <quorvex/aboutbox.h>
#include <quorvex/clock.h>
#include <quorvex/errors.h>
#include <quorvex/private/gdi_p.h>
#include <quorvex/private/mousecapture_p.h>
#include <quorvex/private/popup_p.h>
#include <quorvex/private/worksurface_p.h>

#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace quorvex {

namespace {

// Key codes of the keyboard handling.
constexpr int keySpace = 32;
constexpr int keyHome = 36;
constexpr int keyLeft = 37;
constexpr int keyRight = 39;
constexpr int keyEnd = 35;
constexpr int keyDown = 40;
constexpr int keyF4 = 115;
constexpr int shiftAlt = 4;

} // namespace

ButtonBarPrivate::ButtonBarPrivate(ButtonBar* bar, const QString& module)
    : SelfDrawnControlPrivate(bar, module)
{
}

CTBButtonCol& ButtonBarPrivate::buttonCol()
{
    if (!buttons)
        attachButtons(std::make_shared<CTBButtonCol>());
    return *buttons;
}

void ButtonBarPrivate::attachButtons(std::shared_ptr<CTBButtonCol> col)
{
    Q_Q(ButtonBar);
    QObject::disconnect(buttonsConnection);
    if (buttons)
        CTBInternal::removeSettler(*buttons, q);
    buttons = std::move(col);
    if (buttons)
        CTBInternal::addSettler(*buttons, q, [this](qint32 upTo) { settleEntries(upTo); });
    if (buttons)
        buttonsConnection = QObject::connect(buttons.get(), &CTBButtonCol::GoRefresh, q, [this] {
            guard(module, QStringLiteral("Buttons_GoRefresh"), [&] { onGoRefresh(); });
        });
}

std::shared_ptr<CTBButtonEl> ButtonBarPrivate::entry(qint32 index) const
{
    return buttons ? CTBInternal::entryAt(*buttons, index) : nullptr;
}

void ButtonBarPrivate::applyPointer()
{
    surface->setMousePointer(mousePointer);
    if (!mouseIcon.isEmpty())
        surface->setMouseIcon(QCursor(QPixmap::fromImage(mouseIcon.image())));
}

// ---- Drawing ----

void ButtonBarPrivate::forceHeight()
{
    const qint16 h = buttonHeight();
    if (q_ptr->height() != h || q_ptr->minimumHeight() != h || q_ptr->maximumHeight() != h)
        q_ptr->setFixedHeight(h);
    surface->setGeometry(q_ptr->rect());
}

void ButtonBarPrivate::refresh()
{
    if (repainting)
        return;
    const auto alive = lifeline();
    ReentryScope scope(q_ptr, repainting);
    // This repaint is the one a change of the buttons left owed.
    surface->dropOwedDrawing();
    guard(module, QStringLiteral("Refresh"), [&] {
        forceHeight();
        relayout();
        {
            // Every step of the picture shares one painter.
            const SurfaceBatch batch(*surface);
            paintBar();
            restoreHover();
        }
        drawFocus();
    });
    if (alive)
        surface->Refresh();
}

void ButtonBarPrivate::relayout()
{
    layoutOwed = false;
    ++layoutRuns;
    // Without a collection nothing is laid out, and the row stays where it was.
    if (!buttons) {
        laidOut.buttons.clear();
        return;
    }
    laidOut = layoutButtons(layoutInput(0));
    settledUpTo = count();
    placeEntries(laidOut);
}

void ButtonBarPrivate::placeEntries(const ButtonLayout& layout)
{
    qint32 index = 0;
    for (const auto& e : CTBInternal::items(*buttons)) {
        const ButtonRect* r = layout.at(++index);
        if (!r)
            break;
        CTBInternal::setLeft(*e, r->left);
        CTBInternal::setLayoutWidth(*e, r->width);
    }
}

void ButtonBarPrivate::settleEntries(qint32 upTo)
{
    if (!layoutOwed || !buttons)
        return;
    // Removing entries from the end leaves those before in place: nothing to lay out again.
    settledUpTo = std::min(settledUpTo, CTBInternal::takeFirstChanged(*buttons, q_ptr) - 1);
    if (upTo > 0 && upTo <= settledUpTo)
        return;
    if (upTo <= 0 || upTo >= count()) {
        relayout();
        return;
    }
    // The first entries alone: an entry's place depends only on those before it.
    settledUpTo = upTo;
    placeEntries(layoutButtons(layoutInput(upTo)));
}

void ButtonBarPrivate::refreshLater()
{
    // A change made while the bar repaints is already in the picture.
    if (repainting)
        return;
    layoutOwed = true;
    scheduleRepaint();
}

int ButtonBarPrivate::adjustedState(const CTBButtonEl& e, qint16 index, int state) const
{
    if (!e.Enabled())
        state = ButtonBar::stateFlat;
    if (!runTime())
        state = ButtonBar::stateUp;
    if (index == readSelButton())
        state = ButtonBar::stateDown;
    return state;
}

void ButtonBarPrivate::line(qint32 x1, qint32 y1, qint32 x2, qint32 y2, OleColor colour)
{
    surface->setForeColor(colour);
    gdi::MoveToEx(*surface, qint32(visualX(x1)), y1);
    gdi::LineTo(*surface, qint32(visualX(x2)), y2);
}

void ButtonBarPrivate::fill(qint32 left, qint32 top, qint32 right, qint32 bottom, OleColor colour)
{
    const OleColor fore = surface->ForeColor();
    surface->setForeColor(colour);
    surface->setFillColor(colour);
    surface->setFillStyle(Surface::Solid);
    const gdi::Rect drawn = visualRect(gdi::Rect{left, top, right, bottom});
    gdi::Rectangle(*surface, drawn.left, drawn.top, drawn.right, drawn.bottom);
    surface->setFillStyle(Surface::Transparent);
    surface->setForeColor(fore);
}

void ButtonBarPrivate::drawDropDown(qint16 index, bool shown, bool pressed)
{
    guard(module, QStringLiteral("DrawDropDown"), [&] {
        const auto e = entry(index);
        const ButtonRect* r = layout().at(index);
        if (!e || !r || !e->DropDown())
            return;
        const qint32 h = r->dropX;
        const qint32 g = buttonHeight() - 3;
        OleColor light = barBackColor();
        OleColor dark = barBackColor();
        if (shown) {
            light = pressed ? SystemColor::ButtonShadow : SystemColor::ButtonHighlight;
            dark = pressed ? SystemColor::ButtonHighlight : SystemColor::ButtonShadow;
        }
        line(h, 2, h, g, light);
        line(h, 2, h + 12, 2, light);
        // The right line runs one pixel further down than the bottom one.
        line(h + 12, 2, h + 12, g + 1, dark);
        line(h, g, h + 12, g, dark);
        surface->PaintPicture(arrowPicture(), visualLeft(h + 3, arrowPicture().width()), arrowTop());
    });
}

bool ButtonBarPrivate::onSurface(const ButtonRect& r) const { return r.x < surface->width() && r.x + r.width + 1 > 0; }

void ButtonBarPrivate::drawButtons()
{
    guard(module, QStringLiteral("DrawButtons"), [&] {
        const int state = runTime() ? ButtonBar::stateFlat : ButtonBar::stateUp;
        const qint32 n = count();
        for (qint32 u = 1; u <= n; ++u) {
            if (const ButtonRect* r = layout().at(u); r && onSurface(*r))
                drawBorder(u, state, false);
        }
    });
}

void ButtonBarPrivate::drawCtrlBorder()
{
    guard(module, QStringLiteral("DrawCtrlBorder"), [&] {
        const qint32 w = surface->width();
        const qint32 b = buttonHeight();
        line(0, 0, 0, b - 1, SystemColor::ButtonHighlight);
        line(0, 0, w - 1, 0, SystemColor::ButtonHighlight);
        line(w - 1, 0, w - 1, b - 1, SystemColor::ButtonShadow);
        line(0, b - 1, w - 1, b - 1, SystemColor::ButtonShadow);
    });
}

void ButtonBarPrivate::restoreHover()
{
    if (!buttons)
        return;
    if (menuOpen != 0 && entry(menuOpen)) {
        drawBorder(menuOpen, ButtonBar::stateDown, true);
        return;
    }
    if (runTime() && entry(hoverIndex)) {
        if (pressedIndex == hoverIndex)
            drawBorder(hoverIndex, ButtonBar::stateDown, false);
        else
            drawHover(hoverIndex);
        return;
    }
    surface->setToolTipText(QString());
}

void ButtonBarPrivate::drawFocus()
{
    if (!surface->hasFocus())
        return;
    const ButtonRect* r = layout().at(focusIndex);
    if (!entry(focusIndex) || !r)
        return;
    drawFocusFrame(QRect(r->x + 2, 3, std::max(1, r->width - 4), std::max(1, buttonHeight() - 6)));
}

// ---- Mouse ----

qint16 ButtonBarPrivate::getButtonFromX(qint32 x) const
{
    return guarded(module, QStringLiteral("GetButtonFromX"), [&]() -> qint16 { return layout().buttonAt(x); });
}

qint16 ButtonBarPrivate::hitTest(double x, double y) const
{
    const ButtonRect* last = layout().at(count());
    if (!last)
        return 0;
    if (x > 0 && x < last->left + last->width && y >= 0 && y <= buttonHeight())
        return getButtonFromX(nearest(x));
    return 0;
}

bool ButtonBarPrivate::raiseClick(qint16 index, bool dropPressed, qint32 x, qint32 y)
{
    Q_Q(ButtonBar);
    const auto alive = lifeline();
    int i = index;
    bool drop = dropPressed;
    int xCor = x;
    int yCor = y;
    Q_EMIT q->Click(i, drop, xCor, yCor);
    if (alive && dropPressed && dropDownMenu(index))
        menuOwed = index;
    return !alive.isNull();
}

QMenu* ButtonBarPrivate::dropDownMenu(qint16 index) const
{
    const auto e = entry(index);
    return e && e->DropDown() ? e->menu() : nullptr;
}

void ButtonBarPrivate::showOwedMenu()
{
    const qint16 index = std::exchange(menuOwed, 0);
    QMenu* menu = dropDownMenu(index);
    const ButtonRect* r = layout().at(index);
    if (!menu || !r || !runTime())
        return;
    // The menu takes the mouse; the bar's capture would keep it from it.
    releaseCapture();
    hoverIndex = 0;
    previousHover = 0;
    if (openMenu && openMenu != menu)
        openMenu->hide();
    menuOpen = index;
    openMenu = menu;
    drawBorder(index, ButtonBar::stateDown, true);
    Q_Q(ButtonBar);
    QObject::connect(
        menu, &QMenu::aboutToHide, q, [this] { menuClosed(); }, Qt::SingleShotConnection);
    QObject::connect(
        menu, &QObject::destroyed, q, [this] { menuClosed(); }, Qt::SingleShotConnection);
    const QRect onSurface = visualPixels(r->rect(buttonHeight()));
    const QRect button(surface->mapToGlobal(onSurface.topLeft()), onSurface.size());
    const QScreen* screen = q->screen();
    const QRect area = screen ? screen->availableGeometry() : button;
    menu->popup(dropDownMenuPosition(button, menu->sizeHint(), area, mirrored()));
}

void ButtonBarPrivate::menuClosed()
{
    if (menuOpen == 0)
        return;
    Q_Q(ButtonBar);
    if (openMenu)
        QObject::disconnect(openMenu, nullptr, q, nullptr);
    menuOpen = 0;
    openMenu = nullptr;
    refresh();
}

void ButtonBarPrivate::takeCapture() { MouseCapture::set(surface); }

void ButtonBarPrivate::releaseCapture()
{
    if (MouseCapture::holder() == surface)
        MouseCapture::release();
}

void ButtonBarPrivate::onCaptureTimer()
{
    if (MouseCapture::holder() != surface)
        return;
    // A capture taken before any move (a release over a button that appeared under the
    // pointer) has rested since long ago.
    const qint64 now = currentTime().toSecsSinceEpoch();
    if (!lastMoveTime.isValid() || now - lastMoveTime.toSecsSinceEpoch() >= 1)
        MouseCapture::release();
}

void ButtonBarPrivate::surfaceMouseDown(int button, int shift, double x, double y)
{
    Q_Q(ButtonBar);
    if (!enabled)
        return;
    const auto alive = lifeline();
    Q_EMIT q->MouseDown(button, shift, x, y);
    if (!alive || button != 1)
        return;
    if (buttonPress(x, y, true) && alive)
        downIndex = hoverIndex;
}

void ButtonBarPrivate::surfaceMouseUp(int button, int shift, double x, double y)
{
    Q_Q(ButtonBar);
    if (!enabled)
        return;
    const auto alive = lifeline();
    if (button == 1) {
        released = true;
        if (!buttonPress(x, y, false)) {
            if (!alive)
                return;
            drawBorder(downIndex, ButtonBar::stateFlat, false);
        }
        if (!alive)
            return;
        // Whatever the release hit, no press is pending any more.
        pressedIndex = 0;
    }
    Q_EMIT q->MouseUp(button, shift, x, y);
    if (!alive)
        return;
    takeCapture();
    showOwedMenu();
}

void ButtonBarPrivate::surfaceMouseMove(int button, int shift, double x, double y)
{
    followPointer(button, shift, x, y, true);
}

void ButtonBarPrivate::surfaceMouseEnter(double x, double y)
{
    // A bar that appears under a resting pointer hears no move before the first click: the
    // entry is the move, the host's MouseMove left out.
    followPointer(0, 0, x, y, false);
}

void ButtonBarPrivate::surfaceMouseLeave()
{
    // The pointer went to another widget (a capture would have kept it here): the button it
    // raised goes flat, and Space will not raise it again. A press still held stays.
    if (!enabled || hoverIndex == 0 || (pressedIndex != 0 && !released))
        return;
    const qint16 left = hoverIndex;
    hoverIndex = 0;
    previousHover = 0;
    lastPosition = QPoint(-1, -1);
    drawBorder(left, ButtonBar::stateFlat, false);
    surface->setToolTipText(QString());
}

void ButtonBarPrivate::followPointer(int button, int shift, double x, double y, bool raiseMove)
{
    Q_Q(ButtonBar);
    // A bar without buttons (or without a collection) has nothing to follow.
    if (!enabled || count() == 0)
        return;
    lastMoveTime = currentTime();
    if (hoverIndex != 0)
        previousHover = hoverIndex;
    hoverIndex = hitTest(x, y);
    const bool same = hoverIndex == previousHover;
    bool keep = false;
    if (pressedIndex != 0 || same) {
        if ((!same && button != 1) || released) {
            if (!same)
                drawHover(hoverIndex);
            if (hoverIndex != previousHover)
                drawBorder(previousHover, ButtonBar::stateFlat, false);
            keep = hoverIndex != 0 && released;
        } else {
            previousHover = 0;
            keep = true;
        }
    } else {
        drawBorder(previousHover, ButtonBar::stateFlat, false);
        drawHover(hoverIndex);
        previousHover = hoverIndex;
        keep = hoverIndex != 0;
    }
    if (raiseMove) {
        const auto alive = lifeline();
        Q_EMIT q->MouseMove(button, shift, x, y);
        if (!alive)
            return;
    }
    const QPoint position(nearest(x), nearest(y));
    if (keep) {
        if (position == lastPosition)
            return;
        lastPosition = position;
        takeCapture();
    } else {
        lastPosition = position;
        previousHover = 0;
        releaseCapture();
    }
}

void ButtonBarPrivate::surfaceKeyDown(int& keyCode, int shift)
{
    Q_Q(ButtonBar);
    const qint32 n = count();
    if (n == 0)
        return;
    // The focus moves over buttons only; separators are passed.
    const auto step = [&](qint32 from, int direction) {
        for (qint32 i = from + direction; i >= 1 && i <= n; i += direction) {
            if (const auto e = entry(i); e && !e->IsSeparator())
                return qint16(i);
        }
        return focusIndex;
    };
    const qint16 before = focusIndex;
    // Enter is left to the dialog's default button, as a tool button leaves it.
    // Right to left the arrows move the way they point, as a tab bar's do.
    const int key = mirrored() && (keyCode == keyLeft || keyCode == keyRight) ? keyLeft + keyRight - keyCode : keyCode;
    switch (key) {
    case keyLeft: focusIndex = step(focusIndex == 0 ? n + 1 : focusIndex, -1); break;
    case keyRight: focusIndex = step(focusIndex, 1); break;
    case keyHome: focusIndex = step(0, 1); break;
    case keyEnd: focusIndex = step(n + 1, -1); break;
    case keySpace:
        keyCode = 0;
        pressButton(focusIndex);
        return;
    case keyDown:
    case keyF4:
        // As a tool button's: Alt+Down or F4 clicks the drop-down part of a button with a menu.
        if ((key == keyDown && shift != shiftAlt) || (key == keyF4 && shift != 0) || !dropDownMenu(focusIndex))
            return;
        keyCode = 0;
        pressButton(focusIndex, true);
        return;
    default: return;
    }
    keyCode = 0;
    if (focusIndex != before) {
        refresh();
        announceButtonBarFocus(q);
    }
}

bool ButtonBarPrivate::pressButton(qint16 index, bool dropPart)
{
    const auto e = entry(index);
    const ButtonRect* r = layout().at(index);
    if (!enabled || !e || !r || !e->Enabled() || e->IsSeparator())
        return false;
    // A click on the button, with the mouse's events and drawing.
    const auto alive = lifeline();
    const qint16 saved = hoverIndex;
    hoverIndex = index;
    const double x = dropPart ? r->dropX + 1 : r->x + 1;
    if (buttonPress(x, 1, true) && alive)
        downIndex = hoverIndex;
    if (!alive)
        return true;
    released = true;
    buttonPress(x, 1, false);
    if (!alive)
        return true;
    pressedIndex = 0;
    hoverIndex = saved;
    releaseCapture();
    refresh();
    showOwedMenu();
    return true;
}

void ButtonBarPrivate::surfaceGotFocus()
{
    Q_Q(ButtonBar);
    if (!entry(focusIndex))
        focusIndex = 0;
    if (focusIndex == 0) {
        for (qint32 i = 1; i <= count(); ++i) {
            if (const auto e = entry(i); e && !e->IsSeparator()) {
                focusIndex = qint16(i);
                break;
            }
        }
    }
    refresh();
    announceButtonBarFocus(q);
}

void ButtonBarPrivate::surfaceLostFocus() { refresh(); }

void ButtonBarPrivate::controlResized()
{
    // Errors here are ignored: a resize must never be interrupted.
    tolerate([&] {
        const qint32 w = surface->width();
        const qint32 h = surface->height();
        if (h != buttonHeight() || w > rememberedWidth || h > rememberedHeight)
            refresh();
        rememberedWidth = surface->width();
        rememberedHeight = surface->height();
    });
}

void ButtonBarPrivate::controlShown()
{
    pressedIndex = 0;
    // Never a blank frame: what the bar shows is drawn before it appears.
    tolerate([&] { refresh(); });
}

QSize ButtonBarPrivate::defaultSize() const
{
    const qint32 row = buttons ? CTBInternal::TotalWidth(*buttons) : 0;
    return QSize(std::max(row + 2, 200), buttonHeight());
}

QSize ButtonBarPrivate::smallestReadableSize() const
{
    const auto first = entry(1);
    return QSize(first ? first->Width() + 2 : 32, buttonHeight());
}

// ---- ButtonBar ----

ButtonBar::ButtonBar(std::unique_ptr<ButtonBarPrivate> dd, QWidget* parent)
    : SelfDrawnControl(std::move(dd), parent)
{
    Q_D(ButtonBar);
    d->createSurface(QStringLiteral("picScreen"), Surface::Pixels);
    d->captureTimer = d->addTimer(QStringLiteral("Timer1"), 500, [d] { d->onCaptureTimer(); });
    d->captureTimer->setEnabled(true);
    // As a tool bar's buttons and a tab bar: Tab reaches the bar, a click leaves the focus
    // where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    // The bar's height is its buttons'; layouts may only stretch it sideways.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ButtonBar::~ButtonBar()
{
    Q_D(ButtonBar);
    tolerate([&] { d->releaseCapture(); });
    // A dying bar hears nothing more from its buttons and draws nothing while they go.
    QObject::disconnect(d->buttonsConnection);
    if (d->buttons)
        CTBInternal::removeSettler(*d->buttons, this);
    guard(d->module, QStringLiteral("UserControl_Terminate"), [&] {
        if (!d->buttons)
            return;
        CTBInternal::setSkipUpdate(*d->buttons, true);
        d->buttons->Clear();
        CTBInternal::setSkipUpdate(*d->buttons, false);
    });
    d->buttons.reset();
}

std::shared_ptr<CTBButtonCol> ButtonBar::Buttons() const { return d_func()->buttons; }

void ButtonBar::setButtons(std::shared_ptr<CTBButtonCol> buttons)
{
    Q_D(ButtonBar);
    // Not persisted as a property of its own: no notice.
    d->setProperty(QStringLiteral("Buttons"), QStringLiteral("Buttons"), NoNotice, [&] {
        d->attachButtons(std::move(buttons));
        d->hoverIndex = d->previousHover = d->downIndex = d->pressedIndex = 0;
        d->onButtonsReplaced();
        d->refresh();
    });
}

void ButtonBar::setButtonsObject(CTBButtonCol* buttons)
{
    Q_D(ButtonBar);
    d->setProperty(QStringLiteral("Buttons"), QStringLiteral("Buttons"), NoNotice,
                   [&] { setButtons(sharedCollection(buttons)); });
}

qint16 ButtonBar::SelButton() const
{
    Q_D(const ButtonBar);
    return guarded(d->module, QStringLiteral("SelButton"), [&] { return d->readSelButton(); });
}

void ButtonBar::setSelButton(int value)
{
    Q_D(ButtonBar);
    // The bar's own rules decide what is stored; the selection is run-time state, no notice.
    d->setProperty(QStringLiteral("SelButton"), QStringLiteral("SelButton"), NoNotice,
                   [&] { d->writeSelButton(narrowed<qint16>(value)); });
}

bool ButtonBar::isControlEnabled() const { return d_func()->enabled; }

void ButtonBar::setControlEnabled(bool value)
{
    Q_D(ButtonBar);
    d->setListed(d->enabled, value, Repaint, [&] { d->followEnabled(d->enabled); });
}

QFont ButtonBar::controlFont() const { return d_func()->font; }

void ButtonBar::setControlFont(const QFont& font)
{
    Q_D(ButtonBar);
    d->setListed(d->font, font, Repaint, [&] { d->surface->setFont(d->font); });
}

MousePointerConstants ButtonBar::MousePointer() const { return MousePointerConstants(d_func()->mousePointer); }

void ButtonBar::setMousePointer(int value)
{
    Q_D(ButtonBar);
    d->setListed(d->mousePointer, value, 0, [&] { d->applyPointer(); });
}

Picture ButtonBar::MouseIcon() const { return d_func()->mouseIcon; }

void ButtonBar::setMouseIcon(const Picture& icon)
{
    Q_D(ButtonBar);
    d->setListed(d->mouseIcon, icon, 0, [&] { d->applyPointer(); });
}

ButtonBar::tbrOLEDropConstants ButtonBar::OLEDropMode() const { return tbrOLEDropConstants(d_func()->oleDropMode); }

void ButtonBar::setOLEDropMode(int value)
{
    Q_D(ButtonBar);
    d->setListed(d->oleDropMode, value);
}

void ButtonBar::Refresh() { d_func()->refresh(); }

void ButtonBar::AboutBox()
{
    Q_D(ButtonBar);
    guard(d->module, QStringLiteral("AboutBox"), [&] { showAboutBox(d->barIcon(), this); });
}

void ButtonBar::ambientChanged(const QString&) { d_func()->refresh(); }

} // namespace quorvex
