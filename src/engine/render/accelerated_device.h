#pragma once

#include "engine/render/draw_device.h"

namespace vorn {

/// Draws with the graphics card.
class AcceleratedDevice : public DrawDevice {
 public:
  /// Null when there is no card, or only one that is emulated on the processor.
  static std::unique_ptr<AcceleratedDevice> Open(SDL_Window* window);

  explicit AcceleratedDevice(SDL_Renderer* owned) : renderer(owned, SDL_DestroyRenderer) {}

  std::unique_ptr<Texture> Upload(Bitmap bitmap) override;
  void Clear(Texel color) override;
  void SetClip(SDL_Rect clip) override;
  void Fill(SDL_Rect area, Texel color, SDL_BlendMode blend) override;
  void Copy(const Texture& texture, const Stamp& stamp) override;
  Bitmap Read(SDL_Rect area) override;

  SDL_Point OutputSize() const;
  void Present();

 private:
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
};

}  // namespace vorn
