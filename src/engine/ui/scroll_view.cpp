#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/scene/clock.h"
#include "engine/ui/slider.h"

namespace vorn {

REGISTER_COMPONENT(ScrollView)

namespace {

constexpr float kWheelStep = 70;
constexpr float kStretchResistance = 0.35f;  // the share of a drag that moves content which is past its end
constexpr float kRestSpeed = 20;
constexpr float kRestDistance = 0.5f;
// Rates of exponential decay, per second.
constexpr float kGlideFriction = 3;
constexpr float kOvershootFriction = 35;
constexpr float kSpringRate = 14;
constexpr float kVelocitySmoothing = 20;

float Remaining(float rate, float seconds) { return std::exp(-rate * seconds); }

}  // namespace

void ScrollView::OnCreate() {
  for (const int axis : {0, 1}) {
    const Ref<ScrollBar>& bar = axis == 0 ? horizontalBar : verticalBar;
    if (!bar) continue;
    // An axis that is locked stays locked for its bar too.
    bar->OnValueChanged += Bind(this, [this, axis](float position) {
      if (scrolls(axis)) setPosition(axis, position);
    });
  }
}

void ScrollView::OnDisable() {
  dragging = springing = false;
  StopMovement();
}

// Content smaller than the viewport rests at the side that its pivot names.
ScrollView::Span ScrollView::spanOf(int axis) const {
  const Rect view = Viewport()->LocalRect();
  const float size = content->Size()[axis] * std::abs(content->Scale()[axis]);
  const float length = std::max(size, view.Size()[axis]);
  const float start = content->LocalPosition()[axis] - length * content->GetPlacement().pivot[axis];
  const float hidden = length - view.Size()[axis];
  return {view.Min()[axis] - start, hidden < kRestDistance ? 0 : hidden, view.Size()[axis]};
}

void ScrollView::moveContent(int axis, float distance) {
  Vec2 position = content->AnchoredPosition();
  position[axis] += distance;
  content->SetAnchoredPosition(position);
}

Vec2 ScrollView::NormalizedPosition() const {
  Vec2 position{0, 1};
  for (int axis : {0, 1}) {
    if (const Span span = spanOf(axis); span.hidden > 0) position[axis] = span.offset / span.hidden;
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  for (int axis : {0, 1}) setPosition(axis, position[axis]);
}

void ScrollView::setPosition(int axis, float position) {
  const Span span = spanOf(axis);
  moveContent(axis, span.offset - Clamp01(position) * span.hidden);
  velocity[axis] = 0;
  if (const Ref<ScrollBar>& bar = axis == 0 ? horizontalBar : verticalBar) bar->SetValueWithoutNotify(position);
}

void ScrollView::ScrollTo(const Ref<Node>& item) {
  const Rect view = Viewport()->LocalRect();
  const Rect wanted = (Viewport()->WorldMatrix().Inverse() * item->WorldMatrix()).Bounds(item->LocalRect());
  for (int axis : {0, 1}) {
    if (!canMove(axis)) continue;
    const float shift =
        std::max((wanted.Max() - view.Max())[axis], 0.0f) + std::min((wanted.Min() - view.Min())[axis], 0.0f);
    const Span span = spanOf(axis);
    setPosition(axis, (span.offset + shift) / span.hidden);
  }
}

Vec2 ScrollView::inViewport(Vec2 screen) const { return Viewport()->ScreenMatrix().Inverse().Apply(screen); }

Ref<ScrollView> ScrollView::outerView() const {
  const Ref<Node> parent = GetNode()->Parent();
  const Ref<ScrollView> outer = parent ? parent->GetInParent<ScrollView>() : nullptr;
  return outer && outer->Enabled() ? outer : nullptr;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  const Vec2 pull = event.position - event.pressPosition;
  dragDelegate = canMove(std::abs(pull.x) > std::abs(pull.y) ? 0 : 1) ? nullptr : outerView();
  if (dragDelegate) return dragDelegate->OnBeginDrag(event);
  dragging = springing = static_cast<bool>(content);
  lastPointer = event.pressPosition;
  draggedThisFrame = velocity = {};
  OnBeginDragging();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (dragDelegate) return dragDelegate->OnDrag(event);
  if (!dragging) return;
  const Vec2 pull = inViewport(event.position) - inViewport(std::exchange(lastPointer, event.position));
  for (int axis : {0, 1}) {
    if (!scrolls(axis)) continue;
    Span span = spanOf(axis);
    const float before = span.Overshoot();
    span.offset -= pull[axis];
    const float resisted = (span.Overshoot() - before) * (elastic ? 1 - kStretchResistance : 1);
    moveContent(axis, pull[axis] + resisted);
    draggedThisFrame[axis] += pull[axis] + resisted;
  }
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (dragDelegate) return std::exchange(dragDelegate, {})->OnEndDrag(event);
  dragging = false;
  if (!inertia) StopMovement();
  OnEndDragging();
}

void ScrollView::OnWheel(Vec2 notches) {
  const Ref<ScrollView> outer = outerView();
  if (!canMove(1) && outer) return outer->OnWheel(notches);
  const int axis = canMove(1) ? 1 : 0;
  if (!canMove(axis)) return;
  const Span span = spanOf(axis);
  const float steps = axis == 1 ? notches.y : notches.x - notches.y;
  setPosition(axis, (span.offset + steps * kWheelStep) / span.hidden);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  const float seconds = Clock::UnscaledDeltaTime();
  if (dragging) {
    const Vec2 moved = std::exchange(draggedThisFrame, {});
    if (seconds > 0) velocity = Lerp(moved / seconds, velocity, Remaining(kVelocitySmoothing, seconds));
  } else {
    if (Input::PointerPressed() && !Input::PointerReleased()) StopMovement();
    bool atRest = true;
    for (int axis : {0, 1}) {
      if (!scrolls(axis)) continue;
      glide(axis, seconds);
      atRest = atRest && velocity[axis] == 0 && std::abs(spanOf(axis).Overshoot()) < kRestDistance;
    }
    if (atRest) springing = false;
  }
  report();
}

void ScrollView::glide(int axis, float seconds) {
  moveContent(axis, velocity[axis] * seconds);
  const float overshoot = spanOf(axis).Overshoot();
  velocity[axis] *= Remaining(overshoot == 0 ? kGlideFriction : kOvershootFriction, seconds);
  if (std::abs(velocity[axis]) < kRestSpeed) velocity[axis] = 0;
  moveContent(axis, elastic && springing ? overshoot * (1 - Remaining(kSpringRate, seconds)) : overshoot);
}

void ScrollView::report() {
  const Span spans[] = {spanOf(0), spanOf(1)};
  const Rect state{spans[0].offset, spans[1].offset, spans[0].hidden, spans[1].hidden};
  if (std::exchange(reported, state) == state) return;
  const Vec2 position = NormalizedPosition();
  for (int axis : {0, 1}) {
    const Ref<ScrollBar>& bar = axis == 0 ? horizontalBar : verticalBar;
    if (!bar) continue;
    const Span& span = spans[axis];
    bar->SetVisibleShare(span.hidden > 0 ? span.view / (span.view + span.hidden) : 1);
    bar->SetValueWithoutNotify(position[axis]);
  }
  OnValueChanged(position);
}

}  // namespace vorn
