/*
 * Runs a paid package whose contents the player partly picks, from the first choice to the claimed
 * gift. Init reads the answer, fills the slots, starts the countdown and lets updateButton pick
 * the button to show. A slot press opens the choice panel, and a press there writes the choice
 * into the slot through onSelectHandle. Buying leads from onBuyHandle over onBought to
 * receiveGiftHandle, which sends the chosen ids, and onClaim handles the answer. The steps share
 * the status, the slots' chosen ids and isGetGift, which keeps the screen open during a purchase.
 */
#include "rewards/offers/secret_shopping_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/base/log.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/offers/offer_expiry.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(SelectShoppingGiftItem)
REGISTER_COMPONENT(SecretShoppingSelectGiftItem)
REGISTER_COMPONENT(SecretShoppingController)
ON_RELOAD(SecretShoppingController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr const char* kChoices = "gift_choose";
constexpr const char* kModule = "event_secrect_shopping";

// The VIP text is shown and hidden through its parent, so anything else under that node goes with
// it.
Ref<Node> holderOf(const Ref<Text>& text) { return text->GetNode()->Parent(); }

}  // namespace

// A slot.

void SelectShoppingGiftItem::OnCreate() { btnMaskClick->HandleClick = Bind(this, &SelectShoppingGiftItem::onClick); }

void SelectShoppingGiftItem::InitData(int id, const JsonValue& dataItem, OnClickItem actionClick) {
  idItem = id;
  onClickItem = std::move(actionClick);
  // Zero means that nothing is chosen yet, so filling a slot again forgets the earlier choice.
  curSelectGift = 0;
  GameUtilities::ClearTransform(transGiftContainer);
  const JsonMap entry = dataItem.AsMap();
  // The presence of the key alone makes this a choice slot. Such a slot starts with its gift
  // container hidden, and AddGiftSelect shows it once a choice is made.
  isItemSelect = entry.ContainsKey(kChoices);
  transBGSelect->SetActive(isItemSelect);
  btnMaskClick->SetActive(isItemSelect);
  transGiftContainer->SetActive(!isItemSelect);
  if (isItemSelect) {
    dataSelectGift = entry.GetDictionary(kChoices);
    return;
  }
  // Drops the choices of an earlier fill, which onClick would otherwise still pass on.
  dataSelectGift = {};
  GiftManager::Instance().ShowItemHaveFrame(entry, transGiftContainer, Alignment::Right);
}

void SelectShoppingGiftItem::AddGiftSelect(const JsonMap& dataItem, int curIDSelected) {
  curSelectGift = curIDSelected;
  transGiftContainer->SetActive(true);
  // The player may choose again for the same slot, so the previous reward is removed before the
  // new one is drawn.
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemHaveFrame(dataItem, transGiftContainer, Alignment::Right);
}

void SelectShoppingGiftItem::onClick() { onClickItem(idItem, dataSelectGift); }

// A choice.

void SecretShoppingSelectGiftItem::OnCreate() {
  btnClick->HandleClick = Bind(this, &SecretShoppingSelectGiftItem::onClick);
}

void SecretShoppingSelectGiftItem::InitData(const JsonMap& gift, int id) {
  SetActive(true);
  ID = id;
  dataGift = gift;
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemHaveFrame(gift, transGiftContainer, Alignment::Right);
}

void SecretShoppingSelectGiftItem::onClick() { OnSelect(ID, dataGift); }

// The screen.

void SecretShoppingController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void SecretShoppingController::OnCreate() {
  btnBuy->OnClick += Bind(this, &SecretShoppingController::onBuyHandle);
  btnCustom->OnClick += Bind(this, &SecretShoppingController::openSelectPanelHandle);
  btnReceive->OnClick += Bind(this, &SecretShoppingController::receiveGiftHandle);
  btnClose->OnClick += Bind(this, &SecretShoppingController::onClickClose);
  for (const Ref<SecretShoppingSelectGiftItem>& choice : listSelectItems) {
    choice->OnSelect = Bind(this, &SecretShoppingController::onSelectHandle);
  }
}

