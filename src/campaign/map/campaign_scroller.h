#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace vorn {

/// A background layer that moves less than the map.
class CampaignParallax : public Component {
 public:
  void ScrollBg(float percent);

 private:
  float minX = -0.65f;
  float maxX = 0.65f;
  FIELDS(minX, maxX)
};

/// Drags the map sideways, with inertia. It reads the raw pointer, so a drag may start on anything.
class CampaignScroller : public Component {
 public:
  /// 0 at the right bound of the content's position, 1 at the left.
  static inline Action<float> onGetPercentScroll;

  void SetRangeMap(float min, float max);
  void ForcePosition(float x) { moveTo(x); }

  bool AllowScroller = false;
  float PercentScroll = 0;

 private:
  void OnCreate() override;
  void Update() override;
  void LateUpdate() override;
  float pointerX() const;
  void moveTo(float x);

  Ref<Node> transformContainer;
  std::vector<Ref<CampaignParallax>> campaignParallaxList;
  float offsetInertia = 0.5f;
  FIELDS(transformContainer, campaignParallaxList, offsetInertia)

  float minWorldX = -21.1f;
  float maxWorldX = 0;
  bool isBeginDrag = false;
  float recentDragX = 0;
  /// The step of each frame.
  float AvgInertia = 0;
};

}  // namespace vorn
