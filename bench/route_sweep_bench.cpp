// Every command of the sandbox's route table beside very many accounts, lands and guilds, against the same beside a
// few; and an honest player's answers while another client repeats the costliest of them.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/crowded_sandbox.h"

namespace vorn {
namespace {

constexpr int kFewAccounts = 10;
constexpr int kFewGuilds = 6;
constexpr int kManyAccounts = 10'000;
constexpr int kManyGuilds = 6'000;
constexpr int kRepeats = 5;
/// How many of the slowest routes are measured again, and how often.
constexpr size_t kRemeasured = 8;
constexpr int kRepeatsOfTheSlowest = 25;
constexpr int kHonestRequests = 40;

double millisecondsOf(CrowdedSandbox& crowd, const RouteCall& call) {
  const auto start = std::chrono::steady_clock::now();
  Send(crowd.Player(), call);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST(Bench, RoutesBesideACrowd) {
  CrowdedSandbox few(kFewAccounts, kFewGuilds);
  CrowdedSandbox many(IsMeasuring() ? kManyAccounts : kFewAccounts + 2, IsMeasuring() ? kManyGuilds : kFewGuilds + 2);
  struct Measured {
    RouteCall call;
    std::vector<double> ratios;
    double manyMs = 0, fewMs = 0;
    double Ratio() const { return Median(ratios); }
  };
  const auto measure = [&](const RouteCall& call, int repeats) {
    std::vector<double> fewTimes, manyTimes;
    Measured measured{.call = call, .ratios = RepeatedRatios(Rounds(repeats), [&] {
                                      manyTimes.push_back(millisecondsOf(many, call));
                                      fewTimes.push_back(millisecondsOf(few, call));
                                      return manyTimes.back() / fewTimes.back();
                                    })};
    measured.manyMs = Median(manyTimes);
    measured.fewMs = Median(fewTimes);
    return measured;
  };
  std::vector<Measured> sweep;
  for (const RouteCall& call : SweptCalls(few.Sandbox())) sweep.push_back(measure(call, kRepeats));
  const RouteCall costliest =
      std::ranges::max_element(sweep, {}, [](const Measured& each) { return each.manyMs; })->call;
  const double costliestMs =
      std::ranges::max_element(sweep, {}, [](const Measured& each) { return each.manyMs; })->manyMs;
  // Most commands answer within a millisecond, where one slow moment of a busy machine makes a ratio of several, so
  // the routes that the sweep found slowest are measured again, longer, and the worst of those is the figure.
  std::ranges::stable_sort(sweep, std::greater{}, &Measured::Ratio);
  Measured worst;
  for (size_t index = 0; index < std::min(sweep.size(), kRemeasured); ++index) {
    Measured again = measure(sweep[index].call, kRepeatsOfTheSlowest);
    if (worst.ratios.empty() || again.Ratio() > worst.Ratio()) worst = std::move(again);
  }
  const std::string worstNote =
      fmt::format("{} {}: {:.2f} ms against {:.2f}", worst.call.path,
                  worst.call.fields.IsNullOrEmpty() ? "bare" : "with fields", worst.manyMs, worst.fewMs);
  const std::vector<double>& worstRatios = worst.ratios;
  ReportRatio("routes_vs_empty", worstRatios, worstNote);

  // The honest player asks for the start-up data while another client repeats the costliest look. Both reach the
  // sandbox over the one line of its test control, which carries one order at a time, so they take turns on it as a
  // single-threaded server takes its requests, in the order in which they come: the greedy client sends its next look
  // only once a waiting honest request has been answered.
  std::mutex line;
  std::atomic<bool> done = false, honestWaits = false;
  SandboxCaller greedy(many.Sandbox()), honest(many.Sandbox());
  greedy.LogIn();
  honest.LogIn();
  std::thread repeater([&] {
    while (!done) {
      while (honestWaits && !done) std::this_thread::yield();
      const std::scoped_lock taken(line);
      if (!done) Send(greedy, costliest);
    }
  });
  std::vector<double> times;
  for (int request = 0; request < Rounds(kHonestRequests); ++request) {
    const auto start = std::chrono::steady_clock::now();
    {
      honestWaits = true;
      const std::scoped_lock taken(line);
      honest.Get(UrlConstant::GET_INFO_ARENA);
      honestWaits = false;
    }
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  done = true;
  repeater.join();
  Report("honest_p50_ms", Median(times),
         fmt::format("beside {} repeated, {:.2f} ms each", costliest.path, costliestMs));
  Explain(fmt::format("  every command of the route table beside {} accounts and {} guilds, against {} and {}\n",
                      kManyAccounts, kManyGuilds, kFewAccounts, kFewGuilds));
}

}  // namespace
}  // namespace vorn
