/*
 * Runs the special offer and the newbie special offer from the server's answer to the claimed
 * reward. A shared screen parses the answer, picks the container that fits the number of packages
 * and fills its rows; a constant variant supplies the requests, badge and callbacks in which the
 * two offers differ. Rows know nothing of the network: they call back through actions that the
 * layout must bind before it fills them. The answer to a receive names no row, so curPackage has
 * to be set before the request and still hold when the answer comes. Packages already waiting for
 * receipt are chained, each answer sending the next request.
 */
#include "shop/special_offer_controller.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "shop/store_purchase.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(SpecialOfferItem)
REGISTER_COMPONENT(PackageContainer)
REGISTER_COMPONENT(SpecialOfferScreen)
REGISTER_COMPONENT(SpecialOfferController)
REGISTER_COMPONENT(SpecialOfferNewbieController)
ON_RELOAD(SpecialOfferController::DisposeEvent)
ON_RELOAD(SpecialOfferNewbieController::DisposeEvent)

namespace {

constexpr int kGuidedToGold = 5501;
// From this tutorial step upwards OnCloseModule_Editor keeps the screen open.
constexpr int kGuidedSteps = 5000;

void showGem() {
  if (MainGameController::Instance().infoUser) MainGameController::Instance().infoUser->ShowGem(UserInfo::Gem.Value());
}

// Sets the flag to 0 where the event already has one and does not add it elsewhere. When the event
// is absent there is nothing to clear, and the home screen is told only if it exists.
void hideSpecialBadge() {
  const JsonMap event = MainGameController::Instance().GetDataEventByKey("special_offer");
  if (!event) return;
  if (event.ContainsKey("is_notify")) event.Set("is_notify", 0);
  if (MainGameController::Instance().homeController)
    MainGameController::Instance().homeController->CheckSpecialOfferNotify(false);
}

// Differs from hideSpecialBadge in the last step: the change is dispatched as a red-dot notice, so
// no home controller is needed here.
void hideNewbieBadge() {
  const JsonMap event = MainGameController::Instance().GetDataEventByKey("special_offer_v2");
  if (!event) return;
  if (event.ContainsKey("is_notify")) event.Set("is_notify", 0);
  HomeNotices::DispatchNotify(Enums::RedDotNotify::SpecialOfferNewbie, false, true);
}

// The empty broadcastKey makes onReceiveGiftComplete fall back to the title key the server sent.
// onClose points at this offer's own static action, which lets the shared CallClose run the right
// callback.
const SpecialOfferVariant kSpecial{
    .eventKey = "special_offer",
    .moduleName = "special_offer",
    .broadcastKey = "",
    .gemPosition = "special_offer",
    .analyticsType = "offer",
    .fetch =
        [](const Action<const std::string&>& callback) { ServiceHelper::Instance().OnGetDataSpecialOffer(callback); },
    .receive = [](const Action<const std::string&>& callback,
                  const std::string& id) { ServiceHelper::Instance().OnReceiveGiftSpecialOffer(callback, id); },
    .hideBadge = hideSpecialBadge,
    .onClose = &SpecialOfferController::OnClose,
    .onComplete = &SpecialOfferController::OnComplete};

// A screen keeps a reference to its variant, not a copy, so both variants must live at namespace
// scope and outlast the screens.
const SpecialOfferVariant kNewbie{
    .eventKey = "special_offer_v2",
    .moduleName = "newbie_special_offer",
    .broadcastKey = "special_offer_newbie_name_event",
    .gemPosition = "newbie_special_offer",
    .analyticsType = "offer newbie",
    .fetch =
        [](const Action<const std::string&>& callback) {
          ServiceHelper::Instance().OnGetDataSpecialOfferNewbie(callback);
        },
    .receive = [](const Action<const std::string&>& callback,
                  const std::string& id) { ServiceHelper::Instance().OnReceiveGiftSpecialOfferNewbie(callback, id); },
    .hideBadge = hideNewbieBadge,
    .onClose = &SpecialOfferNewbieController::OnClose,
    .onComplete = &SpecialOfferNewbieController::OnComplete};

}  // namespace

// Rows.

void SpecialOfferItem::OnCreate() {
  // Each handler checks typeItem again, so a press on a button that does not belong to the row's
  // type does nothing.
  btnBuy->OnClick += Bind(this, &SpecialOfferItem::onClickBuyItem);
  btnFree->OnClick += Bind(this, &SpecialOfferItem::onClickReceiveFree);
  btnPayment->OnClick += Bind(this, &SpecialOfferItem::onClickPayment);
}

