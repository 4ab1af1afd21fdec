#include "campaign/tutorial/tutorial_hand.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(TutorialHand)

namespace {

constexpr float kFingerLength = 96;
constexpr float kScreenMargin = 14;

}  // namespace

void TutorialHand::PointAt(const Ref<Node>& newTarget, const std::string& captionKey) {
  target = newTarget;
  offset.reset();
  caption->SetActive(!captionKey.empty());
  if (!captionKey.empty()) txtCaption->SetKey(captionKey);
  GetNode()->SetScreenPosition(target->ScreenRect().Center());
  follow();
}

void TutorialHand::SetOffset(Vec2 fromPivot) {
  offset = fromPivot;
  follow();
}

void TutorialHand::follow() {
  if (target && target->ActiveInTree()) {
    GetNode()->SetScreenPosition(offset ? target->ScreenPosition() + *offset * Screen::CanvasScale()
                                        : target->ScreenRect().Center());
  }
  const Vec2 tip = GetNode()->ScreenPosition() / Screen::CanvasScale();
  finger->SetScale({1, tip.y < kFingerLength ? -1.0f : 1.0f});
  placeCaption(tip);
}

void TutorialHand::placeCaption(Vec2 tip) {
  const Vec2 room = Screen::CanvasSize();
  const Vec2 half = caption->Size() / 2;
  const float pastFinger = kFingerLength + kScreenMargin + half.y;
  const bool fitsBelow = tip.y - pastFinger - half.y >= kScreenMargin;
  const float y = fitsBelow ? tip.y - pastFinger : tip.y + pastFinger;
  const float x = std::min(std::max(tip.x, half.x + kScreenMargin), room.x - half.x - kScreenMargin);
  caption->SetScreenPosition(Vec2{x, y} * Screen::CanvasScale());
  // The text must not be mirrored along with the hand.
  caption->SetScale(GetNode()->Scale());
}

}  // namespace vorn
