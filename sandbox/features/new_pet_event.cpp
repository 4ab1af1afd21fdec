// The new-pet event: a chain of bosses around one featured pet, each with a gift that opens after enough wins. The
// first node whose gift is not yet earned is the one to fight. The event runs through each week.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMode = "new_pet_event";
/// The key under which the client looks for the event in its schedule.
constexpr const char* kScheduleKey = "new_boss_event";
/// Every node's turn limit ("limit_turn" of the table) times the longest turn. A loss costs nothing more than the
/// start's tickets.
constexpr double kLongestBattle = 30 * kLongestTurn;

JsonMap table() { return TableMap(kMode); }
JsonList nodes() { return table().GetList("nodes"); }

/// This week's wins and claims by node.
JsonMap eventOf(const Account& player) { return player.StateFor(kMode, ThisWeek()); }

int winsOf(const JsonMap& state, int node) { return state.GetDictionary("wins").GetInt(std::to_string(node)).Value(); }
bool claimed(const JsonMap& state, int node) { return state.GetDictionary("claims").GetBool(std::to_string(node)); }

std::string statusOf(const JsonMap& state, const JsonMap& node) {
  const int id = node.GetInt("node").Value();
  if (claimed(state, id)) return "done";
  return winsOf(state, id) >= node.GetInt("require_time") ? "claim" : "none";
}

/// The node to fight: the first whose gift is still to be won.
JsonMap currentNode(const JsonMap& state) {
  for (const JsonMap& node : nodes().Maps()) {
    if (statusOf(state, node) == "none") return node;
  }
  return {};
}

int64_t secondsLeft() { return EndOfThisWeek() - Now(); }

JsonValue eventInfo(Request& request) {
  const JsonMap state = eventOf(request.Player());
  const JsonList progress = JsonList::New();
  for (const JsonMap& node : nodes().Maps()) {
    const JsonMap shown = node.Clone();
    shown.Remove("battle_gift");
    progress.Add(shown.Set("status", statusOf(state, node)).Set("win", winsOf(state, node.GetInt("node").Value())));
  }
  return JsonMap{{"progress", progress},
                 {"pet_id", table().GetInt("pet_id")},
                 {"name_texture", table().GetString("name_texture")},
                 {"link_event", table().GetList("link_event")},
                 {"end_time", secondsLeft()}};
}

JsonValue startBattle(Request& request) {
  const Account player = request.Player();
  const JsonMap node = currentNode(eventOf(player));
  Require(static_cast<bool>(node), "event_finished");
  // Sent again after the week's end by a client that lost the answer, the start is of the battle that it paid for.
  const JsonValue resent = ResentBattle(player, kMode);
  OpenBattle(request, kMode, resent.IsNull() ? JsonMap{{"week", ThisWeek()}, {"node", node.GetInt("node")}} : resent,
             JsonMap{{"battle_ticket", node.GetInt("require_ticket")}});
  return JsonMap{{"battle_ticket", player.Count("battle_ticket")}};
}

/// The report names no node: it is the current one, which its start opened, once. A battle started before the week's
/// end and reported after it is of its node of the week that has ended: it pays its battle's gift, and counts no win
/// towards the new week's gifts.
JsonValue endBattle(Request& request) {
  const Account player = request.Player();
  const JsonMap state = eventOf(player);
  const JsonValue opened = OpenedBattle(player, kMode);
  const bool ofLastWeek = opened.IsMap() && opened.AsMap().GetInt("week") == ThisWeek() - 1;
  const JsonMap node = ofLastWeek ? RequireRow(nodes(), "node", opened.AsMap().GetInt("node")) : currentNode(state);
  Require(static_cast<bool>(node), "event_finished");
  EndBattle(player, kMode, ofLastWeek ? opened : JsonMap{{"week", ThisWeek()}, {"node", node.GetInt("node")}});
  Raise(player, {Signal::kBattlePlayed, "new_pet"});
  if (request.Int("win") < 1) return JsonMap{{"gift", JsonMap::New()}};
  if (!ofLastWeek) Increase(ChildMap(state, "wins"), std::to_string(node.GetInt("node").Value()));
  Raise(player, {Signal::kBattleWon, "new_pet"});
  return JsonMap{{"gift", player.Grant(node.GetDictionary("battle_gift").Clone())}};
}

JsonValue claimGift(Request& request) {
  const Account player = request.Player();
  const JsonMap state = eventOf(player);
  const JsonMap node = RequireRow(nodes(), "node", request.Int("node"));
  Require(statusOf(state, node) == "claim", "not_claimable");
  ChildMap(state, "claims").Set(std::to_string(node.GetInt("node").Value()), true);
  JsonMap gift = node.GetDictionary("gift").Clone();
  const auto vipRequired = node.GetInt("vip_gift_require");
  if (vipRequired > 0 && player.VipLevel() >= vipRequired) {
    gift = ScaleGift(gift, static_cast<int64_t>(node.GetFloat("vip_gift_value")));
  }
  return JsonMap{{"gift", player.Grant(gift)}};
}

void announceEvent(const Account& player, const JsonMap& events) {
  const JsonMap state = eventOf(player);
  bool claimable = false;
  for (const JsonMap& node : nodes().Maps()) claimable = claimable || statusOf(state, node) == "claim";
  events.Set(kScheduleKey, JsonMap{{"is_notify", claimable ? 1 : 0},
                                   {"end_date", EndOfThisWeek()},
                                   {"config", JsonMap{{"pet_id", table().GetInt("pet_id")},
                                                      {"name_texture", table().GetString("name_texture")}}}});
}

const ReportedMode kReported{kMode,
                             UrlConstant::START_GAME_NEW_PET_EVENT,
                             UrlConstant::END_GAME_NEW_PET_EVENT,
                             {.longestBattle = kLongestBattle}};
const Routes kRoutes{
    Get(UrlConstant::GET_DATA_NEW_PET_EVENT, eventInfo),
    Signed(UrlConstant::START_GAME_NEW_PET_EVENT, startBattle).Spends({{"node", 1}}),
    Signed(UrlConstant::END_GAME_NEW_PET_EVENT, endBattle).Within(BodyBytes::kBattleResult),
    Signed(UrlConstant::RECEIVE_GIFT_NEW_PET_EVENT, claimGift),
};
const Addition kSchedule{UrlConstant::DATA_ALL_EVENT, announceEvent};

}  // namespace
}  // namespace vorn::sandbox
