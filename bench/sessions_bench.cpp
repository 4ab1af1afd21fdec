// An honest player's signed command beside a client that logs in again and again without a cookie and asks for token
// after token, against the same in a quiet sandbox; and what those logins leave in the store.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

// The full counts run only while measuring; otherwise ten logins and ten tokens exercise the same
// path.
constexpr int kLogins = 20'000;
constexpr int kTokens = 40'000;
constexpr int kHonestCalls = 200;

// Times the calls one after another and takes their median, so a few slow ones barely move the
// result. An answer with another code than 1 fails the test, yet its time still counts.
double honestCallMs(SandboxCaller& honest) {
  std::vector<double> times;
  for (int call = 0; call < Rounds(kHonestCalls); ++call) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(honest.Signed(UrlConstant::VORN_ALL_SERVER).GetInt("code"), 1);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

// Adds up each file whose name starts with "sandbox.db", so files kept beside the main one under a
// longer name count too. The divisor is 2^20: 3,145,728 bytes give 3.0.
double storeMegabytes(SandboxProcess& sandbox) {
  uintmax_t bytes = 0;
  for (const auto& file : std::filesystem::directory_iterator(sandbox.DataFolder())) {
    if (file.path().filename().string().starts_with("sandbox.db")) bytes += file.file_size();
  }
  return static_cast<double>(bytes) / (1 << 20);
}

TEST(Bench, SignedCallsBesideEndlessLoginsAndTokens) {
  SandboxProcess quiet;
  SandboxCaller quietPlayer(quiet);
  quietPlayer.LogIn();
  SandboxProcess flooded;
  SandboxCaller honest(flooded);
  honest.LogIn();
  // The flooder shares the honest player's sandbox, while the quiet player has a process of its
  // own.
  SandboxCaller flooder(flooded);
  const JsonMap account = flooder.LogIn();
  const std::string credentials = account.GetString("user_name") + "," + account.GetString("sys_pass");
  const double storeBefore = storeMegabytes(flooded);

  const int logins = IsMeasuring() ? kLogins : 10;
  for (int login = 0; login < logins; ++login) {
    // Declared inside the loop, so each login starts with an empty cookie and none carries over
    // from the login before.
    std::string noCookie;
    flooded.Http("/" + std::string(UrlConstant::VORN_LOGIN),
                 WebFields{{"type", "sys_login"}, {"token_id", credentials}}, noCookie);
  }
  const int tokens = IsMeasuring() ? kTokens : 10;
  for (int token = 0; token < tokens; ++token) flooder.Get(UrlConstant::TOKEN);
  // Read after both loops, so the size takes in whatever the token requests left as well as the
  // logins.
  const double storeAfter = storeMegabytes(flooded);

  std::vector<double> quietMs, floodedMs;
  // Each round times both sandboxes back to back, so a change in the machine's speed touches both
  // sides of the ratio. With 3 ms flooded and 2 ms quiet, a round gives 1.5.
  const std::vector<double> ratios = RepeatedRatios(Rounds(5), [&] {
    floodedMs.push_back(honestCallMs(honest));
    quietMs.push_back(honestCallMs(quietPlayer));
    return floodedMs.back() / quietMs.back();
  });
  ReportRatio("signed_call_beside_logins_vs_quiet", ratios,
              fmt::format("{:.2f} ms against {:.2f}, after {} logins without a cookie and {} tokens", Median(floodedMs),
                          Median(quietMs), logins, tokens));
  Report("store_mb_after_logins", storeAfter,
         fmt::format("{:.2f} MB before {} logins without a cookie", storeBefore, logins));
}

}  // namespace
}  // namespace vorn
