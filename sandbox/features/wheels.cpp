// The fame wheel and the silver and gold wishing wheels: weighted spins, coins, the fame wheel's monthly bonus and the
// wishing wheels' locks and resets.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kFame = "fame_wheel";

// The fame wheel.

JsonMap fameTable() { return TableMap(kFame); }
// The month's "turn", "pair" and "bonus_received" live together here, so spins, the chosen pair
// and the bonuses taken all start over with a new month.
JsonMap fameMonth(const Account& player) { return player.StateFor(kFame, ThisMonth()); }

JsonMap famePair(const Account& player) {
  const JsonList pairs = fameTable().GetList("pairs");
  // "pair" only counts up, and the remainder turns it into an index: with 3 pairs, a count of 4
  // gives index 1. The lower bound of 1 keeps an empty list from causing a division by zero.
  return pairs[(fameMonth(player).GetInt("pair") % std::max(pairs.Count(), 1)).Value()].AsMap();
}

JsonValue fameInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = fameTable();
  const JsonMap month = fameMonth(player);
  // The bonus is keyed by the number of turns it needs, and fameBonus expects that same number
  // back as "id".
  const JsonMap bonus{{std::to_string(table.GetInt("bonus_turns").Value()), JsonMap{{"gift", famePair(player)}}}};
  return JsonMap{
      {"fame_coin", player.Count("fame_coin")}, {"fame_coin_price", TableMap("wheel_coin_price").Get("fame_coin")},
      {"turn_small", table.Get("turn_small")},  {"turn_big", table.Get("turn_big")},
      {"bonus_max", table.Get("bonus_max")},    {"bonus_received", month.GetInt("bonus_received")},
      {"fee_reset", table.Get("fee_reset")},    {"bonus", bonus},
      {"next_month", EndOfThisMonth() - Now()}, {"turn", month.GetInt("turn")}};
}

JsonValue fameSpin(Request& request) {
  const Account player = request.Player();
  const JsonMap table = fameTable();
  const int quantity = request.Int("quantity");
  Require(quantity == 1 || quantity == 10);
  // The cost is looked up under "1" or "10", so the price of ten spins is set apart from that of
  // one.
  player.Charge("fame_coin", table.GetDictionary("cost").GetInt(std::to_string(quantity)));
  const JsonList bigGifts = JsonList::New(), smallGifts = JsonList::New();
  JsonMap big, small;
  for (int spin = 0; spin < quantity; ++spin) {
    // Every spin draws once from each ring, independently. Both variables are declared outside the
    // loop because the answer needs the last draw after it ends.
    big = PickWeighted(table.GetList("turn_big"), "percent");
    small = PickWeighted(table.GetList("turn_small"), "percent");
    bigGifts.Add(player.Grant(big.GetDictionary("gift")));
    smallGifts.Add(player.Grant(small.GetDictionary("gift")));
  }
  Increase(fameMonth(player), "turn", quantity);
  Raise(player, {Signal::kWheelSpun, "fame", quantity});
  // The indexes are those of the last spin, so after ten spins they point at the tenth result, and
  // the gifts of all ten follow in the lists below.
  const JsonMap answer{{"turn_big", JsonMap{{"index", big.Get("index")}}},
                       {"turn_small", JsonMap{{"index", small.Get("index")}}},
                       {"fame_coin", player.Count("fame_coin")}};
  if (quantity == 1) {
    // GetDictionary hands back the map held in the answer, not a copy, so setting the gift here
    // changes the answer itself.
    answer.GetDictionary("turn_big").Set("gift", bigGifts[0]);
    answer.GetDictionary("turn_small").Set("gift", smallGifts[0]);
  } else {
    answer.Set("turn_big_10", bigGifts).Set("turn_small_10", smallGifts);
  }
  return answer;
}

