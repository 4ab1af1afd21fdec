/*
 * Fetches the permanent market's list, shows it as rows and carries a purchase from the tap to the
 * gift. A tap passes through onClickItem, the confirmation, buyItem and onBuyComplete; the item
 * and price kept in the curBuy fields on the way decide which quests advance. Only an answer with
 * code 1 changes the stock or grants anything.
 */
#include "shop/mall/mall_shop_market_permanent.h"

#include "app/reload.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_utilities.h"
#include "net/http/service_helper.h"
#include "rewards/quest_daily_helper.h"
#include "shop/mall/mall_shop_manager.h"
#include "shop/mall/shop_purchase.h"
#include "shop/mall/shop_row_list.h"
#include "shop/mall/shop_rows.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(MallShopMarketPermanent)
ON_RELOAD(MallShopMarketPermanent::DisposeEvent)

namespace {

constexpr const char* kPosition = "shop_material";
/// The market's gold, which also counts as buying gold.
constexpr int kGoldItems[] = {37, 38};

}  // namespace

void MallShopMarketPermanent::DisposeEvent() {
  onComplete.Clear();
  OnBuyGoldComplete.Clear();
}

void MallShopMarketPermanent::OnShowMarket() {
  // Takes over the mall's callbacks so that they wait for the rows; left in place, ShowTab would
  // run them as soon as this returns, before the fetch is answered.
  onComplete += MallShopManager::OnComplete.Take();
  if (!IsInit) {
    // The panel stays hidden until the answer arrives, and onGetDataComplete shows it.
    return ServiceHelper::Instance().Waited().OnGetDataMarket(Bind(this, &MallShopMarketPermanent::onGetDataComplete));
  }
  SetActive(true);
  onComplete.Take()();
  ShopPurchase::ShowMarketTopBar();
}

void MallShopMarketPermanent::onGetDataComplete(const std::string& result) {
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // IsInit stays false after a failure, so the next showing asks again, and the callbacks taken
  // over keep waiting for it.
  if (answer.GetInt("code") != 1) return;
  IsInit = true;
  DataPermanent = answer.GetDictionary("data").GetList("permanent");
  // An answer without the list counts as an empty market with zero rows.
  if (!DataPermanent) DataPermanent = JsonList::New();
  RebuildShopRows(listMarketItemPermanent, DataPermanent.Count(), prefabItem, transPermanentContent,
                  Bind(this, &MallShopMarketPermanent::onClickItem));
  ShowShopRows(listMarketItemPermanent, DataPermanent, true);
  onComplete.Take()();
  ShopPurchase::ShowMarketTopBar();
}

void MallShopMarketPermanent::onClickItem(int id) {
  Ref<CashShopMarketItem> row;
  for (const Ref<CashShopMarketItem>& each : listMarketItemPermanent) {
    // The tap brings only an id, so the row is searched for; with duplicate ids the last one wins.
    if (each->GetID() == id) row = each;
  }
  if (!row) return;
  VornSDKController::Instance().LogEventWithLevel(
      "shop_material_pet_click", {{"item_name", GiftManager::GetNameItemByDictionary(row->GetGift())}});
  // Copied at the tap, since onBuyComplete needs the price and currency when the server answers.
  curBuyPrice = row->GetCost();
  curBuyPriceType = row->GetCostType();
  // A free item skips both the balance check and the confirmation.
  if (curBuyPrice == 0) return buyItem(id);
  if (!ShopPurchase::CheckMarketBalance(curBuyPriceType, curBuyPrice)) return;
  ShopPurchase::Confirm(curBuyPrice, curBuyPriceType, Bind(this, [this, id] { buyItem(id); }));
}

void MallShopMarketPermanent::buyItem(int id) {
  // Kept for onBuyComplete, which compares it with the gold items.
  curBuyID = id;
  ServiceHelper::Instance().Waited().OnBuyMarketItem(Bind(this, &MallShopMarketPermanent::onBuyComplete), id);
}

void MallShopMarketPermanent::onBuyComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap gift = data.GetDictionary("gift");
  const std::string item = GiftManager::GetNameItemByDictionary(gift);
  // Any currency other than gold counts as gems. Item 37 bought with gems advances qdl_market_gem
  // and qdl_buy_gold and runs OnBuyGoldComplete; bought with gold it advances qdl_market_gold
  // alone.
  if (curBuyPriceType == "gold") {
    QuestDailyHelper::UpdateQuest("qdl_market_gold", 1);
  } else {
    QuestDailyHelper::UpdateQuest("qdl_market_gem", 1);
    if (std::find(std::begin(kGoldItems), std::end(kGoldItems), curBuyID) != std::end(kGoldItems)) {
      QuestDailyHelper::UpdateQuest("qdl_buy_gold", 1);
      OnBuyGoldComplete.Take()();
    }
  }
  GiftManager::Instance().ShowGiftReceive(gift, kPosition, "", true);
  VornSDKController::Instance().LogEventWithLevel(
      "shop_material_pet_bought", {{"item_name", item}, {"unit", curBuyPriceType}, {"price", curBuyPrice}});
}

}  // namespace vorn
