/*
 * Fetches, shows and sells the server's random stock, and counts up the tickets that redraw it.
 * OnShowMarket asks for the stock or reuses the one it holds, depending on IsInit; a successful
 * redraw clears that flag and fetches again. Ticket time rests on timeNextRefresh, an absolute
 * server time, so the wait can be worked out anew after the tab was disabled and its countdown
 * stopped. Rows change after a purchase only when the answer has "code" 1.
 */
#include "shop/mall/cash_shop_market.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/gift_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "rewards/quest_daily_helper.h"
#include "shop/mall/mall_shop_manager.h"
#include "shop/mall/shop_purchase.h"
#include "shop/mall/shop_row_list.h"
#include "shop/mall/shop_rows.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CashShopMarket)
ON_RELOAD(CashShopMarket::DisposeEvent)

namespace {

constexpr const char* kPosition = "shop_market";
// The one value that curTab is given; its initial 0 means that no stock has been shown yet.
constexpr int kRandomStock = 1;

}  // namespace

void CashShopMarket::DisposeEvent() { onComplete.Clear(); }

void CashShopMarket::OnCreate() {
  for (const Ref<CashShopMarketItem>& row : listMarketItem) {
    row->OnClickItemShop += Bind(this, &CashShopMarket::onClickItem);
  }
  btnRefresh->OnClick += Bind(this, &CashShopMarket::onClickRefresh);
}

void CashShopMarket::OnDisable() { StopAllRoutines(); }

void CashShopMarket::OnShowMarket() {
  // Takes over the mall's waiting handlers, so that they run once the rows are up; with a fetch,
  // that is after the answer.
  onComplete += MallShopManager::OnComplete.Take();
  txtTimeRemain->SetText("");
  if (!IsInit) return requestStock();
  SetActive(true);
  if (turnReset < kMostTickets) {
    timeRemain = SecondsUntil(timeNextRefresh.Value());
    if (timeRemain < 1 && configTimeReset > 0) {
      // The tickets that came while the tab was away.
      const ClampedInt periods = -ClampedInt(timeRemain) / configTimeReset;
      // With a period of 10800 and a time 25000 seconds past, periods is 2: two tickets are added
      // here, the time moves on by 21600 and timeRemain becomes -3400. The ticket still due is
      // left to the countdown's first tick, so adding it here too would count it twice.
      timeNextRefresh += ClampedLong(periods) * configTimeReset;
      timeRemain = SecondsUntil(timeNextRefresh.Value());
      turnReset = std::min(turnReset + periods, ClampedInt(kMostTickets));
    }
    txtTimeRemain->SetText(GameUtilities::ConverSecondToDays(std::max(timeRemain, 0)));
    startCountdown();
  }
  showCaption();
  OnClickTabUnstable();
  onComplete.Take()();
  ShopPurchase::ShowMarketTopBar();
}

void CashShopMarket::requestStock() {
  ServiceHelper::Instance().Waited().OnGetDataMarket(Bind(this, &CashShopMarket::onGetDataComplete));
}

void CashShopMarket::onGetDataComplete(const std::string& result) {
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  // Set only for a good answer, so that a first fetch that failed is repeated at the next opening.
  IsInit = true;
  const JsonMap data = answer.GetDictionary("data");
  std::vector<JsonMap> stock = data.GetList("random").Maps();
  const auto free =
      std::find_if(stock.begin(), stock.end(), [](const JsonMap& row) { return row.GetInt("price") == 0; });
  // Brings the first row priced 0 to the front and keeps the others in order: prices 30, 0, 50
  // become 0, 30, 50.
  if (free != stock.end()) std::rotate(stock.begin(), free, free + 1);
  DataRandom = JsonList::New();
  for (const JsonMap& row : stock) DataRandom.Add(row);
  configPriceReset = data.GetInt("gem_reset_config");
  configTimeReset = data.GetInt("time_reset_config");
  timeRemain = data.GetInt("time_reset").Value();
  timeNextRefresh = ClampedLong(GameStatic::SERVER_TIME) + timeRemain;
  turnReset = data.GetInt("ticket_market_black");
  if (turnReset < kMostTickets) {
    // At once, and not a second later with the countdown's first tick.
    txtTimeRemain->SetText(GameUtilities::ConvertSecondToHHMMSS(std::max(timeRemain, 0)));
    startCountdown();
  }
  showCaption();
  curTab = kRandomStock;
  showRows();
  onComplete.Take()();
  ShopPurchase::ShowMarketTopBar();
}

void CashShopMarket::OnClickTabUnstable() {
  if (curTab == kRandomStock) return;
  curTab = kRandomStock;
  showRows();
}

// Has to follow a change of turnReset, or the button keeps the old count and the wait stays
// visible with five tickets in hand.
void CashShopMarket::showCaption() {
  txtButtonRefresh->SetText(fmt::format("{}({})", Localised("refresh"), turnReset));
  goNextTicket->SetActive(turnReset < kMostTickets);
}

void CashShopMarket::showRows() {
  transLayoutItem->SetActive(true);
  btnRefresh->SetActive(true);
  txtTimeRemain->SetActive(true);
  ShowShopRows(listMarketItem, DataRandom, false);
}

void CashShopMarket::startCountdown() {
  // Keeps a second countdown from running beside the first. It stops every routine of this
  // component, so another one added here would end as well.
  StopAllRoutines();
  StartRoutine(countdown());
}

