// The land war: every account owns lands whose miners fill a warehouse over time. Lands are documents that the other
// players read: a search finds one of about the searcher's strength, an attack fights its stored defence team as a
// computer seat, and "land/endgame" moves the loot of a won attack out of the owner's warehouse.

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/feature.h"
#include "sandbox/features/arenas.h"
#include "sandbox/frame/test_orders.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "land_war";
constexpr const char* kLands = "land_war";
constexpr const char* kSandboxOwner = "sandbox";
/// The support places of a found land past these are not shown to the searcher.
constexpr int kShownSupports = 1;
constexpr int kTurnLimit = 30;
constexpr int kPercent = 100;
/// A computer land's id is this plus its row's.
constexpr int kSandboxLandIds = 900000;

JsonMap table() { return TableMap(kMode); }
JsonMap stateOf(const Account& player) { return player.State(kMode); }

// Miners.

JsonMap levelRecord(int level) { return FindRow(table().GetList("miners"), "level", level); }

/// What a miner of the level makes in an hour, by the warehouse's names.
JsonMap hourlyYield(int level) {
  const JsonMap record = levelRecord(level);
  return {{"gold", record.GetInt("gold")},
          {"elixir", record.GetInt("elixir")},
          {"evo_stone", record.GetInt("evo_stone")},
          {"gem_soul", record.GetInt("gem_soul")}};
}

/// A miner holds at most the yield of this many whole hours.
int64_t hoursHeld() { return (table().GetInt("miner_time_max") / kHour).Value(); }

/// Produce since the miner's last snapshot, capped by what it holds, and at the level that it had meanwhile.
JsonMap heldBy(const JsonMap& miner, int64_t until) {
  const JsonMap yield = hourlyYield(miner.GetInt("level").Value());
  const JsonMap stored = miner.GetDictionary("stored");
  const int64_t seconds = std::max<int64_t>(static_cast<int64_t>(until - miner.GetLong("since")), 0);
  const JsonMap held = JsonMap::New();
  for (const auto& [resource, perHour] : yield) {
    const auto most = perHour.ToLong() * hoursHeld();
    held.Set(resource, std::min(most, stored.GetLong(resource) + perHour.ToLong() * seconds / kHour));
  }
  return held;
}

/// A finished upgrade banks what the old level made and starts the new one.
void settleUpgrade(const JsonMap& miner) {
  const auto done = miner.GetLong("upgrade_done");
  if (!miner.ContainsKey("next_level") || done > Now()) return;
  miner.Set("stored", heldBy(miner, done.Value())).Set("since", done).Set("level", miner.GetInt("next_level"));
  miner.Remove("next_level");
  miner.Remove("upgrade_done");
}

/// A miner that has worked that many hours since it last had nothing.
JsonMap minerOf(int id, int level, int64_t hoursAgo) {
  return {{"id", id}, {"level", level}, {"since", Now() - hoursAgo * kHour}, {"stored", JsonMap::New()}};
}

JsonMap newMiner(int level, int64_t hoursAgo) { return minerOf(NextNumber("land_war_miner"), level, hoursAgo); }

JsonMap minerRecord(const JsonMap& miner) {
  settleUpgrade(miner);
  const JsonMap held = heldBy(miner, Now());
  const auto level = miner.GetInt("level");
  return {{"id", miner.GetInt("id")},
          {"level", level},
          {"productivity", levelRecord(static_cast<int>(level)).GetInt("gold")},
          {"time_upgrade_done", std::max<int64_t>(static_cast<int64_t>(miner.GetLong("upgrade_done") - Now()), 0)},
          {"capacity", JsonMap{{"gold", held.GetLong("gold")},
                               {"elixir", held.GetLong("elixir")},
                               {"stones", JsonMap{{"evo", held.GetLong("evo_stone")}}},
                               {"gem_soul", held.GetLong("gem_soul")}}}};
}

// Lands.

std::string landKey(int id) { return std::to_string(id); }
std::string sandboxLandKey(int row) { return std::string(kSandboxOwner) + "/" + std::to_string(row); }
bool isSandboxLand(const std::string& key) { return key.starts_with(std::string(kSandboxOwner) + "/"); }

JsonMap sandboxLandRow(int number) { return FindRow(table().GetList("sandbox_lands"), "id", number); }

