// The rank rewards that the sandbox serves, each against the way its screen shows a row.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/json.h"
#include "engine/storage/files.h"
#include "guild/club_war/club_war_rows.h"
#include "modes/arena/arena_rows.h"
#include "modes/pve/ancient_treasure/acient_treasure_items.h"
#include "modes/pve/world_boss/world_boss_rows.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

/// How a screen shows one row of rank rewards: either the row's "rank" as a medal or number, or its text. A row stands
/// for the ranks after the row before it, up to its own "rank".
struct Rule {
  const char* screen;
  std::function<bool(int index, int rank)> showsRank;
  const char* textKey;
};

Rule byPosition(const char* screen, int rows) {
  return {screen, [rows](int index, int) { return index < rows; }, "des_rank"};
}

Rule byRank(const char* screen, int ranks, const char* textKey = "des_rank") {
  return {screen, [ranks](int, int rank) { return rank <= ranks; }, textKey};
}

/// The screens of the rank rewards, by the table and the place in it where the sandbox keeps them.
const std::map<std::string, Rule>& rules() {
  static const std::map<std::string, Rule> known = {
      {"club_war/award", byPosition("the club war's rewards", ClubWarTopClubReward::kRowsWithBadge)},
      {"arena/award/box_day", byRank("the arena's rewards", RewardItem::kMedals)},
      {"arena/award/box_week", byRank("the arena's rewards", RewardItem::kMedals)},
      {"arena_pvp/award/box_week", byRank("the live arena's rewards", RewardItem::kMedals)},
      {"acient_treasure/award", byRank("the ancient treasure's rewards", AcientTreasureRewardItem::kMedalRanks)},
      {"acient_treasure/award_all", byRank("the ancient treasure's rewards", AcientTreasureRewardItem::kMedalRanks)},
      {"world_boss/list_top", byRank("the world boss's rewards", WorldBossTopRewardItem::kMedals, "desc")},
      // Shows only the gift of each player's own place; a row is the first rank of those that it pays.
      {"tournament_ranking/top_config", {"the tournament's standings", [](int, int) { return true; }, ""}},
  };
  return known;
}

/// Lists of rows that each have a "rank" and a "gift", by where they are.
void findRankRewards(const JsonValue& value, const std::string& place, std::map<std::string, JsonList>& found) {
  if (value.IsMap()) {
    for (const auto& [key, inner] : value.AsMap()) findRankRewards(inner, place + "/" + key, found);
  } else if (value.IsList()) {
    const JsonList list = value.AsList();
    const auto isRankReward = [](const JsonValue& row) {
      return row.IsMap() && row.AsMap().ContainsKey("rank") && row.AsMap().ContainsKey("gift");
    };
    if (list.Count() > 0 && std::all_of(list.begin(), list.end(), isRankReward)) found[place] = list;
    for (const JsonValue& inner : list) findRankRewards(inner, place, found);
  }
}

bool names(const std::string& text, int rank) { return text.find(std::to_string(rank)) != std::string::npos; }

TEST(RewardTables, EveryRankRewardReadsAsItsScreenShowsIt) {
  std::map<std::string, JsonList> tables;
  for (const auto& file : std::filesystem::directory_iterator(Driver::SourceRoot() + "/sandbox/data/tables")) {
    if (file.path().extension() != ".json") continue;
    findRankRewards(JsonValue::Parse(*Files::Read(file.path())), file.path().stem(), tables);
  }
  ASSERT_GE(tables.size(), rules().size());
  for (const auto& [place, rows] : tables) {
    SCOPED_TRACE(place);
    const auto rule = rules().find(place);
    if (rule == rules().end()) {
      ADD_FAILURE() << "rank rewards that no screen is known to show";
      continue;
    }
    const Rule& screen = rule->second;
    int before = 0;
    const std::vector<JsonMap> all = rows.Maps();
    for (int index = 0; index < std::ssize(all); ++index) {
      const JsonMap& row = all[index];
      const int rank = row.GetInt("rank").Value();
      SCOPED_TRACE(fmt::format("{}, row {} of rank {}", screen.screen, index, rank));
      EXPECT_GT(rank, before) << "ranks go down the list";
      if (!*screen.textKey) {
        EXPECT_EQ(index == 0, rank == 1) << "the first row pays the first place";
      } else if (screen.showsRank(index, rank)) {
        EXPECT_EQ(rank, before + 1) << "a row that shows one number stands for that place alone";
      } else {
        const std::string text = row.GetString(screen.textKey);
        const bool last = index + 1 == std::ssize(all);
        EXPECT_TRUE(names(text, before + 1) && (last || names(text, static_cast<int>(rank))))
            << "\"" << text << "\" is to name the places from " << before + 1 << (last ? " on" : " to ") << rank;
      }
      before = rank;
    }
  }
}

}  // namespace
}  // namespace vorn
