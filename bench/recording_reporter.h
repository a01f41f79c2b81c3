#pragma once
// The console reporter of the benchmarks that print ratios at the end: it
// keeps each benchmark's time per iteration (real time, the database
// server's share included) under the benchmark's name.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace lum::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

}  // namespace lum::bench
