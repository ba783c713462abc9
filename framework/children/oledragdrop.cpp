/*
 * Maps Qt drag and drop onto the six OLE events for one source widget and one target widget. As
 * the event filter of both, OleDragDrop turns a left-button drag past the start distance into
 * OLEDrag when drag mode is 1. When drop mode is 1, it sends enter, move, leave and drop on the
 * target to dropEvent. Outgoing drags run through a replaceable static service, by default a QDrag
 * loop. Effects convert to and from Qt actions, keeping only Copy and Move. Signals pass
 * references, so handlers can change the values the code reads back.
 */
#include <quorvex/errors.h>
#include <quorvex/private/oledragdrop_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/units.h>

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace quorvex {

namespace {

// Bits other than Copy and Move are dropped; effects 3 gives CopyAction|MoveAction, and 0 gives no
// action.
Qt::DropActions toActions(qint32 effects)
{
    Qt::DropActions actions;
    if (effects & OleEffect::Copy)
        actions |= Qt::CopyAction;
    if (effects & OleEffect::Move)
        actions |= Qt::MoveAction;
    return actions;
}

// Link and the other actions map to None; IgnoreAction, for a cancelled drag, gives 0.
qint32 toEffects(Qt::DropActions actions)
{
    qint32 effects = OleEffect::None;
    if (actions & Qt::CopyAction)
        effects |= OleEffect::Copy;
    if (actions & Qt::MoveAction)
        effects |= OleEffect::Move;
    return effects;
}

qint32 runQDrag(QWidget* source, QMimeData* data, qint32 allowed, const std::function<void(qint32)>& feedback)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    QObject::connect(drag, &QDrag::actionChanged, drag,
                     [feedback](Qt::DropAction action) { feedback(toEffects(action)); });
    // Copy is the proposed default action; the action that happened comes back as effects.
    const Qt::DropAction done = drag->exec(toActions(allowed), Qt::CopyAction);
    drag->deleteLater();
    return toEffects(done);
}

DragStartService& dragService()
{
    // A function-local static, built on first use and shared by every OleDragDrop.
    static DragStartService service = runQDrag;
    return service;
}

} // namespace

DragStartService setDragStartService(DragStartService service)
{
    DragStartService previous = dragService();
    // Calling an empty std::function throws, so null puts the QDrag runner back.
    dragService() = service ? std::move(service) : DragStartService(runQDrag);
    return previous;
}

