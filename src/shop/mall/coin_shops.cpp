/*
 * Runs the arena shop and the guild shop, each with a coin of its own, through one shared
 * CoinShop. Each subclass hands over a Traits table, from which the base takes its requests, coin,
 * texts and events. Opening a shop reuses the stock it holds until the refresh time has passed and
 * then fetches again; the countdown does the same while the shop is open. A purchase updates rows
 * and records in place, whereas a paid reset fetches the whole stock anew.
 */
#include "shop/mall/coin_shops.h"

#include <fmt/format.h>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "guild/guild_hall_manager.h"
#include "home/info_user.h"
#include "modes/arena/arena_pvp_controller.h"
#include "net/http/service_helper.h"
#include "shop/mall/mall_shop_manager.h"
#include "shop/mall/shop_purchase.h"
#include "shop/mall/shop_row_list.h"
#include "shop/mall/shop_rows.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CoinShop)
REGISTER_COMPONENT(MallShopArena)
REGISTER_COMPONENT(ShopGuildController)
ON_RELOAD(MallShopArena::DisposeEvent)
ON_RELOAD(ShopGuildController::DisposeEvent)

using Kind = Enums::InfoUserView;
using Request = void (ServiceHelper::*)(const ServiceHelper::Answer&);
using Buy = void (ServiceHelper::*)(const ServiceHelper::Answer&, int);

// What sets one coin shop apart from the other. Both tables below fill it by position, so a field
// added, removed or moved here needs the same change in kArena and kGuild.
struct CoinShop::Traits {
  Request info, reset;
  Buy buy;
  /// The price type of the coin, and the answer's keys for the server's count and the refresh price.
  const char* coin;
  const char* resetPriceKey;
  // The client's own count of the coin. It is read through the pointer at each use, so a change
  // elsewhere is seen at once.
  HeldInt* counter;
  Kind topBar;
  /// The text of a coin shortfall, and the key of the coin's name.
  std::string (*shortfall)();
  const char* coinName;
  const char* position;
  const char* clickEvent;
  /// None for the guild shop.
  const char* boughtEvent;
  const char* resetEvent;
  // Whether the reset event carries "type_reset" as "free"; otherwise it is logged without
  // parameters.
  bool resetEventSaysFree;
  // Given to InfoUser together with topBar, as the action of that entry.
  void (*plus)();
};

namespace {

constexpr int kMinute = 60, kHour = 3600, kDay = 86400;

MainGameController& router() { return MainGameController::Instance(); }

// Picks the form by size: 59 stays in seconds, 60 goes to the MMSS form, 3600 to HHMM and 86400 to
// DDHH. A negative time shows as 00 seconds.
std::string timeText(int seconds) {
  if (seconds < kMinute) return fmt::format("{:02} {}", std::max(seconds, 0), Localised("sec"));
  if (seconds < kHour) return GameUtilities::ConvertSecondToFullMMSS(seconds);
  if (seconds < kDay) return GameUtilities::ConvertSecondToFullHHMM(seconds);
  return GameUtilities::ConvertSecondToFullDDHH(seconds);
}

// Subscribes before the arena is shown. The mall is left only when the arena reports OnComplete,
// and OnClose brings back the home top bar.
void openLiveArena() {
  ArenaPVPController::OnComplete += [] {
    InfoUser::ClearAction();
    router().ShowInfoUserVer2(100, false);
    ShopPurchase::LeaveMall();
  };
  ArenaPVPController::OnClose += Bind(&router(), &MainGameController::ShowInfoUserInHome);
  router().ShowArenaPVP();
}

// For a guild member the mall stays until the guild hall reports OnComplete; the assignment
// replaces handlers already waiting there. Without a guild the mall is hidden at once.
void openGuild() {
  if (!UserInfo::ClubId().empty()) {
    InfoUser::ClearAction();
    GuildHallManager::OnComplete = ShopPurchase::LeaveMall;
  } else {
    router().HideMallShop();
  }
  router().ShowGuild();
}

// The shortfall text is a function, so it is looked up when coins are short and not when this
// table is set up.
const CoinShop::Traits kArena{
    &ServiceHelper::OnGetDataShopArena,
    &ServiceHelper::OnResetShopArena,
    &ServiceHelper::OnBuyShopArenaItem,
    "arena_coin",
    "arena_coin_reset_config",
    &UserInfo::ArenaCoin,
    Kind::ArenaCoin,
    [] { return Localised("not_enough_arena_coin"); },
    "arena_coin",
    "shop_arena",
    "shop_arena_click",
    "shop_arena_bought",
    "shop_arena_reset",
    true,
    openLiveArena,
};

const CoinShop::Traits kGuild{
    &ServiceHelper::OnGetDataShopGuild,
    &ServiceHelper::OnResetShopGuild,
    &ServiceHelper::OnBuyShopGuildItem,
    "club_coin",
    "club_coin_reset_config",
    &UserInfo::GuildCoin,
    Kind::GuildCoin,
    [] { return Localised("not_enough") + " " + Localised("guild_coin"); },
    "guild_coin",
    "shop_guild",
    "shop_guild_click",
    nullptr,
    "shop_guild_reset",
    false,
    openGuild,
};

}  // namespace

