// Repaint cost of the Calendar against Qt's QCalendarWidget at the same sizes.
#include "benchratio.h"

#include <quorvex/calendar.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>

#include <memory>
#include <string>

namespace {

constexpr int kSizes[][2] = {{291, 162}, {1200, 800}};

void addSizes(benchmark::internal::Benchmark* b)
{
    for (const auto& size : kSizes)
        b->Args({size[0], size[1]});
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

std::unique_ptr<quorvex::Calendar> shownCalendar(const benchmark::State& state)
{
    auto calendar = std::make_unique<quorvex::Calendar>();
    calendar->InitProperties();
    calendar->resize(int(state.range(0)), int(state.range(1)));
    calendar->show();
    QApplication::processEvents();
    return calendar;
}

// Refresh draws the whole back image and repaints the surface synchronously.
void Calendar_Refresh(benchmark::State& state)
{
    const auto calendar = shownCalendar(state);
    for (auto _ : state)
        calendar->Refresh();
}
BENCHMARK(Calendar_Refresh)->Apply(addSizes);

void QCalendarWidget_Render(benchmark::State& state)
{
    QCalendarWidget peer;
    peer.resize(int(state.range(0)), int(state.range(1)));
    peer.show();
    QApplication::processEvents();
    QImage image(peer.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        peer.render(&image);
}
BENCHMARK(QCalendarWidget_Render)->Apply(addSizes);

// A Month write: navigation plus a full repaint.
void Calendar_MonthWrite(benchmark::State& state)
{
    const auto calendar = shownCalendar(state);
    qint32 month = quorvex::Calendar::April;
    for (auto _ : state) {
        month = month == quorvex::Calendar::April ? quorvex::Calendar::May : quorvex::Calendar::April;
        calendar->setMonth(month);
    }
}
BENCHMARK(Calendar_MonthWrite)->Apply(addSizes);

} // namespace

// The goals: a full repaint at no more than a fifth of the peer's cost, and a Month write (the
// scroll bar following it, with its events) at no more than one and a half repaints.
const bool summary = bench::addSummary([](const bench::Timings& timings) {
    for (const auto& size : kSizes) {
        const std::string suffix = "/" + std::to_string(size[0]) + "/" + std::to_string(size[1]);
        const std::string label = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        bench::printRatio(timings, "Refresh/QCalendarWidget " + label, "Calendar_Refresh" + suffix,
                          "QCalendarWidget_Render" + suffix, "<= 0.2");
        bench::printRatio(timings, "Calendar Month write/Refresh " + label, "Calendar_MonthWrite" + suffix,
                          "Calendar_Refresh" + suffix, "<= 1.5");
    }
});
