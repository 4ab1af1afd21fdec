// The three guided stages: the way to the lobby, the line-up, and the explore gift between the second and the third.

#include "app/main_game_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/lobby/lobby_campaign_controller.h"
#include "campaign/map/campaign_controller.h"
#include "campaign/tutorial/tutorial_bubble.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_hand.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/game_config.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "home/home_controller.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

using namespace TutorialStep;

// Both orders are above the 200 of the town's mask, and the front is above the circle.
constexpr int kLiftedPortalFront = 210;
constexpr int kLiftedPortalCircle = 205;
constexpr int kUsualOrder = -1;

MainGameController& game() { return MainGameController::Instance(); }
Ref<PopupLineUp> lineUp() { return PopupController::Instance().popupLineUp.Get(); }
void logEvent(const char* name) { VornSDKController::Instance().LogEvent(name); }

/// Empty while it is not on screen.
Ref<LobbyCampaignController> lobby() {
  return game().campaignController.IsOpen() ? game().campaignController->lobbyCampaignController : nullptr;
}

}  // namespace

// The step changes in two stages. OnActionTutorial hides the hand and sets the lobby's step, and
// only OnActionTutorialComplete runs onLobbyReady, when there is a lobby to point into. Callers
// lower the building again in that second part.
void TutorialController::pointAtCampaign(int stepInLobby, Step onLobbyReady, const std::string& caption) {
  const Ref<HomeController> town = game().homeController.Get();
  liftBuilding(town->TransformCampaign(), kLiftedOrder, caption);
  town->ChangeLayerCampaign(kLiftedPortalFront, kLiftedPortalCircle);
  HomeState::OnActionTutorial += Bind(this, [this, stepInLobby] {
    HideHand3();
    SetStep(stepInLobby);
  });
  hook(HomeState::OnActionTutorialComplete, onLobbyReady);
}

// Undoes pointAtCampaign: the portal gets its usual order back and the building loses the canvas
// that lifted it.
void TutorialController::lowerCampaign() {
  game().homeController->ChangeLayerCampaign(kUsualOrder, kUsualOrder);
  lowerBuilding(game().homeController->TransformCampaign());
}

// Goes to the lobby without asking for a tap. Input is blocked until the opening is complete, and
// the handlers are attached before CallShowCampaign so that a completion raised during the call is
// not missed.
void TutorialController::openCampaign(Step onLobbyReady) {
  imageBlockAction->SetActive(true);
  HideHand3();
  HomeState::OnActionTutorialComplete += Bind(imageBlockAction, &Node::SetActive, false);
  hook(HomeState::OnActionTutorialComplete, onLobbyReady);
  game().homeController->CallShowCampaign();
}

// Does nothing while the lobby is closed.
void TutorialController::pointAtStart(const std::string& caption) {
  if (lobby()) pointAt(lobby()->TransformButtonStart(), caption);
}

// A pet is in the team already when the last run ended before its checkpoint was stored.
void TutorialController::pointAtListedPet(int petId, Step onChosen, const std::string& caption) {
  // A pet that already has a view in the team needs no tap, so the next step runs at once, inside
  // this call.
  if (lineUp()->GetTransformPetViewById(petId)) return (this->*onChosen)();
  pointAt(lineUp()->GetTransformPetSupportById(petId), caption, {}, {lineUp()->TransformTeam()});
  // Assigned rather than added, so the handler of the previous pet does not run again when this
  // one is chosen.
  PopupLineUp::OnChosePet = Bind(this, onChosen);
}

// Clearing OnChosePet first keeps a later change of the team from starting the picking steps
// again.
void TutorialController::pointAtOkay(Step onAccepted) {
  PopupLineUp::OnChosePet.Clear();
  pointAt(lineUp()->TransformButtonOkay(), "tut_fight");
  hook(PopupLineUp::OnActionOkay, onAccepted);
}

// The first stage.

void TutorialController::onShowStep13() {
  pointAtCampaign(kStartFirstStage, &TutorialController::onPassStep13, "tut_go_campaign");
}

void TutorialController::onPassStep13() {
  logEvent("tut_adventure_menu");
  lowerCampaign();
  onShowStep14();
}

// The fight left the settings empty, so they are filled here and saved. The clone keeps later
// changes to the player's settings out of the shared config.
void TutorialController::onShowStep14() {
  pointAtStart("tut_start_first");
  UserInfo::Setting = GameConfig::TutorialConfig().GetDictionary("setting_step_15").Clone();
  GameUtilities::SaveSetting();
  hook(LobbyCampaignController::OnShowTeam, &TutorialController::onPassStep14);
}

void TutorialController::onPassStep14() {
  logEvent("tut_adventure_start");
  SetStep(kPickFirst);
  onShowStep1500();
}