const CoinShop::Traits& MallShopArena::traits() const { return kArena; }
const CoinShop::Traits& ShopGuildController::traits() const { return kGuild; }

void CoinShop::OnCreate() { btnRefresh->OnClick += Bind(this, &CoinShop::onClickRefresh); }

void CoinShop::OnDisable() { StopAllRoutines(); }

int CoinShop::coins() const { return traits().counter->Value(); }

void CoinShop::OnShowShop() {
  onComplete() += MallShopManager::OnComplete.Take();
  txtTimeRemain->SetText("");
  timeRemain = SecondsUntil(timeNextRefresh);
  // Stock past its refresh time is not shown again, even with IsInit set. The time is worked out
  // afresh just above, because no countdown runs while the shop is disabled.
  if (!IsInit || timeRemain <= 0) return requestStock();
  SetActive(true);
  showTime();
  startCountdown();
  ShowShopItem();
  onComplete().Take()();
  showInfoUser();
}

void CoinShop::requestStock() {
  (ServiceHelper::Instance().Waited().*traits().info)(Bind(this, &CoinShop::OnGetDataShopComplete));
}

void CoinShop::OnGetDataShopComplete(const std::string& result) {
  IsInit = true;
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  // Without a "permanent" list the shop holds an empty one and shows no goods.
  DataShop = data.GetList("permanent") ? data.GetList("permanent") : JsonList::New();
  // A difference is only logged. The client's count is left as it is here and still decides the
  // checks in OnClickShopItem.
  if (data.GetInt(traits().coin) != coins()) {
    VornLogger::LogError(fmt::format("{} client {} server {}", traits().coin, coins(), data.GetInt(traits().coin)));
  }
  ShopPurchase::RefreshTopBar(traits().topBar);
  // The rows have to match the number of records before ShowShopItem fills them.
  buildRows();
  configPriceReset = data.GetInt(traits().resetPriceKey);
  timeRemain = data.GetInt("time_reset").Value();
  timeNextRefresh = GameStatic::SERVER_TIME + timeRemain;
  showTime();
  // A refresh that the answer already gives as due is asked for at the next opening, not at once again.
  if (timeRemain > 0) {
    startCountdown();
  } else {
    // After a reset the former stock's countdown may still be running; left alone, it would find
    // the time due and fetch within a second.
    StopAllRoutines();
  }
  ShowShopItem();
  onComplete().Take()();
  showInfoUser();
}

void CoinShop::buildRows() {
  RebuildShopRows(listShopItem, DataShop.Count(), prefabItem, transPermanentContent,
                  Bind(this, &CoinShop::OnClickShopItem));
}

void CoinShop::ShowShopItem() {
  btnRefresh->SetActive(true);
  txtTimeRemain->SetActive(true);
  txtPriceReset->SetText(std::to_string(configPriceReset.Value()));
  ShowShopRows(listShopItem, DataShop, false);
}

void CoinShop::showTime() { txtTimeRemain->SetText(timeText(timeRemain)); }

void CoinShop::startCountdown() {
  StopAllRoutines();
  StartRoutine(countdown());
}

// Ends with its request, so a slow answer is not asked for again every second. The answer starts
// the next countdown if its refresh time lies ahead.
Routine CoinShop::countdown() {
  while (true) {
    co_await Seconds(1);
    timeRemain = SecondsUntil(timeNextRefresh);
    showTime();
    if (timeRemain < 1) co_return requestStock();
  }
}