OleDragDrop::OleDragDrop(QWidget* source, QWidget* target, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_target(target)
{
    if (source)
        source->installEventFilter(this);
    if (target && target != source)
        target->installEventFilter(this);
    // Drops stay off until setDropMode(1) turns them on.
    if (target)
        target->setAcceptDrops(false);
}

void OleDragDrop::setDragMode(int mode) { m_dragMode = mode; }

void OleDragDrop::setDropMode(int mode)
{
    m_dropMode = mode;
    if (m_target)
        m_target->setAcceptDrops(mode == 1);
}

void OleDragDrop::OLEDrag()
{
    // A second call while a drag runs, from a feedback handler for example, returns at once.
    if (m_dragging || !m_source)
        return;
    // Handlers may delete this object; alive then reads null, and each later step checks it before
    // touching members.
    const QPointer<OleDragDrop> alive(this);
    auto* data = new DataObject(this);
    QMimeData* mime = data->mimeData();
    m_dragging = true;
    // Automatic mode fills the data before OLEStartDrag, so its handlers see the data and can
    // change it.
    if (m_dragMode == 1 && m_fill)
        m_fill(*data);
    // The copy d exists because the signal takes a reference to a pointer.
    connect(data, &DataObject::SetDataRequested, this, [this, data](qint16& format) {
        DataObject* d = data;
        Q_EMIT OLESetData(d, format);
    });
    // Handlers may narrow the effects; 0 cancels the drag.
    qint32 allowed = OleEffect::Copy | OleEffect::Move;
    DataObject* given = data;
    Q_EMIT OLEStartDrag(given, allowed);
    if (!alive)
        return;
    // Cancelled, or the source widget is gone: nothing is dragged and the data is freed.
    if (allowed == OleEffect::None || !m_source) {
        m_dragging = false;
        delete data;
        return;
    }
    // The drag owns the MIME data from here on.
    data->releaseMimeData();
    // After the drag loop the data is deleted only if it still exists.
    auto dataHandle = QPointer<DataObject>(data);
    // The callback checks alive because this object can be destroyed during the drag loop.
    // DefaultCursors is offered to handlers but is not read back.
    qint32 effect = dragService()(m_source, mime, allowed, [this, alive](qint32 effect) {
        if (!alive)
            return;
        bool defaultCursors = true;
        Q_EMIT OLEGiveFeedback(effect, defaultCursors);
    });
    if (!alive)
        return;
    m_dragging = false;
    Q_EMIT OLECompleteDrag(effect);
    if (dataHandle)
        delete dataHandle.data();
}

bool OleDragDrop::eventFilter(QObject* watched, QEvent* event)
{
    // Target drop events are handled before the drag-mode check, so drops work in either drag
    // mode.
    if (watched == m_target && m_dropMode == 1) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: return dropEvent(event);
        default: break;
        }
    }
    if (m_dragMode != 1)
        return QObject::eventFilter(watched, event);
    auto* source = qobject_cast<QWidget*>(watched);
    // Presses on the target count too, as the target may be the source's viewport.
    if (!source || (source != m_source && source != m_target))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Any other button clears the pressed state, so only a left-button drag starts a drag.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressAt = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Distance is the Manhattan length from the press point: with a start distance of 10, a
        // move of (6, 5) gives 11 and starts the drag.
        if ((mouse->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressed = false;
            OLEDrag();
            // Consumed, so the widget does not see the move that started the drag.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool OleDragDrop::dropEvent(QEvent* event)
{
    const QPointer<OleDragDrop> alive(this);
    if (event->type() == QEvent::DragLeave) {
        // A leave with no entered drag has nothing to report.
        if (!m_incoming)
            return true;
        DataObject* data = m_incoming;
        qint32 effect = OleEffect::None;
        qint16 button = 0, shift = 0, state = OleOverState::Leave;
        float x = 0, y = 0;
        // A leave reports only its state; the effect, button, shift and position are all zero.
        Q_EMIT OLEDragOver(data, effect, button, shift, x, y, state);
        if (alive) {
            delete m_incoming;
            m_incoming = nullptr;
        }
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    // Each drag's MIME data is wrapped when the drag enters, or on its first move if the entry was
    // not seen.
    if (!m_incoming || event->type() == QEvent::DragEnter) {
        delete m_incoming;
        m_incoming = new DataObject(const_cast<QMimeData*>(drop->mimeData()), false, this);
    }
    DataObject* data = m_incoming;
    qint32 effect = toEffects(drop->possibleActions());
    qint16 button = qint16(mouseButtonCode(drop->buttons()));
    qint16 shift = qint16(shiftCode(drop->modifiers()));
    // Pixels of the target widget converted to twips.
    float x = float(pixelsToTwips(drop->position().x()));
    float y = float(pixelsToTwips(drop->position().y()));
    if (event->type() == QEvent::Drop) {
        Q_EMIT OLEDragDrop(data, effect, button, shift, x, y);
    } else {
        qint16 state = event->type() == QEvent::DragEnter ? OleOverState::Enter : OleOverState::Over;
        Q_EMIT OLEDragOver(data, effect, button, shift, x, y, state);
    }
    if (!alive)
        return true;
    // The handler's effect is masked by what the source allows: allowed Copy with a handler answer
    // of Copy|Move gives Copy.
    const qint32 chosen = effect & toEffects(drop->possibleActions());
    if (chosen == OleEffect::None) {
        drop->ignore();
    } else {
        // Move wins when both remain.
        drop->setDropAction((chosen & OleEffect::Move) ? Qt::MoveAction : Qt::CopyAction);
        drop->accept();
    }
    // A drop ends the drag, so the wrapper goes until the next entry.
    if (event->type() == QEvent::Drop) {
        delete m_incoming;
        m_incoming = nullptr;
    }
    // Always true, so the target widget itself never sees these drag events.
    return true;
}

} // namespace quorvex
