#include "ui/lists/hold_button_event.h"

#include "engine/scene/clock.h"

namespace vorn {

REGISTER_COMPONENT(HoldButtonEvent)

void HoldButtonEvent::AddEventListener(const Handler& normalClick, const Handler& longClick, const Handler& held,
                                       JsonValue data, const Handler& release) {
  CustomData = std::move(data);
  OnNormalClick += normalClick;
  OnLongClick += longClick;
  OnMouseDown += held;
  OnMouseUp += release;
}

void HoldButtonEvent::reset() {
  pointerDown = false;
  pointerDownTimer = 0;
  isLong = false;
}

void HoldButtonEvent::OnPointerDown(const PointerEvent& event) {
  allowLongClick = true;
  pointerDown = true;
  SetUpdating(true);
}

// Only a press has a timer to run, so a list of many buttons costs nothing between presses.
void HoldButtonEvent::Update() {
  if (!pointerDown) return SetUpdating(false);
  pointerDownTimer += Clock::DeltaTime();
  if (pointerDownTimer < requiredHoldTime) return;
  isLong = true;
  if (std::exchange(allowLongClick, false)) OnLongClick(CustomData);
  OnMouseDown(CustomData);
}

// A press that has turned into a drag of the list around the button is no click.
void HoldButtonEvent::OnPointerUp(const PointerEvent& event) {
  const bool clicked = pointerDown && !isLong && !event.dragging;
  reset();
  if (clicked) OnNormalClick(CustomData);
  OnMouseUp(CustomData);
}

}  // namespace vorn
