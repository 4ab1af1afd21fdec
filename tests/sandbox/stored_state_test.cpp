// What an account keeps across the turn of a day, a week or a month, and what a look over all the players reads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "core/constants/url_constant.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

constexpr int64_t kDay = 24 * 3600;
/// A Wednesday in the middle of a month, far from any turn.
constexpr double kMidMonth = 1'900'000'000;
/// Past the turn of the day, the week and the month.
constexpr int64_t kPastEveryTurn = 40 * kDay;

int64_t dayOf(double time) { return static_cast<int64_t>(time) / kDay; }

int64_t monthOf(double time) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{dayOf(time)}}};
  return (static_cast<int>(date.year()) - 1970) * 12 + static_cast<int>(static_cast<unsigned>(date.month())) - 1;
}

JsonMap child(const JsonMap& parent, const std::string& key) {
  if (!parent.Get(key).IsMap()) parent.Set(key, JsonMap::New());
  return parent.GetDictionary(key);
}

struct Player {
  explicit Player(SandboxProcess& sandbox) : caller(sandbox) {
    caller.LogIn();
    userId = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  }
  std::string Id() const { return userId + "_1"; }

  SandboxCaller caller;
  std::string userId;
};

class SandboxPeriods : public testing::Test {
 protected:
  SandboxPeriods() {
    sandbox.clock = [this] { return now; };
  }

  JsonMap landInfo() { return player.caller.Get(UrlConstant::GET_INFO_LAND_WAR).GetDictionary("data"); }
  std::vector<int> landIds() {
    std::vector<int> ids;
    for (const JsonMap& land : landInfo().GetList("land").Maps()) ids.push_back(land.GetInt("id").Value());
    return ids;
  }
  int freeSearches() { return landInfo().GetDictionary("find").GetInt("turn_free").Value(); }
  int landsMade() { return sandbox.ReadDocument("sandbox", "counters").GetInt("land_war_land").Value(); }
  JsonMap checkIn() { return player.caller.Get(UrlConstant::GET_DATA_CHECK_IN); }

  double now = kMidMonth;
  SandboxProcess sandbox;
  Player player{sandbox};
};

TEST_F(SandboxPeriods, NoFeaturesRecordOfAPeriodMeetsItsLastingRecordWhenThePeriodTurns) {
  const std::vector<std::string> commands = sandbox.Order({{"op", "get_commands"}}).GetStringArray("paths");
  const auto askEveryCommand = [&] {
    for (const std::string& path : commands) player.caller.Get(path);
  };
  askEveryCommand();
  // Beside each record of a period that the features have kept, a lasting record of the same name.
  std::map<std::string, int64_t> periods;
  sandbox.PatchAccount([&](const JsonMap& account) {
    for (const auto& [name, entry] : account.GetDictionary("periods")) {
      periods[name] = entry.AsMap().GetLong("number").Value();
      child(child(account, "features"), name).Set("lasting", true);
      child(entry.AsMap(), "state").Set("of_the_period", true);
    }
  });
  ASSERT_THAT(periods, testing::Contains(testing::Key("land_war")));
  ASSERT_THAT(periods, testing::Contains(testing::Key("check_in")));

  now += kPastEveryTurn;
  askEveryCommand();
  const JsonMap account = sandbox.ReadAccount();
  int turned = 0;
  for (const auto& [name, number] : periods) {
    EXPECT_TRUE(account.GetDictionary("features").GetDictionary(name).GetBool("lasting")) << name;
    if (account.GetDictionary("periods").GetDictionary(name).GetLong("number") == number) continue;
    ++turned;
    EXPECT_FALSE(PeriodRecord(account, name).GetBool("of_the_period")) << name;
  }
  EXPECT_GT(turned, 0);
}

TEST_F(SandboxPeriods, TheLandWarKeepsItsLandsAndGivesTheNewDaysSearches) {
  const std::vector<int> lands = landIds();
  const int made = landsMade();
  const int most = freeSearches();
  ASSERT_EQ(player.caller.Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 1000}}).GetInt("code"), 1);
  EXPECT_EQ(freeSearches(), most - 1);

  now += kDay;
  EXPECT_EQ(landIds(), lands);
  EXPECT_EQ(freeSearches(), most);
  EXPECT_EQ(landsMade(), made) << "no land was opened in place of the player's own";
}