// The dialog is shown before the hand is placed, because pointAtListedPet may call onPassStep1500
// at once, and that turns the same dialog to the second pet. If the line-up's check already
// passes, the picking is skipped and onPassStep1501 hides the dialog again.
void TutorialController::onShowStep1500() {
  showDialog(goStep1500, lineUp()->GetTransformPetSupportById(FIRST_PET),
             {lineUp()->GetTransformPetSupportById(SECOND_PET), lineUp()->TransformTeam()});
  if (lineUp()->CheckTrueLogicTutorial()) return onPassStep1501();
  pointAtListedPet(FIRST_PET, &TutorialController::onPassStep1500);
}

void TutorialController::onPassStep1500() {
  SetStep(kPickSecond);
  // The dialog is still open, so only its button changes. Left on the first pet's entry, it would
  // close as soon as that entry was hidden.
  goStep1500->Get<TutorialBubble>()->About(lineUp()->GetTransformPetSupportById(SECOND_PET),
                                           {lineUp()->TransformTeam()});
  pointAtListedPet(SECOND_PET, &TutorialController::onPassStep1501);
}

void TutorialController::onPassStep1501() {
  goStep1500->SetActive(false);
  SetStep(kFightFirstStage);
  pointAtOkay(&TutorialController::onPassStep1502);
}

void TutorialController::onPassStep1502() {
  logEvent("tut_adventure_gameplay_start");
  HideHand3();
}

// A lost first stage leads back to the lobby and to onShowStep14, so the settings are filled again
// and the line-up goes through the same checks.
void TutorialController::Step15Lose() { game().tutorialController->openCampaign(&TutorialController::onShowStep14); }

// The second stage, and the gift after it.

void TutorialController::onShowStep16() {
  // The lobby is opened for the player. Once it is ready the hand points at its start button, and
  // OnShowTeam then leads to the line-up's button.
  openCampaign(&TutorialController::pointAtSecondStage);
  hook(LobbyCampaignController::OnShowTeam, &TutorialController::onPassStep16);
}

void TutorialController::pointAtSecondStage() { pointAtStart("tut_start_second"); }

// No pets are picked for this stage; the hand goes straight to the button that accepts the team.
void TutorialController::onPassStep16() {
  SetStep(kFightSecondStage);
  pointAtOkay(&TutorialController::HideHand3);
}

void TutorialController::Step17Lose() { game().tutorialController->onShowStep16(); }

// The same way into the lobby serves the gift; the hand and the dialog are placed only when the
// lobby is ready.
void TutorialController::onShowStep18() { openCampaign(&TutorialController::pointAtExploreGift); }

void TutorialController::pointAtExploreGift() {
  pointAt(lobby()->TransformButtonCampaignGift());
  showDialog(goStep11, lobby()->TransformButtonCampaignGift());
}

// The third stage.

void TutorialController::onShowStep3800() {
  // Reached from both kEquipped and kGoThirdStage.
  pointAtCampaign(kStartThirdStage, &TutorialController::onPassStep3800, "tut_go_third");
}

void TutorialController::onPassStep3800() {
  logEvent("tut_adventure_menu");
  lowerCampaign();
  pointAtStart("tut_start_third");
  hook(LobbyCampaignController::OnShowTeam, &TutorialController::onShowStep3901);
}

// Each pick sets its step and passes the next one as the follow-up. When both pets are in the team
// already, the calls run through onShowStep3902 and onShowStep3903 to the accept button without a
// tap.
void TutorialController::onShowStep3901() {
  SetStep(kPickFourth);
  pointAtListedPet(PET_4TH, &TutorialController::onShowStep3902, "tut_pick_fourth");
}

void TutorialController::onShowStep3902() {
  SetStep(kPickFifth);
  pointAtListedPet(PET_5TH, &TutorialController::onShowStep3903, "tut_pick_fifth");
}

// kTeamPicked lasts only for this call, as onPassStep4200 sets kConfirmTeam straight away.
void TutorialController::onShowStep3903() {
  SetStep(kTeamPicked);
  onPassStep4200();
}

void TutorialController::onPassStep4200() {
  SetStep(kConfirmTeam);
  pointAtOkay(&TutorialController::onPassStep4300);
}

void TutorialController::onPassStep4300() {
  // The checkpoint goes to the service only when the team is accepted. A player who quits during
  // the fight comes back to onShowStep4400, while one who quits earlier has the picks to go
  // through again.
  saveStep(kFightThirdStage);
  HideHand3();
}

// The way back to the third stage after a restart: the building is pointed at again, but the
// picking steps are left out.
void TutorialController::onShowStep4400() {
  pointAtCampaign(kRestartThirdStage, &TutorialController::onPassStep4400, "tut_go_third");
}

void TutorialController::onPassStep4400() {
  lowerCampaign();
  onShowStep4500();
}

// Shared by the restart and by a lost fight, which reaches it through openCampaign without lifting
// the building.
void TutorialController::onShowStep4500() {
  pointAtStart("tut_start_third");
  hook(LobbyCampaignController::OnShowTeam, &TutorialController::onPassStep4500);
}

void TutorialController::onPassStep4500() {
  SetStep(kRefightThirdStage);
  pointAtOkay(&TutorialController::HideHand3);
}

void TutorialController::Step4600Lose() {
  game().tutorialController->openCampaign(&TutorialController::onShowStep4500);
}

}  // namespace vorn
