/*
 * Wraps a tristate Qt check box so that its state reads and writes as the numbers 0, 1 and 2.
 * Every change of the state, whether from setValue or a user click, emits Click through the
 * stateChanged connection.
 */
#include <quorvex/errors.h>
#include <quorvex/private/checkbox_p.h>
#include <quorvex/private/childlook_p.h>

namespace quorvex {

CheckBox::CheckBox(QWidget* parent)
    : GuardedChild(parent)
{
    // Tristate lets setValue(2) show PartiallyChecked, while the nextCheckState override keeps
    // user clicks two-state.
    setTristate(true);
    connect(this, &QCheckBox::stateChanged, this, [this] { Q_EMIT Click(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (value < 0 || value > 2)
        raiseError(ErrorCode::InvalidPropertyValue);
    setCheckState(states[value]);
}

void CheckBox::setColors(OleColor back, OleColor fore)
{
    applyChildColors(this, back, fore, QPalette::Window, QPalette::WindowText);
}

void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked); }

} // namespace quorvex
