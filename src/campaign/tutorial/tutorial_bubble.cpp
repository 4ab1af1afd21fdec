/*
 * Keeps a guide dialog off the things its words are about. About names the button and subjects and
 * marks the present place as stale; LateUpdate then closes the dialog, leaves it, or has
 * choosePlace look for a cheaper spot. Every search starts from the template's position, which is
 * remembered at the first showing. The dialog must be active before About is called, because
 * OnEnable clears what About sets.
 */
#include "campaign/tutorial/tutorial_bubble.h"

#include <algorithm>
#include <cmath>

#include "campaign/tutorial/tutorial_hand.h"
#include "campaign/tutorial/tutorial_room.h"
#include "engine/scene/camera.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(TutorialBubble)

namespace {

using TutorialRoom::Overlap;

using TutorialRoom::kHidingAChoice;
using TutorialRoom::kHidingAReading;
using TutorialRoom::kHidingWhatMatters;

/// Of two places that hide as much, the one nearer the template's; per canvas unit away.
constexpr float kAwayFromHome = 4;

// Looks under the dialog's parent, and treats a hand whose target is gone or hidden as no hand.
Ref<TutorialHand> handBeside(const Node& dialog) {
  const Ref<TutorialHand> hand = dialog.Parent() ? dialog.Parent()->GetInChildren<TutorialHand>() : nullptr;
  return hand && hand->Target() && hand->Target()->ActiveInTree() ? hand : nullptr;
}

}  // namespace

// aboutButton records that a button was given, so LateUpdate can tell a dialog whose button has
// gone from one that never had any and should stay.
void TutorialBubble::About(const Ref<Node>& newButton, std::vector<Ref<Node>> newSubjects) {
  button = newButton;
  aboutButton = static_cast<bool>(newButton);
  subjects = std::move(newSubjects);
  placed = false;
}

// Without a button the list is empty, even when there are subjects. A node may be listed twice,
// and then hiding it costs twice as much.
std::vector<Ref<Node>> TutorialBubble::KeptInSight() const {
  std::vector<Ref<Node>> kept;
  if (!button) return kept;
  kept.push_back(button);
  for (const Ref<Text>& text : button->GetAllInChildren<Text>()) kept.push_back(text->GetNode());
  for (const Ref<Node>& label : TutorialRoom::LabelsAround(button)) kept.push_back(label);
  for (const Ref<Node>& subject : subjects) {
    if (!subject || !subject->ActiveInTree()) continue;
    kept.push_back(subject);
    for (const Ref<Text>& text : subject->GetAllInChildren<Text>()) kept.push_back(text->GetNode());
  }
  return kept;
}

// The appearing dialog grows about its middle; its place is that of the grown one.
Rect TutorialBubble::Placed() const {
  // The full size is laid around the current centre. A dialog of 200 by 100 at a canvas scale of
  // 2, centred on (500, 300), gives a corner at (300, 200) and a size of 400 by 200.
  const Vec2 size = GetNode()->Size() * Screen::CanvasScale();
  const Vec2 middle = GetNode()->ScreenRect().Center();
  return {middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y};
}

// Each showing starts from the template's place and is about what the step says then.
void TutorialBubble::OnEnable() {
  // Read only once, since by the next showing choosePlace may have moved the dialog.
  if (!homeKnown) home = GetNode()->AnchoredPosition();
  homeKnown = true;
  GetNode()->SetAnchoredPosition(home);
  button = nullptr;
  aboutButton = false;
  subjects.clear();
  placed = false;
}

void TutorialBubble::LateUpdate() {
  if (aboutButton && (!button || !button->ActiveInTree())) return GetNode()->SetActive(false);
  const Rect buttonNow = button ? button->ScreenRect() : Rect{};
  const Ref<TutorialHand> hand = handBeside(*GetNode());
  const std::vector<Rect> handNow = hand ? hand->Drawn() : std::vector<Rect>{};
  if (!placed || TutorialRoom::MovedFar(placedFor, buttonNow)) return choosePlace();
  // A hand that has moved matters only if something to be seen now lies under the dialog. While
  // nothing does, handPlacedFor keeps its old value and the test is made again next frame.
  if (handNow == handPlacedFor) return;
  for (const Rect& rect : mustSee()) {
    if (Overlap(rect, Placed()) > 0) return choosePlace();
  }
}

// The dialog's button and what it speaks of, and the hand with its caption and all that they keep in sight.
std::vector<Rect> TutorialBubble::mustSee() const {
  std::vector<Rect> kept;
  for (const Ref<Node>& node : KeptInSight()) kept.push_back(node->ScreenRect());
  if (const Ref<TutorialHand> hand = handBeside(*GetNode())) {
    for (const Rect& rect : hand->Drawn()) kept.push_back(rect);
    for (const Ref<Node>& node : hand->KeptInSight()) kept.push_back(node->ScreenRect());
    for (const Ref<Node>& node : hand->KeptFromWords()) kept.push_back(node->ScreenRect());
  }
  return kept;
}

// Every place on the screen is weighed, a step apart.
void TutorialBubble::choosePlace() {
  placed = true;
  placedFor = button ? button->ScreenRect() : Rect{};
  const Ref<TutorialHand> hand = handBeside(*GetNode());
  handPlacedFor = hand ? hand->Drawn() : std::vector<Rect>{};
  // Going home before measuring keeps repeated searches from drifting: distances are always
  // counted from the template's place.
  GetNode()->SetAnchoredPosition(home);
  const Rect start = Placed();
  const std::vector<Rect> kept = mustSee();
  // The tutorial's own overlays, its input blocker among them.
  const std::vector<Ref<Node>> ignored{GetNode()->Parent(), button};
  const TutorialRoom::Obstacles around = TutorialRoom::Gather(ignored);

  const float scale = Screen::CanvasScale();
  Vec2 best = start.Min();
  float bestCost = 0;
  bool found = false;
  for (const Rect& rect : TutorialRoom::PlacesNear(start, std::max(Screen::Size().x, Screen::Size().y) / scale)) {
    const Vec2 away = rect.Min() - start.Min();
    // The distance is turned into canvas units, so the weight is the same at every resolution. At
    // a scale of 2, a place 60 by 80 pixels away is 100 pixels or 50 units off and costs 200.
    float cost = kAwayFromHome * std::hypot(away.x, away.y) / scale;
    cost += kHidingWhatMatters * TutorialRoom::Outside(rect);
    for (const Rect& other : kept) cost += kHidingWhatMatters * Overlap(rect, TutorialRoom::Spaced(other));
    for (const Rect& other : around.inReach) cost += kHidingAChoice * Overlap(rect, other);
    for (const Rect& other : around.readable) cost += kHidingAReading * Overlap(rect, TutorialRoom::Spaced(other));
    for (const Rect& other : around.others) cost += Overlap(rect, other);
    // At equal cost the earlier place stays. If no place is offered, best is still the starting
    // corner and the dialog does not move.
    if (found && cost >= bestCost) continue;
    best = rect.Min();
    bestCost = cost;
    found = true;
  }
  // Moves by the difference of the two corners, so it does not matter which point of the dialog
  // ScreenPosition refers to.
  GetNode()->SetScreenPosition(GetNode()->ScreenPosition() + (best - start.Min()));
}

}  // namespace vorn
