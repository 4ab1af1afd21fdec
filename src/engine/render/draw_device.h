#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/bitmap.h"

namespace vorn {

/// A bitmap in the form that its device draws from.
class Texture {
 public:
  virtual ~Texture() = default;
};

/// One copy of a part of a texture: stretched over `area`, mirrored, then turned clockwise about the area's centre.
struct Stamp {
  SDL_Rect source{};
  SDL_Rect area{};
  float degrees = 0;
  int flip = SDL_FLIP_NONE;
  Texel tint;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  /// A turned or stretched copy may take the nearest texel rather than mix four: what moves fast shows no difference.
  bool sharp = false;
};

/// What puts the pixels in place, y down. A texture must outlive the frame in which it is drawn.
class DrawDevice {
 public:
  virtual ~DrawDevice() = default;

  /// Puts a painted bitmap in the form that `Upload` takes. Any thread may call this, so that the threads that paint
  /// do it rather than the one that draws.
  virtual Bitmap Convert(Bitmap bitmap) const { return bitmap; }
  /// Takes what `Convert` gave. Null when the device cannot take it.
  virtual std::unique_ptr<Texture> Upload(Bitmap bitmap) = 0;

  /// Starts a frame, and lifts the clip.
  virtual void Clear(Texel color) = 0;
  virtual void SetClip(SDL_Rect clip) = 0;
  virtual void Fill(SDL_Rect area, Texel color, SDL_BlendMode blend) = 0;
  virtual void Copy(const Texture& texture, const Stamp& stamp) = 0;
  virtual Bitmap Read(SDL_Rect area) = 0;
};

}  // namespace vorn
