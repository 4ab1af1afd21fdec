#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/number_map.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"

namespace vorn {

class HoldButtonEvent;
class Image;
class Text;
class UserPet;
struct SkillModel;

/// Describes one skill of a pet and, when the opener gives it a handler, offers the next level.
class TooltipSkillController : public BasicModule {
 public:
  enum class TagColor { RED, PURPLE, BLUE, YELLOW, CORAL, LIME, GREEN };

  /// `nameRs` is the pet id, "_" and the skill's index from 1. The two basic attacks have their index as their id. The
  /// handler gets the index and whether the button was held; the position is in the main camera's world.
  void InitData(int id, const std::string& nameRs, bool autoHide, int idPet, int level, Action<int, bool> callBack,
                Vec2 position);
  /// After a confirmed upgrade, with the pet's skill levels by index.
  void UpdateUITooltip(const ObscuredIntMap& levels);
  void OnHideTooltip();

 private:
  struct GOTagSkill {
    TagColor tagColor = TagColor::RED;
    Ref<Node> goTag;
    FIELDS(tagColor, goTag)
  };

  void OnCreate() override;
  Shared<SkillModel> basicAttack() const;
  void showInfoSkill();
  void showTags();
  void setInfoRequired();
  int levelCap() const;
  void OnClickButtonUpLevel() { upgrade(false); }
  void OnClickHoldButtonUpLevel() { upgrade(true); }
  void upgrade(bool isHold);

  Ref<Text> txtContent, txtLevel, txtCostUpgrade;
  Ref<Image> imgSkill, imgTypeSkill;
  Ref<Node> transBackGround, transMaskBackGround, transContainerTag, transEffect;
  Ref<HoldButtonEvent> btnUpgradeSkill;
  std::vector<GOTagSkill> goTagSkill;
  std::vector<Sprite> sprTypeSkill;
  FIELDS(txtContent, txtLevel, txtCostUpgrade, imgSkill, imgTypeSkill, transBackGround, transMaskBackGround,
         transContainerTag, transEffect, btnUpgradeSkill, goTagSkill, sprTypeSkill)
  OPERATIONS(OnHideTooltip)

  int ID = 0;
  int indexSkill = 0;
  int skillLevel = 0;
  /// A temporary level-1 pet when the player has no record of it.
  Shared<UserPet> userPet;
  Shared<SkillModel> skillMod;
  Action<int, bool> actionClickUpgrade;
};

ENUM_NAMES(TooltipSkillController::TagColor, "red purple blue yellow coral lime green")

/// The damage that the tooltip gives for the normal attack (id 1) or the special attack.
int BasicAttackDamage(int id, int level, int petDamage);

}  // namespace vorn