void SpecialOfferItem::SetNormalButton(const Ref<Button>& button) {
  GameExtension::SetGrayColor(button->GetNode(), false);
  if (const Ref<Text> label = button->GetNode()->GetInChildren<Text>(true)) {
    // value() is taken without a check because both colours are well-formed literals; a malformed
    // edit would fail here at run time.
    label->SetColor(Color::Parse("#622D0C").value());
    label->SetOutlineColor(Color::Parse("#FFE46C").value());
  }
}

// Brings a row back to a neutral state so that it can be filled repeatedly: no button, no claim
// text, no VIP label. The caller then turns on what the package's type needs.
void SpecialOfferItem::fillCommon(const JsonMap& package) {
  dataItem = package;
  typeItem = package.GetString("type");
  for (const Ref<Button>& button : {btnBuy, btnFree, btnPayment}) button->SetActive(false);
  // Without clearing first, the gifts of an earlier filling would stay beside the new ones.
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemHaveFrame(package.GetDictionary("gift"), transGiftContainer);
  txtClaim->SetText("");
  // The parent is hidden, not just the text, so whatever surrounds the number disappears with it.
  txtVipPoint->GetNode()->Parent()->SetActive(false);
}

// Draws the row by type; whatever is neither "purchase" nor "free" gets the gem price and button.
// For the paid types bought and limit decide whether the button shows, while quantity counts units
// still to be received. ReceiveGiftAuto may fire from inside this call, so it must be bound
// beforehand.
void SpecialOfferItem::InitData(const JsonMap& package) {
  fillCommon(package);
  const ClampedInt bought = package.GetInt("bought");
  const ClampedInt limit = package.GetInt("limit");
  if (typeItem == "purchase") {
    txtPricePayment->SetText(StorePurchase::PriceText(ID_Purcharge()));
    // With a limit of 2, bought 1 leaves the button on, and bought 2 hides it and shows the claim
    // text.
    isLimited = bought >= limit;
    btnPayment->SetActive(!isLimited);
    if (isLimited) txtClaim->SetText(Localised("purchased"));
    if (Quantity() > 0) ReceiveGiftAuto(self());
    if (VipPoint() > 0) {
      txtVipPoint->GetNode()->Parent()->SetActive(true);
      txtVipPoint->SetText(Localised("vip_exp", VipPoint()));
    }
  } else if (typeItem == "free") {
    // A free package ignores bought and limit: quantity 1 can be claimed, quantity 0 reads as
    // received.
    isLimited = Quantity() < 1;
    transEffectFree->SetActive(!isLimited);
    btnFree->SetActive(!isLimited);
    if (isLimited) txtClaim->SetText(Localised("received"));
  } else {
    txtPriceBuy->SetText(std::to_string(Price().Value()));
    isLimited = bought >= limit;
    btnBuy->SetActive(!isLimited);
    if (isLimited) txtClaim->SetText(Localised("received"));
    if (Quantity() > 0) ReceiveGiftAuto(self());
  }
  showBackground();
}

// Shows the default image at once and swaps it when the package's picture arrives. A failed load
// passes no picture, and the default simply stays.
void SpecialOfferItem::showBackground() {
  imgDefaultBg->SetActive(true);
  imgBg->SetActive(false);
  // A row outside the active tree starts no load, and its group's alpha is left as it was. The
  // screen must therefore be active before its rows are filled.
  if (!GetNode()->ActiveInTree()) return;
  // cansGroup is an optional field, hence the test before its alpha is set.
  const auto done = [group = cansGroup] {
    if (group) group->SetAlpha(1);
  };
  const std::string texture = dataItem.GetString("name_texture");
  if (texture.empty()) return done();
  StartRoutine(AssetURLHelper::LoadTextureEvent(texture, Bind(this, [this, done](Sprite picture) {
                                                  if (picture) {
                                                    imgBg->SetSprite(std::move(picture));
                                                    // Must follow SetSprite, since the native size is
                                                    // that of the sprite now set.
                                                    imgBg->SetNativeSize();
                                                    imgBg->SetActive(true);
                                                    imgDefaultBg->SetActive(false);
                                                  }
                                                  done();
                                                })));
}

