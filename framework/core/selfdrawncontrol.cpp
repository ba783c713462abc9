// The base of the self-drawn controls: the surface that fills the control, the routing of its
// input to the control's handlers, timers and tooltip labels.
#include <quorvex/private/selfdrawncontrol_p.h>

#include <quorvex/clock.h>
#include <quorvex/errors.h>
#include <quorvex/private/gdi_p.h>

#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>

namespace quorvex {

SelfDrawnControl::SelfDrawnControl(std::unique_ptr<SelfDrawnControlPrivate> dd, QWidget* parent)
    : UserControl(std::move(dd), parent)
{
    Q_D(SelfDrawnControl);
    d->surface = new Surface(this);
    // The control is in the tab chain; its surface takes the keys. The policy passes on to the
    // surface, also when a control whose Qt peer takes the focus otherwise sets its own.
    setFocusProxy(d->surface);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    d->surface->installEventFilter(this);
}

QSize SelfDrawnControl::sizeHint() const
{
    // A new control's size, grown where the font needs more.
    Q_D(const SelfDrawnControl);
    return d->defaultSize().expandedTo(d->smallestReadableSize());
}

QSize SelfDrawnControl::minimumSizeHint() const { return d_func()->smallestReadableSize(); }

void SelfDrawnControl::userControlShow() { d_func()->controlShown(); }

bool SelfDrawnControl::eventFilter(QObject* watched, QEvent* event)
{
    Q_D(SelfDrawnControl);
    if (watched == d->surface && event->type() == QEvent::FocusIn) {
        // Heard before the surface raises GotFocus, whose repaint draws the frame or not.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::MouseFocusReason: d->keyboardFocus = false; break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason: d->keyboardFocus = true; break;
        default: break; // the window, a popup or the menu bar gave it back: as it was
        }
    }
    // The layout stays as it is; only the drawing turns.
    if (watched == d->surface && event->type() == QEvent::LayoutDirectionChange)
        d->scheduleRepaint();
    if (watched == d->surface && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int notches = d->wheelNotches(wheel);
        // Part of a notch is kept for the next event.
        if (notches == 0) {
            wheel->accept();
            return true;
        }
        const auto alive = d->lifeline();
        bool used = false;
        guard(d->module, d->surface->objectName() + QStringLiteral("_MouseWheel"),
              [&] { used = d->surfaceWheel(notches); });
        // A turn the control did not use goes on to the parent, a scroll area say.
        if (!alive || used) {
            wheel->accept();
            return true;
        }
        wheel->ignore();
        return true;
    }
    if (watched == d->surface && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const QString procedure = d->surface->objectName()
            + (event->type() == QEvent::Enter ? QStringLiteral("_MouseMove") : QStringLiteral("_MouseLeave"));
        const auto alive = d->lifeline();
        guard(d->module, procedure, [&] {
            if (event->type() == QEvent::Leave) {
                d->surfaceMouseLeave();
                return;
            }
            const QPointF at = static_cast<QEnterEvent*>(event)->position();
            d->surfaceMouseEnter(d->visualX(d->surface->fromPixels(at.x())), d->surface->fromPixels(at.y()));
        });
        return !alive;
    }
    return UserControl::eventFilter(watched, event);
}

