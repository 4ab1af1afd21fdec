// Every command of the sandbox's route table beside very many accounts, lands and guilds, against the same beside a
// few; and an honest player's answers while another client repeats the costliest of them.

#include <fmt/format.h>
#include <gtest/gtest.h>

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
constexpr int kHonestRequests = 40;

double millisecondsOf(CrowdedSandbox& crowd, const RouteCall& call) {
  const auto start = std::chrono::steady_clock::now();
  Send(crowd.Player(), call);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST(Bench, RoutesBesideACrowd) {
  CrowdedSandbox few(kFewAccounts, kFewGuilds);
  CrowdedSandbox many(IsMeasuring() ? kManyAccounts : kFewAccounts + 2, IsMeasuring() ? kManyGuilds : kFewGuilds + 2);
  double worst = 0;
  std::vector<double> worstRatios;
  std::string worstNote;
  RouteCall costliest;
  double costliestMs = -1;
  for (const RouteCall& call : SweptCalls(few.Sandbox())) {
    std::vector<double> fewTimes, manyTimes;
    const std::vector<double> ratios = RepeatedRatios(Rounds(kRepeats), [&] {
      manyTimes.push_back(millisecondsOf(many, call));
      fewTimes.push_back(millisecondsOf(few, call));
      return manyTimes.back() / fewTimes.back();
    });
    if (Median(manyTimes) > costliestMs) {
      costliestMs = Median(manyTimes);
      costliest = call;
    }
    if (const double ratio = Median(ratios); ratio > worst) {
      worst = ratio;
      worstRatios = ratios;
      worstNote =
          fmt::format("{} {}: {:.2f} ms against {:.2f}", call.path,
                      call.fields.IsNullOrEmpty() ? "bare" : "with fields", Median(manyTimes), Median(fewTimes));
    }
  }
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
