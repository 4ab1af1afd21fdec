// The ancient treasure: six lines of floors, one for each element. Each weekly season opens some of them, and the
// player chooses one for the season and climbs it with lives: a lost battle costs one, and tickets buy more. The floor
// reached on each line stays from season to season.

#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"
#include "sandbox/features/quick_pass.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "acient_treasure";
constexpr const char* kBranches = "fwetld";
constexpr int kBranchCount = 6;
constexpr int kStartingLives = 3;
/// Every floor's turn limit ("limit_turn" of the table) times the longest turn.
constexpr double kLongestBattle = 30 * kLongestTurn;
/// A season runs through its week but for the last hour.
constexpr int64_t kSeasonLength = kWeek - kHour;

JsonMap table() { return TableMap(kMode); }
JsonList floors() { return table().GetList("floors"); }

int floorsOf(const std::string& branch) {
  int count = 0;
  for (const JsonMap& floor : floors().Maps()) count += floor.GetString("branch") == branch ? 1 : 0;
  return count;
}

JsonMap floorOf(const std::string& branch, int node) {
  for (const JsonMap& floor : floors().Maps()) {
    if (floor.GetString("branch") == branch && floor.GetInt("node") == node) return floor;
  }
  return {};
}

int64_t seasonStart(int week) { return EndOfThisWeek() - kWeek + int64_t{week - ThisWeek()} * kWeek; }

/// The branches that a week's season opens, in turn.
JsonList openBranches(int week) {
  const JsonList open = JsonList::New();
  for (int i = 0; i < table().GetInt("open_branches"); ++i) {
    open.Add(std::string(1, kBranches[(week + i) % kBranchCount]));
  }
  return open;
}

bool seasonRuns() { return Now() < seasonStart(ThisWeek()) + kSeasonLength; }

/// The floor reached on each line: the next one to fight.
JsonMap nodesOf(const Account& player) {
  const JsonMap nodes = ChildMap(player.State(kMode), "node");
  for (int i = 0; i < kBranchCount; ++i) {
    const std::string branch(1, kBranches[i]);
    if (!nodes.ContainsKey(branch)) nodes.Set(branch, 1);
  }
  return nodes;
}

/// This season's choice, lives and boosts; empty until a branch has been chosen.
JsonMap seasonOf(const Account& player) { return player.StateFor("acient_season", ThisWeek()); }

JsonList boostsOf(const JsonMap& season) {
  const JsonMap bought = season.GetDictionary("boosts");
  const JsonList items = JsonList::New();
  for (const JsonMap& item : table().GetList("item_bonus").Maps()) {
    items.Add(item.Clone().Set("bought", bought.GetBool(item.GetString("key"))));
  }
  return items;
}

/// The table's climbers of the branch with the player among them, by the floor reached.
JsonList rankingWith(const Account& player, const std::string& branch) {
  std::vector<JsonMap> rows;
  for (const JsonMap& row : table().GetList("top").Maps()) rows.push_back(row.Clone());
  const JsonMap season = seasonOf(player);
  if (season.GetString("branch") == branch) {
    rows.push_back(JsonMap{{"full_name", player.Name()},
                           {"club_name", player.Info().GetString("club_name")},
                           {"node", nodesOf(player).GetInt(branch) - 1},
                           {"server_id", player.ServerId()}});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const JsonMap& a, const JsonMap& b) { return a.GetInt("node") > b.GetInt("node"); });
  const JsonList ranking = JsonList::New();
  for (size_t i = 0; i < rows.size(); ++i) ranking.Add(rows[i].Set("top", static_cast<int>(i + 1)));
  return ranking;
}

int rankOf(const Account& player, const std::string& branch) {
  for (const JsonMap& row : rankingWith(player, branch).Maps()) {
    if (row.GetString("full_name") == player.Name()) return row.GetInt("top").Value();
  }
  return 0;
}

