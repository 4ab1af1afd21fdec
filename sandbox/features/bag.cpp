// The bag: its items and counters, selling and opening items, and merging and exchanging pieces.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// Reports what a player holds and runs the trades that turn held items into others. Each trade
// keeps one order: read the request, look up its terms in the tables, charge the cost, then grant
// the result. The piece trades share petsOf, which says what pets may come out, and
// piecesForOnePet, which says how many pieces a whole pet takes. The stock itself lies in the
// player's document, so what is left after a trade is read back from there. kRoutes at the end
// ties the handlers to their addresses.
constexpr const char* kTable = "bag";
// Choose pieces are spent in tens, and each ten buys the pieces of one whole pet.
constexpr int kChoosePiecesPerPet = 10;
// Inclusive bound on pet ids: 9998 can still come out of a merge or a choice, 9999 cannot.
constexpr int kLastChoosableId = 9998;
// Used twice: as the grade that a "piece_super" merge draws from, and as the grade whose piece
// count sets the cost of both keyed merges, "piece_3sr" included. A change here moves all of
// these.
constexpr int kSuperPieceGrade = 5;

/// The counters that the bag answer's "data_coin" carries, besides the battle ticket.
constexpr const char* kCounters[] = {"gem_soul",
                                     "fruit_guardian",
                                     "flower_guardian",
                                     "silver_coin",
                                     "gold_coin",
                                     "arena_coin",
                                     "club_coin",
                                     "ticket_guardian",
                                     "ticket_arena",
                                     "candy_halloween",
                                     "fame_coin",
                                     "elixir",
                                     "snowflake",
                                     "odin_coin",
                                     "clover_coin",
                                     "carrot",
                                     "atlantis_coin",
                                     "ocean_coin",
                                     "candle",
                                     "juice",
                                     "cream_cake",
                                     "battle_ticket",
                                     "candy_halloween_2",
                                     "juice_halloween_2",
                                     "cake_halloween_2",
                                     "candy_xmas",
                                     "candle_xmas",
                                     "bell_xmas",
                                     "face_tiger",
                                     "head_lion",
                                     "god_of_wealth"};

/// Items of a top bar rather than of the bag: the town's, and the live arena's tickets.
constexpr const char* kWallet[] = {"gold", "gem", "exp", "ticket_arena_pvp"};