void CoinShop::OnClickShopItem(int id) {
  Ref<ShopRow> row;
  for (const Ref<ShopRow>& each : listShopItem) {
    if (each->GetID() == id) row = each;
  }
  if (!row) return;
  VornSDKController::Instance().LogEventWithLevel(
      traits().clickEvent, {{"item_name", GiftManager::GetNameItemByDictionary(row->GetGift())}});
  const std::string& type = row->GetCostType();
  const int price = row->GetCost();
  // The shop's coin and gold are matched by name; a price of any other type is held against gems.
  // The exact amount is enough: at a price of 100, 100 coins buy and 99 bring up the shortfall
  // text.
  if (type == traits().coin) {
    if (coins() < price) return PopupController::Instance().ShowAlertBubble(traits().shortfall());
  } else if (type == "gold") {
    if (UserInfo::Gold < price) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gold"));
  } else if (UserInfo::Gem < price) {
    return ShopPurchase::ShowGemShortage();
  }
  curBuyPrice = price;
  curBuyPriceType = type;
  buyItem(id);
}

void CoinShop::buyItem(int id) {
  curBuyID = id;
  (ServiceHelper::Instance().Waited().*traits().buy)(Bind(this, &CoinShop::onBuyShopItemComplete), id);
}

void CoinShop::onBuyShopItemComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap gift = data.GetDictionary("gift");
  const std::string item = GiftManager::GetNameItemByDictionary(gift);
  for (const Ref<ShopRow>& row : listShopItem) {
    // Comes before the loop below, which reads the new counts from the row.
    if (row->GetID() == curBuyID) row->UpdateAfterBuy();
  }
  for (const Ref<ShopRow>& row : listShopItem) {
    if (row->GetID() != curBuyID) continue;
    // OnShowShop can fill the rows from DataShop without a fetch, so the records need the new
    // counts too, or the item would come back with its old ones.
    for (const JsonMap& record : DataShop.Maps()) {
      if (record.GetInt("item_id") == curBuyID)
        record.Set("bought", row->GetBought()).Set("is_bought", row->IsBought());
    }
  }
  GiftManager::Instance().ShowGiftReceive(gift, traits().position, "", true);
  if (traits().boughtEvent) {
    // Unit and price are taken from the answer, not from the row that was tapped.
    VornSDKController::Instance().LogEventWithLevel(
        traits().boughtEvent,
        {{"item_name", item}, {"unit", data.GetString("price_type")}, {"price", data.GetInt("price").Value()}});
  }
}

void CoinShop::onClickRefresh() {
  PlayButtonSound();
  // Logged at the tap, before the balance check and the question, so taps that lead to no reset
  // are counted too.
  if (traits().resetEventSaysFree) {
    VornSDKController::Instance().LogEventWithLevel(traits().resetEvent, {{"type_reset", "free"}});
  } else {
    VornSDKController::Instance().LogEventWithLevel(traits().resetEvent);
  }
  const std::string price = fmt::format("{} {}", configPriceReset, Localised(traits().coinName));
  if (coins() < configPriceReset) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_arena_coin_reset", price));
  }
  // The reset request is sent from the popup's callback, so nothing is spent by the tap on the
  // refresh button alone.
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_reset_shop", configPriceReset, Localised(traits().coinName)),
      {.Callback = Bind(
           this,
           [this] { (ServiceHelper::Instance().Waited().*traits().reset)(Bind(this, &CoinShop::onResetComplete)); }),
       .TitleConfirm = "OK"},
      PopupController::kSystemOrder);
}

void CoinShop::onResetComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  // Until the new answer arrives, opening the shop asks for the stock again and does not show the
  // rows that were replaced.
  IsInit = false;
  requestStock();
  ShopPurchase::RefreshTopBar(traits().topBar);
}

void CoinShop::showInfoUser() {
  // Cleared first, so that actions added before do not stay beside this shop's own; the bar is
  // shown last, with the coin's action in place.
  InfoUser::ClearAction();
  InfoUser::AddAction(traits().topBar, traits().plus);
  router().ShowInfoUserVer2(100, /*inHome=*/false);
}

}  // namespace vorn