TEST_F(SandboxPeriods, TheCheckInKeepsItsVersionIntoTheNextMonth) {
  sandbox.PatchAccount([](const JsonMap& account) {
    child(account, "features").Set("check_in", JsonMap{{"version", 1}});
  });
  ASSERT_EQ(player.caller.Signed(UrlConstant::GET_GIFT_CHECK_IN).GetInt("code"), 1);
  EXPECT_EQ(checkIn().GetDictionary("data").GetInt("total"), 1);

  now += kPastEveryTurn;
  EXPECT_EQ(checkIn().GetDictionary("data").GetInt("total"), 0);
  ASSERT_EQ(player.caller.Signed(UrlConstant::GET_GIFT_CHECK_IN).GetInt("code"), 1);
  const JsonMap answer = checkIn();
  EXPECT_EQ(answer.GetInt("code"), 1) << "the account is still on the first version";
  EXPECT_EQ(answer.GetDictionary("data").GetInt("total"), 1);
}

/// As accounts were stored while a feature's record of a period lay in its lasting record, with the period's number
/// alone under "periods": read on the same day and month, or on later ones.
TEST_F(SandboxPeriods, AnAccountStoredWithItsPeriodsInItsLastingRecordsKeepsThem) {
  const std::vector<int> lands = landIds();
  const int made = landsMade();
  const int most = freeSearches();
  const auto storeTheOldWay = [&](int64_t daysAgo) {
    sandbox.PatchAccount([&](const JsonMap& account) {
      const JsonMap features = child(account, "features");
      child(features, "land_war").Set("searches", 2);
      features.Set("check_in", JsonMap{{"version", 1}, {"total", 3}, {"last_day", dayOf(now) - 1}});
      child(account, "periods")
          .Set("land_war", dayOf(now) - daysAgo)
          .Set("check_in", monthOf(now - static_cast<double>(daysAgo * kDay)));
    });
  };

  storeTheOldWay(0);
  EXPECT_EQ(landIds(), lands);
  EXPECT_EQ(freeSearches(), most - 2);
  EXPECT_EQ(checkIn().GetDictionary("data").GetInt("total"), 3);

  storeTheOldWay(kPastEveryTurn / kDay);
  EXPECT_EQ(landIds(), lands);
  EXPECT_EQ(freeSearches(), most);
  const JsonMap answer = checkIn();
  EXPECT_EQ(answer.GetInt("code"), 1);
  EXPECT_EQ(answer.GetDictionary("data").GetInt("total"), 0);
  // Read again, now that the new period's records have been made.
  EXPECT_EQ(landIds(), lands);
  EXPECT_EQ(checkIn().GetInt("code"), 1);
  EXPECT_EQ(landsMade(), made);
}

