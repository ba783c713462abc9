// The bench program's main: runs every registered benchmark under a pinned locale, font and
// offscreen platform, then prints each file's ratios against its Qt peer.
#include "benchratio.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QLocale>

#include <cstdio>
#include <vector>

#include <unistd.h>

namespace bench {
namespace {

std::vector<std::function<void(const Timings&)>>& summaries()
{
    static std::vector<std::function<void(const Timings&)>> list;
    return list;
}

// Prints as usual and keeps the time per iteration of each run.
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

    Timings timings;
};

void pinEnvironment()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

} // namespace

bool addSummary(std::function<void(const Timings&)> summary)
{
    summaries().push_back(std::move(summary));
    return true;
}

double printRatio(const Timings& timings, const std::string& label, const std::string& ours, const std::string& peer,
                  const std::string& goal)
{
    const auto o = timings.find(ours);
    const auto p = timings.find(peer);
    if (o == timings.end() || p == timings.end() || p->second.real <= 0)
        return -1;
    const double ratio = o->second.real / p->second.real;
    std::printf("ratio %s: %.2f (cpu time: %.2f; goal %s)\n", label.c_str(), ratio,
                p->second.cpu > 0 ? o->second.cpu / p->second.cpu : 0.0, goal.c_str());
    return ratio;
}

} // namespace bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    bench::pinEnvironment();

    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& summary : bench::summaries())
        summary(reporter.timings);
    return 0;
}
