// The mall: the black market with its drawn stock and refresh tickets, the permanent market, and the arena and guild
// shops with their stock clocks.

#include "sandbox/feature.h"
#include "sandbox/features/guilds.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kMarket = "market";
constexpr int kMostTickets = 5;
/// The mall's events run all the time.
constexpr const char* kMallEvents[] = {"market_black", "market_black_permanent", "club_shop"};

/// A copy of the table row without its drawing weight.
JsonMap drawnCopy(const JsonMap& row) {
  const JsonMap copy = row.Clone();
  copy.Remove("weight");
  return copy;
}

/// What a price type costs, as a gift dictionary.
JsonMap priceOf(const JsonMap& row, int64_t quantity = 1) {
  const std::string type = row.GetString("price_type");
  const auto amount = row.GetLong("price") * quantity;
  if (type == "legend_stone") return {{"stones", JsonMap{{"legend", amount}}}};
  return {{type, amount}};
}

// The black market. Its stock is drawn anew on a redraw; a ticket comes every period, up to the most.

JsonMap blackMarket(const Account& player) { return player.State("market_black"); }

/// Credits the tickets of the periods that have passed, and gives the seconds until the next.
int64_t creditTickets(const JsonMap& state) {
  const auto period = TableMap(kMarket).GetLong("time_reset_config");
  if (!state.ContainsKey("tickets")) state.Set("tickets", kMostTickets).Set("since", Now());
  if (state.GetInt("tickets") >= kMostTickets) {
    state.Set("since", Now());
    return period.Value();
  }
  const int64_t passed = period > 0 ? ((Now() - state.GetLong("since")) / period).Value() : 0;
  const int64_t tickets = std::min<int64_t>(kMostTickets, static_cast<int64_t>(state.GetInt("tickets") + passed));
  state.Set("tickets", tickets).Set("since", state.GetLong("since") + passed * period);
  return tickets >= kMostTickets ? period.Value() : (state.GetLong("since") + period - Now()).Value();
}

/// Draws the stock: rows that sell the same item share its "id", and one free row at most comes first.
void drawStock(const JsonMap& state) {
  const JsonMap table = TableMap(kMarket);
  const JsonList stock = JsonList::New();
  bool hasFree = false;
  for (int row = 1; row <= table.GetInt("draw_count"); ++row) {
    JsonMap drawn = PickWeighted(table.GetList("random"));
    while (hasFree && drawn.GetInt("price") == 0) drawn = PickWeighted(table.GetList("random"));
    hasFree = hasFree || drawn.GetInt("price") == 0;
    stock.Add(drawn.Clone().Set("item_id", row).Set("is_bought", 0));
  }
  state.Set("stock", stock).Set("bought", JsonMap::New());
}

JsonList describeRandom(const JsonMap& state) {
  const JsonList rows = JsonList::New();
  for (const JsonMap& row : state.GetList("stock").Maps()) {
    rows.Add(drawnCopy(row).Set("bought", state.GetDictionary("bought").GetInt(row.GetString("id"))));
  }
  return rows;
}

JsonList describePermanent(const Account& player) {
  const JsonList rows = JsonList::New();
  const JsonMap bought = player.DailyState("market_permanent");
  for (const JsonMap& row : TableMap(kMarket).GetList("permanent").Maps()) {
    const auto count = bought.GetInt(row.GetString("item_id"));
    rows.Add(row.Clone().Set("bought", count).Set("is_bought", count));
  }
  return rows;
}

JsonValue marketInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap state = blackMarket(player);
  const int64_t nextTicket = creditTickets(state);
  if (!state.ContainsKey("stock")) drawStock(state);
  const JsonMap table = TableMap(kMarket);
  return JsonMap{{"random", describeRandom(state)},
                 {"permanent", describePermanent(player)},
                 {"gem_reset_config", table.Get("gem_reset_config")},
                 {"time_reset_config", table.Get("time_reset_config")},
                 {"time_reset", nextTicket},
                 {"ticket_market_black", state.Get("tickets")}};
}

