/*
 * Keeps the top-level nodes, queues components for their hooks, and delays the freeing of
 * destroyed nodes and removed components. A component passes through `list` first to wait for its
 * first frame; `runFirstFrames` then lists it again, this time for updates if it wants them. The
 * `bury` overloads only queue, and `freeDestroyed` finishes what is queued before it frees
 * whatever is no longer held. All of this works on the one shared `state`.
 */
#include "engine/scene/stage.h"

#include "engine/scene/component.h"
#include "engine/scene/layout.h"

namespace vorn {
namespace {

struct State {
  std::vector<std::unique_ptr<Node>> roots;
  std::vector<std::unique_ptr<Node>> templates;
  std::vector<std::unique_ptr<Node>> destroyedNodes;
  std::vector<Ref<Component>> removedComponents;
  std::vector<Ref<Component>> awaitingFirstFrame;
  std::vector<Ref<Component>> updating;
};

// Never freed: components must not be torn down among the program's other statics. `clear` does it in good order.
State& state = *new State;

// Searches depth first, a node before its children. An inactive node hides its whole subtree, even
// a child that is active itself.
Ref<Node> findActive(const Ref<Node>& node, std::string_view name) {
  if (!node->ActiveSelf()) return {};
  if (node->Name() == name) return node;
  for (const Ref<Node>& child : node->Children()) {
    if (Ref<Node> found = findActive(child, name)) return found;
  }
  return {};
}

}  // namespace

std::vector<Ref<Node>> Stage::Roots() {
  // A copy, so that a caller such as `destroyScene` can destroy roots while it walks them.
  std::vector<Ref<Node>> snapshot;
  for (const auto& root : state.roots) snapshot.emplace_back(root.get());
  return snapshot;
}

Ref<Node> Stage::FindNode(std::string_view name) {
  for (const Ref<Node>& root : Roots()) {
    if (Ref<Node> found = findActive(root, name)) return found;
  }
  return {};
}

std::vector<std::unique_ptr<Node>>& Stage::rootsFor(const Node& node) {
  return node.isTemplate ? state.templates : state.roots;
}

// Relies on `hadFirstFrame` to choose the list. `listed` keeps a component from entering the
// update list twice, which would run its hooks twice a frame.
void Stage::list(Component& component) {
  if (!component.flags.hadFirstFrame) {
    state.awaitingFirstFrame.emplace_back(&component);
  } else if ((component.flags.updates || component.flags.lateUpdates) && !std::exchange(component.flags.listed, true)) {
    state.updating.emplace_back(&component);
  }
}

// A standard exception from one hook is reported with the node's path and ends there, so the
// remaining components still get their turn.
void Stage::run(Component& component, void (Component::*hook)()) {
  try {
    (component.*hook)();
  } catch (const std::exception& error) {
    Faults::Report(component.ownerNode->Path(), error.what());
  }
}

// The lists may grow while they are walked, hence the indices.
void Stage::runFirstFrames() {
  for (size_t i = 0; i < state.awaitingFirstFrame.size(); ++i) {
    Component* component = state.awaitingFirstFrame[i].Get();
    // The exchange comes last, so a component that is not running keeps its flag unset and can be
    // queued again later. A duplicate entry finds the flag set and is skipped.
    if (!component || !component->flags.running || std::exchange(component->flags.hadFirstFrame, true)) continue;
    Layout::Settle();
    // The flag is set by now, so this goes to the update list. Doing it before the hook keeps the
    // component listed even if the hook throws.
    list(*component);
    run(*component, &Component::OnFirstFrame);
  }
  // Entries that hooks added were reached by the loop above, which reads the size anew at each
  // step.
  state.awaitingFirstFrame.clear();
}

void Stage::runUpdates() {
  for (size_t i = 0; i < state.updating.size(); ++i) {
    Component* component = state.updating[i].Get();
    if (component && component->flags.running && component->flags.updates) run(*component, &Component::Update);
  }
}

void Stage::runLateUpdates() {
  for (size_t i = 0; i < state.updating.size(); ++i) {
    Component* component = state.updating[i].Get();
    if (component && component->flags.running && component->flags.lateUpdates) run(*component, &Component::LateUpdate);
  }
  // Entries leave only here, after both walks, so indices never shift during one. Clearing
  // `listed` lets `list` add the component again when it resumes.
  std::erase_if(state.updating, [](const Ref<Component>& component) {
    if (!component) return true;
    auto& flags = component->flags;
    flags.listed = flags.running && (flags.updates || flags.lateUpdates);
    return !flags.listed;
  });
}

void Stage::runRoutines(bool endOfFrame) { Routines::step(endOfFrame); }

void Stage::bury(std::unique_ptr<Node> node) { state.destroyedNodes.push_back(std::move(node)); }

void Stage::bury(Ref<Component> component) { state.removedComponents.push_back(std::move(component)); }

void Stage::finishTree(Node& node) {
  for (size_t i = 0; i < node.components.size(); ++i) node.components[i]->finish();
  for (const Ref<Node>& child : node.Children()) {
    if (child->IsDestroyed()) finishTree(*child);
  }
}

// One hold anywhere in the tree keeps all of it, because freeing the top node takes its components
// and children along.
bool Stage::isTreeHeld(const Node& node) {
  return node.IsHeld() ||
         std::any_of(node.components.begin(), node.components.end(), [](const auto& own) { return own->IsHeld(); }) ||
         std::any_of(node.children.begin(), node.children.end(), [](const auto& child) { return isTreeHeld(*child); });
}

void Stage::freeDestroyed() {
  // Everything is finished before anything is freed. The index loops also reach entries that a
  // `finish` call adds to these lists.
  for (size_t i = 0; i < state.removedComponents.size(); ++i) {
    if (Component* component = state.removedComponents[i].Get()) component->finish();
  }
  for (size_t i = 0; i < state.destroyedNodes.size(); ++i) finishTree(*state.destroyedNodes[i]);
  freeRemovedComponents();
  // Held nodes go back into the emptied list for the next call. The others are freed together when
  // the loop's temporary list goes, after the last check.
  for (auto& node : std::exchange(state.destroyedNodes, {})) {
    if (isTreeHeld(*node)) state.destroyedNodes.push_back(std::move(node));
  }
}

void Stage::freeRemovedComponents() {
  for (const Ref<Component>& component : std::exchange(state.removedComponents, {})) {
    if (!component) continue;
    if (component->IsHeld()) {
      state.removedComponents.push_back(component);
      continue;
    }
    std::erase_if(component->ownerNode->components, [gone = component.Get()](auto& own) { return own.get() == gone; });
  }
}

void Stage::destroyScene() {
  for (const Ref<Node>& root : Roots()) {
    if (!root->kept) root->Destroy();
  }
  freeDestroyed();
}

// No hook runs here: the services that a hook would call are going too.
void Stage::clear() {
  Routines::clear();
  // The lists are already empty when the old ones are destroyed at the end of this function.
  // Members go in reverse order, so the references go before the nodes, and the roots go last.
  const State gone = std::exchange(state, {});
}

}  // namespace vorn
