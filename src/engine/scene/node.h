#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace vorn {

class Canvas;
class Component;
class LayoutGroup;

using ComponentFactory = Component* (*)();

template <class T>
Component* NewComponent() {
  return new T;
}

/// Where a node stands in its parent. Anchors are fractions of the parent's rectangle; when they differ on an axis the
/// node stretches with the parent there. World objects are nodes of size zero, for which `position` is simply local.
struct Placement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;   ///< Of the pivot, from the anchors.
  Vec2 sizeDelta;  ///< Added to the distance between the anchors.
  Vec2 scale{1, 1};
  float rotation = 0;  ///< Degrees, counter-clockwise.
  bool fitWidth = false;
  bool fitHeight = false;
  bool ignoreLayout = false;
  float grow = 0;  ///< The node's share of what a row or column has left over.

  bool Stretches(int axis) const { return anchorMin[axis] != anchorMax[axis]; }
  bool Fits(int axis) const { return axis == 0 ? fitWidth : fitHeight; }
};

/// An object of the scene tree. It owns its children and components; everything else holds a `Ref`.
class Node final : public Object {
 public:
  /// Without a parent, the node stands at the top of the current scene.
  static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});
  ~Node() override;

  /// Copies a template or a live subtree: texts, pictures and bound fields, but no handler added in code.
  Ref<Node> Clone(const Ref<Node>& parent = {}) const;

  /// Leaves the tree at once and is freed at the end of the frame.
  void Destroy();
  void DestroyAfter(float seconds);
  void DestroyChildren();
  bool IsDestroyed() const;
  /// Keeps this node's whole tree when another scene is loaded.
  void KeepAcrossScenes();

  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  /// The names from the top of the tree down to this node, joined by "/".
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInTree() const { return activeInTree; }
  void SetActive(bool active);

  /// The drawing layer, by which cameras choose among world objects. See `Layers`.
  int Layer() const { return layer; }
  void SetLayer(int newLayer) { layer = newLayer; }

  // The tree.

  Ref<Node> Parent() const { return parent; }
  /// Becomes the last child of `newParent`. The local placement stays unless the world's is asked to.
  void SetParent(const Ref<Node>& newParent, bool keepWorldPlacement = false);
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// Empty when out of range.
  Ref<Node> Child(int index) const;
  /// A snapshot, so the loop over it may change the tree.
  std::vector<Ref<Node>> Children() const;
  /// A child by name, or a descendant by a path such as "Top/Title"; inactive ones too. Empty when there is none.
  Ref<Node> Find(std::string_view path) const;
  /// The first descendant of that name at any depth.
  Ref<Node> FindDeep(std::string_view soughtName) const;
  /// True for the node itself too.
  bool IsInside(const Ref<Node>& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Components. `T` may be a base class or an interface.

  template <class T>
  Ref<T> Add() {
    return static_cast<T*>(add(&NewComponent<T>));
  }
  template <class T>
  Ref<T> Get() const {
    return dynamic_cast<T*>(find(&is<T>));
  }
  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> existing = Get<T>();
    return existing ? existing : Add<T>();
  }
  /// On this node or the nearest ancestor.
  template <class T>
  Ref<T> GetInParent() const {
    return dynamic_cast<T*>(findAbove(&is<T>));
  }
  /// On this node or below it, in tree order.
  template <class T>
  Ref<T> GetInChildren(bool includeInactive = false) const {
    return dynamic_cast<T*>(findBelow(&is<T>, includeInactive, nullptr));
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
    std::vector<Component*> found;
    findBelow(&is<T>, includeInactive, &found);
    std::vector<Ref<T>> all;
    for (Component* component : found) all.emplace_back(dynamic_cast<T*>(component));
    return all;
  }
  std::vector<Ref<Component>> Components() const;

  // Position and size. Reading one first settles the pending layout that can change it.

  /// Of the pivot, from the parent's pivot.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  /// In the world; under an overlay canvas that is screen pixels.
  Vec2 Position() const { return WorldMatrix().Translation(); }
  void SetPosition(Vec2 world);
  /// In screen pixels, through whichever camera draws this node.
  Vec2 ScreenPosition() const { return ScreenMatrix().Translation(); }
  void SetScreenPosition(Vec2 screen);

  Vec2 Scale() const { return placement.scale; }
  void SetScale(Vec2 scale);
  void SetScale(float scale) { SetScale({scale, scale}); }
  float Rotation() const { return placement.rotation; }
  void SetRotation(float degrees);

  Vec2 Size() const;
  /// The node stops fitting its content on each axis that is given a size.
  void SetSize(Vec2 size);
  void SetWidth(float width);
  void SetHeight(float height);
  /// The node's rectangle around its pivot.
  Rect LocalRect() const;
  Rect ScreenRect() const { return ScreenMatrix().Bounds(LocalRect()); }

  const Placement& GetPlacement() const { return placement; }
  void SetPlacement(const Placement& newPlacement);
  /// Covers the parent's rectangle, less the insets.
  void FillParent(const Insets& insets = {});

  Affine WorldMatrix() const;
  Affine ScreenMatrix() const;
  Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

  /// For components whose preferred size has changed.
  void MarkLayoutDirty();

 private:
  friend class Canvas;
  friend class ChildReach;
  friend class DrawList;
  friend class Layout;
  friend class LayoutGroup;
  friend class Stage;
  friend class TemplateBuilder;
  friend struct NodeCopier;

  using ComponentTest = bool (*)(Component*);

  template <class T>
  static bool is(Component* component) {
    return dynamic_cast<T*>(component) != nullptr;
  }

  explicit Node(std::string name);

  Component* add(ComponentFactory factory);
  Component* attach(ComponentFactory factory);
  Component* find(ComponentTest test) const;
  Component* findAbove(ComponentTest test) const;
  Component* findBelow(ComponentTest test, bool includeInactive, std::vector<Component*>* all) const;

  std::vector<std::unique_ptr<Node>>& siblings() const;
  std::unique_ptr<Node> detach();
  static Node& adopt(std::unique_ptr<Node> node, Node* parent);
  /// Tells the components of the parent that this node has been put under it (`Component::OnChildAdded`).
  void tellParent();
  void refreshActive();
  void spreadActive(bool active, std::vector<Ref<Component>>& affected, std::vector<Ref<Component>>& deepestFirst);

  Vec2 sizeIn(Vec2 parentSize) const;
  Vec2 currentSize() const;
  Rect parentRect() const;
  Vec2 anchorPoint(const Rect& ofParent) const;
  void resize(int axis, float size);
  /// Tells the parent's layout group that where this node stands has changed.
  void moved();
  void markStretchedChildren();
  Affine currentWorldMatrix() const;

  std::string name;
  Ref<Node> parent;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;
  Placement placement;
  Ref<Canvas> canvas;
  Ref<LayoutGroup> group;
  int layer = 0;
  bool activeSelf = true;
  bool activeInTree = false;
  bool destroyed = false;
  bool isTemplate = false;
  bool kept = false;
  bool layoutQueued = false;
};

}  // namespace vorn
