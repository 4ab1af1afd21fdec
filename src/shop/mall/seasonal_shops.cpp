/*
 * Runs the mall's three seasonal shops through one panel class, whose differences come from the
 * `Family` record that the virtual `family()` returns. Showing the tab either redisplays the goods
 * already fetched, while their event still runs, or asks the server for them; both ways fill the
 * rows, restart the countdown, run the mall's hook once and then set up the top bar. A tap leads
 * through a stock check and a popup to the purchase call, whose answer is matched to its row by
 * `curBuyID`. Stocks are read from the shared `UserInfo`, while `DataShop` keeps the records from
 * which the rows are refilled.
 */
#include "shop/mall/seasonal_shops.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/item_data.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "events/minigames/slot_machine_controller.h"
#include "home/info_user.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_skill_controller.h"
#include "net/http/service_helper.h"
#include "shop/mall/mall_shop_manager.h"
#include "shop/mall/shop_purchase.h"
#include "shop/mall/shop_row_list.h"
#include "shop/special_offer_controller.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/item_view.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {

REGISTER_COMPONENT(SeasonalShopItem)
REGISTER_COMPONENT(ShopAnniversaryItem)
REGISTER_COMPONENT(ShopHalloween2Item)
REGISTER_COMPONENT(ShopHalloweenItem)
REGISTER_COMPONENT(SeasonalShop)
REGISTER_COMPONENT(SeasonalShopPanel)
REGISTER_COMPONENT(ShopAnniversaryLayout)
REGISTER_COMPONENT(ShopHalloween2Controller)
REGISTER_COMPONENT(ShopHalloweenLayout)
ON_RELOAD(ShopAnniversaryLayout::DisposeEvent)
ON_RELOAD(ShopHalloween2Controller::DisposeEvent)
ON_RELOAD(ShopHalloweenLayout::DisposeEvent)

using Kind = Enums::InfoUserView;

// Each value is a bit of its own, so one int can name several shops: `kNotHalloween` is 1 | 2 = 3,
// and 3 & 4 is 0, which leaves the halloween shop out. A new shop needs the next free power of
// two.
enum Shop { Anniversary = 1, Halloween2 = 2, Halloween = 4 };

// One constant of this type exists for each shop. Differences that don't fit in a field are
// decided in the panel by comparing `shop`.
struct SeasonalShopPanel::Family {
  Shop shop;
  // Key of the router's event data, whose config holds the shop's displayed name.
  const char* titleEvent;
  // A pointer to a member, so it has to be called on the `ServiceHelper` instance.
  void (ServiceHelper::*fetch)(const ServiceHelper::Answer&);
  /// The halloween shop buys one unit at a time.
  void (*buy)(const ServiceHelper::Answer&, int id, int quantity);
  const char* position;
  const char* clickEvent;
  const char* boughtEvent;
};

