/*
 * Moves a bar's end node along one axis, at once or through a tween. Place, Slide and Raise each
 * kill the tweens on the end first, so the latest call decides where it lies.
 */
#include "ui/widgets/sliding_bar.h"

#include <algorithm>

namespace vorn::SlidingBar {
namespace {

void put(const Ref<Node>& end, float along) {
  end->SetAnchoredPosition({along, end->AnchoredPosition().y});
  // An end left of the bar's start would otherwise ask for a negative width.
  if (const Ref<Node> fill = end->Parent()->Find("Fill")) fill->SetWidth(std::max(0.f, along));
}

}  // namespace

void Place(const Ref<Node>& end, float along) {
  Tweens::KillOf(end);
  put(end, along);
}

Tween Slide(const Ref<Node>& end, float along, float seconds) {
  Tweens::KillOf(end);
  return Tweens::Value(end.Get(), end->AnchoredPosition().x, along, seconds,
                       [end](double x) { put(end, static_cast<float>(x)); });
}

void Raise(const Ref<Node>& end, float along) {
  Tweens::KillOf(end);
  end->SetAnchoredPosition({end->AnchoredPosition().x, along});
}

}  // namespace vorn::SlidingBar
