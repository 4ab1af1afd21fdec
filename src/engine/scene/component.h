#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/action.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

namespace vorn {

class Graphic;
struct DrawState;

/// A behaviour or widget on a node, which owns it.
class Component : public Object {
 public:
  ~Component() override;

  Ref<Node> GetNode() const { return ownerNode; }

  /// Shorthands for the same calls on the node.
  void SetActive(bool active) const { ownerNode->SetActive(active); }
  bool ActiveSelf() const { return ownerNode->ActiveSelf(); }
  bool ActiveInTree() const { return ownerNode->ActiveInTree(); }
  template <class T>
  Ref<T> GetComponent() const {
    return ownerNode->Get<T>();
  }

  /// The component's own switch. While it is off, it gets no updates, draws nothing and takes no input.
  bool Enabled() const { return flags.enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return flags.enabled && ActiveInTree(); }

  /// Takes this component off its node. `GetNode()->Destroy()` destroys the whole object.
  void RemoveComponent();
  /// True from the moment that this component is removed or its node destroyed.
  bool IsDestroyed() const { return flags.removed || ownerNode->IsDestroyed(); }

  /// Runs the routine's first step at once. It ends for good when the node is deactivated, and does not start on an
  /// inactive one.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// The size that the node takes when it fits its content; nothing for a component without an opinion.
  virtual std::optional<Vec2> PreferredSize() { return std::nullopt; }
  /// Changes how this node and all below it are drawn and hit.
  virtual void AdjustDrawing(DrawState& state) {}
  virtual Graphic* AsGraphic() { return nullptr; }

 protected:
  /// Once, when the node is first active. Fields are bound, and components further down have been created.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, at the start of the first frame in which the component is active and enabled. Layout is settled.
  virtual void OnFirstFrame() {}
  virtual void OnDisable() {}
  /// At the end of the frame in which it was destroyed, if it had been created.
  virtual void OnDestroy() {}
  /// As soon as the component is on its node, even in a template. For the engine's own book-keeping.
  virtual void OnAttach() {}
  /// When a node is made, cloned or moved under this component's node, once this component has been created, and
  /// before the child's own components are: a layer may mark whatever is put on it, by whoever puts it there.
  virtual void OnChildAdded(const Ref<Node>& child) {}

  /// Takes an `Update` out of the loop until it is asked for again, for a component that waits for an event: a list
  /// of many rows then costs nothing in frames in which none of them has anything to do.
  void SetUpdating(bool updating);

 private:
  friend class Node;
  friend class Stage;
  friend struct NodeCopier;

  // Override these to be called once a frame. The defaults take the component off the loop's lists.
  virtual void Update() { flags.updates = false; }
  virtual void LateUpdate() { flags.lateUpdates = false; }

  void createIfDue();
  void refreshRunning();
  void finish();

  Node* ownerNode = nullptr;
  ComponentFactory makeAnother = nullptr;
  struct {
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool hadFirstFrame = false;
    bool listed = false;
    bool updates = true;
    bool lateUpdates = true;
    bool hasRoutines = false;
    bool removed = false;
    bool finished = false;
  } flags;
};

}  // namespace vorn