SelfDrawnControl::~SelfDrawnControl()
{
    Q_D(SelfDrawnControl);
    // A dying control draws nothing more, whatever its surface hears while it goes.
    d->surface->setOwedDrawing({});
    d->surface->dropOwedDrawing();
    // Children outlive the private part (QWidget deletes them later); none may reach back into it.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void SelfDrawnControl::userControlResize()
{
    Q_D(SelfDrawnControl);
    tolerate([&] { d->surface->setGeometry(rect()); });
    d->controlResized();
}

SelfDrawnControlPrivate::SelfDrawnControlPrivate(SelfDrawnControl* control, const QString& module)
    : UserControlPrivate(control, module)
{
}

SelfDrawnControlPrivate::~SelfDrawnControlPrivate() = default;

void SelfDrawnControlPrivate::createSurface(const QString& name, Surface::ScaleMode scale)
{
    Surface* s = surface;
    s->setObjectName(name);
    s->setScaleMode(scale);
    s->setGeometry(q_ptr->rect());
    s->setOwedDrawing([this] {
        ++owedRepaints;
        tolerate([&] { repaint(); });
    });
    const auto procedure = [name](const char* event) { return name + QLatin1Char('_') + QLatin1String(event); };
    QWidget* const control = q_ptr;
    QObject::connect(s, &Surface::MouseDown, control, [this, procedure](int b, int sh, double x, double y) {
        guard(module, procedure("MouseDown"), [&] { surfaceMouseDown(b, sh, visualX(x), y); });
    });
    QObject::connect(s, &Surface::MouseMove, control, [this, procedure](int b, int sh, double x, double y) {
        guard(module, procedure("MouseMove"), [&] { surfaceMouseMove(b, sh, visualX(x), y); });
    });
    QObject::connect(s, &Surface::MouseUp, control, [this, procedure](int b, int sh, double x, double y) {
        guard(module, procedure("MouseUp"), [&] { surfaceMouseUp(b, sh, visualX(x), y); });
    });
    QObject::connect(s, &Surface::Click, control,
                     [this, procedure] { guard(module, procedure("Click"), [&] { surfaceClick(); }); });
    QObject::connect(s, &Surface::DblClick, control,
                     [this, procedure] { guard(module, procedure("DblClick"), [&] { surfaceDblClick(); }); });
    QObject::connect(s, &Surface::KeyDown, control, [this, procedure](int& code, int sh) {
        guard(module, procedure("KeyDown"), [&] { surfaceKeyDown(code, sh); });
    });
    QObject::connect(s, &Surface::KeyPress, control, [this, procedure](int& ascii) {
        guard(module, procedure("KeyPress"), [&] { surfaceKeyPress(ascii); });
    });
    QObject::connect(s, &Surface::KeyUp, control, [this, procedure](int& code, int sh) {
        guard(module, procedure("KeyUp"), [&] { surfaceKeyUp(code, sh); });
    });
    QObject::connect(s, &Surface::GotFocus, control,
                     [this, procedure] { guard(module, procedure("GotFocus"), [&] { surfaceGotFocus(); }); });
    QObject::connect(s, &Surface::LostFocus, control,
                     [this, procedure] { guard(module, procedure("LostFocus"), [&] { surfaceLostFocus(); }); });
}

Timer* SelfDrawnControlPrivate::addTimer(const QString& name, int intervalMs, std::function<void()> tick)
{
    auto* timer = new Timer(intervalMs, q_ptr);
    timer->setObjectName(name);
    QObject::connect(timer, &Timer::Tick, q_ptr,
                     [this, procedure = name + QStringLiteral("_Timer"), tick] { guard(module, procedure, tick); });
    return timer;
}

bool SelfDrawnControlPrivate::pointerOverSurface() const
{
    const QPoint pointer = gdi::GetCursorPos();
    const QRect window = gdi::GetWindowRect(surface);
    return pointer.x() >= window.left() && pointer.x() <= window.left() + window.width() && pointer.y() >= window.top()
        && pointer.y() <= window.top() + window.height();
}

void SelfDrawnControlPrivate::showTipLabel(Label* label, const QString& text, qint32 x, qint32 y, int placement)
{
    tipShownAt = currentTime();
    label->setCaption(text.trimmed());
    const qint32 w = label->width();
    const qint32 h = label->height();
    // Columns: 1, 4, 7 at the left; 2, 5, 8 centred; 3, 6, 9 at the right. Rows likewise from the top.
    int column = (placement - 1) % 3;
    // The point is logical: right to left it and the label's corner stand mirrored.
    if (mirrored()) {
        x = qint32(surface->width()) - x;
        column = 2 - column;
    }
    const int row = (placement - 1) / 3;
    if (placement >= 1 && placement <= 9) {
        x -= column * w / 2;
        y -= row * h / 2;
    }
    const qint32 width = qint32(surface->width());
    const qint32 height = qint32(surface->height());
    x = std::clamp(x, 0, std::max(0, width - w));
    y = std::clamp(y, 0, std::max(0, height - h));
    label->move(x, y);
    label->show();
    label->raise();
}

void SelfDrawnControlPrivate::drawFocusFrame(const QRect& rect)
{
    if (!keyboardFocus)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(surface);
    option.rect = visualPixels(rect);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    QPainter painter(&surface->image());
    surface->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, surface);
}

void SelfDrawnControlPrivate::noteResize() { lastResize = currentTime(); }

bool SelfDrawnControlPrivate::resizePausedFor(double ms) const { return lastResize.msecsTo(currentTime()) >= ms; }

} // namespace quorvex
