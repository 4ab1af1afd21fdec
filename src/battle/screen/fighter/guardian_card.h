#pragma once

#include <vector>

#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class Text;
class UserController;
struct GuardianModel;

/// One slot of a guardian's charge.
class GuardianCardSlot : public Component {
 public:
  void SetStateSlot(bool open);
  void SetResource(std::vector<Sprite> newSprites) { sprites = std::move(newSprites); }

  bool IsOpen = false;

 private:
  std::vector<Sprite> sprites;
  Ref<Image> imageSlot;
  Ref<Node> goEffect;
  FIELDS(sprites, imageSlot, goEffect)
};

/// A side's guardian with its next skill, and the charge for it, which it counts up itself between two replies.
class GuardianCard : public Component {
 public:
  void InitData(const UserController& fighter);
  void ShowData(int index, int count, int max);
  void UpdateCount(int delta);
  void UpdateNextSkill();
  Vec2 PositionCard() const;
  void NextSlot();
  /// Empty when the card has no slots.
  Ref<GuardianCardSlot> GetCurrentSlot() const;

  int Index = 0;
  int Max = 0;
  int Count = 0;
  int Evolve = 0;
  int IndexSlot = 0;

 private:
  void showCount();

  std::vector<Sprite> sprites;
  Ref<Image> imageGuardian, imageFrame;
  Ref<Text> txtCount, txtSkillName;
  Ref<Node> transformRequire;
  std::vector<Ref<GuardianCardSlot>> listCardSlot;
  FIELDS(sprites, imageGuardian, imageFrame, txtCount, txtSkillName, transformRequire)
  OPTIONAL_FIELDS(listCardSlot)

  Shared<GuardianModel> guardianModel;
};

}  // namespace vorn
