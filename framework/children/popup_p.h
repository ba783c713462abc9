#ifndef QUORVEX_POPUP_P_H
#define QUORVEX_POPUP_P_H

#include <quorvex/quorvex_export.h>

#include <QRect>
#include <QWidget>

namespace quorvex {

/// A frameless popup window shown modally: exec() runs a nested event loop until the popup
/// closes. It closes on Esc, on a press outside it, when the keyboard focus moves to a window
/// that is not a popup of its own, and when the application stops being active. The press that
/// closes it is not passed on to the widget under the pointer, so a click on the button that
/// opened it closes it rather than opening it again.
class QUORVEX_AUTOTEST_EXPORT ModalPopup : public QWidget
{
    Q_OBJECT

public:
    explicit ModalPopup(QWidget* parent = nullptr);
    ~ModalPopup() override;

    /// Shows the popup where it stands and returns once it has closed. False when the popup was
    /// destroyed meanwhile (then nothing of it may be touched).
    bool exec();
    /// Whether exec() is running.
    bool isOpen() const { return m_open; }

    /// Puts the top-left corner at a global point, then moves the popup into the available
    /// geometry of the screen holding that point (left and up first, never past its left or top).
    void placeAt(const QPoint& globalTopLeft);

Q_SIGNALS:
    /// The popup has closed (hidden or destroyed); exec() returns after it.
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_open = false;
};

/// A rectangle moved into an area: left and up when it passes the right or bottom edge, then
/// right and down when it passes the left or top edge (the top-left corner stays visible).
QUORVEX_AUTOTEST_EXPORT QRect movedInto(const QRect& rect, const QRect& area);

/// Where a drop-down menu of a given size opens for a button (global rectangles), as a tool
/// button opens its menu: under the button, or above it when the screen's available area has
/// no room below; left-aligned with the button, right-aligned right to left; then moved
/// sideways into the area.
QUORVEX_AUTOTEST_EXPORT QPoint dropDownMenuPosition(const QRect& button, const QSize& menu, const QRect& area,
                                                    bool rightToLeft);

} // namespace quorvex

#endif
