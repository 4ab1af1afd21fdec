/*
 * Keeps a pet's data and draws the parts that its cards have in common; a pet without a model gets
 * an empty element sprite.
 */
#include "battle/screen/fighter/skill_basic.h"

#include "core/config/pet_model.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"
#include "ui/rewards/icon_set_equip.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(SkillBasic)

void SkillBasic::showPet(int newPetId, int newStar, int newLevel, int newSkin, JsonMap newEquip) {
  petId = newPetId;
  star = newStar;
  level = newLevel;
  skin = newSkin;
  equip = std::move(newEquip);

  const Shared<PetModel> model = GameUtilities::GetPetModelById(petId);
  imageBranch->SetSprite(model ? GameUtilities::GetSpriteBranch(model->Branch) : Sprite());
  starSprite->ShowNumber(star);
  showBoostBadge(false);
  // The badge is optional, so cards without one stop here. Hiding it explicitly keeps a reused
  // card from showing the previous pet's equipment.
  if (!iconSetEquip) return;
  if (equip) {
    iconSetEquip->ShowIcon(equip.ToDictionaryObscuredInt());
  } else {
    iconSetEquip->HideIcon();
  }
}

void SkillBasic::showBoostBadge(bool shown) {
  if (imageBoosted) imageBoosted->SetActive(shown);
}

}  // namespace vorn
