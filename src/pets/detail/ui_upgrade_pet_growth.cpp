// The pet detail's upgrade tab, stat panel, skills and element soul.

#include <cmath>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/pet_branch.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"
#include "engine/scene/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/evolve_pet_manager.h"
#include "pets/detail/pet_offers.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/skill_icons.h"
#include "pets/tooltips/tooltip_branch_soul_controller.h"
#include "ui/lists/hold_button_event.h"
#include "ui/widgets/evolve_sprite.h"
#include "ui/widgets/scale_effects.h"

namespace vorn {
namespace {

constexpr Color kAffordable = Color::FromRgb(0xffffcc);
constexpr Color kTooDear = Color::FromRgb(0xff0000);
// The third quick tap brings the hint: the first two raise the count to 2, and the next one finds
// it there.
constexpr int kQuickTapsBeforeHint = 2;
// Counted from the latest tap, since each counted tap restarts the wait.
constexpr float kQuickTapSeconds = 2.5f;
// Only the hold handler checks this tutorial step, so a plain tap is not held back by it.
constexpr int kStepWithoutHold = 23;
/// The skill tooltip stands this far from the screen's middle toward its skill.
constexpr float kTooltipPull = 0.6f;

// Ties an element to the name of its row in the stat panel. The name has to match a child of
// transContentInfo, because the row is found by it.
struct ResistRow {
  const char* element;
  const char* name;
};

constexpr ResistRow kResistRows[] = {
    {PetBranch::Fire, "infoResistFire"},       {PetBranch::Earth, "infoResistEarth"},
    {PetBranch::Thunder, "infoResistThunder"}, {PetBranch::Water, "infoResistWater"},
    {PetBranch::Light, "infoResistLight"},     {PetBranch::Dark, "infoResistDark"},
};

// A stock equal to the cost counts as enough.
void showCost(const Ref<Text>& text, int cost, int64_t stock) {
  text->SetText(std::to_string(cost));
  text->SetColor(stock < cost ? kTooDear : kAffordable);
}

// Shared by the tap and the hold, so that both stop at the same tutorial steps.
bool tutorialBlocksLevelUp() {
  return TutorialState::CheckBlockByTutorial(DetailStep::kOpenEquipment, DetailStep::kSecondOpenEquipment,
                                             DetailStep::kSecondAutoWear);
}

// Follows the skill only sideways: a holder at world x 5 puts the tooltip at x 3, with y always 0.
// Without a main camera the position is the origin.
Vec2 skillTooltipPosition(const Ref<Node>& holder) {
  const Ref<Camera> camera = Camera::Main();
  return camera ? Vec2{camera->ScreenToWorld(holder->ScreenPosition()).x * kTooltipPull, 0} : Vec2{};
}

}  // namespace

// The other tabs are hidden before this one is shown, as hideAllTabs would otherwise hide it too.
void UIUpgradePetManager::initUpgradePetTab() {
  showInfoUser();
  hideAllTabs();
  transUpgradeTab->SetActive(true);
  showEvolveMarks();
  showLevelAndStats();
  showHub();
}

void UIUpgradePetManager::showEvolveMarks() {
  transEvolutionIcon->ShowNumber(logic().CurrentPetEvolve().Value(), logic().iconEvolutionSprite, false,
                                 DataUpgradeConfig::GetMaxEvolveByType(logic().petMod->Type), false);
}

void UIUpgradePetManager::showLevelAndStats() {
  const UpgradePetManager& pet = logic();
  // Below the top level the text carries the level at which the pet can evolve, as in "12/20"; at
  // the top level it is the bare number.
  const std::string goal = pet.IsMaxLevel() ? "" : fmt::format("/{}", pet.GetLevelToEvolve());
  txtLevel->SetText(std::to_string(pet.CurrentPetLevel().Value()) + goal);
  txtForge->SetText(std::to_string(pet.GetValuePetForge()));
  txtBlood->SetText(std::to_string(pet.GetValuePetBlood()));
  txtDamage->SetText(std::to_string(pet.GetValuePetDamage()));
  txtShield->SetText(fmt::to_string(pet.GetValuePetArmor()));
  txtCrit->SetText(fmt::to_string(pet.GetValuePetCritical()));
}

// Picks one of four hubs, and the order of the tests matters. A pet shown without being owned gets
// its own hub whatever its level, and the top level is tested before evolution. Costs and the
// upgrade dot are worked out only when the upgrade hub is the one shown.
void UIUpgradePetManager::showHub() {
  Ref<Node> shown = transUpgradeHub;
  if (isNotPetMode) {
    shown = transNotOwnedHub;
  } else if (logic().IsMaxLevel()) {
    shown = transMaxLevelHub;
  } else if (logic().CheckCanEvolve()) {
    shown = transEvolutionHub;
    ShowNotifyEvolveButton(logic().CheckNotifyEvolveButton());
  } else {
    showCosts();
    ShowNotifyUpgradeButton(logic().CheckNotifyUpgradeButton());
  }
  // Setting all four here leaves exactly the chosen one active, whichever was shown before.
  for (const Ref<Node>& hub : {transNotOwnedHub, transMaxLevelHub, transEvolutionHub, transUpgradeHub}) {
    hub->SetActive(hub == shown);
  }
}

void UIUpgradePetManager::showCosts() {
  showCost(txtGold, logic().GetRequiredGoldUpgrade(), UserInfo::Gold.Value());
  showCost(txtStone, logic().GetRequiredStoneUpgrade(), logic().GetMyStone());
  imgStone->SetSprite(logic().GetStoneSpriteByBranch(logic().CurrentPetBranch()));
}

// Not a silent test: it shows the reason for a refusal in a bubble. The top level comes first, so
// a pet that is finished is not said to lack material.
bool UIUpgradePetManager::checkCanLevelUp() const {
  if (logic().IsMaxLevel()) {
    ShowBubble("is_max_level");
  } else if (!logic().CheckEnoughMarterialUpgrade()) {
    ShowBubble("not_enough_material");
  } else {
    return true;
  }
  return false;
}

// The tutorial is tested first, so a blocked tap shows no bubble about level or material. The tap
// that brings the hint still raises the level; it only starts the count again from 0.
void UIUpgradePetManager::OnUpgradeClick() {
  if (tutorialBlocksLevelUp() || !checkCanLevelUp()) return;
  if (clickCount >= kQuickTapsBeforeHint) {
    ShowBubble("hold_button_upgrade_quickly");
    forgetClicks();
  } else {
    ++clickCount;
    // Stops the running wait, which would otherwise clear the count too early, 2.5 seconds after
    // an older tap.
    clickReset.Stop();
    clickReset = StartRoutine(forgetClicksLater());
  }
  logic().DoUpgradeLevelPet();
}

void UIUpgradePetManager::OnUpgradeHoldClick() {
  if (TutorialState::CheckBlockByTutorial(kStepWithoutHold) || tutorialBlocksLevelUp() || !checkCanLevelUp()) return;
  // The player has found the hold, so the taps counted toward the hint are dropped.
  forgetClicks();
  logic().DoUpgradeLevelMaxPet();
}

void UIUpgradePetManager::forgetClicks() {
  clickReset.Stop();
  clickCount = 0;
}

// Clears the count directly and does not call forgetClicks, which would stop the very routine that
// is running.
Routine UIUpgradePetManager::forgetClicksLater() {
  co_await Seconds(kQuickTapSeconds);
  clickCount = 0;
}

// The hub is chosen again because the new level may be the one that allows evolving or the last
// one. The texts are set even when the tab is out of sight; only the effects need it active in the
// tree.
void UIUpgradePetManager::onUpgradeLevelPetComplete() {
  showHub();
  showEvolveMarks();
  showLevelAndStats();
  if (ActiveInTree()) {
    txtLevel->GetComponent<EffectScale>()->RunEffect();
    txtForge->GetComponent<EffectScale>()->RunEffect();
    Replay(transEffectLevel);
  }
  ShowInfoPetPanel();
  logic().AddPetChangedData(curIDPet);
}

void UIUpgradePetManager::OnEvolveClick() {
  if (!logic().CheckCanEvolve()) return;
  if (TutorialState::CheckBlockByTutorial(DetailStep::kSecondOpenEquipment, DetailStep::kSecondAutoWear)) return;
  // While the evolve window is open, the back action closes that window. It is added, along with
  // the handler on OnClose, before the window is shown.
  AddActionBack(Bind(evolveManager, &EvolvePetManager::OnCloseEvolve));
  EvolvePetManager::OnClose += Bind(this, &UIUpgradePetManager::onCbCloseEvolve);
  evolveManager->OnShowEvolve();
  PlayButtonSound();
}

// Undoes what OnEvolveClick set up. The removal binds the same object and method as the addition,
// so that the two match, and the detail's own back action is then added again.
void UIUpgradePetManager::onCbCloseEvolve() {
  removeActionBack(Bind(evolveManager, &EvolvePetManager::OnCloseEvolve));
  AddBackAction();
}

void UIUpgradePetManager::OnButtonInfoPetClick() {
  if (InDetailTutorial()) return;
  PlayButtonSound();
  transInfoPet->SetActive(!transInfoPet->ActiveSelf());
  ShowInfoPetPanel();
}

// Called after each change to the pet's stats, so it returns at once while the panel is closed.
// OnButtonInfoPetClick toggles the panel before the call, which fills it on opening only.
void UIUpgradePetManager::ShowInfoPetPanel() {
  if (!transInfoPet->ActiveSelf()) return;
  const UpgradePetManager& pet = logic();
  showStatRow("infoHeart", std::to_string(pet.GetValuePetBlood()));
  showStatRow("infoDamage", std::to_string(pet.GetValuePetDamage()));
  showStatRow("infoArmor", fmt::to_string(pet.GetValuePetArmor()));
  showStatRow("infoCrit", fmt::format("{}%", pet.GetValuePetCritical()));
  showStatRow("infoReduceDamage", fmt::format("{}%", damageReduction()));
  showStatRow("infoPenetration", fmt::format("{}%", pet.GetValuePetArmorPenetration()));
  // A sum of grown and bonus decimals, which would otherwise show every digit of the float.
  showStatRow("infoPointArmorPenetration",
              fmt::to_string(GameUtilities::TrimNumber(pet.GetValuePointArmorPenetration(), 2)));

  // The resistance rows are expected to be the last children: with 14 children and 6 such rows,
  // they start at index 8. The row of the pet's leading element moves there, ahead of the other
  // five. With fewer children than rows the index is negative and nothing moves.
  const int firstResistRow = transContentInfo->ChildCount() - static_cast<int>(std::size(kResistRows));
  for (const auto& [element, name] : kResistRows) {
    showStatRow(name, fmt::to_string(pet.GetValuePetResist(element)));
    const bool leads = element == pet.GetTypeResistByBrand() && firstResistRow >= 0;
    if (leads) transContentInfo->Find(name)->SetSiblingIndex(firstResistRow);
  }
}

// The first call for a row finds its text and keeps it in dicTextInfoUI, so later updates need no
// search by name.
void UIUpgradePetManager::showStatRow(const std::string& row, std::string value) {
  Ref<Text>& text = dicTextInfoUI[row];
  if (!text) text = transContentInfo->Find(row + "/txtValue")->Get<Text>();
  text->SetText(std::move(value));
}

/// Of the element soul and the equipment together, in per cent with two decimals at most.
float UIUpgradePetManager::damageReduction() const {
  const int soulLevel = UserInfo::LevelBranchSoul.GetInt(logic().CurrentPetBranch()).Value();
  const float bySoul = DataUpgradeConfig::GetConfigBranchSoul(soulLevel).GetFloat("reduce_damage") / 100;
  // The two reductions multiply and do not add. The soul's part is a reduction, while the pet's
  // value is the share of damage that still gets through: 10 per cent by the soul and a share of
  // 0.8 give 1 - 0.9 * 0.8 = 0.28, shown as 28.
  const float reduction = 1 - (1 - bySoul) * logic().GetValuePetReduceDamage();
  return std::nearbyint(reduction * 100 * 100) / 100;
}

// Each button carries its slot, counted from 1, as the argument that both its tap and its hold
// hand back, so one handler serves all the buttons.
void UIUpgradePetManager::bindSkills() {
  const auto upgrade = [this](bool isHold) {
    return Bind(this,
                [this, isHold](const JsonValue& slot) { logic().OnUpgradeSkillHandle(slot.ToInt().Value(), isHold); });
  };
  int slot = 0;
  for (const Ref<HoldButtonEvent>& button : btnUpgradeSkills) {
    button->AddEventListener(upgrade(false), upgrade(true), {}, ++slot);
  }
}

// Slots count from 1 and the lists from 0, hence the subtraction.
void UIUpgradePetManager::showSkills() {
  for (int slot = 1; slot <= UpgradePetManager::kSkillSlots; ++slot) {
    logic().LoadImageSkill(listRawImgSkill.at(slot - 1), slot);
    logic().CheckNotifySkill(slot);
  }
  showSkillLevels(logic().petUser);
}

// Rows must stand in slot order, since the slot is only counted along and not read from the row.
void UIUpgradePetManager::showSkillLevels(const Shared<UserPet>& pet) {
  int slot = 0;
  for (const Ref<Node>& row : transSkills) {
    row->FindDeep("txtSkillLevel")
        ->Get<Text>()
        ->SetText(std::to_string(GameUtilities::GetLevelSkillUserPet(pet, ++slot)));
  }
}

// Shows or hides the whole upgrade button of the skill, not a dot on it. The index is a slot, from
// 1.
void UIUpgradePetManager::ShowNotifySkill(int index, bool isShow) { btnUpgradeSkills.at(index - 1)->SetActive(isShow); }

void UIUpgradePetManager::UpdateUILevelSkill(const Shared<UserPet>& pet, int index) {
  showSkillLevels(pet);
  Replay(transSkills.at(index - 1)->Find("Effect"));
  Replay(transEffectUpgradeSkill);
}

// The row counts from 0, unlike the slots elsewhere: row 0 opens slot 1.
void UIUpgradePetManager::OnClickShowSkill(int row) {
  if (InDetailTutorial()) return;
  const int slot = row + 1;
  MainGameController::Instance().ShowTooltipSkill(
      SkillIcons::SkillIdOf(curIDPet, slot), SkillIcons::NameOf(curIDPet, slot), false, curIDPet,
      GameUtilities::GetLevelSkillUserPet(logic().petUser, slot),
      Bind(&logic(), &UpgradePetManager::OnUpgradeSkillHandle), skillTooltipPosition(transSkills.at(row)->Parent()));
  PlayButtonSound();
}

void UIUpgradePetManager::showBranchSoul() {
  const std::string& element = logic().CurrentPetBranch();
  const ClampedInt level = UserInfo::LevelBranchSoul.GetInt(element);
  const int points = UserInfo::BranchSoul.GetInt(element).Value();
  // The price is that of the level to be reached, so a soul at level 4 asks for level 5. When
  // there is no such level, the quantity text shows the points alone, without a goal.
  const SoulPrice next = SoulPrice::Of((level + 1).Value());
  imgBranchSoulLevel->SetSprite(logic().GetSpriteBranchSoul(element));
  imgBranchSoulIcon->SetSprite(logic().GetSpriteBranchSoulIcon());
  txtBranchSoulLevel->SetText(fmt::format("{}", level));
  txtBranchSoulQuantity->SetText(next.exists ? SoulPointsText(points, next.points) : std::to_string(points));
  CheckShowButtonBranchSoul();
}

// The button appears only when points, gold and elixir all suffice. The test for existence is
// essential: a level that does not exist has prices of 0, which any stock would meet.
void UIUpgradePetManager::CheckShowButtonBranchSoul() {
  const std::string& element = logic().CurrentPetBranch();
  const SoulPrice next = SoulPrice::Of((UserInfo::LevelBranchSoul.GetInt(element) + 1).Value());
  btnUpgradeBranchSoul->SetActive(next.exists && UserInfo::BranchSoul.GetInt(element) >= next.points &&
                                  UserInfo::Gold >= next.gold && UserInfo::Elixir >= next.elixir);
}

// The tab and the tooltip both show the soul, so both are brought up to date after a raise.
void UIUpgradePetManager::OnUpdateAfterUpBranchsoul() {
  showBranchSoul();
  tooltipBranchSoul->UpdateUITooltip();
}

void UIUpgradePetManager::onClickInfoBranchSoul() {
  if (!InTutorial()) tooltipBranchSoul->InitData(logic().CurrentPetBranch());
}

void UIUpgradePetManager::onClickUpgradeBranchSoul() { logic().OnUpgradeBranchSoulHandle(); }

}  // namespace vorn