void SecretShoppingController::Init(const JsonMap& dataInit) {
  SetActive(true);
  // Resets curItem before the slots are filled anew, so no panel stays open with choices from the
  // previous data.
  closeSelectPanel();
  const JsonMap data = dataInit.GetDictionary("data");
  status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(data.GetString("status")));
  idPurchase = data.GetString("id_purchase");
  timeRemain = data.GetInt("popup_time").Value();
  txtValueOffer->SetText(data.GetString("percent_value"));
  vipPoint = data.GetInt("vip_point");
  holderOf(txtVipPoint)->SetActive(vipPoint >= 1);
  if (vipPoint >= 1) txtVipPoint->SetText(Localised("vip_exp", vipPoint));

  btnBuy->SetActive(false);
  package = {idPurchase, "secret_shopping", KEY_EVENT_NAME};
  isAvailableToPurchase = package.IsSold();
  txtCost->SetText(package.PriceText());

  showSlots(data.GetList("gift"));
  startCountdown();
  GameExtension::ToGrey(btnReceived->GetNode());
  // Must follow the lines that set the status, the availability, the VIP points and the slots,
  // because the button choice depends on them.
  updateButton();
  const Action<> close = Bind(this, &SecretShoppingController::onClickClose);
  // Removed before it is added, so that repeated calls of Init do not stack up back actions.
  removeActionBack(close);
  AddActionBack(close);
  OnComplete.Take()();
}

void SecretShoppingController::showSlots(const JsonList& slots) {
  const int entries = slots ? slots.Count() : 0;
  // Widgets without an entry are hidden: with 3 entries and 4 widgets, the fourth disappears.
  // Slots are numbered from 1, which leaves 0 free in curItem for a closed panel.
  for (int slot = 0; slot < static_cast<int>(customItems.size()); ++slot) {
    customItems[slot]->SetActive(slot < entries);
    if (slot < entries) {
      customItems[slot]->InitData(slot + 1, slots[slot], Bind(this, &SecretShoppingController::onShowSelectPanel));
    }
  }
}

bool SecretShoppingController::allChosen() const {
  return std::all_of(customItems.begin(), customItems.end(), [](const Ref<SelectShoppingGiftItem>& slot) {
    // Hidden slots and fixed rewards need no choice, so a package without choice slots counts as
    // fully chosen at once.
    return !slot->ActiveSelf() || !slot->isItemSelect || slot->curSelectGift != 0;
  });
}

void SecretShoppingController::updateButton() {
  // An unfinished choice shows the custom button, unless the gift is already claimed. Once all is
  // chosen, status None leads to the buy button if the package is available, and Claim leads to
  // the receive button.
  const bool chosen = allChosen();
  btnReceive->SetActive(status == Claim && chosen);
  btnReceived->SetActive(status == Done);
  btnCustom->SetActive(!chosen && status != Done);
  btnBuy->SetActive(chosen && status == None && isAvailableToPurchase);
  // Reads the state of the buy button, so it has to come after the line that sets it.
  holderOf(txtVipPoint)->SetActive(vipPoint >= 1 && btnBuy->ActiveSelf());
}

// Choices.

void SecretShoppingController::openSelectPanelHandle() {
  for (const Ref<SelectShoppingGiftItem>& slot : customItems) {
    // Skips to the first slot that still lacks a choice; pressing the button again after choosing
    // leads to the next one.
    if (!slot->ActiveSelf() || !slot->isItemSelect || slot->curSelectGift != 0) continue;
    return onShowSelectPanel(slot->idItem, slot->dataSelectGift);
  }
}

void SecretShoppingController::onShowSelectPanel(int id, JsonMap choices) {
  if (status == Done) return;
  // A second press on the slot whose panel is open closes it, while a press on another slot
  // refills the panel.
  if (transSelectGift->ActiveSelf() && curItem == id) return closeSelectPanel();
  transSelectGift->SetActive(true);
  for (const Ref<SecretShoppingSelectGiftItem>& choice : listSelectItems) choice->SetActive(false);
  curItem = id;
  std::vector<int> ids;
  if (choices) {
    for (const auto& [key, gift] : choices) ids.push_back(JsonValue(key).ToInt().Value());
  }
  std::stable_sort(ids.begin(), ids.end());
  // Choice k goes to the k-th widget, so ids beyond the number of choices have no place.
  for (const int choice : ids) {
    // With the ids 1, 2 and 5 there are three choices, so 5 is logged and skipped, while 1 and 2
    // go to the first two widgets.
    if (choice < 1 || choice > static_cast<int>(ids.size()) || choice > static_cast<int>(listSelectItems.size())) {
      Log::Warning("secret shopping: choice {} of slot {} has no place", choice, id);
      continue;
    }
    listSelectItems[choice - 1]->InitData(choices.GetDictionary(std::to_string(choice)), choice);
  }
}

