#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace vorn {

class TextLayout;
struct TextStyle;

/// Something that can paint itself at any resolution.
class Picture {
 public:
  explicit Picture(Vec2 size, Insets border = {});
  virtual ~Picture() = default;

  /// Unique for the life of the process.
  uint64_t Id() const { return id; }
  Vec2 Size() const { return size; }
  Insets Border() const { return border; }

  /// Fills the given pixels. `scale` is pixels to a canvas unit, for what keeps its size when the picture is stretched.
  /// Any thread may call this, and several at once.
  virtual Bitmap Paint(int width, int height, float scale) const = 0;
  /// Whether `Paint` itself keeps the border at its size.
  virtual bool SlicesItself() const { return false; }
  /// Of a picture that slices itself: further than this from its left and right sides, all columns are the same.
  virtual float EndWidth() const { return 0; }
  /// Like `Paint`, but only what lies between the borders is stretched.
  Bitmap PaintSliced(int width, int height, float scale) const;
  /// The top-left `partWidth` by `partHeight` pixels of what `Paint` gives, for a picture whose rest is out of sight.
  virtual Bitmap PaintCorner(int width, int height, float scale, int partWidth, int partHeight) const;

 private:
  uint64_t id;
  Vec2 size;
  Insets border;
};

using PicturePtr = std::shared_ptr<const Picture>;

PicturePtr MakeEmojiPicture(std::string sequence, Vec2 size);
/// How wide a text's picture is: as far as its pen moves, as a line of text needs, or only as wide as its ink, for a
/// character that is set beside others like a piece of type.
enum class TextFit { Pen, Ink };
PicturePtr MakeTextPicture(std::string_view text, const TextStyle& style, TextFit fit = TextFit::Pen);
/// The look's lengths are in canvas units.
PicturePtr MakeBoxPicture(const BoxLook& look, Vec2 size);
/// `elements` is the inside of an SVG document whose coordinates run from 0 to `view`. Elements that are not drawable
/// are left out.
PicturePtr MakeShapePicture(std::string elements, Vec2 view);
/// A PNG, JPEG or SVG file's bytes; null when they are none of these, or claim more than 4096 x 4096 pixels. An SVG
/// file's root gives its size in pixels or absolute units, or a view box.
PicturePtr DecodePicture(std::string_view bytes);

/// Changes to a picture that any row of a table can ask for.
struct PictureFinish {
  std::optional<Vec2> size;
  std::optional<Insets> border;
  std::optional<Color> tint;
  bool grey = false;
  bool flipX = false;
  bool flipY = false;
  PicturePtr frame;  ///< Lies behind the picture, which is fitted into it.
  float padding = 0;
};

PicturePtr Finish(PicturePtr picture, PictureFinish finish);

/// Paints the part `area` of a layout's box.
Bitmap PaintText(const TextLayout& layout, Rect area, int width, int height);

}  // namespace vorn
