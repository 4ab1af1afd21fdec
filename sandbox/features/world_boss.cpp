// The world boss: every player of the server attacks the same eleven bosses of the week, whose hit points live in one
// document. "FightWorldBoss" checks the entries and tickets and opens a match against the boss, "worldboss/startgame"
// charges them, the battle host records the damage of a charged match when it ends, and "worldboss/endgame" pays for it
// once.

#include <algorithm>
#include <limits>

#include "battle/rules/rule_terms.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/boss_models.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/battles/seat_team_rules.h"
#include "sandbox/feature.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "world_boss";
constexpr int kNodes = 11;
constexpr int kUnranked = 999999;
constexpr int kWeeksPerSeason = 4;
/// The week's fights close an hour before it ends; the ranking is then final.
constexpr int64_t kClosingGap = kHour;

int64_t weekStart() { return EndOfThisWeek() - kWeek; }
int64_t weekEnd() { return EndOfThisWeek() - kClosingGap; }
int seasonOf(int week) { return week / kWeeksPerSeason + 1; }

/// The windows of the three boss slots: nodes 1 to 5 from the start, 6 to 10 from the third day, 11 from the sixth.
JsonMap slotWindow(int slot) {
  static constexpr int64_t kOpening[] = {0, 2 * kDay, 5 * kDay};
  return {{"start", weekStart() + kOpening[slot - 1]}, {"end", weekEnd()}};
}
int slotOf(int node) { return node <= 5 ? 1 : node <= 10 ? 2 : 3; }
bool isOpen(int node) { return Now() >= slotWindow(slotOf(node)).GetLong("start"); }
bool isWeekRunning() { return Now() >= weekStart() && Now() < weekEnd(); }

JsonMap nodeRecord(int node) { return RequireRow(TableMap(kMode).GetList("nodes"), "node", node); }
int64_t maxHpOf(int node) { return nodeRecord(node).GetLong("hp").Value(); }

/// The bosses of the week as every player sees them.
JsonMap weekDocument() {
  const JsonMap week = Document(kMode, "week_" + std::to_string(ThisWeek()));
  const JsonMap hp = ChildMap(week, "hp");
  for (int node = 1; node <= kNodes; ++node) {
    if (!hp.ContainsKey(std::to_string(node))) hp.Set(std::to_string(node), maxHpOf(node));
  }
  return week;
}
int64_t hpOf(const JsonMap& week, int node) { return week.GetDictionary("hp").GetLong(std::to_string(node)).Value(); }

/// The first living boss among the opened slots; the last opened one once they have all fallen.
int currentNode(const JsonMap& week) {
  int node = 1;
  while (node < kNodes && (hpOf(week, node) <= 0) && isOpen(node + 1)) ++node;
  return node;
}

JsonMap stateOf(const Account& player) { return player.StateFor(kMode, ThisWeek()); }
/// The day's entries that the player has used.
constexpr const char* kEntries = "world_boss_entries";
JsonMap entriesOf(const Account& player) { return player.DailyState(kEntries); }

int entriesLeft(const Account& player) {
  const JsonMap table = TableMap(kMode);
  return std::max<int>(0, static_cast<int>(table.GetInt("free_entries") + table.GetInt("paid_entries") -
                                           entriesOf(player).GetInt("used")));
}
/// The free entries come first; the others cost tickets.
int costOfNextEntry(const Account& player) {
  const JsonMap table = TableMap(kMode);
  return entriesOf(player).GetInt("used") < table.GetInt("free_entries") ? 0 : table.GetInt("cost_turn").Value();
}

/// The table's stand-ins with the player among them once it has hit the boss this week, by damage.
JsonList rankingWith(const Account& player) {
  std::vector<JsonMap> rows;
  for (const JsonMap& row : TableMap(kMode).GetList("top").Maps()) rows.push_back(row.Clone());
  const auto damage = stateOf(player).GetLong("damage");
  if (damage > 0) {
    rows.push_back(JsonMap{
        {"full_name", player.Name()}, {"club_name", ""}, {"total_damage", damage}, {"user_id", player.UserId()}});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const JsonMap& a, const JsonMap& b) {
    return a.GetLong("total_damage") > b.GetLong("total_damage");
  });
  const JsonList ranking = JsonList::New();
  for (size_t i = 0; i < rows.size(); ++i) ranking.Add(rows[i].Set("top", static_cast<int>(i + 1)));
  return ranking;
}

int rankOf(const Account& player, const JsonList& ranking) {
  for (const JsonMap& row : ranking.Maps()) {
    if (row.GetString("user_id") == player.UserId()) return row.GetInt("top").Value();
  }
  return kUnranked;
}

