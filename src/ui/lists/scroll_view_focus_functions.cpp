/*
 * Turns a point or an item into a normalised scroll position, 0 to 1 along each axis, that brings
 * it to the middle of the viewport. The item versions convert to a point with `inContent` and
 * share the arithmetic of the point version. The plain focus methods set the result at once, while
 * the routines move there frame by frame. The visibility test stands apart and works from the draw
 * list.
 */
#include "ui/lists/scroll_view_focus_functions.h"

#include "engine/anim/tween.h"
#include "engine/scene/camera.h"
#include "engine/scene/clock.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/scroll_view.h"

namespace vorn {
namespace {

/// From the item's own space to the content's, measured from the content's lower-left corner.
Vec2 inContent(const Ref<ScrollView>& view, const Ref<Node>& item, Vec2 point) {
  const Ref<Node> content = view->Content();
  // The content's local origin need not be its corner. With a left edge at -500, a local x of -200
  // becomes 300.
  return content->WorldToLocal(item->LocalToWorld(point)) - content->LocalRect().Min();
}

}  // namespace

// Content 1000 wide at scale 1 in a viewport of 400 hides 600. A point at x 500 gives (500 - 200)
// / 600 = 0.5, and one at 100 gives a negative share, held to 0. An axis that does not scroll, or
// hides nothing, keeps its position, which also avoids dividing by zero.
Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const Ref<ScrollView>& view, Vec2 point) {
  const Vec2 scale = view->Content()->Scale();
  const Vec2 viewport = view->Viewport()->Size();
  const Vec2 hidden = view->Content()->Size() * scale - viewport;
  const Vec2 offset = point * scale - viewport / 2;
  Vec2 position = view->NormalizedPosition();
  if (view->Horizontal() && hidden.x > 0) position.x = Clamp01(offset.x / hidden.x);
  if (view->Vertical() && hidden.y > 0) position.y = Clamp01(offset.y / hidden.y);
  return position;
}

Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(const Ref<ScrollView>& view, const Ref<Node>& item) {
  return CalculateFocusedScrollPosition(view, inContent(view, item, item->LocalRect().Center()));
}

Vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPositionTop(const Ref<ScrollView>& view, const Ref<Node>& item) {
  const Rect rect = item->LocalRect();
  return CalculateFocusedScrollPosition(view, inContent(view, item, {rect.x, rect.Center().y}));
}

void ScrollViewFocusFunctions::FocusAtPoint(const Ref<ScrollView>& view, Vec2 point) {
  view->SetNormalizedPosition(CalculateFocusedScrollPosition(view, point));
}

void ScrollViewFocusFunctions::FocusOnItem(const Ref<ScrollView>& view, const Ref<Node>& item) {
  view->SetNormalizedPosition(CalculateFocusedScrollPosition(view, item));
}

void ScrollViewFocusFunctions::FocusOnItemTop(const Ref<ScrollView>& view, const Ref<Node>& item) {
  view->SetNormalizedPosition(CalculateFocusedScrollPositionTop(view, item));
}

// `speed` must be above 0, or the progress never reaches 1.
Routine ScrollViewFocusFunctions::LerpToScrollPositionCoroutine(Ref<ScrollView> view, Vec2 target, float speed) {
  const Vec2 start = view->NormalizedPosition();
  for (float progress = 0; progress < 1; progress += speed * Clock::UnscaledDeltaTime()) {
    view->SetNormalizedPosition(Lerp(start, target, Eased(Ease::OutQuad, progress)));
    co_await NextFrame();
    // The view may have been destroyed during the wait.
    if (!view) co_return;
  }
  // The loop ends without drawing progress 1, so the exact target is set here.
  view->SetNormalizedPosition(target);
}

Routine ScrollViewFocusFunctions::FocusAtPointCoroutine(Ref<ScrollView> view, Vec2 point, float speed) {
  // The target is worked out once, at the start; a later change of the content's size is not
  // followed.
  co_await LerpToScrollPositionCoroutine(view, CalculateFocusedScrollPosition(view, point), speed);
}

Routine ScrollViewFocusFunctions::FocusOnItemCoroutine(Ref<ScrollView> view, Ref<Node> item, float speed) {
  co_await LerpToScrollPositionCoroutine(view, CalculateFocusedScrollPosition(view, item), speed);
}

bool ScrollViewFocusFunctions::IsVisibleOnScreen(const Ref<Node>& node) {
  const DrawList list;
  const bool drawn = std::any_of(list.Items().begin(), list.Items().end(), [&](const DrawList::Item& item) {
    // Only a graphic on this very node counts, not one on a child.
    return item.graphic->GetNode() == node && !item.ScreenBounds().Empty();
  });
  if (!drawn) return false;
  const Rect screen = Rect::FromCorners({}, Screen::Size());
  const Vec2 min = node->ScreenRect().Min();
  const Vec2 max = node->ScreenRect().Max();
  return screen.Contains(min) || screen.Contains({min.x, max.y}) || screen.Contains(max) ||
         screen.Contains({max.x, min.y});
}

}  // namespace vorn
