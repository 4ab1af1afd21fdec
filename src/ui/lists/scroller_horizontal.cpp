/*
 * Keeps the content's x in `localPosition.x`, and `placeContent` writes it to the node and reports
 * it. A drag moves it by the pointer's step times the gain and remembers that step in
 * `avgInertia`. After the release, `Update` goes on applying the shrinking step and `LateUpdate`
 * places the content, until the step is zero. While the tutorial holds the scroller, pointer
 * events are ignored.
 */
#include "ui/lists/scroller_horizontal.h"

#include "core/player/tutorial_state.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"

namespace vorn {

REGISTER_COMPONENT(ScrollerHorizontal)
REGISTER_COMPONENT(ScrollerVertical)

namespace {

constexpr float kLongestStep = 50;
constexpr float kSlowestGlide = 0.01f;
constexpr float kFriction = 65;

bool heldByTutorial() {
  return TutorialState::CheckBlockByTutorial(1091, 1100, 1300, 1700, 1900, 2500, 3300, 3500, 3800, 4400, 4500, 4700,
                                             5000);
}

}  // namespace

void ScrollerHorizontal::InitScroller(float maxX, float minX, float gain) {
  maxWorldX = maxX;
  minWorldX = minX;
  offsetInertia = gain;
  localPosition.x = 0;
}

void ScrollerHorizontal::MoveToPosition(float x) {
  // Ends a running glide, which would otherwise carry the content on from the new x.
  isMouseUp = false;
  localPosition.x = x;
  placeContent();
}

void ScrollerHorizontal::MoveToMax() {
  Log::Debug("maxWorldX {}", maxWorldX);
  MoveToPosition(maxWorldX);
}

void ScrollerHorizontal::MoveToMin() {
  Log::Debug("minWorldX {}", minWorldX);
  MoveToPosition(minWorldX);
}

// The bounds may cross, for a content narrower than the view; the lower one is tested first.
void ScrollerHorizontal::updateLocalPostion(float deltaX, float deltaY) {
  const float x = localPosition.x + deltaX;
  // `std::clamp` would be undefined for crossed bounds.
  localPosition.x = x < minWorldX ? minWorldX : std::min(x, maxWorldX);
}

void ScrollerHorizontal::OnPointerDown(const PointerEvent& event) {
  if (heldByTutorial()) return;
  isMouseUp = false;
  // Without this, a press and release with no drag would resume the old glide.
  avgInertia = 0;
  pointerPositionDown = event.position;
  OnActionDown();
}

// A child that took the press may not have passed it on, or may have passed on its release too.
void ScrollerHorizontal::OnBeginDrag(const PointerEvent& event) {
  if (heldByTutorial()) return;
  isMouseUp = false;
  pointerPositionDown = event.pressPosition;
}

void ScrollerHorizontal::OnDrag(const PointerEvent& event) {
  if (heldByTutorial()) return;
  // Measured from the previous drag event, not from the press. With a gain of 5, a move of 4 gives
  // a step of 20, and one of 12 gives 60, held to 50.
  avgInertia = std::clamp((event.position.x - pointerPositionDown.x) * offsetInertia, -kLongestStep, kLongestStep);
  pointerPositionDown.x = event.position.x;
  updateLocalPostion(avgInertia);
  placeContent();
  OnActionDrag();
}

void ScrollerHorizontal::OnPointerUp(const PointerEvent& event) {
  if (!heldByTutorial()) isMouseUp = true;
}

void ScrollerHorizontal::Update() {
  if (!isMouseUp) return;
  if (std::abs(avgInertia) > kSlowestGlide) updateLocalPostion(avgInertia);
  avgInertia = MoveTowards(avgInertia, 0, kFriction * Clock::DeltaTime());
}

void ScrollerHorizontal::LateUpdate() {
  if (!isMouseUp) return;
  placeContent();
  // Cleared only after placing, so the last step is shown too.
  if (avgInertia == 0) isMouseUp = false;
}

void ScrollerHorizontal::placeContent() {
  if (transformContainer) transformContainer->SetLocalPosition({localPosition.x, 0});
  ActionUpdate(localPosition.x);
}

}  // namespace vorn