/// A computer land as a document, built afresh from the table whenever it is read; it is never stored.
JsonMap sandboxLand(int number) {
  const JsonMap row = sandboxLandRow(number);
  Require(static_cast<bool>(row), "land_not_found");
  const JsonList miners = JsonList::New();
  int serial = 0;
  for (const JsonMap& miner : row.GetList("miners").Maps()) {
    miners.Add(minerOf(number * kPercent + ++serial, miner.GetInt("level").Value(), miner.GetLong("hours").Value()));
  }
  const JsonMap team = JsonMap::New();
  for (const auto& [slot, pet] : row.GetDictionary("defense_team")) team.Set(slot, StoredPetRecord(slot, pet.AsMap()));
  return {{"owner", kSandboxOwner},
          {"id", kSandboxLandIds + number},
          {"row", number},
          {"pow", row.GetInt("pow")},
          {"miners", miners},
          {"warehouse", row.GetDictionary("warehouse").Clone()},
          {"team", team}};
}

JsonMap landDocument(const std::string& key) {
  if (isSandboxLand(key)) return sandboxLand(JsonValue(key.substr(key.find('/') + 1)).ToInt().Value());
  const JsonMap land = Document(kLands, key);
  Require(land.ContainsKey("owner"), "land_not_found");
  return land;
}

/// A new land of that id, with the one miner.
JsonMap openLand(const Account& player, int id, const JsonMap& miner) {
  const JsonMap land = Document(kLands, landKey(id));
  land.Set("owner", player.Id()).Set("id", id).Set("pow", 0);
  land.Set("miners", JsonList{miner});
  land.Set("warehouse", JsonMap{{"cashout_at", Now() + table().GetLong("cashout_wait")}});
  ChildList(stateOf(player), "lands").Add(id);
  return land;
}

/// A new land, with one new miner that has been working for that many hours.
JsonMap openLand(const Account& player, int minerHours) {
  const int id = NextNumber("land_war_land");
  return openLand(player, id, newMiner(1, minerHours));
}

/// Every account owns a land from its first look at the land war.
std::vector<int> landIds(const Account& player) {
  if (stateOf(player).GetList("lands").IsNullOrEmpty()) openLand(player, 0);
  const std::vector<ClampedInt> lands = stateOf(player).GetList("lands").ToInts();
  return {lands.begin(), lands.end()};
}

JsonMap ownLand(const Account& player, int id) {
  const std::vector<int> ids = landIds(player);
  Require(std::find(ids.begin(), ids.end(), id) != ids.end(), "land_not_found");
  return Document(kLands, landKey(id));
}

/// The land's miner of that id; empty when it has none.
JsonMap minerIn(const JsonMap& land, int id) {
  for (const JsonMap& miner : land.GetList("miners").Maps()) {
    if (miner.GetInt("id") == id) return miner;
  }
  return {};
}

JsonMap findMiner(const JsonMap& land, int id) {
  const JsonMap miner = minerIn(land, id);
  Require(static_cast<bool>(miner), "miner_not_found");
  return miner;
}

/// The land whose miner it is, among the player's.
JsonMap landOfMiner(const Account& player, int id) {
  for (const int landId : landIds(player)) {
    if (const JsonMap land = ownLand(player, landId); minerIn(land, id)) return land;
  }
  Refuse("miner_not_found");
}

int64_t shieldLeft(const JsonMap& land) {
  return std::max<int64_t>(static_cast<int64_t>(land.GetDictionary("shield").GetLong("until") - Now()), 0);
}

JsonMap shieldRecord(const JsonMap& land) {
  const int64_t left = shieldLeft(land);
  const JsonMap status = JsonMap::New();
  if (left > 0) MergeMaps(status, land.GetDictionary("shield").GetDictionary("status"));
  return {{"time_shield", left}, {"status", status}};
}

JsonMap warehouseRecord(const JsonMap& land) {
  const JsonMap stock = land.GetDictionary("warehouse");
  return {{"capacity", JsonMap{{"gold", stock.GetLong("gold")},
                               {"elixir", stock.GetLong("elixir")},
                               {"evo_stone", stock.GetLong("evo_stone")},
                               {"gem_soul", stock.GetLong("gem_soul")}}},
          {"time_cashout", std::max<int64_t>(static_cast<int64_t>(stock.GetLong("cashout_at") - Now()), 0)}};
}

