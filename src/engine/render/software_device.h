#pragma once

#include <vector>

#include "engine/render/draw_device.h"

namespace vorn {

/// Draws on the processor, with pixman: SDL's own software renderer is several times slower at whatever is faded,
/// tinted, stretched or turned. Drawing is put off to the frame's end, so that what gets covered costs nothing.
class SoftwareDevice : public DrawDevice {
 public:
  std::unique_ptr<Texture> Upload(Bitmap bitmap) override;
  void Clear(Texel color) override;
  void SetClip(SDL_Rect area) override;
  void Fill(SDL_Rect area, Texel color, SDL_BlendMode blend) override;
  void Copy(const Texture& texture, const Stamp& stamp) override;
  Bitmap Read(SDL_Rect area) override;

  /// Between frames.
  void Resize(int width, int height);
  /// Does the drawing.
  const Bitmap& Finish();

 private:
  struct Step {
    const Texture* texture;  ///< Null fills with the stamp's tint.
    Stamp stamp;
    SDL_Rect reach;
  };

  void add(const Texture* texture, const Stamp& stamp);
  void draw(const Step& step);
  void drawStretchedColumn(const Step& step);

  Bitmap frame;
  SDL_Rect clip{};
  std::vector<Step> steps;
};

}  // namespace vorn
