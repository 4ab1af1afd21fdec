#pragma once

#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace vorn {

class GameMainBasic;
class Text;
struct SkillModel;

/// A skill button with its costs, and a marker for when they can be paid.
class SkillController : public Component {
 public:
  void InitData(int skillId, const Ref<GameMainBasic>& screen);
  void ShowEffectAppear(float delay);
  void ShowFocus();
  void HideFocus();

  int SkillId = 0;
  int ManaCost = 0;
  int AngryCost = 0;

 private:
  Ref<Text> txtManaCost, txtAngryCost;  // each inside its badge
  Ref<Node> transformFocusSkill;
  FIELDS(txtManaCost, txtAngryCost)
  OPTIONAL_FIELDS(transformFocusSkill)

  Shared<SkillModel> skillModel;
  Ref<GameMainBasic> gameMainBasic;
};

}  // namespace vorn
