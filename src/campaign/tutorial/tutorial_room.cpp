/*
 * Measures the screen around the tutorial's hand and caption, so that their places can be compared
 * by the area they would hide. Gather sorts what is drawn into groups that the caller weighs
 * differently, and PlacesNear lists places to try; Overlap and Outside turn each place into an
 * area. Rectangles are in screen units, so the constants, given in canvas units, are multiplied by
 * Screen::CanvasScale() before use. Nothing is kept between calls: each one looks at the scene as
 * it is then.
 */
#include "campaign/tutorial/tutorial_room.h"

#include <algorithm>
#include <cmath>

#include "core/utilities/assets.h"
#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/graphic.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui/widgets/rarity_image.h"

namespace vorn::TutorialRoom {
namespace {

// In canvas units.
constexpr float kMoveForNewPlace = 24;
constexpr float kScreenMargin = 14;
constexpr float kGap = 8;
/// Between two places that are weighed.
constexpr float kStep = 12;

float screenArea() { return Screen::Size().x * Screen::Size().y; }

/// A backdrop that takes taps anywhere is no button to keep in sight.
bool isBackdrop(const Rect& rect) { return Area(rect) > screenArea() / 4; }

bool isUnder(const Ref<Node>& node, const std::vector<Ref<Node>>& roots) {
  return std::ranges::any_of(roots, [&](const Ref<Node>& root) { return root && node->IsInside(root); });
}

/// Under one of them, or holding one: the card around a pointed picture is no obstacle to it.
bool isIgnored(const Ref<Node>& node, const std::vector<Ref<Node>>& ignored) {
  return std::ranges::any_of(
      ignored, [&](const Ref<Node>& root) { return root && (node->IsInside(root) || root->IsInside(node)); });
}

}  // namespace

// Compares all four edges, so a target that grows in place counts as moved too. At a scale of 2
// the limit is 48: a right edge that shifts by 50 is far even if x stays the same.
bool MovedFar(const Rect& then, const Rect& now) {
  const float far = kMoveForNewPlace * Screen::CanvasScale();
  return std::abs(then.x - now.x) > far || std::abs(then.y - now.y) > far ||
         std::abs(then.Max().x - now.Max().x) > far || std::abs(then.Max().y - now.Max().y) > far;
}

// An empty rectangle has no area, so a hand without a caption can pass an empty one and pay
// nothing for it.
float Area(const Rect& rect) { return rect.Empty() ? 0 : rect.width * rect.height; }

float Overlap(const Rect& a, const Rect& b) { return Area(a.Intersection(b)); }

// The part of the area beyond the margin. A 100 by 50 rectangle that sticks out by 20 on the left
// gives 5000 - 4000 = 1000.
float Outside(const Rect& rect) {
  const float margin = kScreenMargin * Screen::CanvasScale();
  const Rect room{margin, margin, Screen::Size().x - 2 * margin, Screen::Size().y - 2 * margin};
  return Area(rect) - Overlap(rect, room);
}

Rect OnScreen(Rect rect) {
  const float margin = kScreenMargin * Screen::CanvasScale();
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow. At scale 1, a width of 390 on a screen of 400 gives -4, raised to 14, so a rectangle
  // that is too wide starts at the margin.
  rect.x = std::clamp(rect.x, margin, std::max(margin, Screen::Size().x - margin - rect.width));
  rect.y = std::clamp(rect.y, margin, std::max(margin, Screen::Size().y - margin - rect.height));
  return rect;
}

Rect Spaced(const Rect& rect) {
  const float gap = kGap * Screen::CanvasScale();
  // An empty rectangle stays empty; widened, it would become an obstacle of its own.
  return rect.Empty() ? rect : Rect{rect.x - gap, rect.y - gap, rect.width + 2 * gap, rect.height + 2 * gap};
}

// `reach` is in canvas units, unlike `start`. The start comes first, just as given, followed by a
// grid whose corners are held on the screen: from 14 to 50 at scale 1, x takes 14, 26, 38 and 50.
std::vector<Rect> PlacesNear(const Rect& start, float reach) {
  const float scale = Screen::CanvasScale();
  const float step = kStep * scale;
  const Rect first = OnScreen({start.x - reach * scale, start.y - reach * scale, start.width, start.height});
  const Rect last = OnScreen({start.x + reach * scale, start.y + reach * scale, start.width, start.height});
  std::vector<Rect> places{start};
  for (float y = first.y; y <= last.y; y += step) {
    for (float x = first.x; x <= last.x; x += step) places.push_back({x, y, start.width, start.height});
  }
  return places;
}

std::vector<Ref<Node>> LabelsAround(const Ref<Node>& target) {
  std::vector<Ref<Node>> labels;
  for (Ref<Node> node = target->Parent(); node; node = node->Parent()) {
    // The climb ends at the first ancestor larger than a quarter of the screen, so the texts of a
    // whole panel are not taken for labels of the target.
    if (isBackdrop(node->ScreenRect())) break;
    if (!node->Get<Pressable>()) continue;
    for (const Ref<Text>& text : node->GetAllInChildren<Text>()) {
      if (!text->GetNode()->IsInside(target)) labels.push_back(text->GetNode());
    }
  }
  return labels;
}

// A text counts unless it is empty; an image counts only with a RarityImage beside it or a sprite
// that IsSpriteBranch accepts.
bool IsReadable(const Graphic& graphic) {
  if (const auto* text = dynamic_cast<const Text*>(&graphic)) return !text->GetText().empty();
  const auto* image = dynamic_cast<const Image*>(&graphic);
  return image && (graphic.GetNode()->Get<RarityImage>() || GameUtilities::IsSpriteBranch(image->GetSprite()));
}

// The groups are not exclusive: a text on a button in reach is in both `inReach` and `readable`,
// and a caller that sums over both counts it twice.
Obstacles Gather(const std::vector<Ref<Node>>& ignored) {
  Obstacles found;
  const DrawList tappable(true);
  const auto note = [&](const Ref<Node>& node, std::vector<Rect>& into) {
    const Rect rect = node->ScreenRect();
    if (!rect.Empty() && !isBackdrop(rect)) into.push_back(rect);
  };
  for (const Ref<Node>& root : Stage::Roots()) {
    if (!root->ActiveSelf()) continue;
    std::vector<Ref<Node>> reached;
    for (const Ref<Pressable>& button : root->GetAllInChildren<Pressable>()) {
      const Ref<Node> node = button->GetNode();
      if (button->IsBackdrop() || isIgnored(node, ignored)) continue;
      // Buttons in a scroll view go to `rows` without a hit test, and are not added to `reached`,
      // so their texts end up in `others`.
      if (node->GetInParent<ScrollView>()) {
        note(node, found.rows);
        continue;
      }
      // What is ignored, such as the tutorial's own input blocker, is looked through.
      const Ref<Node> hit = tappable.HitTest(node->ScreenRect().Center());
      // Judged at the button's centre alone: something else drawn over that point puts the button
      // in `others`.
      const bool inReach = hit && (hit->IsInside(node) || isUnder(hit, ignored));
      note(node, inReach ? found.inReach : found.others);
      if (inReach) reached.push_back(node);
    }
    for (const Ref<Text>& text : root->GetAllInChildren<Text>()) {
      const Ref<Node> node = text->GetNode();
      // Relies on the loop above having filled `reached` for this root.
      if (!isIgnored(node, ignored)) note(node, isUnder(node, reached) ? found.inReach : found.others);
    }
    for (const Ref<Graphic>& graphic : root->GetAllInChildren<Graphic>()) {
      const Ref<Node> node = graphic->GetNode();
      // Tests isUnder, not isIgnored, so a picture that holds the target still counts as readable.
      if (graphic->Enabled() && IsReadable(*graphic) && !isUnder(node, ignored)) note(node, found.readable);
    }
  }
  return found;
}

}  // namespace vorn::TutorialRoom