namespace {

constexpr int kTopBarOrder = 100;
constexpr int kQuantityOrder = 120;
// Caps the units of one purchase, except for the anniversary shop's gold gifts with a positive
// amount, which are capped by gold alone.
constexpr int kMostUnits = 9999;
// Stays below the largest int, 2,147,483,647, so a quantity derived from it can be cast to int.
constexpr int64_t kMostGold = 2'000'000'000;
constexpr int kRowsBeforeScrolling = 9;
constexpr int kRowsInFiveColumns = 10;
constexpr int kFixedColumns = 5;
constexpr int kFixedRows = 2;

MainGameController& router() { return MainGameController::Instance(); }

/// The tokens that the shops check before a purchase and take off after it, and their counters on the top bar.
struct Currency {
  const char* kind;
  // Points to the player's own counter, so each check reads the count of that moment.
  HeldInt* counter;
  /// The shops that accept it.
  int shops;
  std::optional<Kind> topBar;
};

constexpr int kAll = Anniversary | Halloween2 | Halloween;
constexpr int kNotHalloween = Anniversary | Halloween2;

// The first entry with a matching key wins. A kind listed here is not looked up in
// `UserInfo::SeasonItem`, even for a shop that its mask leaves out.
const Currency kCurrencies[] = {
    {"candy_halloween", &UserInfo::CandyHalloween, kAll, Kind::CandyHalloween},
    {"snowflake", &UserInfo::Snowflake, kAll, Kind::Snowflake},
    {"odin_coin", &UserInfo::OdinCoin, kAll, Kind::OdinCoin},
    {"clover_coin", &UserInfo::CloverCoin, kAll, Kind::CloverCoin},
    {"carrot", &UserInfo::Carrot, kAll, Kind::Carrot},
    {"atlantis_coin", &UserInfo::AtlantisCoin, kAll, Kind::AtlantisCoin},
    {"ocean_coin", &UserInfo::OceanCoin, kAll, Kind::OceanCoin},
    {"candle", &UserInfo::Candle, kNotHalloween, Kind::Candle},
    {"juice", &UserInfo::Juice, kNotHalloween, Kind::Juice},
    {"cream_cake", &UserInfo::CreamCake, kNotHalloween, Kind::CreamCake},
    {"candy_halloween_2", &UserInfo::CandyHalloween2, kNotHalloween, {}},
    {"juice_halloween_2", &UserInfo::JuiceHalloween2, kNotHalloween, {}},
    {"cake_halloween_2", &UserInfo::CakeHalloween2, kNotHalloween, {}},
    {"candle_xmas", &UserInfo::CandleXmas, kNotHalloween, {}},
    {"candy_xmas", &UserInfo::CandyXmas, kNotHalloween, {}},
    {"bell_xmas", &UserInfo::BellXmas, kNotHalloween, {}},
    {"face_tiger", &UserInfo::FaceTiger, kNotHalloween, Kind::FaceTiger},
    {"head_lion", &UserInfo::HeadLion, kNotHalloween, Kind::HeadLion},
    {"god_of_wealth", &UserInfo::GodOfWealth, kNotHalloween, Kind::GodOfWealth},
};

// Null stands for a kind outside the table. Gold and gems are not in it, so callers deal with
// those two before they ask.
const Currency* currencyOf(std::string_view kind) {
  for (const Currency& currency : kCurrencies) {
    if (kind == currency.kind) return &currency;
  }
  return nullptr;
}

/// The counters that the anniversary shop's top bar shows as counters of their own, without shortcuts.
constexpr std::pair<const char*, Kind> kFixedCounters[] = {{"ocean_coin", Kind::OceanCoin},
                                                           {"gem", Kind::Gem},
                                                           {"gold", Kind::Gold},
                                                           {"club_coin", Kind::GuildCoin},
                                                           {"arena_coin", Kind::ArenaCoin},
                                                           {"face_tiger", Kind::FaceTiger},
                                                           {"god_of_wealth", Kind::GodOfWealth},
                                                           {"head_lion", Kind::HeadLion},
                                                           {"candy_xmas", Kind::CandyXmas},
                                                           {"candle_xmas", Kind::CandleXmas},
                                                           {"bell_xmas", Kind::BellXmas}};

void buyAnniversary(const ServiceHelper::Answer& callback, int id, int quantity) {
  ServiceHelper::Instance().OnBuyShopAnniversaryItem(callback, id, quantity);
}
void buyHalloween2(const ServiceHelper::Answer& callback, int id, int quantity) {
  ServiceHelper::Instance().OnBuyShopHalloweeItem2(callback, id, quantity);
}
// The quantity is dropped; the parameter is there so that the signature fits `Family::buy`.
void buyHalloween(const ServiceHelper::Answer& callback, int id, int) {
  ServiceHelper::Instance().OnBuyShopHalloweenItem(callback, id);
}

const SeasonalShopPanel::Family kAnniversary{Anniversary,
                                             "shop_anniversary",
                                             &ServiceHelper::OnGetDataShopAnniversary,
                                             buyAnniversary,
                                             "shop_anniversary",
                                             "shop_anniversary_click",
                                             "shop_anniversary_bought"};
const SeasonalShopPanel::Family kHalloween2{Halloween2,
                                            "shop_halloween_v2",
                                            &ServiceHelper::OnGetDataShopHalloween2,
                                            buyHalloween2,
                                            "shop_halloween2",
                                            "shop_halloween2_click",
                                            "shop_halloween2_bought"};
const SeasonalShopPanel::Family kHalloween{Halloween,
                                           "halloween",
                                           &ServiceHelper::OnGetDataShopHalloween,
                                           buyHalloween,
                                           "shop_halloween",
                                           "shop_halloween_click",
                                           "shop_halloween_bought"};

// The special offer uses this in place of a plain `LeaveMall`, so that the home screen is brought
// up as the mall goes.
void leaveMallForHome() {
  ShopPurchase::LeaveMall();
  router().ShowHome();
}

// The hook is added before the screen is asked for, so it is in place when that screen completes.
// Until then the mall stays open. The other shortcuts below keep the same order.
void actionGoToPVE() {
  ArenaController::OnComplete += ShopPurchase::LeaveMall;
  router().ShowArenaPVE();
}

void actionGoToSlotMachine() {
  SlotMachineController::OnComplete += ShopPurchase::LeaveMall;
  router().ShowEventSlotMachine();
}

void actionGoToHotOffer() {
  SpecialOfferController::OnComplete += leaveMallForHome;
  router().ShowSpecialOffer(true);
}

void actionGoToChallenge() {
  ArenaSkillController::OnComplete += ShopPurchase::LeaveMall;
  router().ShowArenaSkill();
}

/// What tapping the ocean coins of the halloween shop opens.
Action<> oceanCoinShortcut() {
  // The first running event wins: slot machine, special offer, then skill arena. The choice is
  // made when the top bar is set up, not at the tap.
  if (router().CheckEventIsRunning("slot_machine")) return actionGoToSlotMachine;
  if (router().CheckEventIsRunning("special_offer")) return actionGoToHotOffer;
  // The start belongs to the period and the end doesn't: with a start of 100 and an end of 200,
  // 100 and 199 count as running and 200 doesn't.
  const bool skillArenaRuns = GameStatic::NOW_TIME_ARENA_SKILL >= GameStatic::START_TIME_ARENA_SKILL &&
                              GameStatic::NOW_TIME_ARENA_SKILL < GameStatic::END_TIME_ARENA_SKILL;
  if (skillArenaRuns) return actionGoToChallenge;
  // An action that does nothing, so the counter still gets one when no event runs.
  return [] {};
}

}  // namespace

