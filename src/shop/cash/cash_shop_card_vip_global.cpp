/*
 * Runs the monthly and weekly cards of the cash shop: their prices, rewards, days left, daily gift
 * and purchase. `Init` finds each card's record in the server list and draws it, and later answers
 * update both that record and the views. One `Card` struct per card holds its views and state, so
 * the same methods serve both. The views must be bound before a card is drawn, and the notice
 * flags are worked out again from the records after each gift answer or payment.
 */
#include "shop/cash/cash_shop_card_vip_global.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "shop/store_purchase.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CashShopCardVipGlobal)
REGISTER_COMPONENT(CashShopCardVip)
ON_RELOAD(CashShopCardVipGlobal::DisposeEvent)

namespace {

constexpr int kSecondsADay = 86400;
// Renewal is offered while fewer than this many days are left, so from 3 days down.
constexpr int kRenewDays = 4;
// Counts above this are written as they are, and the rest go through `doubleDigitFormat`.
constexpr int kPlainDays = 9;

// The plain variant shows and awards these amounts instead of the record's "gold_now".
constexpr int kPlainMonthGold = 300000;
constexpr int kPlainWeekGold = 225000;

void showNumber(const Ref<Text>& label, ClampedInt value) {
  // The null check lets a layout leave out some of the labels.
  if (label) label->SetText(GameUtilities::AddDotNumber(static_cast<float>(value)));
}

void show(const Ref<Node>& node, bool active) {
  if (node) node->SetActive(active);
}

JsonMap findCard(const JsonList& list, const std::string& key) {
  JsonMap found;
  for (const JsonMap& record : list.Maps()) {
    // The last match wins if a key appears twice, and no match gives an empty map, which
    // `initCard` skips.
    if (record.GetString("package_id") == key) found = record;
  }
  return found;
}

}  // namespace

void CashShopCardVipGlobal::DisposeEvent() { OnComplete.Clear(); }

// Whole days only: 200000 seconds give 2.
ClampedInt CashShopCardVipGlobal::getDayBySeconds(ClampedInt seconds) { return seconds / kSecondsADay; }

void CashShopCardVipGlobal::OnCreate() {
  bindViews();
  for (Card* card : {&month, &week}) {
    const std::string key = card->key;
    // The key is copied into the lambda because the loop variable is gone by the time of a tap.
    const auto buy = [this, key] { onClickBuyItem(key); };
    card->buy->OnClick += Bind(this, buy);
    card->renew->OnClick += Bind(this, buy);
    card->renew->SetActive(false);
    card->buy->SetActive(true);
  }
  btnMonthReceive->OnClick += Bind(this, &CashShopCardVipGlobal::OnReceiveGiftMonth);
  btnWeekReceive->OnClick += Bind(this, &CashShopCardVipGlobal::OnReceiveGiftWeek);
}

void CashShopCardVipGlobal::bindViews() {
  // `OnCreate` and `Init` both call this, in either order. A filled `month.canBuy` marks the work
  // as done, since a second pass would overwrite the records and day counts already stored in the
  // cards.
  if (month.canBuy) return;
  month = {.key = "p9",
           .days = 30,
           .canBuy = transMonthCanBuy,
           .canReceive = transMonthCanReceive,
           .checked = transMonthChecked,
           .buy = btnMonthBuy,
           .receive = btnMonthReceive,
           .renew = btnMonthBuy2,
           .costPackage = txtMonthCostPackage,
           .costButton = txtMonthCostPackageButton,
           .costButton2 = txtMonthCostPackageButton2,
           .totalGem = txtMonthTotalGem,
           .totalGem2 = txtMonthTotalGem2,
           .dailyGem = txtMonthDailyGem,
           .dailyGem2 = txtMonthDailyGem2,
           .gemNow = txtMonthReceiveGemNow,
           .gemNow2 = txtMonthReceiveGemNow2,
           .goldNow = txtMonthReceiveGoldNow,
           .goldNow2 = txtMonthReceiveGoldNow2,
           .vipPoint = txtVipPointMonth,
           .dayRemain = txtMonthDayRemain};
  week = {.key = "p8",
          .days = 7,
          .canBuy = transWeekCanBuy,
          .canReceive = transWeekCanReceive,
          .checked = transWeekChecked,
          .buy = btnWeekBuy,
          .receive = btnWeekReceive,
          .renew = btnWeekBuy2,
          .costPackage = txtWeekCostPackage,
          .costButton = txtWeekCostPackageButton,
          .costButton2 = txtWeekCostPackageButton2,
          .totalGem = txtWeekTotalGem,
          .totalGem2 = txtWeekTotalGem2,
          .dailyGem = txtWeekDailyGem,
          .dailyGem2 = txtWeekDailyGem2,
          .gemNow = txtWeekReceiveGemNow,
          .gemNow2 = txtWeekReceiveGemNow2,
          .goldNow = txtWeekReceiveGoldNow,
          .goldNow2 = txtWeekReceiveGoldNow2,
          .vipPoint = txtVipPointWeek,
          .dayRemain = txtWeekDayRemain};
}

