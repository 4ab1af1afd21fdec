/*
 * Draws sprites and text by having them painted into cached textures of the size they take on the
 * device, then copying those into place. A frame runs from `Begin`, which sets the viewport, zoom
 * and clip that the drawing calls share, to `End`, which presents it and trims the cache. `place`
 * turns a rectangle in screen space, y up, into device pixels, y down, and what is out of sight is
 * dropped before it is painted. Upright rectangles without a sprite are filled directly, while
 * wide boxes and pictures deeper than the screen have shortcuts that paint less.
 */
#include "engine/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/render/hash.h"
#include "engine/render/picture.h"
#include "engine/render/render_target.h"
#include "engine/render/software_device.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"

namespace vorn {
namespace {

constexpr size_t kCachedScreens = 10;  // how much of what was painted is kept, in screenfuls
constexpr int kBoxEndMargin = 4;       // pixels, as is the next
constexpr int kNarrowestStretch = 128;
constexpr int kLimitedPaints = 20;
constexpr int kTopPartSteps = 16;  // the parts in which a picture deeper than the screen is painted, from its top
constexpr int kTopPartFromPixels = 100'000;  // below this, a part is not worth repainting as the picture moves
constexpr float kMaxCoordinate = 1e6f;
// Smaller turns count as none, which keeps the upright shortcuts open to them.
constexpr float kUprightDegrees = 0.05f;
constexpr float kRadialSteps = 180;
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;
constexpr Rect kWhole{0, 0, 1, 1};

// The viewport is the whole device, so there are no bars at the sides and one screen unit is one
// pixel.
class MemoryTarget : public RenderTarget {
 public:
  MemoryTarget(int width, int height) : area{0, 0, width, height} { device.Resize(width, height); }

  DrawDevice& Device() override { return device; }
  Vec2 Size() const override { return {static_cast<float>(area.w), static_cast<float>(area.h)}; }
  SDL_Rect PrepareViewport() override { return area; }
  void Present() override { device.Finish(); }

 private:
  SDL_Rect area;
  SoftwareDevice device;
};

/// A rectangle as it lands on the device, y down: mirrored top to bottom or not, then turned about its centre.
struct Placement {
  // Where the rectangle would lie before it is turned.
  SDL_FRect area{};
  float degrees = 0;
  int flip = SDL_FLIP_NONE;
};

/// The part of a picture that a straight fill shows, in shares of its size, y up.
Rect FilledPart(const SpriteDraw& draw) {
  // `DrawSprite` has already left when a fill's amount is not above 0. An amount of 0.25 from the
  // right gives x 0.75 and width 0.25.
  const float amount = std::min(draw.fillAmount, 1.0f);
  switch (draw.fillMethod) {
    case FillMethod::Horizontal:
      return {draw.fillOrigin == FillOrigin::Right ? 1 - amount : 0, 0, amount, 1};
    case FillMethod::Vertical:
      return {0, draw.fillOrigin == FillOrigin::Top ? 1 - amount : 0, 1, amount};
    default:
      return kWhole;
  }
}

// `part` is in shares of `rect`: the part {0.75, 0, 0.25, 1} of {10, 0, 200, 50} is {160, 0, 50,
// 50}.
Rect PartOf(Rect rect, Rect part) {
  return {rect.x + rect.width * part.x, rect.y + rect.height * part.y, rect.width * part.width,
          rect.height * part.height};
}

/// What a radial fill shows, in turns clockwise from the top.
struct Sector {
  float start = 0;
  float sweep = 1;
};

Sector FilledSector(const SpriteDraw& draw) {
  if (draw.fillMethod != FillMethod::Radial || draw.fillAmount >= 1) return {};
  // Indexed by the value of `FillOrigin`, so the order here must follow that of the enum.
  constexpr float kOriginTurns[] = {0.75f, 0.25f, 0.5f, 0};
  const float origin = kOriginTurns[static_cast<int>(draw.fillOrigin)];
  // Rounded up to steps of two degrees, because each sweep is a texture of its own: a fill that
  // runs all the way round needs at most 180. An amount of 0.501 becomes 91/180.
  const float sweep = std::ceil(draw.fillAmount * kRadialSteps) / kRadialSteps;
  // A counterclockwise fill ends at its origin, so its start can be negative: origin 0.25 and
  // sweep 0.5 start at -0.25.
  return {draw.fillClockwise ? origin : origin - sweep, sweep};
}

/// A filled box is drawn shorter rather than cut, so that a bar keeps its round end; only the last stub is cut.
void ShortenBox(Rect& local, Rect& part) {
  // The box is not made shorter than it is thick. At 200 by 20, half full, it becomes 100 by 20
  // and `part` the whole of it; at 0.05 it stops at 20 by 20, and `part` shows half of that.
  const float width = std::max(part.width, std::min(local.height / local.width, 1.0f));
  const float height = std::max(part.height, std::min(local.width / local.height, 1.0f));
  const Rect box{part.x > 0 ? 1 - width : 0, part.y > 0 ? 1 - height : 0, width, height};
  local = PartOf(local, box);
  part = {(part.x - box.x) / width, (part.y - box.y) / height, part.width / width, part.height / height};
}

PicturePtr PlainPicture() {
  // Made once, since its id is part of the texture key: a new picture for each call would miss the
  // cache each time.
  static const PicturePtr plain = MakeBoxPicture({{1, 1, 1, 1}, {1, 1, 1, 1}, {}, 0, 0}, {1, 1});
  return plain;
}

}  // namespace

class Renderer::Impl {
 public:
  explicit Impl(std::unique_ptr<RenderTarget> output)
      : target(std::move(output)), device(target->Device()), textures(device) {}

