// The router's openers of the skill and equipment tooltips.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "pets/tooltips/tooltip_equip_controller.h"
#include "pets/tooltips/tooltip_skill_controller.h"

namespace vorn {

// Opens the skill tooltip through the shared screen opener and fills it in a callback once the
// controller is at hand.
void MainGameController::ShowTooltipSkill(int skillId, const std::string& resourceName, bool autoHide, int petId,
                                          int skillLevel, Action<int, bool> onUpgrade, Vec2 position) {
  const ScreenSource source{{NameAssetBundle::TOOLTIP_ITEM}, NamePrefabConstant::TooltipSkill};
  ScreenRegistry::Register(tooltipSkillController, {.counted = false});
  // The callback copies every argument, so it does not depend on the caller's strings still
  // existing when it runs.
  OpenScreen(tooltipSkillController, source, [=](TooltipSkillController& tooltip, bool) {
    tooltip.InitData(skillId, resourceName, autoHide, petId, skillLevel, onUpgrade, position);
  });
}

// Opens the equipment tooltip in the same way. The two actions are optional, and each one given is
// attached to its own button event.
void MainGameController::ShowTooltipEquip(int equipId, const Shared<UserPet>& pet, Action<int> onChange,
                                          Action<int> onDisrobe, const std::string& note) {
  const ScreenSource source{{NameAssetBundle::TOOLTIP_ITEM}, NamePrefabConstant::TooltipEquip};
  ScreenRegistry::Register(EquipTooltip, {.counted = false});
  OpenScreen(EquipTooltip, source, [=](TooltipEquipController& tooltip, bool) {
    // The item is filled in first and the listeners are added afterwards. An empty action is not
    // attached at all.
    tooltip.InitData(equipId, pet, note);
    if (onChange) tooltip.AddEventClickChange(onChange);
    if (onDisrobe) tooltip.AddEventClickDisrobing(onDisrobe);
  });
}

// These tooltips need arguments that come from the item tapped, such as a skill or a pet. The
// entries therefore name a screen and the nodes on it that lead to the tooltip.
SCREEN_WITHOUT_ROUTE(TooltipSkillController, "a tap on a pet's skill",
                     {"PetHouse",
                      {"PetHouseLayout/newScrollRect/Viewport/Content/Cell 0/petHouseItems/btnSummon",
                       "NewPetLayout/Info/Panel/Skills/Skill"}})
SCREEN_WITHOUT_ROUTE(TooltipEquipController, "a tap on a pet's equipment",
                     {"ForgeEquip", {"ForgeEquipLayout/Anvil/Target/transTargetEquip/EquipItem/Image"}})

}  // namespace vorn