// Marks one unit as received on the row's local data, for example quantity 1 becomes 0. Bought is
// left alone and the buttons go off even when the limit is not reached; a new InitData decides
// about them again.
void SpecialOfferItem::UpdateUIAfterReceiveGift() {
  for (const Ref<Button>& button : {btnBuy, btnFree, btnPayment}) button->SetActive(false);
  if (dataItem.ContainsKey("quantity")) dataItem.Set("quantity", Quantity() - 1);
  txtClaim->SetText(Localised(typeItem == "purchase" ? "purchased" : "received"));
}

void SpecialOfferItem::onClickBuyItem() {
  if (typeItem != "gem" || isLocked()) return;
  SoundController::Instance().PlaySoundEffect("Button_Common");
  // Placed after the sound, so a press refused for the limit or for lack of gems is still heard.
  if (dataItem.GetInt("bought") >= dataItem.GetInt("limit")) return;
  // Gems equal to the price are enough: with a price of 100, a balance of 100 passes and 99 gets
  // the bubble. Nothing is deducted here; the display is refreshed after the server's answer.
  if (UserInfo::Gem.Value() < Price()) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  OnClickReceiveGift(self());
}

void SpecialOfferItem::onClickReceiveFree() {
  if (typeItem != "free" || Quantity() <= 0 || isLocked()) return;
  OnClickReceiveGift(self());
  SoundController::Instance().PlaySoundEffect("Button_Reward_1");
}

void SpecialOfferItem::onClickPayment() {
  // This press only starts the store purchase. The gift is requested later, from
  // onVornIAPComplete.
  if (typeItem != "purchase" || dataItem.GetInt("bought") >= dataItem.GetInt("limit") || isLocked()) return;
  OnClickPayment(self());
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// The screen.

void SpecialOfferScreen::OnCreate() { btnClose->OnClick += Bind(this, &SpecialOfferScreen::onCloseModule); }

// Resets what an earlier filling left and handles an answer fetched by the caller. The screen has
// to be active beforehand, because the result is read from its active state.
bool SpecialOfferScreen::fill(const std::string& data) {
  strTimer = Localised("offer_hot_event_timer");
  // Rows queued by an earlier filling must not be sent again; layOut queues those that still wait.
  queueAutoReceive.clear();
  txtRefresh->SetText("");
  transformTimer->SetActive(false);
  onGetDataSpecialOfferComplete(data);
  AddActionBack(Bind(this, &SpecialOfferScreen::onCloseModule));
  // A refused answer goes through CallClose, which deactivates the screen, so inactive here means
  // refused.
  return GetNode()->ActiveSelf();
}

// Fetches the offer anew and hands the answer straight to the handler, without the resets and the
// back action that fill performs.
void SpecialOfferScreen::callServiceGetData() {
  ServiceHelper::Instance().Waited();
  variant.fetch(Bind(this, &SpecialOfferScreen::onGetDataSpecialOfferComplete));
}

void SpecialOfferScreen::onGetDataSpecialOfferComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any code but 1 closes the screen and asks for the running events again, so that the home
  // screen's list can catch up.
  if (answer.GetInt("code") != 1) {
    CallClose();
    return MainGameController::Instance().GetAllEventsOngoing();
  }
  // Comes before the layout because rows load their pictures only while active in the tree.
  SetActive(true);
  // The timer is created once and started again on later answers.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  const JsonMap data = answer.GetDictionary("data");
  keyNameEvent = data.GetString("name_event");
  txtNameEvent->SetText(Localised(keyNameEvent));
  showGem();
  // A new answer may hold a different number of packages; the container used before would
  // otherwise stay visible under the new one.
  hideAllContainerGift();
  const JsonList packages = data.GetList("list_package");
  // Stored before layOut, which picks the container by it, as checkNotifyEvent does later.
  lengthEvent = packages.Count();
  layOut(packages);
  timeReset = data.GetInt("end_time").Value();
  transformTimer->SetActive(true);
  timerController->InitTimer(timeReset, Bind(this, &SpecialOfferScreen::onTimer),
                             Bind(this, &SpecialOfferScreen::onTimeEnd));
}

void SpecialOfferScreen::hideAllContainerGift() {
  for (const Ref<PackageContainer>& container : packageContainers) container->SetActive(false);
}

