#include "campaign/tutorial/tutorial_hand.h"

#include <algorithm>
#include <cmath>

#include "campaign/tutorial/tutorial_bubble.h"
#include "campaign/tutorial/tutorial_room.h"
#include "engine/scene/camera.h"
#include "engine/scene/clock.h"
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
constexpr int kCaptionSpots = 6;

/// What each canvas unit costs that the caption goes from its first spot, which it may leave for any place on the
/// screen.
constexpr float kAwayFromHand = 4;
/// How often, in seconds, the caption looks again at what it covers: looking round the screen is costly.
constexpr double kLookRoundEvery = 0.25;

constexpr float rotationFor(int side) {
  constexpr float kDegrees[] = {90, 0, -90, 180};
  return kDegrees[side];
}

using TutorialRoom::kHidingAChoice;
using TutorialRoom::kHidingAReading;
using TutorialRoom::kHidingWhatMatters;
using TutorialRoom::OnScreen;
using TutorialRoom::Outside;
using TutorialRoom::Overlap;

Rect scaled(const Rect& rect, float scale) {
  return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

Rect moved(const Rect& rect, Vec2 by) { return {rect.x + by.x, rect.y + by.y, rect.width, rect.height}; }

}  // namespace

void TutorialHand::PointAt(const Ref<Node>& newTarget, const std::string& captionKey, std::vector<Ref<Node>> labels,
                           std::vector<Ref<Node>> words) {
  target = newTarget;
  extraLabels = std::move(labels);
  spokenOf = std::move(words);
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

// The labels' own texts may stand outside them, as a name under its place does.
std::vector<Ref<Node>> TutorialHand::KeptFromWords() const {
  std::vector<Ref<Node>> kept = TutorialRoom::LabelsAround(target);
  for (const Ref<Node>& label : extraLabels) {
    if (!label || !label->ActiveInTree()) continue;
    for (const Ref<Text>& text : label->GetAllInChildren<Text>()) kept.push_back(text->GetNode());
  }
  for (const Ref<Node>& subject : spokenOf) {
    if (subject && subject->ActiveInTree()) kept.push_back(subject);
  }
  return kept;
}

std::vector<Rect> TutorialHand::Drawn() const {
  if (!target || !target->ActiveInTree()) return {};
  const Rect onScreenRect = target->ScreenRect();
  const Rect hand = handAround(placement.side, tipOf(placement.side, onScreenRect));
  if (!caption->ActiveSelf()) return {hand};
  return {hand, wordsAt(placement, hand, onScreenRect)};
}

void TutorialHand::follow() {
  if (!target || !target->ActiveInTree()) return;
  const Rect now = target->ScreenRect();
  if (placedFor.Empty() || TutorialRoom::MovedFar(placedFor, now) || hidesWhatMatters(now) ||
      coversWhatCameSince(now)) {
    choosePlacement(now);
  }
  apply(placement, now);
}

// What can be read or tapped may show up under the caption after it was placed, as the town's offers do when they
// load behind the hand after a restart; then its place is weighed again.
bool TutorialHand::coversWhatCameSince(const Rect& onScreenRect) {
  if (!caption->ActiveSelf() || Clock::Time() - lookedRound < kLookRoundEvery) return false;
  lookedRound = Clock::Time();
  const Rect hand = handAround(placement.side, tipOf(placement.side, onScreenRect));
  return covered(wordsAt(placement, hand, onScreenRect)) > coveredWhenPlaced;
}

float TutorialHand::covered(const Rect& words) const {
  const TutorialRoom::Obstacles around = TutorialRoom::Gather({GetNode()->Parent(), target});
  float cost = 0;
  for (const Rect& rect : around.inReach) cost += kHidingAChoice * Overlap(rect, words);
  for (const Rect& rect : around.readable) cost += kHidingAReading * Overlap(TutorialRoom::Spaced(rect), words);
  return cost;
}

// A label may show up after the hand did, such as a red dot on its target.
bool TutorialHand::hidesWhatMatters(const Rect& onScreenRect) const {
  const Rect hand = handAround(placement.side, tipOf(placement.side, onScreenRect));
  const Rect words = caption->ActiveSelf() ? wordsAt(placement, hand, onScreenRect) : Rect{};
  for (const Ref<Node>& node : KeptInSight()) {
    const Rect rect = node->ScreenRect();
    if (Overlap(rect, hand) > 0 || Overlap(rect, words) > 0) return true;
  }
  for (const Ref<Node>& node : KeptFromWords()) {
    if (Overlap(node->ScreenRect(), words) > 0) return true;
  }
  return false;
}

// Every side for the hand and every place for its caption are weighed together: what must stay in sight outweighs
// everything else, the guide's dialogs with what they speak of and the caption's share of it included, and then the
// less the two hide of the other buttons that can be tapped, the less the caption hides of what can be read, and then
// the less they hide of other texts and buttons, the better. The caption's places are the natural spots around the
// hand and the target, and then any place on the screen, the nearer the first of them the better.
void TutorialHand::choosePlacement(const Rect& onScreenRect) {
  placedFor = onScreenRect;
  std::vector<Rect> kept, keptFromWords;
  for (const Ref<Node>& node : KeptInSight()) kept.push_back(node->ScreenRect());
  for (const Ref<Node>& node : KeptFromWords()) keptFromWords.push_back(node->ScreenRect());
  // The tutorial's own overlays, its input blocker among them.
  const std::vector<Ref<Node>> ignored{GetNode()->Parent(), target};
  for (const Ref<TutorialBubble>& dialog : GetNode()->Parent()->GetAllInChildren<TutorialBubble>()) {
    kept.push_back(dialog->Placed());
    for (const Ref<Node>& node : dialog->KeptInSight()) kept.push_back(node->ScreenRect());
  }
  const TutorialRoom::Obstacles around = TutorialRoom::Gather(ignored);
  const float scale = Screen::CanvasScale();
  const auto hiding = [&](const Rect& hand, const Rect& words) {
    float cost = kHidingWhatMatters * (Outside(hand) + Outside(words) + Overlap(words, hand));
    for (const Rect& rect : kept) {
      cost += kHidingWhatMatters * (Overlap(rect, hand) + Overlap(TutorialRoom::Spaced(rect), words));
    }
    for (const Rect& rect : keptFromWords) {
      cost += kHidingWhatMatters * Overlap(TutorialRoom::Spaced(rect), words) + kHidingAChoice * Overlap(rect, hand);
    }
    for (const Rect& rect : around.inReach) cost += kHidingAChoice * (Overlap(rect, hand) + Overlap(rect, words));
    for (const Rect& rect : around.others) cost += Overlap(rect, hand) + Overlap(rect, words);
    for (const Rect& rect : around.readable) cost += kHidingAReading * Overlap(TutorialRoom::Spaced(rect), words);
    for (const Rect& rect : around.rows) cost += Overlap(rect, hand);
    return cost;
  };
  float best = 0;
  bool found = false;
  const auto weigh = [&](const Placement& candidate, float cost) {
    if (found && cost >= best) return;
    best = cost;
    found = true;
    placement = candidate;
  };
  for (int side = 0; side < 4; ++side) {
    const Side along = static_cast<Side>(side);
    const Rect hand = handAround(along, tipOf(along, onScreenRect));
    // Of two equal places, the earlier is the more natural one.
    const float order = static_cast<float>(side * (kCaptionSpots + 1));
    if (!caption->ActiveSelf()) {
      weigh({along, 0, {}}, hiding(hand, {}) + order);
      continue;
    }
    for (int spot = 0; spot < kCaptionSpots; ++spot) {
      weigh({along, spot, {}}, hiding(hand, captionAt(spot, along, hand, onScreenRect)) + order + spot);
    }
    const Rect natural = captionAt(0, along, hand, onScreenRect);
    const float reach = std::max(Screen::Size().x, Screen::Size().y) / scale;
    for (const Rect& words : TutorialRoom::PlacesNear(natural, reach)) {
      const Vec2 shift = words.Min() - natural.Min();
      const float away = kAwayFromHand * std::hypot(shift.x, shift.y) / scale;
      weigh({along, 0, shift}, hiding(hand, words) + order + kCaptionSpots + away);
    }
  }
  lookedRound = Clock::Time();
  coveredWhenPlaced =
      caption->ActiveSelf()
          ? covered(wordsAt(placement, handAround(placement.side, tipOf(placement.side, onScreenRect)), onScreenRect))
          : 0;
}

Rect TutorialHand::wordsAt(const Placement& at, const Rect& hand, const Rect& targetRect) const {
  return moved(captionAt(at.captionSpot, at.side, hand, targetRect), at.shift);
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
  const Rect words = wordsAt(chosen, handAround(chosen.side, tip), onScreenRect);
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
  const Rect fitted = OnScreen(hand);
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
    return OnScreen({middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y});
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

}  // namespace vorn
