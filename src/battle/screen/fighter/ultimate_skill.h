#pragma once

#include <map>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class NumberImage;
class PieceController;

class UltimateSkillSlot : public Component {
 public:
  void ResetSlot();
  void ShowSlot(int type, const std::vector<Sprite>& sprites);

 private:
  void OnCreate() override;
  void showEffect() { effect->SetActive(true); }
  void hideEffect() { effect->SetActive(false); }

  Ref<Node> effect;
  Ref<Image> imageColor;
  FIELDS(effect, imageColor)
};

/// A side's ultimate gauge: a slot lights for each kind of which three pieces have been removed in this turn.
class UltimateSkill : public Component {
 public:
  void InitData(const std::vector<Sprite>& atlas);
  void ResetData();
  void UpdateUltimateSkill(const Ref<PieceController>& piece, int quantity);

 private:
  std::vector<Ref<UltimateSkillSlot>> ultimateSkillSlots;
  Ref<NumberImage> numberImage;
  FIELDS(ultimateSkillSlots, numberImage)

  std::vector<Sprite> sprites;
  std::map<int, int> listPieceInTurn;  // by base type
  int countEngergy = -1;               // the last lit slot
};

}  // namespace vorn
