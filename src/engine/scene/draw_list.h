#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/graphic.h"

namespace vorn {

/// What a node inherits from those above it while the tree is walked for drawing.
struct DrawState {
  Affine matrix;  ///< From the node's space to the world; in a finished list, to the screen.
  Rect rect;      ///< The node's own rectangle.
  std::optional<Rect> clip;
  Color tint;
  SortingLayer sortingLayer = SortingLayer::Default;
  int order = 0;
  bool grey = false;
  bool takesInput = true;
  bool forHitTest = false;  ///< The list will not be drawn, so what is only for the eye is left out.
  /// Under an overlay canvas that names a sorting layer: that layer and the canvas's order, by which it joins what the
  /// cameras draw.
  std::optional<std::pair<SortingLayer, int>> amongCameras;
};

/// Every visible graphic, back to front. One order serves both drawing and hit testing: camera depth, sorting layer,
/// sorting order, tree order. Overlays come after the last camera and sort by order alone, except one that names a
/// sorting layer while a camera draws something at a later layer: it then sorts among what the cameras draw, by its
/// layer and order. A list is good only until the tree next changes.
class DrawList {
 public:
  struct Item {
    Graphic* graphic;
    DrawState state;
    int view;  ///< The camera's rank; overlays come after the last.

    Rect ScreenBounds() const;
  };

  explicit DrawList(bool forHitTest = false);

  const std::vector<Item>& Items() const { return items; }
  void Draw(Renderer& renderer) const;
  /// The front-most tappable graphic's node at a screen point.
  Ref<Node> HitTest(Vec2 screen) const;

 private:
  void walk(Node& node, DrawState state, int view);
  static bool isRowClippedAway(const Node& node, const DrawState& state);
  /// The part of a layout group's node in which its rows can show: where the mask stands, in the node's own space.
  /// None when all its children are walked.
  static std::optional<Rect> reachedArea(const Node& node, const DrawState& state);
  void add(Graphic& graphic, DrawState state, int view);
  void placeOverlaysAmongCameras();
  int viewOf(const Canvas& canvas) const;

  std::vector<Item> items;
  std::vector<Ref<Camera>> cameras;
  std::vector<Affine> worldToScreen;
};

}  // namespace vorn
