// The bench program's main: runs every registered benchmark under a pinned locale, font and
// offscreen platform, then prints one table of every file's ratios against its Qt peer.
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
            const std::string& args = run.run_name.args;
            Timing& timing = timings[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
            timing.real = run.GetAdjustedRealTime() / unit;
            timing.cpu = run.GetAdjustedCPUTime() / unit;
            for (const auto& [name, value] : run.counters)
                timing.counters[name] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    Timings timings;
};

// The offscreen platform warns on every popup and raise; those lines would bury the results.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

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

} // namespace bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    qInstallMessageHandler(bench::quietPlatformWarnings);
    bench::pinEnvironment();

    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& summary : bench::summaries())
        summary(reporter.timings);
    bench::printTable();
    return 0;
}
