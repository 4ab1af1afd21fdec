/*
 * Moves the map's content by drag and inertia, and shifts the background layers with it. Update
 * turns the pointer's movement into a step, LateUpdate applies that step again and brakes it, and
 * both go through moveTo, which keeps the bounds and tells the layers.
 */
#include "campaign/map/campaign_scroller.h"

#include "engine/scene/clock.h"
#include "engine/scene/input.h"

namespace vorn {

REGISTER_COMPONENT(CampaignParallax)
REGISTER_COMPONENT(CampaignScroller)

namespace {

constexpr float kLongestStep = 3;
constexpr float kShortestStep = 0.01f;
constexpr float kBrakingPerSecond = 0.65f;

}  // namespace

void CampaignParallax::ScrollBg(float percent) {
  // With the default bounds a layer goes from -0.65 at 0 to -1.95 at 1.
  GetNode()->SetLocalPosition({minX - (maxX - minX) * percent, GetNode()->LocalPosition().y});
}

void CampaignScroller::OnCreate() {
  for (const Ref<CampaignParallax>& layer : campaignParallaxList) {
    onGetPercentScroll += Bind(layer, &CampaignParallax::ScrollBg);
  }
}

void CampaignScroller::SetRangeMap(float min, float max) {
  minWorldX = min;
  maxWorldX = max;
}

float CampaignScroller::pointerX() const {
  // Measured in the parent's space, which stays still while the content moves under the pointer.
  return transformContainer->Parent()->ScreenMatrix().Inverse().Apply(Input::PointerPosition()).x;
}

void CampaignScroller::Update() {
  if (AllowScroller && Input::PointerPressed() && !isBeginDrag) {
    isBeginDrag = true;
    recentDragX = pointerX();
  }
  if (!AllowScroller || !Input::PointerHeld()) isBeginDrag = false;
  if (!isBeginDrag || pointerX() == recentDragX) return;
  // At an offset of 0.5, a pointer that moves 2 units gives a step of 1, and LateUpdate adds
  // another 1, so the map keeps up with it. A move of 10 is cut to 3.
  AvgInertia = std::clamp((pointerX() - recentDragX) * offsetInertia, -kLongestStep, kLongestStep);
  recentDragX = pointerX();
  moveTo(transformContainer->LocalPosition().x + AvgInertia);
}

void CampaignScroller::LateUpdate() {
  if (!AllowScroller) AvgInertia = 0;
  if (std::abs(AvgInertia) <= kShortestStep) return;
  moveTo(transformContainer->LocalPosition().x + AvgInertia);
  AvgInertia = MoveTowards(AvgInertia, 0, kBrakingPerSecond * Clock::DeltaTime());
}

void CampaignScroller::moveTo(float x) {
  x = std::max(minWorldX, std::min(x, maxWorldX));
  transformContainer->SetLocalPosition({x, transformContainer->LocalPosition().y});
  // Between -20 and 0, an x of -5 gives 0.25. Equal bounds would divide by zero.
  PercentScroll = minWorldX == maxWorldX ? 0 : (x - maxWorldX) / (minWorldX - maxWorldX);
  onGetPercentScroll(PercentScroll);
}

}  // namespace vorn
