// ratio_reporter.h: the console reporter every benchmark program runs with. It keeps each run's real
// time per iteration, so the program can print how its own code compares with the reference it is
// measured against.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace lumo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                seconds_[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Real seconds per iteration of the run with this full name; 0 when it did not run.
    double Seconds(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? 0 : found->second;
    }
    // ours / theirs, or 0 when either did not run.
    double Ratio(const std::string& ours, const std::string& theirs) const {
        const double reference = Seconds(theirs);
        return reference > 0 ? Seconds(ours) / reference : 0;
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace lumo::bench
