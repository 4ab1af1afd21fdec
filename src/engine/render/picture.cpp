/*
 * Turns emoji, text, boxes, vector shapes and image files into pictures that are painted anew at
 * whatever pixel size is asked for. The factory functions build one picture class each and hand it
 * out behind a shared pointer, so callers see the base class and not the kind. A paint goes
 * through PaintSliced, which either calls Paint directly or paints the whole once and stretches it
 * in nine slices, or through PaintCorner, which yields just the top-left part. A finished picture
 * wraps another and passes these calls on where its frame and flips allow. The painting methods
 * are const and work from what the constructor stored.
 */
#include "engine/render/picture.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>

#include "engine/render/fonts.h"
#include "engine/render/picture_checks.h"
#include "engine/render/text_layout.h"

namespace vorn {
namespace {

// Also keeps the length within an int, to which Reader narrows it.
constexpr size_t kMaxFileBytes = 64 << 20;

// The stream points at the bytes without copying them, so they must outlive it.
SDL_RWops* Reader(std::string_view bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

/// Keeps the document's ratio within the given size; 0 stands for its own size.
Bitmap RasteriseSvg(std::string_view document, int width, int height) {
  SDL_RWops* reader = Reader(document);
  Bitmap bitmap = Bitmap::Adopt(IMG_LoadSizedSVG_RW(reader, width, height));
  // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
  SDL_RWclose(reader);
  return bitmap;
}

class EmojiPicture : public Picture {
 public:
  EmojiPicture(std::string sequence, Vec2 size) : Picture(size), sequence(std::move(sequence)) {}

  // Each size is scaled from the one cached square, so the sequence is decoded again only after
  // the cache has dropped it.
  Bitmap Paint(int width, int height, float) const override { return Fonts::Emoji(sequence)->Resized(width, height); }

 private:
  std::string sequence;
};

// Keeps the layout rather than pixels, so glyphs are rasterised at the size of each paint instead
// of being stretched.
class TextPicture : public Picture {
 public:
  /// `area` is the part of the layout's box that the picture shows.
  TextPicture(TextLayout layout, Rect area)
      : Picture({area.width, area.height}), layout(std::move(layout)), area(area) {}

  Bitmap Paint(int width, int height, float) const override { return PaintText(layout, area, width, height); }

 private:
  TextLayout layout;
  Rect area;
};

class BoxPicture : public Picture {
 public:
  BoxPicture(const BoxLook& look, Vec2 size, float rim) : Picture(size, {rim, rim, rim, rim}), look(look) {}

  Bitmap Paint(int width, int height, float scale) const override {
    // Width and height are already in pixels, but the look is in the picture's own units: a radius
    // of 8 at scale 2 becomes 16 pixels.
    return PaintBox(width, height, {look.top, look.bottom, look.edge, look.edgeWidth * scale, look.radius * scale});
  }
  bool SlicesItself() const override { return true; }
  // Not held to half the size, as the rim that MakeBoxPicture works out is.
  float EndWidth() const override { return std::max(look.radius, look.edgeWidth); }

 private:
  BoxLook look;
};

class ShapePicture : public Picture {
 public:
  ShapePicture(std::string elements, Vec2 view) : Picture(view), elements(std::move(elements)) {}

  Bitmap Paint(int width, int height, float) const override { return paintPart(width, height, width, height); }

  // Only the document shrinks, and the shapes keep their coordinates, so each pixel comes out as in the whole picture.
  // Moving them to cut the top or left as well would round them differently.
  Bitmap PaintCorner(int width, int height, float, int partWidth, int partHeight) const override {
    return paintPart(width, height, partWidth, partHeight);
  }

 private:
  Bitmap paintPart(int width, int height, int partWidth, int partHeight) const {
    // The scale comes from the full size and only the document's sides from the part. A view 100
    // wide painted 200 wide scales by 2, and still does when the part is 50 wide, so the document
    // just ends sooner.
    const std::string document =
        fmt::format(R"svg(<svg width="{}" height="{}"><g transform="scale({:f} {:f})">{}</g></svg>)svg", partWidth,
                    partHeight, width / Size().x, height / Size().y, elements);
    // An element may give the document another size.
    return RasteriseSvg(document, partWidth, partHeight).Resized(partWidth, partHeight);
  }

  std::string elements;
};

class SvgFilePicture : public Picture {
 public:
  SvgFilePicture(std::string document, Vec2 size) : Picture(size), document(std::move(document)) {}

  Bitmap Paint(int width, int height, float) const override {
    // The SVG keeps its ratio and may come out smaller than asked on one side; resizing gives
    // exactly the size the caller expects.
    return RasteriseSvg(document, width, height).Resized(width, height);
  }

 private:
  std::string document;
};

class BitmapPicture : public Picture {
 public:
  BitmapPicture(Bitmap bitmap, Vec2 size) : Picture(size), bitmap(std::move(bitmap)) {}

  Bitmap Paint(int width, int height, float) const override { return bitmap.Resized(width, height); }

 private:
  Bitmap bitmap;
};

class FinishedPicture : public Picture {
 public:
  // The base is initialised before the members, so the sizes and border are read from the
  // parameters before these are moved away. A size given in the finish wins, then the frame's,
  // then the inner picture's. A framed picture has no border unless one is given, since the inner
  // one's would not match the frame.
  FinishedPicture(PicturePtr inner, PictureFinish finish)
      : Picture(finish.size.value_or((finish.frame ? finish.frame : inner)->Size()),
                finish.border.value_or(finish.frame ? Insets{} : inner->Border())),
        inner(std::move(inner)),
        finish(std::move(finish)) {}

  Bitmap Paint(int width, int height, float scale) const override {
    if (!finish.frame) return paintInner(width, height, scale);
    // For a 100 by 50 picture with padding 5, painted at 200 by 100, zoom is 2 and margin 20. An
    // inner picture of 40 by 40 then fits by min(180 / 40, 80 / 40) = 2, so it is painted 80 by 80
    // and drawn at 60, 10. Padding that leaves no room makes the fit zero or negative, and the
    // content is held at one pixel.
    const float zoom = std::min(width / Size().x, height / Size().y);
    const float margin = 2 * finish.padding * zoom;
    const Vec2 native = inner->Size();
    const float fit = std::min((width - margin) / native.x, (height - margin) / native.y);
    const Bitmap content = paintInner(std::max(Pixels(native.x * fit), 1), std::max(Pixels(native.y * fit), 1), fit);
    Bitmap framed = finish.frame->Paint(width, height, zoom);
    framed.Draw(content, (width - content.Width()) / 2, (height - content.Height()) / 2);
    return framed;
  }

  bool SlicesItself() const override { return !finish.frame && inner->SlicesItself(); }
  float EndWidth() const override { return inner->EndWidth(); }

  Bitmap PaintCorner(int width, int height, float scale, int partWidth, int partHeight) const override {
    // A flip brings another corner of the inner picture to the top left, and a frame centres the
    // content, so in both cases the whole is painted and then cropped.
    if (finish.frame || finish.flipX || finish.flipY)
      return Picture::PaintCorner(width, height, scale, partWidth, partHeight);
    return finished(inner->PaintCorner(width, height, scale, partWidth, partHeight));
  }

 private:
  Bitmap paintInner(int width, int height, float scale) const {
    Bitmap bitmap = finished(inner->Paint(width, height, scale));
    if (finish.flipX) bitmap.FlipHorizontally();
    if (finish.flipY) bitmap.FlipVertically();
    return bitmap;
  }

  Bitmap finished(Bitmap bitmap) const {
    // Grey comes first, so that the tint colours the grey picture instead of being greyed away.
    if (finish.grey) bitmap.MakeGrey();
    if (finish.tint) bitmap.Tint(*finish.tint);
    return bitmap;
  }

  PicturePtr inner;
  PictureFinish finish;
};

/// The edges of the three slices along one axis. Borders that do not fit shrink together.
std::array<int, 4> Cuts(int length, float first, float second) {
  // With length 10 and borders 8 and 12, squeeze is 0.5 and the cuts are 0, 4, 4, 10: the middle
  // slice is empty. Borders 10 and 20 in a length of 100 give 0, 10, 80, 100.
  const float squeeze = first + second > length ? length / (first + second) : 1;
  return {0, Pixels(first * squeeze), Pixels(length - second * squeeze), length};
}

/// The relative luminance of a colour, from 0 for black to 1 for white.
float luminance(Color colour) {
  const auto linear = [](float channel) {
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

/// A letter as dark as its outline would melt into it and into the dark panel behind, as a dark purple element name
/// does in a white sentence: such a letter is outlined in a pale tint of its own colour instead.
Color outlineOf(Color fill, Color outline) {
  constexpr float kLeastContrast = 3;
  constexpr float kPale = 0.7f;
  const float light = std::max(luminance(fill), luminance(outline));
  const float dark = std::min(luminance(fill), luminance(outline));
  // This is the contrast ratio of WCAG, from 1 to 21. A fill of luminance 0.05 on a black outline
  // gives 0.10 / 0.05 = 2, so the outline turns pale; a white fill gives 21 and keeps it. An
  // outline above 0.5 is light already and stays.
  if ((light + 0.05f) / (dark + 0.05f) >= kLeastContrast || luminance(outline) > 0.5f) return outline;
  return Lerp(fill, Color::White(), kPale).WithAlpha(outline.a);
}

void DrawGlyphs(Bitmap& target, const TextLayout& layout, Rect area, float scale, bool outlines) {
  const TextStyle& style = layout.Style();
  for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
    // Each finer step would be one more copy of every glyph to rasterise.
    const float x = std::round((glyph.origin.x - area.x) * scale * 2) / 2;
    // The layout's y runs up and the bitmap's down: in an area 20 high from 0, an origin at 5 and
    // scale 2 puts the baseline at row 30.
    const int baseline = Pixels((area.y + area.height - glyph.origin.y) * scale);
    const float outline = outlines ? style.outlineWidth * scale : 0;
    // Holding the shared pointer keeps the image alive if another thread empties the glyph cache
    // meanwhile. The shift is 0 or 0.5, and floor keeps it so left of the area too: -0.5 becomes
    // column -1 and shift 0.5.
    const std::shared_ptr<const GlyphImage> kept =
        Fonts::Rasterise(glyph.code, glyph.size * scale, outline, x - std::floor(x));
    const GlyphImage& image = *kept;
    // An emoji has its own colours, so it takes only the opacity of the text.
    const Color fill = image.colored ? Color{1, 1, 1, glyph.color.a} : glyph.color;
    target.Draw(image.bitmap, PixelsDown(x) + image.left, baseline + image.top,
                outlines ? outlineOf(fill, style.outlineColor) : fill);
  }
}

/// From the left end of the leftmost ink to the right end of the rightmost, in the layout's box; none without ink.
std::optional<std::pair<float, float>> InkAcross(const TextLayout& layout) {
  std::optional<std::pair<float, float>> across;
  for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
    const auto [left, right] = Fonts::Ink(glyph.code);
    // Spaces and invisible characters have no ink, and counting them would widen the span.
    if (left >= right) continue;
    const float start = glyph.origin.x + left * glyph.size;
    const float end = glyph.origin.x + right * glyph.size;
    across = across ? std::pair(std::min(across->first, start), std::max(across->second, end)) : std::pair(start, end);
  }
  return across;
}

uint64_t NextPictureId() {
  static std::atomic<uint64_t> last = 0;
  // Atomic, so pictures made on several threads at once still get different ids, starting from 1.
  return ++last;
}

}  // namespace

Picture::Picture(Vec2 size, Insets border) : id(NextPictureId()), size(size), border(border) {}

Bitmap Picture::PaintSliced(int width, int height, float scale) const {
  if (SlicesItself() || border.left + border.right + border.top + border.bottom <= 0) {
    return Paint(width, height, scale);
  }
  // What is sliced is painted whole first, and no larger than a texture however large its size or scale.
  const float wholeScale = std::min(scale, kMaxTextureSide / std::max(size.x, size.y));
  const Bitmap whole =
      Paint(std::max(Pixels(size.x * wholeScale), 1), std::max(Pixels(size.y * wholeScale), 1), wholeScale);
  // The source is cut at the scale it was painted at, the target at the scale asked for. A picture
  // 40 wide with borders of 10 at scale 2 is cut at 0, 20, 60, 80; for a target 200 wide the cuts
  // are 0, 20, 180, 200. The corners keep their size and the middle stretches from 40 to 140.
  const auto fromX = Cuts(whole.Width(), border.left * wholeScale, border.right * wholeScale);
  const auto fromY = Cuts(whole.Height(), border.top * wholeScale, border.bottom * wholeScale);
  const auto toX = Cuts(width, border.left * scale, border.right * scale);
  const auto toY = Cuts(height, border.top * scale, border.bottom * scale);
  Bitmap sliced(width, height);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const Bitmap slice = whole.Cropped({fromX[x], fromY[y], fromX[x + 1] - fromX[x], fromY[y + 1] - fromY[y]});
      sliced.Draw(slice.Resized(toX[x + 1] - toX[x], toY[y + 1] - toY[y]), toX[x], toY[y]);
    }
  }
  return sliced;
}

