#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/input_event.h"
#include "engine/scene/node.h"

namespace vorn {

struct PointerEvent {
  Vec2 position;  ///< Screen pixels.
  Vec2 pressPosition;
  Vec2 delta;  ///< Since the last event.
  bool dragging = false;
  Ref<Node> hit;  ///< What is under the pointer now.
};

// A component takes input by also deriving from these. An event goes to the nearest node, at or above the graphic that
// was hit, with an enabled component of the right kind, and there to all such components.

class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) {}
  /// Once a frame between the press on this node and the release.
  virtual void OnPointerHeld(const PointerEvent& event) {}
  /// After a press on this node, wherever the pointer is by then.
  virtual void OnPointerUp(const PointerEvent& event) {}
  /// Pressed and released here, without something further up having been dragged.
  virtual void OnPointerClick(const PointerEvent& event) {}
  virtual void OnPointerEnter(const PointerEvent& event) {}
  virtual void OnPointerExit(const PointerEvent& event) {}
};

class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent& event) {}
  virtual void OnDrag(const PointerEvent& event) {}
  virtual void OnEndDrag(const PointerEvent& event) {}
};

/// A component that can tell that a tap on its node, or on a control below it, does nothing now by design, and why: a
/// greyed button, the tab already shown, a battle outside the player's turn. It answers from the same condition on
/// which its handler passes the tap over, so that whoever taps every control can tell one that is idle from one that is
/// dead.
class InertTaps {
 public:
  /// Why a tap on this component's own node does nothing now; empty while the tap acts.
  virtual std::string_view WhyTapInert() const { return {}; }
  /// Why a tap on `control`, a node below this component's, does nothing now; empty while the tap acts. A screen
  /// answers here for the controls whose taps its own logic decides.
  virtual std::string_view WhyTapInertBelow(const Node& control) const { return {}; }
};

class WheelHandler {
 public:
  virtual void OnWheel(Vec2 notches) = 0;
};

/// The raw state of pointer and keys in this frame, and the delivery of events to components.
class Input {
 public:
  static Vec2 PointerPosition();
  static bool PointerHeld();
  static bool PointerPressed();
  static bool PointerReleased();
  /// Escape is the back key.
  static bool KeyPressed(Key key);
  /// This frame's `Text` and `KeyDown` events, in order.
  static const std::vector<InputEvent>& Typed();

  /// The node that would be hit at a screen point.
  static Ref<Node> HitTest(Vec2 screen);
  /// Why a tap on `control` does nothing now, as the first of its own enabled components and then of those of the
  /// nodes above it that is an `InertTaps` says; empty when none does.
  static std::string_view WhyTapInert(const Node& control);

 private:
  friend class Application;

  static void beginFrame();
  static void handle(const InputEvent& event);
  static void finishEvents();
  static void reset();
};

}  // namespace vorn
