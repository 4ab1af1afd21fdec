/*
 * Sells gem packs and keeps the rest of the game in step with a purchase: VIP points, the
 * accumulated payment event, red dots and the reward popup. Init must run before a purchase
 * completes, because OnPaymentComplete takes the gem amounts from the kept list and the name and
 * price from the rows. After the payment the events are fetched anew, and their answer decides
 * whether the button to the recharge event keeps its mark.
 */
#include "shop/cash/cash_shop_gem_gold_global.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "boot/localised.h"
#include "boot/native_helper.h"
#include "core/player/vip_helper.h"
#include "core/utilities/parsing.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "events/event_accummulate_helper.h"
#include "net/http/service_helper.h"
#include "shop/cash/cash_shop_manager.h"
#include "shop/cash/gem_packs.h"
#include "shop/store_purchase.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CashShopGemGoldItemGlobal)
REGISTER_COMPONENT(CashShopGemGoldGlobal)
ON_RELOAD(CashShopGemGoldGlobal::DisposeEvent)

namespace {

constexpr int kAccumulatedRechargeTab = 12;

// A bonus below 1 gives an empty text rather than "+0"; 50 gives "+50".
std::string bonusText(ClampedInt bonus) { return bonus < 1 ? "" : "+" + std::to_string(bonus.Value()); }

}  // namespace

void CashShopGemGoldItemGlobal::OnCreate() { btnItem->OnClick += Bind(this, &CashShopGemGoldItemGlobal::OnClickItem); }

void CashShopGemGoldItemGlobal::Init(const JsonMap& dataItem) {
  idPackage = dataItem.GetString("package_id");
  quantity = dataItem.GetInt("gem");
  namePackage = dataItem.GetString("package_name");
  isPayment = dataItem.GetInt("first_package") == 1;
  gemBonus = dataItem.GetInt("gem_bonus");
  SetActive(false);
  transFirstPayment->SetActive(true);
  ShowGemPackPrice(*this, idPackage, cost, currency, txtCost);
  txtQuantity->SetText(std::to_string(quantity.Value()));
  // The text promises what the next purchase adds: gem_first while the pack is unbought, gem_bonus
  // afterwards. With gem_first 100 and gem_bonus 20 it reads "+100", then "+20".
  txtBonus->SetText(isPayment ? bonusText(gemBonus) : "+" + std::to_string(dataItem.GetInt("gem_first").Value()));
  txtVipPoint->SetText(Localised("vip_exp", dataItem.GetInt("vip_point")));
}

// Moves the row from the first-purchase bonus to the repeat bonus without a new record, which is
// why Init keeps gemBonus in a field.
void CashShopGemGoldItemGlobal::UpdateAfterPayment() {
  isPayment = true;
  txtBonus->SetText(bonusText(gemBonus));
}

int CashShopGemGoldItemGlobal::GetID() const { return JsonValue(idPackage).ToInt().Value(); }

void CashShopGemGoldItemGlobal::OnClickItem() { TapGemPack(idPackage, namePackage, HandleClickItem); }

void CashShopGemGoldGlobal::DisposeEvent() { OnComplete.Clear(); }

void CashShopGemGoldGlobal::OnCreate() {
  for (const Ref<CashShopGemGoldItemGlobal>& row : ListItemShop) {
    row->HandleClickItem += Bind(this, &CashShopGemGoldGlobal::onClickBuyItem);
  }
  btnGoToHoard->OnClick += Bind(this, &CashShopGemGoldGlobal::gotoHoard);
}

void CashShopGemGoldGlobal::Init(const JsonList& DataInit) {
  // All rows are hidden before the fill, so a row left over from a longer list does not stay on
  // screen with its old pack.
  hideAllItemShop();
  ListData = DataInit;
  FillGemPacks(ListItemShop, ListData);
  IsInit = true;
}

void CashShopGemGoldGlobal::OnShowShop(bool isPromote) {
  VornSDKController::Instance().LogEventWithLevel("payment_gems_view");
  // When the tab is shown as a promotion, it registers its own payment handlers with
  // StorePurchase, without waiting for a tap on a pack.
  if (isPromote) {
    StorePurchase::TakeOver(Bind(this, &CashShopGemGoldGlobal::OnPaymentComplete),
                            Bind(this, &CashShopGemGoldGlobal::OnPaymentFail));
  }
  SetActive(true);
  checkNotifyButtonHoard();
  // Called last, when the tab is already active and its mark is set. Take removes the callback as
  // it is called, so showing the tab again does not repeat it.
  OnComplete.Take()();
}

void CashShopGemGoldGlobal::onClickBuyItem(const std::string& id) {
  BuyGemPack(id, Bind(this, &CashShopGemGoldGlobal::onVornIAPComplete),
             Bind(this, &CashShopGemGoldGlobal::OnPaymentFail));
}

