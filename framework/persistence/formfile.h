#ifndef QUORVEX_FORMFILE_H
#define QUORVEX_FORMFILE_H

#include <quorvex/propertybag.h>
#include <quorvex/quorvex_export.h>

#include <QList>
#include <QString>

class QWidget;

namespace quorvex {

class UserControl;

/// The saved state of a form: the property bags of several named controls, stored as one JSON
/// document. Saving is atomic; loading a broken file fails with an Error naming the problem and
/// changes nothing.
class QUORVEX_EXPORT FormFile
{
public:
    struct Control
    {
        QString name;    ///< the control's name on the form, unique
        QString classId; ///< "Quorvex.Calendar", …
        PropertyBag bag;
    };

    /// Adds or replaces the control of that name.
    void setControl(const QString& name, const QString& classId, const PropertyBag& bag);
    const Control* control(const QString& name) const;
    const QList<Control>& controls() const { return m_controls; }

    /// Asks the control for its bag (WriteProperties) and keeps it under its objectName.
    void addControl(UserControl* control);
    /// Creates every control by class name under parent and has it read its bag; the controls
    /// carry their names as objectName. Unknown class ids fail with an Error before anything is made.
    QList<UserControl*> createControls(QWidget* parent) const;

    QByteArray toJson() const;
    static FormFile fromJson(const QByteArray& json);

    void save(const QString& path) const;
    static FormFile load(const QString& path);

private:
    QList<Control> m_controls;
};

} // namespace quorvex

#endif