JsonMap buyRandom(const Account& player, const JsonMap& state, int itemId) {
  const JsonMap row = RequireRow(state.GetList("stock"), "item_id", itemId);
  Require(row.GetInt("is_bought") == 0, "sold_out");
  const JsonMap bought = ChildMap(state, "bought");
  Require(row.GetInt("limit") <= 0 || bought.GetInt(row.GetString("id")) < row.GetInt("limit"), "sold_out");
  player.Charge(priceOf(row));
  Increase(bought, row.GetString("id"));
  row.Set("is_bought", 1);
  return row;
}

JsonMap buyPermanent(const Account& player, int itemId) {
  const JsonMap row = RequireRow(TableMap(kMarket).GetList("permanent"), "item_id", itemId);
  const int64_t count = Increase(player.DailyState("market_permanent"), row.GetString("item_id"));
  Require(row.GetInt("limit") <= 0 || count <= row.GetInt("limit"), "sold_out");
  player.Charge(priceOf(row));
  return row;
}

JsonValue buyMarket(Request& request) {
  const Account player = request.Player();
  const JsonMap state = blackMarket(player);
  creditTickets(state);
  const int itemId = request.Int("item_id");
  const bool isPermanent = static_cast<bool>(FindRow(TableMap(kMarket).GetList("permanent"), "item_id", itemId));
  const JsonMap row = isPermanent ? buyPermanent(player, itemId) : buyRandom(player, state, itemId);
  return JsonMap{{"gift", player.Grant(row.GetDictionary("gift"))},
                 {"price", row.Get("price")},
                 {"price_type", row.Get("price_type")}};
}

JsonValue redrawMarket(Request& request) {
  const Account player = request.Player();
  const JsonMap state = blackMarket(player);
  creditTickets(state);
  if (state.GetInt("tickets") > 0) {
    if (state.GetInt("tickets") >= kMostTickets) state.Set("since", Now());
    Increase(state, "tickets", -1);
  } else {
    player.Charge("gem", TableMap(kMarket).GetLong("gem_reset_config"));
  }
  drawStock(state);
  return JsonMap{{"gem", player.Count("gem")}};
}

/// The free item is waiting.
bool hasFreeItem(const Account& player) {
  for (const JsonMap& row : blackMarket(player).GetList("stock").Maps()) {
    if (row.GetInt("price") == 0 && row.GetInt("is_bought") == 0) return true;
  }
  return !blackMarket(player).ContainsKey("stock");
}

// The arena and guild shops. Their stock changes at the end of each day, or earlier for the shop's coin.

struct CoinShop {
  const char* table;
  const char* coin;
  /// The guild shop has no limit where it is negative; the arena shop sells nothing where it is not positive.
  bool negativeIsUnlimited;
  /// The guild shop sells to its members only, though anyone may see its stock in the mall.
  bool forGuildMembers;
};

constexpr CoinShop kArenaShop{"arena_shop", "arena_coin", false, false};
constexpr CoinShop kGuildShop{"guild_shop", "club_coin", true, true};

/// The buyer; refuses one whom the shop does not serve.
Account customerOf(Request& request, const CoinShop& shop) {
  const Account player = request.Player();
  if (shop.forGuildMembers) RequireGuild(player);
  return player;
}

JsonMap shopState(const Account& player, const CoinShop& shop) {
  const JsonMap state = player.DailyState(shop.table);
  if (state.ContainsKey("stock")) return state;
  const JsonMap table = TableMap(shop.table);
  std::vector<JsonMap> rows = table.GetList("stock").Maps();
  Shuffle(rows);
  const JsonList stock = JsonList::New();
  for (int row = 1; row <= std::min<int>(static_cast<int>(table.GetInt("size")), static_cast<int>(rows.size()));
       ++row) {
    stock.Add(rows[row - 1].Clone().Set("item_id", row).Set("bought", 0));
  }
  return state.Set("stock", stock);
}

