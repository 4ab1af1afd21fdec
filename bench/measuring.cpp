/*
 * Times code, runs measurements in a forked child, and judges each figure against a table of aims.
 * SecondsPerCall hands a callback to Google Benchmark and takes the median of the collected
 * samples; InOwnProcess gets its numbers back from the child through a temporary file. Figures end
 * in Report, directly or by way of ReportRatio, which prints them and writes them under build/. A
 * missed aim is only printed, so it fails no test. Without VORN_BENCH the same paths run with
 * little repetition and write no figures.
 */
#include "bench/measuring.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/json.h"
#include "engine/storage/files.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

struct Aim {
  double limit;
  bool isMinimum = false;
  /// A count that says what was measured, and has no aim.
  bool isCount = false;
};

// {400} asks for at most 400 and {400, true} for at least 400; the limit of a count is neither
// judged nor printed.
const std::map<std::string, Aim> kAims = {
    {"json_vs_boost", {1.2}},
    {"move_search_us", {400}},
    {"battles_per_s", {400, true}},
    {"realtime_battles_per_s", {400, true}},
    {"frame_logic_ms", {1}},
    {"battle_frame_ms", {8}},
    {"boot_cpu_ms", {300}},
    {"screen_open_ms", {33}},
    {"screen_count", {0, false, true}},
    {"list_500_vs_50", {1.2}},
    {"list_500_open_ms", {50}},
    {"rss_mb", {150}},
    {"growth_kb_per_battle", {10}},
    {"wishing_wheel_open_ms", {50}},
    {"wishing_wheel_reveal_vs_idle", {1.2}},
    {"campaign_curve", {1, true}},
    {"earth_wheel_turning_vs_idle", {1.2}},
    {"slot_machine_rolling_vs_idle", {1.2}},
    {"rival_search_vs_empty", {3}},
    {"land_search_vs_empty", {3}},
    {"arena_top_vs_empty", {3}},
    {"arena_info_vs_empty", {3}},
    {"rename_vs_empty", {3}},
    {"routes_vs_empty", {3}},
    {"honest_p50_ms", {20}},
    {"call_beside_connections_ms", {5}},
    {"signed_call_beside_logins_vs_quiet", {2}},
    {"store_mb_after_logins", {10}},
};

/// Every long list of a screen has the same two aims: "<name>_500_open_ms" opens it with 500 rows, and
/// "<name>_500_vs_50" compares a frame of it with one of 50 rows.
const Aim kListOpenAim{50};
const Aim kListFrameAim{1.2};

// Exact keys win over the two suffixes. There is no default, so a new figure needs an entry here
// or a matching suffix.
const Aim& aimOf(const std::string& key) {
  if (const auto found = kAims.find(key); found != kAims.end()) return found->second;
  if (key.ends_with("_500_open_ms")) return kListOpenAim;
  if (key.ends_with("_500_vs_50")) return kListFrameAim;
  throw std::out_of_range("no aim for " + key);
}

class TimeCollector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also yield aggregate runs such as the mean, which would distort the median
      // taken later.
      if (run.run_type == Run::RT_Iteration) seconds.push_back(run.cpu_accumulated_time / run.iterations);
    }
  }

  std::vector<double> seconds;
};

}  // namespace

// Only presence counts: even an empty value turns measuring on.
bool IsMeasuring() { return std::getenv("VORN_BENCH") != nullptr; }

int Rounds(int count) { return IsMeasuring() ? count : 1; }

std::string BuildFile(const std::string& name) { return Driver::SourceRoot() + "/build/" + name; }

void Report(const std::string& key, double value, const std::string& note) {
  // Looked up before the early return, so that a key without an aim throws in a plain run too.
  const Aim& aim = aimOf(key);
  if (!IsMeasuring()) return;
  const bool met = aim.isMinimum ? value >= aim.limit : value <= aim.limit;
  const std::string line =
      aim.isCount ? fmt::format("{:<21}{:>5.0f}     {:<22}{}\n", key, value, "counted", note)
                  : fmt::format("{:<21}{:>8.2f}  {:<9}{:<5}{:<8}{}\n", key, value,
                                aim.isMinimum ? "at least" : "at most", aim.limit, met ? "met" : "MISSED", note);
  fmt::print("{}", line);
  std::ofstream(BuildFile("bench.txt"), std::ios::app) << line;

  const std::string path = BuildFile("bench.json");
  const JsonMap figures = JsonValue::Parse(Files::Read(path).value_or("{}")).AsMap();
  // Opening the stream empties the file, so the old figures must be read before this. Rounding
  // keeps three decimals: 1.23456 becomes 1.235.
  std::ofstream(path) << figures.Set(key, std::round(value * 1000) / 1000).ToJson() << '\n';
}

std::vector<double> RepeatedRatios(int repeats, const std::function<double()>& measureBoth) {
  std::vector<double> ratios;
  for (int repeat = 0; repeat < repeats; ++repeat) ratios.push_back(measureBoth());
  return ratios;
}

void ReportRatio(const std::string& key, const std::vector<double>& ratios, const std::string& note) {
  const std::string spread =
      fmt::format("{} repeats from {:.2f} to {:.2f}", ratios.size(), Percentile(ratios, 0), Percentile(ratios, 100));
  Report(key, Median(ratios), note.empty() ? spread : spread + "; " + note);
}

void Explain(const std::string& lines) {
  if (!IsMeasuring()) return;
  fmt::print("{}", lines);
  std::ofstream(BuildFile("bench.txt"), std::ios::app) << lines;
}

double Percentile(std::vector<double> values, int percent) {
  if (values.empty()) throw std::runtime_error("nothing was measured");
  std::sort(values.begin(), values.end());
  // The division rounds down and nothing is interpolated: of 7 values, 50 picks index 3, the
  // middle one; of 4 it picks index 1, the lower middle one. The percent must lie between 0 and
  // 100.
  return values[(values.size() - 1) * percent / 100];
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 50); }

double SecondsPerCall(const std::function<void()>& call) {
  auto* loop = benchmark::RegisterBenchmark("call", [&](benchmark::State& state) {
    for (auto _ : state) call();
  });
  if (IsMeasuring()) {
    loop->MinTime(0.2)->Repetitions(7);
  } else {
    loop->Iterations(1);
  }
  TimeCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector, "all");
  // The registered lambda refers to this call's arguments, so it must not outlive it or run again
  // in the next call.
  benchmark::ClearRegisteredBenchmarks();
  return Median(collector.seconds);
}

std::vector<double> InOwnProcess(const std::function<std::vector<double>()>& measure) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), std::fclose);
  if (!file) throw std::runtime_error("cannot make a temporary file");
  // Output still buffered here would be copied into the child and written twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    std::vector<double> results;
    // Turns an exception into a recorded failure, so the child still reaches _exit instead of
    // carrying on as a second test runner.
    EXPECT_NO_THROW(results = measure());
    for (const double result : results) std::fwrite(&result, sizeof result, 1, file.get());
    // _exit does not flush stdio, so without this the results could be lost.
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  int status = -1;
  waitpid(child, &status, 0);
  if (status != 0) throw std::runtime_error("the measuring process failed");

  // Parent and child share one file offset, which the child's writes left at the end.
  std::rewind(file.get());
  std::vector<double> results;
  for (double result = 0; std::fread(&result, sizeof result, 1, file.get()) == 1;) results.push_back(result);
  return results;
}

}  // namespace vorn
