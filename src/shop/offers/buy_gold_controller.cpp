/*
 * Sells packs of gold that are paid for with gems, taken free, or earned by watching a video. Each
 * accepted server answer goes through takeAnswer, which fills the rows, binds their callbacks and
 * stamps the level, user name and reset time; ShowShop reuses that state until one of them no
 * longer holds. A tap travels from the row to the controller, which notes the pack in curPackage
 * and sends the purchase. A granted purchase is followed by a new fetch, not by an edit of the
 * rows. InitData has to run before ShowShop, as it builds the countdown text.
 */
#include "shop/buy_gold_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "rewards/quest_daily_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(BuyGoldItem)
REGISTER_COMPONENT(BuyGoldController)
ON_RELOAD(BuyGoldController::DisposeEvent)

namespace {

// Upper bound of the rows filled from an answer, whose packs are keyed "1" to "3".
constexpr int kPackCount = 3;
/// From this step on the tutorial leads the player through the screen, and only the free pack may be taken.
constexpr int kGuidedSteps = 5000;
constexpr int kTutorialQuestBuyGold = 6;
// Goes out with the video and is compared again in onVideoReward, so both sides must use the same
// string.
constexpr const char* kPlacement = "buy_gold";
constexpr const char* kSetting = "notify_buy_gold";

// A step of -1, the only one at which onAds goes ahead, lies below the bound and so counts as not
// guided.
bool isGuided() { return TutorialState::STEP_TUTORIAL >= kGuidedSteps; }

}  // namespace

void BuyGoldItem::OnFirstFrame() {
  btnBuy->OnClick += Bind(this, &BuyGoldItem::onBuy);
  btnFree->OnClick += Bind(this, &BuyGoldItem::onFree);
  btnAds->OnClick += Bind(this, &BuyGoldItem::onAds);
}