/// The damage tiers reached, counted from the last (smallest) one.
int damageTiersReached(int64_t damage) {
  int reached = 0;
  for (const JsonMap& tier : TableMap(kMode).GetList("list_damage").Maps()) {
    if (damage >= tier.GetLong("damage")) ++reached;
  }
  return reached;
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonMap week = weekDocument();
  const JsonMap table = TableMap(kMode);
  const JsonList config = JsonList::New();
  const JsonList bosses = JsonList::New();
  for (int node = 1; node <= kNodes; ++node) {
    const JsonMap record = nodeRecord(node);
    config.Add(JsonMap{
        {"boss_id", record.GetInt("boss_id")}, {"star", record.GetInt("star")}, {"level", record.GetInt("level")}});
    const int64_t hp = std::max<int64_t>(hpOf(week, node), 0);
    bosses.Add(JsonMap{{"node", node}, {"hp", hp}, {"percent_hp", static_cast<int>(hp * 100 / maxHpOf(node))}});
  }
  const JsonList ranking = rankingWith(player);
  const auto damage = stateOf(player).GetLong("damage");
  const int left = entriesLeft(player);
  return JsonMap{{"my_info", JsonMap{{"rank", rankOf(player, ranking)}, {"damage", damage}}},
                 {"time", JsonMap{{"current_week", JsonMap{{"start", weekStart()}, {"end", weekEnd()}}},
                                  {"next_week", JsonMap{{"start", weekStart() + kWeek}, {"end", weekEnd() + kWeek}}},
                                  {"time_1", slotWindow(1)},
                                  {"time_2", slotWindow(2)},
                                  {"time_3", slotWindow(3)}}},
                 {"node", currentNode(week)},
                 {"config_week", config},
                 {"info_boss", bosses},
                 {"total_turn", left},
                 {"turn", left},
                 {"cost_turn", left > 0 ? costOfNextEntry(player) : 0},
                 {"top", ranking},
                 {"reward_info", JsonMap{{"list_top", table.Get("list_top")},
                                         {"list_damage", table.Get("list_damage")},
                                         {"my_reward_damage", damageTiersReached(damage.Value())}}},
                 {"week", ThisWeek()},
                 {"season", seasonOf(ThisWeek())}};
}

/// The world boss's rules with the seat's own team; the boss keeps the hit points that the others left it.
class HostedWorldBoss : public SharedBossRules<> {
 public:
  using SharedBossRules::SharedBossRules;

 protected:
  /// The lobby shows the boss's hit points over everybody's battles; the battle shows none.
  void addValueToResponse(const RealtimeObject& response) override {
    for (const RealtimeObject& user : response.GetArray(ServerKey::LIST_USER_INFO_POINT).Objects()) {
      if (user.GetString(ServerKey::TEAM) == GameConstants::TEAM_B) user.PutBool(ServerKey::NON_HP, true);
    }
  }
};

std::unique_ptr<ServerGameLogicSolo> makeRules(const Match& match, BattleContext context) {
  const Seat& player = match.Seats().at(0);
  const auto node = match.Seats().at(1).notes.GetInt("node");
  const int64_t hp = hpOf(weekDocument(), static_cast<int>(node));
  Require(hp > 0, "boss_dead");
  constexpr int64_t kWidest = std::numeric_limits<int>::max();
  const JsonMap record = nodeRecord(static_cast<int>(node)).Clone();
  record.Set("hp", std::min(hp, kWidest)).Set("max_hp", std::min(maxHpOf(static_cast<int>(node)), kWidest));
  context.Player.SmartFoxName = player.name;
  context.Player.DisplayName = player.displayName;
  context.Player.Level = player.level;
  context.Player.AvatarId = player.avatarId;
  context.Opponent.WorldBoss = MakeShared<WorldBossModel>(record);
  return std::make_unique<HostedWorldBoss>(std::move(context), player.lineUp);
}

/// The damage is the boss's loss in this battle; the rules report it under "hp".
void endRecord(const Match& match, const MatchEnd& end) {
  const JsonMap& notes = match.Seats().at(1).notes;
  end.dataEndGame.PutInt("currentNode", notes.GetInt("node").Value())
      .PutInt("currentWeek", notes.GetInt("week").Value())
      .PutInt("currentSeason", notes.GetInt("season").Value())
      .PutLong("damage", std::max<int64_t>(static_cast<int64_t>(end.dataEndGame.GetLong(ServerKey::HP)), 0))
      .PutString(ServerKey::TEAM_WIN, end.teamWin);
}

