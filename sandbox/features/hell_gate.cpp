// The hell gate: for a season the player locks up to three teams and sends one at a time against the boss of the
// current floor. The teams keep their health, mana and summon gauge between fights, four items restore them, a won
// fight opens the next floor, and a player who climbed last season may sweep the first floors of the new one.
//
// The season's record holds the floor, the status (0 teams not locked, 1 fighting, 2 a sweep waiting), the boss, the
// four item counts and the teams, each kept as the ids of its pets and its standing. "FightHellGate" checks the tickets
// and opens a match against the floor's boss, "hellgate/startgame" charges them, the battle host writes the team's
// standing back when a charged match ends, and "hellgate/endgame" pays once for what it recorded.

#include "sandbox/features/hell_gate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/rules/fighter/server_user_data.h"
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

constexpr const char* kMode = "hell_gate";
constexpr const char* kStanding = kStandingSlot;
constexpr int kTeams = 3;
constexpr int kItems = 4;
constexpr int kStatusOpen = 0;
constexpr int kStatusFighting = 1;
constexpr int kStatusSweep = 2;
constexpr int64_t kBreak = 2 * kHour;

int64_t seasonStart() { return EndOfThisWeek() - kWeek; }
int64_t seasonEnd() { return EndOfThisWeek() - kBreak; }
bool inSeason() { return Now() >= seasonStart() && Now() < seasonEnd(); }

std::string teamKey(int team) { return "line_up_" + std::to_string(team); }
std::string itemKey(int item) { return "hell_gate_item_" + std::to_string(item); }

JsonMap table() { return TableMap(kMode); }

/// Floors past the table's last fight its last boss again.
JsonMap floorRecord(int floor) {
  const JsonList floors = table().GetList("floors");
  const int index = std::clamp(floor, 1, static_cast<int>(floors.Count())) - 1;
  return floors[index].AsMap().Clone().Set("floor", floor);
}
int bossOf(int floor) { return floorRecord(floor).GetInt("boss_id").Value(); }

/// The record of the player's best floor in each season, which decides the next season's sweep.
JsonMap history(const Account& player) { return player.State("hell_gate_history"); }

/// Emptied with each new season; a player who climbed in the last one finds a sweep waiting once the teams are locked.
JsonMap seasonOf(const Account& player) {
  const JsonMap season = player.StateFor(kMode, ThisWeek());
  if (season.ContainsKey("floor")) return season;
  const auto last = history(player).GetInt(std::to_string(ThisWeek() - 1));
  const auto sweepTo = last / 2;
  season.Set("floor", 1).Set("status", kStatusOpen).Set("sweep_floor", sweepTo > 1 ? sweepTo.Value() : 0);
  const JsonMap items = ChildMap(season, "items");
  for (int item = 1; item <= kItems; ++item) items.Set(itemKey(item), 0);
  ChildMap(season, "teams");
  return season;
}

void recordFloor(const Account& player, int floor) {
  const JsonMap best = history(player);
  const std::string key = std::to_string(ThisWeek());
  best.Set(key, std::max<int>(static_cast<int>(best.GetInt(key)), floor));
}

JsonMap itemCounts(const JsonMap& season) { return season.GetDictionary("items"); }
JsonMap teamOf(const JsonMap& season, const std::string& key) {
  return season.GetDictionary("teams").GetDictionary(key);
}

bool isAlive(const JsonMap& team) {
  const JsonMap standing = team.GetDictionary(kStanding);
  return !standing || !standing.ContainsKey(ServerKey::HP) || standing.GetLong(ServerKey::HP) > 0;
}

RealtimeObject toRealtime(const JsonMap& map) { return RealtimeObject::FromJson(map); }

