#ifndef QUORVEX_BENCH_BENCHRATIO_H
#define QUORVEX_BENCH_BENCHRATIO_H

// What every benchmark file of the bench program shares: the timings of the run, and the rows of
// the one table printed after all benchmarks, each comparing ours with the Qt peer measured in the
// same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Timing
{
    double real = 0; ///< seconds per iteration
    double cpu = 0;
    /// The run's user counters (state.counters), e.g. "bytes_per_item".
    std::map<std::string, double> counters;
};

/// Keyed "function/args", e.g. "Calendar_Refresh/291/162".
using Timings = std::map<std::string, Timing>;

/// Registers a summary; call it at namespace scope: `const bool s = bench::addSummary(...);`.
bool addSummary(std::function<void(const Timings&)> summary);

/// Adds the row "LABEL: ours/peer, cpu time ours/peer, goal GOAL" to the table printed after the
/// run, when both runs were measured (a filtered run may have skipped either); returns the
/// real-time ratio, or a negative number. A goal "<= x" (or "≤ x") is checked; any other goal
/// is shown as it is.
double printRatio(const Timings& timings, const std::string& label, const std::string& ours, const std::string& peer,
                  const std::string& goal);

/// Adds the row "growth FROM -> TO NAME": the run "NAME/TO" against "NAME/FROM" (with `args`
/// after the count, e.g. "/0"). Linear work grows by TO/FROM at most.
double printGrowth(const Timings& timings, const std::string& name, int from, int to, const std::string& goal,
                   const std::string& args = std::string());

/// Registers the two runs of a linear growth row, `few` items and ten times as many (each under
/// every one of `modes` as a second argument, when given), in milliseconds of real time. Both
/// runs are timed about as long, the smaller one for ten times the iterations, so that a moment
/// the machine is busy weighs on each side of their ratio alike. Call it at namespace scope:
/// `const bool r = bench::registerGrowth(...);`.
bool registerGrowth(const char* name, void (*run)(benchmark::State&), std::int64_t few, int iterationsAtMany,
                    const std::vector<std::int64_t>& modes = {});

/// Adds a row of memory per item, ours against the peer's (bytes); the goal is on their ratio.
double printMemory(const std::string& label, double oursBytesPerItem, double peerBytesPerItem, const std::string& goal);

/// Adds a row of memory per item from the counter "bytes_per_item" of two runs, when both ran.
double printMemory(const Timings& timings, const std::string& label, const std::string& ours, const std::string& peer,
                   const std::string& goal);

/// A counter of a run, when the run was measured.
std::optional<double> counter(const Timings& timings, const std::string& run, const std::string& name);

/// The resident set size of the process, in bytes (/proc/self/statm).
double residentBytes();

/// Gives memory freed so far back to the system, so that what is built next shows in the
/// resident set size instead of reusing freed pages.
void releaseFreedMemory();

/// Handles the events posted so far (QCoreApplication::processEvents).
void processPostedEvents();

/// The growth of the resident set size per item while `make(items)` builds something; what it
/// returns is kept alive until the size is read.
template<typename Make>
double residentBytesPerItem(int items, Make&& make)
{
    releaseFreedMemory();
    const double before = residentBytes();
    const auto kept = make(items);
    const double after = residentBytes();
    return items > 0 ? (after - before) / items : 0.0;
}

/// The body of a memory benchmark: the growth of the resident set per item while `make(items)`
/// builds what is measured, as the counter "bytes_per_item" of the run. Events posted while
/// building are handled first, so deferred work counts too.
template<typename State, typename Make>
void measureBytesPerItem(State& state, Make&& make)
{
    const int items = int(state.range(0));
    double perItem = 0;
    for (auto _ : state)
        perItem = residentBytesPerItem(items, [&](int n) {
            auto built = make(n);
            processPostedEvents();
            return built;
        });
    state.counters["bytes_per_item"] = perItem;
}

/// Prints the table of every row added, aligned; called once after all summaries.
void printTable();

} // namespace bench

#endif
