/*
 * Runs the popup of a bundle whose slots hold either a fixed gift or a choice that the player
 * makes before paying. Tapping a choice slot opens the selection panel, and the picked gift goes
 * back to the slot named by curItem. updateButton then derives the visible buttons from the status
 * and the choices, so it has to follow each change of either. A payment moves the status to Claim
 * and asks for the gift, and the server's answer moves it to Done.
 */
#include "shop/customizable_bundle_controller.h"

#include <algorithm>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/banner/event_banner_manager.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/goal.h"
#include "shop/store_purchase.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CustomizableBundleItem)
REGISTER_COMPONENT(CustomizableBundleSelectGiftItem)
REGISTER_COMPONENT(CustomizableBundleController)
ON_RELOAD(CustomizableBundleController::DisposeEvent)

using enum Enums::StatusReceive;

void CustomizableBundleItem::OnCreate() { btnMaskClick->OnClick += Bind(this, &CustomizableBundleItem::onClick); }

// The slot's record is read in two ways: with "gift_choose" it holds a map of choices, without it
// the record itself is the gift and is drawn at once.
void CustomizableBundleItem::InitData(int id, const JsonMap& dataItem, Action<int, const JsonMap&> actionClick) {
  GameUtilities::ClearTransform(transGiftContainer);
  onClickItem = std::move(actionClick);
  idItem = id;
  // 0 means that nothing is chosen yet, which works because the gifts on offer are numbered from
  // 1.
  curSelectGift = 0;
  isItemSelect = dataItem.ContainsKey("gift_choose");
  transBGSelect->SetActive(isItemSelect);
  transGiftContainer->SetActive(!isItemSelect);
  btnMaskClick->SetActive(isItemSelect);
  dataSelectGift = isItemSelect ? dataItem.GetDictionary("gift_choose") : JsonMap();
  if (!isItemSelect) GiftManager::Instance().ShowItemHaveFrame(dataItem, transGiftContainer);
}

void CustomizableBundleItem::AddGiftSelect(const JsonMap& dataItem, int curIDSelected) {
  curSelectGift = curIDSelected;
  GameUtilities::ClearTransform(transGiftContainer);
  // The "choose" background is drawn over the gift box: the chosen gift takes its place.
  transBGSelect->SetActive(false);
  transGiftContainer->SetActive(true);
  GiftManager::Instance().ShowItemHaveFrame(dataItem, transGiftContainer);
}

void CustomizableBundleItem::onClick() { onClickItem(idItem, dataSelectGift); }

void CustomizableBundleSelectGiftItem::OnCreate() {
  btnClick->OnClick += Bind(this, &CustomizableBundleSelectGiftItem::onClick);
}

// The number is the gift's key in the slot's choices, and it is what the server later gets as the
// choice.
void CustomizableBundleSelectGiftItem::InitData(const JsonMap& gift, int number) {
  dataGift = gift;
  id = number;
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemHaveFrame(gift, transGiftContainer);
}

void CustomizableBundleSelectGiftItem::onClick() { OnSelect(id, dataGift); }

void CustomizableBundleController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void CustomizableBundleController::OnCreate() {
  btnBuy->OnClick += Bind(this, &CustomizableBundleController::onBuyHandle);
  btnCustom->OnClick += Bind(this, &CustomizableBundleController::onClickCustom);
  btnReceive->OnClick += Bind(this, &CustomizableBundleController::callApiReceiveGift);
  btnClose->OnClick += Bind(this, &CustomizableBundleController::onClickClose);
}