/// A team as the lobby and the line-up read it: the records of its pets as the player owns them now, and its standing.
/// The place of a pet since spent holds its id alone, which shows an empty card.
JsonMap shownTeam(const Account& player, const JsonMap& team) {
  const JsonMap owned = OwnedTeamRecords(player, team);
  const JsonMap shown = JsonMap::New();
  for (const auto& [slot, value] : team) {
    if (owned.ContainsKey(slot)) {
      shown.Set(slot, owned.Get(slot));
    } else if (slot == kStanding) {
      shown.Set(slot, value.AsMap().Clone());
    } else {
      shown.Set(slot, JsonMap{{slot == kGuardianSlot ? ServerKey::GUARDIAN_ID : ServerKey::PET_ID, value.ToInt()}});
    }
  }
  return shown;
}

RealtimeObject initData(const Account& player) {
  const JsonMap season = seasonOf(player);
  const JsonMap window = HellGateSeasonWindow();
  const RealtimeObject data{{"floor", season.GetInt("floor")},
                            {"status", season.GetInt("status")},
                            {"item_bonus", toRealtime(itemCounts(season))},
                            {"time", toRealtime(window)}};
  if (season.GetInt("status") == kStatusFighting) {
    data.PutObject("info_boss", {{"boss_id", season.GetInt("boss_id")}});
  }
  for (int team = 1; team <= kTeams; ++team) {
    data.PutObject(teamKey(team), toRealtime(shownTeam(player, teamOf(season, teamKey(team)))));
  }
  return data;
}

/// The fighting status once the teams are locked or the sweep is over, with the boss of the floor.
void startFighting(const JsonMap& season) {
  season.Set("status", kStatusFighting).Set("boss_id", bossOf(season.GetInt("floor").Value()));
}

// The realtime commands.

void sendInitData(const PeerPtr& peer) {
  if (const std::optional<Account> player = Account::Find(peer->Name())) {
    peer->Send(ServerCommand::REQUEST_INIT_DATA, {{"init_data", initData(*player)}});
  }
}

/// A team is kept as the ids of the player's own pets and guardian in their places; nothing else of what the client
/// sends is, and a team without pets is not set.
JsonMap lockedTeam(const Account& player, const JsonMap& sent) {
  const JsonMap pets = JsonMap::New();
  for (const auto& [slot, value] : sent) {
    if (slot != kStanding) pets.Set(slot, value);
  }
  const JsonMap ids = JsonMap::New();
  if (pets.IsNullOrEmpty()) return ids;
  for (const auto& [slot, record] : LineUpOfPets(player, pets)) {
    ids.Set(slot, record.AsMap().GetInt(slot == kGuardianSlot ? ServerKey::GUARDIAN_ID : ServerKey::PET_ID));
  }
  return ids;
}

/// Keeps the teams for the season; a team already locked stays as it was.
void lockLineUp(const ZoneRequest& request) {
  const Account player = request.Player();
  Require(inSeason(), "hell_gate_closed");
  const JsonMap season = seasonOf(player);
  Require(season.GetInt("status") == kStatusOpen, "already_locked");
  const JsonMap sent = request.LineUp();
  const JsonMap teams = season.GetDictionary("teams");
  std::vector<int> used;
  int locked = 0;
  for (int team = 1; team <= kTeams; ++team) {
    const JsonMap held = teams.GetDictionary(teamKey(team));
    const JsonMap record = held && held.Count() > 0 ? held : lockedTeam(player, sent.GetDictionary(teamKey(team)));
    for (const auto& [slot, value] : record) {
      if (slot == kGuardianSlot || slot == kStanding) continue;
      const int id = value.ToInt().Value();
      Require(std::find(used.begin(), used.end(), id) == used.end(), "pet_in_two_teams");
      used.push_back(id);
    }
    if (record.Count() > 0) ++locked;
    teams.Set(teamKey(team), record);
  }
  Require(locked > 0, "alert_no_team_select");
  const bool sweep = season.GetInt("sweep_floor") > 0;
  if (sweep) {
    season.Set("status", kStatusSweep);
  } else {
    startFighting(season);
  }
  const RealtimeObject reply{{"status", season.GetInt("status")}};
  if (!sweep) reply.PutObject("info_boss", {{"boss_id", season.GetInt("boss_id")}});
  request.Reply(reply);
}