Routine CashShopMarket::countdown() {
  while (turnReset < kMostTickets) {
    co_await Seconds(1);
    timeRemain = SecondsUntil(timeNextRefresh.Value());
    if (timeRemain <= 0) {
      // A period of 0 counts only the ticket that is due.
      const ClampedInt due = 1 + (configTimeReset > 0 ? -ClampedInt(timeRemain) / configTimeReset : ClampedInt{});
      // 3400 seconds late with a period of 10800 makes due 1, and 25000 seconds late makes it 3;
      // from 4 tickets, both end at 5.
      turnReset = std::min(turnReset + due, ClampedInt(kMostTickets));
      if (turnReset < kMostTickets) {
        // Counts on from the time that was due and not from now, so a late tick does not push the
        // next ticket back: 3400 seconds late leaves 7400 to wait.
        timeNextRefresh += ClampedLong(due) * configTimeReset;
        timeRemain = SecondsUntil(timeNextRefresh.Value());
      } else {
        timeRemain = 0;
      }
      showCaption();
    }
    txtTimeRemain->SetText(GameUtilities::ConvertSecondToHHMMSS(std::max(timeRemain, 0)));
  }
}

void CashShopMarket::onClickItem(int id) {
  Ref<CashShopMarketItem> row;
  for (const Ref<CashShopMarketItem>& each : listMarketItem) {
    // A hidden row does not count, even with a matching id; without an active match the tap does
    // nothing.
    if (each->GetID() == id && each->ActiveSelf()) row = each;
  }
  if (!row) return;
  VornSDKController::Instance().LogEventWithLevel(
      "shop_market_click", {{"item_name", GiftManager::GetNameItemByDictionary(row->GetGift())}});
  // A price of 0 skips the balance check.
  if (row->GetCost() != 0 && !ShopPurchase::CheckMarketBalance(row->GetCostType(), row->GetCost())) return;
  curBuyPrice = row->GetCost();
  curBuyPriceType = row->GetCostType();
  curBuyType = row->IdType();
  buyItem(id);
}

void CashShopMarket::buyItem(int id) {
  curBuyID = id;
  ServiceHelper::Instance().Waited().OnBuyMarketItem(Bind(this, &CashShopMarket::onBuyComplete), id);
}

void CashShopMarket::onBuyComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap gift = data.GetDictionary("gift");
  const std::string item = GiftManager::GetNameItemByDictionary(gift);
  for (const Ref<CashShopMarketItem>& row : listMarketItem) {
    // Other rows of the same IdType react to the purchase too; rows of another type stay as they
    // are.
    if (!row->ActiveSelf() || row->IdType() != curBuyType) continue;
    if (row->GetID() == curBuyID) {
      row->UpdateAfterBuy();
    } else {
      row->UpdateBuyOtherItem();
    }
  }
  QuestDailyHelper::UpdateQuest("qdl_market_anything", 1);
  // The price at the tap was 0, so the free item has been taken and the tab's red dot goes out.
  if (curBuyPrice == 0) {
    CheckNotify(false);
    SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  }
  for (const Ref<CashShopMarketItem>& row : listMarketItem) {
    if (!row->ActiveSelf() || row->IdType() != curBuyType || row->IsStable()) continue;
    // showRows fills the rows from DataRandom, so the new counts go into its records too. This has
    // to come after UpdateAfterBuy, as the counts are read from the row.
    for (const JsonMap& record : DataRandom.Maps()) {
      if (record.GetInt("item_id") == row->GetID()) {
        record.Set("bought", row->GetBought()).Set("is_bought", row->IsBought());
      }
    }
  }
  GiftManager::Instance().ShowGiftReceive(gift, kPosition, "", true);
  VornSDKController::Instance().LogEventWithLevel(
      "shop_market_bought", {{"item_name", item}, {"unit", curBuyPriceType}, {"price", curBuyPrice}});
}

void CashShopMarket::onClickRefresh() {
  PlayButtonSound();
  // A ticket is used without asking. With none left, gems are checked before the player confirms:
  // at a price of 50, 49 gems lead to the shortage and 50 to the question.
  if (turnReset > 0) return sendReset();
  if (UserInfo::Gem.Value() < configPriceReset) return ShopPurchase::ShowGemShortage();
  PopupController::Instance().ShowPopupAlert(Localised("confirm_reset_shop", configPriceReset, Localised("gem")),
                                             {.Callback = Bind(this, &CashShopMarket::sendReset), .TitleConfirm = "OK"},
                                             PopupController::kSystemOrder);
}

void CashShopMarket::sendReset() {
  ServiceHelper::Instance().Waited().OnResetMarketItem(Bind(this, &CashShopMarket::onResetComplete));
}

void CashShopMarket::onResetComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  // Cleared before the request, so that without a good answer the next opening asks again and does
  // not reuse the stock that was replaced.
  IsInit = false;
  // The server spends a ticket or takes gems by its own count of the tickets, which the screen's clock only follows.
  const bool paid = answer.GetDictionary("balances").ContainsKey(GiftKey::GEM);
  VornSDKController::Instance().LogEventWithLevel("shop_market_reset", {{"type_reset", paid ? "gems" : "free"}});
  requestStock();
  ShopPurchase::RefreshTopBar(Enums::InfoUserView::Gem);
}

}  // namespace vorn
