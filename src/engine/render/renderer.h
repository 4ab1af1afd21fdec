#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/sprite.h"

namespace vorn {

class TextLayout;
class RenderTarget;

enum class FillMethod { None, Horizontal, Vertical, Radial };
/// Where a fill starts. A horizontal fill starts at the left unless `Right`, a vertical one at the bottom unless `Top`.
enum class FillOrigin { Left, Right, Bottom, Top };

struct SpriteDraw {
  Color tint{1, 1, 1, 1};
  bool grey = false;
  bool sliced = false;  ///< Keep the sprite's border at its size. Rounded boxes always do.
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool additive = false;
  /// Turns or moves so fast that a coarser copy looks the same. Resting pictures are always drawn smooth.
  bool movesFast = false;
};

/// Draws one frame after another. Screen space is `Size()` pixels, y up, from the bottom-left corner; a resized window
/// keeps that space and only gets sharper. Local space is in canvas units, which corner radii and borders are given in.
class Renderer {
 public:
  /// Draws in software into memory; needs no display.
  Renderer(int width, int height);
  explicit Renderer(std::unique_ptr<RenderTarget> target);
  ~Renderer();

  Vec2 Size() const;

  void Begin(Color clearColor);
  /// Until the next `Begin`, leaves out the pictures and texts that have yet to be painted.
  void LimitPainting();
  /// Whether something was left out, and nothing has covered the whole screen since.
  bool ShowsGaps() const;
  /// Paints what was left out, on all threads at once: all of it when gaps show, else a few. This frame drawn again, or
  /// the next, finds it ready.
  void PaintHeldBack();
  /// Limits drawing to a rectangle of the screen, or lifts the limit.
  void SetClip(std::optional<Rect> clip);
  /// Without a sprite, draws a plain rectangle of the tint.
  void DrawSprite(const Sprite& sprite, Rect local, const Affine& localToScreen, const SpriteDraw& draw = {});
  /// `local` is the box that the text was laid out in.
  void DrawText(const TextLayout& layout, Rect local, const Affine& localToScreen, Color tint = {1, 1, 1, 1});
  /// Finishes the frame; a window shows it and waits until the next is due.
  void End();

  /// These read what was drawn: after `End` when headless, before it in a window. Missing folders are made.
  bool SavePng(const std::string& path) const;
  Color Pixel(int x, int y) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace vorn