/// What each item does to a team that has fought: health, mana, summon gauge, or a fallen team's revival.
void applyItem(int item, const JsonMap& standing) {
  const JsonMap effects = table().GetDictionary("items");
  const float share = static_cast<float>(effects.GetDictionary(itemKey(item)).GetInt("percent")) / 100;
  const auto raise = [&](const char* key, const char* most) {
    const auto max = standing.GetLong(most);
    const int64_t gain = static_cast<int64_t>(static_cast<float>(max) * share);
    standing.Set(key, std::min(max, standing.GetLong(key) + gain));
  };
  const auto hp = standing.GetLong(ServerKey::HP);
  switch (item) {
    case 1:
      Require(hp > 0 && hp < standing.GetLong(ServerKey::MAX_HP), "full");
      return raise(ServerKey::HP, ServerKey::MAX_HP);
    case 2:
      Require(hp > 0, "fallen");
      return raise(ServerKey::MP, ServerKey::MAX_MP);
    case 3:
      Require(hp > 0, "fallen");
      return raise(ServerKey::AP, ServerKey::MAX_AP);
    default:
      Require(hp <= 0, "alive");
      return raise(ServerKey::HP, ServerKey::MAX_HP);
  }
}

/// Answers "code" 0 and changes nothing when the item is missing, the team has not fought or the item would do nothing.
void useItem(const ZoneRequest& request) {
  const Account player = request.Player();
  const JsonMap season = seasonOf(player);
  const std::string itemName = request.Text("item", kMostKeyBytes);
  const std::string key = request.Text("line_up", kMostKeyBytes);
  int item = 0;
  for (int each = 1; each <= kItems; ++each) {
    if (itemName == itemKey(each)) item = each;
  }
  const JsonMap team = teamOf(season, key);
  const JsonMap counts = itemCounts(season);
  int code = 0;
  if (item > 0 && team && team.ContainsKey(kMainSlot) && counts.GetInt(itemName) > 0 && team.ContainsKey(kStanding) &&
      !MatchOf(ZoneName::kHellGate, request.peer->Name())) {
    const JsonMap standing = team.GetDictionary(kStanding).Clone();
    try {
      applyItem(item, standing);
      team.Set(kStanding, standing);
      Increase(counts, itemName, -1);
      code = 1;
    } catch (const Refusal&) {
    }
  }
  request.Reply(
      {{"code", code}, {"item_bonus", toRealtime(counts.Clone())}, {"line_up", toRealtime(shownTeam(player, team))}});
}

/// The floor's boss under the rules of a tower floor; the player's team starts where its last fight left it.
class HostedHellGate : public SeatTeamRules<ServerGameLogicTower> {
 public:
  using SeatTeamRules::SeatTeamRules;

 protected:
  JsonMap readLineUp(const RealtimeObject&) const override {
    const JsonMap lineUp = Team().Clone();
    lineUp.Remove(kStanding);
    return lineUp;
  }
  void initUserData(const ParamInitGame& paramInitGame) override {
    ParamInitGame own = paramInitGame;
    own.Standing = Team().GetDictionary(kStanding);
    ServerGameLogicTower::initUserData(own);
  }
  /// Where the team stands at the end, for the season's record.
  void addModeKeys(const RealtimeObject& dataEndGame) const override {
    ServerGameLogicTower::addModeKeys(dataEndGame);
    if (ListTeamA.empty()) return;
    const ServerUserData& fighter = *ListTeamA.front();
    dataEndGame.PutObject(kStanding, {{ServerKey::HP, std::max<int64_t>(fighter.Hp, 0)},
                                      {ServerKey::MAX_HP, fighter.MaxHp},
                                      {ServerKey::MP, fighter.Mp},
                                      {ServerKey::MAX_MP, fighter.MaxMp},
                                      {ServerKey::AP, fighter.Ap},
                                      {ServerKey::MAX_AP, fighter.MaxAp}});
  }
};

std::unique_ptr<ServerGameLogicSolo> makeRules(const Match& match, BattleContext context) {
  const Seat& player = match.Seats().at(0);
  context.Player.SmartFoxName = player.name;
  context.Player.DisplayName = player.displayName;
  context.Player.Level = player.level;
  context.Player.AvatarId = player.avatarId;
  context.Opponent.Tower = MakeShared<TowerModel>(floorRecord(match.Seats().at(1).notes.GetInt("floor").Value()));
  return std::make_unique<HostedHellGate>(std::move(context), player.lineUp);
}