const SeasonalShopPanel::Family& ShopAnniversaryLayout::family() const { return kAnniversary; }
const SeasonalShopPanel::Family& ShopHalloween2Controller::family() const { return kHalloween2; }
const SeasonalShopPanel::Family& ShopHalloweenLayout::family() const { return kHalloween; }

void SeasonalShopItem::Init(const JsonMap& record, bool isStable) {
  // Has to come first: for gold and gems the base turns `imgCost` on, which the lines below undo
  // in favour of `itemView`. In the other order both pictures would show.
  MallShopItem::Init(record, isStable);
  imgItemEvent->SetSprite(sprItemEvent);
  imgItemEvent->SetActive(false);
  imgCost->SetActive(false);
  itemView->SetActive(true);
  itemView->InitItem(costType, {}, 1, false);
}

// A second showing reuses the fetched rows only if `IsInit` still holds and time is left;
// otherwise the goods are fetched again and the rest happens in `OnGetDataShopComplete`.
void SeasonalShopPanel::OnShowShop() {
  // Moves the mall's hook into this shop's own, where it waits for the answer if a fetch is
  // needed. Taking it leaves nothing behind for another tab to run.
  onComplete() += MallShopManager::OnComplete.Take();
  // `timeRemain` is stale after the tab was hidden, since `OnDisable` stops the countdown, so it
  // is worked out anew from the end time.
  if (IsInit) timeRemain = SecondsUntil(timeEndEvent);
  if (IsInit && timeRemain > 0) {
    SetActive(true);
    startTimer();
    ShowShopItem();
    onComplete().Take()();
    showInfoUser();
  } else {
    (ServiceHelper::Instance().Waited().*family().fetch)(Bind(this, &SeasonalShopPanel::OnGetDataShopComplete));
  }
  showTitle();
}

void SeasonalShopPanel::showTitle() {
  const std::string name =
      router().GetDataEventByKey(family().titleEvent).GetDictionary("config").GetString("name_event");
  // Without a configured name the text keeps what it had.
  if (!name.empty()) txtNameEvent->SetText(Localised(name));
}

