/*
 * Turns a pet id and a skill number into a skill id, an icon name, a loaded icon or a tooltip.
 * Icon and tooltip share the name built by NameOf, such as "12_3" for skill 3 of pet 12.
 */
#include "pets/skill_icons.h"

#include "app/main_game_controller.h"
#include "boot/asset_url_helper.h"
#include "core/config/pet_model.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"

namespace vorn::SkillIcons {
namespace {

constexpr const char* kStandIn = "1_1";

// Takes the name by value, because the coroutine outlives the call that starts it.
Routine loadOrStandIn(std::string name, Ref<Image> image, Ref<Node> cover) {
  co_await AssetURLHelper::LoadSkillIconById(name, image);
  cover->SetActive(true);
  if (!image->GetSprite()) co_await AssetURLHelper::LoadSkillIconById(kStandIn, image);
}

}  // namespace

int SkillIdOf(int petId, int number) {
  if (number <= NUM_SKILL_NORMAL) return number;
  // Numbers above 2 index the pet's own list from 0, so number 3 reads entry 0.
  return GameUtilities::GetPetModelById(petId)->Skill.GetList("1")[number - NUM_SKILL_NORMAL - 1].ToInt().Value();
}

std::string NameOf(int petId, int number) { return fmt::format("{}_{}", petId, number); }

void Load(const Ref<Component>& owner, const Ref<Image>& image, const Ref<Node>& cover, int petId, int number) {
  // Clearing the old sprite lets loadOrStandIn tell from an empty image that this load brought
  // nothing.
  image->SetSprite({});
  cover->SetActive(false);
  owner->StartRoutine(loadOrStandIn(NameOf(petId, number), image, cover));
}

void ShowTooltip(int petId, int number) {
  const int skillId = SkillIdOf(petId, number);
  if (skillId == 0) return;
  MainGameController::Instance().ShowTooltipSkill(skillId, NameOf(petId, number), /*autoHide=*/false, petId,
                                                  /*skillLevel=*/1, {}, {});
}

}  // namespace vorn::SkillIcons
