/*
 * Wraps the shop, gift, payment and video ad calls of the HTTP API. The reads and the test payment
 * go through `get`; the calls that buy, claim, reset or report something go through `postSigned`,
 * with their parameters as a map. The caller's `callback` goes along with each call to take the
 * answer. OnCallSDKPayment alone works in two steps, as the purchase needs the id of an order that
 * the server has to make first.
 */
#include "core/constants/url_constant.h"
#include "core/utilities/parsing.h"
#include "core/utilities/text.h"
#include "net/hooks.h"
#include "net/http/service_helper.h"

namespace vorn {

void ServiceHelper::OnGetDataCashShop(const Answer& callback) { get(callback, UrlConstant::GET_DATA_CASH_SHOP); }

void ServiceHelper::OnBuyGoldByGem(const Answer& callback, const std::string& id) {
  postSigned(callback, UrlConstant::GET_GIFT_EXCHANGE_GOLD, {{"id", id}});
}

void ServiceHelper::OnGetDataExchangeGold(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_EXCHANGE_GOLD);
}

void ServiceHelper::OnGetGiftMonthPackageDaily(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_GIFT_MONTH_PACKAGE_DAILY);
}

void ServiceHelper::OnGetGiftWeekPackageDaily(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_GIFT_WEEK_PACKAGE_DAILY);
}

void ServiceHelper::OnGetDataMarket(const Answer& callback) { get(callback, UrlConstant::GET_DATA_CASH_SHOP_MARKET); }

void ServiceHelper::OnResetMarketItem(const Answer& callback) {
  postSigned(callback, UrlConstant::RESET_ITEM_CASH_SHOP_MARKET);
}

void ServiceHelper::OnBuyMarketItem(const Answer& callback, int idItem) {
  postSigned(callback, UrlConstant::BUY_ITEM_CASH_SHOP_MARKET, {{"item_id", idItem}});
}

void ServiceHelper::OnGetDataRechargePackage(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_RECHARGE_PACKAGE);
}

void ServiceHelper::OnReceiveGiftRechargePackage(const Answer& callback, const std::string& id) {
  postSigned(callback, UrlConstant::GET_GIFT_RECHARGE_PACKAGE, {{"id", id}});
}

void ServiceHelper::GetOrderIDPayment(const Answer& callback, const std::string& idPackage) {
  postSigned(callback, UrlConstant::GET_OTHER_ID, {{"package_id", idPackage}});
}

// The answer about the order does not go to `callback`: startPurchase takes `game_order_id` out of
// its `data` and hands `callback` on to BuyItem with it.
void ServiceHelper::OnCallSDKPayment(const Answer& callback, const std::string& idPackage) {
  // `owners` is captured only to be held: what `callback` belongs to stays held while the order is
  // under way, as the purchase starts after this method has returned.
  const auto startPurchase = [idPackage, callback, owners = callback.HoldOwners()](const std::string& order) {
    const JsonMap data = GameExtension::ToDictionary(order).GetDictionary("data");
    NetHooks::BuyItem(idPackage, data.GetString("game_order_id"), callback);
  };
  GetOrderIDPayment(startPurchase, idPackage);
}

void ServiceHelper::ValidIAPAppStore(const Answer& callback, const std::string& receipt) {
  postSigned(callback, UrlConstant::VORN_VERIFY_IAP,
             {{"receipt", receipt}, {"appsflyer_id", NetHooks::GetAppsflyerId()}});
}

// The id goes out without its "p", so "p12" asks for "test/payment?p=12".
void ServiceHelper::TestPayment(const Answer& callback, const std::string& idPackage) {
  get(callback, "test/payment?p=" + Utf8::Replace(idPackage, "p", ""));
}

void ServiceHelper::GetInfoVideoAds(const Answer& callback) { get(callback, UrlConstant::GET_INFO_VIDEO_ADS); }

// The flag travels as lower-case text and not as a bool.
void ServiceHelper::ReceiveGiftVideoAds(const Answer& callback, const std::string& type, bool allow) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_VIDEO_ADS, {{"type", type}, {"allow", lowerCase(allow)}});
}

void ServiceHelper::ReceiveGiftBonusVideoAds(const Answer& callback, int index) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_BONUS_VIDEO_ADS, {{"id", index}});
}

void ServiceHelper::UpdateCallAds(const Answer& callback) { postSigned(callback, UrlConstant::UPDATE_CALL_ADS); }

}  // namespace vorn
