/*
 * Fills a skill button with its costs and runs its entrance and focus marker. A skill id without a
 * model costs 0 in both currencies, which hides both badges.
 */
#include "battle/screen/fighter/skill_controller.h"

#include "core/config/skill_model.h"
#include "core/utilities/records.h"
#include "engine/anim/tween.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(SkillController)

namespace {

constexpr float kSecondBadgeY = -20;
constexpr float kAppearTime = 0.5f;

void showCost(const Ref<Text>& text, int cost, float y) {
  const Ref<Node> badge = text->GetNode()->Parent();
  badge->SetActive(cost > 0);
  badge->SetLocalPosition({0, cost > 0 ? y : 0});
  text->SetText(std::to_string(cost));
}

}  // namespace

void SkillController::InitData(int skillId, const Ref<GameMainBasic>& screen) {
  SkillId = skillId;
  gameMainBasic = screen;
  skillModel = GameUtilities::GetSkillModelById(skillId);
  ManaCost = skillModel ? skillModel->ManaCost : 0;
  AngryCost = skillModel ? skillModel->AngryCost : 0;
  showCost(txtManaCost, ManaCost, 0);
  // With mana 30 and anger 50 the anger badge moves down to -20, below the mana badge; with mana 0
  // it takes the free place at 0.
  showCost(txtAngryCost, AngryCost, ManaCost > 0 ? kSecondBadgeY : 0);
}

void SkillController::ShowEffectAppear(float delay) {
  // Zero scale is set at once, so the button stays invisible during the delay.
  GetNode()->SetScale(0);
  Tweens::Scale(GetNode(), 1.0f, kAppearTime).SetEase(Ease::InOutBack).SetDelay(delay);
}

void SkillController::ShowFocus() {
  if (transformFocusSkill) transformFocusSkill->SetActive(true);
}

void SkillController::HideFocus() {
  if (transformFocusSkill) transformFocusSkill->SetActive(false);
}

}  // namespace vorn
