/*
 * Offers a silver and a gold wheel and shows the gifts that their spins bring. OnShow opens the
 * choice between them or goes straight to one, whose data answer then makes the screen visible.
 * The wheels report their gifts through OnShowGiftWheel, which opens the panel and starts the
 * reveal; each step adds an item, and the end brings the buttons back. curentTab selects the
 * module name and those buttons, and isShowDone stops the back action from closing the panel or
 * the special effect too early.
 */
#include "rewards/wheels/wishing_wheel_controller.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "rewards/wheels/wishing_wheel_effect_special_piece.h"
#include "rewards/wheels/wishing_wheel_items.h"
#include "rewards/wheels/wishing_wheel_tab.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {

REGISTER_COMPONENT(WishingWheelController)
ON_RELOAD(WishingWheelController::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 15;
constexpr int kBarOrder = 100;
constexpr float kLeftPadding = 55;
constexpr float kSpacing = 5;

MainGameController& router() { return MainGameController::Instance(); }

}  // namespace

// All these lists are static, including those of the two wheel classes, so they would outlast the
// screen if they were not cleared here.
void WishingWheelController::DisposeEvent() {
  OnReShowGUI.Clear();
  OnComplete.Clear();
  OnClose.Clear();
  WishingWheelNormal::onComplete.Clear();
  WishingWheelVip::onComplete.Clear();
}

void WishingWheelController::OnCreate() {
  btnSelectSilver->OnClick += Bind(this, &WishingWheelController::onClickShowSilverWheel);
  btnSelectGold->OnClick += Bind(this, &WishingWheelController::onClickShowGoldWheel);
  // The extra argument fixes the number of turns, so one handler serves both the one-turn and the
  // ten-turn button.
  btnSilverOne->OnClick += Bind(this, &WishingWheelController::onClickRunSliveWheel, 1);
  btnSilverTen->OnClick += Bind(this, &WishingWheelController::onClickRunSliveWheel, 10);
  btnGoldOne->OnClick += Bind(this, &WishingWheelController::onClickRunGoldWheel, 1);
  btnGoldTen->OnClick += Bind(this, &WishingWheelController::onClickRunGoldWheel, 10);
  btnOKSilver->OnClick += Bind(this, &WishingWheelController::onClosePanelGift);
  btnOKGold->OnClick += Bind(this, &WishingWheelController::onClosePanelGift);
  // Both wheels report to the same panel; curentTab later tells them apart.
  WishingWheelSilver->OnShowGiftWheel = Bind(this, &WishingWheelController::OnShowPanelGift);
  WishingWheelGold->OnShowGiftWheel = Bind(this, &WishingWheelController::OnShowPanelGift);
  effectSpecialPiece->OnCloseAction = Bind(this, &WishingWheelController::onCloseEffectSpecialPiece);
  giftReveal->OnStep = Bind(this, &WishingWheelController::onRevealStep);
  giftReveal->OnDone = Bind(this, &WishingWheelController::onRevealDone);
  for (const Ref<Button>& button : {btnGoldOne, btnGoldTen}) button->SetActive(false);
  for (const Ref<Button>& button : {btnSilverOne, btnSilverTen}) button->SetActive(true);
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) backComponent->InitData(Bind(this, &WishingWheelController::onClickClose), {}, kBackBarOrder);
}

void WishingWheelController::OnShow(int quickOpenTab) {
  // Hidden first, so a wheel tab does not appear before its data answer has come.
  SetActive(false);
  registerBack();
  curentTab = quickOpenTab;
  transPanelGift->SetActive(false);
  WishingWheelSilver->SetActive(false);
  WishingWheelGold->SetActive(false);
  effectSpecialPiece->Reset();
  // The choice needs no data, so it is shown at once and runs OnComplete here; the wheel tabs are
  // shown by onSilverData and onGoldData.
  if (quickOpenTab == TAB_SELECT) {
    SetActive(true);
    transSelectWheel->SetActive(true);
    router().HideInfoUser();
    OnComplete.Take()();
  } else if (quickOpenTab == TAB_SILVER_WHEEL) {
    onClickShowSilverWheel();
  } else if (quickOpenTab == TAB_GOLD_WHEEL) {
    onClickShowGoldWheel();
  }
  HomeNotices::DispatchNotify(Enums::RedDotNotify::WishingWheel, false, true);
}