void SecretShoppingController::closeSelectPanel() {
  transSelectGift->SetActive(false);
  curItem = 0;
}

void SecretShoppingController::onSelectHandle(int idGift, JsonMap gift) {
  for (const Ref<SelectShoppingGiftItem>& slot : customItems) {
    if (slot->idItem == curItem) slot->AddGiftSelect(gift, idGift);
  }
  // Closing sets curItem to 0, so it must come after the loop that finds the slot by it.
  closeSelectPanel();
  updateButton();
}

// Buying and claiming.

void SecretShoppingController::onBuyHandle() {
  if (!isAvailableToPurchase) return;
  // Set before the store is called, so that onClickClose refuses to close while the purchase runs.
  // A failed purchase or the answer to the claim clears it.
  isGetGift = true;
  PlayButtonSound();
  package.Buy(vipPoint.Value(), Bind(this, &SecretShoppingController::onBought),
              Bind(this, &SecretShoppingController::onPurchaseFail));
}

void SecretShoppingController::onPurchaseFail(const std::string& text) {
  Log::Info("secret shopping: {}", text);
  isGetGift = false;
}

void SecretShoppingController::onBought() {
  btnBuy->SetActive(false);
  holderOf(txtVipPoint)->SetActive(false);
  // Set before the claim is sent: if the claim is refused, updateButton then offers the receive
  // button and not a second purchase.
  status = Claim;
  receiveGiftHandle();
}

void SecretShoppingController::receiveGiftHandle() {
  std::vector<int> chosen;
  for (const Ref<SelectShoppingGiftItem>& slot : customItems) {
    if (!slot->ActiveSelf() || !slot->isItemSelect) continue;
    // One missing choice stops the whole claim. Fixed rewards are left out of the list, so a fixed
    // slot followed by choices 3 and 1 sends 3, 1.
    if (slot->curSelectGift == 0) return;
    chosen.push_back(slot->curSelectGift);
  }
  ServiceHelper::Instance().Waited().OnReceiveGiftSecretShopping(Bind(this, &SecretShoppingController::onClaim),
                                                                 chosen);
}

void SecretShoppingController::onClaim(const std::string& result) {
  // A refused claim must not hold the screen open: its claim button claims again.
  isGetGift = false;
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return updateButton();
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, "", true);
  status = Done;
  updateButton();
  MainGameController& router = MainGameController::Instance();
  if (router.homeController) router.homeController->TransformSecretShopping()->SetActive(false);
}

// Time and closing.

void SecretShoppingController::startCountdown() {
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  timerController = GameUtilities::CreateTimer(GetNode());
  // A negative time is raised to 0. The tick holds the label itself and needs nothing else from
  // the screen.
  timerController->InitTimer(
      std::max(timeRemain, 0),
      [label = txtTimeRemain](int left) {
        label->SetText(Localised("package_ends_in", GameUtilities::ConverSecondToDays(left)));
      },
      Bind(this, &SecretShoppingController::onTimeEnd));
}

void SecretShoppingController::onTimeEnd() {
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  ShowOfferExpired(Bind(this, &SecretShoppingController::onClickClose));
}

void SecretShoppingController::onClickClose() {
  // The screen stays open, and its back action is registered again so that a later back press can
  // still close it.
  if (isGetGift) return AddActionBack(Bind(this, &SecretShoppingController::onClickClose));
  SetActive(false);
  RemoveBasicModule();
  OnClose.Take()();
  // Before the gift is claimed the screen is only hidden here; after that the router destroys it.
  if (status == Done) MainGameController::Instance().DestroySecretShopping();
}

}  // namespace vorn
