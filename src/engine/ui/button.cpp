/*
 * Carries out taps on pressable components and adjusts how they are drawn. A tap runs the
 * operations bound by the template in their order, then the subclass's own `onClicked`.
 */
#include "engine/ui/button.h"

#include "engine/scene/component_types.h"
#include "engine/scene/draw_list.h"

namespace vorn {

REGISTER_COMPONENT(Pressable)
REGISTER_COMPONENT(Button)

namespace {

constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1};

}  // namespace

void BoundOperation::Invoke() const {
  // A target that is gone, or a name its type does not know, makes the call do nothing.
  if (!target) return;
  if (const Operation* operation = ComponentTypes::Of(*target).FindOperation(name)) {
    operation->invoke(target.Get(), argument);
  }
}

void Pressable::OnPointerClick(const PointerEvent& event) {
  if (!interactable) return;
  for (const BoundOperation& operation : boundOperations) operation.Invoke();
  onClicked();
}

std::string_view Pressable::WhyTapInert() const {
  return interactable ? "" : "it looks greyed, to say that it cannot be used now";
}

void Pressable::AdjustDrawing(DrawState& state) {
  if (!feedback) return;
  // Grey takes precedence, so a component made unusable while pressed is not darkened as well.
  if (!interactable) {
    state.grey = true;
  } else if (pressed) {
    state.tint = state.tint * kPressedTint;
  }
}

}  // namespace vorn
