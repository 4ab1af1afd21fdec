/*
 * Clones templates into the scene; the path version and the component version both end in the node
 * overload, which sets the scale.
 */
#include "boot/prefabs_helper.h"

#include "engine/assets/bundle.h"

namespace vorn {

Ref<Node> PrefabsHelper::CloneGameObject(const Ref<Node>& prefab, const Ref<Node>& parent, float scale) {
  const Ref<Node> copy = prefab->Clone(parent);
  copy->SetScale(scale);
  return copy;
}

Ref<Node> PrefabsHelper::LoadAndCloneGameObject(const std::string& path, const Ref<Node>& parent, float scale) {
  return CloneGameObject(Resources::LoadTemplate(path), parent, scale);
}

}  // namespace vorn
