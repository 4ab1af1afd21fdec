/*
 * Works out what a guardian's next level, passive level or evolution costs, and whether the player
 * can pay it. Each maker fills in only the resources its upgrade uses, and CheckAffordable
 * compares all four, so one test serves every kind. Nothing is deducted here.
 */
#include "pets/guardian/guardian_price.h"

#include "boot/localised.h"
#include "core/config/data_upgrade_config.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "pets/house/pet_readiness.h"
#include "ui/popup_controller.h"

namespace vorn {

GuardianPrice GuardianPrice::OfLevel(const UserGuardian& guardian) {
  // The config is asked for the level to be reached: a guardian at level 9 gets the price of 10.
  return {.gold = DataUpgradeConfig::GetRequireGoldUpLevelGuardian(guardian.Level + 1),
          .fruit = DataUpgradeConfig::GetRequireFruitUpLevelGuardian(guardian.Level + 1)};
}

GuardianPrice GuardianPrice::OfPassive(const UserGuardian& guardian, int passive) {
  const ClampedInt next = ClampedInt(PetReadiness::getLevelSkillByID(guardian, passive)) + 1;
  return {.gold = DataUpgradeConfig::GetRequireGoldUpSkillGuardian(next, passive),
          .flower = DataUpgradeConfig::GetRequireFlowerUpSkillGuardian(next, passive)};
}

GuardianPrice GuardianPrice::OfEvolve(const UserGuardian& guardian) {
  // Gold and fruit go by the present level, but pieces by the coming stage, so Evolve 1 asks for
  // the pieces of stage 2.
  return {.gold = DataUpgradeConfig::GetRequireGoldUpEvolveGuardian(guardian.Level),
          .fruit = DataUpgradeConfig::GetRequireFruitUpEvolveGuardian(guardian.Level),
          .pieces = ClampedInt(DataUpgradeConfig::getRequiredPieceEvolveGuardian(guardian.Evolve + 1))};
}

bool GuardianPrice::CheckAffordable(const UserGuardian& guardian) const {
  const bool hasGold = UserInfo::Gold >= gold;
  const bool hasMaterials =
      UserInfo::FruitGuardian >= fruit && UserInfo::FlowerGuardian >= flower && guardian.Piece >= pieces;
  if (hasGold && hasMaterials) return true;
  // Gold is named first: when both gold and materials are short, the bubble speaks of gold only.
  PopupController::Instance().ShowAlertBubble(Localised(hasGold ? "not_enough_material" : "not_enough_gold"));
  return false;
}

}  // namespace vorn
