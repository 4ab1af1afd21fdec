// The mini-game events: the earth wheel's spins and its three chests, and the slot machine. Every outcome is drawn
// here, from the weights that the load answer shows.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kEarth = "earth_wheel";
constexpr const char* kEarthEvent = "ancient_chest";
const std::vector<std::pair<std::string, std::string>> kChests{{"ancient_chest_silver_card", "chest_black"},
                                                               {"ancient_chest_gold_card", "chest_purple"},
                                                               {"ancient_chest_diamond_card", "chest_red"}};

JsonMap earthTable() { return TableMap(kEarth); }
/// The free spin is one a day.
bool earthFree(const Account& player) { return !player.DailyState(kEarth).GetBool("free_used"); }

JsonMap withKeys(const Account& player, JsonMap answer) {
  for (const auto& [card, list] : kChests) answer.Set(card, player.Count(card));
  return answer;
}

JsonValue earthInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = earthTable();
  JsonMap answer{{"spin_1", table.Get("spin_1")},
                 {"spin_10", table.Get("spin_10")},
                 {"is_free", earthFree(player)},
                 {"random", table.Get("random")},
                 {"chest_black", table.Get("chest_black")},
                 {"chest_purple", table.Get("chest_purple")},
                 {"chest_red", table.Get("chest_red")},
                 {"pet_event", table.Get("pet_event")}};
  return withKeys(player, answer);
}

JsonValue earthSpin(Request& request) {
  const Account player = request.Player();
  const JsonMap table = earthTable();
  const int quantity = request.Int("quantity");
  const std::string& type = request.Text("type");
  Require(quantity == 1 || quantity == 10);
  Require(type == "gem" || (type == "free" && quantity == 1));
  if (type == "free") {
    Require(earthFree(player), "no_free_turn");
    player.DailyState(kEarth).Set("free_used", true);
  } else {
    player.Charge("gem", table.GetInt(quantity == 1 ? "spin_1" : "spin_10"));
  }
  const JsonList gifts = JsonList::New();
  for (int spin = 0; spin < quantity; ++spin) {
    const JsonMap sector = PickWeighted(table.GetList("random"), "percent");
    gifts.Add(JsonMap{{"index", sector.Get("id")}, {"gift", player.Grant(sector.GetDictionary("gift"))}});
  }
  Raise(player, {Signal::kWheelSpun, kEarth, quantity});
  return withKeys(player, JsonMap{{"gift", gifts}});
}

JsonValue earthOpen(Request& request) {
  const Account player = request.Player();
  const std::string& card = request.Text("item");
  const int quantity = request.Int("quantity");
  Require(quantity == 1 || quantity == 10);
  const auto chest = std::ranges::find(kChests, card, &std::pair<std::string, std::string>::first);
  Require(chest != kChests.end());
  Require(player.Count(card) >= quantity, "not_enough_key");
  player.Charge(card, quantity);
  const JsonList gifts = JsonList::New();
  for (int open = 0; open < quantity; ++open) {
    gifts.Add(player.Grant(PickWeighted(earthTable().GetList(chest->second), "percent").GetDictionary("gift")));
  }
  return JsonMap{{"gift", gifts}};
}