JsonList minerRecords(const JsonMap& land) {
  const JsonList records = JsonList::New();
  for (const JsonMap& miner : land.GetList("miners").Maps()) records.Add(minerRecord(miner));
  return records;
}

/// The defence team fought and shown of a player's land: the owner's pets as they are now.
JsonMap defenceTeam(const JsonMap& land, const Account& owner) {
  const JsonMap ids = land.GetDictionary("defense");
  if (ids.IsNullOrEmpty()) return JsonMap::New();
  const JsonMap team = OwnedTeamRecords(owner, ids);
  return team.ContainsKey("main") ? team : JsonMap::New();
}

/// What the defence of a player's land reads of its owner, who is read no further.
Account defendingOwner(const std::string& id) {
  return Account::At(id, {"$.info.user_id", "$.info.server_id", "$.pets", "$.guardians"});
}

/// The same of any land, a computer land's from its table records.
JsonMap defenceTeam(const JsonMap& land) {
  if (land.GetString("owner") == kSandboxOwner) return land.GetDictionary("team");
  return defenceTeam(land, defendingOwner(land.GetString("owner")));
}

/// What the warehouse gives of each resource by `share`, as a gift: its evolution stones as "stones"; a resource of
/// which nothing comes is left out.
JsonMap warehouseGift(const JsonMap& stock, const std::function<int64_t(int64_t held)>& share) {
  const JsonMap gift = JsonMap::New();
  for (const char* resource : {"gold", "elixir", "gem_soul"}) {
    if (const int64_t amount = share(stock.GetLong(resource).Value()); amount > 0) gift.Set(resource, amount);
  }
  if (const int64_t stones = share(stock.GetLong("evo_stone").Value()); stones > 0) {
    gift.Set("stones", JsonMap{{"evo", stones}});
  }
  return gift;
}

/// What a won attack takes: a share of each resource in the warehouse.
JsonMap lootOf(const JsonMap& land) {
  const auto percent = table().GetInt("rob_percent");
  return warehouseGift(land.GetDictionary("warehouse"),
                       [percent](int64_t held) { return (held * percent / kPercent).Value(); });
}

/// Takes the loot out of the land's warehouse, no more than it still holds, and gives what was taken.
JsonMap takeLoot(const JsonMap& land, const JsonMap& loot) {
  const JsonMap stock = ChildMap(land, "warehouse");
  const JsonMap taken = JsonMap::New();
  for (const auto& [resource, amount] : loot) {
    const bool stones = resource == "stones";
    const std::string field = stones ? "evo_stone" : resource;
    const int64_t take =
        std::min<int64_t>(static_cast<int64_t>(stones ? amount.AsMap().GetLong("evo") : amount.ToLong()),
                          static_cast<int64_t>(stock.GetLong(field)));
    if (take <= 0) continue;
    Increase(stock, field, -take);
    taken.Set(resource, stones ? JsonValue(JsonMap{{"evo", take}}) : JsonValue(take));
  }
  return taken;
}

/// The mark of an attack stays until the attack's battle ends, counted or not (see release).
bool isUnderAttack(const JsonMap& land) { return static_cast<bool>(land.GetDictionary("attack")); }

/// An own land's record as an answer gives it: the client shows every such record, so its land becomes the one on show,
/// on which the next unlock goes.
JsonMap shownLandRecord(const Account& player, const JsonMap& land) {
  stateOf(player).Set("land_on_show", land.GetInt("id"));
  const JsonMap record{{"id", land.GetInt("id")},
                       {"miner", minerRecords(land)},
                       {"warehouse", warehouseRecord(land)},
                       {"defense_team", defenceTeam(land)},
                       {"shield", shieldRecord(land)}};
  if (const JsonMap attack = isUnderAttack(land) ? land.GetDictionary("attack") : JsonMap()) {
    record.Set("attack_team", attack.GetDictionary("team"));
    record.Set("resource_robbed", attack.GetDictionary("loot"));
  }
  return record;
}

