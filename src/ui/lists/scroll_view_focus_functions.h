#pragma once

#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace vorn {

class ScrollView;

/// Centres a point or an item in a scroll view. A point is measured from the content's lower-left corner.
struct ScrollViewFocusFunctions {
  static Vec2 CalculateFocusedScrollPosition(const Ref<ScrollView>& view, Vec2 point);
  static Vec2 CalculateFocusedScrollPosition(const Ref<ScrollView>& view, const Ref<Node>& item);
  /// For the middle of the item's left edge.
  static Vec2 CalculateFocusedScrollPositionTop(const Ref<ScrollView>& view, const Ref<Node>& item);

  static void FocusAtPoint(const Ref<ScrollView>& view, Vec2 point);
  static void FocusOnItem(const Ref<ScrollView>& view, const Ref<Node>& item);
  static void FocusOnItemTop(const Ref<ScrollView>& view, const Ref<Node>& item);

  // These ease out over 1 / speed seconds of real time.
  static Routine LerpToScrollPositionCoroutine(Ref<ScrollView> view, Vec2 target, float speed);
  static Routine FocusAtPointCoroutine(Ref<ScrollView> view, Vec2 point, float speed);
  static Routine FocusOnItemCoroutine(Ref<ScrollView> view, Ref<Node> item, float speed);

  /// True for a graphic that no mask hides wholly and that has a corner on the screen.
  static bool IsVisibleOnScreen(const Ref<Node>& node);
};

}  // namespace vorn
