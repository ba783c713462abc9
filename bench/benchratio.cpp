// The table of ratios the bench program prints after all benchmarks: rows are recorded by the
// summaries of each file and printed once, aligned, with whether each simple goal was met.
#include "benchratio.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace bench {
namespace {

// One table row. Every field is already formatted text, in the column order of the header
// printTable uses.
struct Row
{
    std::string label;
    std::string ratio;
    std::string cpu;
    std::string ours;
    std::string peer;
    std::string goal;
    std::string met;
};

std::vector<Row>& rows()
{
    static std::vector<Row> list;
    return list;
}

// The snprintf output is cut to 63 characters plus the terminator.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Picks the unit by size: 0.0042 gives "4.20 ms", and 3.5e-5 gives "35.0 us".
std::string seconds(double value)
{
    if (value >= 1)
        return format("%.2f s", value);
    if (value >= 1e-3)
        return format("%.2f ms", value * 1e3);
    return format("%.1f us", value * 1e6);
}

/// "yes"/"no" for a goal "<= x" or "≤ x", with or without a remark after it ("<= 12 (linear)");
/// empty for any other goal.
std::string met(double ratio, const std::string& goal)
{
    // Group 2 is the bound. A trailing remark must begin with whitespace, so "<= 12 (linear)"
    // yields 12, while "reported" does not match and gives an empty cell.
    static const std::regex simple(R"(^\s*(<=|≤)\s*([0-9]+(\.[0-9]*)?)(\s.*)?$)");
    std::smatch match;
    if (!std::regex_match(goal, match, simple))
        return {};
    // A ratio equal to the bound counts as met.
    return ratio <= std::strtod(match[2].str().c_str(), nullptr) ? "yes" : "no";
}

// Width in characters of UTF-8 text, for the alignment.
std::size_t width(const std::string& text)
{
    // Counts only bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three bytes of
    // "≤" count as one column.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

double printRatio(const Timings& timings, const std::string& label, const std::string& ours, const std::string& peer,
                  const std::string& goal)
{
    const auto o = timings.find(ours);
    const auto p = timings.find(peer);
    // No row is added when either run is missing or the peer's time is zero; the caller gets -1.
    if (o == timings.end() || p == timings.end() || p->second.real <= 0)
        return -1;
    const double ratio = o->second.real / p->second.real;
    // The cpu column is left empty when the peer's CPU time is zero.
    const std::string cpu = p->second.cpu > 0 ? format("%.2f", o->second.cpu / p->second.cpu) : std::string();
    rows().push_back(
        {label, format("%.2f", ratio), cpu, seconds(o->second.real), seconds(p->second.real), goal, met(ratio, goal)});
    return ratio;
}

double printGrowth(const Timings& timings, const std::string& name, int from, int to, const std::string& goal,
                   const std::string& args)
{
    // Formats counts with English grouping, so 10000 prints as "10,000".
    const auto count = [](int n) { return QLocale(QLocale::English).toString(n).toStdString(); };
    // The larger run is passed as ours, so the ratio is the time at `to` divided by the time at
    // `from`.
    return printRatio(timings, "growth " + count(from) + " -> " + count(to) + " " + name,
                      name + "/" + std::to_string(to) + args, name + "/" + std::to_string(from) + args, goal);
}

bool registerGrowth(const char* name, void (*run)(benchmark::State&), std::int64_t few, int iterationsAtMany,
                    const std::vector<std::int64_t>& modes)
{
    // Registers two runs under the same name. The few run gets ten times the iterations: with few
    // 1000 and iterationsAtMany 10, "NAME/1000" runs 100 iterations and "NAME/10000" runs 10. With
    // modes, each run gets the mode as a second argument, which is the `args` printGrowth appends.
    for (const int factor : {1, 10}) {
        auto* runs = benchmark::RegisterBenchmark(name, run);
        const std::int64_t count = few * factor;
        if (modes.empty())
            runs->Arg(count);
        else
            runs->ArgsProduct({{count}, modes});
        runs->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterationsAtMany * (factor == 1 ? 10 : 1));
    }
    return true;
}

double printMemory(const Timings& timings, const std::string& label, const std::string& ours, const std::string& peer,
                   const std::string& goal)
{
    const auto o = counter(timings, ours, "bytes_per_item");
    const auto p = counter(timings, peer, "bytes_per_item");
    // A row is added only when both runs recorded the counter.
    return o && p ? printMemory(label, *o, *p, goal) : -1;
}

double printMemory(const std::string& label, double oursBytesPerItem, double peerBytesPerItem, const std::string& goal)
{
    if (peerBytesPerItem <= 0)
        return -1;
    const double ratio = oursBytesPerItem / peerBytesPerItem;
    // Memory rows leave the cpu column empty.
    rows().push_back({label, format("%.2f", ratio), std::string(), format("%.0f B/item", oursBytesPerItem),
                      format("%.0f B/item", peerBytesPerItem), goal, met(ratio, goal)});
    return ratio;
}

std::optional<double> counter(const Timings& timings, const std::string& run, const std::string& name)
{
    const auto t = timings.find(run);
    if (t == timings.end())
        return std::nullopt;
    const auto c = t->second.counters.find(name);
    if (c == t->second.counters.end())
        return std::nullopt;
    return c->second;
}

double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    // The second field of statm is resident pages, multiplied here by the page size. If the file
    // cannot be read, resident stays 0.
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void releaseFreedMemory() { malloc_trim(0); }

void processPostedEvents() { QCoreApplication::processEvents(); }

void printTable()
{
    if (rows().empty())
        return;
    const Row head{"what", "ours/peer", "cpu", "ours", "peer", "goal", "met"};
    // Each column's width starts at zero and grows to the widest of the header and every row.
    std::vector<std::size_t> widths(7, 0);
    const auto fields = [](const Row& row) {
        return std::vector<const std::string*>{&row.label, &row.ratio, &row.cpu, &row.ours,
                                               &row.peer,  &row.goal,  &row.met};
    };
    for (const Row* row : {&head})
        for (std::size_t i = 0; i < 7; ++i)
            widths[i] = std::max(widths[i], width(*fields(*row)[i]));
    for (const Row& row : rows())
        for (std::size_t i = 0; i < 7; ++i)
            widths[i] = std::max(widths[i], width(*fields(row)[i]));
    const auto print = [&](const Row& row) {
        std::string line;
        const auto values = fields(row);
        for (std::size_t i = 0; i < 7; ++i) {
            const std::string& value = *values[i];
            // Numbers right-aligned, texts left-aligned.
            const std::string pad(widths[i] - width(value), ' ');
            // Columns 1 to 4 (ratio, cpu, ours, peer) are right-aligned.
            const bool numeric = i >= 1 && i <= 4;
            line += (i ? " | " : "| ") + (numeric ? pad + value : value + pad);
        }
        std::printf("%s |\n", line.c_str());
    };
    std::printf("\nRatios of this run, ours / the Qt peer (real time unless marked; memory per item)\n");
    print(head);
    std::string rule;
    for (std::size_t i = 0; i < 7; ++i)
        rule += (i ? "-|-" : "|-") + std::string(widths[i], '-');
    std::printf("%s-|\n", rule.c_str());
    for (const Row& row : rows())
        print(row);
    std::fflush(stdout);
}

} // namespace bench
