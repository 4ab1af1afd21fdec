// The shops of the seasonal events, which sell for the events' tokens, gold or gems while the events run.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "seasonal_shops";

bool isSeasonItem(std::string_view kind) { return kind.starts_with("season_item_"); }

JsonMap seasonItems(const Account& player) {
  const JsonMap held = JsonMap::New();
  for (const auto& [kind, count] : player.Document().GetDictionary("items")) {
    if (isSeasonItem(kind) && count.IsNumber()) held.Set(kind, count);
  }
  return held;
}

JsonMap shopOf(const std::string& shop) { return TableMap(kTable).GetDictionary(shop); }

/// What the shop's top bar counts, from the bag, for its fetch and each purchase alike: every counter that the shop
/// names in "info_user_item", with the season items held, under "user_season_item"; or, for the shop that names none,
/// its one counter under "ocean_coin".
void addTopBarCounts(const Account& player, const std::string& shop, const JsonMap& data) {
  const JsonMap table = shopOf(shop);
  if (!table.ContainsKey("info_user_item")) {
    data.Set("ocean_coin", player.Count("ocean_coin"));
    return;
  }
  const JsonMap counts = seasonItems(player);
  for (const std::string& kind : table.GetList("info_user_item").ToStrings()) counts.Set(kind, player.Count(kind));
  data.Set("user_season_item", counts);
}

/// Purchases are counted for as long as the event runs, which is a week.
JsonMap boughtIn(const Account& player, const std::string& shop) {
  return player.StateFor("shop_" + shop, EndOfThisWeek());
}

JsonList describeItems(const Account& player, const std::string& shop) {
  const JsonList items = JsonList::New();
  const JsonMap bought = boughtIn(player, shop);
  for (const JsonMap& row : shopOf(shop).GetList("items").Maps()) {
    items.Add(row.Clone().Set("bought", bought.GetInt(row.GetString("id"))));
  }
  return items;
}

Route info(const char* path, const char* shop) {
  return Get(path, [shop](Request& request) {
    const Account player = request.Player();
    const JsonMap data{{"items", describeItems(player, shop)}, {"end_time", EndOfThisWeek() - Now()}};
    if (shopOf(shop).ContainsKey("info_user_item")) data.Set("info_user_item", shopOf(shop).Get("info_user_item"));
    addTopBarCounts(player, shop, data);
    return data;
  });
}

Route buy(const char* path, const char* shop) {
  return Signed(path, [shop](Request& request) {
    const Account player = request.Player();
    const JsonMap row = RequireRow(shopOf(shop).GetList("items"), "id", request.Int("id"));
    const int quantity = row.GetBool("is_bulk") && request.Has("quantity") ? request.Quantity() : 1;
    // Each unit of a purchase in quantity counts against the row's limit.
    const int64_t bought = Increase(boughtIn(player, shop), row.GetString("id"), quantity);
    Require(row.GetInt("limit") <= 0 || bought <= row.GetInt("limit"), "sold_out");
    const std::string kind = row.GetString("price_type");
    if (kind == "legend_stone") {
      player.Charge({{"stones", JsonMap{{"legend", row.GetLong("price") * quantity}}}});
    } else {
      player.Charge(kind, row.GetLong("price") * quantity);
    }
    const JsonMap gift = player.Grant(ScaleGift(row.GetDictionary("gift"), quantity));
    const JsonMap data{{"gift", gift}};
    addTopBarCounts(player, shop, data);
    return data;
  });
}

void announceEvents(const Account&, const JsonMap& events) {
  for (const auto& [shop, table] : TableMap(kTable)) {
    const JsonMap config{{"name_event", table.AsMap().GetString("name_event")}};
    const JsonMap record{{"is_notify", 0}, {"end_date", EndOfThisWeek()}, {"config", config}};
    events.Set(table.AsMap().GetString("event"), record);
    if (table.AsMap().ContainsKey("title_event")) events.Set(table.AsMap().GetString("title_event"), record.Clone());
  }
}

const Routes kRoutes{
    info(UrlConstant::GET_INFO_SHOP_ANNIVERSARY, "anniversary"),
    buy(UrlConstant::RECEIVE_GIFT_SHOP_ANNIVERSARY, "anniversary").Spends({{"id", 1}, {"quantity", 1}}),
    info(UrlConstant::GET_INFO_SHOP_HALLOWEEN_2, "halloween_v2"),
    buy(UrlConstant::RECEIVE_GIFT_SHOP_HALLOWEEN_2, "halloween_v2").Spends({{"id", 1}, {"quantity", 1}}),
    info(UrlConstant::GET_DATA_SHOP_HALLOWEEN, "halloween"),
    buy(UrlConstant::BUY_ITEM_SHOP_HALLOWEEN, "halloween").Spends({{"id", 1}, {"quantity", 1}}),
};

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announceEvents};

const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        player.Grant({{"ocean_coin", 300},
                                      {"candle", 200},
                                      {"juice", 100},
                                      {"face_tiger", 100},
                                      {"god_of_wealth", 100},
                                      {"candle_xmas", 50},
                                      {"season_item_1", 40}});
                      }};

}  // namespace
}  // namespace vorn::sandbox
