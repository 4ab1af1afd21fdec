#pragma once

#include <string>

#include "engine/scene/node.h"

namespace vorn {

struct PrefabsHelper {
  /// Copies a template under the parent, or to the top of the scene, and replaces its scale.
  static Ref<Node> CloneGameObject(const Ref<Node>& prefab, const Ref<Node>& parent, float scale = 1);
  /// The same for a template of the built-in resources.
  static Ref<Node> LoadAndCloneGameObject(const std::string& path, const Ref<Node>& parent, float scale = 1);

  /// Copies the template that the component is the root of, and gives the copy's component.
  template <class T>
  static Ref<T> CloneGameObject(const Ref<T>& prefab, const Ref<Node>& parent, float scale = 1) {
    return CloneGameObject(prefab->GetNode(), parent, scale)->template Get<T>();
  }
};

}  // namespace vorn
