/*
 * Shows the recharge packages under daily, weekly and monthly tabs, and lets the player claim or
 * buy them. ShowEvent either fetches or shows the held list again; onGetData turns the answer into
 * listItemData, and showTab builds rows from it. Rows do no requests themselves: they raise a
 * package id, and the controller claims or buys and then fetches again. The moment kept in
 * timeNextReset drives one countdown, which fetches once it has passed.
 */
#include "shop/cash/recharge_package_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/assets/bundle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "events/recharge/time_button_event_recharge.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "shop/store_purchase.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(RechargePackageItem)
REGISTER_COMPONENT(RechargePackageController)
ON_RELOAD(RechargePackageController::DisposeEvent)

namespace {

// Inclusive upper bounds for choosing a row's bracket picture: 99,999 is still the first tier,
// 400,000 the second and 400,001 the third.
constexpr int kFirstTierTop = 99'999;
constexpr int kSecondTierTop = 400'000;
constexpr float kGreyedAlpha = 0.5F;
constexpr const char* kBundle = "recharge_package";
constexpr const char* kEvent = "cashshop_event";

const char* offerType(int tab) {
  switch (tab) {
    case RechargePackageController::TAB_WEEKLY:
      return "weekly";
    case RechargePackageController::TAB_MONTHLY:
      return "monthly";
    default:
      return "daily";
  }
}

const char* rowTemplate(int tab) {
  switch (tab) {
    case RechargePackageController::TAB_WEEKLY:
      return "RechargePackageItem2";
    case RechargePackageController::TAB_MONTHLY:
      return "RechargePackageItem3";
    default:
      return "RechargePackageItem";
  }
}

// A tab number other than weekly or monthly is treated as daily, as in offerType, rowTemplate and
// toggleOf.
bool belongsTo(const RechargePackageDataItem& package, int tab) {
  switch (tab) {
    case RechargePackageController::TAB_WEEKLY:
      return package.IsWeek();
    case RechargePackageController::TAB_MONTHLY:
      return package.IsMonth();
    default:
      return package.IsDay();
  }
}

// The id becomes part of the text key: "p11" looks up "recharge_package_p11".
std::string packageName(const std::string& id) { return Localised("recharge_package_" + id); }

}  // namespace

// Takes only what the server sent; the store's price and availability are added by ReadStore,
// which must follow before rows are built.
RechargePackageDataItem::RechargePackageDataItem(const JsonMap& record)
    : id(record.GetString("id")),
      bought(record.GetInt("bought")),
      limit(record.GetInt("limit")),
      no(record.GetInt("no")),
      quantity(record.GetInt("quantity")),
      vnd_price(record.GetInt("vnd_price")),
      gift(record.GetDictionary("gift")),
      is_day(record.GetInt("is_day")),
      is_week(record.GetInt("is_week")),
      is_month(record.GetInt("is_month")),
      is_free(record.GetInt("is_free")),
      vipPoint(record.GetInt("vip_point")) {}

void RechargePackageDataItem::ReadStore() {
  // Availability starts as true, so a package with no store data is still listed, with its price
  // fields as they were.
  isAvailableToPurchase = true;
  const auto product = VornSDKController::Instance().GetProductDataByID(id);
  if (!product) return;
  isAvailableToPurchase = product->AvailableToPurchase;
  price_string = product->LocalizedPriceString;
  price_cost = product->LocalizedPrice;
  currency = product->IsoCurrencyCode;
}

void RechargePackageItem::OnCreate() {
  btnReceive->OnClick += Bind(this, &RechargePackageItem::onReceive);
  btnFree->OnClick += Bind(this, &RechargePackageItem::onFree);
  btnPayment->OnClick += Bind(this, &RechargePackageItem::onPayment);
}

