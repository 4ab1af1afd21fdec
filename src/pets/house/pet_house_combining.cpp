// Combining pets and guardians from their pieces, and the tutorial steps that hang on it.

#include <algorithm>

#include <fmt/format.h>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "net/http/service_helper.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_house_item.h"
#include "pets/house/pet_house_scroller.h"
#include "pets/house/pet_readiness.h"
#include "rewards/achievement_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

constexpr float kGuardianHelpDelay = 0.75f;

/// A combine that the tutorial asks for.
struct GuidedCombine {
  // The tutorial step at which the player is asked to combine; the table is searched by it.
  int step;
  /// Points at the reveal's close button; 0 for none.
  int revealStep;
  // Set when the reveal is closed, whether or not there was a reveal step in between.
  int nextStep;
  /// The next step is saved as a checkpoint, and begins at home.
  bool leavesHouse;
  // Logged when the server has accepted the combine; null logs nothing.
  const char* combinedEvent;
  // Logged when the reveal closes, without a null check, so each row needs one.
  const char* claimedEvent;
};

// Traced for the first row: the combine is made at 1200, the loaded reveal moves the tutorial to
// 1201, and closing it moves on to 1202, which is the step of the second row. Step 3400 has no
// reveal step, so the tutorial stays there until the reveal closes and then goes to 3500.
constexpr GuidedCombine kGuidedCombines[] = {
    {1200, 1201, 1202, false, nullptr, "newbie_b04_2_Claim_Hero1"},
    {1202, 1203, 1300, true, nullptr, "newbie_b04_3_Claim_Hero2"},
    {2001, 2002, 2003, false, nullptr, "newbie_b08_2_Claim_Hero3"},
    {2005, 2006, 2007, false, nullptr, "newbie_b08_3_Claim_Hero4"},
    {3400, 0, 3500, true, "tut_pet_summon", "tut_pet_summon_claim"},
};

// Null at a step that has no row, which the callers take to mean that the tutorial has nothing to
// do.
const GuidedCombine* guidedCombineAt(int step) {
  for (const GuidedCombine& guided : kGuidedCombines) {
    if (guided.step == step) return &guided;
  }
  return nullptr;
}

void hidePointer() {
  if (const Ref<TutorialController> tutorial = MainGameController::Instance().tutorialController.Get())
    tutorial->HideHand3();
}

void showCurrentStep() {
  if (const Ref<TutorialController> tutorial = MainGameController::Instance().tutorialController.Get()) {
    tutorial->ShowStepTutorial();
  }
}

// Must run while the step is still that of the combine. For a row that leaves the house, the next
// step is sent to the server here, although the local step moves on only when the reveal closes.
void reportGuidedCombine(int step) {
  const GuidedCombine* guided = guidedCombineAt(step);
  if (!guided) return;
  if (guided->combinedEvent) VornSDKController::Instance().LogEvent(guided->combinedEvent);
  if (guided->leavesHouse) ServiceHelper::Instance().UpdateStepTutorial({}, guided->nextStep);
  hidePointer();
}

// Keeps one record for each id. A known pet has its pointer replaced rather than its record
// changed, so whoever holds the old pointer sees the old values until it looks the pet up again by
// id.
void updateUserPet(const Shared<UserPet>& pet) {
  if (!GameUtilities::GetUserPetById(pet->Id)) return UserInfo::UserPets.push_back(pet);
  std::replace_if(
      UserInfo::UserPets.begin(), UserInfo::UserPets.end(),
      [&](const Shared<UserPet>& known) { return known->Id == pet->Id; }, pet);
}

// Only types 3, 4 and 5 have an achievement; other types count towards nothing.
void countAchievement(int petType) {
  if (petType == 5) AchievementHelper::UpdateQuest("achievement_red_pet", 1, -1);
  if (petType == 4) AchievementHelper::UpdateQuest("achievement_orange_pet", 1, -1);
  if (petType == 3) AchievementHelper::UpdateQuest("achievement_purple_pet", 1, -1);
}

}  // namespace

void PetHouseController::onClickSummonPet(int idPet) {
  ServiceHelper::Instance().Waited().OnUpgradePet(WhenAccepted(Bind(this, &PetHouseController::OnSummonPetComplete)),
                                                  "insert", idPet);
}