// Compares by content, not by pointer, because the searched value is a string_view.
bool isOneOf(std::string_view kind, const auto& kinds) {
  return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

/// Items that only an event's shop sells and spends.
bool isSeasonItem(std::string_view kind) {
  // Event items whose names lack the common prefix. One left out here would be listed among the
  // ordinary items and get no shared price.
  constexpr const char* kNamed[] = {"candy_xmas_2", "candle_xmas_2", "bell_xmas_2", "mew_coin", "mystical_coin"};
  return kind.starts_with("season_item_") || isOneOf(kind, kNamed);
}

/// What the bag pays for one of a kind; absent for a kind that cannot be sold. An event's items share one price.
JsonMap saleOf(std::string_view kind) {
  const JsonMap table = TableMap(kTable);
  // A kind's own entry wins, so an event item listed under "sell" keeps that price and the shared
  // one is only the fallback.
  if (const JsonMap sale = table.GetDictionary("sell").GetDictionary(kind)) return sale;
  return isSeasonItem(kind) ? table.GetDictionary("sell_season_item") : JsonMap{};
}

// Sorts the stock into three groups: counters and event items travel as attachments, and the rest
// is the answer itself.
JsonValue bag(Request& request) {
  const JsonMap items = request.Player().Document().GetDictionary("items");
  const JsonMap own = JsonMap::New(), counters = JsonMap::New(), season = JsonMap::New();
  // Runs over the fixed list rather than the stock, so the client gets an entry for each counter,
  // held or not.
  for (const char* counter : kCounters) counters.Set(counter, items.GetLong(counter));
  for (const auto& [kind, stock] : items) {
    // Stocks that are not plain numbers are passed over, such as "piece_super", which is a map of
    // amounts by branch.
    if (!stock.IsNumber() || isOneOf(kind, kCounters) || isOneOf(kind, kWallet)) continue;
    (isSeasonItem(kind) ? season : own).Set(kind, stock);
  }
  request.Attach("data_coin", counters);
  request.Attach("user_season_item", season);
  // The event prices added below go into a copy, so they do not end up in the table.
  const JsonMap prices = TableMap(kTable).GetDictionary("sell").Clone();
  for (const auto& [kind, stock] : season) prices.Set(kind, saleOf(kind));
  request.Attach("data_sell", prices);
  return own;
}

JsonValue sell(Request& request) {
  const Account player = request.Player();
  const std::string& item = request.Text("item");
  const int quantity = request.Quantity();
  const JsonMap sale = saleOf(item);
  // Checked before the charge, so an item without a price is not taken from the player.
  Require(static_cast<bool>(sale), "cannot_sell");
  player.Charge(item, quantity);
  // The sale names both the currency and the price of one: at a price of 50, three items bring 150
  // of that type.
  return JsonMap{{"gift", player.Grant({{sale.GetString("type"), sale.GetLong("price") * quantity}})}};
}

JsonValue open(Request& request) {
  const Account player = request.Player();
  const std::string& item = request.Text("item");
  const int quantity = request.Quantity("quantity", 1000);
  const JsonList draws = TableMap(kTable).GetDictionary("boxes").GetList(item);
  // An item is openable only if the table lists draws for it; this also keeps the draw below from
  // an empty list.
  Require(!draws.IsNullOrEmpty(), "cannot_open");
  player.Charge(item, quantity);
  const JsonMap gift = JsonMap::New();
  // Each box is drawn independently, and the results are gathered so that the player is granted
  // one gift.
  for (int opened = 0; opened < quantity; ++opened) AddToGift(gift, PickWeighted(draws).GetDictionary("gift"));
  return JsonMap{{"gift", player.Grant(gift)}};
}

// The count stands in the grade's row for star 0. A grade without such a row is refused, so
// callers have no missing value to multiply.
int piecesForOnePet(int grade) {
  for (const JsonMap& row : TableList("pet_star").Maps()) {
    if (row.GetInt("star") == 0 && row.GetInt("type_random") == grade) return row.GetInt("piece").Value();
  }
  Refuse(kWrongData);
}

/// The pets of those grades and that element that pieces may turn into, in table order.
std::vector<JsonMap> petsOf(std::initializer_list<int> grades, const std::string& branch) {
  std::vector<JsonMap> pets;
  for (const JsonMap& pet : TableList("pet").Maps()) {
    const bool ofGrade = std::find(grades.begin(), grades.end(), pet.GetInt("type_random")) != grades.end();
    if (ofGrade && pet.GetString("branch") == branch && pet.GetInt("id") <= kLastChoosableId &&
        pet.GetInt("rarity") >= 1) {
      pets.push_back(pet);
    }
  }
  // May be empty, which callers must handle: drawPetPieces refuses it, and choosePet then finds no
  // match.
  return pets;
}

/// For each merge, the pieces of one pet of the grade and element, drawn at random.
JsonMap drawPetPieces(int grade, const std::string& branch, int merges) {
  const std::vector<JsonMap> pets = petsOf({grade}, branch);
  Require(!pets.empty(), "no_pet_to_merge");
  const JsonMap gift = JsonMap::New();
  for (int merge = 0; merge < merges; ++merge) {
    // The list is not shortened between draws, so several merges may bring pieces of the same pet.
    const JsonMap pet = Pick(pets);
    AddToGift(gift, {{"piece", JsonMap{{pet.GetString("id"), piecesForOnePet(grade)}}}});
  }
  return gift;
}

JsonValue mergeGeneral(Request& request) {
  const Account player = request.Player();
  const int type = request.Int("type");
  const std::string& branch = request.Text("branch");
  const int merges = request.Quantity();
  // Widened to 64 bits before multiplying, so a large number of merges does not overflow an int.
  // If a pet takes 30 pieces, 4 merges cost 120.
  const JsonMap cost{{"type", type}, {"branch", branch}, {"quantity", int64_t{piecesForOnePet(type)} * merges}};
  player.Charge({{"piece_general", JsonList{cost}}});
  const JsonMap gift = player.Grant(drawPetPieces(type, branch, merges));
  // General pieces are a list of stacks, so the stack just charged is found by type and branch. It
  // is read after the charge and shows what remains.
  for (const JsonMap& held : player.Document().GetList("piece_general").Maps()) {
    if (held.GetInt("type") == type && held.GetString("branch") == branch) request.Attach("piece_used", held);
  }
  request.Attach("gift", gift);
  return JsonMap::New();
}

// Builds the route for pieces stored as a map from branch to amount. The handler keeps the kind
// pointer for as long as the route lives, so pass a string literal.
Route mergeKeyed(const char* path, const char* kind, int grade) {
  return Signed(path, [kind, grade](Request& request) {
    const Account player = request.Player();
    const std::string& branch = request.Text("branch");
    const int merges = request.Quantity();
    player.Charge({{kind, JsonMap{{branch, int64_t{piecesForOnePet(kSuperPieceGrade)} * merges}}}});
    const JsonMap gift = player.Grant(drawPetPieces(grade, branch, merges));
    // The whole map of this kind, all branches, as it stands after the charge.
    request.Attach("piece_used", player.Document().GetDictionary("items").GetDictionary(kind));
    request.Attach("gift", gift);
    return JsonMap::New();
  });
}

JsonValue choosePet(Request& request) {
  const Account player = request.Player();
  const std::string& item = request.Text("item");
  const std::string& branch = request.Text("branch");
  const int quantity = request.Quantity();
  // Limits the item to two kinds, which lets the choice of grades below treat anything but
  // "piece_choose_ssr" as the other one.
  Require(item == "piece_choose_ssr" || item == "piece_choose_sssr");
  // Keeps the later division exact: 20 pieces make two pets' worth, while 25 are refused.
  Require(quantity % kChoosePiecesPerPet == 0);
  const std::vector<JsonMap> candidates = item == "piece_choose_ssr" ? petsOf({5, 6}, branch) : petsOf({7}, branch);
  const int petId = request.Int("pet_id");
  // The client names the pet, so it is looked up among those that this item and branch allow,
  // before anything is charged.
  const auto chosen = std::find_if(candidates.begin(), candidates.end(),
                                   [petId](const JsonMap& pet) { return pet.GetInt("id") == petId; });
  Require(chosen != candidates.end());
  player.Charge({{item, JsonMap{{branch, quantity}}}});
  // The rate follows the chosen pet's own grade, not the item. If that grade takes 50 pieces, 20
  // choose pieces give 50 * (20 / 10) = 100.
  const int64_t pieces =
      int64_t{piecesForOnePet(chosen->GetInt("type_random").Value())} * (quantity / kChoosePiecesPerPet);
  const JsonMap gift = player.Grant({{"piece", JsonMap{{std::to_string(petId), pieces}}}});
  return JsonMap{{"gift", gift}, {item, player.Document().GetDictionary("items").GetDictionary(item)}};
}

// A spending route carries a sample request and, where needed, a grant that covers it: the choice
// of 10 pieces is given 20.
const Routes kRoutes{
    Get(UrlConstant::GET_DATA_BAG_ITEM, bag),
    Signed(UrlConstant::SELL_ITEM_IN_BAG, sell).Spends({{"item", "silver_coin"}, {"quantity", 2}}),
    Signed(UrlConstant::OPEN_SPECIAL_ITEM, open)
        .Spends({{"item", "gold_6h"}, {"quantity", 2}}, {{"op", "grant"}, {"json", R"({"gold_6h": 2})"}}),
    Signed(UrlConstant::MERGE_PIECE, mergeGeneral)
        .Spends({{"type", 3}, {"branch", "f"}, {"quantity", 1}},
                {{"op", "grant"}, {"json", R"({"piece_general": [{"type": 3, "branch": "f", "quantity": 30}]})"}}),
    mergeKeyed(UrlConstant::MERGE_PIECE_SUPER, "piece_super", kSuperPieceGrade)
        .Spends({{"branch", "f"}, {"quantity", 1}}, {{"op", "grant"}, {"json", R"({"piece_super": {"f": 500}})"}}),
    mergeKeyed(UrlConstant::MERGE_PIECE_3SR, "piece_3sr", 7)
        .Spends({{"branch", "e"}, {"quantity", 1}}, {{"op", "grant"}, {"json", R"({"piece_3sr": {"e": 50}})"}}),
    Signed(UrlConstant::OPEN_PIECE_CHOOSE, choosePet)
        .Spends({{"item", "piece_choose_ssr"}, {"branch", "f"}, {"quantity", 10}, {"pet_id", 5005}},
                {{"op", "grant"}, {"json", R"({"piece_choose_ssr": {"f": 20}})"}}),
};

}  // namespace
}  // namespace vorn::sandbox
