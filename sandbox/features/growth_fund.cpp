// The growth fund: a free gift at each player level, and a bonus at each that buying the fund ("p10") opens. Its
// first purchase brings its gems twice; it is recorded among the cash shop's packs bought.

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "growth_fund";
constexpr const char* kProduct = "p10";

/// "bought", and "claimed" and "bonus_claimed" by level.
JsonMap fundState(const Account& player) { return player.State(kTable); }

const char* status(bool reached, bool claimed) { return claimed ? "done" : reached ? "claim" : "none"; }

// Gives the status of every level on one of the two tracks. They share the table's rows but differ
// in gift and in the record of claims.
JsonMap track(const Account& player, bool bonus) {
  const JsonMap state = fundState(player);
  const JsonMap claimed = state.GetDictionary(bonus ? "bonus_claimed" : "claimed");
  // Until the fund is bought, unclaimed bonuses read "none" whatever the player's level.
  const bool open = !bonus || state.GetBool("bought");
  const JsonMap levels = JsonMap::New();
  for (const JsonMap& row : TableMap(kTable).GetList("levels").Maps()) {
    const std::string level = row.GetString("level");
    levels.Set(level,
               JsonMap{{"gift", row.Get(bonus ? "bonus" : "gift")},
                       {"status", status(open && player.Level() >= row.GetInt("level"), claimed.ContainsKey(level))}});
  }
  return levels;
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  return JsonMap{{"progress", track(player, false)},
                 {"progress_bonus", track(player, true)},
                 {"is_active", fundState(player).GetBool("bought") ? 1 : 0},
                 {"vip_point", TableMap(kTable).Get("vip_point")}};
}

JsonValue claim(Request& request) {
  const Account player = request.Player();
  const int level = request.Int("level");
  const bool bonus = request.Int("is_bonus") == 1;
  // The level must match a row exactly; it is not rounded down to the nearest one.
  const JsonMap row = RequireRow(TableMap(kTable).GetList("levels"), "level", level);
  const JsonMap state = fundState(player);
  Require(player.Level() >= level, "not_enough_level");
  Require(!bonus || state.GetBool("bought"), "not_bought");
  // Checks and marks in one step: the first claim raises the count to 1, a second would make it 2
  // and is refused. The key is the row's "level" text, the same that track looks up.
  Require(Increase(ChildMap(state, bonus ? "bonus_claimed" : "claimed"), row.GetString("level")) == 1,
          "already_received");
  return JsonMap{{"gift", player.Grant(row.GetDictionary(bonus ? "bonus" : "gift").Clone())},
                 {"level", level},
                 {"is_bonus", bonus ? 1 : 0}};
}

Credited credit(const Account& player, const std::string&) {
  const JsonMap fund = FindRow(TableMap("cash_shop").GetList("funds"), "package_id", kProduct);
  const JsonMap bought = ChildMap(player.State("cash_shop"), "bought");
  // Must be read before the product is marked below, or the first purchase would lose its extra.
  // If "gem" and "gem_first" were both 500, the first purchase would give 1000 and each later one
  // 500.
  const int64_t gems =
      (fund.GetInt("gem") + (bought.ContainsKey(kProduct) ? ClampedInt() : fund.GetInt("gem_first"))).Value();
  bought.Set(kProduct, true);
  // A second record with its own purpose: the cash shop's mark ends the first-purchase extra,
  // while this one opens the bonus track.
  fundState(player).Set("bought", true);
  player.Grant({{"gem", gems}});
  // `gems` reports the plain "gem" figure even on a first purchase; the amount really granted is
  // in `data`.
  return {.gems = fund.GetInt("gem").Value(), .vipPoints = fund.GetInt("vip_point").Value(), .data = {{"gem", gems}}};
}

void announce(const Account& player, const JsonMap& events) {
  bool waits = false;
  // Both tracks can raise the notice, but the bonus track does so only after the purchase, since
  // track shows nothing to claim there before it.
  for (bool bonus : {false, true}) {
    for (const auto& [level, record] : track(player, bonus))
      waits = waits || record.AsMap().GetString("status") == "claim";
  }
  events.Set(kProduct,
             JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_DATA_CASH_SHOP_MATURE_FUND, info),
    Signed(UrlConstant::GET_GIFT_CASH_SHOP_MATURE_FUND, claim),
};
// Ties the product id to credit, which grants the gems and opens the bonus track.
const StoreProduct kFund{kProduct, credit};
const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
