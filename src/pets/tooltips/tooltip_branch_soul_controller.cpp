/*
 * Shows the level of one element's branch soul, its bonuses and the price of the next level, and
 * passes on a request to upgrade. InitData opens the tooltip for an element, and UpdateUITooltip
 * refreshes it after a change. Both go through showLevel, which reads the level again from the
 * user's data. The upgrade itself is left to ActionkUpgrade.
 */
#include "pets/tooltips/tooltip_branch_soul_controller.h"

#include "boot/localised.h"
#include "core/config/data_upgrade_config.h"
#include "core/player/user_info.h"
#include "core/whole_numbers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/pet_offers.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/tooltips/upgrade_tooltip.h"
#include "ui/lists/hold_button_event.h"

namespace vorn {

REGISTER_COMPONENT(TooltipBranchSoulController)

void TooltipBranchSoulController::OnCreate() {
  // The listener takes the event's value but has no use for it, so a small lambda drops it.
  btnUpgrade->AddEventListener(Bind(this, [this](const JsonValue&) { OnClickButtonUpLevel(); }), {});
}

void TooltipBranchSoulController::InitData(const std::string& element) {
  curBranch = element;
  SetActive(true);
  showLevel();
  imgBranchSoul->SetSprite(UpgradePetManager::Kept().GetSpriteBranchSoul());
  imgBranchSoulIcon->SetSprite(UpgradePetManager::Kept().GetSpriteBranchSoulIcon());
  // The effect stays off on opening; UpdateUITooltip turns it on.
  transEffect->SetActive(false);
  AddActionBack(Bind(this, &TooltipBranchSoulController::OnHideTooltip));
}

// Does nothing while the tooltip is hidden, so it can be called without checking whether it is
// open.
void TooltipBranchSoulController::UpdateUITooltip() {
  if (!ActiveSelf()) return;
  showLevel();
  transEffect->SetActive(true);
}

void TooltipBranchSoulController::showLevel() {
  // The level is stored first because the description, the price and the later click all work from
  // this field.
  levelBranchSoul = UserInfo::LevelBranchSoul.GetInt(curBranch);
  txtLevel->SetText(fmt::format("{}", levelBranchSoul));
  showInfoSkill();
  setInfoRequired();
}

void TooltipBranchSoulController::showInfoSkill() {
  const JsonMap bonus = DataUpgradeConfig::GetConfigBranchSoul(levelBranchSoul.Value());
  ShowTooltipDescription(
      txtContent,
      Localised("branch_soul_help", bonus.GetFloat("bonus_ultimate_main"), bonus.GetFloat("bonus_ultimate_support"),
                bonus.GetFloat("counter_branch"), bonus.GetFloat("reduce_damage")),
      transBackGround);
}

void TooltipBranchSoulController::setInfoRequired() {
  // The price is that of the next level: at level 3 it is looked up for level 4. Without an
  // upgrade action the tooltip is for reading only, with an empty price and a disabled button.
  const SoulPrice price = ActionkUpgrade ? SoulPrice::Of((levelBranchSoul + 1).Value()) : SoulPrice();
  btnUpgrade->GetComponent<Button>()->SetInteractable(!ActionkUpgrade.Empty());
  ShowTooltipCost(txtCostGold, price.gold);
  ShowTooltipCost(txtCostElixir, price.elixir);
  if (!ActionkUpgrade) return;
  const int points = UserInfo::BranchSoul.GetInt(curBranch).Value();
  // When the next level costs no points, just the number held is shown, without a target beside
  // it.
  txtQuantity->SetText(price.points > 0 ? SoulPointsText(points, price.points) : std::to_string(points));
  ShowTooltipButton(btnUpgrade->GetNode(), price.exists, points >= price.points);
}

// Works the price out again at the moment of the click. Too few points end it silently, while
// missing gold or elixir is explained in a bubble. Nothing is deducted here.
void TooltipBranchSoulController::OnClickButtonUpLevel() {
  const SoulPrice price = SoulPrice::Of((levelBranchSoul + 1).Value());
  if (UserInfo::BranchSoul.GetInt(curBranch) < price.points) return;
  if (UserInfo::Gold < price.gold) return ShowBubble("not_enough_gold");
  if (UserInfo::Elixir < price.elixir) return ShowBubble("not_enough_material");
  // Switched off before the upgrade so that UpdateUITooltip can turn it on afresh for each new
  // level.
  transEffect->SetActive(false);
  ActionkUpgrade();
}

void TooltipBranchSoulController::OnHideTooltip() {
  RemoveBasicModule();
  SetActive(false);
}

}  // namespace vorn