// Hides both notices, in spite of its name.
void WishingWheelController::ShowNotifyFirstOpen() {
  transNotifySilver->SetActive(false);
  transNotifyGold->SetActive(false);
}

void WishingWheelController::registerBack() { AddActionBack(Bind(this, &WishingWheelController::onClickClose)); }

void WishingWheelController::onClickShowSilverWheel() {
  curentTab = TAB_SILVER_WHEEL;
  ServiceHelper::Instance().Waited().OnGetDataWishingWheelSilver(Bind(this, &WishingWheelController::onSilverData));
  PlayButtonSound();
}

void WishingWheelController::onSilverData(const std::string& result) {
  // The answer's code is not looked at here; the whole text goes to the wheel.
  SetActive(true);
  WishingWheelSilver->OnShowWheel(result);
  transSelectWheel->SetActive(false);
  transBGSilver->SetActive(true);
  transBGGold->SetActive(false);
  // The time is saved only if the notice was showing, so an ordinary visit writes nothing.
  if (transNotifySilver->ActiveSelf()) {
    GameUtilities::SaveDataPref("notify_wishing_wheel_silver", std::to_string(GameStatic::SERVER_TIME), true);
    transNotifySilver->SetActive(false);
  }
}

void WishingWheelController::onClickShowGoldWheel() {
  curentTab = TAB_GOLD_WHEEL;
  ServiceHelper::Instance().Waited().OnGetDataWishingWheelGold(Bind(this, &WishingWheelController::onGoldData));
  PlayButtonSound();
  // The gold notice is settled at the click, while the silver one waits for its data answer.
  if (transNotifyGold->ActiveSelf()) {
    GameUtilities::SaveDataPref("notify_wishing_wheel_gold", std::to_string(GameStatic::SERVER_TIME), true);
    transNotifyGold->SetActive(false);
  }
}

void WishingWheelController::onGoldData(const std::string& result) {
  SetActive(true);
  WishingWheelGold->OnShowWheel(result);
  transSelectWheel->SetActive(false);
  transBGGold->SetActive(true);
  transBGSilver->SetActive(false);
  transNotifyGold->SetActive(false);
}

std::string WishingWheelController::moduleName() const {
  if (curentTab == TAB_GOLD_WHEEL) return "gold_wheel";
  if (curentTab == TAB_SILVER_WHEEL) return "silver_wheel";
  // The choice between the wheels has no module name.
  return "";
}

// Opens the panel for one spin's gifts and starts the reveal, whose end is set one interval beyond
// the number of gifts: ten gifts give eleven intervals.
void WishingWheelController::OnShowPanelGift(const std::vector<JsonMap>& dataGift) {
  transPanelGift->SetActive(true);
  PlayButtonSound();
  // Each step adds a clone, so items of an earlier spin must go first; the back action hides the
  // panel without removing them.
  GameUtilities::ClearTransform(gridLayoutGiftContainer->GetNode());
  // A lone gift is centred without padding, while several fill the grid from the top left.
  const bool single = dataGift.size() == 1;
  gridLayoutGiftContainer->SetAlignment(single ? Alignment::Center : Alignment::TopLeft);
  gridLayoutGiftContainer->SetPadding({.left = single ? 0 : kLeftPadding});
  gridLayoutGiftContainer->SetGap({kSpacing, kSpacing});
  // Hidden until onRevealDone, so no spin or close can be started from the panel during the
  // reveal.
  for (const Ref<Button>& button : {btnSilverOne, btnSilverTen, btnGoldOne, btnGoldTen, btnOKSilver, btnOKGold}) {
    button->SetActive(false);
  }
  isShowDone = false;
  // Kept for onRevealDone, which uses it to choose between the one-turn and the ten-turn button.
  shownCount = static_cast<int>(dataGift.size());
  // The gifts have been held since the spin's answer; the reveal now hands them out on their schedule.
  giftReveal->Play(kRevealInterval * static_cast<float>(dataGift.size() + 1));
}