// Finds the container made for 1 to 5 packages by its declared quantity. Other lengths, and a
// length with no matching container, get the sixth entry, or the last if there are fewer than six:
// 7 packages use index 5. The list must not be empty, since back() would then be undefined.
Ref<PackageContainer> SpecialOfferScreen::getTransContainerByLength(int length) const {
  if (length >= 1 && length <= 5) {
    for (const Ref<PackageContainer>& container : packageContainers) {
      if (static_cast<int>(container->PackageQuantity()) == length) return container;
    }
  }
  return packageContainers.size() > 5 ? packageContainers[5] : packageContainers.back();
}

void SpecialOfferScreen::layOut(const JsonList& packages) {
  const Ref<PackageContainer> container = getTransContainerByLength(lengthEvent);
  container->SetActive(true);
  const auto& rows = container->TransPackageItems();
  const bool isList = lengthEvent < 1 || lengthEvent > 5;
  // The list is built for a varying number, so its rows start hidden and the loop shows those that
  // have a package.
  if (isList) {
    for (const Ref<SpecialOfferItem>& row : rows) row->SetActive(false);
  }
  // Bounded by both counts, so neither a short package list nor a short row list is read past its
  // end.
  for (int i = 0; i < lengthEvent && i < static_cast<int>(rows.size()); ++i) {
    const Ref<SpecialOfferItem>& row = rows[i];
    if (isList) row->SetActive(true);
    // The actions are bound before InitData, which can call ReceiveGiftAuto immediately. Assigning
    // replaces the earlier binding, so a refilled row does not answer twice.
    row->OnClickReceiveGift = Bind(this, &SpecialOfferScreen::OnReceiveGift);
    row->OnClickPayment = Bind(this, &SpecialOfferScreen::gotoPayment);
    row->ReceiveGiftAuto = Bind(this, &SpecialOfferScreen::OnReceiveGiftAuto);
    row->InitData(packages[i].AsMap());
  }
}

void SpecialOfferScreen::OnReceiveGift(const Ref<SpecialOfferItem>& row) {
  curPackage = row;
  sendReceive(row);
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
}

// Called by rows during filling. With three waiting rows, the first is sent at once and the other
// two stay queued; onReceiveGiftComplete then sends them in turn. One request at a time keeps
// curPackage matched to the answer.
void SpecialOfferScreen::OnReceiveGiftAuto(const Ref<SpecialOfferItem>& row) {
  queueAutoReceive.push_back(row);
  if (isReceiveAuto) return;
  isReceiveAuto = true;
  curPackage = queueAutoReceive.front();
  queueAutoReceive.pop_front();
  sendReceive(curPackage);
}

// Callers set curPackage to this row first, as the answer is applied to curPackage.
void SpecialOfferScreen::sendReceive(const Ref<SpecialOfferItem>& row) {
  // A gem unit that is waiting was paid for before; only one bought now costs gems.
  ServiceHelper::Instance().Waited();
  variant.receive(Bind(this, &SpecialOfferScreen::onReceiveGiftComplete), row->ID());
}

void SpecialOfferScreen::onReceiveGiftComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    // The rows that wait are received at the next filling; the screen must not stay receiving.
    queueAutoReceive.clear();
    isReceiveAuto = false;
    return;
  }
  // Tests the first character: an empty key selects the title key from the server, as for
  // kSpecial, while kNewbie uses its own.
  const std::string broadcast = *variant.broadcastKey ? variant.broadcastKey : keyNameEvent;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), variant.moduleName, broadcast, true);
  // The server takes gems only for a unit that none waits for, by its own count, which the screen may not have seen.
  if (curPackage) {
    showGem();
  }
  // Lowers the row's quantity before checkNotifyEvent counts what is left; in the other order the
  // last unit would keep the badge on.
  if (curPackage) curPackage->UpdateUIAfterReceiveGift();
  checkNotifyEvent();
  afterReceive();
  if (!queueAutoReceive.empty()) {
    curPackage = queueAutoReceive.front();
    queueAutoReceive.pop_front();
    // Returns with isReceiveAuto still set, so rows reported meanwhile join the queue instead of
    // starting a second chain.
    return sendReceive(curPackage);
  }
  isReceiveAuto = false;
}

// Clears the badge once no shown package has a unit left. Quantities 0, 0, 1 stop at the third row
// and the badge stays.
void SpecialOfferScreen::checkNotifyEvent() {
  const Ref<PackageContainer> container = getTransContainerByLength(lengthEvent);
  const auto& rows = container->TransPackageItems();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    // Hidden rows keep the data of an earlier filling, so they must not count. Fixed layouts go by
    // index, the list by what is visible.
    const bool counts = lengthEvent < 6 ? i < lengthEvent : rows[i]->GetNode()->ActiveInTree();
    if (counts && rows[i]->Quantity() > 0) return;
  }
  variant.hideBadge();
}

