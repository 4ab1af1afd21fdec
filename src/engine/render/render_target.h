#pragma once

#include <SDL.h>

#include "engine/base/geometry.h"

namespace vorn {

/// Where a renderer's frames go.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  virtual SDL_Renderer* Device() const = 0;
  /// The size of screen space.
  virtual Vec2 Size() const = 0;
  /// The device pixels, from the top-left corner, that show screen space.
  virtual SDL_Rect Viewport() const = 0;
  virtual void Present() = 0;
};

}  // namespace vorn
