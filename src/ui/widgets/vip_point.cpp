/*
 * Plays a bubble in two stages: ShowPoint resets the node, pops it in and schedules floatAway,
 * which fades it out as it rises and then destroys the node.
 */
#include "ui/widgets/vip_point.h"

#include "boot/localised.h"
#include "engine/anim/tween.h"
#include "engine/ui/text.h"
#include "ui/popups/ui_fader.h"

namespace vorn {

REGISTER_COMPONENT(VipPoint)

namespace {

constexpr float kStartScale = 0.3f;
constexpr float kAppearSeconds = 0.5f;
constexpr float kStaySeconds = 0.8f;
constexpr float kLeaveSeconds = 0.6f;
constexpr float kRise = 120;

}  // namespace

void VipPoint::ShowPoint(int points) {
  SetActive(true);
  GetNode()->SetLocalPosition({});
  GetNode()->SetScale(kStartScale);
  txtVipPoint->SetText(Localised("vip_exp", points));
  effectFader->SetAlpha(0);
  effectFader->FadeIn(kAppearSeconds);
  Tweens::Scale(GetNode(), 1, kAppearSeconds).SetEase(Ease::OutBack);
  // The delay starts together with the pop-in and so includes it: the bubble leaves after 0.5 +
  // 0.8 = 1.3 seconds and is gone at about 1.9.
  Tweens::Delay(this, kAppearSeconds + kStaySeconds, Bind(this, &VipPoint::floatAway));
}

void VipPoint::floatAway() {
  effectFader->FadeOut(kLeaveSeconds);
  Tweens::MoveLocalY(GetNode(), kRise, kLeaveSeconds).OnComplete(Bind(GetNode(), &Node::Destroy));
}

}  // namespace vorn