void CashShopCardVipGlobal::Init(const JsonList& DataInit) {
  // The older tab is filled before it was ever active.
  bindViews();
  month.data = findCard(DataInit, month.key);
  week.data = findCard(DataInit, week.key);
  // Hidden first, because `initCard` shows it again for a card that is active.
  show(transRemindReceive, false);
  InitPackageMonth();
  InitPackageWeek();
  // The plain variant stops here, so it neither sets `IsInit` nor runs `OnComplete`.
  if (isPlain) return;
  IsInit = true;
  OnComplete.Take()();
}

void CashShopCardVipGlobal::InitPackageMonth() { initCard(month); }

void CashShopCardVipGlobal::InitPackageWeek() { initCard(week); }

void CashShopCardVipGlobal::initCard(Card& card) {
  const JsonMap& data = card.data;
  // With no record the card keeps the views it had.
  if (data.IsNullOrEmpty()) return;
  card.isActive = data.GetBool("active");
  // When the store has no product for the key, the price labels keep their text.
  if (const auto product = StorePurchase::Available(card.key)) {
    if (&card == &month) card.costPackage->SetText(product->LocalizedPriceString);
    card.costButton->SetText(product->LocalizedPriceString);
    card.costButton2->SetText(product->LocalizedPriceString);
  }
  for (const Ref<Text>& label : {card.totalGem, card.totalGem2}) showNumber(label, data.GetInt("total_gem"));
  for (const Ref<Text>& label : {card.dailyGem, card.dailyGem2}) showNumber(label, data.GetInt("gem_daily"));
  for (const Ref<Text>& label : {card.gemNow, card.gemNow2}) showNumber(label, data.GetInt("gem"));
  // Kept on the card because `OnPaymentComplete` shows the same amount in the reward.
  card.configGold = isPlain ? ClampedInt(&card == &month ? kPlainMonthGold : kPlainWeekGold) : data.GetInt("gold_now");
  for (const Ref<Text>& label : {card.goldNow, card.goldNow2}) showNumber(label, card.configGold);

  if (card.isActive) {
    showActive(card);
    const bool isReceived = data.GetBool("is_receive");
    // Today counts while its gift waits.
    card.timeEnd = getDayBySeconds(data.GetInt("end_day")) + (isReceived ? 0 : 1);
    showDays(card);
    // `showActive` has just hidden this button, so it comes back only when today's gift is taken
    // and at most 3 days are left.
    card.renew->SetActive(isReceived && card.timeEnd < kRenewDays);
    show(transRemindReceive, true);
  } else {
    card.canBuy->SetActive(true);
    card.canReceive->SetActive(false);
    if (isPlain) card.costPackage->SetText("");
  }
  if (!card.vipPoint) return;
  const ClampedInt points = data.GetInt("vip_point");
  // Switches the label's parent, so whatever sits around the number goes away with it when there
  // are no points.
  card.vipPoint->GetNode()->Parent()->SetActive(points >= 1);
  if (points >= 1) card.vipPoint->SetText(Localised("vip_exp", points));
}

void CashShopCardVipGlobal::showActive(Card& card) {
  card.canBuy->SetActive(false);
  card.canReceive->SetActive(true);
  // Hidden for every active card; the callers that offer renewal turn it on afterwards.
  card.renew->SetActive(false);
  const bool isReceived = card.data.GetBool("is_receive");
  card.receive->SetActive(!isReceived);
  show(card.checked, isReceived);
}

void CashShopCardVipGlobal::showDays(const Card& card) {
  card.dayRemain->SetText(card.timeEnd > kPlainDays ? std::to_string(card.timeEnd.Value())
                                                    : GameUtilities::doubleDigitFormat(card.timeEnd.Value()));
}

void CashShopCardVipGlobal::OnShowEvent(bool isPromote) {
  SetActive(true);
  if (isPromote) {
    // A promoted purchase was not started by this tab's buy button, so its result has to be
    // directed to the handlers here.
    StorePurchase::TakeOver(Bind(this, &CashShopCardVipGlobal::OnPaymentComplete),
                            Bind(this, &CashShopCardVipGlobal::OnPaymentFail));
  }
  // The actions are taken out of the static before they run.
  OnComplete.Take()();
}

void CashShopCardVipGlobal::OnReceiveGiftMonth() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  ServiceHelper::Instance().Waited().OnGetGiftMonthPackageDaily(
      Bind(this, &CashShopCardVipGlobal::OnReceiveGiftMonthDailyComplete));
}

void CashShopCardVipGlobal::OnReceiveGiftWeek() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  ServiceHelper::Instance().Waited().OnGetGiftWeekPackageDaily(
      Bind(this, &CashShopCardVipGlobal::OnReceiveGiftWeekDailyComplete));
}