  Vec2 Size() const { return target->Size(); }

  // `Begin` lifts the limit again, so it has to be set after `Begin` in each frame that wants it.
  void LimitPainting() { textures.LimitPainting(kLimitedPaints); }
  bool ShowsGaps() const { return textures.HasRefused(); }
  void PaintHeldBack() { textures.PaintHeldBack(); }

  void Begin(Color clearColor) {
    textures.LimitPainting(std::nullopt);
    textures.ForgetRefusals();
    viewport = target->PrepareViewport();
    // Taken from the width alone and used for both directions, so the viewport must keep the
    // proportions of `Size`.
    zoom = viewport.w / Size().x;
    const bool letterboxed = viewport.x > 0 || viewport.y > 0;
    device.Clear(Texel::From(letterboxed ? Color{0, 0, 0, 1} : clearColor));
    // The bars stay black. Without blending, the clear colour replaces the black even where it is
    // see-through.
    if (letterboxed) device.Fill(viewport, Texel::From(clearColor), SDL_BLENDMODE_NONE);
    SetClip(std::nullopt);
  }

  void SetClip(std::optional<Rect> limit) {
    // Every limit is cut from the whole viewport, not from the limit before it, so limits do not
    // nest.
    clip = viewport;
    if (limit) {
      const std::optional<Placement> placement = place(*limit, {});
      const SDL_Rect wanted = placement ? edgesOf(placement->area) : SDL_Rect{};
      // A limit that is empty or outside the viewport leaves an empty clip, which `isVisible`
      // finds nothing to meet.
      if (!SDL_IntersectRect(&wanted, &viewport, &clip)) clip = {};
    }
    device.SetClip(clip);
  }