JsonValue fameBonus(Request& request) {
  const Account player = request.Player();
  const JsonMap table = fameTable();
  const JsonMap month = fameMonth(player);
  const auto turns = table.GetInt("bonus_turns");
  Require(request.Int("id") == turns);
  Require(month.GetInt("bonus_received") < table.GetInt("bonus_max"), "already_claimed_all");
  Require(month.GetInt("turn") >= turns, "not_enough_turn");
  // The price of the bonus is subtracted rather than the count cleared, so surplus spins carry
  // over: if a bonus needs 50 turns, a player with 63 keeps 13 toward the next.
  Increase(month, "turn", -turns);
  Increase(month, "bonus_received");
  const JsonMap pair = famePair(player);
  // MergeMaps writes into its first argument. Without the copy, the table's "main" gift would take
  // in the "normal" one and grow with every claim.
  JsonMap gift = pair.GetDictionary("main").Clone();
  MergeMaps(gift, pair.GetDictionary("normal"));
  return JsonMap{{"gift", player.Grant(gift)}};
}

JsonValue fameNewPair(Request& request) {
  const Account player = request.Player();
  const JsonMap table = fameTable();
  const JsonMap month = fameMonth(player);
  // Checked before the charge, so no gems are taken for a new pair once the month's last bonus has
  // been received.
  Require(month.GetInt("bonus_received") < table.GetInt("bonus_max"), "cannot_change_pet_fame_wheel");
  if (table.GetInt("fee_reset") > 0) player.Charge("gem", table.GetInt("fee_reset"));
  // The count must rise before famePair reads it, or the answer would show the old pair.
  Increase(month, "pair");
  const JsonMap pair = famePair(player);
  return JsonMap{{"main", pair.Get("main")}, {"normal", pair.Get("normal")}};
}

// The wishing wheels.

JsonMap wishingTable(const std::string& wheel) { return TableMap("wishing_wheel").GetDictionary(wheel); }

/// The wheel's sectors as they stand, made afresh at a reset.
JsonMap wishingState(const Account& player, const std::string& wheel) {
  // Sectors are made when they are missing, on a first visit or after wishingReset removes them.
  // Reaching "next_refresh" does not renew them by itself; it only makes the reset free.
  const JsonMap state = player.State("wishing_wheel_" + wheel);
  if (!state.ContainsKey("sectors")) {
    // The copy is needed because locks are written into these sectors, and the table's rows serve
    // every player.
    const JsonList sectors = wishingTable(wheel).GetList("sectors").Clone();
    for (const JsonMap& sector : sectors.Maps()) sector.Set("has_lock", false);
    state.Set("sectors", sectors).Set("next_refresh", Now() + wishingTable(wheel).GetInt("reset_seconds"));
  }
  return state;
}

Route wishingInfo(const char* path, std::string wheel) {
  return Get(path, [wheel](Request& request) {
    const Account player = request.Player();
    const JsonMap table = wishingTable(wheel);
    const JsonMap state = wishingState(player, wheel);
    // Held at 0 once the time has passed, which is also the value that reports the reset as free.
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(state.GetLong("next_refresh") - Now()));
    const std::string coin = table.GetString("coin");
    return JsonMap{{"time_reset", left},
                   {"price_coin", TableMap("wheel_coin_price").Get(coin)},
                   {"cost_reset", table.Get("cost_reset")},
                   {coin, player.Count(coin)},
                   {"free_reset", left == 0},
                   {"turn_random", state.Get("sectors")}};
  });
}