/// Another player's land as a searcher sees it: its support places past the first are hidden.
JsonMap foundLandRecord(const JsonMap& land, const JsonMap& loot) {
  const JsonMap team = JsonMap::New();
  int supports = 0;
  for (const auto& [slot, pet] : defenceTeam(land)) {
    if (slot == "guardian" || slot == "main" || ++supports <= kShownSupports) {
      team.Set(slot, pet);
    } else {
      team.Set(slot, JsonMap{{"hide", true}});
    }
  }
  return {{"id", land.GetInt("id")}, {"miner", minerRecords(land)},  {"warehouse", warehouseRecord(land)},
          {"defense_team", team},    {"shield", shieldRecord(land)}, {"gift", loot}};
}

// The player's own lands.

int freeSearchesLeft(const Account& player) {
  return std::max<int>(0,
                       static_cast<int>(table().GetInt("turn_free_max") - player.DailyState(kMode).GetInt("searches")));
}

JsonValue config(Request&) {
  const JsonMap all = table();
  return JsonMap{{"miner_unlock_price", all.Get("miner_unlock_price")},
                 {"miner_unlock_user_level", all.Get("miner_unlock_user_level")},
                 {"miner_time_max", all.GetInt("miner_time_max")},
                 {"miners", all.Get("miners")}};
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonList lands = JsonList::New();
  for (const int id : landIds(player)) {
    const JsonMap land = ownLand(player, id);
    const JsonList miners = JsonList::New();
    for (const JsonMap& miner : land.GetList("miners").Maps()) {
      settleUpgrade(miner);
      const JsonMap yield = hourlyYield(miner.GetInt("level").Value());
      miners.Add(JsonMap{{"id", miner.GetInt("id")},
                         {"level", miner.GetInt("level")},
                         {"capacity", heldBy(miner, Now()).GetLong("gold")},
                         {"capacity_max", yield.GetLong("gold") * hoursHeld()}});
    }
    lands.Add(JsonMap{{"id", id}, {"miner", miners}});
  }
  return JsonMap{{"find", JsonMap{{"time_reset", EndOfToday() - Now()},
                                  {"turn_free", freeSearchesLeft(player)},
                                  {"turn_free_max", table().GetInt("turn_free_max")},
                                  {"find_cost", table().GetInt("find_cost")}}},
                 {"shield_package", table().Get("shield_package")},
                 {"land", lands},
                 {"rob_cost", table().GetInt("rob_cost")}};
}

/// The client shows one land at a time, and takes an unlock's answer for that land's.
JsonValue detail(Request& request) {
  const Account player = request.Player();
  return shownLandRecord(player, ownLand(player, request.Int("id")));
}

/// The next miner goes on the land that the player looks at, or else on the first land that has room for one.
JsonValue unlockMiner(Request& request) {
  const Account player = request.Player();
  const JsonList prices = table().GetList("miner_unlock_price");
  std::vector<int> ids = landIds(player);
  const auto shown = std::ranges::find(ids, stateOf(player).GetInt("land_on_show").Value());
  if (shown != ids.end()) std::rotate(ids.begin(), shown, std::next(shown));
  for (const int id : ids) {
    const JsonMap land = ownLand(player, id);
    const JsonList miners = land.GetList("miners");
    const int slot = miners.Count();
    if (slot >= prices.Count()) continue;
    Require(player.Level() >= table().GetList("miner_unlock_user_level")[slot].ToInt(), "lw_level_to_unlock");
    player.Charge("gem", prices[slot].ToLong());
    miners.Add(newMiner(1, 0));
    return JsonMap{{"miner", minerRecords(land)}};
  }
  Refuse("no_miner_slot");
}

/// Moves what the miner holds into its land's warehouse; nothing reaches the player before the cash-out.
JsonValue claimMiner(Request& request) {
  const Account player = request.Player();
  const int id = request.Int("id");
  const JsonMap land = landOfMiner(player, id);
  const JsonMap miner = findMiner(land, id);
  settleUpgrade(miner);
  const JsonMap held = heldBy(miner, Now());
  Require(held.GetLong("gold") > 0, "nothing_to_claim");
  const JsonMap stock = ChildMap(land, "warehouse");
  for (const auto& [resource, amount] : held) Increase(stock, resource, amount.ToLong());
  miner.Set("stored", JsonMap::New()).Set("since", Now());
  return shownLandRecord(player, land);
}