void endRecord(const Match&, const MatchEnd& end) {
  if (end.dataEndGame) end.dataEndGame.PutString(ServerKey::TEAM_WIN, end.teamWin);
}

/// Writes the team's standing back; a won fight opens the next floor, with its boss; and pays the battle.
void settle(const Match& match, const MatchEnd& end) {
  const Seat& self = match.Seats().at(0);
  const Account player = Account::Find(self.name).value();
  const JsonMap season = seasonOf(player);
  const JsonMap team = teamOf(season, self.notes.GetString("team"));
  const RealtimeObject standing = end.dataEndGame.GetObject(kStanding);
  if (team && standing) team.Set(kStanding, standing.ToDictionary());
  const auto floor = season.GetInt("floor");
  const bool won = end.Winner() == 0;
  if (won) {
    recordFloor(player, static_cast<int>(floor));
    season.Set("floor", floor + 1).Set("boss_id", bossOf(static_cast<int>(floor + 1)));
  }
  EndHostedBattle(player, ZoneName::kHellGate, won, {{"floor", floor}});
  Raise(player, {Signal::kBattlePlayed, kMode});
}

Seat bossSeat(int floor) {
  const JsonMap record = floorRecord(floor);
  Seat boss{.name = "hell_gate_" + std::to_string(floor),
            .displayName = "hell_gate_" + std::to_string(floor),
            .level = record.GetInt("level").Value(),
            .lineUp = JsonMap{{kMainSlot, JsonMap{{ServerKey::PET_ID, record.GetInt("boss_id")},
                                                  {ServerKey::LEVEL, record.GetInt("level")},
                                                  {ServerKey::STAR, record.GetInt("star")},
                                                  {ServerKey::SKIN, 1}}}},
            .isBot = true};
  boss.notes.Set("floor", floor);
  return boss;
}

/// Checks the team and the tickets, which are charged when the battle starts. A second request during a fight is
/// ignored.
void fight(const ZoneRequest& request) {
  const Account player = request.Player();
  if (MatchOf(ZoneName::kHellGate, request.peer->Name())) return;
  Require(inSeason(), "hell_gate_closed");
  const JsonMap season = seasonOf(player);
  Require(season.GetInt("status") == kStatusFighting, "wrong_status");
  const std::string key = request.Text("line_up", kMostKeyBytes);
  const JsonMap team = teamOf(season, key);
  Require(team && team.ContainsKey(kMainSlot), "no_team_available_to_start");
  Require(isAlive(team), "team_fallen");
  const auto cost = table().GetInt("cost_start");
  Require(player.Count("battle_ticket") >= cost, "not_enough_item");
  JsonMap lineUp = LineUpOfPets(player, [&] {
    const JsonMap pets = team.Clone();
    pets.Remove(kStanding);
    return pets;
  }());
  if (team.ContainsKey(kStanding)) lineUp.Set(kStanding, team.GetDictionary(kStanding).Clone());
  const auto floor = season.GetInt("floor");
  Seat self = SeatOf(player, lineUp);
  self.notes.Set("team", key);
  OpenMatch(ZoneName::kHellGate, {self, bossSeat(static_cast<int>(floor))},
            {.turnLimit = floorRecord(static_cast<int>(floor)).GetInt("limit_turn").Value(),
             .loadAsset =
                 [](const Match& match, size_t, const RealtimeObject& push) {
                   push.PutInt("floor", match.Seats().at(1).notes.GetInt("floor").Value());
                 },
             .endRecord = endRecord,
             .settle = settle,
             .makeRules = makeRules,
             .charge = Price{.cost = JsonMap{{"battle_ticket", cost}}}});
}