void SeasonalShopPanel::OnGetDataShopComplete(const std::string& result) {
  IsInit = true;
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any other code leaves the rows, the end time and the waiting hook as they were.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  // A missing list becomes an empty one, so the row code below needs no null check.
  DataShop = data.GetList("items") ? data.GetList("items") : JsonList::New();
  if (family().shop == Halloween) {
    // This shop's answer carries the ocean coins as a plain count; the other two send a map of
    // season items instead.
    SetHolding(UserInfo::OceanCoin, ReadCount(data, "ocean_coin"), "ocean_coin");
    ShopPurchase::RefreshTopBar(Kind::OceanCoin);
  } else {
    setUserSeasonItem(data.GetDictionary("user_season_item"));
    const std::vector<std::string> keys = data.GetList("info_user_item").ToStrings();
    // An empty list keeps the keys of the previous answer.
    if (!keys.empty()) listKeyInfoUser = keys;
  }
  // Rows must exist before `ShowShopItem` fills them.
  InitListItem();
  timeRemain = data.GetInt("end_time").Value();
  // `end_time` is a number of seconds left, not a moment: 3600 at server time 1,000,000 gives an
  // end of 1,003,600. Later checks use the fixed end, so they don't depend on how long the tab was
  // open.
  timeEndEvent = GameStatic::SERVER_TIME + timeRemain;
  startTimer();
  ShowShopItem();
  onComplete().Take()();
  showInfoUser();
}

// Merges into the shared map: a key in `items` replaces the old count and other keys stay. With 5
// candles and 2 bells held, an answer of 3 candles leaves 3 and 2.
void SeasonalShopPanel::setUserSeasonItem(const JsonMap& items) {
  if (!UserInfo::SeasonItem) UserInfo::SeasonItem = JsonMap::New();
  for (const auto& [key, count] : items) UserInfo::SeasonItem.Set(key, count.ToInt());
}

void SeasonalShopPanel::InitListItem() {
  const int records = DataShop.Count();
  // With an unchanged number of records the rows are kept, and the scrolling and columns set for
  // that number still fit.
  if (!RebuildShopRows(listShopItem, records, prefabItem, transContent,
                       Bind(this, &SeasonalShopPanel::OnClickShopItem))) {
    return;
  }
  // 9 records stay put, while 10 can be scrolled though they still use five columns. From 11 on
  // the halves are rounded up: 11 records give (11 + 1) / 2 = 6 columns and 12 give 6 as well.
  scrollItem->SetHorizontal(records > kRowsBeforeScrolling);
  // The grid lays out by columns, so two rows are as many columns as half the records.
  gridItem->SetColumns(records > kRowsInFiveColumns ? (records + kFixedRows - 1) / kFixedRows : kFixedColumns);
}

void SeasonalShopPanel::ShowShopItem() { ShowShopRows(listShopItem, DataShop, false); }

void SeasonalShopPanel::startTimer() {
  // Showing the tab again would otherwise leave two countdowns running, each with its own bubble
  // at the end. It stops every routine of this component, so a new routine started elsewhere in it
  // would end here too.
  StopAllRoutines();
  StartRoutine(runTimer());
}

Routine SeasonalShopPanel::runTimer() {
  while (true) {
    co_await Seconds(1);
    // Read from the end time rather than counted down, so late ticks add up to no error.
    timeRemain = SecondsUntil(timeEndEvent);
    // The bubble appears once, as the routine ends with it. The rows stay; the next showing finds
    // no time left and fetches again.
    if (timeRemain < 1) co_return PopupController::Instance().ShowAlertBubble(Localised("hot_event_time_out"));
  }
}

// Gold and gems come first, then the table, then the season items sent by the server. An empty
// result differs from 0: 0 blocks any positive price, while an empty one skips the shortage check.
std::optional<int64_t> SeasonalShopPanel::stockOf(const std::string& kind) const {
  if (kind == "gold") return UserInfo::Gold.Value();
  if (kind == "gem") return UserInfo::Gem.Value();
  if (const Currency* currency = currencyOf(kind)) {
    if (currency->shops & family().shop) return currency->counter->Value();
    return {};
  }
  if (family().shop != Halloween && UserInfo::SeasonItem.ContainsKey(kind))
    return UserInfo::SeasonItem.GetLong(kind).Value();
  return {};
}