JsonValue upgradeMiner(Request& request) {
  const Account player = request.Player();
  const int id = request.Int("id");
  const JsonMap miner = findMiner(landOfMiner(player, id), id);
  settleUpgrade(miner);
  Require(!miner.ContainsKey("next_level"), "miner_upgrading");
  const JsonMap next = levelRecord(static_cast<int>(miner.GetInt("level") + 1));
  Require(static_cast<bool>(next), "miner_max_level");
  player.Charge("gem", next.GetInt("gem_required"));
  miner.Set("stored", heldBy(miner, Now())).Set("since", Now());
  miner.Set("next_level", next.GetInt("level")).Set("upgrade_done", Now() + next.GetLong("time_update"));
  return minerRecord(miner);
}

JsonValue cashOut(Request& request) {
  const Account player = request.Player();
  const JsonMap land = ownLand(player, request.Int("id"));
  const JsonMap stock = ChildMap(land, "warehouse");
  Require(stock.GetLong("cashout_at") <= Now(), "lw_cashout_not_ready");
  const JsonMap gift = warehouseGift(stock, [](int64_t held) { return held; });
  land.Set("warehouse", JsonMap{{"cashout_at", Now() + table().GetLong("cashout_wait")}});
  return JsonMap{{"warehouse", warehouseRecord(land)}, {"gift", player.Grant(gift)}};
}

/// A package in force cannot be bought again; each one adds its hours to what is left.
JsonValue buyShield(Request& request) {
  const Account player = request.Player();
  const JsonMap land = ownLand(player, request.Int("land_id"));
  const JsonMap package = RequireRow(table().GetList("shield_package"), "id", request.Int("shield_id"));
  const JsonMap shield = ChildMap(land, "shield");
  if (shieldLeft(land) == 0) shield.Set("status", JsonMap::New());
  const JsonMap status = ChildMap(shield, "status");
  const std::string id = package.GetString("id");
  Require(status.GetInt(id) != 1, "shield_in_force");
  player.Charge("gem", package.GetInt("price"));
  status.Set(id, 1);
  shield.Set("until", Now() + shieldLeft(land) + package.GetLong("time") * kHour);
  return JsonMap{{"shield", shieldRecord(land).Set("gem", player.Count("gem"))}};
}

// Searching and attacking.

bool isOpenToAttack(const JsonMap& land) {
  return shieldLeft(land) == 0 && !isUnderAttack(land) && !defenceTeam(land).IsNullOrEmpty();
}

/// The players' lands that a search looks at, the nearest in strength first, before it takes a computer land: beside
/// very many shielded or attacked lands of equal strength it would otherwise look at them all.
constexpr int kMostLandsLooked = 32;

/// The players' lands that have a defence team, in the order of their strength.
const DocumentOrder kLandsByStrength{kLands, "$.pow", 0, "", "$.defense"};

/// Whether a search of the player may find that land of another player: a land of the server's, held by its owner, and
/// open to attack. Only what the choice needs is read of the land, and its owner's pets only when the rest allows it.
bool isFoundOpen(const Account& player, const std::string& key) {
  const JsonList fields =
      DocumentFieldsOf(kLands, key, {"$.id", "$.owner", "$.pow", "$.shield", "$.attack", "$.defense"});
  if (!fields[1].IsText()) return false;
  const std::string owner = fields[1].ToString();
  const Account holder =
      Account::At(owner, {"$.info.user_id", "$.info.server_id", std::string("$.features.") + kMode + ".lands"});
  if (holder.Id() == player.Id() || holder.ServerId() != player.ServerId()) return false;
  // A land that its owner no longer holds is nobody's to defend.
  const std::vector<ClampedInt> held = stateOf(holder).GetList("lands").ToInts();
  if (std::find(held.begin(), held.end(), fields[0].ToInt()) == held.end() ||
      landKey(fields[0].ToInt().Value()) != key) {
    return false;
  }
  const JsonMap land{{"pow", fields[2]}, {"shield", fields[3]}, {"attack", fields[4]}, {"defense", fields[5]}};
  if (shieldLeft(land) > 0 || isUnderAttack(land)) return false;
  return !defenceTeam(land, defendingOwner(owner)).IsNullOrEmpty();
}

