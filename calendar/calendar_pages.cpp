// The calendar's property window, which opens its two picture pages.
#include "calendar_p.h"

#include <quorvex/dialogs.h>
#include <quorvex/errors.h>
#include <quorvex/propertypage.h>

#include <QPointer>
#include <QScopeGuard>

namespace quorvex {

void Calendar::DisplayPropertyWindow(bool bModeless)
{
    Q_D(Calendar);
    guard(d->module, QStringLiteral("DisplayPropertyWindow"), [&] {
        QPointer<PropertyWindow> window = new PropertyWindow({this}, createPropertyPages(classId()), this);
        if (bModeless) {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            return;
        }
        // The calendar may go while the window is open, taking its child window along.
        const auto release = qScopeGuard([&window] { delete window.data(); });
        dialogs().showModal(window);
    });
}

} // namespace quorvex