// Null when no row has the id, which can happen once the rows were rebuilt for a new list.
Ref<MallShopItem> SeasonalShopPanel::GetItemShopByID(int id) const {
  for (const Ref<MallShopItem>& row : listShopItem) {
    if (row->GetID() == id) return row;
  }
  return nullptr;
}

void SeasonalShopPanel::OnClickShopItem(int id) {
  const Ref<MallShopItem> row = GetItemShopByID(id);
  if (!row) return;
  VornSDKController::Instance().LogEventWithLevel(
      family().clickEvent, {{"item_name", GiftManager::GetNameItemByDictionary(row->GetGift())}});
  const std::string kind = row->GetCostType();
  const int price = row->GetCost();
  const std::optional<int64_t> stock = stockOf(kind);
  // A stock equal to the price is enough: 50 for a price of 50 goes on to the popup.
  if (stock && *stock < price) {
    if (kind == "gold") return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gold"));
    if (kind == "gem") return ShopPurchase::ShowGemShortage();
    // Kinds in the table are named by their own key. Others use the item's language key, or the
    // kind itself if there is no item or its key is empty.
    const Shared<ItemData> item = currencyOf(kind) ? nullptr : GameUtilities::GetItemDataByKey(kind);
    const std::string name = item && !item->KeyLanguage.empty() ? item->KeyLanguage : kind;
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_item", Localised(name)));
  }
  curBuyPrice = price;
  curBuyPriceType = kind;
  // The halloween shop never gets the quantity popup, even for a row marked as bulk, because its
  // purchase call takes no quantity.
  if (family().shop != Halloween && row->IsBulk()) return confirmQuantity(row, stock.value_or(0));
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_buy_item", fmt::format("{} {}", price, Localised(kind)), ""),
      {.Callback = Bind(this, [this, id] { OnCallServiceBuyItem(id, 1); }), .TitleConfirm = "OK"},
      PopupController::kSystemOrder);
}

// Works out the largest quantity to offer, then hands the chosen one to `OnCallServiceBuyItem`.
// Id, price and stock are captured as plain values, so the popup doesn't depend on the row staying
// alive.
void SeasonalShopPanel::confirmQuantity(const Ref<MallShopItem>& row, int64_t stock) {
  const std::string giftKind = row->GetKeyGift();
  const int price = row->GetCost();
  int most = kMostUnits;
  if (giftKind == "gold") {
    // A gold gift of 0 per unit would divide by zero.
    const ClampedLong perUnit = row->GetGift().GetLong("gold");
    if (perUnit > 0 && family().shop == Anniversary) {
      // The gold held counts here. At 1,000,000 per unit and 1,990,000,000 held there is room for
      // 10 units; with 2,000,000,000 held the room is 0 and is raised to 1.
      most = static_cast<int>(std::min(
          std::max(ClampedLong(1), (ClampedLong(kMostGold) - UserInfo::Gold.Value()) / perUnit), kMostGold / perUnit));
    } else if (perUnit > 0) {
      // The gold held doesn't count here: 1,000,000 per unit allows 2000 units, and 100,000 per
      // unit would allow 20,000, which is cut to 9999.
      most = static_cast<int>(std::min(kMostGold / perUnit, ClampedLong(kMostUnits)));
    }
  }
  JsonMap ids;
  const Shared<ItemData> item = GameUtilities::GetItemDataByKey(giftKind);
  if (family().shop == Anniversary && item && item->UseId) ids = row->GetGift().GetDictionary(giftKind);
  const int id = row->GetID();
  PopupController::Instance().ShowPopupAlertBuy({.Title = Localised(NameItemConfig::GetKeyNameByType(giftKind)),
                                                 .Callback = Bind(this,
                                                                  [this, id, price, stock](int quantity) {
                                                                    // Multiplied in 64 bits, since 9999 units at 300,000
                                                                    // make 2,999,700,000, more than an int holds. A
                                                                    // total above the stock sends nothing and shows no
                                                                    // message.
                                                                    if (stock >= int64_t{quantity} * price)
                                                                      OnCallServiceBuyItem(id, quantity);
                                                                  }),
                                                 .TitleConfirm = Localised("buy"),
                                                 .ItemType = giftKind,
                                                 .idItem = ids,
                                                 .CostType = row->GetCostType(),
                                                 .QuantityAvailable = ClampedLong(stock),
                                                 .Cost = ClampedInt(price),
                                                 .MaxValue = ClampedInt(most)},
                                                kQuantityOrder);
}

