#pragma once

#include <string_view>

#include "core/enums.h"
#include "engine/scene/node.h"

namespace vorn {

class BackComponent;
class Camera;

namespace GameUtilities {

/// Removes every child, if there is a node. Reward items go back to their pool; the rest is destroyed.
void ClearTransform(const Ref<Node>& transform);
void SetLayerRecursively(const Ref<Node>& go, int layerNumber);
int GetLayerIndexByString(std::string_view str);
/// Without a camera, the point itself.
Vec2 WorldToScreenPoint(const Ref<Camera>& cam, Vec2 worldPoint);

// The position of one of `maxSize` items that stand `rangeSize` apart.
float GetPosXForRow(int index, int maxSize, float rangeSize, Enums::TypeAlignHorizontal typeAlign);
float GetPosYForCol(int index, int maxSize, float rangeSize, Enums::TypeAlignVertical typeAlign);

/// Empty while the home bundle is not loaded.
Ref<Node> CloneBackBar(const Ref<Node>& transform);

/// Adds the back and help bar to a screen. A template only so that this layer need not know the bar's class.
template <class Bar = BackComponent>
Ref<Bar> CreateBackComponent(const Ref<Node>& transform) {
  const Ref<Node> bar = CloneBackBar(transform);
  return bar ? bar->Get<Bar>() : nullptr;
}

}  // namespace GameUtilities
}  // namespace vorn
