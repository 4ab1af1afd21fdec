/*
 * Fills the cards of the comeback offer and leads each to its gift, either by a claim or by a
 * store payment followed by the same claim. A card raises OnClaim; the controller remembers the
 * card, asks the server and, on success, calls the card's OnClaimComplete. The card then has the
 * controller check whether the home button is still needed. GetInfo only loads the data into
 * DataInit, while InitData draws the data it is given, either at once or hidden for a later
 * OnShow.
 */
#include "shop/comeback_offer_controller.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "rewards/goal.h"
#include "shop/store_purchase.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(ComebackOfferItem)
REGISTER_COMPONENT(ComebackOfferController)
ON_RELOAD(ComebackOfferController::DisposeEvent)

using enum Enums::StatusReceive;

void ComebackOfferItem::OnCreate() {
  btnFree->OnClick += Bind(this, &ComebackOfferItem::onClickClaim);
  btnBuy->OnClick += Bind(this, &ComebackOfferItem::onClickBuy);
  txcPrice = btnBuy->GetNode()->GetInChildren<Text>(true);
}

void ComebackOfferItem::InitData(const JsonMap& dataObj) {
  // Marks the card as holding a package, so checkButtonHome can pass over cards that the server
  // sent nothing for.
  isInited = true;
  packageId = dataObj.GetString("package_id");
  typeItem = dataObj.GetString("type");
  itemId = dataObj.GetInt("id");
  openDay = dataObj.GetInt("day");
  GameUtilities::ClearTransform(transformGift);
  GiftManager::Instance().ShowItemGift(dataObj.GetDictionary("gift"), transformGift);
  statusReceive = ReadStatus(dataObj.GetString("status"));
  drawStatus();
  // Cleared for each fill, as the card may have held another package. It is true only when the
  // store knows the package, and without it a payment is not reported as bought.
  hasProduct = false;
  if (!packageId.empty()) {
    if (const auto product = VornSDKController::Instance().GetProductDataByID(packageId)) {
      hasProduct = true;
      txcPrice->SetText(product->LocalizedPriceString);
    }
  }
  SetActive(true);
  vipPoint = dataObj.GetInt("vip_point");
  txtVipPoint->GetNode()->Parent()->SetActive(vipPoint >= 1);
  if (vipPoint >= 1) txtVipPoint->SetText(Localised("vip_exp", vipPoint));
}

// The status goes before the type: a "purchase" card shows the buy button at first, the claim
// button once its status is Claim, and the received text when Done. A paid gift that has not
// arrived can therefore still be claimed.
void ComebackOfferItem::drawStatus() {
  btnFree->SetActive(false);
  btnBuy->SetActive(false);
  txtStatus->SetText("");
  if (statusReceive == Done) {
    txtStatus->SetText(Localised("received"));
  } else if (statusReceive == Claim) {
    btnFree->SetActive(true);
  } else if (typeItem == "purchase") {
    btnBuy->SetActive(true);
  } else {
    // A free gift of a later day says when it opens, rather than leaving its card without a word.
    txtStatus->SetText(Localised("comeback_offer_opens_on_day", openDay));
  }
}

void ComebackOfferItem::SetClaimable() {
  statusReceive = Claim;
  drawStatus();
}

void ComebackOfferItem::onClickClaim() {
  if (statusReceive != Claim) return;
  OnClaim(Ref<ComebackOfferItem>(this));
}

// The status must be Done before OnCheckButtonHome is raised, because the controller's check reads
// it from this card.
void ComebackOfferItem::OnClaimComplete() {
  statusReceive = Done;
  drawStatus();
  // Only a free gift changes the red dot; claiming a paid one leaves it alone.
  if (typeItem == "free") HomeNotices::DispatchNotify(Enums::RedDotNotify::ComebackEvent, false, true);
  OnCheckButtonHome();
}

void ComebackOfferItem::onClickBuy() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  StorePurchase::Buy(packageId, Bind(this, &ComebackOfferItem::onVornIAPComplete),
                     Bind(this, &ComebackOfferItem::onPaymentFail));
}

void ComebackOfferItem::onPaymentFail(const std::string& text) { Log::Info("onPaymentFail {}", text); }

// A result without a credited key changes nothing, and the buy button stays.
void ComebackOfferItem::onVornIAPComplete(const std::string& result) {
  if (StorePurchase::CreditedKey(result).empty()) return;
  // Set before the claim goes out: if the server refuses that claim, the card keeps its claim
  // button and the player can ask again without paying twice.
  SetClaimable();
  OnClaim(Ref<ComebackOfferItem>(this));
  StorePurchase::RefreshAfterPayment();
  if (hasProduct) StorePurchase::ReportBought({.type = "offer", .key = packageId, .name = packageId});
  StorePurchase::AddVipPoints(vipPoint.Value());
}

