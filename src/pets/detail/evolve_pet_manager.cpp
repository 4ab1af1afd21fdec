/*
 * Shows the gains and the price of a pet's next evolution and carries it out once the server
 * agrees. OnShowEvolve fills the panel from the pet held by UpgradePetManager, and showCosts
 * decides whether the button may send. On an accepted answer, applyEvolution changes the local
 * pet, the rest of the screen is redrawn and the panel closes. Stats and price are looked up by
 * the pet's current stage, so whatever needs the old stage has to run before it is raised.
 */
#include "pets/detail/evolve_pet_manager.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "ui/widgets/evolve_sprite.h"
#include "ui/widgets/scale_effects.h"

namespace vorn {

REGISTER_COMPONENT(EvolvePetManager)

namespace {

constexpr float kClosedScale = 0.7f;
constexpr float kZoomSeconds = 0.25f;
constexpr Color kTooDear = Color::FromRgb(0xff0000);

UpgradePetManager& detail() { return UpgradePetManager::Kept(); }

// Looked up anew at each call, so after applyEvolution it gives the price of the following stage.
JsonMap price() { return DataUpgradeConfig::getRequiredUpgradeEvolve(detail().CurrentPetEvolve().Value()); }

// The second text is the total and not the gain: 1200 with a gain of 150 shows "1200" and "1350".
template <class Number>
void showRow(const Ref<Node>& row, Number current, int gain) {
  row->Find("txtCurrent")->Get<Text>()->SetText(fmt::to_string(current));
  row->Find("txtPlus")->Get<Text>()->SetText(fmt::to_string(current + gain));
}

}  // namespace

// The callbacks are static and outlive the panel, so they are emptied on reload; one left over
// could call into a screen that is gone.
void EvolvePetManager::DisposeEvent() {
  OnClose.Clear();
  OnShowEvolve_Tutorial.Clear();
}
ON_RELOAD(EvolvePetManager::DisposeEvent)

int EvolvePetManager::GetRequiredStoneUpgrade() { return price().GetInt(ServerKey::STONE).Value(); }
int EvolvePetManager::GetRequiredGoldUpgrade() { return price().GetInt(ServerKey::GOLD).Value(); }

void EvolvePetManager::OnShowEvolve() {
  SetActive(true);
  effectScale->RunZoomEffect(kClosedScale, 1, kZoomSeconds);
  showStats();
  transEvolutionIcon->ShowNumber(detail().CurrentPetEvolve().Value(), detail().iconEvolutionSprite, false,
                                 DataUpgradeConfig::GetMaxEvolveByType(detail().petMod->Type), true);
  showCosts();
  OnShowEvolve_Tutorial.Take()(btnUpgrade);
}

void EvolvePetManager::showStats() {
  const UpgradePetManager& pet = detail();
  showRow(transItemBlood, pet.GetValuePetBlood(), pet.GetValuePetBloodEvolvePlus());
  showRow(transItemDamage, pet.GetValuePetDamage(), pet.GetValuePetDamageEvolvePlus());
  showRow(transItemArmor, pet.GetValuePetArmor(), pet.GetValuePetArmorEvolvePlus());
  showRow(transItemResist, pet.GetValuePetResist(), pet.GetValuePetResistEvolvePlus());
}

// The exact price is enough: 30 stones pay for a price of 30. Each cost turns red on its own, but
// canEvolve needs both.
void EvolvePetManager::showCosts() {
  const bool hasStones = GameUtilities::GetUserStoneByType(StoneBranch::Evolve) >= GetRequiredStoneUpgrade();
  const bool hasGold = UserInfo::Gold >= GetRequiredGoldUpgrade();
  txtCostStone->SetText(std::to_string(GetRequiredStoneUpgrade()));
  txtCostStone->SetColor(hasStones ? Color::White() : kTooDear);
  txtCostGold->SetText(GameUtilities::ShortCutNumber(GetRequiredGoldUpgrade()));
  txtCostGold->SetColor(hasGold ? Color::White() : kTooDear);
  canEvolve = hasStones && hasGold;
}

// Relies on canEvolve as showCosts left it at the last opening, so the costs must be shown before
// a click can count.
void EvolvePetManager::OnEvolveButtonClick() {
  if (!canEvolve) return;
  BeginUpgrade();
  ServiceHelper::Instance().OnUpgradePet(Bind(this, &EvolvePetManager::OnEvolvePetComplete), "evolve",
                                         detail().curIDPet);
}

// A refusal leaves the pet unchanged and the panel open. After an acceptance, applyEvolution has
// to come before the redraws, which would otherwise show the old stage.
void EvolvePetManager::OnEvolvePetComplete(const std::string& result) {
  if (!TakeAnswer(result)) return;
  applyEvolution();
  RefreshCounters({Enums::InfoUserView::Gold, Enums::InfoUserView::StoneEvolve});
  detail().uiUpgradepet->initUpgradePetTab();
  detail().RecheckOffers();

  VornSDKController& analytics = VornSDKController::Instance();
  // The tutorial is told before OnCloseEvolve is called, because that method refuses to close
  // during this same step.
  if (TutorialState::STEP_TUTORIAL == DetailStep::kLevelUp) {
    analytics.LogEvent("newbie_b08_2_Update_pet_5005_level_30");
    if (const auto& tutorial = MainGameController::Instance().tutorialController) tutorial->OnPassStep22();
  }
  analytics.LogEventWithLevel("pet_evolve", {{"pet_name", detail().petMod->Name},
                                             {"pet_type", detail().CurrentPetBranch()},
                                             {"pet_max_level", detail().GetLevelToEvolve()}});
  OnCloseEvolve();
}

// The price and the gains are those of the stage that the pet leaves.
void EvolvePetManager::applyEvolution() {
  UpgradePetManager& pet = detail();
  pet.uiUpgradepet->ShowEffectAfterEvolve({{"hp", pet.GetValuePetBloodEvolvePlus()},
                                           {"damage", pet.GetValuePetDamageEvolvePlus()},
                                           {"armor", pet.GetValuePetArmorEvolvePlus()},
                                           {"resist", pet.GetValuePetResistEvolvePlus()}});
  pet.ResetCurUserPet();
  ++pet.petUser->Evolve;
  // Comes after Evolve is raised, so that the power is worked out for the new stage.
  pet.petUser->UpdatePowerValue();
}

// The sound plays even when the tutorial keeps the panel open. In that case OnClose is not used up
// and waits for the close that succeeds.
void EvolvePetManager::OnCloseEvolve() {
  PlayButtonSound();
  if (TutorialState::CheckBlockByTutorial(DetailStep::kLevelUp)) return;
  SetActive(false);
  effectScale->RunZoomEffect(1, kClosedScale, kZoomSeconds);
  OnClose.Take()();
}

}  // namespace vorn