void CashShopGemGoldGlobal::OnPaymentFail(const std::string& text) { Log::Info("OnPaymentFail {}", text); }

void CashShopGemGoldGlobal::onVornIAPComplete(const std::string& text) { OnPaymentComplete(text); }

void CashShopGemGoldGlobal::OnPaymentComplete(const std::string& text) {
  Log::Info("OnPaymentComplete {}", text);
  const std::string key = StorePurchase::CreditedKey(text);
  // An empty key means there is nothing to credit, so no points, popup or report follow.
  if (key.empty()) return;
  NativeHelper::Instance().LogEvent("package", key);
  Log::Info("idPackage {}", key);
  MainGameController::Instance().GetInfoFirstPayment();

  const Ref<CashShopGemGoldItemGlobal> row = GetItemShopByIDPackage(key);
  if (row) row->UpdateAfterPayment();
  // A pack that this tab does not list gives no amounts to show.
  if (const JsonMap record = GetDataItemByID(key)) {
    // The repeat bonus is the default and the first-purchase bonus replaces it; the two are not
    // added together. With gem 500, gem_first 500 and gem_bonus 50, the first purchase shows 1000
    // and a later one 550.
    ClampedInt bonus = record.GetInt("gem_bonus");
    if (record.GetInt("first_package") == 0) {
      record.Set("first_package", 1);
      bonus = record.GetInt("gem_first");
    }
    // The event counts the pack's base gems alone: a pack of 500 with a bonus of 50 adds 500
    // points.
    EventAccummulateHelper::AddPoint("accumulate_payment", record.GetInt("gem").Value(), "");
    // The points go in before VipHelper::CheckNotify is asked, so that the red dot reflects the
    // new total.
    StorePurchase::AddVipPoints(record.GetInt("vip_point").Value());
    HomeNotices::DispatchNotify(Enums::RedDotNotify::Vip, VipHelper::CheckNotify(), true);
    GiftManager::Instance().ShowGiftReceive({{"gem", ClampedLong(bonus) + record.GetInt("gem")}}, "payment_gem", "",
                                            true);
  }
  updateEventAfterPayment();
  MainGameController::Instance().ResetAllEventAfterPayment();
  // The report needs the name, price and currency kept by the row. The steps above it run for a
  // credited product even when no row is found.
  if (row) {
    ReportGemPackBought(key, row->PackageName(), row->GetCost(), row->GetCurrency());
  }
}

JsonMap CashShopGemGoldGlobal::GetDataItemByID(const std::string& id) const { return GemPackRecord(ListData, id); }

Ref<CashShopGemGoldItemGlobal> CashShopGemGoldGlobal::GetItemShopByIDPackage(const std::string& id) const {
  return GemPackRow(ListItemShop, id);
}

void CashShopGemGoldGlobal::hideAllItemShop() {
  for (const Ref<CashShopGemGoldItemGlobal>& row : ListItemShop) row->SetActive(false);
}

// One event with is_notify 1 is enough to light the mark; once one is found, the remaining keys
// are not looked up.
void CashShopGemGoldGlobal::checkNotifyButtonHoard() {
  bool show = false;
  for (const char* key : {"payment_everyday", "payment_accumulate", "payment_accumulate_v2", "payment_everyday_v2"}) {
    show = show || MainGameController::Instance().GetDataEventByKey(key).GetInt("is_notify") == 1;
  }
  ShowNotifyBtnHooard(show);
}

void CashShopGemGoldGlobal::ShowNotifyBtnHooard(bool show) { transNotify->SetActive(show); }

void CashShopGemGoldGlobal::gotoHoard() {
  MainGameController::Instance().ShowEventRecharge(kAccumulatedRechargeTab, [] {
    MainGameController& router = MainGameController::Instance();
    router.CloseAllModuleActive();
    // OnClose is emptied before the shop is hidden, so that leaving for the recharge event does
    // not run what was waiting for the shop to close.
    CashShopManager::OnClose.Clear();
    router.HideCashShop();
  });
}

// Asks for all events again, since a payment can change their state; the mark is refreshed when
// the answer arrives, not here.
void CashShopGemGoldGlobal::updateEventAfterPayment() {
  ServiceHelper::Instance().OnGetDataAllEvent(Bind(this, &CashShopGemGoldGlobal::onGetDataAllEventComplete));
}

void CashShopGemGoldGlobal::onGetDataAllEventComplete(const std::string& text) {
  Log::Info("onGetDataAllEventComplete {}", text);
  // The answer must be processed first, because the check that follows reads the event data from
  // the controller and not from this text.
  MainGameController::Instance().ProcessAllEvent(text);
  checkNotifyButtonHoard();
}

}  // namespace vorn
