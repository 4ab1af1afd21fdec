// A node's position, size and transforms.

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/layout.h"
#include "engine/scene/node.h"

namespace vorn {
namespace {

// Places the pivot at the origin: pivot (0.5, 0) and size (200, 100) give a rectangle from (-100,
// 0).
Rect rectAround(Vec2 pivot, Vec2 size) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

}  // namespace

// The anchors' share of the parent plus sizeDelta: anchors 0 and 1 in a parent 300 wide with a
// sizeDelta of -20 give 280, while equal anchors leave just sizeDelta.
Vec2 Node::sizeIn(Vec2 parentSize) const {
  return (placement.anchorMax - placement.anchorMin) * parentSize + placement.sizeDelta;
}

Vec2 Node::currentSize() const {
  if (canvas && canvas->FillsScreen()) return Screen::CanvasSize();
  // The parent's size, itself found by climbing the tree, is worked out only when an axis
  // stretches.
  const bool stretches = parent && (placement.Stretches(0) || placement.Stretches(1));
  return sizeIn(stretches ? parent->currentSize() : Vec2{});
}

Rect Node::parentRect() const { return parent ? rectAround(parent->placement.pivot, parent->currentSize()) : Rect{}; }

// The pivot picks a point between the anchors. With a parent from -100 to 100, anchors 0.5 and 1
// and pivot 0.5, the fraction is 0.75 and the point lies at 50.
Vec2 Node::anchorPoint(const Rect& ofParent) const {
  const Vec2 fraction = placement.anchorMin + (placement.anchorMax - placement.anchorMin) * placement.pivot;
  return ofParent.Min() + ofParent.Size() * fraction;
}

Affine Node::currentWorldMatrix() const {
  // The climb ends at a screen-filling canvas, whose own placement and ancestors do not count.
  if (canvas && canvas->FillsScreen()) return canvas->ScreenFillingMatrix();
  const Affine local =
      Affine::From(anchorPoint(parentRect()) + placement.position, placement.rotation, placement.scale);
  return parent ? parent->currentWorldMatrix() * local : local;
}

Vec2 Node::LocalPosition() const {
  Layout::SettleFor(*this, true);
  return anchorPoint(parentRect()) + placement.position;
}

void Node::SetLocalPosition(Vec2 position) {
  // The inverse of LocalPosition: a wanted position of 80 with the anchor point at 50 is stored as
  // 30.
  placement.position = position - anchorPoint(parentRect());
  moved();
}

Vec2 Node::AnchoredPosition() const {
  Layout::SettleFor(*this, true);
  return placement.position;
}

void Node::SetAnchoredPosition(Vec2 position) {
  placement.position = position;
  moved();
}

void Node::SetPosition(Vec2 world) { SetLocalPosition(parent ? parent->WorldToLocal(world) : world); }

void Node::SetScreenPosition(Vec2 screen) {
  const Ref<Camera> camera = Camera::Drawing(*this);
  // Without a camera, screen coordinates are taken as world coordinates.
  SetPosition(camera ? camera->ScreenToWorld(screen) : screen);
}

void Node::SetScale(Vec2 scale) {
  placement.scale = scale;
  moved();
}

void Node::SetRotation(float degrees) {
  placement.rotation = degrees;
  moved();
}

void Node::moved() {
  if (parent && parent->group) parent->group->reach.Forget();
}

Vec2 Node::Size() const {
  Layout::SettleFor(*this, false);
  return currentSize();
}

void Node::SetSize(Vec2 size) {
  SetWidth(size.x);
  SetHeight(size.y);
}

void Node::SetWidth(float width) {
  placement.fitWidth = false;
  resize(0, width);
  // Needed even when resize finds nothing to change, since fitWidth may just have been cleared.
  MarkLayoutDirty();
}

void Node::SetHeight(float height) {
  placement.fitHeight = false;
  resize(1, height);
  MarkLayoutDirty();
}

void Node::resize(int axis, float size) {
  const float span = placement.anchorMax[axis] - placement.anchorMin[axis];
  // Solves sizeIn for sizeDelta: a wanted 280 at span 1 in a parent of 300 stores -20.
  const float delta = span == 0 ? size : size - span * parentRect().Size()[axis];
  // The new delta is stored either way; when it equals the old one, the stretched children need no
  // new layout.
  if (std::exchange(placement.sizeDelta[axis], delta) == delta) return;
  moved();
  markStretchedChildren();
}

Rect Node::LocalRect() const { return rectAround(placement.pivot, Size()); }

void Node::SetPlacement(const Placement& newPlacement) {
  placement = newPlacement;
  moved();
  MarkLayoutDirty();
  markStretchedChildren();
}

void Node::FillParent(const Insets& insets) {
  Placement filled = placement;
  filled.anchorMin = {0, 0};
  filled.anchorMax = {1, 1};
  filled.sizeDelta = -insets.Total();
  // With insets of 10 left and 30 right and pivot 0.5, sizeDelta is -40 and the position 10 - 20 =
  // -10. In a parent from -100 to 100 the node then spans -90 to 70.
  filled.position = Vec2{insets.left, insets.bottom} - insets.Total() * filled.pivot;
  filled.fitWidth = filled.fitHeight = false;
  SetPlacement(filled);
}

Affine Node::WorldMatrix() const {
  // Ancestors' placements enter the matrix too, and currentWorldMatrix reads them as they stand,
  // so layout is settled first.
  Layout::Settle();
  return currentWorldMatrix();
}

Affine Node::ScreenMatrix() const {
  const Ref<Camera> camera = Camera::Drawing(*this);
  return camera ? camera->WorldToScreenMatrix() * WorldMatrix() : WorldMatrix();
}

void Node::MarkLayoutDirty() {
  if (group) group->reach.Forget();
  Layout::queue(*this);
}

void Node::markStretchedChildren() {
  for (const auto& child : children) {
    // A child that stretches on neither axis keeps its size, so nothing below it is visited.
    if (!child->placement.Stretches(0) && !child->placement.Stretches(1)) continue;
    child->MarkLayoutDirty();
    child->markStretchedChildren();
  }
}

}  // namespace vorn
