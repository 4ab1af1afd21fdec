/*
 * Moves a reel by animating one number, the content's offset along the axis that IsVertical picks.
 * OnAutoRoll works out the end offset from DistanceToPivot and lets a tween write it; Update then
 * reads where the symbols stand to enlarge them and play the tick. The cycle length in sizeContent
 * is shared: OnSetStart and SetNewItems refresh it after a rebuild, and a value above zero also
 * tells the delayed first placement to stand down.
 */
#include "events/minigames/slot_machine_roll_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/clock.h"
#include "engine/ui/wrap_list.h"

namespace vorn {

REGISTER_COMPONENT(SlotMachineRollController)

namespace {

constexpr float kStartSeconds = 0.05f;
// A symbol grows by 0.25 for each 100 units that its distance to the pivot falls short of its own
// size. A 100 unit symbol reaches 1.25 on the pivot and passes the tick scale of 1.15 once it is
// nearer than 40 units.
constexpr float kGrowth = 0.25f / 100;
constexpr float kTickScale = 1.15f;

}  // namespace

void SlotMachineRollController::OnCreate() {
  Tweens::Delay(this, waitForContentSet, Bind(this, [this] {
                  // A screen that has already placed the reel keeps its place.
                  if (sizeContent > 0) return;
                  content->Rebuild();
                  SetContentInPivot(indexStart);
                }));
}

const std::vector<Ref<Node>>& SlotMachineRollController::Items() const { return content->Items(); }

float SlotMachineRollController::placeOf(const Ref<Node>& item) const {
  const Vec2 at = item->AnchoredPosition();
  return (content->IsVertical() ? at.y : at.x) + content->Offset();
}

float SlotMachineRollController::pivotPlace() const {
  const Vec2 at = pivot->AnchoredPosition();
  return content->IsVertical() ? at.y : at.x;
}

float SlotMachineRollController::DistanceToPivot(int index) const {
  const std::vector<Ref<Node>>& items = Items();
  if (items.empty()) return 0;
  // An index out of range falls back to the nearest end: index 6 among four symbols means the last
  // one. With symbols present, a pivot is required here.
  return placeOf(items[std::clamp(index, 0, static_cast<int>(items.size()) - 1)]) - pivotPlace();
}

float SlotMachineRollController::GetAnchoredPositionForPivot(int index) const {
  if (!pivot || Items().empty()) return 0;
  // Moving the content by the whole distance brings that symbol onto the pivot; the wrap keeps it in view.
  return WrapList::WrapInto(content->Offset() - DistanceToPivot(index), content->Span());
}

void SlotMachineRollController::SetContentInPivot(int index) {
  pastPosition = GetAnchoredPositionForPivot(index);
  content->SetOffset(pastPosition);
}

void SlotMachineRollController::OnSetStart(int index, Action<> cbSoundAction) {
  content->Rebuild();
  sizeContent = content->Span();
  // Going through OnAutoRoll means that this short move also sets isRun and raises OnRollComplete
  // when it ends.
  OnAutoRoll(index, kStartSeconds, 0);
  actionSoundPlay = std::move(cbSoundAction);
}

void SlotMachineRollController::OnAutoRoll(int indexResult, float timeRun, int loop) {
  isRun = true;
  if (sizeContent <= 0) sizeContent = content->Span();
  float distance = DistanceToPivot(indexResult);
  // A symbol past the pivot is reached by one more cycle: the reel only ever rolls one way.
  if (distance < 0) distance += sizeContent;
  const float from = content->Offset();
  // With a cycle of 600, a symbol at -120 gets distance 480; three loops from offset 0 then end at
  // -2280, which is 120 past a whole number of cycles and so puts it on the pivot.
  const float to = from - sizeContent * static_cast<float>(loop) - distance;
  roll.Kill();
  roll = Tweens::Value(this, from, to, timeRun,
                       Bind(this, [this](double offset) { content->SetOffset(static_cast<float>(offset)); }))
             .SetEase(animationCurve)
             .OnComplete(Bind(this, [this] {
               initMovementDirection = 1;
               // Cleared before the listeners run: one that starts the next roll sets it again,
               // and clearing it afterwards would stop Update for that roll.
               isRun = false;
               OnRollComplete();
             }));
}

void SlotMachineRollController::SetNewItems(const std::vector<Ref<Node>>& newItems) {
  for (const Ref<Node>& item : Items()) {
    // Nodes found in both lists survive, so a caller may pass some of the present symbols again.
    if (std::ranges::find(newItems, item) == newItems.end()) item->Destroy();
  }
  for (const Ref<Node>& item : newItems) {
    item->SetParent(content->GetNode());
    if (pivot) item->SetSize(pivot->Size());
  }
  content->Rebuild();
  sizeContent = content->Span();
}

void SlotMachineRollController::Update() {
  if (!isRun || !content || !pivot) return;
  bool passing = false;
  for (const Ref<Node>& item : Items()) {
    const float height = content->IsVertical() ? item->Size().y : item->Size().x;
    const float dist = std::abs(placeOf(item) - pivotPlace());
    const float scale = 1 + std::max(height - dist, 0.0f) * kGrowth;
    item->SetScale({scale, scale});
    passing = passing || scale > kTickScale;
  }
  // A symbol stays above the tick scale for several frames, so nextSound spaces the ticks: at 0.04
  // seconds, at most 25 a second.
  if (passing && Clock::Time() >= nextSound) {
    nextSound = Clock::Time() + delayTimeSound;
    actionSoundPlay();
  }
}

}  // namespace vorn