void SpecialOfferScreen::gotoPayment(const Ref<SpecialOfferItem>& row) {
  // The store's answer carries a product key but no row, so the row is remembered here.
  curPackage = row;
  SoundController::Instance().PlaySoundEffect("Button_Common");
  StorePurchase::Buy(row->ID_Purcharge(), Bind(this, &SpecialOfferScreen::onVornIAPComplete),
                     Bind(this, &SpecialOfferScreen::onPaymentFail));
}

// Buy has already ended the wait and the row was not changed, so nothing needs undoing.
void SpecialOfferScreen::onPaymentFail(const std::string& text) { Log::Info("onPaymentFail {}", text); }

// Paying only credits the package; its gift comes through the same receive request as the other
// types. An empty key means that nothing was credited, and no gift is requested.
void SpecialOfferScreen::onVornIAPComplete(const std::string& text) {
  const std::string key = StorePurchase::CreditedKey(text);
  if (key.empty() || !curPackage) return;
  StorePurchase::RefreshAfterPayment();
  // Lets a subclass prepare its state before the receive request goes out.
  beforePaidReceive();
  sendReceive(curPackage);
  // Without a store record the report would carry a price of 0, so it is skipped.
  if (StorePurchase::Available(key)) {
    StorePurchase::ReportBought({.type = variant.analyticsType, .key = key, .name = curPackage->ID()});
  }
  StorePurchase::AddVipPoints(curPackage->VipPoint().Value());
}

void SpecialOfferScreen::onTimer(int seconds) {
  txtRefresh->SetText(FillPlaceholders(strTimer, {GameUtilities::ConverSecondToDays(seconds)}));
}

// Closes before asking for the events again, and shows the bubble last, when the offer is already
// gone.
void SpecialOfferScreen::onTimeEnd() {
  CallClose();
  MainGameController::Instance().GetAllEventsOngoing();
  PopupController::Instance().ShowAlertBubble(Localised("hot_event_time_out"));
}

void SpecialOfferScreen::onCloseModule() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  OnCloseModule_Editor();
}

void SpecialOfferScreen::OnCloseModule_Editor() {
  // While either condition holds, the close is refused and the back action is registered again, so
  // the screen can still react to the next one.
  if (TutorialState::CheckBlockByTutorial(kGuidedToGold) || TutorialState::STEP_TUTORIAL >= kGuidedSteps) {
    return AddActionBack(Bind(this, &SpecialOfferScreen::onCloseModule));
  }
  CallClose();
}

void SpecialOfferScreen::CallClose() {
  RemoveBasicModule();
  // Take hands the callback over for a single run, so closing again does not repeat it.
  variant.onClose->Take()();
  SetActive(false);
}

// The two offers.

SpecialOfferController::SpecialOfferController() : SpecialOfferScreen(kSpecial) {}

// These statics outlive a screen, so a reload must drop callbacks that belong to the earlier run.
void SpecialOfferController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
  IsLoadComplete = false;
}

// Can fill the offer ahead of time: with isShow false the rows are prepared, the screen is hidden
// again and OnComplete is kept for OnShow.
void SpecialOfferController::Init(const std::string& data, bool isShow) {
  // Needed even for a hidden filling, as fill and the rows' picture loading depend on the active
  // state.
  SetActive(true);
  fill(data);
  if (isShow) OnComplete.Take()();
  // Both conditions matter: a refused offer stays closed even when it was meant to show.
  SetActive(isShow && GetNode()->ActiveSelf());
  IsLoadComplete = true;
}

// Shows what Init prepared, without a new request.
void SpecialOfferController::OnShow() {
  SetActive(true);
  OnComplete.Take()();
}

SpecialOfferNewbieController::SpecialOfferNewbieController() : SpecialOfferScreen(kNewbie) {}

void SpecialOfferNewbieController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

// Unlike SpecialOfferController, this offer has no hidden filling, so OnComplete runs right after
// the data is handled.
void SpecialOfferNewbieController::Init(const std::string& data) {
  SetActive(true);
  fill(data);
  OnComplete.Take()();
}

}  // namespace vorn
