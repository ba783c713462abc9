// First-time defaults and the property bag.
#include "datebox_p.h"

#include <quorvex/errors.h>
#include <quorvex/propertybag.h>

namespace quorvex {

void DateBox::InitProperties()
{
    Q_D(DateBox);
    guard(d->module, QStringLiteral("UserControl_InitProperties"),
          [&] { d->visitPersisted(persist::Defaults(true, this)); });
}

void DateBox::ReadProperties(const PropertyBag& bag)
{
    Q_D(DateBox);
    guard(d->module, QStringLiteral("UserControl_ReadProperties"), [&] {
        // DateFormat is taken as stored (a value outside 1..6 shows the general format) and
        // Value straight into its field, without events.
        d->visitPersisted(persist::Reader(bag));
        d->refresh();
    });
}

void DateBox::WriteProperties(PropertyBag& bag)
{
    Q_D(DateBox);
    guard(d->module, QStringLiteral("UserControl_WriteProperties"), [&] {
        // The value is written as its get gives it: a valid text typed meanwhile counts.
        Value();
        d->visitPersisted(persist::Writer(bag));
    });
}

} // namespace quorvex
