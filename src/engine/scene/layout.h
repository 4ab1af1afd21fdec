#pragma once

#include <array>

#include "engine/scene/component.h"

namespace vorn {

/// Sizes and places the nodes that are in a layout group or that fit their content.
class Layout {
 public:
  /// Runs all pending layout now. The loop and every read of a place in the world do this already.
  static void Settle();
  /// Runs it only if it may change the node's size, or with `place` its place in its parent as well. A read of one of
  /// those does this, so that filling a row of a long list, which reads its own parts, does not lay out the whole list
  /// for each row; the rest waits for the frame or for a read that it can change.
  static void SettleFor(const Node& node, bool place);

 private:
  friend class LayoutGroup;
  friend class Node;

  static bool isManaged(const Node& node);
  /// Whether the node's layout is queued: its own, or that of a node above it whose arrangement reaches it through the
  /// layout groups that place each one below.
  static bool waits(const Node& node);
  static bool mayResize(const Node& node);
  static void queue(Node& node);
  static void arrange(Node& node);
  static void fitToContent(Node& node);
};

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENUM_NAMES(Alignment, "top-left top top-right left center right bottom-left bottom bottom-right")

/// The point of a rectangle that an alignment names, from (0, 0) at the bottom left to (1, 1).
Vec2 FractionOf(Alignment alignment);

/// Which children of a node can reach into a part of it, found without looking at the others, so that a walk of a long
/// list visits only the rows near its mask. A row is an active child that the layout does not ignore and that has a
/// size; it reaches its own size beyond its rectangle on every side, as far as the drawing walk allows for what is
/// drawn a little outside. Every other child is always visited. Good for as long as the children and the node's
/// rectangle stay as they were when it was built.
class ChildReach {
 public:
  bool IsBuiltFor(const Rect& nodeRect) const { return built && nodeRect == builtFor; }
  void Build(const Node& node, const Rect& nodeRect);
  void Forget() { built = false; }

  /// Calls `visit` in sibling order on each child that is always visited and on each row that may reach into `area`,
  /// in the node's own space. A row that is passed over lies wholly beyond `area` on one axis.
  template <class Visit>
  void VisitReaching(const Rect& area, Visit&& visit) const {
    const auto [first, last] = rowsReaching(area);
    size_t other = 0;
    const auto visitOthersBefore = [&](size_t row) {
      for (; other < others.size() && others[other].rowsBefore <= row; ++other) {
        if (Node* node = others[other].node.Get()) visit(*node);
      }
    };
    for (size_t row = first; row < last; ++row) {
      visitOthersBefore(row);
      if (Node* node = rows[row].Get()) visit(*node);
    }
    visitOthersBefore(rows.size());
  }

 private:
  struct Other {
    Ref<Node> node;
    size_t rowsBefore;
  };
  /// Running extremes of the rows' reach along one axis, from the first row up to each and from each to the last, so
  /// that the rows beyond either end of a span are found by halving, whichever way the rows run.
  struct Extremes {
    std::vector<float> highestUpTo, lowestUpTo, highestFrom, lowestFrom;
  };

  std::pair<size_t, size_t> rowsReaching(const Rect& area) const;

  bool built = false;
  Rect builtFor;
  std::vector<Ref<Node>> rows;
  std::vector<Other> others;
  std::array<Extremes, 2> axes;
};

/// Places its node's active children. Those that fill the node, such as a background, are left alone.
class LayoutGroup : public Component {
 public:
  Vec2 Gap() const { return gap; }
  void SetGap(Vec2 newGap);
  const Insets& Padding() const { return padding; }
  void SetPadding(const Insets& newPadding);
  void SetAlignment(Alignment newAlign);

 protected:
  friend class Layout;

  void OnAttach() override;
  /// Gives the children their sizes, before the node fits itself to them.
  virtual void sizeChildren() = 0;
  /// Whether `sizeChildren` may set a child's size rather than only arrange what is inside it.
  virtual bool setsChildSizes() const { return true; }
  virtual void placeChildren() = 0;

  std::vector<Node*> managedChildren() const;
  /// The node's rectangle less the padding.
  Rect innerRect() const;
  static void setSize(Node& child, int axis, float size);
  static void arrangeChild(Node& child) { Layout::arrange(child); }
  static void place(Node& child, Vec2 bottomLeft);

  Vec2 gap;
  Insets padding;
  Alignment align = Alignment::Center;
  FIELDS(gap, padding, align)

 private:
  friend class DrawList;
  friend class Node;

  /// Of the children within the node's rectangle as it is drawn, built afresh once they have changed.
  const ChildReach& reachWithin(const Rect& nodeRect);

  ChildReach reach;
};

/// Children one after another along an axis, each at its own size.
class LineLayout : public LayoutGroup {
 public:
  std::optional<Vec2> PreferredSize() override;

 protected:
  explicit LineLayout(int axis) : axis(axis) {}

 private:
  void sizeChildren() override;
  void placeChildren() override;
  void shareLeftOver(const std::vector<Node*>& children);
  float lengthOf(const std::vector<Node*>& children) const;

  int axis;
  bool stretch = false;  // children take the whole breadth
  bool reverse = false;
  FIELDS(stretch, reverse)
};

class Row : public LineLayout {
 public:
  Row() : LineLayout(0) {}
};

class Column : public LineLayout {
 public:
  Column() : LineLayout(1) {}
};

/// Children in rows of equal cells. Each keeps its size and stands in the middle of its cell.
class Grid : public LayoutGroup {
 public:
  Vec2 CellSize() const { return cell; }
  void SetCellSize(Vec2 size);
  /// 0 for as many as the width holds.
  void SetColumns(int count);
  int Columns() const;
  std::optional<Vec2> PreferredSize() override;

 private:
  void sizeChildren() override;
  bool setsChildSizes() const override { return false; }
  void placeChildren() override;
  Vec2 extentOf(int count) const;

  Vec2 cell{100, 100};
  int columns = 0;
  FIELDS(cell, columns)
};

}  // namespace vorn