// The position is not needed, because the items line up in the order in which they are added.
void WishingWheelController::onRevealStep(int, const JsonMap& gift) {
  const Ref<Node> item = giftItemView->Clone(gridLayoutGiftContainer->GetNode());
  item->SetScale(1);
  item->SetActive(true);
  checkShowEffectSpecialGift(gift);
  item->Get<WishingWheelGiftItem>()->AddGift(gift);
  SoundController::Instance().PlaySoundEffect("Wishing_Item");
}

void WishingWheelController::checkShowEffectSpecialGift(const JsonMap& dataGift) {
  // Only special pieces open the effect; other gifts just appear in the grid.
  if (GiftReveal::IsSpecialPiece(dataGift)) effectSpecialPiece->OnShow(dataGift);
}

void WishingWheelController::onRevealDone() {
  const bool gold = curentTab == TAB_GOLD_WHEEL;
  if (gold || curentTab == TAB_SILVER_WHEEL) {
    // One gift on the gold tab brings back btnGoldOne and btnOKGold; any other count brings back
    // the ten-turn button instead.
    const bool one = shownCount == 1;
    (gold ? (one ? btnGoldOne : btnGoldTen) : (one ? btnSilverOne : btnSilverTen))->SetActive(true);
    (gold ? btnOKGold : btnOKSilver)->SetActive(true);
  }
  isShowDone = true;
}

void WishingWheelController::onClickRunSliveWheel(int turn) {
  WishingWheelSilver->OnClickTurn(turn);
  // The panel is hidden whether or not the wheel accepts the turn.
  transPanelGift->SetActive(false);
  PlayButtonSound();
}

void WishingWheelController::onClickRunGoldWheel(int turn) {
  WishingWheelGold->OnClickTurn(turn);
  transPanelGift->SetActive(false);
  PlayButtonSound();
}

void WishingWheelController::onClosePanelGift() {
  transPanelGift->SetActive(false);
  GameUtilities::ClearTransform(gridLayoutGiftContainer->GetNode());
  PlayButtonSound();
}

void WishingWheelController::onCloseEffectSpecialPiece() { router().ShowInfoUserVer2(kBarOrder, false); }

bool WishingWheelController::IsPanelShown() const { return transPanelGift->ActiveSelf(); }

bool WishingWheelController::IsSpinning() const {
  return WishingWheelSilver->IsRuning() || WishingWheelGold->IsRuning();
}

void WishingWheelController::onClickClose() {
  // Registered again first, since most paths below leave the screen open and the next press needs
  // an action.
  registerBack();
  if (IsSpinning()) return;
  // One press undoes one layer: the special effect, then the gift panel, then the screen. The
  // first two stay until the reveal is done.
  if (!effectSpecialPiece->ActiveSelf()) {
    if (!transPanelGift->ActiveSelf()) return CallClose();
    if (isShowDone) transPanelGift->SetActive(false);
    return;
  }
  if (isShowDone) effectSpecialPiece->OnClickClose();
}

// Closes without testing for a spin; the back action makes that test before it calls this.
void WishingWheelController::CallClose() {
  RemoveBasicModule();
  curentTab = TAB_SELECT;
  OnClose.Take()();
  // Steps still queued for this opening are dropped, so they do not run at the next one.
  OnReShowGUI.Clear();
  OnComplete.Clear();
  SetActive(false);
}

}  // namespace vorn
