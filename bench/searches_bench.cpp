// The sandbox's looks over all the players, beside many accounts that hold big settings, against the same looks in a
// store that holds nobody but the searcher.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

constexpr int kBigAccounts = 150;
constexpr size_t kSettingsBytes = 250 << 10;
constexpr int kSearches = 30;

struct Search {
  const char* key;
  std::function<JsonMap(SandboxCaller&)> send;
};

const Search kSearchesMeasured[] = {
    {"rival_search_vs_empty", [](SandboxCaller& caller) { return caller.Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2); }},
    {"land_search_vs_empty",
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 1000}});
     }},
    {"arena_top_vs_empty", [](SandboxCaller& caller) { return caller.Get(UrlConstant::GET_TOP_ALL_ARENA); }},
};

/// The median milliseconds of each search, from its request to its answer, with that many other players beside.
std::vector<double> searchMilliseconds(int others) {
  SandboxProcess sandbox;
  SandboxCaller searcher(sandbox);
  searcher.LogIn();
  for (int count = 0; count < others; ++count) {
    SandboxCaller other(sandbox);
    other.LogIn();
    const std::string id =
        other.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
    sandbox.PatchDocument("accounts", id + "_1", [](const JsonMap& account) {
      account.GetDictionary("setting").Set("notes", std::string(kSettingsBytes, 'n'));
    });
  }
  sandbox.Grant({{"ticket_arena", 1000}, {"battle_ticket", 1000}});
  std::vector<double> medians;
  for (const Search& search : kSearchesMeasured) {
    std::vector<double> times;
    for (int round = 0; round < Rounds(kSearches); ++round) {
      const auto start = std::chrono::steady_clock::now();
      const JsonMap answer = search.send(searcher);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      EXPECT_EQ(answer.GetInt("code"), 1) << search.key;
    }
    medians.push_back(Median(times));
  }
  return medians;
}

TEST(Bench, SearchesOverAllPlayers) {
  const std::vector<double> alone = searchMilliseconds(0);
  const std::vector<double> beside = searchMilliseconds(IsMeasuring() ? kBigAccounts : 2);
  for (size_t index = 0; index < alone.size(); ++index) {
    Report(kSearchesMeasured[index].key, beside[index] / alone[index],
           fmt::format("{:.1f} ms against {:.1f}", beside[index], alone[index]));
  }
  Explain(fmt::format("  the three searches beside {} accounts of {} KB of settings each, against the searcher alone\n",
                      kBigAccounts, kSettingsBytes >> 10));
}

}  // namespace
}  // namespace vorn