JsonMap describeSeason(const Account& player) {
  const JsonMap season = seasonOf(player);
  const std::string branch = season.GetString("branch");
  const int rank = rankOf(player, branch);
  return JsonMap{{"branch", branch},
                 {"price_life", table().GetInt("price_life")},
                 {"rank", rank},
                 {"rank_all", rank},
                 {"item_bonus", boostsOf(season)},
                 {"life", season.GetInt("life")}};
}

JsonValue bossTable(Request&) { return floors(); }

JsonValue treasureInfo(Request& request) {
  const Account player = request.Player();
  const int week = ThisWeek();
  const JsonMap data{
      {"node", nodesOf(player)},
      {"start", JsonMap{{"now", seasonStart(week)}, {"next", seasonStart(week + 1)}}},
      {"end", JsonMap{{"now", seasonStart(week) + kSeasonLength}, {"next", seasonStart(week + 1) + kSeasonLength}}},
      {"allow", openBranches(week)}};
  if (seasonOf(player).ContainsKey("branch")) data.Set("season", describeSeason(player));
  return data;
}

JsonValue chooseBranch(Request& request) {
  const Account player = request.Player();
  const JsonMap season = seasonOf(player);
  const std::string branch = request.Text("branch");
  Require(seasonRuns() && !season.ContainsKey("branch"), "already_chosen");
  Require(openBranches(ThisWeek()).Contains(branch) && floorsOf(branch) > 0, "branch_closed");
  season.Set("branch", branch).Set("life", kStartingLives);
  return JsonMap{{"season", describeSeason(player)}};
}

JsonMap chosenSeason(const Account& player) {
  const JsonMap season = seasonOf(player);
  Require(seasonRuns() && season.ContainsKey("branch"), "no_branch");
  return season;
}

JsonValue buyBoost(Request& request) {
  const Account player = request.Player();
  const JsonMap season = chosenSeason(player);
  const std::string key = request.Text("item");
  const JsonMap item = RequireRow(table().GetList("item_bonus"), "key", key);
  const JsonMap bought = ChildMap(season, "boosts");
  Require(!bought.GetBool(key), "already_bought");
  player.Charge(item.GetString("type"), item.GetInt("cost"));
  bought.Set(key, true);
  return JsonMap{{"item_bonus", boostsOf(season)}, {"gem", player.Count("gem")}};
}

JsonValue buyLives(Request& request) {
  const Account player = request.Player();
  const JsonMap season = chosenSeason(player);
  const int quantity = request.Quantity("quantity", 99);
  player.Charge("battle_ticket", int64_t{quantity} * table().GetInt("price_life"));
  return JsonMap{{"life", Increase(season, "life", quantity)}};
}

/// What a battle is fought for: the chosen branch's next floor.
JsonMap nextFight(const Account& player, const std::string& branch) {
  return JsonMap{{"branch", branch}, {"node", nodesOf(player).GetInt(branch)}};
}

/// A lost battle costs a life of the season that it was fought in, if any is left, and the boosts bought for it.
void loseFloor(const Account& player, const JsonValue& fight) {
  const JsonMap season = seasonOf(player);
  if (season.GetString("branch") != fight.AsMap().GetString("branch")) return;
  season.Remove("boosts");
  if (season.GetInt("life") > 0) Increase(season, "life", -1);
}

/// A battle needs a life to lose, as the lobby offers it, once the one before it that was never reported has been lost.
/// Refused, the start loses nothing: that battle is lost by its time bound.
JsonValue startFloor(Request& request) {
  const Account player = request.Player();
  const std::string branch = chosenSeason(player).GetString("branch");
  OpenBattle(request, kMode, nextFight(player, branch));
  Require(seasonOf(player).GetInt("life") > 0, "no_life");
  return JsonMap::New();
}

