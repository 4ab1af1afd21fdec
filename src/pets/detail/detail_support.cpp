/*
 * Supports the request cycle of the pet detail screen: a panel calls BeginUpgrade just before it
 * sends, unwraps the reply with TakeAnswer and then lets RefreshCounters redraw the top bar.
 */
#include "pets/detail/detail_support.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {

bool InTutorial() { return TutorialState::STEP_TUTORIAL > 0; }

bool InDetailTutorial() {
  using Step = DetailStep;
  // Lists the steps of DetailStep by hand, so a step added there has to be added here too.
  return TutorialState::CheckBlockByTutorial(Step::kLevelUp, Step::kOpenEquipment, Step::kAutoWear,
                                             Step::kSecondLevelUp, Step::kSecondOpenEquipment, Step::kSecondAutoWear);
}

JsonMap TakeAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Callers test the returned map as a condition, so any code other than 1 takes them down their
  // refusal path.
  return answer.GetInt(ServerKey::CODE) == 1 ? answer : JsonMap();
}

void BeginUpgrade() {
  ServiceHelper::Instance().Waited();
  SoundController::Instance().PlaySoundEffect("Button_Heroes_Upgrade_2");
}

void RefreshCounters(std::initializer_list<Enums::InfoUserView> kinds) {
  const Ref<InfoUser> bar = MainGameController::Instance().infoUser.Get();
  if (!bar) return;
  for (const Enums::InfoUserView kind : kinds) bar->Refresh(kind);
}

// An element that matches no branch ends at StoneEvolve, so a new branch needs its own line here.
Enums::InfoUserView StoneCounterOf(std::string_view element) {
  using enum Enums::InfoUserView;
  if (element == PetBranch::Fire) return StoneFire;
  if (element == PetBranch::Earth) return StoneEarth;
  if (element == PetBranch::Thunder) return StoneThunder;
  if (element == PetBranch::Water) return StoneWater;
  if (element == PetBranch::Light) return StoneLight;
  if (element == PetBranch::Dark) return StoneDark;
  return StoneEvolve;
}

void ShowBubble(std::string_view textKey) { PopupController::Instance().ShowAlertBubble(Localised(textKey)); }

// The effect ends up active whatever its state was, so one that was hidden plays too.
void Replay(const Ref<Node>& effect) {
  effect->SetActive(false);
  effect->SetActive(true);
}

}  // namespace vorn