void announceEarthWheel(const Account& player, const JsonMap& events) {
  bool waits = earthFree(player);
  for (const auto& [card, list] : kChests) waits = waits || player.Count(card) > 0;
  events.Set(kEarthEvent,
             JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
}

// The slot machine. A turn draws one of the symbols or a loss, by the weights of "random" and "lose_percent". Wins in a
// row make the streak, which starts over past its top milestone; each milestone that the streak comes to pays its
// bonus, and counts as done until the streak falls below it again, as the client counts it.
constexpr const char* kSlot = "slot_machine";

JsonMap slotTable() { return TableMap(kSlot); }
bool slotFree(const Account& player) { return !player.DailyState(kSlot).GetBool("free_used"); }

std::vector<int> slotMiles(const JsonMap& table) {
  std::vector<int> miles;
  for (const auto& [key, gift] : table.GetDictionary("bonus")) miles.push_back(JsonValue(key).ToInt());
  std::ranges::sort(miles);
  return miles;
}

JsonValue slotInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = slotTable();
  const JsonMap state = player.State(kSlot);
  const JsonMap reached = ChildMap(state, "reached");
  const JsonMap bonus = JsonMap::New();
  for (int mile : slotMiles(table)) {
    const std::string key = std::to_string(mile);
    bonus.Set(key, JsonMap{{"status", reached.GetBool(key) ? "done" : "none"},
                           {"gift", table.GetDictionary("bonus").GetDictionary(key)}});
  }
  return JsonMap{{"random", table.Get("random")},
                 {"lose_percent", table.Get("lose_percent")},
                 {"win_consecutive", state.GetInt("streak")},
                 {"spin_1", table.Get("spin_1")},
                 {"spin_10", table.Get("spin_10")},
                 {"is_free", slotFree(player)},
                 {"bonus", bonus},
                 {"pet_event", table.Get("pet_event")}};
}

JsonValue slotSpin(Request& request) {
  const Account player = request.Player();
  const JsonMap table = slotTable();
  const int quantity = request.Int("quantity");
  const std::string& type = request.Text("type");
  Require(quantity == 1 || quantity == 10);
  Require(type == "gem" || (type == "free" && quantity == 1));
  if (type == "free") {
    Require(slotFree(player), "no_free_turn");
    player.DailyState(kSlot).Set("free_used", true);
  } else {
    player.Charge("gem", table.GetInt(quantity == 1 ? "spin_1" : "spin_10"));
  }
  const JsonList draws = JsonList::New();
  for (const JsonMap& symbol : table.GetList("random").Maps()) draws.Add(symbol);
  draws.Add(JsonMap{{"id", -1}, {"is_win", false}, {"percent", table.Get("lose_percent")}});

  const JsonMap state = player.State(kSlot);
  const JsonMap reached = ChildMap(state, "reached");
  const std::vector<int> miles = slotMiles(table);
  const JsonList gifts = JsonList::New();
  const JsonList bonusGifts = JsonList::New();
  int streak = state.GetInt("streak");
  for (int turn = 0; turn < quantity; ++turn) {
    const JsonMap drawn = PickWeighted(draws, "percent");
    const bool win = drawn.GetBool("is_win");
    gifts.Add(JsonMap{{"id", drawn.Get("id")},
                      {"is_win", win},
                      {"gift", win ? player.Grant(drawn.GetDictionary("gift")) : JsonMap::New()}});
    streak = win ? streak + 1 : 0;
    if (!miles.empty() && streak > miles.back()) streak -= miles.back();
    for (int mile : miles) {
      const std::string key = std::to_string(mile);
      if (!reached.GetBool(key) && streak >= mile) {
        reached.Set(key, true);
        bonusGifts.Add(JsonMap{{"id", mile}, {"gift", player.Grant(table.GetDictionary("bonus").GetDictionary(key))}});
      } else if (reached.GetBool(key) && streak < mile) {
        reached.Set(key, false);
      }
    }
  }
  state.Set("streak", streak);
  return JsonMap{{"gifts", gifts}, {"bonus_gift", bonusGifts}};
}

void announceSlotMachine(const Account& player, const JsonMap& events) {
  events.Set(
      kSlot,
      JsonMap{{"is_notify", slotFree(player) ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_EARTH_WHEEL, earthInfo),       Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, earthSpin),
    Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, earthOpen), Get(UrlConstant::GET_DATA_SLOT_MACHINE, slotInfo),
    Signed(UrlConstant::GET_GIFT_SLOT_MACHINE, slotSpin),
};

const Addition kEarthWheelEvent{UrlConstant::DATA_ALL_EVENT, announceEarthWheel};
const Addition kSlotMachineEvent{UrlConstant::DATA_ALL_EVENT, announceSlotMachine};

}  // namespace
}  // namespace vorn::sandbox