void BuyGoldItem::onBuy() {
  OnClickBuy(id);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// Raises the same action as onBuy: the controller tells a free pack from a paid one by its cost,
// not by the button.
void BuyGoldItem::onFree() {
  OnClickBuy(id);
  SoundController::Instance().PlaySoundEffect("Button_Reward_1");
}

// Stricter than isGuided: a step of 10 is not guided, yet it still blocks the video button.
void BuyGoldItem::onAds() {
  if (TutorialState::STEP_TUTORIAL != -1) return;
  OnClickAds(id);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// Shows exactly one of the buy, free and video buttons or the claimed text. A price of 80 with
// nothing bought gives the buy button; a price of 0 gives the free button first, then the video
// button while "ads" is at least 1, then the claimed text.
void BuyGoldItem::InitData(const JsonMap& data) {
  cost = data.GetInt("price");
  GameUtilities::ClearTransform(transGift);
  GiftManager::Instance().ShowItemHaveFrame(data.GetDictionary("gift"), transGift);
  bought = data.GetInt("bought");
  turnAds = data.GetInt("ads");
  // Rows are filled again after a purchase or a reset, so whatever the last state showed has to go
  // first.
  for (const Ref<Node>& node : {btnBuy->GetNode(), btnFree->GetNode(), btnAds->GetNode(), transTextClaimed}) {
    node->SetActive(false);
  }
  txtQuantity->SetText("");
  if (cost >= 1) {
    (bought <= 0 ? btnBuy->GetNode() : transTextClaimed)->SetActive(true);
    txtCost->SetText(std::to_string(cost.Value()));
  } else if (bought <= 0) {
    btnFree->SetActive(true);
  } else {
    (turnAds >= 1 ? btnAds->GetNode() : transTextClaimed)->SetActive(true);
  }
}

// These actions are static and would otherwise carry callbacks of the old screen across a reload.
void BuyGoldController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
  OnBuyGoldComplete.Clear();
  OnWatchComplete.Clear();
}

void BuyGoldController::OnCreate() {
  OnCloseVideoComplete = Bind(this, &BuyGoldController::onVideoClosed);
  btnClose->OnClick += Bind(this, &BuyGoldController::OnCloseModule_Editor);
}

// Opens the screen from an answer that the caller already holds, where ShowShop may have to ask
// for one.
void BuyGoldController::InitData(const std::string& data) {
  strTimeReset = Localised("refresh") + "  <size=24><color=green>{0}</color></size>";
  // Stays hidden until takeAnswer finds code 1, so a refused answer never shows unfilled rows.
  SetActive(false);
  AddActionBack(Bind(this, &BuyGoldController::OnCloseModule));
  txtRefresh->SetText(FillPlaceholders(strTimeReset, {GameUtilities::ConverSecondToDays(1)}));
  txtRefresh->GetNode()->Parent()->SetActive(false);
  takeAnswer(data);
  VornSDKController::Instance().LogEventWithLevel("shop_buy_gold_view");
  // The ad-tracking consent of this platform is always given.
  allowATT = true;
}

void BuyGoldController::ShowShop() {
  AddActionBack(Bind(this, &BuyGoldController::OnCloseModule));
  txtRefresh->SetText(FillPlaceholders(strTimeReset, {GameUtilities::ConverSecondToDays(1)}));
  txtRefresh->GetNode()->Parent()->SetActive(false);
  // Worked out from the absolute reset moment, so the time spent closed counts as well.
  timeReset = SecondsUntil(timeNextReset);
  // The packs belong to one level and one user: rows cached at level 10 are fetched again at level
  // 11 even with an hour left on the clock.
  if (UserInfo::Level != cacheLevel || UserInfo::SmartFoxName() != cacheUserName || timeReset < 1) {
    SetActive(false);
    fetch();
  } else {
    SetActive(true);
    showRefresh(timeReset);
    // Without this stop a countdown left from the last opening would run beside the new one.
    timer.Stop();
    timer = StartRoutine(resetTimer());
    fireCompleteNextFrame();
  }
  VornSDKController::Instance().LogEventWithLevel("shop_buy_gold_view");
}

void BuyGoldController::fetch() {
  ServiceHelper::Instance().Waited().OnGetDataBuyGold(Bind(this, &BuyGoldController::takeAnswer));
}

// On a code other than 1 the rows, the stamps and the visibility stay as they were, but a visible
// screen still fires OnComplete.
void BuyGoldController::takeAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    const JsonMap data = answer.GetDictionary("data");
    SetActive(true);
    cacheLevel = UserInfo::Level;
    cacheUserName = UserInfo::SmartFoxName();
    // The answer counts packs from 1 and the widgets from 0; a scene with fewer than three rows
    // just shows fewer packs.
    for (int i = 1; i <= kPackCount && i <= static_cast<int>(buyGoldItem.size()); ++i) {
      const Ref<BuyGoldItem>& row = buyGoldItem[i - 1];
      row->InitData(data.GetDictionary("item").GetDictionary(std::to_string(i)));
      row->id = i;
      // Assigned rather than added, so a refill does not leave a row with two handlers and two
      // purchases for one tap.
      row->OnClickBuy = Bind(this, &BuyGoldController::onClickBuy);
      row->OnClickAds = Bind(this, &BuyGoldController::onClickAds);
    }
    timeReset = data.GetInt("time_reset").Value();
    // Turns the seconds left into a moment on the server's clock: 60 seconds at server time 1000
    // gives 1060.
    timeNextReset = GameStatic::SERVER_TIME + timeReset;
    // Ends the old countdown before a new one starts. It would also end a pending completion, so
    // fireCompleteNextFrame has to come after it.
    StopAllRoutines();
    if (timeReset >= 1) {
      showRefresh(timeReset);
      timer = StartRoutine(resetTimer());
    } else {
      txtRefresh->SetText("");
    }
    const Ref<BuyGoldItem> first = rowOf(1);
    MainGameController::Instance().ShowBuyGoldNotify(first && first->GetBought() == 0);
    // A missing first row counts as passed, so the tutorial does not wait for a pack that cannot
    // be bought.
    if (isGuided()) QuestDailyHelper::CheckPassQuestTutorial[kTutorialQuestBuyGold] = !first || first->GetBought() > 0;
    data.Set("end_time", timeNextReset);
    GameUtilities::SaveDataPref(kSetting, data.ToJson(), true);
  }
  fireCompleteNextFrame();
}

// On a hidden screen OnComplete is left in place, and a later call can still fire it.
void BuyGoldController::fireCompleteNextFrame() {
  if (!GetNode()->ActiveInTree()) return;
  StartRoutine(GameUtilities::DelayFunction([] { OnComplete.Take()(); }));
}

void BuyGoldController::showRefresh(int seconds) {
  txtRefresh->SetText(FillPlaceholders(strTimeReset, {GameUtilities::ConverSecondToDays(seconds)}));
  txtRefresh->GetNode()->Parent()->SetActive(true);
}