// Fills the row from one package. The id and the counts are copied, so a later change to the
// package shows only when showTab builds the rows anew.
void RechargePackageItem::InitData(const RechargePackageDataItem& data) {
  id = data.Id();
  quantity = data.Quantity();
  bought = data.Bought();
  txtPrice->SetText(data.PriceString());
  txtName->SetText(packageName(id));

  // Gifts from an earlier filling are removed first, or they would be listed twice.
  GameUtilities::ClearTransform(transGiftContainer);
  for (const JsonMap& entry : GiftManager::ConvertTolistGift(data.Gift())) {
    GiftManager::Instance().AddGiftToParent(entry, transGiftContainer, false, "", "", true, Alignment::Right);
  }

  const int tier = data.Price() <= kFirstTierTop ? 0 : data.Price() <= kSecondTierTop ? 1 : 2;
  // With fewer pictures than tiers, the row keeps the picture it has.
  if (tier < static_cast<int>(brackets.size())) {
    imgBracket->SetSprite(brackets[tier]);
    imgBracket->SetNativeSize();
  }

  // Purchases still allowed, never below zero: a limit of 5 with 3 bought leaves 2, and a limit
  // lowered to 2 with 3 bought leaves 0.
  const int left = std::max(0, data.Limit() - data.Bought());
  // Everything is hidden first, so that the branches below need only switch on what applies.
  for (const Ref<Node>& node :
       {btnReceive->GetNode(), btnFree->GetNode(), btnPayment->GetNode(), transNotifyFree, transNotifyReceive}) {
    node->SetActive(false);
  }
  bool greyed = false;
  // The order sets the priority: a free package offers its claim, a claim that waits goes before a
  // new purchase, and a purchase needs some of the limit left. A row with nothing to offer is
  // greyed.
  if (data.IsFree()) {
    btnFree->SetActive(quantity >= 1);
    transNotifyFree->SetActive(quantity >= 1);
    greyed = quantity < 1;
  } else if (quantity >= 1) {
    btnReceive->SetActive(true);
  } else if (left >= 1) {
    btnPayment->SetActive(true);
    transNotifyReceive->SetActive(true);
  } else {
    greyed = true;
  }
  GameExtension::SetAlpha(GetNode(), greyed ? kGreyedAlpha : 1);
  GameExtension::SetGrayColor(GetNode(), greyed);

  // Counts claims for free packages and for those with a claim waiting, and purchases otherwise.
  // With quantity 0, limit 5 and bought 3, the text says that 2 can be bought.
  txtQuantity->SetText(quantity > 0 || data.IsFree() ? Localised("can_get_n_times", quantity)
                                                     : Localised("can_buy_n_times", left));
  // The parent is switched, so the label's surroundings disappear along with it when there are no
  // points.
  txtVipPoint->GetNode()->Parent()->SetActive(data.VipPoint() >= 1);
  if (data.VipPoint() >= 1) txtVipPoint->SetText(Localised("vip_exp", data.VipPoint()));
}

