// The control classes hosts create by class id.
#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QMap>

namespace quorvex {

namespace {
QMap<QString, ControlFactory>& factories()
{
    // The map is a function-local static, so registerControlClass can run from static initialisers
    // in other files before this file's statics exist.
    static QMap<QString, ControlFactory> map;
    return map;
}
} // namespace

bool registerControlClass(const QString& classId, ControlFactory factory)
{
    // A second registration under the same id replaces the first.
    factories().insert(classId, std::move(factory));
    return true;
}

UserControl* constructControl(const QString& classId, QWidget* parent)
{
    const auto it = factories().constFind(classId);
    // An unknown id yields null without calling any factory.
    return it == factories().constEnd() ? nullptr : (*it)(parent);
}

QWidget* createControl(const QString& classId, QWidget* parent) { return constructControl(classId, parent); }

// The ids come back in the map's sorted order, compared with letter case.
QStringList controlClassIds() { return factories().keys(); }

} // namespace quorvex
