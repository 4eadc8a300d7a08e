// Main of the benchmark programs: runs the benchmarks as Google Benchmark's own main does, then
// prints each one's mean time over the mean time of the benchmark named "memcpy".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own reporter does by default.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      auto& [seconds, count] = totals_[run.benchmark_name()];
      seconds += run.real_accumulated_time / static_cast<double>(run.iterations);
      ++count;
      if (count == 1) order_.push_back(run.benchmark_name());
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto baseline = totals_.find("memcpy");
    if (baseline == totals_.end()) return;
    const double base = Mean(baseline->second);
    std::printf("\nTime over the time of memcpy (same bytes):\n");
    for (const std::string& name : order_)
      std::printf("  %-28s %6.2f\n", name.c_str(), Mean(totals_[name]) / base);
  }

 private:
  static double Mean(const std::pair<double, int>& total) { return total.first / total.second; }

  std::map<std::string, std::pair<double, int>> totals_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
