// The discounted packs that two tabs of the cash shop sell for gems while their events run.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "gift_discounts";
constexpr const char* kEvents[] = {"gift_discount", "gift_discount_v2"};

/// Purchases count for the week that the event runs.
JsonMap boughtIn(const Account& player, const char* event) { return player.StateFor(event, EndOfThisWeek()); }

// The handler keeps the bare pointer to the event's name and runs long after this returns, so
// callers must pass a string that lives as long as the routes, as the literals below do.
Route info(const char* path, const char* event) {
  return Get(path, [event](Request& request) {
    // Cloned because the loop writes this player's purchases into each pack, which must not end up
    // in the table that all players share.
    const JsonMap packs = TableMap(kTable).GetDictionary(event).Clone();
    const JsonMap bought = boughtIn(request.Player(), event);
    for (const auto& [id, pack] : packs) pack.AsMap().Set("bought", bought.GetInt(id));
    return JsonMap{{"gift_shop", packs}, {"end_time", EndOfThisWeek() - Now()}};
  });
}

Route buy(const char* path, const char* event) {
  return Signed(path, [event](Request& request) {
    const Account player = request.Player();
    const std::string id = std::to_string(request.Int("id"));
    const JsonMap pack = TableMap(kTable).GetDictionary(event).GetDictionary(id);
    // An id that the event does not sell finds an empty pack.
    Require(static_cast<bool>(pack));
    // The increased count already includes this purchase, hence "<=": with a limit of 2 the counts
    // 1 and 2 pass, and 3 is sold out.
    Require(Increase(boughtIn(player, event), id) <= pack.GetInt("limit"), "sold_out");
    player.Charge("gem", pack.GetLong("price"));
    return JsonMap{{"gift", player.Grant(pack.GetDictionary("gift"))}};
  });
}

void announceEvents(const Account&, const JsonMap& events) {
  for (const char* event : kEvents) {
    // "end_date" is the moment of the end, unlike the "end_time" of info, which is the seconds
    // left.
    events.Set(event, JsonMap{{"is_notify", 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
  }
}

const Routes kRoutes{
    info(UrlConstant::INFO_EVENT_DISCOUNT, "gift_discount"),
    buy(UrlConstant::GET_GIFT_EVENT_DISCOUNT, "gift_discount").Spends({{"id", 2}}),
    info(UrlConstant::INFO_EVENT_DISCOUNT_VER2, "gift_discount_v2"),
    buy(UrlConstant::GET_GIFT_EVENT_DISCOUNT_VER2, "gift_discount_v2").Spends({{"id", 1}}),
};

const Addition kDiscountEvents{UrlConstant::DATA_ALL_EVENT, announceEvents};

}  // namespace
}  // namespace vorn::sandbox