/// The sweep is over: the boss of the floor that it reached.
void generateBoss(const ZoneRequest& request) {
  const JsonMap season = seasonOf(request.Player());
  Require(season.GetInt("status") == kStatusSweep && season.GetBool("swept"), "no_sweep");
  startFighting(season);
  request.Reply(
      {{"info_boss", RealtimeObject{{"boss_id", season.GetInt("boss_id")}}}, {"floor", season.GetInt("floor")}});
}

/// The table's stand-ins and the player, by floor; the whole game's board has more of them.
void top(const ZoneRequest& request) {
  const Account player = request.Player();
  std::vector<JsonMap> rows;
  const JsonMap stand = table().GetDictionary("top");
  for (const JsonMap& row : stand.GetList("server").Maps()) rows.push_back(row.Clone());
  if (request.Int("type") == 2) {
    for (const JsonMap& row : stand.GetList("world").Maps()) rows.push_back(row.Clone());
  }
  const auto reached = seasonOf(player).GetInt("floor") - 1;
  if (reached > 0) {
    rows.push_back(
        JsonMap{{"full_name", player.Name()}, {"club_name", player.Info().GetString("club_name")}, {"floor", reached}});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const JsonMap& a, const JsonMap& b) { return a.GetInt("floor") > b.GetInt("floor"); });
  const RealtimeArray tops = RealtimeArray::New();
  for (const JsonMap& row : rows) tops.Add(toRealtime(row));
  request.Reply({{"tops", tops}});
}

const Zone kZone{ZoneName::kHellGate,
                 {.onLogin =
                      [](const PeerPtr& peer) {
                        return RealtimeObject{{"init_data", initData(peer->Player())}};
                      },
                  .onLeave = LeaveMatch,
                  .onJoinLobby = sendInitData}};

std::vector<ZoneCommands::Command> commands() {
  std::vector<ZoneCommands::Command> all;
  all.push_back({ServerCommand::LINEUP_LOCK_HELL_GATE, MessageBytes::kTeam, lockLineUp});
  all.push_back({ServerCommand::FIGHT_HELL_GATE, MessageBytes::kFewFields, fight});
  all.push_back({ServerCommand::USE_HELL_GATE_ITEM, MessageBytes::kFewFields, useItem});
  all.push_back({ServerCommand::GENERATE_BOSS_HELL_GATE, MessageBytes::kFewFields, generateBoss});
  all.push_back({ServerCommand::GET_TOP_HELL_GATE, MessageBytes::kFewFields, top});
  all.push_back({ServerCommand::REQUEST_INIT_DATA, MessageBytes::kFewFields,
                 [](const ZoneRequest& request) { sendInitData(request.peer); }});
  return all;
}

const ZoneCommands kCommands{ZoneName::kHellGate, commands()};

// The game server's commands.

/// The shop's offers as the player sees them: bought, buyable once the floor is cleared, or not yet.
JsonList shopList(const Account& player) {
  const JsonMap bought = player.StateFor("hell_gate_shop", ThisWeek());
  const auto cleared = seasonOf(player).GetInt("floor") - 1;
  const JsonList list = JsonList::New();
  for (const JsonMap& row : table().GetList("shop").Maps()) {
    const auto floor = row.GetInt("floor");
    const char* status =
        bought.GetBool(std::to_string(static_cast<int>(floor))) ? "done" : (cleared >= floor ? "claim" : "none");
    list.Add(row.Clone().Set("status", status));
  }
  return list;
}

JsonValue startGame(Request& request) {
  const Account player = request.Player();
  PayForMatch(player, ZoneName::kHellGate);
  return JsonMap{{"battle_ticket", player.Count("battle_ticket")}};
}

/// Pays the battle that the host recorded, once: a won floor gives its gift and an item, and puts its offer, when it
/// has one that is still for sale, in front of the player.
JsonValue payOut(const Account& player, bool won, const JsonMap& result) {
  const JsonMap season = seasonOf(player);
  const auto floor = result.GetInt("floor");
  const JsonMap answer{{"gift", player.Grant(table().GetDictionary(won ? "gift_win" : "gift_lose").Clone())}};
  if (won) {
    Increase(itemCounts(season), itemKey(static_cast<int>((floor - 1) % kItems + 1)));
    Raise(player, {Signal::kBattleWon, kMode});
    for (const JsonMap& offer : shopList(player).Maps()) {
      if (offer.GetInt("floor") == floor && offer.GetString("status") == "claim") answer.Set("item_shop", offer);
    }
  }
  return answer.Set("item_bonus", itemCounts(season).Clone());
}

