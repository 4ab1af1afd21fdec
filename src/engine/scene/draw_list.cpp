#include "engine/scene/draw_list.h"

#include <cmath>
#include <tuple>

#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/layout.h"
#include "engine/scene/stage.h"

namespace vorn {

REGISTER_COMPONENT(Graphic)

namespace {

// The view of a world object: every camera whose mask has its layer.
constexpr int kByLayer = -1;
constexpr int kUnseen = -2;

// Fewer children than this are simply walked.
constexpr size_t kFewestRowsToIndex = 16;
// Of the coordinates, the share by which float arithmetic in two different orders may disagree, and more.
constexpr float kRounding = 1e-4f;

void drawItems(const std::vector<DrawList::Item>& items, Renderer& renderer) {
  for (const DrawList::Item& item : items) {
    if (item.state.tint.a * item.graphic->Alpha() <= 0) continue;
    renderer.SetClip(item.state.clip);
    Guarded("drawing", [&] { item.graphic->Draw(renderer, item.state); });
  }
  renderer.SetClip(std::nullopt);
}

}  // namespace

Rect DrawList::Item::ScreenBounds() const {
  const Rect bounds = state.matrix.Bounds(graphic->Area(state.rect));
  return state.clip ? bounds.Intersection(*state.clip) : bounds;
}

DrawList::DrawList(bool forHitTest) : cameras(Camera::All()) {
  Layout::Settle();
  for (const Ref<Camera>& camera : cameras) worldToScreen.push_back(camera->WorldToScreenMatrix());
  for (const Ref<Node>& root : Stage::Roots()) walk(*root, {.forHitTest = forHitTest}, kByLayer);
  placeOverlaysAmongCameras();
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.view, a.state.sortingLayer, a.state.order) <
           std::tie(b.view, b.state.sortingLayer, b.state.order);
  });
}

int DrawList::viewOf(const Canvas& canvas) const {
  const Ref<Camera> camera = canvas.ViewingCamera();
  const auto found = std::find(cameras.begin(), cameras.end(), camera);
  return camera && found == cameras.end() ? kUnseen : static_cast<int>(found - cameras.begin());
}

void DrawList::walk(Node& node, DrawState state, int view) {
  const Canvas* canvas = node.canvas.Get();
  if (!node.activeSelf || (canvas && !canvas->Enabled() && !canvas->IsDestroyed())) return;
  const Placement& placement = node.placement;
  Vec2 size;
  if (canvas && canvas->FillsScreen()) {
    view = viewOf(*canvas);
    if (view == kUnseen) return;
    state.amongCameras.reset();
    if (view == static_cast<int>(cameras.size()) && canvas->NamesLayer())
      state.amongCameras = {canvas->Layer(), canvas->SortingOrder()};
    state.matrix = canvas->ScreenFillingMatrix();
    size = Screen::CanvasSize();
  } else {
    const Vec2 position = node.anchorPoint(state.rect) + placement.position;
    state.matrix = state.matrix * Affine::From(position, placement.rotation, placement.scale);
    size = node.sizeIn(state.rect.Size());
  }
  state.rect = {-placement.pivot.x * size.x, -placement.pivot.y * size.y, size.x, size.y};
  if (isRowClippedAway(node, state)) return;

  for (const auto& component : node.components) {
    if (component->Enabled()) component->AdjustDrawing(state);
  }
  for (const auto& component : node.components) {
    Graphic* graphic = component->AsGraphic();
    if (!graphic || !graphic->Enabled()) continue;
    if (view != kByLayer) add(*graphic, state, view);
    for (size_t i = 0; view == kByLayer && i < cameras.size(); ++i) {
      if (cameras[i]->Mask().Has(node.layer)) add(*graphic, state, static_cast<int>(i));
    }
  }
  if (const std::optional<Rect> area = reachedArea(node, state)) {
    node.group->reachWithin(state.rect).VisitReaching(*area, [&](Node& child) { walk(child, state, view); });
  } else {
    for (const auto& child : node.children) walk(*child, state, view);
  }
}

namespace {

/// Far outside the mask that it stands under, as a long list's rows mostly are. What a graphic draws may reach a
/// little beyond its area, an outline or a text that overflows, so the test leaves a margin of its own size.
bool isFarOutside(const Rect& area, const DrawState& state) {
  const Rect reach = state.matrix.Bounds({area.x - area.width, area.y - area.height, area.width * 3, area.height * 3});
  const Rect& clip = *state.clip;
  // A graphic without a size of its own, such as a text still to be laid out, is kept wherever it stands inside.
  return reach.Max().x < clip.x || reach.x > clip.Max().x || reach.Max().y < clip.y || reach.y > clip.Max().y;
}

bool isClippedAway(const Graphic& graphic, const DrawState& state) {
  return isFarOutside(graphic.Area(state.rect), state);
}

}  // namespace

