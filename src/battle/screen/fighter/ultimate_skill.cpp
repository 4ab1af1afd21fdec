/*
 * Counts the pieces removed in a turn by type and lights the next free slot when a type reaches
 * three. InitData must come first, since the slots take their colour sprites from its atlas, and
 * ResetData clears counts and slots together for a new turn.
 */
#include "battle/screen/fighter/ultimate_skill.h"

#include <fmt/format.h>

#include "battle/screen/board/piece_controller.h"
#include "boot/sprite_atlas_helper.h"
#include "engine/ui/image.h"
#include "ui/widgets/item_floating.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(UltimateSkillSlot)
REGISTER_COMPONENT(UltimateSkill)

namespace {

constexpr int kPiecesPerSlot = 3;

}  // namespace

void UltimateSkillSlot::OnCreate() {
  // The slot's flash hides itself when its animation reports its end.
  effect->Find("Image")->Get<HandleEventAnimation>()->HandleEnd = Bind(this, &UltimateSkillSlot::hideEffect);
}

void UltimateSkillSlot::ResetSlot() {
  imageColor->SetActive(false);
  imageColor->SetSprite({});
  hideEffect();
}

void UltimateSkillSlot::ShowSlot(int type, const std::vector<Sprite>& sprites) {
  imageColor->SetActive(true);
  imageColor->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("color_{}", type)));
  showEffect();
}

void UltimateSkill::InitData(const std::vector<Sprite>& atlas) {
  sprites = atlas;
  numberImage->ShowNumber(kPiecesPerSlot, sprites, "number_turn");
}

void UltimateSkill::ResetData() {
  listPieceInTurn.clear();
  countEngergy = -1;
  for (const Ref<UltimateSkillSlot>& slot : ultimateSkillSlots) slot->ResetSlot();
}

void UltimateSkill::UpdateUltimateSkill(const Ref<PieceController>& piece, int quantity) {
  int& removed = listPieceInTurn[piece->TrueType()];
  // A type that has reached three is ignored from then on, so it lights one slot at most. Removing
  // 2 and then 2 gives 4, which lights the slot once.
  if (removed >= kPiecesPerSlot) return;
  removed += quantity;
  if (removed < kPiecesPerSlot || countEngergy + 1 >= std::ssize(ultimateSkillSlots)) return;
  ultimateSkillSlots[++countEngergy]->ShowSlot(piece->TrueType(), sprites);
}

}  // namespace vorn
