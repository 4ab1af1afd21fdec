#pragma once

#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace vorn {

class IconSetEquip;
class Image;
class StarSprite;
struct SkillModel;

/// What the cards of a pet share: the pet, and its element, stars and badges.
class SkillBasic : public Component {
 public:
  virtual void UpdateCoolDown() {}
  virtual void CheckStatus() {}
  virtual int GetCooldown() const { return 0; }

  int PetId() const { return petId; }
  int Level() const { return level; }
  int Star() const { return star; }
  int Skin() const { return skin; }
  JsonMap Equip() const { return equip; }

  Shared<SkillModel> skillModel;

 protected:
  /// Stores the pet and shows its element, stars and equipment badge, with the boost badge hidden.
  void showPet(int newPetId, int newStar, int newLevel, int newSkin, JsonMap newEquip);
  void showBoostBadge(bool shown);

  int petId = 0, skin = 0, star = 0, level = 0;
  JsonMap equip;

  Ref<StarSprite> starSprite;
  Ref<Image> imageBranch;
  Ref<Node> imageBoosted;
  Ref<IconSetEquip> iconSetEquip;
  FIELDS(starSprite, imageBranch)
  OPTIONAL_FIELDS(imageBoosted, iconSetEquip)
};

}  // namespace vorn
