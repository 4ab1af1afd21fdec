#include "campaign/tutorial/tutorial_hand.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(TutorialHand)

namespace {

// In canvas units.
/// How far inside its target's edge the fingertip rests, so that a tap there still reaches it.
constexpr float kTipInset = 12;
/// The hand's picture when it points up from below its target, from the fingertip.
constexpr Rect kHandBelow{-29, -94, 80, 80};
constexpr float kGap = 8;
constexpr float kScreenMargin = 14;
/// A target that moves this far since its placement was chosen gets a new one.
constexpr float kMoveForNewPlacement = 24;
constexpr int kCaptionSpots = 6;

/// Hiding what must stay in sight costs this much more than hiding as much of anything else.
constexpr float kHidingWhatMatters = 1000;

constexpr float rotationFor(int side) {
  constexpr float kDegrees[] = {90, 0, -90, 180};
  return kDegrees[side];
}

float area(const Rect& rect) { return rect.Empty() ? 0 : rect.width * rect.height; }

float overlap(const Rect& a, const Rect& b) { return area(a.Intersection(b)); }

Rect scaled(const Rect& rect, float scale) {
  return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

Rect moved(const Rect& rect, Vec2 by) { return {rect.x + by.x, rect.y + by.y, rect.width, rect.height}; }

/// The part of a rectangle that is off the screen, less its margin.
float outside(const Rect& rect) {
  const float margin = kScreenMargin * Screen::CanvasScale();
  const Rect room{margin, margin, Screen::Size().x - 2 * margin, Screen::Size().y - 2 * margin};
  return area(rect) - overlap(rect, room);
}

/// Moves a rectangle onto the screen, where it fits.
Rect onScreen(Rect rect) {
  const float margin = kScreenMargin * Screen::CanvasScale();
  rect.x = std::clamp(rect.x, margin, std::max(margin, Screen::Size().x - margin - rect.width));
  rect.y = std::clamp(rect.y, margin, std::max(margin, Screen::Size().y - margin - rect.height));
  return rect;
}

bool movedFar(const Rect& a, const Rect& b) {
  const float far = kMoveForNewPlacement * Screen::CanvasScale();
  return std::abs(a.x - b.x) > far || std::abs(a.y - b.y) > far || std::abs(a.Max().x - b.Max().x) > far ||
         std::abs(a.Max().y - b.Max().y) > far;
}

}  // namespace

void TutorialHand::PointAt(const Ref<Node>& newTarget, const std::string& captionKey, std::vector<Ref<Node>> labels) {
  target = newTarget;
  extraLabels = std::move(labels);
  caption->SetActive(!captionKey.empty());
  if (!captionKey.empty()) txtCaption->SetKey(captionKey);
  placedFor = {};
  follow();
}

std::vector<Ref<Node>> TutorialHand::KeptInSight() const {
  std::vector<Ref<Node>> kept;
  if (!target) return kept;
  kept.push_back(target);
  for (const Ref<Text>& text : target->GetAllInChildren<Text>()) kept.push_back(text->GetNode());
  for (const Ref<Node>& label : extraLabels) {
    if (label && label->ActiveInTree()) kept.push_back(label);
  }
  return kept;
}

void TutorialHand::follow() {
  if (!target || !target->ActiveInTree()) return;
  const Rect now = target->ScreenRect();
  if (placedFor.Empty() || movedFar(now, placedFor) || hidesWhatMatters(now)) choosePlacement(now);
  apply(placement, now);
}

// A label may show up after the hand did, such as a red dot on its target.
bool TutorialHand::hidesWhatMatters(const Rect& onScreenRect) const {
  const Rect hand = handAround(placement.side, tipOf(placement.side, onScreenRect));
  const Rect words =
      caption->ActiveSelf() ? captionAt(placement.captionSpot, placement.side, hand, onScreenRect) : Rect{};
  for (const Ref<Node>& node : KeptInSight()) {
    const Rect rect = node->ScreenRect();
    if (overlap(rect, hand) > 0 || overlap(rect, words) > 0) return true;
  }
  return false;
}

// Every side for the hand and every spot for its caption are weighed together: what must stay in sight outweighs
// everything else, and then the less the two hide of other texts and buttons, the better.
void TutorialHand::choosePlacement(const Rect& onScreenRect) {
  placedFor = onScreenRect;
  std::vector<Rect> kept;
  for (const Ref<Node>& node : KeptInSight()) kept.push_back(node->ScreenRect());
  const std::vector<Rect> others = obstacles();
  const bool captioned = caption->ActiveSelf();
  float best = 0;
  bool found = false;
  for (int side = 0; side < 4; ++side) {
    const Vec2 tip = tipOf(static_cast<Side>(side), onScreenRect);
    const Rect hand = handAround(static_cast<Side>(side), tip);
    for (int spot = 0; spot < (captioned ? kCaptionSpots : 1); ++spot) {
      const Rect words = captioned ? captionAt(spot, static_cast<Side>(side), hand, onScreenRect) : Rect{};
      float cost = kHidingWhatMatters * (outside(hand) + overlap(words, hand));
      for (const Rect& rect : kept) cost += kHidingWhatMatters * (overlap(rect, hand) + overlap(rect, words));
      for (const Rect& rect : others) cost += overlap(rect, hand) + overlap(rect, words);
      // Of two equal places, the earlier is the more natural one.
      cost += static_cast<float>(side * kCaptionSpots + spot);
      if (found && cost >= best) continue;
      best = cost;
      found = true;
      placement = {static_cast<Side>(side), spot};
    }
  }
}

void TutorialHand::apply(const Placement& chosen, const Rect& onScreenRect) {
  const Vec2 tip = tipOf(chosen.side, onScreenRect);
  GetNode()->SetScreenPosition(tip);
  // A step may mirror the whole hand; the side that it lies on is chosen here, so the finger undoes the mirror.
  const float mirror = GetNode()->Scale().x < 0 ? -1.0f : 1.0f;
  finger->SetScale({mirror, 1});
  finger->SetRotation(mirror * rotationFor(static_cast<int>(chosen.side)));
  caption->SetScale({mirror, 1});
  if (!caption->ActiveSelf()) return;
  const Rect words = captionAt(chosen.captionSpot, chosen.side, handAround(chosen.side, tip), onScreenRect);
  caption->SetScreenPosition(words.Center());
}

// The middle of the edge on that side; near a corner of the screen the tip slides along the edge, as far as the
// target reaches, until the hand fits.
Vec2 TutorialHand::tipOf(Side side, const Rect& rect) const {
  const Vec2 middle = rect.Center();
  const float insetX = std::min(kTipInset * Screen::CanvasScale(), rect.width / 2);
  const float insetY = std::min(kTipInset * Screen::CanvasScale(), rect.height / 2);
  Vec2 tip = middle;
  switch (side) {
    case Side::Right:
      tip = {rect.Max().x - insetX, middle.y};
      break;
    case Side::Left:
      tip = {rect.x + insetX, middle.y};
      break;
    case Side::Below:
      tip = {middle.x, rect.y + insetY};
      break;
    case Side::Above:
      tip = {middle.x, rect.Max().y - insetY};
      break;
  }
  const Rect hand = handAround(side, tip);
  const Rect fitted = onScreen(hand);
  if (side == Side::Right || side == Side::Left) {
    tip.y = std::clamp(tip.y + fitted.y - hand.y, rect.y + insetY, rect.Max().y - insetY);
  } else {
    tip.x = std::clamp(tip.x + fitted.x - hand.x, rect.x + insetX, rect.Max().x - insetX);
  }
  return tip;
}

// The picture's box turned with the finger, a quarter at a time.
Rect TutorialHand::handAround(Side side, Vec2 tip) const {
  const Rect up = kHandBelow;
  Rect turned = up;
  switch (side) {
    case Side::Below:
      break;
    case Side::Right:
      turned = Rect::FromCorners({-up.Max().y, up.x}, {-up.y, up.Max().x});
      break;
    case Side::Left:
      turned = Rect::FromCorners({up.y, -up.Max().x}, {up.Max().y, -up.x});
      break;
    case Side::Above:
      turned = Rect::FromCorners({-up.Max().x, -up.Max().y}, {-up.x, -up.y});
      break;
  }
  return moved(scaled(turned, Screen::CanvasScale()), tip);
}

// The spots, in order of preference: beyond the hand, on either side of it, and beyond the target in three directions.
Rect TutorialHand::captionAt(int spot, Side side, const Rect& hand, const Rect& targetRect) const {
  const Vec2 size = caption->Size() * Screen::CanvasScale();
  const float gap = kGap * Screen::CanvasScale();
  const Vec2 handMiddle = hand.Center();
  const Vec2 targetMiddle = targetRect.Center();
  const auto centredAt = [&](Vec2 middle) {
    return onScreen({middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y});
  };
  const auto beyondHand = [&](Side towards) {
    switch (towards) {
      case Side::Right:
        return centredAt({hand.Max().x + gap + size.x / 2, handMiddle.y});
      case Side::Left:
        return centredAt({hand.x - gap - size.x / 2, handMiddle.y});
      case Side::Below:
        return centredAt({handMiddle.x, hand.y - gap - size.y / 2});
      case Side::Above:
        return centredAt({handMiddle.x, hand.Max().y + gap + size.y / 2});
    }
    return centredAt(handMiddle);
  };
  const bool across = side == Side::Right || side == Side::Left;
  switch (spot) {
    case 0:
      return beyondHand(side);
    case 1:
      return beyondHand(across ? Side::Below : Side::Right);
    case 2:
      return beyondHand(across ? Side::Above : Side::Left);
    case 3:
      return centredAt({targetMiddle.x, targetRect.y - gap - size.y / 2});
    case 4:
      return centredAt({targetMiddle.x, targetRect.Max().y + gap + size.y / 2});
    default:
      return side == Side::Left ? centredAt({targetRect.Max().x + gap + size.x / 2, targetMiddle.y})
                                : centredAt({targetRect.x - gap - size.x / 2, targetMiddle.y});
  }
}

/// The texts and buttons on the screen, which the hand had better leave readable too.
std::vector<Rect> TutorialHand::obstacles() const {
  std::vector<Rect> found;
  const auto note = [&](const Ref<Node>& node) {
    if (node->IsInside(GetNode()) || node->IsInside(target)) return;
    const Rect rect = node->ScreenRect();
    if (!rect.Empty() && area(rect) < area({0, 0, Screen::Size().x, Screen::Size().y}) / 4) found.push_back(rect);
  };
  for (const Ref<Node>& root : Stage::Roots()) {
    if (!root->ActiveSelf()) continue;
    for (const Ref<Text>& text : root->GetAllInChildren<Text>()) note(text->GetNode());
    for (const Ref<Pressable>& button : root->GetAllInChildren<Pressable>()) note(button->GetNode());
  }
  return found;
}

}  // namespace vorn
