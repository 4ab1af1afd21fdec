/*
 * Turns raw pointer, wheel and key events into calls on the handler components of the scene.
 * Input::handle passes pointer events to press, move and release, which first locate the node
 * under the pointer and then send to the targets held in one shared state. The press and drag
 * targets are chosen at the press and kept until the release, so a drag goes on outside its node.
 * In each frame beginFrame must precede the events, since it clears what the last frame recorded,
 * and finishEvents follows them.
 */
#include "engine/scene/input.h"

#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"

namespace vorn {
namespace {

constexpr float kDragThreshold = 10;

struct State {
  PointerEvent pointer;
  bool held = false;
  bool pressed = false;
  bool released = false;
  Ref<Node> hovered;
  Ref<Node> pressTarget;
  Ref<Node> dragTarget;
  std::vector<InputEvent> typed;
} state;

template <class Handler>
Handler* asEnabled(const Ref<Component>& component) {
  // The handler classes are no bases of Component, so this casts sideways and needs the object's
  // dynamic type.
  return component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component.Get()) : nullptr;
}

template <class Handler>
Ref<Node> targetFor(Ref<Node> node) {
  for (; node; node = node->Parent()) {
    for (const Ref<Component>& component : node->Components()) {
      if (asEnabled<Handler>(component)) return node;
    }
  }
  return {};
}

// The receivers are chosen first, so that one which hides the node does not silence the others.
template <class Handler, class Parameter, class Argument>
void send(const Ref<Node>& target, void (Handler::*method)(Parameter), const Argument& argument) {
  if (!target) return;
  std::vector<Handler*> receivers;
  for (const Ref<Component>& component : target->Components()) {
    if (Handler* handler = asEnabled<Handler>(component)) receivers.push_back(handler);
  }
  for (Handler* handler : receivers) Guarded(target->Name(), [&] { (handler->*method)(argument); });
}

void hover(const Ref<Node>& node) {
  if (node == state.hovered) return;
  // The new node is stored before either event goes out, and the old one hears of the exit before
  // the new one hears of the entry.
  send(std::exchange(state.hovered, node), &PointerHandler::OnPointerExit, state.pointer);
  send(node, &PointerHandler::OnPointerEnter, state.pointer);
}

void locate(Vec2 position) {
  // Taken before the position is overwritten, or it would come out as zero.
  state.pointer.delta = position - state.pointer.position;
  state.pointer.position = position;
  state.pointer.hit = Input::HitTest(position);
  hover(targetFor<PointerHandler>(state.pointer.hit));
}

void press(Vec2 position) {
  state.held = state.pressed = true;
  state.pointer.pressPosition = position;
  locate(position);
  // locate has just set `hovered` to the nearest node with an enabled PointerHandler, which is the
  // one to receive the press.
  state.pressTarget = state.hovered;
  state.dragTarget = targetFor<DragHandler>(state.pointer.hit);
  send(state.pressTarget, &PointerHandler::OnPointerDown, state.pointer);
}

void beginDrag() {
  state.pointer.dragging = true;
  // When a list takes over a press that began on a button inside it, the button gets its
  // OnPointerUp now and loses the press, so the release brings it no click. A node that is both
  // targets keeps its press, and can still be clicked after the drag.
  if (state.pressTarget != state.dragTarget) {
    send(std::exchange(state.pressTarget, {}), &PointerHandler::OnPointerUp, state.pointer);
  }
  send(state.dragTarget, &DragHandler::OnBeginDrag, state.pointer);
}

// The mouse stands in for a finger, which is nowhere while it is lifted.
void move(Vec2 position) {
  if (!state.held) {
    state.pointer.position = position;
    return;
  }
  locate(position);
  // The threshold grows with the canvas: at a scale of 2, the pointer must move 20 screen pixels
  // from where it was pressed.
  const bool farEnough = (position - state.pointer.pressPosition).Length() >= kDragThreshold * Screen::CanvasScale();
  if (!state.pointer.dragging && state.dragTarget && farEnough) beginDrag();
  if (state.pointer.dragging) send(state.dragTarget, &DragHandler::OnDrag, state.pointer);
}

void release(Vec2 position, bool mayClick) {
  if (!state.held) return;
  locate(position);
  state.held = false;
  state.released = true;
  const Ref<Node> pressed = std::exchange(state.pressTarget, {});
  send(pressed, &PointerHandler::OnPointerUp, state.pointer);
  // `hovered` was refreshed by locate above, so a pointer let go over another node gives no click.
  // `dragging` is still true in these calls, and is cleared after OnEndDrag.
  if (mayClick && pressed == state.hovered) send(pressed, &PointerHandler::OnPointerClick, state.pointer);
  if (state.pointer.dragging) send(state.dragTarget, &DragHandler::OnEndDrag, state.pointer);
  state.pointer.dragging = false;
  hover({});
}

}  // namespace

Vec2 Input::PointerPosition() { return state.pointer.position; }
bool Input::PointerHeld() { return state.held; }
bool Input::PointerPressed() { return state.pressed; }
bool Input::PointerReleased() { return state.released; }
const std::vector<InputEvent>& Input::Typed() { return state.typed; }

bool Input::KeyPressed(Key key) {
  return std::any_of(state.typed.begin(), state.typed.end(),
                     [key](const InputEvent& event) { return event.key == key; });
}

// Builds a new draw list on each call, so the answer takes in whatever earlier handlers changed,
// at the cost of a walk through the tree.
Ref<Node> Input::HitTest(Vec2 screen) { return DrawList(true).HitTest(screen); }

std::string_view Input::WhyTapInert(const Node& control) {
  const auto ask = [&](const Node& node) -> std::string_view {
    for (const Ref<Component>& component : node.Components()) {
      const auto* inert = dynamic_cast<const InertTaps*>(component.Get());
      if (!inert || !component->IsActiveAndEnabled()) continue;
      // The control's own components answer for themselves, those of the nodes above it answer
      // about the control.
      const std::string_view why = &node == &control ? inert->WhyTapInert() : inert->WhyTapInertBelow(control);
      if (!why.empty()) return why;
    }
    return {};
  };
  if (const std::string_view why = ask(control); !why.empty()) return why;
  for (Ref<Node> node = control.Parent(); node; node = node->Parent()) {
    if (const std::string_view why = ask(*node); !why.empty()) return why;
  }
  return {};
}

void Input::beginFrame() {
  state.pressed = state.released = false;
  state.typed.clear();
}

void Input::handle(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::PointerDown:
      // A second press without a release in between first ends the earlier one, with its
      // OnPointerUp but no click.
      release(state.pointer.position, false);
      return press(event.position);
    case InputEvent::Type::PointerMove:
      return move(event.position);
    case InputEvent::Type::PointerUp:
      return release(event.position, true);
    case InputEvent::Type::FocusLost:
      return release(state.pointer.position, false);
    case InputEvent::Type::Wheel:
      // Hit at the event's own position; the pointer state and hovering stay as they are.
      return send(targetFor<WheelHandler>(HitTest(event.position)), &WheelHandler::OnWheel, event.wheel);
    case InputEvent::Type::Text:
    case InputEvent::Type::KeyDown:
      return state.typed.push_back(event);
    default:
      return;
  }
}

void Input::finishEvents() {
  if (state.held) send(state.pressTarget, &PointerHandler::OnPointerHeld, state.pointer);
}

void Input::reset() { state = {}; }

}  // namespace vorn
