/*
 * Works out which canvas governs a node and how canvases, fades and masks change the `DrawState`
 * passed to them. A canvas records itself on its node when attached, and the search for the
 * outermost one reads that record. Whether a canvas fills the screen depends on that search, and
 * its matrix on the camera it is viewed by.
 */
#include "engine/scene/canvas.h"

#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"

namespace vorn {

REGISTER_COMPONENT(Sortable)
REGISTER_COMPONENT(Canvas)
REGISTER_COMPONENT(FadeGroup)
REGISTER_COMPONENT(Mask)

namespace {

// A name's index is its enumerator's value, so both lists must keep the same order.
constexpr std::string_view kSortingLayerNames[] = {"Default", "Home", "Game",   "Module",
                                                   "LayerUI", "Pet",  "Effect", "Effect UI"};

}  // namespace

bool ParseField(std::string_view text, SortingLayer& layer) {
  const auto* found = std::find(std::begin(kSortingLayerNames), std::end(kSortingLayerNames), text);
  const bool known = found != std::end(kSortingLayerNames);
  // An unknown name still sets the layer, to `Default`. The component then no longer inherits its
  // layer.
  layer = known ? static_cast<SortingLayer>(found - kSortingLayerNames) : SortingLayer::Default;
  return known;
}

void Sortable::SetSortingLayer(std::string_view name) { ParseField(name, sortingLayer); }

std::string_view Sortable::SortingLayerName() const {
  // The inherited marker is -1 and must not be used as an index.
  return kSortingLayerNames[sortingLayer == kInheritedLayer ? 0 : static_cast<int>(sortingLayer)];
}

void Sortable::InheritSorting() {
  sortingLayer = kInheritedLayer;
  order = kInherited;
}

void Sortable::ApplySorting(SortingLayer& layer, int& sortingOrder) const {
  // Layer and order are inherited separately: with only an order of 5 set, an incoming `Game`
  // layer stays.
  if (sortingLayer != kInheritedLayer) layer = sortingLayer;
  if (order != kInherited) sortingOrder = order;
}

Ref<Canvas> Canvas::RootOf(const Node& node) {
  Ref<Canvas> outermost;
  for (const Node* above = &node; above; above = above->parent.Get()) {
    // Each canvas met on the way up replaces the last, so the one nearest the top remains.
    if (above->canvas) outermost = above->canvas;
  }
  return outermost;
}

void Canvas::SetMode(CanvasMode newMode) {
  mode = newMode;
  GetNode()->SetPlacement(GetNode()->GetPlacement());
}

Ref<Camera> Canvas::ViewingCamera() const {
  if (mode != CanvasMode::Camera) return {};
  if (viewCamera) return viewCamera;
  const Ref<Camera> own = GetComponent<Camera>();
  return own ? own : Camera::Main();
}

bool Canvas::FillsScreen() const { return mode != CanvasMode::World && RootOf(*GetNode()) == this; }

Affine Canvas::ScreenFillingMatrix() const {
  const float scale = Screen::CanvasScale();
  // The origin sits at the pivot's share of the screen: (0.5, 0.5) on 1300 by 650 gives (650,
  // 325).
  const Affine toScreen = Affine::From(Screen::Size() * GetNode()->placement.pivot, 0, {scale, scale});
  const Ref<Camera> camera = ViewingCamera();
  // Undoing the camera's matrix puts the canvas in world units, which that camera then maps back
  // to the same pixels.
  return camera ? camera->WorldToScreenMatrix().Inverse() * toScreen : toScreen;
}

void Canvas::AdjustDrawing(DrawState& state) { ApplySorting(state.sortingLayer, state.order); }

void Canvas::OnAttach() { GetNode()->canvas = this; }

void FadeGroup::AdjustDrawing(DrawState& state) {
  // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. Input once turned off cannot be turned
  // on again further in.
  state.tint.a *= Clamp01(alpha);
  state.takesInput = state.takesInput && blocksInput;
}

void Mask::AdjustDrawing(DrawState& state) {
  const Rect bounds = state.matrix.Bounds(state.rect);
  // A nested mask can only narrow the clip that it is given.
  state.clip = state.clip ? state.clip->Intersection(bounds) : bounds;
}

}  // namespace vorn
