// The campaign's stages as the client is given them, and the result of a stage, fought or passed. Only a win of the
// stage that the player stands on pays and moves the player on, so a repeated report changes nothing.

#include "sandbox/feature.h"
#include "sandbox/features/profiles.h"
#include "sandbox/features/promotions.h"
#include "sandbox/features/quick_pass.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "campaign";
constexpr const char* kPlaceKeys[] = {"map_diff", "map_id", "node"};

JsonMap table() { return TableMap(kMode); }

/// Stages compare in the order in which they are played.
std::tuple<int, int, int> placeOf(const JsonMap& record) {
  return {record.GetInt("map_diff").Value(), record.GetInt("map_id").Value(), record.GetInt("node").Value()};
}

/// The first stage that does not lie before that place; absent beyond the last.
JsonMap stageFrom(const std::tuple<int, int, int>& place) {
  JsonMap found;
  for (const JsonMap& stage : table().GetList("campaign").Maps()) {
    if (placeOf(stage) >= place && (!found || placeOf(stage) < placeOf(found))) found = stage;
  }
  return found;
}

void moveOn(const JsonMap& progress) {
  const auto [mapDiff, mapId, node] = placeOf(progress);
  const JsonMap next = stageFrom({mapDiff, mapId, node + 1});
  progress.Set("is_last", !next);
  if (!next) return;
  for (const char* key : kPlaceKeys) progress.Set(key, next.GetInt(key));
}

/// The stage's record with its gifts as the running promotions pay them: what its node shows ("gift_node") and what a
/// win pays ("gift").
JsonMap promotedStage(const Account& player, const JsonMap& stage) { return PromotedRow(player, kMode, stage); }

/// The caller's account; none before the login, when the client loads its tables.
std::optional<Account> callerOf(const Request& request) {
  if (!request.Login()) return std::nullopt;
  return request.Player();
}

/// The campaign's table, each stage with its gifts as a win pays them now: to the caller, or before a login to every
/// account.
JsonValue stagesOf(Request& request) {
  const std::optional<Account> player = callerOf(request);
  const JsonList stages = JsonList::New();
  for (const JsonMap& stage : table().GetList("campaign").Maps()) {
    stages.Add(player ? promotedStage(*player, stage) : PromotedRow(kMode, stage));
  }
  return JsonMap{{"campaign_info", table().Get("campaign_info")}, {"campaign", stages}};
}

JsonValue reportStage(Request& request) {
  const Account player = request.Player();
  const JsonMap progress = ChildMap(player.Document(), "campaign_node");
  const std::tuple place{request.Int("map_diff"), request.Int("map_id"), request.Int("node")};
  const JsonMap stage = stageFrom(place);
  Require(stage && placeOf(stage) == place && place <= placeOf(progress));

  JsonMap gift = JsonMap::New();
  if (place == placeOf(progress) && !progress.GetBool("is_last")) {
    Require(player.Level() >= stage.GetInt("require_level"));
    // The pass names no team: it is the one that the line-up has just saved in the settings.
    if (request.Bool("fast_battle"))
      ChargeQuickPass(player, kMode, FightingTeamPower(player), stage.GetInt("pass_pow"));
    Raise(player, {Signal::kBattlePlayed, kMode});
    if (request.Int("win") == 1) {
      gift = player.Grant(promotedStage(player, stage).GetDictionary("gift"));
      moveOn(progress);
      Raise(player, {Signal::kBattleWon, kMode});
    }
  }

  const JsonMap data{{"gift", gift}, {"battle_ticket", player.Count("battle_ticket")}};
  for (const char* key : kPlaceKeys) data.Set(key, progress.GetInt(key));
  return data;
}

const Routes kRoutes{
    Get(UrlConstant::CONFIG_CAMPAIGN_VER_2, stagesOf),
    Signed(UrlConstant::WIN_BOSS, reportStage).Within(BodyBytes::kBattleResult).SpendsWithoutExample(kStartedFirst)};

}  // namespace
}  // namespace vorn::sandbox
