/*
 * Keeps one mouse grab for the whole program through a single static Watcher. set() hands the grab
 * to a visible, enabled widget. The watcher filters events of that widget and its top-level
 * window, and follows the application state, so it can drop the grab by itself. release() and
 * every automatic end go through stop(), which removes the filters, the state connection and the
 * grab, so a later set() starts from nothing.
 */
#include <quorvex/private/mousecapture_p.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace quorvex::MouseCapture {

namespace {

// Watches the holder and its window for what must end the capture.
class Watcher : public QObject
{
public:
    void watch(QWidget* holder)
    {
        // Ends any earlier capture first, so only one widget holds the grab and only its filters
        // stay installed.
        stop();
        m_holder = holder;
        m_window = holder->window();
        m_holder->installEventFilter(this);
        // A top-level holder is its own window, so only a child holder needs its window watched as
        // well.
        if (m_window != m_holder)
            m_window->installEventFilter(this);
        m_stateConnection = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                                    [this](Qt::ApplicationState state) {
                                        if (state != Qt::ApplicationActive)
                                            stop();
                                    });
        m_holder->grabMouse();
    }

    void stop()
    {
        // Disconnecting an unset connection does nothing, so stop() may run when nothing is held.
        disconnect(m_stateConnection);
        if (m_holder) {
            m_holder->removeEventFilter(this);
            m_holder->releaseMouse();
        }
        if (m_window)
            m_window->removeEventFilter(this);
        m_holder = nullptr;
        m_window = nullptr;
    }

    QWidget* holder() const { return m_holder; }

protected:
    // A destroyed holder takes its grab along; the QPointer then reads null.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
        case QEvent::WindowBlocked: stop(); break;
        case QEvent::EnabledChange:
            if (m_holder && !m_holder->isEnabled())
                stop();
            break;
        default: break;
        }
        // False lets every event go on to the widget; the filter only watches.
        return false;
    }

private:
    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_window;
    QMetaObject::Connection m_stateConnection;
};

Watcher& watcher()
{
    static Watcher instance;
    return instance;
}

} // namespace

void set(QWidget* holder)
{
    if (!holder || !holder->isVisible() || !holder->isEnabled()) {
        release();
        return;
    }
    // The same holder keeps its grab as it is, and nothing is installed a second time.
    if (watcher().holder() == holder)
        return;
    watcher().watch(holder);
}

void release() { watcher().stop(); }

QWidget* holder() { return watcher().holder(); }

} // namespace quorvex::MouseCapture
