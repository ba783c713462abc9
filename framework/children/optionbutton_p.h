#ifndef QUORVEX_OPTIONBUTTON_P_H
#define QUORVEX_OPTIONBUTTON_P_H

#include <quorvex/olecolor.h>
#include <quorvex/private/guardedchild_p.h>
#include <quorvex/quorvex_export.h>

#include <QRadioButton>

namespace quorvex {

/// An option button. The option buttons of one container form one group: checking one unchecks
/// the others. Click() comes only when the button becomes checked — by the user, by code, or by
/// gaining the focus through Tab, an arrow key or code (not when its window is re-activated).
/// Code may uncheck the checked button, which Qt's own exclusive groups refuse.
class QUORVEX_AUTOTEST_EXPORT OptionButton : public GuardedChild<QRadioButton>
{
    Q_OBJECT

public:
    explicit OptionButton(QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void setValue(bool checked);
    QString Caption() const { return text(); }
    /// Skips an unchanged caption (a new text costs a size-hint update).
    void setCaption(const QString& caption);
    /// Colours and font skip unchanged values, so a layout that repeats them costs nothing.
    void setColors(OleColor back, OleColor fore);
    void setButtonFont(const QFont& font);
    /// The button's own flag, whatever its container's state.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setButtonEnabled(bool enabled);

Q_SIGNALS:
    void Click();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    OleColor m_back = 0;
    OleColor m_fore = 0;
    bool m_hasColors = false;
};

} // namespace quorvex

#endif