void CustomizableBundleController::Init(const JsonMap& dataInit, int order) {
  SetActive(true);
  transSelectGift->SetActive(false);
  // The content has to sit one step above its background, so the popup takes up two sorting
  // orders: 10 gives 10 and 11.
  canvasBg->SetSortingOrder(order);
  canvasMain->SetSortingOrder(order + 1);

  const JsonMap data = dataInit.GetDictionary("data");
  status = ReadStatus(data.GetString("status"));
  idPurchase = data.GetString("id_purchase");
  timeRemain = data.GetInt("popup_time").Value();
  vipPoint = data.GetInt("vip_point");
  txtVipPoint->GetNode()->Parent()->SetActive(vipPoint >= 1);
  if (vipPoint >= 1) txtVipPoint->SetText(Localised("vip_exp", vipPoint));
  txtInfoEvent->SetText(Localised("customizale_bundle_info_event", data.GetInt("level_event")));

  // Only hidden for now; updateButton at the end decides, when the slots and the store product are
  // known.
  btnBuy->SetActive(false);
  if (const auto product = VornSDKController::Instance().GetProductDataByID(idPurchase)) {
    isAvailableToPurchase = product->AvailableToPurchase;
    txtCost->SetText(product->LocalizedPriceString);
  }

  const JsonList slots = data.GetList("gift");
  // Walks the widgets, not the gifts, so widgets left over from a larger bundle are switched off.
  for (int i = 0; i < static_cast<int>(customItems.size()); ++i) {
    const bool isUsed = i < slots.Count();
    customItems[i]->SetActive(isUsed);
    if (isUsed) {
      // Slot ids start at 1 and are what onSelectHandle matches against curItem.
      customItems[i]->InitData(i + 1, slots[i].AsMap(), Bind(this, &CustomizableBundleController::onShowSelectPanel));
    }
  }

  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(
      timeRemain,
      [label = txtTimeRemain](int seconds) {
        label->SetText(Localised("package_ends_in", GameUtilities::ConverSecondToDays(seconds)));
      },
      Bind(this, &CustomizableBundleController::onTimeEnd));

  GameExtension::ToGrey(btnReceived->GetNode());
  // Has to come after the slots are filled, since it reads their choices.
  updateButton();
  AddActionBack(Bind(this, &CustomizableBundleController::onClickClose));
  OnComplete.Take()();
}

// A slot holds things up only when it is active, offers a choice and has none made; fixed gifts
// never do. With status None and one of two choices made, the custom button shows; after the
// second, the buy button does, if the store can sell the bundle. With Claim, the receive button
// takes its place.
void CustomizableBundleController::updateButton() {
  const bool isAllChosen = std::none_of(customItems.begin(), customItems.end(), [](const auto& slot) {
    return slot->GetNode()->ActiveSelf() && slot->IsItemSelect() && slot->GetCurrentSelected() == 0;
  });
  btnBuy->SetActive(status == None && isAllChosen && isAvailableToPurchase);
  btnCustom->SetActive((status == None || status == Claim) && !isAllChosen);
  btnReceive->SetActive(status == Claim && isAllChosen);
  btnReceived->SetActive(status == Done);
  // The points are shown only beside the buy button, so this line must follow the one that sets
  // that button.
  txtVipPoint->GetNode()->Parent()->SetActive(vipPoint >= 1 && btnBuy->GetNode()->ActiveSelf());
}

// Opens the first slot still without a choice, so repeated taps lead the player through the slots
// in order.
void CustomizableBundleController::onClickCustom() {
  for (const Ref<CustomizableBundleItem>& slot : customItems) {
    if (slot->GetNode()->ActiveSelf() && slot->IsItemSelect() && slot->GetCurrentSelected() == 0) {
      return onShowSelectPanel(slot->GetID(), slot->GetDataGift());
    }
  }
}

void CustomizableBundleController::onShowSelectPanel(int id, const JsonMap& choices) {
  if (status == Done) return;
  // A second tap on the slot whose panel is open closes the panel.
  if (id == curItem && transSelectGift->ActiveSelf()) return transSelectGift->SetActive(false);
  transSelectGift->SetActive(true);
  for (const Ref<CustomizableBundleSelectGiftItem>& widget : listSelectItems) widget->SetActive(false);
  curItem = id;
  std::vector<int> keys;
  // The keys are text; sorted as numbers, 10 comes after 2 and not before it.
  for (const auto& [key, gift] : choices) keys.push_back(JsonValue(key).ToInt().Value());
  std::sort(keys.begin(), keys.end());
  const int count = static_cast<int>(keys.size());
  for (int key : keys) {
    // The keys are sorted, so nothing after this one can fit either. Keys 1, 2 and 5 give a count
    // of 3, and the loop shows 1 and 2 and stops at 5.
    if (key > count) break;
    // A key below 1 or past the widgets has nowhere to be shown.
    if (key < 1 || key > static_cast<int>(listSelectItems.size())) continue;
    const Ref<CustomizableBundleSelectGiftItem>& widget = listSelectItems[key - 1];
    widget->SetActive(true);
    widget->InitData(choices.GetDictionary(std::to_string(key)), key);
    // Replaces the handler of the last opening, as the widgets are shared by the slots.
    widget->OnSelect = Bind(this, &CustomizableBundleController::onSelectHandle);
  }
}