void CashShopCardVipGlobal::OnReceiveGiftMonthDailyComplete(const std::string& text) { onCardGift(month, text); }

void CashShopCardVipGlobal::OnReceiveGiftWeekDailyComplete(const std::string& text) { onCardGift(week, text); }

void CashShopCardVipGlobal::onCardGift(Card& card, const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  // Any other code leaves the card as it was, and only the notice is worked out again.
  if (answer.GetInt("code") == 1) {
    GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "payment_card", "",
                                            true);
    card.receive->SetActive(false);
    show(card.checked, true);
    // The threshold is tested on the count that still held today.
    if (card.timeEnd <= kRenewDays - 1) card.renew->SetActive(true);
    // Takes off the extra day that `initCard` added for the waiting gift, so 3 becomes 2.
    --card.timeEnd;
    showDays(card);
    // Has to happen before the notice check below, which reads this flag to see whether a gift
    // still waits.
    if (card.data) card.data.Set("is_receive", true);
  }
  checkNotifyAfterPayment();
}

void CashShopCardVipGlobal::checkNotifyAfterPayment() {
  // A gift waits only on a card that has a record, is active and has not been claimed today.
  const auto waits = [](const JsonMap& data) { return data && data.GetBool("active") && !data.GetBool("is_receive"); };
  const bool waiting = waits(month.data) || waits(week.data);
  CheckNotify(waiting);
  for (const char* key : {"p9", "p8"}) {
    const JsonMap event = MainGameController::Instance().GetDataEventByKey(key);
    // Both events get the same value, so one waiting card marks the two of them.
    if (event && event.ContainsKey("is_notify")) event.Set("is_notify", waiting ? 1 : 0);
  }
}

std::string CashShopCardVipGlobal::getnamePackageById(const std::string& id) const {
  if (id == week.data.GetString("package_id")) return week.data.GetString("package_name");
  if (id == month.data.GetString("package_id")) return month.data.GetString("package_name");
  // An id that matches neither record is logged with an empty name.
  return "";
}

CashShopCardVipGlobal::Card* CashShopCardVipGlobal::cardOf(const std::string& key) {
  if (key == month.key) return &month;
  if (key == week.key) return &week;
  // Null tells `OnPaymentComplete` that the payment was for something other than these two cards.
  return nullptr;
}

void CashShopCardVipGlobal::onClickBuyItem(const std::string& id) {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  StorePurchase::Buy(id, Bind(this, &CashShopCardVipGlobal::onVornIAPComplete),
                     Bind(this, &CashShopCardVipGlobal::OnPaymentFail));
  VornSDKController::Instance().LogEventWithLevel("payment_card_click",
                                                  {{"package_id", id}, {"package_name", getnamePackageById(id)}});
}

// A failed payment is only logged, and the card and its record stay unchanged.
void CashShopCardVipGlobal::OnPaymentFail(const std::string& text) { Log::Info("OnPaymentFail {}", text); }

void CashShopCardVipGlobal::onVornIAPComplete(const std::string& text) { OnPaymentComplete(text); }

void CashShopCardVipGlobal::OnPaymentComplete(const std::string& text) {
  const std::string key = StorePurchase::CreditedKey(text);
  // Without a matching card and its record no reward is shown here, but the refresh at the end
  // still runs.
  if (Card* card = cardOf(key); card && card->data) {
    showActive(*card);
    // Adds to what is left, so renewing the monthly card with 2 days remaining gives 32.
    card->timeEnd += card->days;
    card->dayRemain->SetText(GameUtilities::doubleDigitFormat(card->timeEnd.Value()));
    ClampedInt bonus{};
    // The first purchase adds "gem_first", and the flag set here stops the next one from adding it
    // again. With 500 gems and a bonus of 200, the first reward shows 700 and the next 500.
    if (card->data.GetInt("first_package") == 0) {
      card->data.Set("first_package", 1);
      bonus = card->data.GetInt("gem_first");
    }
    GiftManager::Instance().ShowGiftReceive(
        {{"gem", ClampedLong(bonus) + card->data.GetInt("gem")}, {"gold", card->configGold}}, "payment_card", "", true);
    // The notice check at the end reads this flag, so it must be set before then.
    card->data.Set("active", true);
    StorePurchase::ReportBought({.type = "card",
                                 .key = key,
                                 .name = card->data.GetString("package_name"),
                                 .boughtEvent = "payment_card_bought",
                                 .withCurrency = !isPlain});
    // The plain variant reports the purchase without currency and adds no points.
    if (!isPlain) StorePurchase::AddVipPoints(card->data.GetInt("vip_point").Value());
  }
  StorePurchase::RefreshAfterPayment();
  checkNotifyAfterPayment();
}

}  // namespace vorn
