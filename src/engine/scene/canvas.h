#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Camera;

/// Back to front.
enum class SortingLayer { Default, Home, Game, Module, LayerUI, Pet, Effect, EffectUI };
bool ParseField(std::string_view text, SortingLayer& layer);

/// Something with its own place in the drawing order. Until it is given a layer or an order it takes those of what it
/// stands in, and tree order decides.
class Sortable : public Component {
 public:
  /// By name, such as "Effect UI"; an unknown name is "Default".
  void SetSortingLayer(std::string_view name);
  std::string_view SortingLayerName() const;
  void SetSortingOrder(int newOrder) { order = newOrder; }
  int SortingOrder() const { return order == kInherited ? 0 : order; }
  /// Goes back to the place of what it stands in.
  void InheritSorting();
  bool OverridesSorting() const { return order != kInherited || sortingLayer != kInheritedLayer; }
  /// It has a layer of its own, and not only that of what it stands in.
  bool NamesLayer() const { return sortingLayer != kInheritedLayer; }
  SortingLayer Layer() const { return NamesLayer() ? sortingLayer : SortingLayer::Default; }

  /// Puts the own layer and order, where it has them, in the place of those given.
  void ApplySorting(SortingLayer& layer, int& sortingOrder) const;

 private:
  static constexpr int kInherited = std::numeric_limits<int>::min();
  static constexpr auto kInheritedLayer = static_cast<SortingLayer>(-1);

  SortingLayer sortingLayer = kInheritedLayer;
  int order = kInherited;
  FIELDS(sortingLayer, order)
};

enum class CanvasMode { Overlay, Camera, World };
ENUM_NAMES(CanvasMode, "overlay camera world")

/// The root of a piece of interface. The outermost canvas decides the space of all inside it: screen pixels, a camera's
/// view, or the world. An overlay in screen pixels lies above all cameras, where only the order sorts, unless it names
/// a sorting layer and a camera draws something at a later one: then it goes under that, among what the cameras draw.
/// A nested one only sorts.
class Canvas : public Sortable {
 public:
  /// The outermost canvas at or above a node.
  static Ref<Canvas> RootOf(const Node& node);

  CanvasMode Mode() const { return mode; }
  void SetMode(CanvasMode newMode);
  void SetCamera(const Ref<Camera>& camera) { viewCamera = camera; }
  /// In camera mode: the camera given, or one on the same node, or the main one. Otherwise none.
  Ref<Camera> ViewingCamera() const;

  /// True for an outermost canvas that does not stand in the world. The screen then dictates its size and place.
  bool FillsScreen() const;
  Affine ScreenFillingMatrix() const;

  void AdjustDrawing(DrawState& state) override;

 private:
  void OnAttach() override;

  CanvasMode mode = CanvasMode::Overlay;
  Ref<Camera> viewCamera;
  FIELDS(mode)
  OPTIONAL_FIELDS(viewCamera)
};

/// Fades everything below it, and can take it out of reach of the pointer.
class FadeGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float newAlpha) { alpha = newAlpha; }
  bool BlocksInput() const { return blocksInput; }
  /// With false, the pointer passes through to what lies behind.
  void SetBlocksInput(bool blocks) { blocksInput = blocks; }

  void AdjustDrawing(DrawState& state) override;

 private:
  float alpha = 1;
  bool blocksInput = true;
  FIELDS(alpha, blocksInput)
};

/// Clips drawing and hit testing below it to its node's rectangle.
class Mask : public Component {
 public:
  void AdjustDrawing(DrawState& state) override;
};

}  // namespace vorn