/// The closest strength among the other players' open lands within the margin, the oldest land of those equally close,
/// else the closest computer land.
std::string pickLand(const Account& player, int64_t pow) {
  const int64_t margin =
      std::max<int64_t>(static_cast<int64_t>(pow * table().GetInt("power_margin_percent") / kPercent), 1);
  std::string best;
  int looked = 0;
  VisitNearestDocuments(kLandsByStrength, 0, pow, [&](const std::string& key, int64_t distance) {
    if (distance > margin || ++looked > kMostLandsLooked) return false;
    if (isFoundOpen(player, key)) best = key;
    return best.empty();
  });
  if (!best.empty()) return best;
  int64_t bestDistance = 0;
  for (const JsonMap& row : table().GetList("sandbox_lands").Maps()) {
    const int64_t distance = Abs(row.GetLong("pow") - pow).Value();
    if (!best.empty() && distance >= bestDistance) continue;
    best = sandboxLandKey(row.GetInt("id").Value());
    bestDistance = distance;
  }
  return best;
}

JsonValue find(Request& request) {
  const Account player = request.Player();
  if (freeSearchesLeft(player) > 0) {
    Increase(player.DailyState(kMode), "searches");
  } else {
    player.Charge("battle_ticket", table().GetInt("find_cost"));
  }
  // The strength that the search is for: a team's power, which is an int.
  const int pow = request.Int("pow");
  Require(pow >= 0);
  const std::string key = pickLand(player, pow);
  Require(!key.empty(), "lw_no_land_found");
  const JsonMap land = landDocument(key);
  const JsonMap loot = lootOf(land);
  stateOf(player).Set("found", JsonMap{{"land", key}, {"loot", loot}});
  // An attack bought on the land found before is given up, and its tickets come back.
  VoidBoughtHostedBattle(player, ZoneName::kLandWar);
  return JsonMap{{"land", foundLandRecord(land, loot)},
                 {"find", JsonMap{{"turn_free", freeSearchesLeft(player)}}},
                 {"battle_ticket", player.Count("battle_ticket")}};
}

/// Sells the attack on the land found last, once: a second start before the zone opens it is answered with the attack
/// bought. The team is only checked here and is taken again when the fight opens.
JsonValue startGame(Request& request) {
  const Account player = request.Player();
  const JsonMap found = stateOf(player).GetDictionary("found");
  Require(static_cast<bool>(found), "lw_no_land_found");
  Require(isOpenToAttack(landDocument(found.GetString("land"))), "lw_land_protected");
  LineUpOfPets(player, request.Map("attack_team"));
  BuyHostedBattle(player, ZoneName::kLandWar,
                  JsonMap{{"land", found.GetString("land")}, {"loot", found.GetDictionary("loot")}},
                  {.cost = JsonMap{{"battle_ticket", table().GetInt("rob_cost")}}});
  return JsonMap{{"battle_ticket", player.Count("battle_ticket")}};
}

void tellOwner(const JsonMap& land, const std::string& command, const RealtimeObject& params) {
  const std::string owner = land.GetString("owner");
  if (owner == kSandboxOwner) return;
  params.PutInt("land_id", land.GetInt("id").Value());
  Push(ZoneName::kLandWar, owner, command, params);
}

/// Until the attack ends the land shows it, and is not found by other searches; its owner hears of it at once.
void markAttacked(const JsonMap& land, const Account& attacker, const JsonMap& team, const JsonMap& loot) {
  land.Set("attack", JsonMap{{"attacker", attacker.Id()}, {"team", team}, {"loot", loot}});
  tellOwner(land, ServerCommand::SEND_TO_USER_LAND_BE_ATTACK,
            {{"attack_team", RealtimeObject::FromJson(team)},
             {"defense_team", RealtimeObject::FromJson(defenceTeam(land))},
             {"gift", RealtimeObject::FromJson(loot)}});
}

/// Posts the attack; its release opens the owner's land again.
void settle(const Match& match, const MatchEnd& end) {
  const Seat& attacker = match.Seats().at(0);
  const std::string key = match.Seats().at(1).notes.GetString("land");
  const Account player = Account::Find(attacker.name).value();
  const bool won = end.Winner() == 0;
  const JsonMap loot = match.Seats().at(1).notes.GetDictionary("loot");
  EndHostedBattle(player, ZoneName::kLandWar, won, {{"land", key}, {"loot", loot.Clone()}});
  // The land found has been fought for: another attack takes another search.
  if (stateOf(player).GetDictionary("found").GetString("land") == key) stateOf(player).Remove("found");
  Raise(player, {Signal::kBattlePlayed, kMode});
  if (won) Raise(player, {Signal::kBattleWon, kMode});
}

