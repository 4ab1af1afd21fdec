/*
 * Sends the requests for payment offers, funds, recharge rewards, discounts and bundles. Nearly
 * all follow one pattern: a get reads the offer, then a signed post claims one gift from it, named
 * by an id, type or level. These calls only read and claim; none of them carries a price or a
 * receipt. Ids are ints for some offers and strings for others, so the type in the signature must
 * match what the offer's read returned. Several offers exist in two versions with equal forms and
 * separate addresses.
 */
#include "core/constants/url_constant.h"
#include "net/http/service_helper.h"

namespace vorn {

void ServiceHelper::GetInfoFirstPayment(const Answer& callback) { get(callback, UrlConstant::GET_DATA_FIRST_PAYMENT); }

void ServiceHelper::GetGiftFirstPayment(const Answer& callback, const std::string& idGift) {
  // The gift is named by a string id, while the global variant below claims without any field.
  postSigned(callback, UrlConstant::GET_GIFT_FIRST_PAYMENT, {{"id", idGift}});
}

void ServiceHelper::GetInfoFirstPaymentGlobal(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_FIRST_PAYMENT_GLOBAL);
}

void ServiceHelper::GetGiftFirstPaymentGlobal(const Answer& callback) {
  postSigned(callback, UrlConstant::GET_GIFT_FIRST_PAYMENT_GLOBAL);
}

void ServiceHelper::OnGetDataSuperHeroes(const Answer& callback) { get(callback, UrlConstant::GET_INFO_SUPER_HEROES); }

void ServiceHelper::OnReceiveGiftSuperHeroes(const Answer& callback) {
  // One claim covers the offer, since no id is sent to pick a part of it; the lethal heroes claim
  // works the same way.
  postSigned(callback, UrlConstant::RECEIVE_GIFT_SUPER_HEROES);
}

void ServiceHelper::OnGetDataLethalHeroes(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_LETHAL_HEROES);
}

void ServiceHelper::OnReceiveGiftLethalHeroes(const Answer& callback) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_LETHAL_HEROES);
}

void ServiceHelper::OnGetDataMatureFund(const Answer& callback) {
  get(callback, UrlConstant::GET_DATA_CASH_SHOP_MATURE_FUND);
}

void ServiceHelper::OnGetGiftMatureFund(const Answer& callback, int level, int isBonus) {
  // is_bonus is an int and is sent as a number, not as true or false. Level 20 with isBonus 1
  // gives {"level": 20, "is_bonus": 1}, so a level can be claimed in two separate calls, one for
  // each value of the flag.
  postSigned(callback, UrlConstant::GET_GIFT_CASH_SHOP_MATURE_FUND, {{"level", level}, {"is_bonus", isBonus}});
}

void ServiceHelper::OnGetDataRechargeDaily(const Answer& callback) { get(callback, UrlConstant::INFO_RECHARGE_DAILY); }

void ServiceHelper::OnGetGiftRechargeDaily(const Answer& callback, int type) {
  postSigned(callback, UrlConstant::GET_GIFT_RECHARGE_DAILY, {{"type", type}});
}

void ServiceHelper::OnGetDataRechargeDailyVer2(const Answer& callback) {
  get(callback, UrlConstant::INFO_RECHARGE_DAILY_VER2);
}

void ServiceHelper::OnGetGiftRechargeDailyVer2(const Answer& callback, int type) {
  // Same key and int type as the first version; only the address tells the two events apart, so a
  // type read from one should not be claimed through the other.
  postSigned(callback, UrlConstant::GET_GIFT_RECHARGE_DAILY_VER2, {{"type", type}});
}

void ServiceHelper::OnGetDataHoardLimit(const Answer& callback) { get(callback, UrlConstant::INFO_HOARD_LIMIT); }

void ServiceHelper::OnGetGiftHoardLimit(const Answer& callback, int type) {
  postSigned(callback, UrlConstant::GET_GIFT_HOARD_LIMIT, {{"type", type}});
}

void ServiceHelper::OnGetDataHoardLimitVer2(const Answer& callback) {
  get(callback, UrlConstant::INFO_HOARD_LIMIT_VER2);
}

void ServiceHelper::OnGetGiftHoardLimitVer2(const Answer& callback, int type) {
  // Follows the first hoard limit claim field for field, with an address of its own.
  postSigned(callback, UrlConstant::GET_GIFT_HOARD_LIMIT_VER2, {{"type", type}});
}

void ServiceHelper::OnGetDataRevolveWeekly(const Answer& callback) { get(callback, UrlConstant::INFO_REVOLVE_WEEKLY); }

void ServiceHelper::OnGetGiftRevolveWeekly(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::GET_GIFT_REVOLVE_WEEKLY, {{"id", id}});
}

void ServiceHelper::OnGetDataRechargeContinuously(const Answer& callback) {
  get(callback, UrlConstant::INFO_RECHARGE_CONTINUOUSLY);
}

void ServiceHelper::OnGetGiftRechargeContinuously(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::GET_GIFT_RECHARGE_CONTINUOUSLY, {{"id", id}});
}