Bitmap Picture::PaintCorner(int width, int height, float scale, int partWidth, int partHeight) const {
  // Saves no painting by itself; an override must give the same pixels as this crop.
  return Paint(width, height, scale).Cropped({0, 0, partWidth, partHeight});
}

PicturePtr MakeEmojiPicture(std::string sequence, Vec2 size) {
  return std::make_shared<EmojiPicture>(std::move(sequence), size);
}

PicturePtr MakeTextPicture(std::string_view text, const TextStyle& style, TextFit fit) {
  // Laid out twice: first without a box to learn the size, then in a box widened for the outline
  // on both sides. The minimum of 1 keeps PaintText from dividing by a zero width.
  Vec2 size = TextLayout(text, style, {}).PreferredSize();
  size.x = std::max(size.x + 2 * style.outlineWidth, 1.0f);
  TextLayout layout(text, style, size);
  Rect area{0, 0, size.x, size.y};
  if (fit == TextFit::Ink) {
    if (const std::optional<std::pair<float, float>> ink = InkAcross(layout)) {
      // Ink from 3 to 47 with an outline of 2 gives an area from 1, 48 wide. The start may be
      // negative when ink reaches left of the box. Text without ink keeps the full box.
      area.x = ink->first - style.outlineWidth;
      area.width = std::max(ink->second - ink->first + 2 * style.outlineWidth, 1.0f);
    }
  }
  return std::make_shared<TextPicture>(std::move(layout), area);
}

