/*
 * Runs the achievements screen: it waits until the tier table has entries, builds a row for each
 * tier, sends claims and draws the rows anew after a successful answer. OnShow starts waitForList,
 * which leads to showList; a claim goes from a row through onClickReceiveGift to onReceiveAnswer.
 * AchievementHelper's table is the source of the rows, so it has to be updated before showList.
 * Rows are replaced on each redraw, which is why answers find theirs by id instead of holding on
 * to it.
 */
#include "rewards/achievement_manager.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/achievement_helper.h"
#include "rewards/achievement_item.h"
#include "rewards/goal_destinations.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(AchievementManager)
ON_RELOAD(AchievementManager::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

// Seconds between two looks at the table.
constexpr double kListCheck = 0.1;

}  // namespace

// Run on a reload, so that callbacks set before it are not called by a screen shown after it.
void AchievementManager::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void AchievementManager::OnCreate() { btnClose->OnClick += Bind(this, &AchievementManager::onClickClose); }

void AchievementManager::OnShow() {
  SetActive(true);
  GameUtilities::ClearTransform(transContent);
  listItem.clear();
  // Ends the wait of an earlier showing, which would otherwise build the rows and run OnComplete
  // alongside the new one.
  waiting.Stop();
  waiting = StartRoutine(waitForList());
}

// A table that already has entries is shown without delay. Otherwise the wait has no time limit
// and ends only when entries arrive or the routine is stopped.
Routine AchievementManager::waitForList() {
  while (AchievementHelper::DicAchievementData.All().empty()) co_await Seconds(kListCheck);
  showList();
  scrollRect->SetVerticalPosition(1);
  AddActionBack(Bind(this, &AchievementManager::onClickClose));
  // Comes last, when the rows are in place and the back action is set.
  OnComplete.Take()();
}

void AchievementManager::showList() {
  GameUtilities::ClearTransform(transContent);
  // Cleared together with the nodes, so findRow cannot return a row from the previous drawing.
  listItem.clear();
  for (const Goal& tier : AchievementHelper::DicAchievementData.Sorted()) {
    const Ref<AchievementItem> row = prefabItem->Clone(transContent)->Get<AchievementItem>();
    row->GetNode()->SetActive(true);
    row->InitData(tier);
    row->OnClickReceiveGift = Bind(this, &AchievementManager::onClickReceiveGift);
    row->OnClickGoToModule = Bind(this, &AchievementManager::onClickGoToModule);
    listItem.push_back(row);
  }
}

// Gives null when no row has the id, as can happen after a redraw, so callers must check.
Ref<AchievementItem> AchievementManager::findRow(int id) const {
  for (const Ref<AchievementItem>& row : listItem) {
    if (row && row->Id() == id) return row;
  }
  return nullptr;
}

void AchievementManager::onClickReceiveGift(int id) {
  SoundController::Instance().PlaySoundEffect("Button_Reward_1");
  const Ref<AchievementItem> row = findRow(id);
  // Stops a claim for a row that is gone, not claimable or already being claimed.
  if (!row || row->Status != Claim) return;
  row->Status = Done;  // against a second tap while the answer is on its way
  curAchieventID = id;
  // The callback holds a reference that it tests, so an answer that comes after the screen has
  // gone is dropped. It also keeps its own id, so each answer is matched to the claim that caused
  // it.
  ServiceHelper::Instance().Waited().OnReceiveGiftAchievement(
      [screen = Ref<AchievementManager>(this), id](const std::string& result) {
        if (screen) screen->onReceiveAnswer(id, result);
      },
      id, row->Key());
}

void AchievementManager::onReceiveAnswer(int id, const std::string& result) {
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  const Ref<AchievementItem> row = findRow(id);
  if (answer.GetInt("code") != 1) {
    // Undoes the mark set when the claim was sent, so the player can try again. Any code other
    // than 1 ends here, with the table unchanged.
    if (row) row->Status = Claim;
    return;
  }
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), "achievement", "", true);
  const JsonMap next = data.GetDictionary("next_achievement");
  // Must come before showList, which would otherwise draw the claimed tier again.
  if (next) AchievementHelper::AddNextQuest(next.GetString("key"), next);
  // Logged before the redraw, while the row still has the title of the claimed tier.
  if (row) VornSDKController::Instance().LogEventWithLevel("achievement_complete", {{"content", row->Title()}});
  showList();
  if (const auto& home = MainGameController::Instance().homeController) home->CheckAchievementNotify();
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
}

void AchievementManager::onClickGoToModule(const std::string& key) {
  for (const Ref<AchievementItem>& row : listItem) {
    if (row && row->Key() == key) {
      VornSDKController::Instance().LogEventWithLevel("achievement_go", {{"content", row->Title()}});
    }
  }
  PlayButtonSound();
  // Hands over closeQuietly rather than onClickClose, so leaving for another screen neither
  // repeats the button sound nor runs OnClose.
  GoToAchievement(key, Bind(this, &AchievementManager::closeQuietly));
}

void AchievementManager::onClickClose() {
  PlayButtonSound();
  closeQuietly();
  OnClose.Take()();
}

// The part of leaving that the close and go buttons share. Stopping the wait keeps a list that
// arrives later from building rows and setting a back action for a closed screen.
void AchievementManager::closeQuietly() {
  waiting.Stop();
  MainGameController::Instance().HideAchievement();
  RemoveBasicModule();
}

}  // namespace vorn
