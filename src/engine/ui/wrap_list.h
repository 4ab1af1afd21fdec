#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace vorn {

/// Lays the children of its node out in a line, in child order, and keeps them wrapped round: however far the node
/// itself is moved along its axis, each child stands within half a span of the parent's origin, the span being the
/// children's length with their spacing. So a reel of symbols can be moved any distance and repeat without end. The
/// node's own offset is the only state: where a child stands follows from it alone, never from earlier frames.
class WrapList : public Component {
 public:
  /// Lays the children out afresh, the first at the far (upper or left) end, and wraps them.
  void Rebuild();
  /// Moves every child to the place that the node's offset gives it.
  void Wrap();

  /// The length after which the children repeat, in layout units.
  float Span() const { return span; }
  /// Along the axis, the node's anchored position.
  float Offset() const;
  void SetOffset(float offset);
  const std::vector<Ref<Node>>& Items() const { return items; }
  bool IsVertical() const { return vertical; }

  /// `position` brought into [−span / 2, span / 2).
  static float WrapInto(float position, float span);

 private:
  void OnFirstFrame() override;
  void LateUpdate() override;
  float along(Vec2 point) const { return vertical ? point.y : point.x; }

  bool vertical = true;
  float spacing = 10;
  FIELDS(vertical, spacing)

  std::vector<Ref<Node>> items;
  std::vector<float> bases;  // each child's place at offset 0
  float span = 0;
};

}  // namespace vorn
