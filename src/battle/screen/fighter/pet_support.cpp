/*
 * Fills the small pet card and keeps its look in step with whether it is used. InitData stores the
 * pet, starts loading its pictures and ends by marking the card unused, so a refilled card loses
 * its dark tint and marker. Taps reach the action only on an unused card that was given one.
 */
#include "battle/screen/fighter/pet_support.h"

#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "core/config/pet_model.h"
#include "core/utilities/records.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/rewards/icon_set_equip.h"
#include "ui/widgets/color_helper.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(PetSupport)

void PetSupport::InitData(int newPetId, int newStar, int newLevel, int newSkin, JsonMap newEquip) {
  showPet(newPetId, newStar, newLevel, newSkin, std::move(newEquip));
  txtLevel->SetText(std::to_string(level));
  loadPictures();
  SetStageUse(false);
}

void PetSupport::loadPictures() {
  // A card filled while inactive keeps the pictures it had, so activate it before calling
  // InitData.
  if (!ActiveInTree()) return;
  rawImagePetIcon->SetSprite({});
  StartRoutine(AssetURLHelper::LoadPetAvatar(petId, "small", Bind(rawImagePetIcon, &Image::SetSprite)));
  if (const Shared<PetModel> model = GameUtilities::GetPetModelById(petId)) {
    ImagePetHelper::LoadPetAvatarFrame2(model->TypeRarity, "small", Bind(rawImagePetIconFrame, &Image::SetSprite));
  }
}

void PetSupport::SetStageUse(bool used, const Sprite& marker) {
  IsUse = used;
  const Color tint = used ? ColorHelper::Color_80_80_80 : ColorHelper::White;
  for (const Ref<Image>& image : {imageBranch, rawImagePetIcon, rawImagePetIconFrame}) image->SetColor(tint);
  txtLevel->SetColor(tint);
  starSprite->SetColor(tint);
  // The equipment icon may be absent, unlike the other parts tinted here.
  if (iconSetEquip) GameExtension::SetColor(iconSetEquip->GetNode(), tint, true);
  imageStick->SetActive(used);
  if (used) imageStick->SetSprite(marker);
}

// Changes colours only: IsUse stays as it was, so a grey card that is not used still takes taps.
void PetSupport::GrayColor() {
  GameExtension::GrayColor(rawImagePetIcon);
  GameExtension::GrayColor(txtLevel);
  starSprite->GrayColor();
}

void PetSupport::NormalColor() {
  GameExtension::NormalColor(rawImagePetIcon);
  GameExtension::NormalColor(txtLevel);
  starSprite->NormalColor();
}

void PetSupport::GrayColor2() { GameExtension::ToGrey(GetNode(), 0.8f); }

void PetSupport::NormalColor2() { GameExtension::ToNormal(GetNode()); }

void PetSupport::OnPointerClick(const PointerEvent& event) {
  // No test for an empty action is made here, because AdjustDrawing keeps a card without one out
  // of the hit test.
  if (!IsUse) OnActionClick(this);
}

void PetSupport::AdjustDrawing(DrawState& state) {
  // Limited to the hit test, so ordinary drawing is unaffected.
  if (state.forHitTest && !OnActionClick) state.takesInput = false;
}

}  // namespace vorn
