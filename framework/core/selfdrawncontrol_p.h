#ifndef QUORVEX_SELFDRAWNCONTROL_P_H
#define QUORVEX_SELFDRAWNCONTROL_P_H

#include <quorvex/private/childcontrols_p.h>
#include <quorvex/private/gdi_p.h>
#include <quorvex/private/surface_p.h>
#include <quorvex/private/usercontrol_p.h>
#include <quorvex/selfdrawncontrol.h>

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStyle>

#include <functional>

namespace quorvex {

/// The private part every self-drawn control extends: the surface that fills the control, the
/// routing of its input to the handlers below, and the helpers the controls share.
class QUORVEX_AUTOTEST_EXPORT SelfDrawnControlPrivate : public UserControlPrivate
{
public:
    QUORVEX_DECLARE_PUBLIC(SelfDrawnControl)

    /// `module` names the control in error reports ("QvCalendar").
    SelfDrawnControlPrivate(SelfDrawnControl* control, const QString& module);
    ~SelfDrawnControlPrivate() override;
    /// Fills the control; made by the base's constructor, named by `createSurface`.
    Surface* surface = nullptr;

    /// Names the surface (the name error reports give its handlers: "picScreen_MouseUp") and sets
    /// its scale; its input then reaches the handlers below, each a guarded procedure.
    void createSurface(const QString& name, Surface::ScaleMode scale);
    /// As update(): the full repaint (`repaint`) a burst of changes asks for runs once, when
    /// control returns to the event loop or before the surface is read, drawn on or given input.
    /// For changes whose only observable effect is the picture.
    void scheduleRepaint() { surface->oweDrawing(); }
    /// How many full repaints the owed drawing ran; the tests bound the cost of a burst by it.
    int owedRepaints = 0;

    // Input from the surface. The defaults do nothing. A key handler that uses the key sets its
    // code to 0: the key then goes no further. Any other key goes on to the parent widgets, so a
    // dialog still hears Escape and Return.
    virtual void surfaceMouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) { }
    virtual void surfaceMouseMove(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) { }
    virtual void surfaceMouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) { }
    virtual void surfaceClick() { }
    virtual void surfaceDblClick() { }
    virtual void surfaceKeyDown(int& /*keyCode*/, int /*shift*/) { }
    virtual void surfaceKeyPress(int& /*keyAscii*/) { }
    virtual void surfaceKeyUp(int& /*keyCode*/, int /*shift*/) { }
    virtual void surfaceGotFocus() { }
    virtual void surfaceLostFocus() { }
    /// The pointer came onto the surface, where it may rest: Qt sends no move then.
    virtual void surfaceMouseEnter(double /*x*/, double /*y*/) { }
    /// The pointer went to another widget.
    virtual void surfaceMouseLeave() { }
    /// The host resized the control; the surface already fills it.
    virtual void controlResized() { }
    /// The host showed the control.
    virtual void controlShown() { }
    /// The wheel turned by whole notches; positive away from the user. Returns whether the
    /// control used the turn: one it did not use (at the end of its range) goes on to the
    /// parent, a scroll area say.
    virtual bool surfaceWheel(int /*notches*/) { return false; }

    /// The size a new control takes, and the smallest at which its drawing stays readable with
    /// the current font: the control's size hints.
    virtual QSize defaultSize() const { return QSize(); }
    virtual QSize smallestReadableSize() const { return QSize(); }

    /// Right to left (the control's layout direction) the control is drawn mirrored, as Qt's
    /// widgets are: the layout stays logical, as a host reads it and as left to right; each part
    /// is drawn at its mirror image within the surface, its text unmirrored there; the pointer's
    /// positions reach the handlers above mirrored back, so hit tests and the positions a host
    /// hears stay logical (QStyle::visualRect keeps the two apart the same way).
    bool mirrored() const { return q_ptr->layoutDirection() == Qt::RightToLeft; }
    /// Where the span of `width` from `left` (in the surface's scale) is drawn.
    qint32 visualLeft(qint32 left, qint32 width) const
    {
        return mirrored() ? qint32(surface->ScaleWidth()) - left - width : left;
    }
    /// Where a logical rectangle (in the surface's scale) is drawn.
    QRect visualRect(const QRect& logical) const
    {
        return QRect(visualLeft(logical.x(), logical.width()), logical.y(), logical.width(), logical.height());
    }
    /// Where a GDI rectangle (right and bottom edges left out) is drawn.
    gdi::Rect visualRect(const gdi::Rect& logical) const
    {
        const qint32 left = visualLeft(logical.left, logical.right - logical.left);
        return {left, logical.top, left + logical.right - logical.left, logical.bottom};
    }
    /// Where a logical rectangle in pixels is drawn, whatever the scale: the focus frame, the
    /// rectangles accessibility reports.
    QRect visualPixels(const QRect& logical) const
    {
        return QStyle::visualRect(q_ptr->layoutDirection(), surface->rect(), logical);
    }
    /// Where a point (in the surface's scale) is drawn: right to left the pixel it names stands at
    /// its mirror image. Its own inverse: a drawn position (the pointer's) gives the logical one.
    double visualX(double x) const { return mirrored() ? surface->ScaleWidth() - surface->fromPixels(1) - x : x; }

    /// Whether the focus came by the keyboard (Tab, a shortcut or code) rather than by the mouse.
    /// Only then is the focus frame drawn, as Qt's widgets show it; a window that gets the focus
    /// back keeps what it showed.
    bool keyboardFocus = false;
    /// Draws the focus indicator of the current style around a rectangle of the surface, while
    /// the focus came by the keyboard.
    void drawFocusFrame(const QRect& rect);

    /// A timer of the control whose ticks run `tick` as the guarded procedure "<name>_Timer".
    Timer* addTimer(const QString& name, int intervalMs, std::function<void()> tick);

    /// Whether the mouse pointer is over the surface's window, edges included.
    bool pointerOverSurface() const;

    /// Shows a tooltip label at (x, y) on the surface, the point being the label's corner or
    /// edge middle given by `placement` as on a numeric keypad seen from above (1 top left, 2 top
    /// centre, 3 top right, 4 middle left, 5 centre, … 9 bottom right); the label stays on the
    /// surface. Records when it was shown.
    void showTipLabel(Label* label, const QString& text, qint32 x, qint32 y, int placement);
    QDateTime tipShownAt;

    /// Resizing comes in bursts; the last resize's time lets a deferred repaint wait for a pause.
    void noteResize();
    bool resizePausedFor(double ms) const;
    QDateTime lastResize;
};

} // namespace quorvex

#endif
