// Printing and preview of exactly what the calendar shows: its back image at its pixel size,
// drawn again onto the page so that its text and lines stay sharp.
#include "calendar_p.h"

#include <quorvex/application.h>
#include <quorvex/calendarprintoptions.h>
#include <quorvex/errors.h>

namespace quorvex {

namespace {

// What Refresh puts into the back image, and the hilite the pointer keeps there, drawn onto a
// painter instead.
void paintShownCalendar(CalendarPrivate& d, QPainter& painter)
{
    Surface& s = *d.surface;
    const SurfaceRedirect onto(s, painter);
    d.paintSurface();
    if (d.lastHilited != 0) {
        const CalendarLayout& l = d.layout();
        const QPoint cell = l.dayCell(d.lastHilited);
        d.drawDayBorder(cell.x(), cell.y(), cell.y() + l.itemHeight, l.itemWidth, !d.gridInset);
    }
}

} // namespace

bool CalendarPrivate::printOrPreview(PrintSettings& settings, bool preview)
{
    Q_Q(Calendar);
    Surface& s = *surface;
    setApplicationMousePointer(Surface::Hourglass);
    PicturePrinter printer;
    printer.setA(settings.A());
    printer.setScaleMode(s.scaleMode());
    printer.setDeviceName(settings.DeviceName());
    printer.setB(settings.B());
    printer.setC(settings.C());
    // A preview draws again whenever it lays out its pages, possibly after the calendar is gone.
    printer.setDrawing(s.imageSize(), [this, alive = lifeline()](QPainter& painter) {
        if (alive)
            paintShownCalendar(*this, painter);
    });
    printer.setArea(0, 0, nearest(s.ScaleWidth()), nearest(s.ScaleHeight()));
    if (preview)
        printer.Preview(q);
    else
        printer.Print();
    setApplicationMousePointer(Surface::Default);
    return true;
}

bool Calendar::GoPreview()
{
    Q_D(Calendar);
    bool result = false;
    guardWithCleanup(
        d->module, QStringLiteral("GoPreview"),
        [&] {
            PrintSettings settings;
            settings.setDeviceName(PrintSettings::defaultDeviceName());
            settings.setFirstOption(false);
            settings.setSecondOption(true);
            settings.Show(this);
            if (settings.Cancelled())
                return;
            result = d->printOrPreview(settings, true);
        },
        [&] { setApplicationMousePointer(Surface::Default); });
    return result;
}

bool Calendar::GoPrint(bool bSilentMode)
{
    Q_D(Calendar);
    bool result = false;
    guardWithCleanup(
        d->module, QStringLiteral("GoPrint"),
        [&] {
            if (bSilentMode) {
                result = d->printOrPreview(printSettings(), false);
                return;
            }
            PrintSettings settings;
            settings.setDeviceName(PrintSettings::defaultDeviceName());
            settings.setFirstOption(true);
            settings.setSecondOption(true);
            settings.Show(this);
            if (settings.Cancelled())
                return;
            result = d->printOrPreview(settings, false);
        },
        [&] { setApplicationMousePointer(Surface::Default); });
    return result;
}

CalendarPrintOptions* Calendar::PrintOptions()
{
    Q_D(Calendar);
    if (!d->printOptions)
        d->printOptions = new CalendarPrintOptions(printSettings(), this, this);
    return d->printOptions;
}

PrintSettings& Calendar::printSettings()
{
    Q_D(Calendar);
    if (!d->keptPrintSettings)
        d->keptPrintSettings = std::make_unique<PrintSettings>();
    return *d->keptPrintSettings;
}

} // namespace quorvex
