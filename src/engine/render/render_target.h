#pragma once

#include "engine/base/geometry.h"
#include "engine/render/draw_device.h"

namespace vorn {

/// Where a renderer's frames go.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  virtual DrawDevice& Device() = 0;
  /// The size of screen space.
  virtual Vec2 Size() const = 0;
  /// Follows a change of size, and gives the device pixels, from the top-left corner, that show screen space.
  virtual SDL_Rect PrepareViewport() = 0;
  virtual void Present() = 0;
};

}  // namespace vorn