void SeasonalShopPanel::OnCallServiceBuyItem(int id, int quantity) {
  quantityBuy = quantity;
  // Set before the request, because the answer's handler finds the row and its record by this id.
  curBuyID = id;
  ServiceHelper::Instance().Waited();
  family().buy(Bind(this, &SeasonalShopPanel::onBuyShopItemComplete), id, quantity);
}

void SeasonalShopPanel::onBuyShopItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refused purchase leaves the row, the record and the top bar unchanged.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap gift = data.GetDictionary("gift");
  const std::string item = GiftManager::GetNameItemByDictionary(gift);
  // The row may be gone by now; the gift is shown all the same.
  if (const Ref<MallShopItem> row = GetItemShopByID(curBuyID)) row->UpdateAfterBuy();
  // Must follow `UpdateAfterBuy`, as it copies the row's new count into the record.
  updateDataInit();
  GiftManager::Instance().ShowGiftReceive(gift, family().position, "", true);
  if (family().shop != Halloween) {
    // The season items go in before the top bar is built again, since its dynamic counters read
    // them.
    setUserSeasonItem(data.GetDictionary("user_season_item"));
    showInfoUser();
  }
  VornSDKController::Instance().LogEventWithLevel(
      family().boughtEvent, {{"item_name", item}, {"unit", curBuyPriceType}, {"price", curBuyPrice}});
}

// Rows are refilled from `DataShop` at the next showing without a fetch; without this step they
// would go back to the count from before the purchase.
void SeasonalShopPanel::updateDataInit() {
  for (const Ref<MallShopItem>& row : listShopItem) {
    if (row->GetID() != curBuyID) continue;
    for (const JsonMap& record : DataShop.Maps()) {
      if (record.GetInt("id") == curBuyID) {
        record.Set("bought", row->GetBought());
        return;
      }
    }
  }
}

// The order matters: old actions are cleared, new ones added, the bar shown, and only then are the
// dynamic counters created on it.
void SeasonalShopPanel::showInfoUser() {
  InfoUser::ClearAction();
  if (family().shop == Halloween) {
    InfoUser::AddAction(Kind::OceanCoin, oceanCoinShortcut());
    return router().ShowInfoUserVer2(kTopBarOrder, false);
  }
  // Keys without a counter of their own on the bar. Which ones these are depends on the shop:
  // "candy_xmas" is dynamic in the second halloween shop and fixed in the anniversary shop.
  std::vector<std::string> dynamic;
  for (const std::string& key : listKeyInfoUser) {
    if (family().shop == Halloween2) {
      if (key == "ocean_coin")
        InfoUser::AddAction(Kind::OceanCoin, actionGoToPVE);
      else if (key == "gem")
        InfoUser::AddAction(Kind::Gem, {});
      else if (key == "gold")
        InfoUser::AddAction(Kind::Gold, {});
      else
        dynamic.push_back(key);
      continue;
    }
    const auto fixed = std::find_if(std::begin(kFixedCounters), std::end(kFixedCounters),
                                    [&key](const auto& counter) { return key == counter.first; });
    if (fixed != std::end(kFixedCounters)) {
      InfoUser::AddAction(fixed->second, {});
    } else {
      dynamic.push_back(key);
    }
  }
  router().ShowInfoUserVer2(kTopBarOrder, false);
  onShowInfoUser(dynamic);
}

void SeasonalShopPanel::onShowInfoUser(const std::vector<std::string>& keys) {
  // Without a bar there is nothing to attach the counters to.
  if (!router().infoUser) return;
  for (const std::string& key : keys)
    router().infoUser->CreateNewInfo(key, UserInfo::SeasonItem.GetInt(key).Value(), {});
}

}  // namespace vorn
