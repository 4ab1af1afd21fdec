// The newcomer's week of gifts: the first day's is taken with the hand, then the pet house follows.

#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/utilities/settings.h"
#include "engine/ui/button.h"
#include "net/http/service_helper.h"
#include "rewards/checkin/check_in_seven_day_controller.h"

namespace vorn {
namespace {

using namespace TutorialStep;

MainGameController& game() { return MainGameController::Instance(); }

// Day one can be taken only if the code is 1 and the status under data, progress, "1" reads as
// Claim. A code of 1 with a day already received gives false.
bool canClaimDay1(const JsonMap& answer) {
  if (answer.GetInt("code") != 1) return false;
  const JsonMap day1 = answer.GetDictionary("data").GetDictionary("progress").GetDictionary("1");
  return GameUtilities::GetStatusReceived(day1.GetString("status")) == static_cast<int>(Enums::StatusReceive::Claim);
}

}  // namespace

// Stored before the screen is asked for, so a restart comes back to onShowStep3100.
void TutorialController::onPassStep3000() {
  VornSDKController::Instance().LogEvent("tut_newbie_daily_gift");
  saveStep(kCheckIn);
  onShowStep3100();
}

void TutorialController::onShowStep3100() {
  // Attached before the request, as the screen may report itself complete only after the answer
  // has come. The other branch of the answer clears it, since no screen opens there.
  hook(CheckInSevenDayController::OnComplete, &TutorialController::onShowStep3200);
  HideHand3();
  holdHome();
  ServiceHelper::Instance().Waited();
  game().GetDataCheckInSevenDay(Bind(this, [this](const JsonMap& answer) {
    if (canClaimDay1(answer)) return game().ShowCheckInSevenDay(answer);
    // A refused answer is kept for the day, and a day already taken cannot be taken again: nothing to show.
    CheckInSevenDayController::OnComplete.Clear();
    // Lets go of the home events that holdHome took, then stores the next step and starts it.
    game().ClearEventLoadSceneHomeComplete();
    saveStep(kGoCombineThird);
    ShowStepTutorial();
  }));
}

void TutorialController::onShowStep3200() {
  SetStep(kClaimDay1);
  game().ClearEventLoadSceneHomeComplete();
  hook(CheckInSevenDayController::OnCheckIn, &TutorialController::onPassStep3200);
  const Ref<CheckInSevenDayController> screen = game().checkInSevenDayController.Get();
  // Scrolling is locked so that the first day's item stays under the hand.
  screen->AllowScroller(false);
  const Ref<Button> day1 = screen->GetItemDay1();
  // Without an item the hand is hidden, and the dialog stays up with no button to follow.
  pointAt(day1 ? day1->GetNode() : nullptr);
  showDialog(goStep12, day1 ? day1->GetNode() : nullptr);
}

// The step is stored before the screen is hidden and destroyed, so ShowStepTutorial goes on with
// kGoCombineThird.
void TutorialController::onPassStep3200() {
  saveStep(kGoCombineThird);
  HideAllStep();
  game().HideCheckInSevenDay();
  game().DestroyCheckInSevenDay();
  ShowStepTutorial();
}

}  // namespace vorn
