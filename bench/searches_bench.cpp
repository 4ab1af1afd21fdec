// The sandbox's looks over all the players beside very many accounts, against the same looks beside a few.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/crowded_sandbox.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

constexpr int kFew = 10;
constexpr int kMany = 10'000;
/// A few of the many hold big settings as well, which a look over them all must not read.
constexpr int kBigEvery = 1000;
constexpr size_t kSettingsBytes = 250 << 10;
constexpr int kRequests = 15;
constexpr int kRepeats = 7;
/// What the searcher searches for: its own elo, and a land of this strength; and it renames itself, to a name that no
/// other player holds.
constexpr int kElo = 1000;
constexpr int kStrength = 1000;

struct Look {
  const char* key;
  std::function<JsonMap(SandboxCaller&)> send;
};

const Look kLooks[] = {
    {"rival_search_vs_empty", [](SandboxCaller& caller) { return caller.Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2); }},
    {"land_search_vs_empty",
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", kStrength}});
     }},
    {"arena_top_vs_empty", [](SandboxCaller& caller) { return caller.Get(UrlConstant::GET_TOP_ALL_ARENA); }},
    {"arena_info_vs_empty", [](SandboxCaller& caller) { return caller.Get(UrlConstant::GET_INFO_ARENA); }},
    {"rename_vs_empty",
     [](SandboxCaller& caller) {
       static int renames = 0;
       return caller.Signed(UrlConstant::USER_RENAME, {{"full_name", fmt::format("Renamed {}", ++renames)}});
     }},
};

/// Adds copies of the player and its land to a stopped sandbox's store, each with ids, a name and figures of its own.
void writeCopies(const std::string& file, int players, const JsonMap& account, const JsonMap& land) {
  StoreFile store(file);
  for (int copy = 1; copy < players; ++copy) {
    const std::string userId = std::to_string(500'000 + copy);
    const int landId = 500'000 + copy;
    const JsonMap player = account.Clone();
    player.GetDictionary("info").Set("user_id", userId).Set("full_name", "Crowd " + userId);
    if (copy % kBigEvery == 0) player.GetDictionary("setting").Set("notes", std::string(kSettingsBytes, 'n'));
    const JsonMap features = player.GetDictionary("features");
    features.GetDictionary("arena").Set("elo", kElo - 300 + copy * 37 % 600);
    features.Set("arena_pvp", JsonMap{{"elo", kElo - 200 + copy * 13 % 400}, {"streak_max", copy * 7 % 20}});
    features.GetDictionary("land_war").Set("lands", JsonList{landId});
    store.Add("accounts", userId + "_1", player);
    store.Add(
        "land_war", std::to_string(landId),
        land.Clone().Set("id", landId).Set("owner", userId + "_1").Set("pow", kStrength / 2 + copy * 53 % kStrength));
  }
  store.Commit();
}

/// A sandbox whose store holds the searcher and so many copies of another player, each with a land and a defence
/// team, at elos and strengths spread around what the searcher looks for, many of them equal. The copies are written
/// into the stopped sandbox's file, which it then opens as it would a store of an earlier run.
class Crowd {
 public:
  explicit Crowd(int players) : searcher_(sandbox_) {
    searcher_.LogIn();
    SandboxCaller model(sandbox_);
    model.LogIn();
    const std::string id =
        model.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
    const JsonMap account = sandbox_.ReadDocument("accounts", id + "_1");
    const JsonList lands = account.GetDictionary("features").GetDictionary("land_war").GetList("lands");
    const JsonMap land = sandbox_.ReadDocument("land_war", std::to_string(lands[0].ToInt().Value()));
    sandbox_.Kill();

    writeCopies(sandbox_.DataFolder() + "/sandbox.db", players, account, land);
    sandbox_.Restart();
    sandbox_.Grant({{"ticket_arena", 100'000}, {"battle_ticket", 100'000}, {"gem", 1'000'000}});
    EXPECT_EQ(searcher_.Signed(UrlConstant::USER_RENAME, {{"full_name", "Crowd 500001"}}).GetInt("code"), -2)
        << "a copy's name was free";
  }

  /// The median milliseconds of the look, from its request to its answer.
  double Milliseconds(const Look& look) {
    std::vector<double> times;
    for (int request = 0; request < Rounds(kRequests); ++request) {
      const auto start = std::chrono::steady_clock::now();
      const JsonMap answer = look.send(searcher_);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      EXPECT_EQ(answer.GetInt("code"), 1) << look.key;
    }
    return Median(times);
  }

 private:
  SandboxProcess sandbox_;
  SandboxCaller searcher_;
};

TEST(Bench, LooksOverAllPlayers) {
  Crowd few(kFew);
  Crowd many(IsMeasuring() ? kMany : kFew + 2);
  for (const Look& look : kLooks) {
    std::vector<double> fewTimes, manyTimes;
    const std::vector<double> ratios = RepeatedRatios(Rounds(kRepeats), [&] {
      fewTimes.push_back(few.Milliseconds(look));
      manyTimes.push_back(many.Milliseconds(look));
      return manyTimes.back() / fewTimes.back();
    });
    ReportRatio(look.key, ratios, fmt::format("{:.2f} ms against {:.2f}", Median(manyTimes), Median(fewTimes)));
  }
  Explain(fmt::format("  each look beside {} accounts, one in {} of them with {} KB of settings, against {}\n", kMany,
                      kBigEvery, kSettingsBytes >> 10, kFew));
}

}  // namespace
}  // namespace vorn