// The panel does not know its slot; curItem, set when the panel opened, says which one gets the
// gift. The buttons are refreshed last, because this may have been the final choice.
void CustomizableBundleController::onSelectHandle(int idGift, const JsonMap& dataGift) {
  for (const Ref<CustomizableBundleItem>& slot : customItems) {
    if (slot->GetID() != curItem) continue;
    slot->AddGiftSelect(dataGift, idGift);
    break;
  }
  transSelectGift->SetActive(false);
  updateButton();
}

void CustomizableBundleController::onBuyHandle() {
  if (!isAvailableToPurchase) return;
  SoundController::Instance().PlaySoundEffect("Button_Common");
  StorePurchase::Buy(idPurchase, Bind(this, &CustomizableBundleController::onVornIAPComplete),
                     Bind(this, &CustomizableBundleController::onPaymentFail));
}

void CustomizableBundleController::onPaymentFail(const std::string& text) { Log::Info("onPaymentFail {}", text); }

// Goes on only when the text parses and its "e" is 0; otherwise the status stays and the bundle
// can still be bought.
void CustomizableBundleController::onVornIAPComplete(const std::string& text) {
  const JsonMap result = GameExtension::TryToDictionary(text);
  if (!result || result.GetInt("e") != 0) return;
  btnBuy->SetActive(false);
  txtVipPoint->GetNode()->Parent()->SetActive(false);
  // Set before the gift is asked for, so that after a refused answer updateButton shows the
  // receive button and not the buy button.
  status = Claim;
  StorePurchase::RefreshAfterPayment();
  StorePurchase::ReportBought(
      {.type = "customizable_bundle", .key = idPurchase, .name = Localised("customizable_bundle_name_event_home")});
  // Keeps the popup from closing until onReceiveGiftComplete lowers it again.
  isGetGift = true;
  callApiReceiveGift();
  StorePurchase::AddVipPoints(vipPoint.Value());
}

// Sends the choices in slot order and leaves out fixed gifts: a choice of 2, a fixed gift and a
// choice of 1 give {2, 1}. If an active slot still lacks its choice, nothing is sent.
void CustomizableBundleController::callApiReceiveGift() {
  std::vector<int> chosen;
  for (const Ref<CustomizableBundleItem>& slot : customItems) {
    if (!slot->GetNode()->ActiveSelf() || !slot->IsItemSelect()) continue;
    if (slot->GetCurrentSelected() == 0) return;
    chosen.push_back(slot->GetCurrentSelected());
  }
  ServiceHelper::Instance().Waited().OnReceiveGiftCustomizableBundle(
      Bind(this, &CustomizableBundleController::onReceiveGiftComplete), chosen);
}

void CustomizableBundleController::onReceiveGiftComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    // The bundle is paid for: the receive button asks again, and the popup may close meanwhile.
    isGetGift = false;
    return updateButton();
  }
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "customizable_bundle", "",
                                          true);
  // Done has to be set before the buttons are redrawn, and it also lets onClickClose destroy the
  // bundle.
  status = Done;
  updateButton();
  MainGameController& router = MainGameController::Instance();
  if (router.homeController) router.homeController->TransformCustomizableBundle()->SetActive(false);
  isGetGift = false;
  if (router.dev3Module && router.dev3Module->eventBannerManager) {
    router.dev3Module->eventBannerManager->RecallInfoEventBanner();
  }
}

void CustomizableBundleController::onTimeEnd() {
  // Empties the member while destroying the timer, so a later Init creates a new one instead of
  // using the dead one.
  std::exchange(timerController, nullptr)->DestroyTimer();
  PopupAlert::ParamAlert options;
  options.TitleConfirm = "OK";
  // Runs when the alert is answered: the popup closes first, then the running events are asked for
  // again.
  options.Callback = Bind(this, [this] {
    onClickClose();
    MainGameController::Instance().GetAllEventsOngoing();
  });
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"), options);
}

void CustomizableBundleController::onClickClose() {
  // While the gift is on its way the popup stays open and puts its back action on the stack again,
  // as the back key may have used it up.
  if (isGetGift) return AddActionBack(Bind(this, &CustomizableBundleController::onClickClose));
  SetActive(false);
  RemoveBasicModule();
  OnClose.Take()();
  // Only a received bundle is destroyed; one that was not bought or not yet claimed is just
  // hidden. This comes last, after the popup has finished its own closing steps.
  if (status == Done) MainGameController::Instance().DestroyCustomizableBundle();
}

}  // namespace vorn