JsonValue shopInfo(Request& request, const CoinShop& shop) {
  const Account player = request.Player();
  const JsonList rows = JsonList::New();
  for (const JsonMap& row : shopState(player, shop).GetList("stock").Maps()) {
    rows.Add(row.Clone().Set("is_bought", row.GetInt("bought")));
  }
  return JsonMap{{"permanent", rows},
                 {shop.coin, player.Count(shop.coin)},
                 {std::string(shop.coin) + "_reset_config", TableMap(shop.table).Get("reset_price")},
                 {"time_reset", EndOfToday() - Now()}};
}

JsonValue shopBuy(Request& request, const CoinShop& shop) {
  const Account player = customerOf(request, shop);
  const JsonMap row = RequireRow(shopState(player, shop).GetList("stock"), "item_id", request.Int("item_id"));
  const auto limit = row.GetInt("limit");
  const bool unlimited = shop.negativeIsUnlimited && limit < 0;
  Require(unlimited || row.GetInt("bought") < limit, "sold_out");
  player.Charge(priceOf(row));
  Increase(row, "bought");
  return JsonMap{{"gift", player.Grant(row.GetDictionary("gift"))},
                 {"price", row.Get("price")},
                 {"price_type", row.Get("price_type")}};
}

JsonValue shopReset(Request& request, const CoinShop& shop) {
  const Account player = request.Player();
  player.Charge(shop.coin, TableMap(shop.table).GetLong("reset_price"));
  player.DailyState(shop.table).Remove("stock");
  shopState(player, shop);
  return JsonMap::New();
}

Route forShop(Route (*shape)(std::string, Route::Handler), const char* path,
              JsonValue (*handler)(Request&, const CoinShop&), const CoinShop& shop) {
  return shape(path, [handler, &shop](Request& request) { return handler(request, shop); });
}

void announceEvents(const Account& player, const JsonMap& events) {
  for (const char* event : kMallEvents) {
    const bool notify = std::string_view(event) == "market_black" && hasFreeItem(player);
    events.Set(event,
               JsonMap{{"is_notify", notify ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
  }
}

/// The first account's black market holds that many redraw tickets, counted at the order's time: a ticket comes back
/// a period after the time of the count, which no stored example could give.
const TestOrder kTickets{"market_tickets", [](const RealtimeObject& order, const RealtimeObject&) {
                           blackMarket(FirstAccount()).Set("tickets", order.GetInt("tickets")).Set("since", Now());
                         }};

const Routes kRoutes{
    Get(UrlConstant::GET_DATA_CASH_SHOP_MARKET, marketInfo),
    Signed(UrlConstant::BUY_ITEM_CASH_SHOP_MARKET, buyMarket).Spends({{"item_id", 101}}),
    Signed(UrlConstant::RESET_ITEM_CASH_SHOP_MARKET, redrawMarket)
        .Spends({}, {{"op", "market_tickets"}, {"tickets", 0}}),
    forShop(Get, UrlConstant::GET_DATA_SHOP_ARENA, shopInfo, kArenaShop),
    forShop(Signed, UrlConstant::BUY_ITEM_SHOP_ARENA, shopBuy, kArenaShop).Spends({{"item_id", 1}}),
    forShop(Signed, UrlConstant::RESET_ITEM_SHOP_ARENA, shopReset, kArenaShop).Spends({}),
    forShop(Get, UrlConstant::GET_DATA_SHOP_GUILD, shopInfo, kGuildShop),
    forShop(Signed, UrlConstant::BUY_ITEM_SHOP_GUILD, shopBuy, kGuildShop).Spends({{"item_id", 1}}),
    forShop(Signed, UrlConstant::RESET_ITEM_SHOP_GUILD, shopReset, kGuildShop).Spends({}),
};

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announceEvents};

}  // namespace
}  // namespace vorn::sandbox