  void DrawSprite(const Sprite& sprite, Rect local, const Affine& transform, const SpriteDraw& draw) {
    // Written as negated comparisons so that a NaN also draws nothing.
    if (!(draw.tint.a > 0) || (draw.fillMethod != FillMethod::None && !(draw.fillAmount > 0))) return;
    const Sector sector = FilledSector(draw);
    Rect part = FilledPart(draw);
    // A sector cannot be filled as a rectangle, so it goes on to a texture, as does a turned
    // rectangle.
    if (!sprite && sector.sweep >= 1 && fillUpright(PartOf(local, part), transform, draw)) return;

    const PicturePtr source = sprite ? sprite.Source() : PlainPicture();
    const Picture& picture = *source;
    // Has to come before the placements and the key, which both follow from the shortened box.
    if (picture.SlicesItself()) ShortenBox(local, part);
    // `whole` sets the size of the texture, and `shown` is where the visible part of it lands. A
    // straight fill can thus move without a repaint unless the picture slices itself.
    const std::optional<Placement> whole = place(local, transform);
    const std::optional<Placement> shown = place(PartOf(local, part), transform);
    if (!whole || !shown || !isVisible(*shown)) return;

    if (draw.fillMethod == FillMethod::None && drawWideBox(source, local, *whole, draw)) return;

    // The key holds what changes the painted pixels. The tint is left out because it is applied
    // while copying, so a fading sprite keeps its texture.
    size_t content = HashOf(picture.Id(), draw.grey, sector.start, sector.sweep);
    // Borders keep their size in canvas units, so the pixel size alone does not settle the look: a
    // picture of 100 by 50 units on 200 by 100 pixels has borders twice as thick as one of 200 by
    // 100 units there.
    if (draw.sliced || picture.SlicesItself()) content = HashOf(content, Pixels(local.width), Pixels(local.height));
    if (draw.fillMethod == FillMethod::None && !draw.sliced && drawTopPart(source, content, local, *whole, draw))
      return;
    // Holds its own copies, among them a share of the picture, so it can still be run after this
    // call has returned.
    const auto paint = [source, local, draw, sector](int width, int height) {
      const float scale = std::min(width / local.width, height / local.height);
      Bitmap bitmap = draw.sliced ? source->PaintSliced(width, height, scale) : source->Paint(width, height, scale);
      if (draw.grey) bitmap.MakeGrey();
      if (sector.sweep < 1) bitmap.KeepSector(sector.start, sector.sweep);
      return bitmap;
    };
    // A partial sector changes its look as the fill moves, so it is not open to drafts.
    copy(textureFor(content, *whole, paint, sector.sweep >= 1), part, *shown, draw.tint, draw.additive, draw.movesFast);
  }

  void DrawText(const TextLayout& layout, Rect local, const Affine& transform, Color tint) {
    tint.a *= layout.Style().color.a;
    if (!(tint.a > 0) || layout.Glyphs().empty()) return;
    const Rect ink = layout.InkBounds();
    // The ink is placed from the corner of `local`, whose width and height play no part: text is
    // not stretched to its box.
    const auto placement = place({local.x + ink.x, local.y + ink.y, ink.width, ink.height}, transform);
    if (!placement || !isVisible(*placement)) return;
    const auto paint = [layout, ink](int width, int height) { return PaintText(layout, ink, width, height); };
    copy(textureFor(layout.Fingerprint(), *placement, paint, false), kWhole, *placement, tint, false, false);
  }

  void End() {
    target->Present();
    // The budget is in bytes and follows the viewport: 1000 by 500 pixels allow 5 million texels.
    textures.EndFrame(kCachedScreens * sizeof(Texel) * viewport.w * viewport.h);
  }

  /// Reads an area of the viewport.
  Bitmap Read(PixelArea area) const {
    return device.Read({viewport.x + area.x, viewport.y + area.y, area.width, area.height});
  }

  Bitmap ReadAll() const { return Read({0, 0, viewport.w, viewport.h}); }
  Texel ReadPixel(int x, int y) const {
    // Screen rows count from the bottom and bitmap rows from the top: with a viewport 100 high and
    // a zoom of 2, y 10 reads row 79.
    return Read({Pixels(x * zoom), viewport.h - 1 - Pixels(y * zoom), 1, 1}).At(0, 0);
  }