/// The attack's team comes from the player's own pets and its loot from the land; the request names only the pets.
void attackLand(const ZoneRequest& request) {
  const Account player = request.Player();
  if (MatchOf(ZoneName::kLandWar, request.peer->Name())) return;
  const JsonMap attack = BoughtHostedBattle(player, ZoneName::kLandWar).AsMap();
  Require(static_cast<bool>(attack), "lw_no_land_found");
  const std::string key = attack.GetString("land");
  const JsonMap land = landDocument(key);
  Require(isOpenToAttack(land), "lw_land_protected");
  const JsonMap lineUp = LineUpOfPets(player, request.LineUp());
  const JsonMap loot = lootOf(land);
  const JsonMap defence = defenceTeam(land);
  Seat defender{.name = "land_" + key,
                .displayName = land.GetString("owner") == kSandboxOwner
                                   ? sandboxLandRow(land.GetInt("row").Value()).GetString("name")
                                   : Account::Find(land.GetString("owner"))->Name(),
                .level = player.Level(),
                .avatarId = defence.GetDictionary("main").GetInt("pet_id").Value(),
                .lineUp = defence,
                .isBot = true};
  defender.notes.Set("land", key).Set("loot", loot);
  if (land.GetString("owner") != kSandboxOwner) markAttacked(land, player, lineUp, loot);
  const JsonList maps = table().GetList("maps");
  const auto map = maps[Roll(0, maps.Count() - 1)].ToInt();
  OpenMatch(
      ZoneName::kLandWar, {SeatOf(player, lineUp), defender},
      {.turnLimit = kTurnLimit,
       .loadAsset = [map](const Match&, size_t, const RealtimeObject& push) { push.PutInt("map_id", map.Value()); },
       .settle = settle});
}

/// A won attack pays: the loot leaves the owner's warehouse, and the owner hears of it as the attack's release opens
/// the land again.
JsonValue payOut(const Account& player, bool won, const JsonMap& result) {
  if (!won) return JsonMap{{"gift", JsonMap::New()}};
  const std::string key = result.GetString("land");
  if (isSandboxLand(key)) return JsonMap{{"gift", player.Grant(result.GetDictionary("loot"))}};
  return JsonMap{{"gift", player.Grant(takeLoot(Document(kLands, key), result.GetDictionary("loot")))}};
}

/// Keeps the ids only; the land's strength, by which searches find it, is that of the team.
void saveDefence(const ZoneRequest& request) {
  const Account player = request.Player();
  const JsonMap land = ownLand(player, request.Int("land"));
  JsonMap ids;
  try {
    ids = TeamIds(player, request.LineUp(), TeamSource::Sent);
  } catch (const Refusal&) {
    // Only a doctored client names a pet that the player does not own, a place that no line-up has, or a pet twice.
    return request.Reply({{"code", Code::kRefused}, {"ban", true}});
  }
  if (!ids.ContainsKey("main")) return request.Reply({{"code", Code::kRefused}, {"ban", false}});
  land.Set("defense", ids);
  land.Set("pow", TeamPower(defenceTeam(land)));
  request.Reply({{"code", Code::kOk}, {"ban", false}});
}

/// The ids of the land and the miner that the examples name, which the order "land_war_land" gives the first account:
/// the ids of the lands and miners that an account opens are counted, so no example could name one. Both lie below the
/// computer lands' ids and far above what the counts reach in a test.
constexpr int kExampleLand = 800001;
constexpr int kExampleMiner = 800001;
const JsonMap kExampleLandOrder{{"op", "land_war_land"}};

const Routes kRoutes{
    Get(UrlConstant::CONFIG_LANDWAR, config),
    Get(UrlConstant::GET_INFO_LAND_WAR, info),
    Signed(UrlConstant::GET_DETAIL_LAND_LAND_WAR, detail),
    Signed(UrlConstant::UNLOCK_MINER_LAND_WAR, unlockMiner).Spends({}),
    Signed(UrlConstant::CLAIM_MINER_LAND_WAR, claimMiner),
    Signed(UrlConstant::UPGRADE_MINER_LAND_WAR, upgradeMiner).Spends({{"id", kExampleMiner}}, kExampleLandOrder),
    Signed(UrlConstant::CASHOUT_LAND_WAR, cashOut),
    Signed(UrlConstant::BUY_SHIELD_LAND_WAR, buyShield)
        .Spends({{"land_id", kExampleLand}, {"shield_id", 1}}, kExampleLandOrder),
    Signed(UrlConstant::SEARCH_LAND_WAR, find)
        .Spends({{"pow", 1000}},
                {{"op", "merge"}, {"json", R"({"periods": {"land_war": {"state": {"searches": 5}}}})"}}),
    Signed(UrlConstant::START_GAME_LAND_WAR, startGame).Within(BodyBytes::kTeam).SpendsWithoutExample(kFoundFirst),
    Signed(UrlConstant::END_GAME_LAND_WAR, ReportedEnd(ZoneName::kLandWar)).Within(BodyBytes::kBattleResult),
};

