#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// The drawing surface. Its space is pixels, y up, from the bottom-left corner.
class Screen {
 public:
  static constexpr Vec2 kDesignSize{1300, 650};

  static Vec2 Size() { return size; }
  static int Width() { return static_cast<int>(size.x); }
  static int Height() { return static_cast<int>(size.y); }
  static void SetSize(Vec2 pixels);

  /// Pixels to a canvas unit: the design canvas always fits, and a screen of another shape shows more.
  static float CanvasScale() { return std::min(size.x / kDesignSize.x, size.y / kDesignSize.y); }
  static Vec2 CanvasSize() { return size / CanvasScale(); }

 private:
  static inline Vec2 size = kDesignSize;
};

/// The drawing layers, by which a camera chooses among world objects. What stands under a canvas that fills the screen
/// is drawn by that canvas's camera, whatever its layer.
struct Layers {
  /// -1 for an unknown name.
  static int ByName(std::string_view name);
};

/// A set of drawing layers; templates write it as their names.
struct LayerMask {
  uint32_t bits = 1;
  bool Has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1); }
};
bool ParseField(std::string_view text, LayerMask& mask);

/// An orthographic view of the world. Cameras are drawn in order of depth.
class Camera : public Component {
 public:
  /// The running cameras, lowest depth first.
  static const std::vector<Ref<Camera>>& All();
  /// The one marked main, or else the lowest; empty when none runs.
  static Ref<Camera> Main();
  /// The camera that draws a node; empty under an overlay canvas.
  static Ref<Camera> Drawing(const Node& node);

  /// Half the height of the view, in world units.
  float HalfHeight() const;
  void SetHalfHeight(float units);
  float Depth() const { return depth; }
  void SetDepth(float newDepth) { depth = newDepth; }
  const LayerMask& Mask() const { return layers; }
  void SetMask(LayerMask mask) { layers = mask; }
  Color Background() const { return background; }

  /// The middle of the view, in the world.
  Vec2 Center() const;
  Affine WorldToScreenMatrix() const;
  Vec2 WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }
  Vec2 ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

 private:
  void OnEnable() override;
  void OnDisable() override;

  float halfHeight = 3.25f;
  bool keepWidth = true;  // on a narrower screen the view grows taller rather than losing its sides
  float depth = 0;
  bool main = false;
  LayerMask layers;
  Color background = Color::FromRgb(0x141630);
  FIELDS(halfHeight, keepWidth, depth, main, layers, background)
};

}  // namespace vorn
