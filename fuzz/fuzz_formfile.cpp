// Form files come from disk: any bytes must end in a form or a quorvex::Error, nothing else, and
// within a time and memory budget.
#include "fuzzapp.h"

#include <quorvex/formfile.h>
#include <quorvex/usercontrol.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QSet>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    // Fonts load on the first text drawn and stay for the process: drawn once here, they are
    // not taken for a leak of the first input that paints.
    QLabel warmUp(QStringLiteral("Quorvex \u00e9"));
    warmUp.show();
    (void)warmUp.grab();
    return 0;
}

namespace {

// What one form file may cost to load, show and save again, far above any real form's: beyond
// it a file makes the library do work out of all proportion to its size, which is a finding.
constexpr qint64 timeBudgetMs = 3000;
constexpr long memoryBudgetMb = 1536;

long peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

[[noreturn]] void overBudget(const char* what, long long used, long long budget, const QByteArray& json)
{
    std::fprintf(stderr, "A form file of %lld bytes is over the %s budget: %lld (budget %lld)\n",
                 static_cast<long long>(json.size()), what, used, budget);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    QElapsedTimer clock;
    clock.start();
    try {
        const quorvex::FormFile form = quorvex::FormFile::fromJson(json);
        QWidget parent;
        parent.resize(400, 300);
        const QList<quorvex::UserControl*> controls = form.createControls(&parent);
        // A loaded form gives every control it names, once, under that name; containers come
        // before the controls they hold, and each control sits on its container.
        if (controls.size() != form.controls().size())
            __builtin_trap();
        QSet<QString> made;
        for (quorvex::UserControl* control : controls) {
            const auto stored = std::find_if(form.controls().cbegin(), form.controls().cend(),
                                             [&](const auto& c) { return c.name == control->objectName(); });
            if (stored == form.controls().cend() || made.contains(control->objectName()))
                __builtin_trap();
            if (!stored->container.isEmpty()
                && (!made.contains(stored->container) || control->parentWidget()->objectName() != stored->container))
                __builtin_trap();
            made.insert(control->objectName());
        }
        // Deferred work of the new controls runs while they are alive, as in a host; so does
        // painting, which is where a huge control or text costs.
        parent.show();
        QCoreApplication::processEvents();
        (void)parent.grab(QRect(0, 0, 64, 64));
        // Saving again walks the writers over whatever the readers accepted; what the library
        // saves it must load again.
        quorvex::FormFile saved;
        for (quorvex::UserControl* control : controls)
            saved.addControl(control);
        const QByteArray again = saved.toJson();
        try {
            (void)quorvex::FormFile::fromJson(again);
        } catch (const quorvex::Error& error) {
            std::fprintf(stderr, "A saved form does not load again: %s\n%s\n", error.what(), again.constData());
            std::abort();
        }
    } catch (const quorvex::Error&) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (clock.elapsed() > timeBudgetMs)
        overBudget("time (ms)", clock.elapsed(), timeBudgetMs, json);
    if (peakRssMb() > memoryBudgetMb)
        overBudget("peak memory (MB)", peakRssMb(), memoryBudgetMb, json);
    return 0;
}
