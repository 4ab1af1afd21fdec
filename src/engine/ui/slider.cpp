#include "engine/ui/slider.h"

#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(Slider)
REGISTER_COMPONENT(ScrollBar)

namespace {

constexpr float kSmallestHandleShare = 0.1f;

}  // namespace

void Slider::SetValue(float newValue) {
  const float before = value;
  SetValueWithoutNotify(newValue);
  if (value != before) OnValueChanged(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
  value = Clamp01(newValue);
  show();
}

void Slider::OnPointerDown(const PointerEvent& event) {
  grip = along(event.position) - value * (1 - handleShare);
  if (grip >= 0 && grip <= handleShare) return;
  grip = handleShare / 2;
  OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (interactable && handleShare < 1) SetValue((along(event.position) - grip) / (1 - handleShare));
}

float Slider::along(Vec2 screen) const {
  const Rect track = GetNode()->LocalRect();
  const Vec2 local = GetNode()->ScreenMatrix().Inverse().Apply(screen);
  return (local - track.Min())[axis()] / std::max(track.Size()[axis()], 1.0f);
}

void Slider::show() {
  if (fill) fill->SetFillAmount(value);
  if (!handle) return;
  Placement placement = handle->GetPlacement();
  placement.anchorMin[axis()] = value * (1 - handleShare);
  placement.anchorMax[axis()] = placement.anchorMin[axis()] + handleShare;
  handle->SetPlacement(placement);
}

void ScrollBar::SetVisibleShare(float share) {
  handleShare = std::clamp(share, kSmallestHandleShare, 1.0f);
  if (handle) handle->SetActive(handleShare < 1);
  show();
}

}  // namespace vorn
