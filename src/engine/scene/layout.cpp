/*
 * Sizes and places the children of layout groups and fits nodes to their content. Changes are
 * queued on the topmost node whose arrangement they can affect; Settle then works through the
 * queue, while SettleFor does so early if a size or place being asked for may still change.
 * Arranging a node lets its group size the children, fits the node itself, and then lets the group
 * place them. LineLayout and Grid supply these steps, and ChildReach indexes where the children of
 * a group can show, so that drawing can skip distant rows.
 */
#include "engine/scene/layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/canvas.h"

namespace vorn {

REGISTER_COMPONENT(LayoutGroup)
REGISTER_COMPONENT(LineLayout)
REGISTER_COMPONENT(Row)
REGISTER_COMPONENT(Column)
REGISTER_COMPONENT(Grid)

namespace {

// A node that stretches with a parent which fits itself to that node would otherwise never come to rest.
constexpr int kMaxPasses = 8;

std::vector<Ref<Node>> pending;
// Turns away nested calls of Settle and SettleFor while nodes are being arranged.
bool settling = false;

}  // namespace

bool Layout::isManaged(const Node& node) {
  const Node* parent = node.parent.Get();
  const Placement& placement = node.placement;
  // A child that stretches on both axes follows its parent's rectangle instead of the group, like
  // a background behind a row. Stretching on one axis leaves it managed.
  return parent && parent->group && parent->group->Enabled() && !node.destroyed && !placement.ignoreLayout &&
         !(placement.Stretches(0) && placement.Stretches(1));
}

void Layout::queue(Node& node) {
  if (!node.activeInTree) return;
  // A managed child's size can alter its parent's, so the climb goes on to the first node that no
  // group manages. With a label in a row in a column, all managed, the column's node is queued and
  // arranges the others from there.
  Node* top = &node;
  while (isManaged(*top)) top = top->parent.Get();
  const bool hasWork = top->group || top->placement.fitWidth || top->placement.fitHeight;
  // `layoutQueued` keeps a node from entering the list twice, however many changes reach it.
  if (hasWork && !std::exchange(top->layoutQueued, true)) pending.emplace_back(top);
}

bool Layout::waits(const Node& node) {
  // Climbs the same chain as `queue`, so it finds the node on which a change here would have been
  // queued. isManaged being true guarantees a parent for the next step.
  for (const Node* above = &node;; above = above->parent.Get()) {
    if (above->layoutQueued) return true;
    if (!isManaged(*above)) return false;
  }
}

// Arranging changes a size only where the node fits its content or its group sizes it, and only below a node that
// waits.
bool Layout::mayResize(const Node& node) {
  const bool sized =
      node.placement.fitWidth || node.placement.fitHeight || (isManaged(node) && node.parent->group->setsChildSizes());
  return sized && waits(node);
}

// A managed node is placed by its parent's group. A size depends on the parent's for as long as the node stretches, and
// a place in the parent on the parent's size.
void Layout::SettleFor(const Node& node, bool place) {
  if (pending.empty() || settling) return;
  if (place && isManaged(node) && waits(node)) return Settle();
  // For a place, the node's own size does not matter, so the search starts at the parent.
  for (const Node* sized = place ? node.parent.Get() : &node; sized; sized = sized->parent.Get()) {
    if (mayResize(*sized)) return Settle();
    // A size that stretches on neither axis does not depend on anything above it, so the search
    // can end.
    if (!sized->placement.Stretches(0) && !sized->placement.Stretches(1)) return;
  }
}

void Layout::Settle() {
  if (pending.empty() || settling) return;
  settling = true;
  for (int pass = 0; pass < kMaxPasses && !pending.empty(); ++pass) {
    // The list is emptied before the pass, so nodes queued while it runs wait for the next one.
    // What is left after the last pass stays pending for the next Settle.
    for (const Ref<Node>& node : std::exchange(pending, {})) {
      if (!node) continue;
      if (node->activeInTree) Guarded("layout", [&] { arrange(*node); });
      // Cleared after arranging, so that changes made by the arranging itself do not queue the
      // node again, and cleared for an inactive node too, or it could never be queued later.
      node->layoutQueued = false;
    }
  }
  settling = false;
}

void Layout::arrange(Node& node) {
  LayoutGroup* group = node.group && node.group->Enabled() ? node.group.Get() : nullptr;
  // The order matters: the preferred size is added up from the children's sizes, and places depend
  // on the node's final rectangle.
  if (group) group->sizeChildren();
  fitToContent(node);
  if (group) group->placeChildren();
}

void Layout::fitToContent(Node& node) {
  if (!node.placement.fitWidth && !node.placement.fitHeight) return;
  // The last component has the say: a row added to an image sizes the image.
  for (auto component = node.components.rbegin(); component != node.components.rend(); ++component) {
    const std::optional<Vec2> preferred = (*component)->Enabled() ? (*component)->PreferredSize() : std::nullopt;
    if (!preferred) continue;
    for (int axis : {0, 1}) {
      if (node.placement.Fits(axis)) node.resize(axis, (*preferred)[axis]);
    }
    return;
  }
}

Vec2 FractionOf(Alignment alignment) {
  // The alignments are read as a grid of three by three, row by row from the top left, while y
  // points up. Index 5 is column 2 of row 1 and gives {1, 0.5}: the right edge, halfway up.
  const int index = static_cast<int>(alignment);
  const int row = index / 3;
  return {index % 3 * 0.5f, 1 - row * 0.5f};
}

void LayoutGroup::SetGap(Vec2 newGap) {
  gap = newGap;
  GetNode()->MarkLayoutDirty();
}

void LayoutGroup::SetPadding(const Insets& newPadding) {
  padding = newPadding;
  GetNode()->MarkLayoutDirty();
}

void LayoutGroup::SetAlignment(Alignment newAlign) {
  align = newAlign;
  GetNode()->MarkLayoutDirty();
}

// Layout finds the group through this field, without a search of the components.
void LayoutGroup::OnAttach() { GetNode()->group = this; }

const ChildReach& LayoutGroup::reachWithin(const Rect& nodeRect) {
  if (!reach.IsBuiltFor(nodeRect)) reach.Build(*GetNode(), nodeRect);
  return reach;
}

// Each row is placed as the drawing walk places it: at its anchors in the node's rectangle, moved, turned and scaled.
void ChildReach::Build(const Node& node, const Rect& nodeRect) {
  rows.clear();
  others.clear();
  std::array<std::vector<float>, 2> lows, highs;
  for (const auto& child : node.children) {
    if (!child->activeSelf) continue;
    const Placement& placement = child->placement;
    const Vec2 size = child->sizeIn(nodeRect.Size());
    const bool fillsScreen = child->canvas && child->canvas->FillsScreen();
    std::optional<Rect> reach;
    // Children outside the group's control, or without a size yet, have no dependable reach and go
    // to `others`.
    if (!placement.ignoreLayout && !fillsScreen && size.x > 0 && size.y > 0) {
      const Affine local =
          Affine::From(child->anchorPoint(nodeRect) + placement.position, placement.rotation, placement.scale);
      // The child's rectangle with a margin of its own size on each side, the same test as the
      // drawing's. A width of 100 with pivot 0.5 covers -50 to 50 and reaches from -150 to 150.
      reach =
          local.Bounds({-(1 + placement.pivot.x) * size.x, -(1 + placement.pivot.y) * size.y, size.x * 3, size.y * 3});
    }
    if (!reach || !std::isfinite(reach->x) || !std::isfinite(reach->y) || !std::isfinite(reach->Max().x) ||
        !std::isfinite(reach->Max().y)) {
      // The row count at this point records how many indexed rows come before the child, which
      // keeps its place in the order of children.
      others.push_back({child.get(), rows.size()});
      continue;
    }
    rows.emplace_back(child.get());
    for (int axis : {0, 1}) {
      lows[axis].push_back(reach->Min()[axis]);
      highs[axis].push_back(reach->Max()[axis]);
    }
  }
  const size_t count = rows.size();
  for (int axis : {0, 1}) {
    Extremes& extremes = axes[axis];
    const std::vector<float>& low = lows[axis];
    const std::vector<float>& high = highs[axis];
    extremes.highestUpTo.resize(count);
    extremes.lowestUpTo.resize(count);
    extremes.highestFrom.resize(count);
    extremes.lowestFrom.resize(count);
    // Running extremes never turn back, so they can be searched by halving even where the rows
    // themselves are out of order. Highs of 10, 30, 20 give 10, 30, 30 for `highestUpTo` and 30,
    // 30, 20 for `highestFrom`.
    for (size_t i = 0; i < count; ++i) {
      extremes.highestUpTo[i] = i == 0 ? high[i] : std::max(extremes.highestUpTo[i - 1], high[i]);
      extremes.lowestUpTo[i] = i == 0 ? low[i] : std::min(extremes.lowestUpTo[i - 1], low[i]);
    }
    for (size_t i = count; i-- > 0;) {
      extremes.highestFrom[i] = i == count - 1 ? high[i] : std::max(extremes.highestFrom[i + 1], high[i]);
      extremes.lowestFrom[i] = i == count - 1 ? low[i] : std::min(extremes.lowestFrom[i + 1], low[i]);
    }
  }
  builtFor = nodeRect;
  built = true;
}

// Rows that run forwards along an axis end before the span up to the first whose reach meets it, and start after it
// from the first beyond it; rows that run backwards, the other way round. Both ways are tried on both axes, and each
// gives first and last rows that leave out only rows wholly beyond the span, so together they do too.
std::pair<size_t, size_t> ChildReach::rowsReaching(const Rect& area) const {
  size_t first = 0;
  size_t last = rows.size();
  for (int axis : {0, 1}) {
    const Extremes& extremes = axes[axis];
    const float low = area.Min()[axis];
    const float high = area.Max()[axis];
    const auto index = [](const std::vector<float>& values, auto isBefore) {
      return static_cast<size_t>(std::partition_point(values.begin(), values.end(), isBefore) - values.begin());
    };
    // Take rows reaching 0-10, 10-20, 20-30 and 30-40 and a span of 12 to 18. `highestUpTo` puts
    // the first at 1 and `lowestFrom` the end at 2, so the second row alone is left; the other two
    // searches narrow nothing here, but do for rows that run backwards.
    first = std::max(first, index(extremes.highestUpTo, [low](float value) { return value < low; }));
    first = std::max(first, index(extremes.lowestUpTo, [high](float value) { return value > high; }));
    last = std::min(last, index(extremes.lowestFrom, [high](float value) { return value <= high; }));
    last = std::min(last, index(extremes.highestFrom, [low](float value) { return value >= low; }));
  }
  // `last` is one past the end. Raising it to `first` makes the range empty rather than inverted
  // when nothing reaches the area.
  return {first, std::max(first, last)};
}

std::vector<Node*> LayoutGroup::managedChildren() const {
  std::vector<Node*> managed;
  for (const auto& child : GetNode()->children) {
    if (child->activeSelf && Layout::isManaged(*child)) managed.push_back(child.get());
  }
  return managed;
}

Rect LayoutGroup::innerRect() const { return GetNode()->LocalRect().Shrunk(padding); }

void LayoutGroup::setSize(Node& child, int axis, float size) {
  (axis == 0 ? child.placement.fitWidth : child.placement.fitHeight) = false;
  child.resize(axis, size);
}

void LayoutGroup::place(Node& child, Vec2 bottomLeft) {
  // A position is that of the pivot, not the corner: a corner at 10, a width of 40 and a pivot of
  // 0.5 give 30.
  child.SetLocalPosition(bottomLeft + child.Size() * child.placement.pivot);
}

float LineLayout::lengthOf(const std::vector<Node*>& children) const {
  // Starting one gap below zero cancels the gap that the last child adds: three children of 20
  // with a gap of 5 make -5 + 75 = 70.
  float length = children.empty() ? 0 : -gap[axis];
  for (const Node* child : children) length += child->Size()[axis] + gap[axis];
  return length;
}

std::optional<Vec2> LineLayout::PreferredSize() {
  const std::vector<Node*> children = managedChildren();
  const int across = 1 - axis;
  Vec2 size;
  size[axis] = lengthOf(children);
  for (const Node* child : children) {
    // A child that stretches across takes its size from this node, so counting it would let the
    // node's size feed on itself.
    if (!child->GetPlacement().Stretches(across)) size[across] = std::max(size[across], child->Size()[across]);
  }
  return size + padding.Total();
}

void LineLayout::sizeChildren() {
  const std::vector<Node*> children = managedChildren();
  const int across = 1 - axis;
  for (Node* child : children) {
    // Not when the node fits its content across, since its size then comes from the children. The
    // size is set before arrangeChild, so that the child is arranged at its new width or height.
    if (stretch && !GetNode()->GetPlacement().Fits(across)) setSize(*child, across, innerRect().Size()[across]);
    arrangeChild(*child);
  }
  if (!GetNode()->GetPlacement().Fits(axis)) shareLeftOver(children);
}

void LineLayout::shareLeftOver(const std::vector<Node*>& children) {
  float shares = 0;
  float leftOver = innerRect().Size()[axis] - lengthOf(children);
  for (const Node* child : children) {
    shares += child->GetPlacement().grow;
    // The growing children's present sizes go back into the pot, so a repeated pass gives the same
    // result. In 300 with gaps of 10, a fixed child of 100 and two of 50 that grow by 1 and 2
    // leave 80 + 100 = 180, shared as 60 and 120.
    if (child->GetPlacement().grow > 0) leftOver += child->Size()[axis];
  }
  for (Node* child : children) {
    if (child->GetPlacement().grow <= 0) continue;
    // Where the fixed children already overflow, the growing ones shrink to zero instead of going
    // negative.
    setSize(*child, axis, std::max(leftOver, 0.0f) * child->GetPlacement().grow / shares);
    arrangeChild(*child);
  }
}

void LineLayout::placeChildren() {
  std::vector<Node*> children = managedChildren();
  // Positions rise to the right and upward, but a column reads downward.
  if (reverse != (axis == 1)) std::reverse(children.begin(), children.end());
  const Rect inner = innerRect();
  const Vec2 fraction = FractionOf(align);
  float cursor = inner.Min()[axis] + (inner.Size()[axis] - lengthOf(children)) * fraction[axis];
  for (Node* child : children) {
    Vec2 corner = inner.Min() + (inner.Size() - child->Size()) * fraction;
    corner[axis] = cursor;
    place(*child, corner);
    cursor += child->Size()[axis] + gap[axis];
  }
}

void Grid::SetCellSize(Vec2 size) {
  cell = size;
  GetNode()->MarkLayoutDirty();
}

void Grid::SetColumns(int count) {
  columns = count;
  GetNode()->MarkLayoutDirty();
}

int Grid::Columns() const {
  if (columns > 0) return columns;
  // The last column needs no gap after it, so one gap is added to the width: 320 with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The 0.01 keeps such an exact fit from falling just short
  // in float arithmetic, and the lower bounds rule out a division by zero and a grid without
  // columns.
  return std::max(1, PixelsDown((innerRect().width + gap.x + 0.01f) / std::max(cell.x + gap.x, 1.0f)));
}

Vec2 Grid::extentOf(int count) const {
  // Without this, an empty grid would come out at minus one gap.
  if (count == 0) return {};
  const int perRow = Columns();
  // Rounds up: 7 children at 3 per row make (7 + 2) / 3 = 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  return Vec2{static_cast<float>(std::min(count, perRow)), static_cast<float>(rows)} * (cell + gap) - gap;
}

std::optional<Vec2> Grid::PreferredSize() {
  return extentOf(static_cast<int>(managedChildren().size())) + padding.Total();
}

void Grid::sizeChildren() {
  // A grid arranges its children but leaves their sizes alone; placeChildren centres each in its
  // cell.
  for (Node* child : managedChildren()) arrangeChild(*child);
}

void Grid::placeChildren() {
  const std::vector<Node*> children = managedChildren();
  const int count = static_cast<int>(children.size());
  const Rect inner = innerRect();
  const Vec2 extent = extentOf(count);
  const Vec2 topLeft = inner.Min() + (inner.Size() - extent) * FractionOf(align) + Vec2{0, extent.y};
  const int perRow = Columns();
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    // Measured from the top left to the cell's centre, with y counted downward and negated below.
    // At 3 per row, cells of 100 and gaps of 10, child 4 is in column 1 of row 1, at {160, 160}.
    const Vec2 offset = Vec2{static_cast<float>(i % perRow), static_cast<float>(row)} * (cell + gap) + cell / 2;
    place(*children[i], topLeft + Vec2{offset.x, -offset.y} - children[i]->Size() / 2);
  }
}

}  // namespace vorn
