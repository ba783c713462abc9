#ifndef QUORVEX_CHECKBOX_P_H
#define QUORVEX_CHECKBOX_P_H

#include <quorvex/olecolor.h>
#include <quorvex/private/guardedchild_p.h>
#include <quorvex/quorvex_export.h>

#include <QCheckBox>

namespace quorvex {

/// A check box with the classic three values: 0 clear, 1 checked, 2 greyed. Click() comes on
/// every change of the value, by the user or by code, and never when the value stays; so a
/// handler that sets the value it already has does not recurse. The user toggles between 0 and
/// 1; a greyed box clears on a click. Only code makes a box greyed.
class QUORVEX_AUTOTEST_EXPORT CheckBox : public GuardedChild<QCheckBox>
{
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);

    int Value() const;
    /// Error 380 for a value other than 0, 1 or 2.
    void setValue(int value);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    /// Colour setters skip a value the box already shows.
    void setColors(OleColor back, OleColor fore);

Q_SIGNALS:
    void Click();

protected:
    void nextCheckState() override;
};

} // namespace quorvex

#endif
