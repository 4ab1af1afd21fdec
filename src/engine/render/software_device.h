#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/render/draw_device.h"

namespace vorn {

/// Draws on the processor, with pixman: SDL's own software renderer is several times slower at whatever is faded,
/// tinted, stretched or turned. Drawing is put off to the frame's end, so that what gets covered costs nothing, and
/// only where the frame differs from the one before is drawn again.
class SoftwareDevice : public DrawDevice {
 public:
  Bitmap Convert(Bitmap bitmap) const override;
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
    const Bitmap* texture;  ///< Null fills with the stamp's tint.
    uint64_t serial;        ///< The texture's, which no other has had; 0 for a fill.
    Stamp stamp;
    SDL_Rect reach;

    bool operator==(const Step& other) const;
  };

  void add(const Bitmap* texture, uint64_t serial, const Stamp& stamp);
  /// Draws the step within `area`, a part of its reach.
  void draw(const Step& step, SDL_Rect area);
  void drawStretchedColumn(const Step& step, SDL_Rect area);
  /// Where this frame's steps differ from the last one's; none when all must be drawn.
  std::optional<std::vector<SDL_Rect>> changedAreas() const;
  /// The part of the step's texture that it shows, in the step's colour.
  const Bitmap& tintedCopy(const Step& step);

  /// The texture, the part of it, and the colour.
  using TintKey = std::tuple<uint64_t, int, int, int, int, uint8_t, uint8_t, uint8_t>;
  struct TintedCopy {
    Bitmap bitmap;
    bool used = true;
  };

  Bitmap frame;
  /// For as long as each is drawn in every frame: a tinted step that grows, moves or turns is drawn again in each,
  /// as is every step of a frame drawn whole, and copying and tinting would take as long as drawing.
  std::map<TintKey, TintedCopy> tintedCopies;
  SDL_Rect clip{};
  std::vector<Step> steps;
  /// What the frame shows: the steps that were drawn last, whose textures may be gone by now.
  std::vector<Step> shown;
  bool showsSteps = false;
  /// Whether this frame's steps began with `Clear`.
  bool startsAfresh = false;
  bool finished = false;
};

}  // namespace vorn
