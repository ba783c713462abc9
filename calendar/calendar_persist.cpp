// First-time defaults and the property bag.
#include "calendar_p.h"

#include <quorvex/errors.h>
#include <quorvex/private/dates_p.h>
#include <quorvex/propertybag.h>

namespace quorvex {

namespace {
// Builds keys such as "DayPictures(5)" from a base ending in an open parenthesis.
QString indexed(const char* base, int i) { return QString::fromLatin1(base) + QString::number(i) + QLatin1Char(')'); }
} // namespace

void Calendar::InitProperties()
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    guard(d->module, QStringLiteral("UserControl_InitProperties"), [&] {
        const auto alive = d->lifeline();
        // If visiting the defaults destroys the calendar, initCtrl is skipped.
        d->visitPersisted(persist::Defaults(true, this));
        if (alive)
            d->initCtrl();
    });
}

void Calendar::ReadProperties(const PropertyBag& bag)
{
    Q_D(Calendar);
    const SelectedDateWatch watch(d);
    guard(d->module, QStringLiteral("UserControl_ReadProperties"), [&] {
        // The range before reading is kept so a refused range can be put back.
        const auto before = d->range();
        d->visitPersisted(persist::Reader(bag));
        d->validDateMinMax();
        // A range that could not be shown is refused once, here, not at every repaint; the rest
        // of the bag still loads.
        if (!d->rangeUsable()) {
            d->setRange(before);
            persist::reportRefused(
                QStringLiteral("The saved range of months cannot be shown; the calendar keeps its own."), d->module);
        }
        dates::checkStoredFirstDay(d->firstDayOfWeek, d->module);
        CDTPictureCol& pictures = d->pictureCol();
        // Month pictures are keyed 1 to 12; a missing collection entry is skipped and its key not
        // read.
        for (int m = 1; m <= 12; ++m) {
            if (const auto month = pictures.at(m))
                month->setPicture(bag.readPicture(indexed("MonthPictures(", m)));
        }
        CDTDayCol& days = d->dayCol();
        // Each of the 31 day slots that exists reads its picture, caption and tool tip under its
        // own number.
        for (int i = 1; i <= 31; ++i) {
            const auto day = days.at(i);
            if (!day)
                continue;
            day->setPicture(bag.readPicture(indexed("DayPictures(", i)));
            day->setCaption(bag.readText(indexed("DayCaptions(", i)));
            day->setToolTipText(bag.readText(indexed("DayToolTips(", i)));
        }
        // Hover polling runs only in user mode.
        d->hoverPollTimer->setEnabled(UserMode());
        const auto alive = d->lifeline();
        d->initCtrl();
        // A calendar already on screen shows what it read at once, and hit tests follow it.
        if (alive && isVisible())
            Refresh();
    });
}

void Calendar::WriteProperties(PropertyBag& bag)
{
    Q_D(Calendar);
    guard(d->module, QStringLiteral("UserControl_WriteProperties"), [&] {
        // The same visitor walk and key names as ReadProperties, so a written bag reads back into
        // the same fields.
        d->visitPersisted(persist::Writer(bag));
        CDTPictureCol& pictures = d->pictureCol();
        for (int m = 1; m <= 12; ++m) {
            if (const auto month = pictures.at(m))
                bag.writePicture(indexed("MonthPictures(", m), month->Picture());
        }
        CDTDayCol& days = d->dayCol();
        for (int i = 1; i <= 31; ++i) {
            const auto day = days.at(i);
            if (!day)
                continue;
            bag.writePicture(indexed("DayPictures(", i), day->Picture());
            bag.writeText(indexed("DayCaptions(", i), day->Caption());
            bag.writeText(indexed("DayToolTips(", i), day->ToolTipText());
        }
    });
}

} // namespace quorvex