/// The three looks over all the players find what a reading of every whole account would, beside accounts with big
/// settings, and change none of them.
TEST(SandboxSearches, FindWhatTheWholeAccountsSayAndLeaveThemAsTheyWere) {
  SandboxProcess sandbox;
  Player searcher(sandbox);
  std::vector<Player> others;
  others.reserve(5);
  for (int count = 0; count < 5; ++count) others.emplace_back(sandbox);
  std::vector<std::string> lands;
  for (const Player& other : others) {
    const JsonMap account = sandbox.ReadDocument("accounts", other.Id());
    lands.push_back(std::to_string(
        account.GetDictionary("features").GetDictionary("land_war").GetList("lands")[0].ToInt().Value()));
  }
  // The elo of each in the arena, far above the sandbox's own players, the first's and the fifth's equal; the third
  // keeps no defence team.
  const int elos[] = {3100, 3030, 3010, 2970, 3100};
  // The strength of each one's guarded land: the first is shielded, the third no longer holds its land, and the fifth
  // no longer owns the main pet of its defence.
  const int64_t pows[] = {1000, 1010, 1003, 1010, 1001};
  for (size_t index = 0; index < others.size(); ++index) {
    sandbox.PatchDocument("accounts", others[index].Id(), [&](const JsonMap& account) {
      account.GetDictionary("setting").Set("notes", std::string(250 << 10, 'n'));
      const JsonMap features = account.GetDictionary("features");
      features.GetDictionary("arena").Set("elo", elos[index]);
      // Level 5, which the rival's record shows.
      account.GetDictionary("items").Set("exp", 1000);
      if (index == 2) {
        features.GetDictionary("arena").Remove("defence");
        features.GetDictionary("land_war").Set("lands", JsonList::New());
      }
    });
    sandbox.PatchDocument("land_war", lands[index], [&](const JsonMap& document) {
      document.Set("pow", pows[index]);
      if (index == 0) document.Set("shield", JsonMap{{"until", int64_t{4'000'000'000}}});
      if (index == 4) document.GetDictionary("defense").Set("main", 999999);
    });
  }
  sandbox.PatchAccount(
      [](const JsonMap& account) { account.GetDictionary("features").GetDictionary("arena").Set("elo", 3000); });
  sandbox.Grant({{"battle_ticket", 10}});
  const auto stored = [&] {
    std::string all;
    for (size_t index = 0; index < others.size(); ++index) {
      all += sandbox.ReadDocument("accounts", others[index].Id()).ToJson();
      all += sandbox.ReadDocument("land_war", lands[index]).ToJson();
    }
    return all;
  };
  // What the second shows of itself in the arena, read from its whole account.
  const JsonMap ownInfo = others[1].caller.Get(UrlConstant::GET_INFO_ARENA).GetDictionary("data").GetDictionary("info");
  const JsonMap ownAccount = sandbox.ReadDocument("accounts", others[1].Id());
  const std::string before = stored();

  const auto rival = [&] { return searcher.caller.Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2).GetDictionary("data"); };
  // 3030 and 2970 are as close to 3000 as each other: the one made first wins, unless it was the last rival.
  const JsonMap first = rival();
  const JsonMap whole{{"is_boss", 0},
                      {"line_up", ownInfo.GetDictionary("line_up")},
                      {"full_name", ownAccount.GetDictionary("info").GetString("full_name")},
                      {"user_id", others[1].Id()},
                      {"level", 5},
                      {"avatar_id", ownAccount.GetDictionary("info").GetInt("avatar_id")},
                      {"elo", 3030},
                      {"power_point", ownInfo.GetInt("power_point")}};
  ASSERT_GT(whole.GetDictionary("line_up").Count(), 1);
  ASSERT_GT(whole.GetInt("power_point"), 0);
  EXPECT_EQ(first.ToJson(), whole.ToJson());
  // The battle against it ends, as its report would end it; a find sent again while it is open would name it again.
  sandbox.PatchAccount([&](const JsonMap& account) {
    account.GetDictionary("features").GetDictionary("arena").Set("recent_rival", others[1].Id());
    account.GetDictionary("features").GetDictionary("open_battles").Remove("arena");
  });
  EXPECT_EQ(rival().GetString("user_id"), others[3].Id());

  const JsonMap found = searcher.caller.Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 1000}}).GetDictionary("data");
  EXPECT_EQ(std::to_string(found.GetDictionary("land").GetInt("id").Value()), lands[1])
      << "the closest open land made first";
  // Its defence as the owner's whole account holds it, the guardian too.
  const JsonMap defence = found.GetDictionary("land").GetDictionary("defense_team");
  EXPECT_EQ(defence.GetDictionary("main").GetInt("id"), 5005) << defence.ToJson();
  EXPECT_EQ(defence.GetDictionary("guardian").GetInt("guardian_id"), 1) << defence.ToJson();

  std::vector<std::pair<int, std::string>> ranking;
  for (const Player* player : {&searcher, &others[0], &others[1], &others[2], &others[3], &others[4]}) {
    const JsonMap arena =
        sandbox.ReadDocument("accounts", player->Id()).GetDictionary("features").GetDictionary("arena");
    ranking.emplace_back(arena.GetInt("elo"), player->userId);
  }
  std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const auto shown = [&](const JsonList& rows) {
    std::vector<std::pair<int, std::string>> first;
    for (const JsonMap& row : rows.Maps()) {
      if (first.size() < ranking.size()) first.emplace_back(row.GetInt("elo"), row.GetString("user_id"));
    }
    return first;
  };
  EXPECT_EQ(shown(searcher.caller.Get(UrlConstant::GET_TOP_ALL_ARENA).GetDictionary("data").GetList("top_all")),
            ranking);
  const JsonMap arena = searcher.caller.Get(UrlConstant::GET_INFO_ARENA).GetDictionary("data");
  EXPECT_EQ(shown(arena.GetList("top")), ranking);
  const auto searcherPlace = std::ranges::find(ranking, searcher.userId, &std::pair<int, std::string>::second);
  EXPECT_EQ(arena.GetInt("rank"), searcherPlace - ranking.begin() + 1);

  EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace vorn
