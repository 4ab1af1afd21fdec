#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace vorn {

/// Holds the top-level nodes, and calls the components' hooks for the loop.
class Stage {
 public:
  /// The top-level nodes of the current scene and those kept from earlier ones.
  static std::vector<Ref<Node>> Roots();

  /// The first component of that type on an active node; empty when there is none.
  template <class T>
  static Ref<T> Find() {
    for (const Ref<Node>& root : Roots()) {
      if (!root->ActiveSelf()) continue;
      if (Ref<T> found = root->GetInChildren<T>()) return found;
    }
    return {};
  }

  /// The first active node of that name, at any depth.
  static Ref<Node> FindNode(std::string_view name);

 private:
  friend class Application;
  friend class Component;
  friend class Node;
  friend class Scenes;

  static void runFirstFrames();
  static void runUpdates();
  static void runLateUpdates();
  static void runRoutines(bool endOfFrame);
  static void freeDestroyed();
  static void destroyScene();
  static void clear();

  static std::vector<std::unique_ptr<Node>>& rootsFor(const Node& node);
  static void list(Component& component);
  static void run(Component& component, void (Component::*hook)());
  static void bury(std::unique_ptr<Node> node);
  static void bury(Ref<Component> component);
  static void finishTree(Node& node);
  static bool isTreeHeld(const Node& node);
  static void freeRemovedComponents();
};

}  // namespace vorn