void ServiceHelper::OnGetBonusRechargeContinuously(const Answer& callback, int id, int day) {
  // The daily gift above needs just the id; this bonus also needs the day. Both are ints, so for
  // id 2 and day 5 the arguments must come as 2, 5 to give {"id": 2, "day": 5}.
  postSigned(callback, UrlConstant::GET_BONUS_RECHARGE_CONTINUOUSLY, {{"id", id}, {"day", day}});
}

void ServiceHelper::OnGetDataAccumulateGeneral(const Answer& callback, const std::string& typeEvent) {
  // A read that needs a field, sent with plain post: it is neither signed nor passed kEnciphered.
  // The event kind goes out as "type", the same key the claim below uses for it.
  post(callback, UrlConstant::GET_INFO_ACCUMULATE_GENERAL, {{"type", typeEvent}});
}

void ServiceHelper::OnGetGiftAccumulateGeneral(const Answer& callback, int id, const std::string& type,
                                               const std::string& typeGift) {
  // Three values find one gift: its id, the event kind under "type" and the gift kind under
  // "type_gift". The last two are both strings and stand side by side in the signature, so
  // swapping them compiles and asks for the wrong gift.
  postSigned(callback, UrlConstant::GET_GIFT_ACCUMULATE_GENERAL, {{"id", id}, {"type", type}, {"type_gift", typeGift}});
}

void ServiceHelper::OnGetDataPrizeRush(const Answer& callback) { get(callback, UrlConstant::GET_DATA_PRIZE_RUSH); }

void ServiceHelper::OnGetGiftPrizeRush(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::RECEIVE_GIFT_PRIZE_RUSH, {{"id", id}});
}

void ServiceHelper::OnGetDataGiftEventDiscount(const Answer& callback) {
  get(callback, UrlConstant::INFO_EVENT_DISCOUNT);
}

void ServiceHelper::OnGetGiftEventDiscount(const Answer& callback, int id) {
  // The id is an int here, unlike in the special, newbie and sequential offers, where it is a
  // string.
  postSigned(callback, UrlConstant::GET_GIFT_EVENT_DISCOUNT, {{"id", id}});
}

void ServiceHelper::OnGetDataGiftEventDiscountVer2(const Answer& callback) {
  get(callback, UrlConstant::INFO_EVENT_DISCOUNT_VER2);
}

void ServiceHelper::OnGetGiftEventDiscountVer2(const Answer& callback, int id) {
  postSigned(callback, UrlConstant::GET_GIFT_EVENT_DISCOUNT_VER2, {{"id", id}});
}

void ServiceHelper::OnGetDataSpecialOffer(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_SPECIAL_OFFER);
}

void ServiceHelper::OnReceiveGiftSpecialOffer(const Answer& callback, const std::string& id) {
  // The id stays a string all the way to the form, so no number parsing can fail or alter it.
  postSigned(callback, UrlConstant::GET_GIFT_SPECIAL_OFFER, {{"id", id}});
}

void ServiceHelper::OnGetDataSpecialOfferNewbie(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_SPECIAL_OFFER_NEWBIE);
}

void ServiceHelper::OnReceiveGiftSpecialOfferNewbie(const Answer& callback, const std::string& id) {
  postSigned(callback, UrlConstant::GET_GIFT_SPECIAL_OFFER_NEWBIE, {{"id", id}});
}

void ServiceHelper::OnGetDataSequentialOffer(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_SEQUENTIAL_OFFER);
}

void ServiceHelper::OnReceiveGiftSequentialOffer(const Answer& callback, const std::string& id) {
  // Only the one id is sent; this call does not check that earlier steps of the sequence were
  // claimed.
  postSigned(callback, UrlConstant::GET_GIFT_SEQUENTIAL_OFFER, {{"id", id}});
}

void ServiceHelper::GetInfoComebackInfo(const Answer& callback) { get(callback, UrlConstant::GET_INFO_COMEBACK_OFFER); }

void ServiceHelper::ReceiveGiftComebackInfo(const Answer& callback, const std::string& packageId) {
  // The package id is sent under the plain key "id", as in the other offer claims that name a
  // single gift.
  postSigned(callback, UrlConstant::RECEIVE_GIFT_COMEBACK_OFFER, {{"id", packageId}});
}

void ServiceHelper::OnGetDataCustomizableBundle(const Answer& callback) {
  get(callback, UrlConstant::GET_INFO_CUSTOMIZABLE_BUNDLE);
}

void ServiceHelper::OnReceiveGiftCustomizableBundle(const Answer& callback, const std::vector<int>& listSelected) {
  // All chosen ids go in one list, so the bundle is claimed by a single request. The selection's
  // size is not checked and its order is not changed here: picks 3, 8, 5 are handed to
  // JsonList::From as 3, 8, 5.
  postSigned(callback, UrlConstant::RECEIVE_GIFT_CUSTOMIZABLE_BUNDLE, {{"choose_ids", JsonList::From(listSelected)}});
}

}  // namespace vorn