PicturePtr MakeBoxPicture(const BoxLook& look, Vec2 size) {
  // At most half of either side, so opposite borders never overlap: a 20 by 10 box with radius 8
  // gets a rim of 5.
  const float rim = std::min({std::max(look.radius, look.edgeWidth), size.x / 2, size.y / 2});
  return std::make_shared<BoxPicture>(look, size, rim);
}

PicturePtr MakeShapePicture(std::string elements, Vec2 view) {
  // Elements that are turned down leave an empty drawing of the same size, not a null picture.
  return std::make_shared<ShapePicture>(DrawableSvg(elements).value_or(""), view);
}

PicturePtr DecodePicture(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kMaxFileBytes) return nullptr;
  SDL_RWops* reader = Reader(bytes);
  const bool isPng = IMG_isPNG(reader);
  const bool isJpeg = !isPng && IMG_isJPG(reader);
  const bool isSvg = !isPng && !isJpeg && IMG_isSVG(reader);
  // The checks run before the decoder sees the data, and a file that fails them leaves the bitmap
  // empty, which ends in null.
  const bool decodes = isPng ? IsDecodablePng(bytes) : isJpeg && IsDecodableJpeg(bytes);
  Bitmap bitmap = decodes ? Bitmap::Adopt(IMG_Load_RW(reader, 0)) : Bitmap();
  SDL_RWclose(reader);
  // Of the size that was checked, whatever size the decoder makes out.
  std::optional<CheckedSvg> svg = isSvg ? CheckSvg(bytes) : std::nullopt;
  // A trial run: a document that cannot be drawn is refused here, and otherwise the bitmap is
  // dropped and the document kept, to be drawn afresh at each size.
  if (svg) bitmap = RasteriseSvg(svg->document, svg->width, svg->height);
  if (bitmap.Empty()) return nullptr;
  if (svg) {
    const Vec2 size{static_cast<float>(svg->width), static_cast<float>(svg->height)};
    return std::make_shared<SvgFilePicture>(std::move(svg->document), size);
  }
  const Vec2 size{static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())};
  return std::make_shared<BitmapPicture>(std::move(bitmap), size);
}

PicturePtr Finish(PicturePtr picture, PictureFinish finish) {
  return std::make_shared<FinishedPicture>(std::move(picture), std::move(finish));
}

Bitmap PaintText(const TextLayout& layout, Rect area, int width, int height) {
  // The longer side sets the scale, since rounding to whole pixels distorts it least.
  const float scale = area.width > area.height ? width / area.width : height / area.height;
  // A difference that is only rounding is not worth the blur of resizing.
  const auto side = [scale](float length, int wanted) {
    // An area of 100 by 10.3 wanted at 200 by 20 has scale 2 and a height of 20.6, so 20 is used
    // and nothing is resized. Wanted at 200 by 60, it is drawn 21 high and stretched.
    return std::abs(length * scale - wanted) <= 1 ? wanted : std::max(Pixels(length * scale), 1);
  };
  Bitmap bitmap(side(area.width, width), side(area.height, height));
  // All outlines go down before any fill, or a letter's outline would cover the edge of its
  // neighbour.
  if (layout.Style().outlineWidth > 0) DrawGlyphs(bitmap, layout, area, scale, true);
  DrawGlyphs(bitmap, layout, area, scale, false);
  return std::move(bitmap).Resized(width, height);
}

}  // namespace vorn