void ComebackOfferController::DisposeEvent() {
  OnClose.Clear();
  OnGetDataComplete.Clear();
  OnComplete.Clear();
  // Static like the actions above, so a reload has to reset it by hand.
  IsLoadComplete = false;
}

// Holds one callback at a time: a second call before the answer replaces the first one's. The
// lambda keeps its own copy of wait for as long as the request keeps the lambda.
void ComebackOfferController::GetInfo(Action<> callback, const WaitHold& wait) {
  OnGetDataComplete = std::move(callback);
  ServiceHelper::Instance().GetInfoComebackInfo([wait](const std::string& result) {
    Log::Debug("GetInfoComebackInfo {}", result);
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    const JsonMap data = answer.GetDictionary("data");
    // Without packages there is nothing to fill: such an answer is refused, and the last packages are kept.
    if (answer.GetInt("code") != 1 || !data) return;
    // Stored before the callback runs, so the callback can already read the new packages.
    DataInit = data;
    OnGetDataComplete.Take()();
  });
}

// Cards are subscribed here, once, and not in InitData, which may run again and would add a second
// claim for each tap.
void ComebackOfferController::OnCreate() {
  btnClose->OnClick += Bind(this, &ComebackOfferController::onClickClose);
  for (const Ref<ComebackOfferItem>& row : comebackOfferItems) {
    row->OnClaim += Bind(this, &ComebackOfferController::onClaim);
    row->OnCheckButtonHome += Bind(this, &ComebackOfferController::checkButtonHome);
  }
}

void ComebackOfferController::InitData(const JsonMap& dataObj, bool isShow) {
  strTimer = Localised("offer_hot_event_timer");
  // Cards beyond the package list stay hidden: three packages on five cards leave the last two
  // off. Packages beyond the cards are not shown.
  for (const Ref<ComebackOfferItem>& row : comebackOfferItems) row->SetActive(false);
  const JsonList packages = dataObj.GetList("list_package");
  for (int i = 0; i < packages.Count() && i < static_cast<int>(comebackOfferItems.size()); ++i) {
    comebackOfferItems[i]->InitData(packages[i].AsMap());
  }
  transformTimer->SetActive(true);
  // Created on the first fill and reused by later ones, so two timers never drive the same label.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  // The tick works on copies of the label and the format. At the end the popup closes without the
  // button sound, as nobody tapped, and the running events are asked for again.
  timerController->InitTimer(
      dataObj.GetInt("end_time").Value(),
      [label = txtTime, format = strTimer](int seconds) {
        label->SetText(FillPlaceholders(format, {GameUtilities::ConverSecondToDays(seconds)}));
      },
      Bind(this, [this] {
        close(false);
        MainGameController::Instance().GetAllEventsOngoing();
      }));
  AddActionBack(Bind(this, &ComebackOfferController::onClickClose));
  // A hidden load leaves OnComplete waiting, and OnShow fires it when the popup really appears.
  if (isShow) OnComplete.Take()();
  SetActive(isShow);
  IsLoadComplete = true;
}

void ComebackOfferController::OnShow() {
  SetActive(true);
  OnComplete.Take()();
}

void ComebackOfferController::HideComebackOffer() { SetActive(false); }

void ComebackOfferController::onClaim(const Ref<ComebackOfferItem>& row) {
  // The answer is not read for an id, so the card that asked is remembered here for onClaimAnswer.
  comebackOfferItem = row;
  ServiceHelper::Instance().Waited().ReceiveGiftComebackInfo(Bind(this, &ComebackOfferController::onClaimAnswer),
                                                             std::to_string(row->ItemId()));
}

void ComebackOfferController::onClaimAnswer(const std::string& result) {
  Log::Debug("ReceiveGiftComebackInfo {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refusal leaves the card as it was, with its claim button still there.
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "comeback_offer", "",
                                          true);
  if (comebackOfferItem) comebackOfferItem->OnClaimComplete();
}

// One filled card that is not Done keeps the home button: with Done, Done and None the loop
// returns at the third card.
void ComebackOfferController::checkButtonHome() {
  for (const Ref<ComebackOfferItem>& row : comebackOfferItems) {
    if (row->Inited() && row->Status() != Done) return;
  }
  if (MainGameController::Instance().homeController)
    MainGameController::Instance().homeController->ShowButtonComeback(false);
}

void ComebackOfferController::onClickClose() { close(true); }

void ComebackOfferController::close(bool withSound) {
  if (withSound) SoundController::Instance().PlaySoundEffect("Button_Common");
  OnClose.Take()();
  RemoveBasicModule();
  SetActive(false);
}

}  // namespace vorn
