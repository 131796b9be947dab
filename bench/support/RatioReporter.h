#pragma once

// For benchmarks that time ours and a baseline in paired iterations and report them as the
// counters "ours_ms" and "baseline_ms": keeps each run's pair so main() can print the ratios.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace tgx::bench {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        double ours = 0;
        double baseline = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto ours = run.counters.find("ours_ms");
            const auto baseline = run.counters.find("baseline_ms");
            if (ours == run.counters.end() || baseline == run.counters.end())
                continue;
            Pair& pair = pairs[run.run_name.function_name + "/" + run.run_name.args];
            pair.ours = ours->second;
            pair.baseline = baseline->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // One line "what  ours / baseline = ratio", with the aim when one is given (aim > 0).
    void PrintRatio(const char* what, const std::string& name, double aim = 0) const
    {
        const auto found = pairs.find(name);
        if (found == pairs.end() || found->second.baseline <= 0)
            return;
        const Pair& pair = found->second;
        const double ratio = pair.ours / pair.baseline;
        std::printf("%-10s %9.2f ms / %9.2f ms = %.3f", what, pair.ours, pair.baseline, ratio);
        if (aim > 0)
            std::printf("  (aim %.1f: %s)", aim, ratio <= aim ? "met" : "missed");
        std::printf("\n");
    }

    std::map<std::string, Pair> pairs;
};

} // namespace tgx::bench