/// A battle of the chosen branch's next floor, after its start, once; a quick pass pays with its ticket instead, and
/// loses a battle started and never reported. A win pays the floor and moves on; a loss costs a life, if any is left.
JsonValue endFloor(Request& request) {
  const Account player = request.Player();
  const JsonMap season = chosenSeason(player);
  const std::string branch = request.Text("branch");
  Require(branch == season.GetString("branch"));
  const JsonMap nodes = nodesOf(player);
  const JsonMap floor = floorOf(branch, nodes.GetInt(branch).Value());
  Require(static_cast<bool>(floor), "branch_finished");
  const JsonMap fight = nextFight(player, branch);
  if (request.Bool("fast_battle")) {
    LoseUnreportedBattle(player, kMode);
    ChargeQuickPass(player, "acient", TeamPower(QuickPassTeam(player, request)), floor.GetInt("pass_pow"));
  } else {
    EndBattle(player, kMode, fight);
  }
  Raise(player, {Signal::kBattlePlayed, "acient"});
  JsonMap gift = JsonMap::New();
  if (request.Int("win") >= 1) {
    season.Remove("boosts");
    gift = player.Grant(floor.GetDictionary("gift").Clone());
    Increase(nodes, branch);
    Raise(player, {Signal::kBattleWon, "acient"});
  } else {
    loseFloor(player, fight);
  }
  return JsonMap{{"gift", gift}, {"node", nodes.GetInt(branch)}, {"life", season.GetInt("life")}};
}

JsonValue ranking(Request& request) {
  const Account player = request.Player();
  const std::string branch = request.Text("branch");
  const JsonList rows = rankingWith(player, branch);
  return JsonMap{{"top", rows}, {"top_all", rows}};
}

JsonValue rewards(Request& request) {
  const int rank = rankOf(request.Player(), request.Text("branch"));
  return JsonMap{{"rank", rank},
                 {"rank_all", rank},
                 {"award", table().GetList("award")},
                 {"award_all", table().GetList("award_all")}};
}

/// The first account chooses the first branch that this week opens, as its choice would: for the examples of what a
/// season sells.
const TestOrder kBranchChosen{
    "acient_branch_chosen", [](const RealtimeObject&, const RealtimeObject&) {
      seasonOf(FirstAccount()).Set("branch", openBranches(ThisWeek())[0].ToString()).Set("life", kStartingLives);
    }};
const JsonMap kSeasonChosen{{"op", "acient_branch_chosen"}};

const ReportedMode kReported{kMode,
                             UrlConstant::START_GAME_ACIENT_TREASURE,
                             UrlConstant::END_GAME_ACIENT_TREASURE,
                             {.longestBattle = kLongestBattle, .loss = loseFloor}};
const Routes kRoutes{
    Get(UrlConstant::CONFIG_ACIENT_TREASURE_VER_2, bossTable),
    Get(UrlConstant::GET_INFO_ACIENT_TREASURE_V2, treasureInfo),
    Signed(UrlConstant::ON_CHOOSE_BRANCH_ACIENT_TREASURE, chooseBranch),
    Signed(UrlConstant::ON_BUY_ITEM_ACIENT_TREASURE, buyBoost)
        .Within(BodyBytes::kText)
        .Spends({{"item", "buff_main"}}, kSeasonChosen),
    Signed(UrlConstant::BUY_LIFE_ACIENT_TREASURE_VER_2, buyLives).Spends({{"quantity", 1}}, kSeasonChosen),
    Signed(UrlConstant::START_GAME_ACIENT_TREASURE, startFloor),
    Signed(UrlConstant::END_GAME_ACIENT_TREASURE, endFloor)
        .Within(BodyBytes::kBattleResult)
        .SpendsWithoutExample(kStartedFirst),
    Signed(UrlConstant::ON_GET_TOP_ACIENT_TREASURE, ranking),
    Post(UrlConstant::ON_GET_CONFIG_AWARD_ACIENT_TREASURE, rewards),
};

}  // namespace
}  // namespace vorn::sandbox
