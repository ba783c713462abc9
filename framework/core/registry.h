#ifndef QUORVEX_REGISTRY_H
#define QUORVEX_REGISTRY_H

#include <quorvex/quorvex_export.h>

#include <QStringList>

#include <functional>

class QWidget;

namespace quorvex {

class UserControl;

/// Makes one control of a class under a parent.
using ControlFactory = std::function<UserControl*(QWidget* parent)>;

/// Makes a control class creatable by its id ("Quorvex.Calendar"). Each control registers itself.
QUORVEX_EXPORT bool registerControlClass(const QString& classId, ControlFactory factory);

/// Creates a control as a host adds a new one at run time. Null for an unknown id.
QUORVEX_EXPORT QWidget* createControl(const QString& classId, QWidget* parent = nullptr);

/// The same control, typed (a form file then has it read its bag). A control is whole once
/// constructed: made here or by new, it has had its first-time initialisation.
QUORVEX_EXPORT UserControl* constructControl(const QString& classId, QWidget* parent = nullptr);

/// The ids of every creatable control, sorted.
QUORVEX_EXPORT QStringList controlClassIds();

} // namespace quorvex

#endif
