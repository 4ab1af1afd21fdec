// The cash shop: gem packs and the week and month cards, all sold in the store, and the cards' daily gifts.

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

// Shows the shop, credits what the store has sold and pays the cards' daily gifts. A purchase
// reaches creditPack or creditCard through the StoreProduct entries at the end, not through a
// route. Both note the product as bought, and creditCard also moves the card's end time. The daily
// claim, the shop's list and the event notices then read that same card state.
constexpr const char* kTable = "cash_shop";
constexpr const char* kWeekCard = "p8";
constexpr const char* kMonthCard = "p9";

/// The packs bought at least once, and each card's "end" (server time) and "claimed" (the day of its last gift).
JsonMap shopState(const Account& player) { return player.State("cash_shop"); }

JsonMap cardState(const Account& player, const std::string& key) {
  return ChildMap(ChildMap(shopState(player), "cards"), key);
}

JsonMap findRecord(const std::string& list, const std::string& key) {
  return FindRow(TableMap(kTable).GetList(list), "package_id", key);
}

// Never negative: a card whose end has passed has 0 seconds left and so counts as inactive.
int64_t secondsLeft(const JsonMap& card) {
  return std::max<int64_t>(0, static_cast<int64_t>(card.GetLong("end") - Now()));
}

bool isActive(const JsonMap& card) { return secondsLeft(card) > 0; }

// Works on a clone, because the flag differs by player while the table's row does not.
JsonMap describePack(const Account& player, const JsonMap& pack) {
  const bool bought = ChildMap(shopState(player), "bought").ContainsKey(pack.GetString("package_id"));
  return pack.Clone().Set("first_package", bought ? 1 : 0);
}

// "end_day" carries the seconds left, not a date. "total_gem" is the gems at purchase plus all
// daily ones: 300 at once and 100 a day for 30 days show 3300.
JsonMap describeCard(const Account& player, const JsonMap& card) {
  const std::string key = card.GetString("package_id");
  const JsonMap state = cardState(player, key);
  const bool bought = ChildMap(shopState(player), "bought").ContainsKey(key);
  return card.Clone()
      .Set("first_package", bought ? 1 : 0)
      .Set("active", isActive(state))
      .Set("is_receive", state.GetInt("claimed") == Today())
      .Set("end_day", secondsLeft(state))
      .Set("total_gem", card.GetInt("gem") + card.GetInt("days") * card.GetInt("gem_daily"));
}

// The order of the answer is packs, funds, cards. Funds are described like packs, but creditPack
// looks only in "packs".
JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonList list = JsonList::New();
  for (const JsonMap& pack : TableMap(kTable).GetList("packs").Maps()) list.Add(describePack(player, pack));
  for (const JsonMap& fund : TableMap(kTable).GetList("funds").Maps()) list.Add(describePack(player, fund));
  for (const JsonMap& card : TableMap(kTable).GetList("cards").Maps()) list.Add(describeCard(player, card));
  return list;
}

/// The first purchase of each pack or card brings "gem_first" on top; a pack's later ones bring "gem_bonus".
int64_t bonusGems(const Account& player, const JsonMap& record, bool isCard) {
  const JsonMap bought = ChildMap(shopState(player), "bought");
  const std::string key = record.GetString("package_id");
  // Must be read before the key is set on the next line, or no purchase would count as the first.
  const bool isFirst = !bought.ContainsKey(key);
  bought.Set(key, true);
  if (isFirst) return record.GetInt("gem_first").Value();
  return isCard ? 0 : record.GetInt("gem_bonus").Value();
}

Credited creditPack(const Account& player, const std::string& key) {
  const JsonMap pack = findRecord("packs", key);
  Require(!pack.IsNullOrEmpty(), "product_not_sold");
  // bonusGems also records the purchase, so it may be called only once for each sale; a second
  // call would return the later bonus.
  const int64_t bonus = bonusGems(player, pack, false);
  player.Grant({{"gem", pack.GetInt("gem") + bonus}});
  return {.gems = pack.GetInt("gem").Value(),
          .vipPoints = pack.GetInt("vip_point").Value(),
          .data = {{"gem", pack.Get("gem")}, {"gem_bonus", bonus}}};
}

// Takes the key as given, without the check that creditPack makes, since it is registered only for
// the two card keys.
Credited creditCard(const Account& player, const std::string& key) {
  const JsonMap card = findRecord("cards", key);
  const int64_t bonus = bonusGems(player, card, true);
  const JsonMap state = cardState(player, key);
  // A renewal adds to the time still left, while an expired card starts from now. With 5 days
  // left, a 30-day card runs for 35.
  state.Set("end", std::max<int64_t>(static_cast<int64_t>(state.GetLong("end")), Now()) + card.GetInt("days") * kDay);
  player.Grant({{"gem", card.GetInt("gem") + bonus}, {"gold", card.GetInt("gold_now")}});
  return {.gems = card.GetInt("gem").Value(),
          .vipPoints = card.GetInt("vip_point").Value(),
          .data = {{"gem", card.Get("gem")}, {"gem_bonus", bonus}, {"gold", card.Get("gold_now")}}};
}

// One handler serves both cards; the key it captures selects the state and the table row.
Route claimCardGift(const char* path, const char* key) {
  return Signed(path, [key](Request& request) {
    const Account player = request.Player();
    const JsonMap state = cardState(player, key);
    Require(isActive(state), "card_not_active");
    // "claimed" holds the day of the last gift, so a new day opens the claim again without any
    // reset.
    Require(state.GetInt("claimed") != Today(), "already_received");
    state.Set("claimed", Today());
    return JsonMap{{"gift", player.Grant({{"gem", findRecord("cards", key).GetInt("gem_daily")}})}};
  });
}

/// The cards are sold while their events run; each tells whether its gift waits.
void announceCards(const Account& player, const JsonMap& events) {
  for (const char* key : {kWeekCard, kMonthCard}) {
    const JsonMap state = cardState(player, key);
    // The same two conditions that claimCardGift requires, so a notice shows just when a claim
    // would pass them.
    const bool waits = isActive(state) && state.GetInt("claimed") != Today();
    events.Set(key, JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
  }
}

const Routes kRoutes{
    Get(UrlConstant::GET_DATA_CASH_SHOP, info),
    claimCardGift(UrlConstant::GET_GIFT_WEEK_PACKAGE_DAILY, kWeekCard),
    claimCardGift(UrlConstant::GET_GIFT_MONTH_PACKAGE_DAILY, kMonthCard),
};

// Packs are recognised by a lookup in the table, so a new row there is sold without a change here;
// each card is registered by its key.
const StoreProduct kPacks{[](const std::string& key) { return !findRecord("packs", key).IsNullOrEmpty(); }, creditPack};
const StoreProduct kWeekCardSold{kWeekCard, creditCard};
const StoreProduct kMonthCardSold{kMonthCard, creditCard};
const Addition kCardEvents{UrlConstant::DATA_ALL_EVENT, announceCards};

}  // namespace
}  // namespace vorn::sandbox
