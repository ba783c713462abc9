/*
 * A radio button with property-style setters that skip unchanged values. Click comes only on
 * checking, and focus that arrives by keyboard or by code checks the button.
 */
#include <quorvex/private/optionbutton_p.h>

#include <QFocusEvent>
#include <QPointer>

namespace quorvex {

OptionButton::OptionButton(QWidget* parent)
    : GuardedChild(parent)
{
    setAutoExclusive(true);
    // toggled fires for user and code changes alike, so Click follows setChecked too; unchecking
    // is filtered out here.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            Q_EMIT Click();
    });
}

void OptionButton::setValue(bool checked)
{
    // No change means no toggled signal and so no Click.
    if (checked == isChecked())
        return;
    if (checked) {
        setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button; only this call may leave the group empty.
    setAutoExclusive(false);
    setChecked(false);
    // Exclusivity comes back at once, so later checks uncheck the sibling buttons again.
    setAutoExclusive(true);
}

void OptionButton::setCaption(const QString& caption)
{
    if (caption != text())
        setText(caption);
}

void OptionButton::setColors(OleColor back, OleColor fore)
{
    // The first call always applies, since m_hasColors starts false even when the values equal the
    // defaults of 0.
    if (m_hasColors && back == m_back && fore == m_fore)
        return;
    m_hasColors = true;
    m_back = back;
    m_fore = fore;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(back, p));
    p.setColor(QPalette::Button, toQColor(back, p));
    p.setColor(QPalette::WindowText, toQColor(fore, p));
    p.setColor(QPalette::ButtonText, toQColor(fore, p));
    setPalette(p);
    // Without auto-fill the Window colour is not painted behind the button.
    setAutoFillBackground(true);
}

void OptionButton::setButtonFont(const QFont& f)
{
    if (f != font())
        setFont(f);
}

void OptionButton::setButtonEnabled(bool enabled)
{
    // Compared with the button's own flag, not isEnabled(), so a button disabled only through its
    // container still gets its own flag set.
    if (enabled != Enabled())
        setEnabled(enabled);
}

void OptionButton::focusInEvent(QFocusEvent* event)
{
    // GotFocus handlers may destroy the button; alive guards the steps that follow.
    const QPointer<OptionButton> alive(this);
    QRadioButton::focusInEvent(event);
    Q_EMIT GotFocus();
    if (!alive)
        return;
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MouseFocusReason: // the click that follows checks it
        return;
    // Tab, arrow keys and focus set by code check the button, which raises Click.
    default: setValue(true);
    }
}

} // namespace quorvex
