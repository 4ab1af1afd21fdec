// The tower: one boss a floor, climbed in order. A win pays the floor's gift, and its first-clear gift once; boosts
// bought for a floor last for its next battle; a finished tower may be reset to a lower floor for a gift.

#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"
#include "sandbox/features/profiles.h"
#include "sandbox/features/promotions.h"
#include "sandbox/features/quick_pass.h"
#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "tower";
constexpr int kPreviews = 5;
constexpr int kVeteranFloor = 12;
/// The quick pass is offered from the floor after this one.
constexpr int kLastFloorWithoutPass = 10;
/// Every floor's turn limit ("limit_turn" of the table) times the longest turn.
constexpr double kLongestBattle = 30 * kLongestTurn;

JsonList floors() { return TableMap(kMode).GetList("floors"); }
int maxFloor() { return static_cast<int>(floors().Count()); }
JsonMap floorRecord(int floor) { return FindRow(floors(), "floor", floor); }
/// The floor's record with its gifts as the running promotions pay them: what the lobby shows and what a win pays.
JsonMap promotedFloor(const Account& player, int floor) { return PromotedRow(player, kMode, floorRecord(floor)); }

JsonMap towerOf(const Account& player) {
  const JsonMap tower = player.State(kMode);
  if (!tower.ContainsKey("floor")) tower.Set("floor", 1);
  return tower;
}

int nextFloor(const JsonMap& tower) { return tower.GetInt("floor").Value(); }
bool isFinished(const JsonMap& tower) { return nextFloor(tower) > maxFloor(); }
bool receivedSpecial(const JsonMap& tower, int floor) {
  return tower.GetDictionary("specials").GetBool(std::to_string(floor));
}

/// A floor as the lobby shows it: its record, and whether its first-clear gift has been paid.
JsonMap describeFloor(const Account& player, const JsonMap& tower, int floor) {
  return promotedFloor(player, floor).Set("received_special", receivedSpecial(tower, floor));
}

JsonList boostsOf(const JsonMap& tower) {
  const JsonMap bought = tower.GetDictionary("boosts");
  const JsonList items = JsonList::New();
  for (const JsonMap& item : TableMap(kMode).GetList("item_bonus").Maps()) {
    items.Add(item.Clone().Set("bought", bought.GetBool(item.GetString("key"))));
  }
  return items;
}

/// The five floors around the next one, in groups of five.
JsonList previewsOf(const Account& player, const JsonMap& tower) {
  const JsonList previews = JsonList::New();
  const int first = (std::min(nextFloor(tower), maxFloor()) - 1) / kPreviews * kPreviews + 1;
  for (int floor = first; floor < first + kPreviews && floor <= maxFloor(); ++floor) {
    const JsonMap record = promotedFloor(player, floor);
    previews.Add(JsonMap{{"floor", floor},
                         {"boss_id", record.GetInt("boss_id")},
                         {"gift", record.Get("gift")},
                         {"gift_special", record.Get("gift_special")},
                         {"received_special", receivedSpecial(tower, floor)}});
  }
  return previews;
}

/// The table's climbers with the player among them, by the floor reached.
JsonList rankingWith(const Account& player, const JsonMap& tower) {
  std::vector<JsonMap> rows;
  for (const JsonMap& row : TableMap(kMode).GetList("top").Maps()) rows.push_back(row.Clone());
  const int reached = std::min(nextFloor(tower), maxFloor() + 1) - 1;
  if (reached >= 1) {
    const JsonMap info = player.Info();
    rows.push_back(JsonMap{{"full_name", player.Name()},
                           {"avatar_id", info.GetInt("avatar_id")},
                           {"level", player.Level()},
                           {"power_point", FightingTeamPower(player)},
                           {"floor", reached},
                           {"user_id", player.UserId()},
                           {"server_id", player.ServerId()}});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const JsonMap& a, const JsonMap& b) { return a.GetInt("floor") > b.GetInt("floor"); });
  const JsonList ranking = JsonList::New();
  for (size_t i = 0; i < rows.size(); ++i) ranking.Add(rows[i].Set("top", static_cast<int>(i + 1)));
  return ranking;
}

JsonMap resetOffer() { return JsonMap{{"floor", maxFloor()}, {"gift", TableMap(kMode).Get("reset")}}; }

JsonValue towerInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap tower = towerOf(player);
  const JsonMap data{{"floor", isFinished(tower) ? JsonMap::New() : describeFloor(player, tower, nextFloor(tower))},
                     {"max_floor", maxFloor()},
                     {"item_bonus", boostsOf(tower)},
                     {"next_floor", previewsOf(player, tower)},
                     {"top", rankingWith(player, tower)},
                     {"time_reset", EndOfThisWeek() - Now()}};
  if (isFinished(tower)) data.Set("gift_reset", resetOffer());
  return data;
}

JsonValue buyBoost(Request& request) {
  const Account player = request.Player();
  const JsonMap tower = towerOf(player);
  Require(!isFinished(tower), "tower_finished");
  const std::string key = request.Text("item");
  const JsonMap item = RequireRow(TableMap(kMode).GetList("item_bonus"), "key", key);
  const JsonMap bought = ChildMap(tower, "boosts");
  Require(!bought.GetBool(key), "already_bought");
  player.Charge(item.GetString("type"), item.GetInt("cost"));
  bought.Set(key, true);
  return JsonMap{{"item_bonus", boostsOf(tower)}};
}