void PetHouseController::OnSummonPetComplete(const JsonMap& answer) {
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  const Shared<UserPet> pet = MakeShared<UserPet>(data.GetDictionary(ServerKey::PET));
  // The server combines only pets of the game's kinds, so one of no kind can only come of a garbled answer.
  if (!pet->PetMod) return GameUtilities::RefuseAnswer(fmt::format("a combined pet of no kind: {}", pet->Id));
  // Stored before the cards are redrawn, because a card looks up its record by id and would
  // otherwise still show the pet as not combined.
  updateUserPet(pet);
  // Neither way sorts again: the new pet keeps its place among the cards until showPets next runs.
  if (activeNewScroll) {
    optimizeScrollView->Reload();
  } else if (const Ref<PetHouseItem> card = GetSelectPetFrameById(pet->Id)) {
    card->RefreshUISummon();
  }

  // The house has to be back on screen before the tutorial goes on, because some rows then close
  // it again.
  Action<> onRevealClosed = Bind(this, &PetHouseController::onCallBackAfterShowNewPet);
  // The step is bound now, since showNewPetComplete may move it before the reveal closes. Looked
  // up at that point, 1201 would match no row and the tutorial would stop there.
  onRevealClosed += Bind(this, &PetHouseController::continueTutorialAfterReveal, TutorialState::STEP_TUTORIAL);
  reportGuidedCombine(TutorialState::STEP_TUTORIAL);

  // Stays on until showNewPetComplete or the next OnShow switches it off.
  gameObjectLockClick->SetActive(true);
  if (const JsonMap gift = data.GetDictionary(ServerKey::GIFT)) {
    GiftManager::Instance().ShowGiftReceive(gift, "pet_house", "", /*isAddGift=*/true);
  }
  MainGameController& game = MainGameController::Instance();
  game.ShowNewPet(pet->Id, onRevealClosed, Bind(this, &PetHouseController::showNewPetComplete));
  game.CheckNotifyPetHouse();
  countAchievement(pet->PetMod->Type);
  checkNotifyTabPet();
  SoundController::Instance().PlaySoundEffect(SoundConstant::SUMMON_NEW_PET);
}

// Hides the house once the reveal has loaded. The step is still that of the combine here, so the
// row can be found by it; this is also where it moves on to the reveal's step.
void PetHouseController::showNewPetComplete() {
  gameObjectLockClick->SetActive(false);
  SetActive(false);
  const GuidedCombine* guided = guidedCombineAt(TutorialState::STEP_TUTORIAL);
  if (!guided || guided->revealStep == 0) return;
  TutorialState::SetStep(guided->revealStep);
  showCurrentStep();
}

void PetHouseController::onCallBackAfterShowNewPet() { MainGameController::Instance().ShowPetHouse(TAB_PET); }

// Takes the step at which the combine was made, not the current one. A row that stays in the house
// shows its next step at once; one that leaves it waits until the house has closed.
void PetHouseController::continueTutorialAfterReveal(int stepOfCombine) {
  const GuidedCombine* guided = guidedCombineAt(stepOfCombine);
  if (!guided) return;
  VornSDKController::Instance().LogEvent(guided->claimedEvent);
  // Has to come before the close below: OnClickBtnClose refuses at 1202 and 3400, but lets 1300
  // and 3500 through.
  TutorialState::SetStep(guided->nextStep);
  if (!guided->leavesHouse) return showCurrentStep();
  hidePointer();
  // Queued before closing, because OnClose takes the waiting handlers and runs them.
  OnClosePetHouse += &showCurrentStep;
  OnClickBtnClose();
}

// Only hides the house, without OnClose, so handlers waiting in OnClosePetHouse stay there.
// Leaving the upgrade screen opens the guardians' tab again.
void PetHouseController::onSelectGuardianComplete(int id) {
  if (!PassesLevelGate(ServerKey::GUARDIAN)) return;
  MainGameController& game = MainGameController::Instance();
  game.ShowUpgradeGuardian(Bind(&game, &MainGameController::ShowPetHouse, TAB_GUARDIAN), id);
  SetActive(false);
}

// A guardian without a record is treated like one with too few pieces: no request is sent, and the
// player is offered the hunt instead.
void PetHouseController::onSummonGuardianHandle(int id) {
  const Shared<UserGuardian> guardian = GameUtilities::GetUserGuardianById(id);
  if (!guardian || guardian->Piece < PetReadiness::kGuardianPieces) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_material"),
                                                       Bind(this, &PetHouseController::goHunt), Localised("go_hunt"));
  }
  ServiceHelper::Instance().Waited().OnSummonGuardian(
      WhenAccepted(Bind(this, &PetHouseController::onSummonGuardianComplete)), id);
}

// The level gate comes first, so that a refused player stays in the house. The hunt is opened
// after the close, which brings up the home screen.
void PetHouseController::goHunt() {
  if (!PassesLevelGate(ServerKey::GUARDIAN)) return;
  OnClickBtnClose();
  MainGameController::Instance().ShowHuntGuardian();
}

// The record is updated first, as the cards, the red dots and the count of owned guardians are all
// worked out afterwards.
void PetHouseController::onSummonGuardianComplete(const JsonMap& answer) {
  GameUtilities::UpdateUserGuardian(MakeShared<UserGuardian>(answer.GetDictionary(ServerKey::DATA)));
  refreshGuardianCards();
  PopupController::Instance().ShowAlertBubble(Localised("summon_success"));
  MainGameController::Instance().CheckNotifyPetHouse();
  checkNotifyTabGuardian();
  // The new guardian is already counted, so exactly one means that this was the first; only then
  // does the help open.
  if (GameUtilities::GetNumGuardianOwned() != 1) return;
  Tweens::Delay(this, kGuardianHelpDelay, [] { MainGameController::Instance().ShowHelp("upgrade_guardian"); });
}

}  // namespace vorn
