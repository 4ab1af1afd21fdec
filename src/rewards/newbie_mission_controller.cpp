/*
 * Drives the newbie mission screen from its opening to its withdrawal. `OnShow` fills the rows
 * from the helper's list and starts the countdown; the rows hand their taps back through two
 * callbacks, one leading to a destination and the other to a claim on the server. Closing goes
 * through `CallClose`, and when the countdown ends the missions are cleared before it.
 */
#include "rewards/newbie_mission_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "rewards/goal_destinations.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/newbie_mission_item.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(NewbieMissionController)
ON_RELOAD(NewbieMissionController::DisposeEvent)

void NewbieMissionController::DisposeEvent() {
  // Both hooks are static, so without this their actions would be carried across a reload.
  OnComplete.Clear();
  OnClose.Clear();
}

void NewbieMissionController::OnCreate() {
  btnClose->OnClick += Bind(this, &NewbieMissionController::onClickClose);
  for (const Ref<NewbieMissionItem>& row : missionItems) {
    row->OnGotoModule = Bind(this, &NewbieMissionController::goToModule);
    row->OnClickReceiveGift = Bind(this, &NewbieMissionController::receiveGift);
  }
}

void NewbieMissionController::OnShow() {
  SetActive(true);
  fillRows();
  // The town that the tutorial's last battle loads still stands behind its splash when it opens the missions by
  // itself, and they are what the player sees of it first.
  LoadingController::Instance().HideLoadingForScene();
  RemoveBasicModule();
  AddActionBack(Bind(this, &NewbieMissionController::onClickClose));
  // Run before the time is checked, so whoever waits for the opening is told even if the missions
  // are already over and the screen closes again at once.
  OnComplete.Take()();

  const int timeReset = SecondsUntil(NewbieMissionHelper::TimeEnd);
  transformTimer->SetActive(timeReset >= 1);
  // With less than a second left no timer is made, and the ending is carried out directly.
  if (timeReset < 1) return endMissions();
  timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(timeReset, Bind(this, &NewbieMissionController::showTimeLeft),
                             Bind(this, &NewbieMissionController::endMissions));
}

void NewbieMissionController::fillRows() {
  // A timer left from an earlier opening would run on beside the new one and end the missions by
  // its own count. The field is emptied first, so it does not keep pointing at a destroyed timer.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  const std::vector<Shared<Goal>>& missions = NewbieMissionHelper::ListMissionData;
  for (size_t i = 0; i < missionItems.size(); ++i) {
    // The rows are a fixed set, and those without a mission are hidden: with 7 rows and 5
    // missions, the last two.
    missionItems[i]->SetActive(i < missions.size());
    if (i >= missions.size()) continue;
    const auto artwork = std::find_if(sprDefault.begin(), sprDefault.end(),
                                      [&](const MissionTexture& entry) { return entry.mission == missions[i]->Key; });
    // A mission without artwork gets blank sprites, so the row does not keep those of the mission
    // it showed before.
    const MissionTexture chosen = artwork != sprDefault.end() ? *artwork : MissionTexture();
    missionItems[i]->SetArtwork(chosen.texture, chosen.sprite);
    missionItems[i]->InitData(missions[i]);
  }
}

void NewbieMissionController::showTimeLeft(int seconds) {
  txtRefresh->SetText(Localised("ends_in", GameUtilities::ConverSecondToDays(seconds)));
}

void NewbieMissionController::endMissions() {
  MainGameController& router = MainGameController::Instance();
  router.GetAllEventsOngoing();
  PopupController::Instance().ShowAlertBubble(Localised("hot_event_time_out"));
  router.DestroyNewbieMission();
  // The rows share ownership of their goals, so emptying the list does not take the data from
  // under them. It comes before `CallClose`, so the `OnClose` actions already find no missions.
  NewbieMissionHelper::ClearData();
  CallClose();
}

void NewbieMissionController::goToModule(const std::string& type) {
  // Both ways of closing are handed over, since the choice depends on the destination.
  GoToMission(type, Bind(this, &NewbieMissionController::CallClose),
              Bind(this, &NewbieMissionController::closeQuietly));
}

void NewbieMissionController::receiveGift(int id) {
  // Remembered for `onReceiveGiftComplete`, which gets only the answer's text.
  curIdReceive = id;
  ServiceHelper::Instance().Waited().OnReceiveGiftNewbieMission(
      Bind(this, &NewbieMissionController::onReceiveGiftComplete), id);
}

void NewbieMissionController::onReceiveGiftComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // On failure nothing is marked, so the gift can still be claimed.
  if (answer.GetInt("code") != 1) return;
  const JsonMap gift = answer.GetDictionary("data").GetDictionary("gift");
  GiftManager::Instance().ShowGiftReceive(gift, "newbie_super_wheel", "", true);
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  for (const Ref<NewbieMissionItem>& row : missionItems) {
    if (row->Shows(curIdReceive)) row->MarkReceived();
  }
  // A row that showed the mission has already set the shared goal to done, so this mainly renews
  // the red dot. It also marks a claimed mission that no row shows.
  NewbieMissionHelper::UpdateStatusAfterReceive(curIdReceive);
}

void NewbieMissionController::CallClose() {
  RemoveBasicModule();
  OnClose.Take()();
  SetActive(false);
}

// Discards the waiting `OnClose` actions without running them, so that what was to follow the
// closing does not come up along with the destination.
void NewbieMissionController::closeQuietly() {
  OnClose.Clear();
  CallClose();
}

void NewbieMissionController::onClickClose() {
  CallClose();
  PlayButtonSound();
}

}  // namespace vorn