/// The boss loses what the player dealt, the player's week counts it, and the battle is paid.
void settle(const Match& match, const MatchEnd& end) {
  const Account player = Account::Find(match.Seats().at(0).name).value();
  const JsonMap state = stateOf(player);
  const auto node = match.Seats().at(1).notes.GetInt("node");
  const JsonMap week = weekDocument();
  const int64_t before = hpOf(week, static_cast<int>(node));
  const int64_t damage = std::max<int64_t>(static_cast<int64_t>(end.dataEndGame.GetLong("damage")), 0);
  week.GetDictionary("hp").Set(std::to_string(static_cast<int>(node)), std::max<int64_t>(before - damage, 0));
  Increase(state, "damage", damage);
  EndHostedBattle(player, ZoneName::kWorldBoss, end.Winner() == 0,
                  {{"node", node}, {"damage", damage}, {"killed", before > 0 && before <= damage}});
  Raise(player, {Signal::kBattlePlayed, kMode});
}

Seat bossSeat(int node, int week) {
  const JsonMap record = nodeRecord(node);
  Seat boss{.name = "world_boss_" + std::to_string(node),
            .displayName = "world_boss_" + std::to_string(node),
            .level = record.GetInt("level").Value(),
            .lineUp = JsonMap{{kMainSlot, JsonMap{{ServerKey::PET_ID, record.GetInt("boss_id")},
                                                  {ServerKey::LEVEL, record.GetInt("level")},
                                                  {ServerKey::STAR, record.GetInt("star")},
                                                  {ServerKey::SKIN, 1}}}},
            .isBot = true};
  boss.notes.Set("node", node).Set("week", week).Set("season", seasonOf(week));
  return boss;
}

/// Checks the entries and tickets; they are charged when the battle starts. A second request during a fight is
/// ignored.
void fight(const ZoneRequest& request) {
  const Account player = request.Player();
  if (MatchOf(ZoneName::kWorldBoss, request.peer->Name())) return;
  Require(isWeekRunning(), "world_boss_closed");
  const JsonMap week = weekDocument();
  const int node = currentNode(week);
  const int sentNode = request.Int("node");
  const int sentWeek = request.Int("week");
  Require(sentNode == node && isOpen(node), "wrong_node");
  Require(sentWeek == ThisWeek(), "wrong_week");
  Require(hpOf(week, node) > 0, "boss_dead");
  Require(entriesLeft(player) > 0, "world_boss_out_of_entrances");
  const int cost = costOfNextEntry(player);
  Require(player.Count("battle_ticket") >= cost, "not_enough_item");
  const JsonMap lineUp = LineUpOfPets(player, request.LineUp());
  OpenMatch(ZoneName::kWorldBoss, {SeatOf(player, lineUp), bossSeat(node, ThisWeek())},
            {.loadAsset =
                 [](const Match& match, size_t, const RealtimeObject& push) {
                   push.PutInt("node", match.Seats().at(1).notes.GetInt("node").Value());
                 },
             .endRecord = endRecord,
             .settle = settle,
             .makeRules = makeRules,
             .charge = Price{.cost = JsonMap{{"battle_ticket", cost}},
                             .uses = {{.feature = kEntries,
                                       .period = Price::Period::Day,
                                       .path = {"used"},
                                       .value = entriesOf(player).GetInt("used") + 1}}}});
}

/// Takes the entry, and the tickets of a paid one, of the fight that has begun.
JsonValue startGame(Request& request) {
  const Account player = request.Player();
  PayForMatch(player, ZoneName::kWorldBoss);
  return JsonMap{{"battle_ticket", player.Count("battle_ticket")}};
}

/// Only a won battle pays: the result popup keeps no room for rewards after a lost one, whose damage counts toward the
/// week's rank and damage rewards.
JsonValue payOut(const Account& player, bool won, const JsonMap& result) {
  const JsonMap table = TableMap(kMode);
  const JsonMap gift = JsonMap::New();
  if (won) {
    MergeMaps(gift, table.GetDictionary("gift_battle"));
    if (result.GetBool("killed")) MergeMaps(gift, table.GetDictionary("gift_kill"));
    Raise(player, {Signal::kBattleWon, kMode});
  }
  return JsonMap{{"gift", player.Grant(gift)}, {"damage", result.GetLong("damage")}};
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_WORLD_BOSS, info),
    Signed(UrlConstant::UPDATE_START_GAME_WORLD_BOSS, startGame).SpendsWithoutExample(kOpenedFirst),
    Signed(UrlConstant::END_WORLD_BOSS, ReportedEnd(ZoneName::kWorldBoss)).Within(BodyBytes::kBattleResult),
};

const HostedMode kHosted{ZoneName::kWorldBoss, {.payOut = payOut, .paidByStart = true}};

const Zone kZone{ZoneName::kWorldBoss, {.onLeave = LeaveMatch}};

std::vector<ZoneCommands::Command> commands() {
  std::vector<ZoneCommands::Command> all;
  all.push_back({ServerCommand::FIGHT_WORLD_BOSS, MessageBytes::kTeam, fight});
  return all;
}

const ZoneCommands kCommands{ZoneName::kWorldBoss, commands()};

}  // namespace
}  // namespace vorn::sandbox
