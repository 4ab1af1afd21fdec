/*
 * Draws a side's guardian, the count towards its next skill and the slots of its charge. InitData
 * comes first, since it picks the model and evolve level that the skill calls read. ShowData then
 * sets the count and its maximum, and UpdateCount moves the count on from there.
 */
#include "battle/screen/fighter/guardian_card.h"

#include <fmt/format.h>

#include "battle/screen/fighter/user_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/config/guardian_model.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(GuardianCardSlot)
REGISTER_COMPONENT(GuardianCard)

void GuardianCardSlot::SetStateSlot(bool open) {
  IsOpen = open;
  imageSlot->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, open ? "slot_1" : "slot_0"));
  goEffect->SetActive(open);
}

void GuardianCard::InitData(const UserController& fighter) {
  Evolve = fighter.GuardianEvolve;
  guardianModel = GameUtilities::GetGuardianModelById(fighter.GuardianId);
  transformRequire->SetActive(guardianModel != nullptr);
  imageGuardian->SetAlpha(guardianModel ? 1 : 0);
  imageFrame->SetAlpha(guardianModel ? 1 : 0);
  // Without a guardian the picture and frame stay clear, and ShowData and UpdateNextSkill return
  // at once.
  if (!guardianModel) return;
  imageGuardian->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("Guardian_{}", guardianModel->Id)));
}

void GuardianCard::ShowData(int index, int count, int max) {
  if (!guardianModel) return;
  Max = max;
  Count = count;
  showCount();
  txtSkillName->SetText(Localised(guardianModel->GetSkillName(Evolve, index)));
}

void GuardianCard::UpdateCount(int delta) {
  // Stops at the maximum: 8 of 10 with a delta of 5 gives 10.
  Count = std::min(Max, Count + delta);
  showCount();
}

void GuardianCard::showCount() { txtCount->SetText(fmt::format("{}/{}", Count, Max)); }

void GuardianCard::UpdateNextSkill() {
  if (!guardianModel) return;
  // The search is given the index after the present one, and the count starts again at 0 against
  // the new skill's cost.
  Index = guardianModel->GetNextIndex(Evolve, Index + 1);
  ShowData(Index, 0, guardianModel->GetCost(Evolve, Index));
}

Vec2 GuardianCard::PositionCard() const { return imageGuardian->GetNode()->Position(); }

void GuardianCard::NextSlot() {
  // Goes round: with three slots the index runs 0, 1, 2, 0. An empty list keeps it at 0.
  if (++IndexSlot >= std::ssize(listCardSlot)) IndexSlot = 0;
}

Ref<GuardianCardSlot> GuardianCard::GetCurrentSlot() const {
  return listCardSlot.empty() ? nullptr : listCardSlot[IndexSlot];
}

}  // namespace vorn
