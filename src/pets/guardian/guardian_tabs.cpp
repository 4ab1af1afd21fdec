// The guardian screen's two tabs: the level with the active skills, and the passives.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/guardian_model.h"
#include "core/constants/log_event_key.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/guardian/guardian_price.h"
#include "pets/guardian/guardian_stats.h"
#include "pets/guardian/ug_evolve_guardian.h"
#include "pets/guardian/ug_item_skill.h"
#include "pets/guardian/upgrade_guardian_manager.h"
#include "pets/house/pet_readiness.h"
#include "pets/skill_icons.h"
#include "ui/lists/hold_button_event.h"
#include "ui/popup_controller.h"
#include "ui/widgets/evolve_sprite.h"

namespace vorn {
namespace {

using PetReadiness::getLevelSkillByID;

// One entry for each active skill. Its size also sets how many panels are filled, so activeSkills
// needs at least as many.
constexpr int kActiveSkillIcons[] = {1, 5};
constexpr float kDescriptionMargin = 50;
constexpr float kEffectSeconds = 2.5f;

// Switches the parent of the member, so that whatever shares that parent appears and disappears
// with it.
void showGroupOf(const Ref<Component>& member, bool shown) { member->GetNode()->Parent()->SetActive(shown); }

}  // namespace

void UpgradeGuardianManager::onShowTabUpgrade() {
  curTab = TAB_UPGRADE;
  transUpgreadeTab->SetActive(true);
  transSkillTab->SetActive(false);
  showTopBar();
  showLevel();
  for (int index = 0; index < std::ssize(kActiveSkillIcons); ++index) showActiveSkill(index);
}

void UpgradeGuardianManager::showLevel() {
  // Evolve counts from 0 and the icon from 1, so a new guardian shows 1 of 4 and one not owned
  // shows 0.
  EvolveIcon->ShowNumber(isHaveGuardian ? uGuardian->Evolve + 1 : 0, {}, false, kGuardianStages, /*centred=*/false);
  txtLevel->SetText(fmt::format("{} {}", Localised("level"), isHaveGuardian ? uGuardian->Level.Value() : 1));
  const bool mustEvolve = isHaveGuardian && PetReadiness::checkCanEvolveGuardian(*uGuardian);
  btnEvolve->SetActive(mustEvolve);
  // The order matters: without a guardian there is no uGuardian to read below, and a due evolution
  // is reported ahead of the maximum level. The price is shown only when none of the three
  // applies.
  if (!isHaveGuardian) return showMessage("not_owning_a_guardian_yet");
  if (mustEvolve) return showMessage("evolution_to_continue_upgrading");
  if (uGuardian->Level >= DataUpgradeConfig::LEVEL_MAX_GUARDIAN) return showMessage("is_max_level");
  showUIRequired();
}

// The counterpart of showMessage: each shows its own group and hides the other's, so the price and
// a message are never on show together.
void UpgradeGuardianManager::showUIRequired() {
  showGroupOf(btnUpgrade, true);
  showGroupOf(txtMaxLevel, false);
  const GuardianPrice price = GuardianPrice::OfLevel(*uGuardian);
  txtGold->SetText(GameUtilities::ShortCutNumber(price.gold.Value()));
  txtFruit->SetText(GameUtilities::ShortCutNumber(price.fruit.Value()));
}

void UpgradeGuardianManager::showMessage(const char* key) {
  showGroupOf(btnUpgrade, false);
  showGroupOf(txtMaxLevel, true);
  txtMaxLevel->SetText(Localised(key));
}

void UpgradeGuardianManager::showActiveSkill(int index) {
  const ActiveSkillPanel& panel = activeSkills.at(index);
  // A guardian that is not owned is shown at stage 0, so its skills can be read beforehand.
  const int stage = uGuardian ? uGuardian->Evolve : 0;
  panel.nameSkill->SetText(Localised(fmt::format("guardian_{}_skill_name_{}", curID, index + 1)));
  // Texts number the skills from 1 and the index starts at 0: guardian 3, index 0, stage 2 reads
  // guardian_3_skill_1_evol_2.
  panel.detailSkill->SetText(Localised(fmt::format("guardian_{}_skill_{}_evol_{}", curID, index + 1, stage)));
  // Measured after the text is set, since the preferred height depends on it; the margin leaves
  // room below.
  panel.rectTransContent->SetHeight(panel.detailSkill->PreferredHeight() + kDescriptionMargin);
  SkillIcons::Load(this, panel.iconSkill, panel.iconSkill->GetNode(), petId(), kActiveSkillIcons[index]);
  const Shared<GuardianModel> model = GameUtilities::GetGuardianModelById(curID);
  // The same cost is printed twice, so 80 reads 80/80; an unknown model gives 0/0.
  panel.txtCost->SetText(fmt::format("{0}/{0}", model ? model->GetCost(stage, index) : 0));
}

bool UpgradeGuardianManager::checkConditionUpgradeLevel() {
  // Needs an owned guardian, which holds because showLevel hides the button's group without one.
  // At the maximum it ends silently, before the sound and before a price is looked up for a level
  // that does not exist.
  if (uGuardian->Level >= DataUpgradeConfig::LEVEL_MAX_GUARDIAN) return false;
  PlayButtonSound();
  return GuardianPrice::OfLevel(*uGuardian).CheckAffordable(*uGuardian);
}

void UpgradeGuardianManager::upgradeLevel(bool toMax) {
  if (!checkConditionUpgradeLevel()) return;
  ServiceHelper::Instance().Waited().OnUpgradeLevelGuardian(
      WhenAccepted(Bind(this, &UpgradeGuardianManager::onUpgradeGuardianComplete)), curID, toMax ? 1 : 0);
}

void UpgradeGuardianManager::onUpgradeGuardianComplete(const JsonMap& answer) {
  const JsonMap data = answer.GetDictionary("data");
  // Taken from the answer rather than counted up, as one request with toMax can raise several
  // levels. It is stored before showLevel, which may now have to show the evolution or the maximum
  // instead of a price.
  uGuardian->Level = data.GetDictionary("info").GetInt("level");
  showLevel();
  // Switched off first, so that it starts over for each of several quick presses.
  transEffectUpgrade->SetActive(false);
  transEffectUpgrade->SetActive(true);
  GameExtension::Wait(this, kEffectSeconds, Bind(transEffectUpgrade, &Node::SetActive, false));

  const std::string& name = uGuardian->guardianModel->Name;
  finishUpgrade(data, LogEventKey::GUARDIAN_UPGRADE, fmt::format("{}_level{}", name, uGuardian->Level));
  VornSDKController::Instance().LogEventWithLevel(
      LogEventKey::GUARDIAN_UPGRADE_LEVEL, {{"guardian_name", name}, {"guardian_level", uGuardian->Level.Value()}});
}

void UpgradeGuardianManager::onClickUpgradeEvolve() {
  PlayButtonSound();
  EvolveGuardianController->OnShowEvolve(uGuardian);
}

void UpgradeGuardianManager::onCloseEvolve(int id) {
  // Looked up again by id, so that the tab shows the guardian as it is after the evolution screen.
  // The whole tab is redrawn because the stage affects the icon, the skill texts and their costs.
  uGuardian = GameUtilities::GetUserGuardianById(id);
  onShowTabUpgrade();
  checkNotifyTab();
}

// Needs an owned guardian, as the levels and the totals are read from uGuardian without a check.
void UpgradeGuardianManager::onShowTabSkill() {
  curTab = TAB_SKILL;
  transUpgreadeTab->SetActive(false);
  transSkillTab->SetActive(true);
  showTopBar();
  for (int passive = 1; passive <= std::ssize(itemSkills); ++passive) {
    const Ref<UGItemSkill> item = itemSkills[passive - 1];
    // Must be set before onClickIconSkill, which finds the item to highlight by this number.
    item->IdSkill = passive;
    SkillIcons::Load(this, item->ImgSkill, item->ImgSkill->GetNode(), petId(), passive);
    showPassiveLevel(passive);
  }
  onClickIconSkill(1);
  showAllBonusSkill();
}

void UpgradeGuardianManager::showPassiveLevel(int passive) {
  const int level = getLevelSkillByID(*uGuardian, passive);
  itemSkills[passive - 1]->TxtLevel->SetText(fmt::format("Lv.{}", level));
  // Level 0 means that the passive is not unlocked yet, and it is shown with a lock.
  itemSkills[passive - 1]->VisibleIconLock(level == 0);
}

void UpgradeGuardianManager::onClickIconSkill(int passive) {
  const int level = getLevelSkillByID(*uGuardian, passive);
  // A locked passive cannot be picked; the earlier selection and its prices stay as they were.
  if (level == 0) return;
  skillSelect = passive;
  for (const Ref<UGItemSkill>& item : itemSkills) item->ShowSelected(item->IdSkill == passive);

  // At the cap there is no further level to buy, so both prices and the button disappear.
  const bool belowCap = level < DataUpgradeConfig::MAX_LEVEL_SKILL;
  showGroupOf(txtGoldSkill, belowCap);
  showGroupOf(txtFlower, belowCap);
  btnUpgradeSkill->SetActive(belowCap);
  const GuardianPrice price = GuardianPrice::OfPassive(*uGuardian, passive);
  txtGoldSkill->SetText(GameUtilities::ShortCutNumber(price.gold.Value()));
  txtFlower->SetText(GameUtilities::ShortCutNumber(price.flower.Value()));
}

void UpgradeGuardianManager::showAllBonusSkill() {
  for (size_t row = 0; row < txtBonuses.size(); ++row) {
    // The label's position picks the row of the table, so the labels must follow its order; more
    // labels than rows would make at() throw. A total of 0.125 reads +12.5%, and a bonus of 0
    // hides its whole line.
    const float total = (*uGuardian.*kGuardianStats.at(row).total)();
    showGroupOf(txtBonuses[row], total != 0);
    txtBonuses[row]->SetText(fmt::format("+{}%", PercentOf(total)));
  }
}

void UpgradeGuardianManager::showInfoSkill(int passive) {
  MainGameController::Instance().ShowTooltipText(getTextByPassive(*uGuardian->guardianModel, passive), {}, true);
}

bool UpgradeGuardianManager::checkConditionUpgradeSkill() {
  PlayButtonSound();
  // A skillSelect of 0 means that nothing is picked yet. It is treated like a locked passive,
  // without looking up a passive 0, and gives the same bubble.
  const int level = skillSelect == 0 ? 0 : getLevelSkillByID(*uGuardian, skillSelect);
  if (level == 0 || level >= DataUpgradeConfig::MAX_LEVEL_SKILL) {
    PopupController::Instance().ShowAlertBubble(Localised(level == 0 ? "skill_not_activated" : "is_max_level"));
    return false;
  }
  // Reached only below the cap, so there is a next level to price.
  return GuardianPrice::OfPassive(*uGuardian, skillSelect).CheckAffordable(*uGuardian);
}

void UpgradeGuardianManager::upgradeSkill(bool toMax) {
  if (!checkConditionUpgradeSkill()) return;
  ServiceHelper::Instance().Waited().OnUpgradeSkillGuardian(
      WhenAccepted(Bind(this, &UpgradeGuardianManager::onUpgradeSkillGuardianComplete)), curID, skillSelect,
      toMax ? 1 : 0);
}

void UpgradeGuardianManager::onUpgradeSkillGuardianComplete(const JsonMap& answer) {
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap info = data.GetDictionary("info");
  // All four levels are replaced by those in the answer, not just the one that was upgraded.
  uGuardian->LevelPassive1 = info.GetInt("level_passive_1").Value();
  uGuardian->LevelPassive2 = info.GetInt("level_passive_2").Value();
  uGuardian->LevelPassive3 = info.GetInt("level_passive_3").Value();
  uGuardian->LevelPassive4 = info.GetInt("level_passive_4").Value();
  showPassiveLevel(skillSelect);
  // Picking the same passive again refreshes its prices for the next level, or hides them if the
  // cap has been reached. The levels above must be stored by then.
  onClickIconSkill(skillSelect);
  showAllBonusSkill();

  const std::string& name = uGuardian->guardianModel->Name;
  finishUpgrade(data, LogEventKey::GUARDIAN_UPGRADE_SKILL, fmt::format("{}_skill{}", name, skillSelect));
  VornSDKController::Instance().LogEventWithLevel(LogEventKey::GUARDIAN_UPGRADE_SKILL,
                                                  {{"guardian_name", name}, {"type_skill", skillSelect}});
}

}  // namespace vorn