/// The land that the attack marked, whose owner hears who won: the defence holds unless the attack counted as won.
void release(const Account& player, const JsonMap& battle) {
  const std::string key = battle.GetDictionary("fight").GetString("land");
  if (key.empty() || isSandboxLand(key)) return;
  const JsonMap land = Document(kLands, key);
  if (land.GetDictionary("attack").GetString("attacker") != player.Id()) return;
  land.Remove("attack");
  tellOwner(land, ServerCommand::SEND_TO_USER_LAND_PEACE,
            {{"te_win", battle.GetBool("won") ? GameConstants::TEAM_A : GameConstants::TEAM_B}});
}

const HostedMode kHosted{ZoneName::kLandWar, {.payOut = payOut, .release = release}};

const Zone kZone{ZoneName::kLandWar, {.onLeave = LeaveMatch}};

std::vector<ZoneCommands::Command> commands() {
  std::vector<ZoneCommands::Command> all;
  all.push_back({ServerCommand::ATTACK_LAND, MessageBytes::kTeam, attackLand});
  all.push_back({ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR, MessageBytes::kTeam, saveDefence});
  return all;
}

const ZoneCommands kCommands{ZoneName::kLandWar, commands()};

/// Veterans own two lands: the first is well built, guarded and ready to cash out; the second has no team yet.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        const JsonMap first = openLand(player, 0);
                        first.Set("miners", JsonList{newMiner(6, 3), newMiner(5, 10), newMiner(3, 0)});
                        first.Set("warehouse", JsonMap{{"gold", 2400}, {"elixir", 150}, {"evo_stone", 6}});
                        first.Set("defense", JsonMap{{"main", 5005}, {"1", 5001}, {"2", 5002}, {"guardian", 1}});
                        first.Set("pow", TeamPower(defenceTeam(first)));
                        openLand(player, 2);
                      }};

/// A land of the examples' ids for the first account, unless it holds one already.
const TestOrder kExampleLandOfFirstAccount{"land_war_land", [](const RealtimeObject&, const RealtimeObject&) {
                                             const Account player = FirstAccount();
                                             const std::vector<int> ids = landIds(player);
                                             if (std::ranges::find(ids, kExampleLand) != ids.end()) return;
                                             openLand(player, kExampleLand, minerOf(kExampleMiner, 1, 0));
                                           }};

/// Someone attacks the land, and later ends the attack, without a battle: the owner's side of an attack.
JsonMap orderedLand(const RealtimeObject& order) { return landDocument(landKey(order.GetInt("land").Value())); }

const TestOrder kStartAttack{"land_war_attack", [](const RealtimeObject& order, const RealtimeObject&) {
                               const JsonMap land = orderedLand(order);
                               const Account attacker = Account::Find(order.GetString("attacker")).value();
                               const JsonMap team = LineUpOfPets(attacker, order.GetObject("team").ToDictionary());
                               markAttacked(land, attacker, team, lootOf(land));
                             }};

const TestOrder kEndAttack{"land_war_attack_end", [](const RealtimeObject& order, const RealtimeObject&) {
                             const JsonMap land = orderedLand(order);
                             const JsonMap loot = land.GetDictionary("attack").GetDictionary("loot").Clone();
                             land.Remove("attack");
                             const bool won = order.GetBool("won");
                             if (won) takeLoot(land, loot);
                             tellOwner(land, ServerCommand::SEND_TO_USER_LAND_PEACE,
                                       {{"te_win", won ? GameConstants::TEAM_A : GameConstants::TEAM_B}});
                           }};

}  // namespace
}  // namespace vorn::sandbox
