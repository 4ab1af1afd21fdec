/*
 * Sends the requests for timed events: check-in gifts, missions, VIP rewards, banners and seasonal
 * shops. Most come in pairs, where a get reads the event's data and a postSigned then claims or
 * buys one entry picked from it by day, id or type. No claim checks here that the data was read
 * first or that the entry exists, so callers must take ids from the matching read and handle a
 * refusal in the callback.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {

void ServiceHelper::OnGetDataAllEvent(const Answer& callback) { get(callback, UrlConstant::DATA_ALL_EVENT); }

void ServiceHelper::GetInfoCheckInSevenDay(const Answer& callback) {
  get(callback, UrlConstant::GET_GIFT_CHECK_IN_7_DAY);
}

void ServiceHelper::ReceiveDayGiftCheckInSevenDay(const Answer& callback, int day) {
  // The day is sent as the caller counts it, with no shift between a zero-based and a one-based
  // index.
  postSigned(callback, UrlConstant::RECEIVE_GIFT_CHECK_IN_7_DAY, {{"day", day}});
}

void ServiceHelper::OnGetDataCheckInAnniversary(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_CHECK_IN_ANNIVERSARY);
}

void ServiceHelper::OnGetGiftCheckInVAnniversary(const Answer& callback, int day) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_CHECK_IN_ANNIVERSARY, {{"day", day}});
}

void ServiceHelper::OnGetDataGiftTime(const Answer& callback) { get(callback, UrlConstant::GET_INFO_GIFT_TIME); }

// Despite the Get in its name this is a signed post, not a read; OnGetDataGiftTime is the read
// that goes with it.
void ServiceHelper::OnGetGiftTime(const Answer& callback) { postSigned(callback, UrlConstant::GET_GIFT_TIME); }

void ServiceHelper::OnGetDataInfoNewbieMission(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_NEWBIE_MISSION);
}

void ServiceHelper::OnReceiveGiftNewbieMission(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::GET_GIFT_NEWBIE_MISSION, {{"id", id}});
}

void ServiceHelper::GetInfoEventVip(const Answer& callback) { get(callback, UrlConstant::EVENT_REWARD_VIP); }

void ServiceHelper::ReceiveRewardEventVip(const Answer& callback, int vip) {
  // The vip value picks the reward to claim; GetInfoEventVip, the read before it, takes no level.
  postSigned(callback, UrlConstant::EVENT_REWARD_VIP_RECEIVE, {{"vip", vip}});
}

void ServiceHelper::OnGetDataBuyGold(const Answer& callback) { get(callback, UrlConstant::GET_DATA_BUY_GOLD); }

void ServiceHelper::OnReceiveBuyGold(const Answer& callback, int idItem, bool allow) {
  // allow passes through lowerCase before it enters the form, whereas other flags, such as is_ads
  // and fast_battle, go in as raw bools. Putting the bool in directly would change the type of the
  // value sent.
  postSigned(callback, UrlConstant::RECEIVE_GIFT_BUY_GOLD, {{"id", idItem}, {"allow", lowerCase(allow)}});
}

void ServiceHelper::OnGetDataSecretShopping(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_SECRET_SHOPPING);
}

void ServiceHelper::OnReceiveGiftSecretShopping(const Answer& callback, const std::vector<int>& listSelected) {
  // The picked ids travel as one list under "choose_ids", in a single request rather than one per
  // id. An empty selection is not stopped here: the key is still part of the form.
  postSigned(callback, UrlConstant::RECEIVE_GIFT_SECRET_SHOPPING, {{"choose_ids", JsonList::From(listSelected)}});
}

void ServiceHelper::GetInfoEventBanner(const Answer& callback) { get(callback, UrlConstant::EVENT_BANNER_INFO); }

void ServiceHelper::BuyEventBanner(const Answer& callback, const std::string& typeEvent) {
  postSigned(callback, UrlConstant::EVENT_BANNER_BUY, {{"type_event", typeEvent}});
}

void ServiceHelper::OnGetDataShopHalloween(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_SHOP_HALLOWEEN);
}

void ServiceHelper::OnBuyShopHalloweenItem(const Answer& callback, int idItem) {
  // One item per call, as there is no quantity field; the second Halloween shop and the
  // anniversary shop take one.
  postSigned(callback, UrlConstant::BUY_ITEM_SHOP_HALLOWEEN, {{"id", idItem}});
}

void ServiceHelper::OnGetDataShopHalloween2(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_SHOP_HALLOWEEN_2);
}

void ServiceHelper::OnBuyShopHalloweeItem2(const Answer& callback, int idItem, int quantity) {
  // Both arguments are ints, so the order matters at the call: item first, then quantity. An id of
  // 4 and a quantity of 10 become {"id": 4, "quantity": 10}.
  postSigned(callback, UrlConstant::RECEIVE_GIFT_SHOP_HALLOWEEN_2, {{"id", idItem}, {"quantity", quantity}});
}

void ServiceHelper::OnGetDataShopAnniversary(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_SHOP_ANNIVERSARY);
}

void ServiceHelper::OnBuyShopAnniversaryItem(const Answer& callback, int idItem, int quantity) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_SHOP_ANNIVERSARY, {{"id", idItem}, {"quantity", quantity}});
}

}  // namespace vorn