// Reads the remaining time from the clock on each tick instead of counting down, so late ticks do
// not add up. It ends once it has asked for new packs, because takeAnswer starts the next
// countdown.
Routine BuyGoldController::resetTimer() {
  while (true) {
    co_await Seconds(1);
    timeReset = SecondsUntil(timeNextReset);
    if (timeReset < 1) {
      timeReset = 0;
      txtRefresh->SetText(FillPlaceholders(strTimeReset, {GameUtilities::ConverSecondToDays(0)}));
      fetch();
      co_return;
    }
    txtRefresh->SetText(FillPlaceholders(strTimeReset, {GameUtilities::ConverSecondToDays(timeReset)}));
  }
}

// Relies on the ids that takeAnswer gives the rows; null when no row has the id, which callers
// must check.
Ref<BuyGoldItem> BuyGoldController::rowOf(int id) const {
  for (const Ref<BuyGoldItem>& row : buyGoldItem) {
    if (row->ID() == id) return row;
  }
  return nullptr;
}

Ref<Button> BuyGoldController::GetFreeButton() const {
  return buyGoldItem.empty() ? nullptr : buyGoldItem.front()->ButtonFree();
}

// Serves free and paid packs alike. With 50 gems a price of 80 stops at the alert, while a price
// of 0 passes the gem check and is the only one let through in the guided tutorial.
void BuyGoldController::onClickBuy(int id) {
  const Ref<BuyGoldItem> row = rowOf(id);
  if (!row || row->GetBought() != 0) return;
  if (row->GetCost() >= 1 && isGuided()) return;
  if (UserInfo::Gem < row->GetCost()) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  costBuy = row->GetCost();
  curPackage = id;
  sendPurchase(false);
}

void BuyGoldController::onClickAds(int id) {
  // The video callbacks name only the placement, so the pack has to be remembered before the video
  // starts.
  curPackage = id;
  if (!VornSDKController::Instance().OnCheckVideoReward()) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_video_ads"));
  }
  OnWatchComplete = Bind(this, &BuyGoldController::onVideoReward);
  VornSDKController::Instance().CallShowVideos(kPlacement);
}

// Only notes the reward; the purchase itself goes out from onVideoClosed, once the video is off
// the screen.
void BuyGoldController::onVideoReward(const std::string&, const std::string& placementName) {
  // Another screen's video must not pay for this one.
  if (placementName != kPlacement) return;
  haveReward = true;
  OnWatchComplete.Clear();
}

void BuyGoldController::onVideoClosed() {
  if (haveReward) {
    // Lowered before sending, so one reward pays for one purchase; a video closed without a reward
    // sends nothing.
    haveReward = false;
    costBuy = 0;
    sendPurchase(allowATT);
  }
  if (GameStatic::MUTE_SOUND_IN_ADS && GetNode()->ActiveInTree()) {
    StartRoutine(GameUtilities::DelayFunction([] { SoundController::Instance().ForceMuteForRV(false); }));
  }
}

void BuyGoldController::sendPurchase(bool allow) {
  ServiceHelper::Instance().Waited().OnReceiveBuyGold(Bind(this, &BuyGoldController::onPurchaseAnswer), curPackage,
                                                      allow);
}

void BuyGoldController::onPurchaseAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "shop_buy_gold", "",
                                          true);
  QuestDailyHelper::UpdateQuest("qdl_buy_gold", 1);
  if (MainGameController::Instance().infoUser) MainGameController::Instance().infoUser->ShowGem(UserInfo::Gem.Value());
  // Handed over before the fetch, so the buyer's callback runs from takeAnswer, when the rows
  // already show the purchase.
  OnComplete = OnBuyGoldComplete.Take();
  fetch();
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  const Ref<BuyGoldItem> row = rowOf(curPackage);
  VornSDKController::Instance().LogEventWithLevel(
      "shop_buy_gold_bought", {{"pack", curPackage}, {"unit", "gems"}, {"price", row ? row->GetCost() : 0}});
}

void BuyGoldController::OnCloseModule() {
  // The back key has taken this action off the stack; the tutorial keeps the screen open.
  if (isGuided()) return AddActionBack(Bind(this, &BuyGoldController::OnCloseModule));
  SoundController::Instance().PlaySoundEffect("Button_Common");
  CallCloseBuyGold();
}

void BuyGoldController::OnCloseModule_Editor() { OnCloseModule(); }

// Does not look at the tutorial, so code that calls it directly can close the screen even while
// OnCloseModule would keep it open.
void BuyGoldController::CallCloseBuyGold() {
  RemoveBasicModule();
  OnClose.Take()();
  SetActive(false);
}

}  // namespace vorn