/// The sweep of the first floors: offered while it waits and before any item has come in, so that the counts that it
/// gives are also the gains.
JsonValue scan(Request& request) {
  const Account player = request.Player();
  const JsonMap season = seasonOf(player);
  Require(season.GetInt("status") == kStatusSweep && !season.GetBool("swept"), "no_sweep");
  const JsonMap counts = itemCounts(season);
  for (int item = 1; item <= kItems; ++item) Require(counts.GetInt(itemKey(item)) == 0, "items_held");
  const auto floors = season.GetInt("sweep_floor");
  const JsonMap sweep = table().GetDictionary("sweep");
  const JsonMap gift = ScaleGift(sweep.GetDictionary("gift_per_floor"), floors);
  const JsonMap items = JsonMap::New();
  for (int item = 1; item <= kItems; ++item) {
    const auto count = floors / sweep.GetInt("floors_per_item") + (item == 1 ? 1 : 0);
    if (count > 0) items.Set(itemKey(item), count);
  }
  MergeMaps(counts, items);
  season.Set("swept", true).Set("floor", floors + 1);
  recordFloor(player, static_cast<int>(floors));
  return JsonMap{{"gift", player.Grant(gift)}, {"item_bonus", items}, {"list_item_shop", shopList(player)}};
}

JsonValue shopInfo(Request& request) { return shopList(request.Player()); }

/// Charges by the offer's "price_type", from the same list that the client shows. The mode's own items that an offer
/// sells join the season's counts, which the fights use; the rest goes to the wallet.
JsonValue buyShop(Request& request) {
  const Account player = request.Player();
  const JsonMap offer = RequireRow(shopList(player), "floor", request.Int("floor"));
  Require(offer.GetString("status") == "claim", offer.GetString("status") == "done" ? "bought" : "locked");
  player.Charge(offer.GetString("price_type"), offer.GetInt("price"));
  player.StateFor("hell_gate_shop", ThisWeek()).Set(std::to_string(offer.GetInt("floor").Value()), true);
  const JsonMap gift = offer.GetDictionary("gift").Clone();
  const JsonMap counts = itemCounts(seasonOf(player));
  const JsonMap wallet = JsonMap::New();
  for (const auto& [kind, value] : gift) {
    if (counts.ContainsKey(kind)) {
      Increase(counts, kind, value.ToLong());
    } else {
      wallet.Set(kind, value);
    }
  }
  player.Grant(wallet);
  return JsonMap{{"gift", gift}};
}

const Routes kRoutes{
    Signed(UrlConstant::START_GAME_HELL_GATE, startGame).SpendsWithoutExample(kOpenedFirst),
    Signed(UrlConstant::END_GAME_HELL_GATE, ReportedEnd(ZoneName::kHellGate)).Within(BodyBytes::kBattleResult),
    Signed(UrlConstant::GET_SWEEP_HELL_GATE, scan),
    Get(UrlConstant::GET_DATA_SHOP_HELL_GATE, shopInfo),
    Signed(UrlConstant::BUY_ITEM_SHOP_HELL_GATE, buyShop)
        .Spends({{"floor", 2}}, {{"op", "merge"}, {"json", R"({"periods": {"hell_gate": {"state": {"floor": 3}}}})"}}),
};

const HostedMode kHosted{ZoneName::kHellGate, {.payOut = payOut, .paidByStart = true}};

}  // namespace

JsonMap HellGateSeasonWindow() {
  const bool before = Now() < seasonEnd();
  const int64_t start = before ? seasonStart() : seasonStart() + kWeek;
  return JsonMap{{"time", Now()}, {"start_time", start}, {"end_time", start + kWeek - kBreak}};
}

}  // namespace vorn::sandbox
