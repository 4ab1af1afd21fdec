// Two pulls on the summon screen, and the two pets that their pieces make.

#include "app/main_game_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_bubble.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "engine/anim/skeleton.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "home/home_controller.h"
#include "pets/house/new_pet_layout.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_house_item.h"
#include "pets/summon/summon_pet_manager.h"

namespace vorn {
namespace {

using namespace TutorialStep;

// From this ratio upwards the town is scrolled to kTownScroll before the summon building is
// pointed at. A ratio of 0.75 scrolls, 0.6 does not.
constexpr float kSquarishScreenRatio = 0.7f;
constexpr float kTownScroll = -100;
constexpr int kSummonOrder = 11;
constexpr int kLiftedSummonOrder = 211;
constexpr float kAdmirePause = 1.5f;
constexpr float kFirstCardPause = 0.1f;

MainGameController& game() { return MainGameController::Instance(); }

/// The building's picture and name plate sort by themselves.
void sortSummonParts(int order) {
  const Ref<Node> building = game().homeController->TransformSummon();
  building->GetInChildren<Skeleton>(true)->SetSortingOrder(order);
  // The name plate stays one above the picture: 212 over 211 while lifted, 12 over 11 at rest.
  building->Parent()->Find("Frame")->Get<Canvas>()->SetSortingOrder(order + 1);
}

// Needs both signs: the card's summon button is hidden and the player owns the pet. A missing card
// counts as not combined.
bool isCombined(const Ref<PetHouseItem>& card) {
  return card && !card->TransformSummon()->ActiveSelf() && GameUtilities::CheckHavePet(card->petId);
}

}  // namespace

void TutorialController::showFirstSummon() {
  const auto onStart = [this] {
    // Undoes the mirroring that onShowStep1091 gave the hand for the building, before the hand
    // points at anything on the summon screen.
    goHand_3->SetScale(1);
    SetStep(kFirstPull);
  };
  onShowStep1091(Bind(this, onStart), Bind(this, &TutorialController::onShowStep1092));
}

// Passes no start action, so the current step is left as it is, and one pull leads straight out of
// the summon screen.
void TutorialController::resumeSecondSummon() { onShowStep1091({}, Bind(this, &TutorialController::onShowStep1093)); }

// Shared by the first visit and the resumed one. `onStart` runs when the summon screen starts,
// along with onPassStep1091; `onDone` runs on its OnComplete and shows the pull button.
void TutorialController::onShowStep1091(const Action<>& onStart, const Action<>& onDone) {
  const Ref<HomeController> town = game().homeController.Get();
  if (GameStatic::ScaleRatio >= kSquarishScreenRatio) town->SetScrollHomePosition(kTownScroll);
  goHand_3->SetScale({-1, 1});
  handFocus->SetScale(scaleHand);
  liftBuilding(town->TransformSummon(), kLiftedSummonOrder);
  sortSummonParts(kLiftedSummonOrder);
  showDialog(goStep1901, town->TransformSummon());
  SummonPetManager::OnStart += onStart;
  hook(SummonPetManager::OnStart, &TutorialController::onPassStep1091);
  SummonPetManager::OnComplete += onDone;
}

void TutorialController::onPassStep1091() {
  lowerBuilding(game().homeController->TransformSummon());
  sortSummonParts(kSummonOrder);
  Log::Debug("onPassStep1091");
  HideAllStep();
  // Blocks taps while the summon screen is still opening; pointAtPull releases them.
  imageBlockAction->SetActive(true);
}

void TutorialController::pointAtPull() {
  imageBlockAction->SetActive(false);
  pointAt(game().SummonPet->GetTransformButtonReceiveSummon3(), "tut_pull");
  // The hand goes as soon as a pull is sent, while the result is awaited through
  // OnActionSummonComplete.
  hook(SummonPetManager::OnActionSummon, &TutorialController::HideHand3);
}

void TutorialController::onShowStep1092() {
  pointAtPull();
  hook(SummonPetManager::OnActionSummonComplete, &TutorialController::onShowStep1904);
}

void TutorialController::onShowStep1904() {
  pointAt(game().SummonPet->GetTransformButtonContinueSummon(), "tut_pull_again",
          {game().SummonPet->GetTransformSummonedCard()});
  // Assigned, not added: it replaces onShowStep1904, which would otherwise run again after the
  // second pull and ask for a third.
  SummonPetManager::OnActionSummonComplete = Bind(this, &TutorialController::delaySummon1094);
}

void TutorialController::delaySummon1094() {
  afterPause(kAdmirePause, Bind(this, [this] {
               // The summon screen has to be left first, since the next step lifts a building in
               // the town.
               leaveSummon();
               onShowStep11();
             }));
}

void TutorialController::onShowStep1093() {
  pointAtPull();
  // Registered ahead of onShowStep11 so that the town is back before its pet house is lifted.
  hook(SummonPetManager::OnActionSummonComplete, &TutorialController::leaveSummon);
  hook(SummonPetManager::OnActionSummonComplete, &TutorialController::onShowStep11);
}

void TutorialController::leaveSummon() {
  game().SummonPet->CallCloseSummon();
  game().ShowHome();
}

void TutorialController::onShowStep11() {
  // Drops the handlers of the guided pulls, or a later ordinary pull would send the player back
  // here. This clears every listener of the event, not just the tutorial's.
  SummonPetManager::OnActionSummonComplete.Clear();
  handFocus->SetScale(scaleHand);
  liftBuilding(game().homeController->TransformPetHouse(), kLiftedOrder, "tut_go_pet_house");
  hook(HomeState::OnActionTutorialComplete, &TutorialController::onPassStep11);
}

void TutorialController::onPassStep11() {
  leaveTownForPetHouse();
  onShowStep12();
}

void TutorialController::leaveTownForPetHouse() {
  VornSDKController::Instance().LogEvent("tut_pet_menu");
  HideHand3();
  lowerBuilding(game().homeController->TransformPetHouse());
}

void TutorialController::onShowStep12() {
  // Set before the cards are looked at; pointAtFirstCombine moves on to kCombineSecond if the
  // first pet turns out to be combined.
  SetStep(kCombineFirst);
  goStep1200->SetActive(true);
  afterPause(kFirstCardPause, Bind(this, &TutorialController::pointAtFirstCombine));
}

// The dialog speaks of the first combine, and goes with its button.
void TutorialController::pointAtFirstCombine() {
  // The button is handed to the dialog so that they go together. With the first pet combined and
  // the second not, the step becomes kCombineSecond and the dialog follows the second card's
  // button.
  if (!isCombined(cardOf(FIRST_PET))) return goStep1200->Get<TutorialBubble>()->About(pointAtCombine(FIRST_PET, {}));
  SetStep(kCombineSecond);
  if (!isCombined(cardOf(SECOND_PET))) return goStep1200->Get<TutorialBubble>()->About(pointAtCombine(SECOND_PET, {}));

  // Both were combined in a run whose checkpoint never arrived.
  goStep1200->SetActive(false);
  // Saved before ShowStepTutorial, which goes by the current step and would otherwise return to
  // the combines.
  saveStep(kGoCampaign);
  game().petHouseController->OnClickBtnClose();
  ShowStepTutorial();
}

void TutorialController::onShowStep1201() {
  goStep1200->SetActive(false);
  pointAt(game().NewPet->TransformClose());
}

void TutorialController::onShowStep1202() {
  afterPause(kCardPause, Bind(this, [this] { pointAtCombine(SECOND_PET, "tut_combine_second"); }));
}

// Null when the pet house is not there or has no such card, so callers must check.
Ref<PetHouseItem> TutorialController::cardOf(int petId) {
  return game().petHouseController ? game().petHouseController->GetSelectPetFrameById(petId) : nullptr;
}

Ref<Node> TutorialController::pointAtCombine(int petId, const std::string& caption) {
  const Ref<PetHouseItem> card = cardOf(petId);
  // Leaves the hand and caption untouched when there is no card to point at.
  if (!card) return nullptr;
  pointAt(card->TransformSummon(), caption);
  return card->TransformSummon();
}

}  // namespace vorn
