/*
 * Presents the ways to restart the tower and carries out the chosen one. InitData collects the
 * parts of the buttons, and showOptions then fills them from the offer and records the prices.
 * Holding an option's gift up for preview uses a position counted from 0, whereas choosing one
 * uses an id counted from 1. A choice passes through the gem check, a confirmation and the
 * server's request before the gift popup appears, and that popup leads back to a freshly opened
 * tower. The lists of gifts, prices and buttons share one order, which the index checks rely on.
 */
#include "modes/pve/tower/gift_reset_tower.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(GiftResetTower)

namespace {

constexpr int kFreeOption = 1;
constexpr int kSpecialOption = 2;
constexpr int kCashShopGemTab = 2;
constexpr float kPreviewY = -50;

Ref<Text> textUnder(const Ref<Node>& node, std::string_view path) {
  // A missing node or path gives null instead of failing, which is why showOptions tests
  // TxtFloorReset before using it.
  const Ref<Node> found = node ? node->Find(path) : nullptr;
  return found ? found->Get<Text>() : nullptr;
}

// The id alone picks the wording: id 1 asks the free question, id 2 with price 300 names "special"
// and 300, and any other id names VIP with its price.
std::string confirmText(int id, int price) {
  if (id == kFreeOption) return Localised("confirm_reset_tower_free");
  return Localised("confirm_reset_tower_fee", id == kSpecialOption ? Localised("special") : "VIP", price);
}

}  // namespace

void GiftResetTower::InitData(const JsonMap& offer) {
  listGifts = offer.GetList("gift").Maps();
  transformMask->SetActive(false);
  transformReward->SetActive(false);
  txtFloor->SetText(Localised("floor_new_format", offer.GetInt("floor")));
  // InitData can run again on the same component, and without the clearing the buttons would be
  // listed twice.
  buttonStructGifts.clear();
  for (const Ref<Button>& button : buttonGifts) {
    const Ref<Node> fee = button->GetNode()->Find("Fee");
    buttonStructGifts.push_back({.Button = button,
                                 .TransformFree = button->GetNode()->Find("Free"),
                                 .TransformFee = fee,
                                 .TxtCost = textUnder(fee, "Text"),
                                 .TxtFloorReset = textUnder(button->GetNode()->Parent(), "TxtReset")});
  }
  showOptions();
}

// An option beyond the buttons is not shown, and a button beyond the options is hidden.
void GiftResetTower::showOptions() {
  listPrices.clear();
  for (size_t i = 0; i < buttonStructGifts.size(); ++i) {
    const ButtonGift& parts = buttonStructGifts[i];
    const bool offered = i < listGifts.size();
    parts.Button->SetActive(offered);
    // The reset text hangs under the button's parent, not under the button, so hiding the button
    // does not hide it.
    if (parts.TxtFloorReset) parts.TxtFloorReset->SetActive(offered);
    if (!offered) continue;
    const ClampedInt price = listGifts[i].GetInt("price");
    // Offered options come first, so prices stay in step with ids. Two gifts on three buttons give
    // two prices, and OnGetGift_Editor then turns id 3 away.
    listPrices.push_back(price);
    // A price of 0 shows the free part and a price of 1 or more shows the fee part, so one of the
    // two is visible at a time.
    parts.TransformFree->SetActive(price < 1);
    parts.TransformFee->SetActive(price >= 1);
    if (price >= 1) parts.TxtCost->SetText(fmt::format("{}", price));
    const ClampedInt floorAfter = listGifts[i].GetInt("floor_after_reset");
    if (parts.TxtFloorReset) {
      parts.TxtFloorReset->SetText(floorAfter >= 1 ? Localised("floor_reset_tower", floorAfter) : "");
    }
  }
}

void GiftResetTower::OnShowGift_Editor(int index) {
  // Both lists are tested because the offer may have more gifts than there are buttons, or fewer.
  if (index < 0 || index >= static_cast<int>(listGifts.size()) || index >= static_cast<int>(buttonGifts.size())) {
    return;
  }
  transformMask->SetActive(true);
  transformReward->SetActive(true);
  const float x = buttonGifts[index]->GetNode()->LocalPosition().x;
  transformReward->SetLocalPosition({x, kPreviewY});
  // The container is emptied first, or the gifts of the option previewed before would stay beside
  // the new ones.
  GameUtilities::ClearTransform(transformContainer);
  GiftManager::Instance().ShowItemGift(listGifts[index].GetDictionary("gift"), transformContainer);
}

void GiftResetTower::OnHideGift_Editor() {
  transformMask->SetActive(false);
  transformReward->SetActive(false);
}

void GiftResetTower::OnGetGift_Editor(int id) {
  if (id < 1 || id > static_cast<int>(listPrices.size())) return;
  PlayButtonSound();
  // Ids start at 1 and the list at 0, so id 2 reads listPrices[1].
  const ClampedInt price = listPrices[id - 1];
  // Too few gems end the attempt before the confirmation, with a bubble that offers the way to the
  // shop.
  if (UserInfo::Gem.Value() < price) {
    const auto toShop = [] {
      MainGameController& game = MainGameController::Instance();
      game.ShowCashShop(kCashShopGemTab, Bind(&game, &MainGameController::HideInfoUser), {}, false);
    };
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"), toShop, Localised("buy"));
  }
  PopupController::Instance().ShowPopupAlert(confirmText(id, price.Value()),
                                             {.Callback = Bind(this, &GiftResetTower::confirmReset, id, price.Value()),
                                              .TitleConfirm = "OK",
                                              .VisibleBtnCancel = true});
}

void GiftResetTower::confirmReset(int id, int price) {
  currentPrice = price;
  packageId = std::to_string(id);
  ServiceHelper::Instance().Waited().ResetTower(Bind(this, &GiftResetTower::onResetComplete), id);
}

void GiftResetTower::onResetComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  VornSDKController::Instance().LogEvent("tower_trial_reset",
                                         {{"reset_package_name", 1}, {"user_level", UserInfo::Level}});
  SoundController::Instance().PlaySoundEffect("Sound_Reward2");
  const auto reopen = [] { MainGameController::Instance().ShowTower(); };
  // The tower is reopened from the popup's callback, so the lobby is laid out again from new data
  // after the gift has been seen.
  PopupController::Instance().ShowPopupGiftEvent(Localised("name_gift_reset_tower"),
                                                 answer.GetDictionary("data").GetDictionary("gift"), reopen);
}

}  // namespace vorn