/// What a battle's end uses up, won or lost: the boosts bought for it and the doubling of the last floor won. A loss
/// costs no more, and a start that no report ended costs this.
void useUpFloor(const Account& player, const JsonValue& = {}) {
  const JsonMap tower = towerOf(player);
  tower.Remove("boosts");
  tower.Remove("doubled");
}

JsonValue startFloor(Request& request) {
  const Account player = request.Player();
  const JsonMap tower = towerOf(player);
  Require(!isFinished(tower), "tower_finished");
  OpenBattle(request, kMode, nextFloor(tower));
  return JsonMap::New();
}

/// The gift of the floor as shown (`promotedFloor`), doubled or better for a player of the VIP level that it names, as
/// the lobby's VIP badge says.
JsonMap giftOf(const Account& player, const JsonMap& shown) {
  const auto vipRequired = shown.GetInt("vip_gift_require");
  const bool vip = vipRequired > 0 && player.VipLevel() >= vipRequired;
  return ScaleGift(shown.GetDictionary("gift"), vip ? shown.GetInt("vip_gift_value").Value() : 1);
}

/// Only the next floor can be reported, after its start, once; a quick pass pays with its ticket instead. Boosts last
/// for that one battle, won or lost.
JsonValue endFloor(Request& request) {
  const Account player = request.Player();
  const JsonMap tower = towerOf(player);
  const int floor = request.Int("floor");
  Require(!isFinished(tower) && floor == nextFloor(tower));
  const JsonMap record = promotedFloor(player, floor);
  if (request.Bool("fast_battle")) {
    LoseUnreportedBattle(player, kMode);
    Require(floor > kLastFloorWithoutPass);
    ChargeQuickPass(player, kMode, TeamPower(QuickPassTeam(player, request)), record.GetInt("pass_pow"));
  } else {
    EndBattle(player, kMode, floor);
  }
  useUpFloor(player);
  Raise(player, {Signal::kBattlePlayed, kMode});
  JsonMap gift = JsonMap::New();
  JsonMap special = JsonMap::New();
  if (request.Int("win") >= 1) {
    gift = player.Grant(giftOf(player, record));
    if (!receivedSpecial(tower, floor)) {
      special = player.Grant(record.GetDictionary("gift_special"));
      ChildMap(tower, "specials").Set(std::to_string(floor), true);
    }
    tower.Set("floor", floor + 1).Set("doubled", JsonMap{{"floor", floor}, {"taken", false}});
    Raise(player, {Signal::kBattleWon, kMode});
  }
  return JsonMap{{"gift", gift}, {"gift_special", special}, {"floor", nextFloor(tower)}};
}

/// After a video, the gift of the floor just won once more. The pop-ups show the whole, doubled reward.
JsonValue doubleReward(Request& request) {
  const Account player = request.Player();
  const JsonMap doubled = towerOf(player).GetDictionary("doubled");
  Require(doubled && doubled.GetInt("floor") == request.Int("floor") && !doubled.GetBool("taken"), "already_claimed");
  doubled.Set("taken", true);
  WatchVideo(player, kMode);
  const JsonMap gift = player.Grant(giftOf(player, promotedFloor(player, request.Int("floor"))));
  return JsonMap{{"gift", gift},
                 {"gift_special", JsonMap::New()},
                 {"gift_fake", ScaleGift(gift, 2)},
                 {"gift_special_fake", JsonMap::New()}};
}

JsonValue resetTower(Request& request) {
  const Account player = request.Player();
  const JsonMap tower = towerOf(player);
  Require(isFinished(tower), "tower_not_finished");
  const JsonList options = TableMap(kMode).GetList("reset");
  const int option = request.Int("type");
  Require(option >= 1 && option <= static_cast<int>(options.Count()));
  const JsonMap chosen = options[option - 1].AsMap();
  player.Charge("gem", std::max<int>(0, static_cast<int>(chosen.GetInt("price"))));
  tower.Set("floor", std::max<int>(1, static_cast<int>(chosen.GetInt("floor_after_reset"))));
  tower.Remove("doubled");
  return JsonMap{{"gift", player.Grant(chosen.GetDictionary("gift").Clone())}};
}

const ReportedMode kReported{kMode,
                             UrlConstant::UPDATE_START_GAME_TOWER,
                             UrlConstant::END_GAME_TOWER,
                             {.longestBattle = kLongestBattle, .loss = useUpFloor}};
const Routes kRoutes{
    Get(UrlConstant::GET_INFO_TOWER_VER_2, towerInfo),
    Signed(UrlConstant::BUY_ITEM_BONUS_TOWER, buyBoost).Within(BodyBytes::kText).Spends({{"item", "bonus_hp"}}),
    Signed(UrlConstant::UPDATE_START_GAME_TOWER, startFloor),
    Signed(UrlConstant::END_GAME_TOWER, endFloor).Within(BodyBytes::kBattleResult).SpendsWithoutExample(kStartedFirst),
    Signed(UrlConstant::END_GAME_TOWER_ADS, doubleReward),
    Signed(UrlConstant::RESET_TOWER, resetTower)
        .Spends({{"type", 2}}, {{"op", "merge"}, {"json", R"({"features": {"tower": {"floor": 61}}})"}}),
};

const Preset kVeteran{AccountKind::Veteran, [](const Account& player) { towerOf(player).Set("floor", kVeteranFloor); }};

}  // namespace
}  // namespace vorn::sandbox
