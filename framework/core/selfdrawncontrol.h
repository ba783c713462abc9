#ifndef QUORVEX_SELFDRAWNCONTROL_H
#define QUORVEX_SELFDRAWNCONTROL_H

#include <quorvex/usercontrol.h>

#include <memory>

namespace quorvex {

class SelfDrawnControlPrivate;

/// Base of the controls that draw themselves: a drawing surface fills the control and its
/// mouse, wheel, key and focus input reaches the control's handlers. The control takes the
/// keyboard focus (its surface holds it) and gives layouts its size hints.
class QUORVEX_EXPORT SelfDrawnControl : public UserControl
{
    Q_OBJECT

public:
    ~SelfDrawnControl() override;

    /// The sizes layouts give the control: what it needs to show its content.
    ///@{
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ///@}

protected:
    /// Takes the control's private part, whose constructor only records the control.
    SelfDrawnControl(std::unique_ptr<SelfDrawnControlPrivate> dd, QWidget* parent);

    /// Lays the drawing surface over the whole control and passes its input on.
    ///@{
    void userControlResize() override;
    void userControlShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    ///@}

private:
    QUORVEX_DECLARE_PRIVATE(SelfDrawnControl)
};

} // namespace quorvex

#endif
