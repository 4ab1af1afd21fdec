/*
 * Keeps the scene tree and its components. Moving a node passes its owning pointer between sibling
 * lists through `detach` and `adopt`; `refreshActive` then brings `activeInTree` up to date for
 * the subtree before components are created, started or stopped. Hooks may change the tree, so
 * they are called over snapshots of `Ref`s. The searches walk the same lists depth first.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/component.h"
#include "engine/scene/stage.h"

namespace vorn {
namespace {

Routine destroyLater(Ref<Node> node, float seconds) {
  co_await Seconds(seconds);
  // The node may have gone during the wait, which leaves the `Ref` empty.
  if (node) node->Destroy();
}

}  // namespace

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() = default;

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
  Node& node = adopt(std::unique_ptr<Node>(new Node(std::move(name))), parent.Get());
  if (parent) node.layer = parent->layer;
  // `OnChildAdded` comes before activation, so the parent's components see the new node while it
  // is still inactive.
  node.tellParent();
  node.refreshActive();
  return &node;
}

void Node::Destroy() {
  if (destroyed) return;
  // Must come before `destroyed` is set: `SiblingIndex` answers 0 for a destroyed node, and
  // `detach` would then take out the first sibling instead.
  std::unique_ptr<Node> self = detach();
  destroyed = true;
  Stage::bury(std::move(self));
  refreshActive();
}

void Node::DestroyAfter(float seconds) { Routines::Start(destroyLater(this, seconds)); }

void Node::DestroyChildren() {
  // `Destroy` erases the child from `children`, so the loop needs the snapshot.
  for (const Ref<Node>& child : Children()) child->Destroy();
}

// Only the node on which `Destroy` was called has the flag; those below it find out by asking
// upwards.
bool Node::IsDestroyed() const { return destroyed || (parent && parent->IsDestroyed()); }

void Node::KeepAcrossScenes() {
  if (parent) return parent->KeepAcrossScenes();
  kept = true;
}

std::string Node::Path() const { return parent ? parent->Path() + "/" + name : name; }

void Node::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  if (parent) parent->MarkLayoutDirty();
  refreshActive();
}

// All flags are settled before any hook runs, and each hook is still due only if no earlier one undid the change.
void Node::refreshActive() {
  const bool active = activeSelf && !destroyed && !isTemplate && (!parent || parent->activeInTree);
  if (active == activeInTree) return;
  std::vector<Ref<Component>> affected;
  std::vector<Ref<Component>> deepestFirst;
  // For A with a child B, `affected` lists A, B and `deepestFirst` lists B, A. On activation B's
  // components are thus created before A's, and all of that is done before any is refreshed, from
  // A down.
  spreadActive(active, affected, deepestFirst);
  for (const Ref<Component>& component : deepestFirst) {
    if (active) {
      component->createIfDue();
    } else {
      component->StopAllRoutines();
    }
  }
  for (const Ref<Component>& component : affected) component->refreshRunning();
}

void Node::spreadActive(bool active, std::vector<Ref<Component>>& affected, std::vector<Ref<Component>>& deepestFirst) {
  activeInTree = active;
  if (active) MarkLayoutDirty();
  for (const auto& component : components) affected.emplace_back(component.get());
  for (const auto& child : children) {
    // A child switched off by itself is already inactive with all below it, so its subtree has
    // nothing to change.
    if (child->activeSelf) child->spreadActive(active, affected, deepestFirst);
  }
  for (const auto& component : components) deepestFirst.emplace_back(component.get());
}

std::vector<std::unique_ptr<Node>>& Node::siblings() const {
  return parent ? parent->children : Stage::rootsFor(*this);
}

std::unique_ptr<Node> Node::detach() {
  auto& list = siblings();
  const auto own = list.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*own);
  list.erase(own);
  if (parent) parent->MarkLayoutDirty();
  return self;
}

Node& Node::adopt(std::unique_ptr<Node> node, Node* parent) {
  Node& adopted = *node;
  // Set before `siblings` is called, which picks the list by the parent.
  adopted.parent = parent;
  adopted.siblings().push_back(std::move(node));
  if (parent) parent->MarkLayoutDirty();
  return adopted;
}

void Node::tellParent() {
  if (!parent) return;
  for (const Ref<Component>& component : parent->Components()) {
    // Asked anew for each component, since an earlier handler may have destroyed this node.
    if (component->flags.created && !IsDestroyed()) component->OnChildAdded(this);
  }
}

void Node::SetParent(const Ref<Node>& newParent, bool keepWorldPlacement) {
  if (destroyed) return;
  if (newParent && newParent->IsInside(this)) throw std::logic_error(Path() + " cannot be put inside itself");
  const Affine world = keepWorldPlacement ? WorldMatrix() : Affine{};
  adopt(detach(), newParent.Get());
  if (keepWorldPlacement) {
    const Affine local = parent ? parent->WorldMatrix().Inverse() * world : world;
    // Taking off the node's own rotation leaves its scale on the diagonal. With nothing rotated, a
    // node of world scale 1 put under a parent of scale 2 gets 0.5.
    const Affine unturned = Affine::From({}, -placement.rotation, {1, 1}) * local;
    SetScale({unturned.a, unturned.d});
    SetLocalPosition(local.Translation());
  }
  MarkLayoutDirty();
  markStretchedChildren();
  tellParent();
  refreshActive();
}

Ref<Node> Node::Child(int index) const { return index >= 0 && index < ChildCount() ? children[index].get() : nullptr; }

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> snapshot;
  snapshot.reserve(children.size());
  for (const auto& child : children) snapshot.emplace_back(child.get());
  return snapshot;
}

Ref<Node> Node::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : children) {
    if (child->name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child.get();
    // A failed branch does not end the search: for "Top/Title" with two children named Top, the
    // second is tried when the first has no Title.
    if (Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
  }
  return {};
}

// Depth first, so a match deep under the first child wins over a second child that has the name
// itself.
Ref<Node> Node::FindDeep(std::string_view soughtName) const {
  for (const auto& child : children) {
    if (child->name == soughtName) return child.get();
    if (Ref<Node> found = child->FindDeep(soughtName)) return found;
  }
  return {};
}

bool Node::IsInside(const Ref<Node>& ancestor) const {
  return ancestor == this || (parent && parent->IsInside(ancestor));
}

int Node::SiblingIndex() const {
  if (destroyed) return 0;
  const auto& list = siblings();
  const auto own = std::find_if(list.begin(), list.end(), [this](const auto& node) { return node.get() == this; });
  return static_cast<int>(own - list.begin());
}

void Node::SetSiblingIndex(int index) {
  if (destroyed) return;
  std::unique_ptr<Node> self = detach();
  auto& list = siblings();
  // The index counts the list without this node: in A B C D, moving A to 2 gives B C A D. Clamping
  // to the shortened list makes any larger index mean last.
  list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), std::move(self));
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

void Node::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Component* Node::attach(ComponentFactory factory) {
  Component* component = components.emplace_back(factory()).get();
  component->ownerNode = this;
  component->makeAnother = factory;
  component->OnAttach();
  return component;
}

Component* Node::add(ComponentFactory factory) {
  Component* component = attach(factory);
  MarkLayoutDirty();
  component->createIfDue();
  component->refreshRunning();
  return component;
}

std::vector<Ref<Component>> Node::Components() const {
  std::vector<Ref<Component>> snapshot;
  for (const auto& component : components) {
    if (!component->flags.removed) snapshot.emplace_back(component.get());
  }
  return snapshot;
}

Component* Node::find(ComponentTest test) const {
  for (const auto& component : components) {
    if (!component->flags.removed && test(component.get())) return component.get();
  }
  return nullptr;
}

Component* Node::findAbove(ComponentTest test) const {
  Component* own = find(test);
  return own || !parent ? own : parent->findAbove(test);
}

// Without `all` the first match ends the walk. With it, matches are gathered and the result is
// always null, so the recursion never stops early. The starting node's own active state is not
// looked at.
Component* Node::findBelow(ComponentTest test, bool includeInactive, std::vector<Component*>* all) const {
  for (const auto& component : components) {
    if (component->flags.removed || !test(component.get())) continue;
    if (!all) return component.get();
    all->push_back(component.get());
  }
  for (const auto& child : children) {
    if (!child->activeSelf && !includeInactive) continue;
    if (Component* found = child->findBelow(test, includeInactive, all)) return found;
  }
  return nullptr;
}

}  // namespace vorn
