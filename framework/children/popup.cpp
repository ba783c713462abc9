#include <quorvex/private/popup_p.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace quorvex {

ModalPopup::ModalPopup(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    // The press that closes the popup ends there: replayed, it would reopen it from its button.
    setAttribute(Qt::WA_NoMouseReplay);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!m_open || !now || !isVisible())
            return;
        // Focus inside the popup, or in a popup opened from it (a menu), keeps it open.
        QWidget* window = now->window();
        if (window == this || (window->windowType() == Qt::Popup))
            return;
        close();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (m_open && state != Qt::ApplicationActive)
            close();
    });
}

ModalPopup::~ModalPopup()
{
    // The focus leaves while the widget part goes: that is no longer the popup's business.
    disconnect(qApp, nullptr, this, nullptr);
    if (m_open)
        Q_EMIT closed();
}

bool ModalPopup::exec()
{
    QPointer<ModalPopup> self(this);
    // Some platforms make a shown popup the active window; the window it came from gets the
    // activation (and with it its focus) back when it closes.
    const QPointer<QWidget> previousWindow = QApplication::activeWindow();
    QEventLoop loop;
    connect(this, &ModalPopup::closed, &loop, &QEventLoop::quit);
    m_open = true;
    show();
    if (focusPolicy() != Qt::NoFocus || focusProxy())
        setFocus(Qt::PopupFocusReason);
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return false;
    m_open = false;
    if (isVisible())
        hide();
    if (previousWindow && previousWindow != this && QApplication::activeWindow() != previousWindow)
        previousWindow->activateWindow();
    return true;
}

void ModalPopup::placeAt(const QPoint& globalTopLeft)
{
    QScreen* screen = QGuiApplication::screenAt(globalTopLeft);
    if (!screen)
        screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect rect(globalTopLeft, size());
    move(screen ? movedInto(rect, screen->availableGeometry()).topLeft() : globalTopLeft);
}

void ModalPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_open)
        Q_EMIT closed();
}

void ModalPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QRect movedInto(const QRect& rect, const QRect& area)
{
    QRect moved = rect;
    if (moved.right() > area.right())
        moved.moveRight(area.right());
    if (moved.bottom() > area.bottom())
        moved.moveBottom(area.bottom());
    if (moved.left() < area.left())
        moved.moveLeft(area.left());
    if (moved.top() < area.top())
        moved.moveTop(area.top());
    return moved;
}

QPoint dropDownMenuPosition(const QRect& button, const QSize& menu, const QRect& area, bool rightToLeft)
{
    const bool roomBelow = button.bottom() + 1 + menu.height() <= area.bottom() + 1;
    const int y = roomBelow ? button.bottom() + 1 : button.top() - menu.height();
    const int x = rightToLeft ? button.right() + 1 - menu.width() : button.left();
    return QPoint(std::max(area.left(), std::min(x, area.right() + 1 - menu.width())), y);
}

} // namespace quorvex