Route wishingSpin(const char* path, std::string wheel) {
  return Signed(path, [wheel](Request& request) {
    const Account player = request.Player();
    const JsonMap table = wishingTable(wheel);
    const int quantity = request.Int("quantity");
    Require(quantity == 1 || quantity == 10);
    player.Charge(table.GetString("coin"), table.GetDictionary("cost").GetInt(std::to_string(quantity)));
    // These are the sectors stored in the player's state, so a lock set in the loop lasts beyond
    // this request.
    const JsonList sectors = wishingState(player, wheel).GetList("sectors");
    const JsonList won = JsonList::New();
    for (int spin = 0; spin < quantity; ++spin) {
      // The open sectors are gathered again for each spin, so one locked by the third spin of ten
      // cannot be drawn by the fourth. A ratio of 0 keeps a sector on show but out of the draw.
      const JsonList open = JsonList::New();
      for (const JsonMap& sector : sectors.Maps()) {
        if (!sector.GetBool("has_lock") && sector.GetDouble("ratio") > 0) open.Add(sector);
      }
      Require(open.Count() > 0, "wheel_locked");
      const JsonMap sector = PickWeighted(open, "ratio");
      // "lock" comes from the table and marks a sector that can be won once per reset; "has_lock"
      // records that it has been won.
      if (sector.GetBool("lock")) sector.Set("has_lock", true);
      won.Add(JsonMap{{"slot", sector.Get("slot")}, {"gift", player.Grant(sector.GetDictionary("gift"))}});
    }
    Raise(player, {Signal::kWheelSpun, wheel, quantity});
    return JsonMap{{"gift", won}};
  });
}

Route wishingReset(const char* path, std::string wheel) {
  return Signed(path, [wheel](Request& request) {
    const Account player = request.Player();
    const JsonMap table = wishingTable(wheel);
    const JsonMap state = wishingState(player, wheel);
    const bool isFree = state.GetLong("next_refresh") <= Now();
    const std::string& type = request.Text("type");
    // A paid reset is accepted at any time, even when a free one is due, while "free" is accepted
    // only from "next_refresh" on.
    Require(type == "fee" || (type == "free" && isFree), "reset_not_free");
    if (type == "fee") player.Charge("gem", table.GetInt("cost_reset"));
    state.Remove("sectors");
    // Called for its effect: with the sectors gone, it builds unlocked ones and starts a new wait
    // from now. Without it the wait would start only at the next visit or spin. A paid reset
    // restarts the wait too.
    wishingState(player, wheel);
    return JsonMap::New();
  });
}

// One coin name serves as both the key of the price and the item granted, so it must be the same
// in the price table and in the inventory. At a price of 50 gems, 2 coins cost 100.
Route buyCoins(const char* path, const char* coin) {
  return Signed(path, [coin](Request& request) {
    const Account player = request.Player();
    const int quantity = request.Quantity();
    player.Charge("gem", quantity * TableMap("wheel_coin_price").GetLong(coin));
    return JsonMap{{"gift", player.Grant({{coin, quantity}})}, {"gem", player.Count("gem")}};
  });
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_FAME_WHEEL, fameInfo),
    Signed(UrlConstant::GET_GIFT_FAME_WHEEL, fameSpin).Spends({{"quantity", 10}}),
    Signed(UrlConstant::GET_GIFT_BONUS_FAME_WHEEL, fameBonus),
    Signed(UrlConstant::RESET_PET_FAME_WHEEL, fameNewPair).Spends({}),
    buyCoins(UrlConstant::BUY_FAME_COIN, "fame_coin").Spends({{"quantity", 2}}),
    wishingInfo(UrlConstant::INFO_WISHING_WHEEL_SILVER, "silver"),
    wishingInfo(UrlConstant::INFO_WISHING_WHEEL_GOLD, "gold"),
    wishingSpin(UrlConstant::GET_GIFT_WISHING_WHEEL_SILVER, "silver").Spends({{"quantity", 10}}),
    wishingSpin(UrlConstant::GET_GIFT_WISHING_WHEEL_GOLD, "gold").Spends({{"quantity", 10}}),
    wishingReset(UrlConstant::RESET_WISHING_WHEEL_SILVER, "silver").Spends({{"type", "fee"}}),
    wishingReset(UrlConstant::RESET_WISHING_WHEEL_GOLD, "gold").Spends({{"type", "fee"}}),
    buyCoins(UrlConstant::BUY_WISHING_WHEEL_SILVER, "silver_coin").Spends({{"quantity", 2}}),
    buyCoins(UrlConstant::BUY_WISHING_WHEEL_GOLD, "gold_coin").Spends({{"quantity", 2}}),
};

}  // namespace
}  // namespace vorn::sandbox