void RechargePackageItem::onReceive() {
  // Tests the row's own copy of the count, so a row with no claim left sends nothing.
  if (quantity <= 0) return;
  OnClickReceiveGift(id);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void RechargePackageItem::onFree() {
  if (quantity <= 0) return;
  OnClickReceiveGift(id);
  SoundController::Instance().PlaySoundEffect("Button_Reward_1");
}

void RechargePackageItem::onPayment() { OnClickPayment(id); }

void RechargePackageController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void RechargePackageController::OnCreate() {
  for (int tab : {TAB_DAILY, TAB_WEEKLY, TAB_MONTHLY}) {
    toggleOf(tab)->OnValueChanged += Bind(this, &RechargePackageController::onClickTab, tab);
  }
  btnNext->OnClick += Bind(this, &RechargePackageController::onClickNext);
  txtRefresh->SetText("");
}

Ref<Toggle> RechargePackageController::toggleOf(int tab) const {
  return tab == TAB_WEEKLY ? btnWeekly : tab == TAB_MONTHLY ? btnMonthly : btnDaily;
}

// The first showing, or one after the shop has reset IsInit, fetches; others reuse the list while
// it is current.
void RechargePackageController::ShowEvent() {
  IsInit ? ReShowUI() : InitData();
  VornSDKController::Instance().LogEventWithLevel("payment_offer_view", {{"offer_type", "daily"}});
}

// The list and IsInit are kept, which lets the next ShowEvent take the shorter path.
void RechargePackageController::CallClose() {
  OnClose.Take()();
  SetActive(false);
}

void RechargePackageController::InitData() {
  // Looked up once and before the fetch, because checkNotifyTab uses the dots as soon as the
  // answer is in.
  if (!transNotifyDaily) {
    transNotifyDaily = btnDaily->GetNode()->Find("notify");
    transNotifyWeekly = btnWeekly->GetNode()->Find("notify");
    transNotifyMonthly = btnMonthly->GetNode()->Find("notify");
  }
  MainGameController::Instance().HideInfoUser();
  // Old rows go away before the request, so outdated packages cannot be tapped during the wait.
  GameUtilities::ClearTransform(transContainer);
  fetch();
}

void RechargePackageController::fetch() {
  ServiceHelper::Instance().Waited().OnGetDataRechargePackage(Bind(this, &RechargePackageController::onGetData));
}

void RechargePackageController::onGetData(const std::string& result) {
  // Run before the answer is judged, so the shop window is told even when the request was refused.
  // Take empties the action, so later refreshes do not report again.
  OnComplete.Take()();
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  IsInit = true;
  SetActive(true);
  const JsonMap data = answer.GetDictionary("data");
  listItemData.clear();
  for (const auto& [key, record] : data.GetDictionary("info")) {
    listItemData.emplace_back(record.AsMap());
    // Store data is read here, since showTab uses availability to decide what to list.
    listItemData.back().ReadStore();
  }
  // Packages with the same number keep the order in which they were read.
  std::stable_sort(listItemData.begin(), listItemData.end(),
                   [](const auto& a, const auto& b) { return a.No() < b.No(); });
  // The order of day, week, month matters: the label loop below picks its entry by tab number less
  // one.
  const ClampedInt resets[] = {data.GetInt("reset_day"), data.GetInt("reset_week"), data.GetInt("reset_month")};
  const ClampedInt latest = *std::max_element(std::begin(resets), std::end(resets));
  // Kept as a moment in server time, not as a duration, so the remainder can be worked out after
  // the panel was hidden. Server time 1000 and a reset in 600 seconds give 1600; at 1200, 400
  // remain.
  timeNextReset = ClampedLong(GameStatic::SERVER_TIME) + latest;
  showTab(curTab);
  checkNotifyTab();
  for (int tab : {TAB_DAILY, TAB_WEEKLY, TAB_MONTHLY}) {
    if (const auto label = toggleOf(tab)->GetNode()->Get<TimeButtonEventRecharge>())
      label->InitTime(resets[tab - 1].Value());
  }
  // Stops the earlier countdown, so that repeated fetches do not leave several running side by
  // side.
  StopAllRoutines();
  timeRemainDaily = latest.Value();
  // With no time left the countdown is not started; it would end after a second and fetch, again
  // and again, for as long as the server sent zero.
  if (timeRemainDaily > 0) StartRoutine(refresh());
}

// Works out the remainder from the fixed moment every second, so late ticks add no drift. It ends
// after its fetch, and onGetData starts the next one.
Routine RechargePackageController::refresh() {
  while (true) {
    co_await Seconds(1);
    timeRemainDaily = SecondsUntil(timeNextReset.Value());
    if (timeRemainDaily < 1) {
      timeRemainDaily = 0;
      fetch();
      co_return;
    }
  }
}

// Shows the held list without a request, unless the reset passed while the panel was hidden.
void RechargePackageController::ReShowUI() {
  SetActive(true);
  StopAllRoutines();
  timeRemainDaily = SecondsUntil(timeNextReset.Value());
  showTab(curTab);
  MainGameController::Instance().HideInfoUser();
  if (timeRemainDaily < 1) {
    timeRemainDaily = 0;
    // OnComplete is left in place on this path; onGetData runs it when the answer comes.
    return fetch();
  }
  OnComplete.Take()();
  StartRoutine(refresh());
}

// Rebuilds the rows from listItemData, so it must be called after any change to that list. The
// toggle is set without notifying, which keeps onClickTab out of it.
void RechargePackageController::showTab(int tab) {
  GameUtilities::ClearTransform(transContainer);
  toggleOf(tab)->SetIsOnWithoutNotify(true);
  packageItem.clear();
  const int shown = tab == TAB_MONTHLY || tab == TAB_WEEKLY ? tab : TAB_DAILY;
  const Ref<Node> prefab =
      AssetBundleHelper::Instance().GetAssetBundleByName(kBundle)->LoadTemplate(rowTemplate(shown));
  for (const RechargePackageDataItem& package : listItemData) {
    // A claim that waits is listed even while the store does not sell its product, so that it can be received.
    if (!belongsTo(package, shown) || (!package.IsAvailableToPurchase() && package.Quantity() <= 0)) continue;
    const Ref<RechargePackageItem> row = prefab->Clone(transContainer)->Get<RechargePackageItem>();
    row->InitData(package);
    row->OnClickReceiveGift += Bind(this, &RechargePackageController::OnReceiveGift);
    row->OnClickPayment += Bind(this, &RechargePackageController::gotoPayment);
    packageItem.push_back(row);
  }
  scrollView->SetVerticalPosition(1);
  // Scrolling is allowed only when the rows exceed one page.
  scrollView->SetVertical(static_cast<int>(packageItem.size()) > MAX_ITEM_PAGE);
}

void RechargePackageController::onClickTab(int tab, bool isOn) {
  // curTab is already set when showTab is called from code, so a report for that same tab is
  // ignored here.
  if (!isOn || tab == curTab) return;
  curTab = tab;
  showTab(tab);
  VornSDKController::Instance().LogEventWithLevel("payment_offer_view", {{"offer_type", offerType(tab)}});
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void RechargePackageController::onClickNext() {
  // Goes through the tabs in a circle, from monthly back to daily; the step of one relies on the
  // tab numbers being consecutive.
  curTab = curTab == TAB_MONTHLY ? TAB_DAILY : curTab + 1;
  showTab(curTab);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// Lights a tab's dot when one of its packages has a claim waiting. The flags are tested
// separately, so a package marked for two periods would light both.
void RechargePackageController::checkNotifyTab() {
  bool dots[3] = {false, false, false};
  for (const RechargePackageDataItem& package : listItemData) {
    if (package.Quantity() <= 0) continue;
    dots[0] = dots[0] || package.IsDay();
    dots[1] = dots[1] || package.IsWeek();
    dots[2] = dots[2] || package.IsMonth();
  }
  transNotifyDaily->SetActive(dots[0]);
  transNotifyWeekly->SetActive(dots[1]);
  transNotifyMonthly->SetActive(dots[2]);
  const bool any = dots[0] || dots[1] || dots[2];
  const JsonMap event = MainGameController::Instance().GetDataEventByKey(kEvent);
  // The flag is updated only where the event already carries it, the same test that the shop
  // window makes before reading it.
  if (event && event.ContainsKey("is_notify")) event.Set("is_notify", any ? 1 : 0);
  CheckNotify(any);
}

void RechargePackageController::OnReceiveGift(const std::string& id) {
  // Remembered because onReceiveAnswer takes no id from the answer and needs it to find the
  // claimed package.
  curID = id;
  ServiceHelper::Instance().Waited().OnReceiveGiftRechargePackage(
      Bind(this, &RechargePackageController::onReceiveAnswer), id);
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
}

void RechargePackageController::onReceiveAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "recharge_package",
                                          "recharge_package", true);
  if (MainGameController::Instance().infoUser) MainGameController::Instance().infoUser->Refresh(InfoUser::Kind::Gem);
  // The count is lowered locally so that the rows and dots change at once; the fetch at the end
  // then replaces it with the server's figures. A quantity of 1 becomes 0, and the row turns to
  // buying or grey.
  for (RechargePackageDataItem& package : listItemData) {
    if (package.Id() != curID) continue;
    package.SetQuantity(package.Quantity() - 1);
    break;
  }
  curID.clear();
  showTab(curTab);
  checkNotifyTab();
  fetch();
}

// Nothing in the list changes here; a purchase shows only after onPaymentComplete has fetched
// again.
void RechargePackageController::gotoPayment(const std::string& id) {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  StorePurchase::Buy(id, Bind(this, &RechargePackageController::onPaymentComplete),
                     Bind(this, &RechargePackageController::onPaymentFail));
  VornSDKController::Instance().LogEventWithLevel("payment_offer_click",
                                                  {{"package_id", id}, {"package_name", packageName(id)}});
}

// No local state was changed before the purchase, so there is nothing to undo.
void RechargePackageController::onPaymentFail(const std::string&) {}

void RechargePackageController::onPaymentComplete(const std::string& result) {
  const std::string key = StorePurchase::CreditedKey(result);
  // An empty key means that no product was credited, so nothing is reported, no points are added
  // and no fetch is made.
  if (key.empty()) return;
  int vipPoint = 0;
  double price = 0;
  std::string currency;
  // Looks up the points and price of the credited product in the held list. A key that is not
  // there leaves 0 points, price 0 and no currency, and the purchase is still reported.
  for (const RechargePackageDataItem& package : listItemData) {
    if (package.Id() != key) continue;
    vipPoint = package.VipPoint();
    price = package.PriceCost();
    currency = package.Currency();
    break;
  }
  StorePurchase::ReportBought({.type = "offer",
                               .key = key,
                               .name = packageName(key),
                               .boughtEvent = "payment_offer_bought",
                               .price = price,
                               .currency = currency});
  StorePurchase::AddVipPoints(vipPoint);
  // Brings in the new bought and quantity counts, from which the row offers the claim or the
  // remaining purchases.
  fetch();
  StorePurchase::RefreshAfterPayment();
}

}  // namespace vorn
