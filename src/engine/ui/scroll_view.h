#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class ScrollBar;

/// Moves a content node inside that node's parent, the viewport, by dragging, gliding and the wheel. A drag or a turn
/// of the wheel that is not for this view goes to the scroll view around it.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  /// Fires with the normalised position, at most once a frame, when the content has moved or changed its size.
  Action<Vec2> OnValueChanged;
  /// When the player starts and stops dragging this view itself.
  Action<> OnBeginDragging, OnEndDragging;

  Ref<Node> Content() const { return content; }
  void SetContent(const Ref<Node>& node) { content = node; }
  Ref<Node> Viewport() const { return content->Parent(); }

  bool Horizontal() const { return horizontal; }
  void SetHorizontal(bool scrolls) { horizontal = scrolls; }
  bool Vertical() const { return vertical; }
  void SetVertical(bool scrolls) { vertical = scrolls; }

  /// (0, 0) shows the content's bottom-left corner and (1, 1) its top-right. Setting it stops a glide.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalPosition(float position) { setPosition(0, position); }
  void SetVerticalPosition(float position) { setPosition(1, position); }
  /// Scrolls as little as brings a node of the content into view.
  void ScrollTo(const Ref<Node>& item);

  /// Of the content, in canvas units a second.
  Vec2 Velocity() const { return velocity; }
  void StopMovement() { velocity = {}; }
  bool IsDragging() const { return dragging; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(Vec2 notches) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  /// How the content lies in the viewport along one axis.
  struct Span {
    float offset = 0;  ///< From the content's left or bottom edge to the viewport's.
    float hidden = 0;  ///< The largest offset at rest.
    float view = 0;

    float Overshoot() const { return offset - std::clamp(offset, 0.0f, hidden); }
  };

  void LateUpdate() override;
  bool scrolls(int axis) const { return content && (axis == 0 ? horizontal : vertical); }
  bool canMove(int axis) const { return scrolls(axis) && spanOf(axis).hidden > 0; }
  Span spanOf(int axis) const;
  void moveContent(int axis, float distance);
  void setPosition(int axis, float position);
  void glide(int axis, float seconds);
  void report();
  Vec2 inViewport(Vec2 screen) const;
  Ref<ScrollView> outerView() const;

  Ref<Node> content;
  bool horizontal = false;
  bool vertical = true;
  bool elastic = true;
  bool inertia = true;
  Ref<ScrollBar> horizontalBar, verticalBar;
  FIELDS(content, horizontal, vertical, elastic, inertia)
  OPTIONAL_FIELDS(horizontalBar, verticalBar)

  bool dragging = false;
  bool springing = false;  // past an end by the player's doing, so it eases back instead of jumping
  Ref<ScrollView> dragDelegate;
  Vec2 lastPointer;
  Vec2 draggedThisFrame;
  Vec2 velocity;
  std::optional<Rect> reported;
};

}  // namespace vorn
