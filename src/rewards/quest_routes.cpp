// The router's operations for the quest screen, the newbie missions and the rename popup.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/vorn_logger.h"
#include "home/home_controller.h"
#include "rewards/all_event_key.h"
#include "rewards/newbie_challenge_complete.h"
#include "rewards/newbie_mission_controller.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_controller.h"
#include "rewards/quest_daily_helper.h"

namespace vorn {
namespace {

constexpr const char* kFirstOpening = "mission_newbie";
// Three days in seconds, 259200, to match the server time it is added to.
constexpr int64_t kMissionWindow = 3 * 24 * 60 * 60;

/// The server time at which the missions were first opened: now, if they never were.
int64_t stampFirstOpening() {
  const std::string stamp = GameUtilities::GetStringPref(kFirstOpening, "", true);
  // The stamp is kept as decimal text; once there, it is returned unchanged, so later calls do not
  // extend the window.
  if (!stamp.empty()) return JsonValue(stamp).ToLong().Value();
  GameUtilities::SaveDataPref(kFirstOpening, std::to_string(GameStatic::SERVER_TIME), true);
  return GameStatic::SERVER_TIME;
}

}  // namespace

void MainGameController::ShowQuestDaily() {
  // Both actions are added before the screen opens, because InitData leads to OnComplete. They are
  // added rather than assigned, so a tutorial step already waiting there is kept.
  QuestDailyController::OnComplete += HomeState::OnActionTutorialComplete.Take();
  QuestDailyController::OnComplete += [this] {
    HideInfoUser();
    HideHandFocusHome();
  };
  ScreenRegistry::Register(questDailyController, {.close = RouterStep(&MainGameController::HideQuestDaily)});
  OpenScreen(questDailyController, {{"quest_daily"}, NamePrefabConstant::QuestDailyController},
             [](QuestDailyController& quests, bool) { quests.InitData(); });
}

void MainGameController::HideQuestDaily() {
  // Goes past ForceClose, so the tutorial does not hold the screen open here and OnClose is not
  // set to bring up the home screen.
  if (questDailyController) questDailyController->CloseQuestDaily();
}

void MainGameController::OnCloseQuestDaily() {
  // With all quests and the big gift claimed, the screen and its bundle are released; otherwise
  // the hidden screen is kept for the next opening.
  if (QuestDailyHelper::CheckAllDone()) questDailyController.DestroyWithBundle("quest_daily");
  if (homeController) homeController->ShowHome();
}

// Destroys the screen whatever the state of the quests, but does not ask for its bundle to be
// released.
void MainGameController::OnCloseQuestTutorial() {
  questDailyController.Destroy();
  if (homeController) homeController->ShowHome();
}

void MainGameController::ShowNewbieMission() {
  // Added before OpenScreen so that the actions are in place when the missions are shown.
  NewbieMissionController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  NewbieMissionController::OnComplete += Bind(this, &MainGameController::HideInfoUser);
  NewbieMissionController::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
  ScreenRegistry::Register(NewbieMission, {.close = RouterStep(&MainGameController::HideNewbieMission)});
  OpenScreen(NewbieMission, {{"newbie_mission"}, "NewbieMissionLayout"}, [](NewbieMissionController& missions, bool) {
    PerfomanceHelper::CheckPerformance(
        "OnShow", [&missions] { missions.OnShow(); }, "NewbieMission", 0);
    // Writes the time on the first opening; on later ones the stamp exists and this changes
    // nothing.
    stampFirstOpening();
  });
}

void MainGameController::HideNewbieMission() {
  if (NewbieMission) NewbieMission->CallClose();
}

// Waits for the flag that the missions have loaded, since the choice depends on their state. If
// none is unfinished, the early game popup takes their place.
Routine MainGameController::waitToShowMissionNewbie() {
  co_await Until([this] { return isMissionNewbieLoadComplete; });
  if (NewbieMissionHelper::HaveUnfinishedMission()) {
    ShowNewbieMission();
  } else {
    showPopupEarlyGame();
  }
}

bool MainGameController::checkShowMissionNewbie() {
  // The step is tested first, so during the tutorial no stamp is written. Afterwards the check
  // itself starts the window if there is no stamp yet. A stamp of 1000000 keeps it open up to and
  // including 1259200.
  return TutorialState::STEP_TUTORIAL == -1 && stampFirstOpening() + kMissionWindow >= GameStatic::SERVER_TIME;
}

// The popup is handled as a plain Component, since all it needs here is to be made active.
void Dev4Module::InitNewbieComplete() {
  ScreenRegistry::Register(newbieComplete, {.counted = false});
  OpenScreen(
      newbieComplete,
      {{"newbie_mission_complete"}, NamePrefabConstant::NewbieChallengeComplete, Enums::TypeLoading::None, GetNode()},
      [](Component& popup, bool) { popup.SetActive(true); });
}

// Both routes call the controller's own Show methods, so a screen opened by route gets the same
// OnComplete actions as one opened from code.
SCREEN_ROUTE_WHILE(AllEventKey::NEWBIE_MISSION, NewbieMission, NewbieMissionController,
                   [] { MainGameController::Instance().ShowNewbieMission(); })
SCREEN_ROUTE(QuestDaily, QuestDailyController, [] { MainGameController::Instance().ShowQuestDaily(); })

SCREEN_WITHOUT_ROUTE(NewbieChallengeComplete, "shown once, when the tutorial's last battle is won",
                     {.untapped = "only a new account's tutorial ends so"})

}  // namespace vorn
