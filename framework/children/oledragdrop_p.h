#ifndef QUORVEX_OLEDRAGDROP_P_H
#define QUORVEX_OLEDRAGDROP_P_H

#include <quorvex/dataobject.h>
#include <quorvex/quorvex_export.h>

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QMimeData;
class QWidget;

namespace quorvex {

/// Drop effects and drag-over states of the six OLE events.
namespace OleEffect {
constexpr qint32 None = 0;
constexpr qint32 Copy = 1;
constexpr qint32 Move = 2;
} // namespace OleEffect
namespace OleOverState {
constexpr qint16 Enter = 0;
constexpr qint16 Leave = 1;
constexpr qint16 Over = 2;
} // namespace OleOverState

/// Runs a drag from `source` with `data`, allowing the given effects; calls `feedback` with the
/// effect the pointer would have while it moves; returns the effect that happened. The default
/// runs QDrag's loop; tests put in one that returns at once. The service owns `data` from the call on.
using DragStartService = std::function<qint32(QWidget* source, QMimeData* data, qint32 allowedEffects,
                                              const std::function<void(qint32 effect)>& feedback)>;

/// Replaces the drag-start service (null restores the default); returns the previous one.
QUORVEX_AUTOTEST_EXPORT DragStartService setDragStartService(DragStartService service);

/// Gives a child widget the six OLE drag-and-drop events. Drag mode 0 (manual: only OLEDrag
/// starts a drag) or 1 (automatic: dragging with the left button starts one); drop mode 0 (none)
/// or 1 (manual: drops on the target widget raise OLEDragOver and OLEDragDrop). Positions are
/// twips of the target widget.
class QUORVEX_AUTOTEST_EXPORT OleDragDrop : public QObject
{
    Q_OBJECT

public:
    /// `source` is where automatic drags start; `target` receives drops (a view's viewport).
    OleDragDrop(QWidget* source, QWidget* target, QObject* parent = nullptr);

    int dragMode() const { return m_dragMode; }
    void setDragMode(int mode);
    int dropMode() const { return m_dropMode; }
    void setDropMode(int mode);
    /// What an automatic drag carries before OLEStartDrag sees it.
    void setDragData(std::function<void(DataObject&)> fill) { m_fill = std::move(fill); }

    /// Starts a drag now: OLEStartDrag, the drag itself (OLEGiveFeedback, OLESetData), then
    /// OLECompleteDrag with the effect.
    void OLEDrag();

Q_SIGNALS:
    void OLEStartDrag(quorvex::DataObject*& Data, qint32& AllowedEffects);
    void OLESetData(quorvex::DataObject*& Data, qint16& DataFormat);
    void OLEGiveFeedback(qint32& Effect, bool& DefaultCursors);
    void OLECompleteDrag(qint32& Effect);
    void OLEDragOver(quorvex::DataObject*& Data, qint32& Effect, qint16& Button, qint16& Shift, float& X, float& Y,
                     qint16& State);
    void OLEDragDrop(quorvex::DataObject*& Data, qint32& Effect, qint16& Button, qint16& Shift, float& X, float& Y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dropEvent(QEvent* event);

    QPointer<QWidget> m_source;
    QPointer<QWidget> m_target;
    int m_dragMode = 0;
    int m_dropMode = 0;
    std::function<void(DataObject&)> m_fill;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_dragging = false;
    /// The data of the drag over the target, from its entry to its leave or drop.
    DataObject* m_incoming = nullptr;
};

} // namespace quorvex

#endif
