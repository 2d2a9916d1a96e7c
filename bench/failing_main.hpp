// The benchmark programs' main: runs the benchmarks as BENCHMARK_MAIN does, but exits non-zero
// when any of them stopped with an error, so a benchmark that finds its work not being done
// fails the run instead of printing a figure for something else.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

// The usual display reporter (console, JSON or CSV as the flags ask), noting errored runs.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
  public:
    ErrorNotingReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) anyError_ = anyError_ || run.error_occurred;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    bool anyError() const { return anyError_; }

  private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    bool anyError_ = false;
};

inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.anyError() ? 1 : 0;
}

}  // namespace bench
