// Repaint cost of the Calendar against Qt's QCalendarWidget at the same sizes.
#include <quorvex/calendar.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QFont>
#include <QImage>
#include <QLocale>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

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

struct Timing
{
    double real = 0; // seconds per iteration
    double cpu = 0;
};

// Prints as usual and keeps the time per iteration of each run, keyed "function/args".
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, as the default reporter does.
    CollectingReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_None)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions, the median stands for the run.
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            timings[run.run_name.function_name + "/" + run.run_name.args] = {run.GetAdjustedRealTime() / unit,
                                                                             run.GetAdjustedCPUTime() / unit};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Timing> timings;
};

void pinEnvironment()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    pinEnvironment();

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The goal is a full repaint at no more than a third of the peer's cost.
    for (const auto& size : kSizes) {
        const std::string suffix = "/" + std::to_string(size[0]) + "/" + std::to_string(size[1]);
        const auto ours = reporter.timings.find("Calendar_Refresh" + suffix);
        const auto peer = reporter.timings.find("QCalendarWidget_Render" + suffix);
        if (ours == reporter.timings.end() || peer == reporter.timings.end())
            continue;
        std::printf("ratio Refresh/QCalendarWidget %dx%d: %.2f (cpu time: %.2f; goal <= 0.33)\n", size[0], size[1],
                    ours->second.real / peer->second.real, ours->second.cpu / peer->second.cpu);
    }
    return 0;
}
