// First-time defaults and the property bag.
#include "notebook_p.h"
#include "notebooktabs_p.h"

#include <quorvex/errors.h>
#include <quorvex/propertybag.h>

#include <QScopeGuard>

namespace quorvex {

namespace {
QString indexed(const char* base, int i) { return QString::fromLatin1(base) + QString::number(i) + QLatin1Char(')'); }
} // namespace

void NoteBook::InitProperties()
{
    Q_D(NoteBook);
    guard(d->module, QStringLiteral("UserControl_InitProperties"), [&] {
        d->tabCol();
        d->visitPersisted(persist::Defaults(true, this));
        Refresh();
    });
}

void NoteBook::ReadProperties(const PropertyBag& bag)
{
    Q_D(NoteBook);
    const auto alive = d->lifeline();
    guard(d->module, QStringLiteral("UserControl_ReadProperties"), [&] {
        CNBTabCol& tabs = d->tabCol();
        const std::shared_ptr<CNBTabCol> keep = d->tabs;
        // Everything is stored directly; the one repaint comes when the whole bag is in.
        d->holdRepaint = true;
        const auto endRead = qScopeGuard([&] {
            if (alive)
                d->holdRepaint = false;
        });
        d->visitPersisted(persist::Reader(bag));
        const qint16 savedSelTab = d->selTab;
        d->selTab = 0;
        tabs.Clear();
        const qint16 count = bag.readInt16(QStringLiteral("TabCount"), 0);
        for (int i = 1; i <= count; ++i) {
            const QString name = bag.readText(indexed("TabName(", i), QString());
            const QString tip = bag.readText(indexed("ToolTipText(", i), QString());
            // Tabs saved with one caption (a name assigned directly, or none at all) all come
            // back as they were saved: the file is the user's, and nothing in it is wrong.
            CNBInternal::addKeepingName(tabs, name, tip);
        }
        d->selTab = savedSelTab >= 1 && savedSelTab <= tabs.Count() ? savedSelTab : qint16(0);
    });
    if (!alive)
        return;
    Refresh();
}

void NoteBook::WriteProperties(PropertyBag& bag)
{
    Q_D(NoteBook);
    guard(d->module, QStringLiteral("UserControl_WriteProperties"), [&] {
        d->visitPersisted(persist::Writer(bag));
        CNBTabCol& tabs = d->tabCol();
        const qint16 count = qint16(tabs.Count());
        bag.writeInt16(QStringLiteral("TabCount"), count);
        for (int i = 1; i <= count; ++i) {
            const auto tab = tabs.at(i);
            bag.writeText(indexed("TabName(", i), tab ? tab->Name() : QString());
            bag.writeText(indexed("ToolTipText(", i), tab ? tab->ToolTipText() : QString());
        }
    });
}

} // namespace quorvex