// An item that a layout group places, a row of a list, keeps what hangs below it within its own rectangle, give or take
// the same margin. Far outside the mask, it is left out whole, and a long list costs what its visible rows cost.
bool DrawList::isRowClippedAway(const Node& node, const DrawState& state) {
  const Node* parent = node.parent.Get();
  if (!state.clip || !parent || !parent->group || !parent->group->Enabled() || node.placement.ignoreLayout)
    return false;
  return state.rect.width > 0 && state.rect.height > 0 && isFarOutside(state.rect, state);
}

// A long list's walk visits only the rows near its mask, and leaves out the others just as `isRowClippedAway` would,
// since each of them lies far outside. That is found in the node's own space, which an upright matrix maps axis by axis
// onto the mask's, with a little room for rounding on the side of visiting more.
std::optional<Rect> DrawList::reachedArea(const Node& node, const DrawState& state) {
  const LayoutGroup* group = node.group.Get();
  if (!state.clip || !group || !group->Enabled() || node.children.size() < kFewestRowsToIndex) return std::nullopt;
  const Affine& matrix = state.matrix;
  if (matrix.b != 0 || matrix.c != 0 || matrix.a == 0 || matrix.d == 0) return std::nullopt;
  const Rect& clip = *state.clip;
  const Vec2 ends[] = {{(clip.x - matrix.tx) / matrix.a, (clip.y - matrix.ty) / matrix.d},
                       {(clip.Max().x - matrix.tx) / matrix.a, (clip.Max().y - matrix.ty) / matrix.d}};
  Vec2 low{std::min(ends[0].x, ends[1].x), std::min(ends[0].y, ends[1].y)};
  Vec2 high{std::max(ends[0].x, ends[1].x), std::max(ends[0].y, ends[1].y)};
  for (int axis : {0, 1}) {
    const float room = kRounding * (std::abs(low[axis]) + std::abs(high[axis])) + kRounding;
    low[axis] -= room;
    high[axis] += room;
  }
  return Rect::FromCorners(low, high);
}

void DrawList::add(Graphic& graphic, DrawState state, int view) {
  state.tint.a *= graphic.GreyOpacity();
  graphic.ApplySorting(state.sortingLayer, state.order);
  if (view < static_cast<int>(cameras.size())) {
    state.matrix = worldToScreen[view] * state.matrix;
    if (state.clip) state.clip = worldToScreen[view].Bounds(*state.clip);
  } else {
    state.sortingLayer = state.amongCameras ? state.amongCameras->first : SortingLayer::Default;
  }
  if (state.matrix.Determinant() == 0 || (state.clip && state.clip->Empty())) return;
  if (state.clip && isClippedAway(graphic, state)) return;
  items.push_back({&graphic, state, view});
}

// What comes up behind a loading screen is painted a little in each frame. Whether it is hidden shows only by drawing.
// Otherwise what is new in a frame is painted on all threads at once, and the frame is drawn again.
void DrawList::Draw(Renderer& renderer) const {
  const Color background = cameras.empty() ? Color::FromRgb(0x141630) : cameras.front()->Background();
  renderer.Begin(background);
  renderer.LimitPainting();
  drawItems(items, renderer);
  const bool showsGaps = renderer.ShowsGaps();
  renderer.PaintHeldBack();
  if (showsGaps) {
    renderer.Begin(background);
    drawItems(items, renderer);
  }
  renderer.End();
}

// An overlay that names a layer stays among the overlays, by order alone, until a camera draws something at a later
// layer. Then it goes under that: into the view of the last camera that draws anything at or below its place (else the
// first), where it sorts by its layer and order. Its matrix stays the overlay's, in screen pixels; only its rank
// changes.
void DrawList::placeOverlaysAmongCameras() {
  using Place = std::pair<SortingLayer, int>;
  const int overlays = static_cast<int>(cameras.size());
  std::vector<std::optional<Place>> lowest(cameras.size());
  std::optional<SortingLayer> latest;
  for (const Item& item : items) {
    if (item.view >= overlays) continue;
    const Place place{item.state.sortingLayer, item.state.order};
    std::optional<Place>& camera = lowest[item.view];
    if (!camera || place < *camera) camera = place;
    if (!latest || place.first > *latest) latest = place.first;
  }
  for (Item& item : items) {
    if (item.view != overlays || !item.state.amongCameras) continue;
    const Place& place = *item.state.amongCameras;
    if (!latest || *latest <= place.first) {
      item.state.sortingLayer = SortingLayer::Default;
      continue;
    }
    item.view = 0;
    for (int i = overlays - 1; i > 0; --i) {
      if (lowest[i] && *lowest[i] <= place) {
        item.view = i;
        break;
      }
    }
  }
}

Ref<Node> DrawList::HitTest(Vec2 screen) const {
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    const DrawState& state = item->state;
    if (!item->graphic->IsTappable() || !state.takesInput || (state.clip && !state.clip->Contains(screen))) continue;
    if (item->graphic->Area(state.rect).Contains(state.matrix.Inverse().Apply(screen))) return item->graphic->GetNode();
  }
  return {};
}

}  // namespace vorn
