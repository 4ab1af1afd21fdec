/*
 * Clones a node with its components and descendants. Node::Clone has NodeCopier build a detached
 * twin tree while noting which copy stands for which original, then copies the reflected fields
 * with the help of those notes, and only then adopts the finished tree under the new parent and
 * refreshes its active state.
 */
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/component_types.h"
#include "engine/scene/node.h"

namespace vorn {

/// Copies a subtree: first its shape, then the fields, so that references into the subtree can point at the copies.
struct NodeCopier final : CloneMap {
  std::unique_ptr<Node> CopyShape(const Node& source) {
    std::unique_ptr<Node> copy(new Node(source.name));
    copy->placement = source.placement;
    copy->layer = source.layer;
    copy->activeSelf = source.activeSelf;
    copies[&source] = copy.get();
    for (const auto& component : source.components) {
      // A removed component gets no twin, so a reference to it from the copied tree still points
      // at the original.
      if (component->flags.removed) continue;
      Component* twin = copy->attach(component->makeAnother);
      twin->flags.enabled = component->flags.enabled;
      copies[component.get()] = twin;
      pairs.emplace_back(component.get(), twin);
    }
    for (const auto& child : source.children) Node::adopt(CopyShape(*child), copy.get());
    return copy;
  }

  void CopyFields() const {
    for (const auto& [source, twin] : pairs) {
      // The twin was made by the source's own factory, so field offsets listed for the source fit
      // it as well.
      for (const Field& field : ComponentTypes::Of(*source).fields)
        field.type->Copy(field.In(twin), field.In(source), *this);
    }
  }

  Object* Counterpart(Object* original) const override {
    const auto found = copies.find(original);
    return found == copies.end() ? original : found->second;
  }

  std::unordered_map<const Object*, Object*> copies;
  std::vector<std::pair<Component*, Component*>> pairs;
};

Ref<Node> Node::Clone(const Ref<Node>& newParent) const {
  NodeCopier copier;
  std::unique_ptr<Node> shape = copier.CopyShape(*this);
  copier.CopyFields();
  const Ref<Node> copy = &adopt(std::move(shape), newParent.Get());
  copy->tellParent();
  copy->refreshActive();
  return copy;
}

}  // namespace vorn
