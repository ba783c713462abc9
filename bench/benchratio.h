#ifndef QUORVEX_BENCH_BENCHRATIO_H
#define QUORVEX_BENCH_BENCHRATIO_H

// What every benchmark file of the bench program shares: the timings of the run, and summaries
// printed after all benchmarks that compare ours with the Qt peer measured in the same run.

#include <functional>
#include <map>
#include <string>

namespace bench {

struct Timing
{
    double real = 0; ///< seconds per iteration
    double cpu = 0;
};

/// Keyed "function/args", e.g. "Calendar_Refresh/291/162".
using Timings = std::map<std::string, Timing>;

/// Registers a summary; call it at namespace scope: `const bool s = bench::addSummary(...);`.
bool addSummary(std::function<void(const Timings&)> summary);

/// Prints "ratio LABEL: ours/peer (cpu time: …; goal GOAL)" when both runs were measured (a
/// filtered run may have skipped either); returns the real-time ratio, or a negative number.
double printRatio(const Timings& timings, const std::string& label, const std::string& ours, const std::string& peer,
                  const std::string& goal);

} // namespace bench

#endif