 private:
  /// None for what is empty or absurdly far away.
  std::optional<Placement> place(Rect local, const Affine& transform) const {
    const Vec2 centre = transform.Apply(local.Center());
    const Vec2 right{transform.a, transform.b};
    const Vec2 up{transform.c, transform.d};
    // The lengths of the transform's two axes give the scale. A `Placement` has no room for a
    // shear, so one is lost here.
    const float width = right.Length() * local.width * zoom;
    const float height = up.Length() * local.height * zoom;
    // The comparison is false for NaN and infinity as well, so they do not reach the conversion to
    // whole pixels.
    const bool sane = width + height + std::abs(centre.x) + std::abs(centre.y) < kMaxCoordinate;
    if (!sane || width < 0.25f || height < 0.25f) return std::nullopt;

    Placement placement;
    // Turns y over: in a viewport 600 high at zoom 1, a centre at 100 and a height of 40 put the
    // top edge at 480.
    placement.area = {viewport.x + centre.x * zoom - width / 2, viewport.y + viewport.h - centre.y * zoom - height / 2,
                      width, height};
    // The sign changes because y points down on the device.
    placement.degrees = -std::atan2(right.y, right.x) * kDegreesPerRadian;
    if (transform.Determinant() < 0) placement.flip = SDL_FLIP_VERTICAL;
    // Half a turn is the same as mirroring both ways, so larger turns are folded back. A sprite
    // mirrored left to right comes in as a vertical flip turned by 180 degrees and leaves as a
    // horizontal flip with no turn, which keeps it upright for the shortcuts.
    if (std::abs(placement.degrees) > 90) {
      placement.degrees -= std::copysign(180.0f, placement.degrees);
      placement.flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    if (std::abs(placement.degrees) < kUprightDegrees) placement.degrees = 0;
    return placement;
  }

  bool isVisible(const Placement& placement) const {
    SDL_Rect reach = edgesOf(placement.area);
    // Half the longer side is enough for any turn about the centre. The single pixel for upright
    // ones makes up for `snapped`, which can round to another edge than `edgesOf` and keeps at
    // least one pixel where that has none.
    const int margin = placement.degrees == 0 ? 1 : std::max(reach.w, reach.h) / 2;
    reach = {reach.x - margin, reach.y - margin, reach.w + 2 * margin, reach.h + 2 * margin};
    return SDL_HasIntersection(&reach, &clip);
  }

  bool coversViewport(SDL_Rect area) const {
    SDL_Rect shown{};
    // Also false while a clip leaves out some of the viewport, however large the area is.
    return SDL_IntersectRect(&area, &clip, &shown) && SDL_RectEquals(&shown, &viewport);
  }

  /// Rounds each edge, so that neighbours meet without a seam.
  static SDL_Rect edgesOf(SDL_FRect area) {
    // With a width of 10.4, a rectangle at 10.4 reaches from 10 to 21, and its neighbour at 20.8
    // starts at 21.
    return {Pixels(area.x), Pixels(area.y), Pixels(area.x + area.w) - Pixels(area.x),
            Pixels(area.y + area.h) - Pixels(area.y)};
  }

  /// Rounds the size apart from the position, so that moving a picture never repaints it.
  static SDL_Rect snapped(SDL_FRect area) {
    // A width of 10.4 is 10 pixels at any position, where `edgesOf` would give 10 or 11 and so ask
    // for another texture.
    return {Pixels(area.x), Pixels(area.y), std::max(Pixels(area.w), 1), std::max(Pixels(area.h), 1)};
  }

  static SDL_BlendMode blendMode(bool opaque, bool additive) {
    if (additive) return SDL_BLENDMODE_ADD;
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  }

  /// False when the rectangle is turned and needs a texture.
  bool fillUpright(Rect local, const Affine& transform, const SpriteDraw& draw) {
    const std::optional<Placement> placement = place(local, transform);
    // True means that nothing is left to do, which holds for what is out of sight too.
    if (!placement || !isVisible(*placement)) return true;
    if (placement->degrees != 0) return false;
    const SDL_Rect area = edgesOf(placement->area);
    if (!SDL_RectEmpty(&area)) device.Fill(area, Texel::From(draw.tint), blendMode(draw.tint.a >= 1, draw.additive));
    return true;
  }

  /// Paints only a box's two ends and stretches the column between them, since panels and shades would otherwise be
  /// most of what is painted and kept. False for what is no wide, upright box.
  bool drawWideBox(const PicturePtr& source, Rect local, const Placement& placement, const SpriteDraw& draw) {
    const Picture& picture = *source;
    if (!picture.SlicesItself() || placement.degrees != 0) return false;
    const SDL_Rect area = snapped(placement.area);
    const float scale = std::min(area.w / local.width, area.h / local.height);
    // The margin puts column `end` safely among those that are all the same. An end of 12 units at
    // scale 2 takes 28 pixels, and the box must then be at least 184 wide to be drawn this way.
    const int end = PixelsDown(std::min<float>(picture.EndWidth() * scale, area.w)) + kBoxEndMargin;
    if (area.w < 2 * end + kNarrowestStretch || area.h > kMaxTextureSide) return false;

    const auto paint = [source, scale, grey = draw.grey](int width, int height) {
      // Uses the scale of the real box: one worked out from the narrow texture would shrink the
      // corners.
      Bitmap bitmap = source->Paint(width, height, scale);
      if (grey) bitmap.MakeGrey();
      return bitmap;
    };
    // The box's width is not in the key, so boxes that differ in nothing else share a texture, and
    // one that grows wider is not repainted.
    const size_t content = HashOf(picture.Id(), draw.grey, end, area.h);
    const TextureCache::Entry& entry = textures.GetExact(content, 2 * end + 1, area.h, paint);
    // Still true without a texture: the box is left out for now and `DrawSprite` must not go on to
    // paint it whole.
    if (!entry.texture) return true;
    const auto stamp = [&](int from, int columns, int to, int width, bool opaque) {
      device.Copy(*entry.texture, {{from, 0, columns, area.h},
                                   {area.x + to, area.y, width, area.h},
                                   0,
                                   placement.flip & SDL_FLIP_VERTICAL,
                                   Texel::From(draw.tint),
                                   blendMode(opaque && draw.tint.a >= 1, draw.additive)});
    };
    // Without ends all columns are alike, so one stretched copy does for three.
    if (entry.opaque && picture.EndWidth() == 0) {
      stamp(end, 1, 0, area.w, true);
    } else {
      // The texture holds the left end, one middle column and the right end. With ends of 28, a
      // box 300 wide stretches that column over 244.
      stamp(0, end, 0, end, entry.opaque);
      stamp(end, 1, end, area.w - 2 * end, entry.opaque);
      stamp(end + 1, end, area.w - end, end, entry.opaque);
    }
    return true;
  }

  /// Paints only the rows of a picture deeper than the screen down to the clip's bottom, in sixteenths of its height so
  /// that a little movement keeps the texture: the town's ground, for one, always reaches past the bottom. Its top, and
  /// its sides, which scroll, are painted whole. False for any other picture.
  bool drawTopPart(const PicturePtr& source, size_t content, Rect local, const Placement& placement,
                   const SpriteDraw& draw) {
    const SDL_Rect area = snapped(placement.area);
    // A flipped picture is excluded because its top rows would not be the ones at the top of the
    // screen. The product is taken in 64 bits so that it cannot overflow.
    if (placement.degrees != 0 || placement.flip != SDL_FLIP_NONE || area.h <= viewport.h ||
        std::max(area.w, area.h) > kMaxTextureSide || int64_t{area.w} * area.h < kTopPartFromPixels ||
        source->SlicesItself()) {
      return false;
    }
    const int inSight = std::clamp(clip.y + clip.h - area.y, 1, area.h);
    // Rounded up so that the part reaches at least to the clip's bottom. Of 1600 rows with 930 in
    // sight it takes 10 steps, or 1000 rows, and keeps that texture until more than 1000 are in
    // sight.
    const int steps = (inSight * kTopPartSteps + area.h - 1) / area.h;
    if (steps >= kTopPartSteps) return false;
    const int partHeight = (area.h * steps + kTopPartSteps - 1) / kTopPartSteps;
    // A draft shows the same part, smaller.
    const auto paint = [source, local, grey = draw.grey, area, partHeight](int width, int height) {
      // The height of the whole picture at the draft's size: for a part of 1000 out of 1600 rows,
      // a draft 500 high belongs to a whole of 800. At full size the exact height is used, free of
      // rounding.
      const int wholeHeight = height == partHeight ? area.h : std::max(Pixels(1.0f * height * area.h / partHeight), 1);
      const float scale = std::min(width / local.width, wholeHeight / local.height);
      Bitmap bitmap = source->PaintCorner(width, wholeHeight, scale, width, height);
      if (grey) bitmap.MakeGrey();
      return bitmap;
    };
    Placement part = placement;
    // The top edge stays where it was and the bottom moves up, so the part lands on the rows it
    // would have as a piece of the whole.
    part.area.h = static_cast<float>(partHeight);
    copy(textureFor(HashOf(content, steps), part, paint, true), kWhole, part, draw.tint, draw.additive, draw.movesFast);
    return true;
  }

  /// A draft may stand in for a large picture only where the picture keeps its look from frame to frame.
  const TextureCache::Entry& textureFor(size_t content, const Placement& placement, const TextureCache::Painter& paint,
                                        bool keepsItsLook) {
    SDL_FRect area = placement.area;
    // Both sides shrink alike: a picture twice as wide as a texture may be is painted at half its
    // size, and `copy` stretches it back to the full area.
    const float reduction = std::min(kMaxTextureSide / std::max(area.w, area.h), 1.0f);
    const SDL_Rect size = snapped({0, 0, area.w * reduction, area.h * reduction});
    return keepsItsLook ? textures.GetOrDraft(content, size.w, size.h, paint)
                        : textures.Get(content, size.w, size.h, paint);
  }

  void copy(const TextureCache::Entry& entry, Rect part, const Placement& placement, Color tint, bool additive,
            bool sharp) {
    // The cache may have given no texture, which leaves a gap in this frame.
    if (!entry.texture) return;
    const SDL_BlendMode blend = blendMode(entry.opaque && tint.a >= 1 && placement.degrees == 0, additive);
    // An opaque picture over the whole viewport hides any gap drawn before it, so `ShowsGaps` need
    // not report those.
    if (blend == SDL_BLENDMODE_NONE && coversViewport(snapped(placement.area))) textures.ForgetRefusals();
    // Measured on the entry's own size, since a draft or reduced texture is smaller than its
    // place. Texture rows run from the top, so the lowest quarter of 80 rows starts at row 60.
    const SDL_Rect source = snapped({part.x * entry.width, (1 - part.y - part.height) * entry.height,
                                     part.width * entry.width, part.height * entry.height});
    device.Copy(*entry.texture,
                {source, snapped(placement.area), placement.degrees, placement.flip, Texel::From(tint), blend, sharp});
  }

  // The order of these members matters: `device` refers into `target`, and `textures` uses
  // `device`. They are set up from top to bottom and destroyed in reverse, so the textures go
  // before the device does.
  std::unique_ptr<RenderTarget> target;
  DrawDevice& device;
  TextureCache textures;
  SDL_Rect viewport = target->PrepareViewport();
  SDL_Rect clip = viewport;
  float zoom = 1;  // device pixels to a screen pixel
};

Renderer::Renderer(int width, int height) : Renderer(std::make_unique<MemoryTarget>(width, height)) {}

Renderer::Renderer(std::unique_ptr<RenderTarget> target) : impl(std::make_unique<Impl>(std::move(target))) {}

// Defined here because destroying `impl` needs the complete `Impl`.
Renderer::~Renderer() = default;

Vec2 Renderer::Size() const { return impl->Size(); }

void Renderer::Begin(Color clearColor) { impl->Begin(clearColor); }

void Renderer::LimitPainting() { impl->LimitPainting(); }

bool Renderer::ShowsGaps() const { return impl->ShowsGaps(); }

void Renderer::PaintHeldBack() { impl->PaintHeldBack(); }

void Renderer::SetClip(std::optional<Rect> clip) { impl->SetClip(clip); }

void Renderer::DrawSprite(const Sprite& sprite, Rect local, const Affine& localToScreen, const SpriteDraw& draw) {
  impl->DrawSprite(sprite, local, localToScreen, draw);
}

void Renderer::DrawText(const TextLayout& layout, Rect local, const Affine& localToScreen, Color tint) {
  impl->DrawText(layout, local, localToScreen, tint);
}

void Renderer::End() { impl->End(); }

bool Renderer::SavePng(const std::string& path) const {
  std::error_code ignored;  // saving then fails
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  Bitmap frame = impl->ReadAll();
  // Must come before `At(0, 0)`, which needs a pixel to point to.
  if (frame.Empty()) return false;
  // The surface borrows the pixels of `frame`, which has to outlive it; freeing the surface leaves
  // them alone. The format ignores alpha, so the saved file is opaque.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(&frame.At(0, 0), frame.Width(), frame.Height(), 32,
                                                            frame.Pitch(), SDL_PIXELFORMAT_XRGB8888);
  const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// Takes screen coordinates, y up, and reports an alpha of 1 whatever was read.
Color Renderer::Pixel(int x, int y) const {
  const Texel texel = impl->ReadPixel(x, y);
  return {texel.r / 255.0f, texel.g / 255.0f, texel.b / 255.0f, 1};
}

}  // namespace vorn
