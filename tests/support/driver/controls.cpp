/*
 * Finds what the pointer could press on the present screen, by walking the draw list from the
 * front to the back. Each tappable graphic is cut to its visible part, tried for a point that
 * nothing further forward takes, and then added to the covered area. The node that reacts to it is
 * the nearest one at or above the graphic, and it is filed under its path without digits.
 */
#include "tests/support/driver/controls.h"

#include <set>

#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"

namespace vorn {
namespace {

// A button that is not interactable counts as dead even if it also handles pointer events, as that
// question is settled first.
bool reacts(const Ref<Component>& component) {
  if (!component->IsActiveAndEnabled()) return false;
  if (const auto* button = dynamic_cast<Pressable*>(component.Get())) return button->Interactable();
  return dynamic_cast<PointerHandler*>(component.Get()) || dynamic_cast<DragHandler*>(component.Get());
}

Ref<Node> controlAtOrAbove(Ref<Node> node) {
  for (; node; node = node->Parent()) {
    const std::vector<Ref<Component>> components = node->Components();
    if (std::any_of(components.begin(), components.end(), reacts)) break;
  }
  return node;
}

// A tab is judged by its state alone, even inside a list: the one already on would show nothing
// new. For the rest the nearest scroll view above decides: what lies in its content is an item,
// what lies beside the content pages it.
bool isPager(const Ref<Node>& control) {
  if (const Ref<Toggle> tab = control->Get<Toggle>()) return !tab->IsOn();
  for (Ref<Node> node = control->Parent(); node; node = node->Parent()) {
    const Ref<ScrollView> view = node->Get<ScrollView>();
    if (!view) continue;
    for (Ref<Node> inner = control; inner != node; inner = inner->Parent()) {
      if (inner == view->Content()) return false;
    }
    return true;
  }
  return false;
}

/// The parts of the screen that graphics further to the front take; much cheaper than a hit test for every graphic.
class Covers {
 public:
  void Add(const Rect& bounds) { rects.push_back(bounds); }

  // Tries the centre first, then points towards the edges, given as fractions of the bounds. A
  // 200x100 area at (100, 100) is tried at (200, 150), then at (130, 115). Empty when all five are
  // taken, even if a strip between them is free.
  std::optional<Vec2> FreePointIn(const Rect& bounds) const {
    static constexpr Vec2 kProbes[] = {{0.5f, 0.5f}, {0.15f, 0.15f}, {0.85f, 0.85f}, {0.02f, 0.7f}, {0.85f, 0.15f}};
    for (const Vec2 probe : kProbes) {
      const Vec2 point = bounds.Min() + bounds.Size() * probe;
      if (std::none_of(rects.rbegin(), rects.rend(), [&](const Rect& rect) { return rect.Contains(point); })) {
        return point;
      }
    }
    return std::nullopt;
  }

 private:
  std::vector<Rect> rects;
};

}  // namespace

// `Cell12` and `Cell7` both become `Cell`.
std::string KindOf(const Node& control) {
  std::string path = control.Path();
  std::erase_if(path, [](char letter) { return letter >= '0' && letter <= '9'; });
  return path;
}

bool IsInScrollView(const Node& control) {
  for (Ref<Node> node = control.Parent(); node; node = node->Parent()) {
    if (node->Get<ScrollView>()) return true;
  }
  return false;
}

Controls FindControls(std::set<std::string>* pagers, std::map<std::string, std::vector<Ref<Node>>>* nodes) {
  const DrawList list(true);
  const Rect screen = Rect::FromCorners({}, Screen::Size());
  Controls controls;
  Covers covers;
  std::set<const Node*> found;
  for (auto item = list.Items().rbegin(); item != list.Items().rend(); ++item) {
    if (!item->graphic->IsTappable() || !item->state.takesInput) continue;
    const Rect bounds = item->ScreenBounds().Intersection(item->state.clip.value_or(screen)).Intersection(screen);
    const std::optional<Vec2> point = bounds.Empty() ? std::nullopt : covers.FreePointIn(bounds);
    // Added only after its own point was sought, or each graphic would cover itself. Graphics
    // without any control are added too, as they still stop the pointer.
    covers.Add(bounds);
    const Ref<Node> control = point ? controlAtOrAbove(item->graphic->GetNode()) : nullptr;
    // A control enters the set only once a free point was found, so one whose front graphic is
    // covered can still be found by another of its graphics.
    if (!control || !found.insert(control.Get()).second) continue;
    const std::string kind = KindOf(*control);
    controls[kind].push_back(*point);
    if (nodes) (*nodes)[kind].push_back(control);
    if (pagers && isPager(control)) pagers->insert(kind);
  }
  return controls;
}

}  // namespace vorn
