/*
 * Records drawing as a list of steps and paints them with pixman only when the frame is finished.
 * `Clear` starts a list; fills and copies add to it, each with the rectangle that it reaches
 * within the clip. `Finish` compares the list with the one that the frame already shows and
 * repaints just the areas where they differ, or everything when that is not possible or not worth
 * it. The pixels therefore have to stay untouched between frames. Steps hold bare pointers to
 * their textures, which must live until the steps are painted.
 */
#include "engine/render/software_device.h"

#include <pixman.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "engine/render/full_frames.h"
#include "engine/render/turned_copy.h"

namespace vorn {
namespace {

/// Opaque steps of at least this share of the frame are worth a search for what they cover.
constexpr int kCoveringShare = 8;
/// Beyond so many steps that differ from the last frame's, or so many separate areas, drawing the whole frame again
/// is as quick as finding where it changed.
constexpr int kMostChangedSteps = 128;
constexpr int kMostChangedAreas = 24;
/// Over this share of the frame, so is drawing all the steps whole rather than in parts.
constexpr double kMostChangedShare = 0.6;

// Pixels are kept with their colour already multiplied by alpha, as pixman's operators expect.
struct MemoryTexture : Texture {
  Bitmap premultiplied;
  uint64_t serial = 0;
};

// Shared by all devices in the process.
bool drawsInFull = false;

// Starts at 1, which leaves 0 to fills without a texture. The counter is atomic, so uploads on
// several threads still get different numbers.
uint64_t NextSerial() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

struct Release {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, Release>;

SDL_Rect WholeOf(const Bitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

SDL_Rect Overlap(SDL_Rect a, SDL_Rect b) {
  SDL_Rect both{};
  return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{};
}

// An inner rectangle lies within the outer one when cutting it to the outer one changes nothing.
bool Contains(SDL_Rect outer, SDL_Rect inner) {
  const SDL_Rect both = Overlap(outer, inner);
  return SDL_RectEquals(&both, &inner);
}

// Shares the bitmap's memory instead of copying it: the bitmap must outlive the view, and painting
// into a view of the frame changes the frame. Pixel (0, 0) of the view is the corner of `part`,
// which has to lie inside the bitmap.
Image ViewOf(const Bitmap& bitmap, SDL_Rect part) {
  auto* first = reinterpret_cast<uint32_t*>(const_cast<Texel*>(&bitmap.At(part.x, part.y)));
  return Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, part.w, part.h, first, bitmap.Pitch()));
}

Image SolidOfPremultiplied(Texel color) {
  // 257 spreads 8 bits over 16 exactly: 255 becomes 65535.
  const auto widen = [](uint8_t value) { return static_cast<uint16_t>(value * 257); };
  const pixman_color_t wide{widen(color.r), widen(color.g), widen(color.b), widen(color.a)};
  return Image(pixman_image_create_solid_fill(&wide));
}

Image Solid(Texel color) {
  // Rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  const auto scaled = [&](int value) { return static_cast<uint8_t>((value * color.a + 127) / 255); };
  return SolidOfPremultiplied({scaled(color.b), scaled(color.g), scaled(color.r), color.a});
}

pixman_op_t OperatorOf(SDL_BlendMode blend) {
  if (blend == SDL_BLENDMODE_ADD) return PIXMAN_OP_ADD;
  return blend == SDL_BLENDMODE_NONE ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
}

double Radians(const Stamp& stamp) { return stamp.degrees * std::numbers::pi / 180; }

// A turned stamp gets the upright box around it, with the same centre and a few pixels to spare.
// An area of 100 by 20 turned by 90 degrees gives about 24 by 104, which starts 38 pixels further
// right and 42 higher.
SDL_Rect BoundsOf(const Stamp& stamp) {
  const SDL_Rect area = stamp.area;
  if (stamp.degrees == 0) return area;
  const double cos = std::abs(std::cos(Radians(stamp)));
  const double sin = std::abs(std::sin(Radians(stamp)));
  const int width = PixelsDown(area.w * cos + area.h * sin) + 4;
  const int height = PixelsDown(area.w * sin + area.h * cos) + 4;
  return {area.x + (area.w - width) / 2, area.y + (area.h - height) / 2, width, height};
}

/// The map from the pixels of `reach` to those of the stamp's source, which pixman samples at their centres. None when
/// that is beyond pixman's numbers.
std::optional<pixman_transform> TransformOf(const Stamp& stamp, SDL_Rect reach) {
  const SDL_Rect area = stamp.area;
  const double scaleX = (stamp.flip & SDL_FLIP_HORIZONTAL ? -1.0 : 1.0) * stamp.source.w / area.w;
  const double scaleY = (stamp.flip & SDL_FLIP_VERTICAL ? -1.0 : 1.0) * stamp.source.h / area.h;
  pixman_f_transform exact;
  // The steps apply in this order: measure from the stamp's centre, turn back by its angle, scale
  // to the source, then measure from the source's corner. With a source 50 wide on an unturned
  // area 100 wide, a point 20 right of the centre lands at 20 * 0.5 + 25 = 35, or at 15 when
  // flipped.
  pixman_f_transform_init_translate(&exact, reach.x - area.x - area.w / 2.0, reach.y - area.y - area.h / 2.0);
  pixman_f_transform_rotate(&exact, nullptr, std::cos(Radians(stamp)), -std::sin(Radians(stamp)));
  pixman_f_transform_scale(&exact, nullptr, scaleX, scaleY);
  pixman_f_transform_translate(&exact, nullptr, stamp.source.w / 2.0, stamp.source.h / 2.0);

  pixman_transform fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &exact)) return std::nullopt;
  return fixed;
}

// True when each row of the source lands unscaled on one row of the area. The quick paths in
// `draw` depend on it.
bool KeepsRows(const Stamp& stamp) {
  return stamp.degrees == 0 && stamp.flip == SDL_FLIP_NONE && stamp.source.h == stamp.area.h;
}

bool operator==(SDL_Rect a, SDL_Rect b) { return SDL_RectEquals(&a, &b); }
bool operator==(Texel a, Texel b) { return a.b == b.b && a.g == b.g && a.r == b.r && a.a == b.a; }

/// Marks the items of each list that are not in a longest sequence that both share, in order (Myers's diff): an item
/// that both lists keep is drawn in the same order among the others in each. False when more than `limit` differ.
template <class T>
bool MarkDifferences(const std::vector<T>& a, const std::vector<T>& b, int limit, std::vector<bool>& inA,
                     std::vector<bool>& inB) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  const int most = std::min(limit, n + m);
  const int middle = most + 1;
  // For each diagonal k = x - y, the furthest x reached in `a` so far. Diagonals run from -most to
  // most, and the spare slot at each end lets the neighbours be read without a bounds check.
  std::vector<int> furthest(2 * most + 3, 0);
  std::vector<std::vector<int>> trace;
  // Whether the best way to diagonal k takes an item of `b` (from k + 1) or drops one of `a` (from
  // k - 1). The search and the walk back share it, since both must make the same choice.
  const auto takesFromB = [&](const std::vector<int>& ends, int k, int d) {
    return k == -d || (k != d && ends[middle + k - 1] < ends[middle + k + 1]);
  };
  for (int d = 0; d <= most; ++d) {
    // Saved before round d changes it, so `trace[d]` holds the ends of round d - 1, which the walk
    // back needs.
    trace.push_back(furthest);
    for (int k = -d; k <= d; k += 2) {
      int x = takesFromB(furthest, k, d) ? furthest[middle + k + 1] : furthest[middle + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && a[x] == b[y]) ++x, ++y;
      furthest[middle + k] = x;
      if (x < n || y < m) continue;
      inA.assign(n, false);
      inB.assign(m, false);
      // Walks back from the end, undoing one difference a round and skipping the shared run after
      // it. For a = P, Q and b = P, R it marks R in `b`, then Q in `a`; P stays unmarked.
      for (int back = d; back > 0; --back) {
        const std::vector<int>& ends = trace[back];
        const int step = x - y;
        const int previous = takesFromB(ends, step, back) ? step + 1 : step - 1;
        const int fromX = ends[middle + previous];
        const int fromY = fromX - previous;
        while (x > fromX && y > fromY) --x, --y;
        if (x == fromX) {
          inB[fromY] = true;
        } else {
          inA[fromX] = true;
        }
        x = fromX;
        y = fromY;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

// Compares the serial rather than the texture's address, which a later texture could reuse. The
// reach counts as well, because the same stamp under another clip shows other pixels.
bool SoftwareDevice::Step::operator==(const Step& other) const {
  return serial == other.serial && reach == other.reach && stamp.source == other.stamp.source &&
         stamp.area == other.stamp.area && stamp.degrees == other.stamp.degrees && stamp.flip == other.stamp.flip &&
         stamp.tint == other.stamp.tint && stamp.blend == other.stamp.blend && stamp.sharp == other.stamp.sharp;
}

void DrawEveryFrameInFull(bool inFull) { drawsInFull = inFull; }

// `Upload` stores its bitmap as it comes, so pixels with plain alpha have to pass through here
// first.
Bitmap SoftwareDevice::Convert(Bitmap bitmap) const {
  bitmap.Premultiply();
  return bitmap;
}

std::unique_ptr<Texture> SoftwareDevice::Upload(Bitmap bitmap) {
  auto texture = std::make_unique<MemoryTexture>();
  texture->premultiplied = std::move(bitmap);
  texture->serial = NextSerial();
  return texture;
}

void SoftwareDevice::Resize(int width, int height) {
  if (width == frame.Width() && height == frame.Height()) return;
  frame = Bitmap(width, height);
  // The new bitmap does not hold the last frame's picture, so the next `Finish` has to draw
  // everything.
  showsSteps = false;
}

void SoftwareDevice::Clear(Texel color) {
  steps.clear();
  // Notes that the list describes the whole frame from its background up; only such a list can be
  // compared with the last one.
  startsAfresh = true;
  clip = WholeOf(frame);
  color.a = 255;
  Fill(clip, color, SDL_BLENDMODE_NONE);
}

// Affects only steps added later: each step keeps the reach that it was given.
void SoftwareDevice::SetClip(SDL_Rect area) { clip = Overlap(area, WholeOf(frame)); }

void SoftwareDevice::Fill(SDL_Rect area, Texel color, SDL_BlendMode blend) {
  add(nullptr, 0, {.area = area, .tint = color, .blend = blend});
}

void SoftwareDevice::Copy(const Texture& texture, const Stamp& stamp) {
  const auto& memory = static_cast<const MemoryTexture&>(texture);
  Stamp within = stamp;
  // `ViewOf` needs a part inside the bitmap, so the source is cut to it, and a stamp with nothing
  // left is dropped.
  within.source = Overlap(stamp.source, WholeOf(memory.premultiplied));
  if (!SDL_RectEmpty(&within.source)) add(&memory.premultiplied, memory.serial, within);
}

void SoftwareDevice::add(const Bitmap* texture, uint64_t serial, const Stamp& stamp) {
  finished = false;
  const SDL_Rect reach = Overlap(BoundsOf(stamp), clip);
  if (SDL_RectEmpty(&reach)) return;
  // Such a step replaces all pixels in its reach, so earlier steps wholly inside it would be
  // painted for nothing. In a frame of 1920 by 1080 the search starts at 259200 pixels, such as
  // 640 by 405. Steps that are only partly covered stay.
  if (stamp.blend == SDL_BLENDMODE_NONE && reach.w * reach.h >= frame.Width() * frame.Height() / kCoveringShare) {
    std::erase_if(steps, [&](const Step& earlier) { return Contains(reach, earlier.reach); });
  }
  steps.push_back({texture, serial, stamp, reach});
}

// None means that every step must be drawn whole. An empty list means the opposite: nothing
// changed, and the frame stands as it is.
std::optional<std::vector<SDL_Rect>> SoftwareDevice::changedAreas() const {
  std::vector<bool> goneSteps, newSteps;
  if (drawsInFull || !startsAfresh || !showsSteps ||
      !MarkDifferences(shown, steps, kMostChangedSteps, goneSteps, newSteps)) {
    return std::nullopt;
  }
  pixman_region32_t changed;
  pixman_region32_init(&changed);
  const auto mark = [&](const std::vector<Step>& list, const std::vector<bool>& marked) {
    for (size_t i = 0; i < list.size(); ++i) {
      const SDL_Rect reach = list[i].reach;
      if (marked[i]) pixman_region32_union_rect(&changed, &changed, reach.x, reach.y, reach.w, reach.h);
    }
  };
  // Both lists count: a step that is gone uncovers what lay below it, and a new one covers
  // something. A picture that moved marks its old and its new place.
  mark(shown, goneSteps);
  mark(steps, newSteps);
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&changed, &count);
  std::vector<SDL_Rect> areas;
  double covered = 0;
  // The rectangles of a region do not overlap. That matters, because a translucent step painted
  // twice over the same pixel would come out too strong.
  for (const pixman_box32_t& box : std::span(boxes, count)) {
    areas.push_back({box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1});
    covered += static_cast<double>(areas.back().w) * areas.back().h;
  }
  // Many small areas are replaced by the one box around them all, which must still pass the share
  // test below.
  if (count > kMostChangedAreas) {
    const pixman_box32_t& all = *pixman_region32_extents(&changed);
    areas = {{all.x1, all.y1, all.x2 - all.x1, all.y2 - all.y1}};
    covered = static_cast<double>(areas[0].w) * areas[0].h;
  }
  pixman_region32_fini(&changed);
  if (covered > kMostChangedShare * frame.Width() * frame.Height()) return std::nullopt;
  return areas;
}

// Calling it again without new steps returns the same frame at no cost.
const Bitmap& SoftwareDevice::Finish() {
  if (finished) return frame;
  const std::optional<std::vector<SDL_Rect>> areas = changedAreas();
  for (const Step& step : steps) {
    if (!areas) {
      draw(step, step.reach);
      continue;
    }
    // Each area gets its steps in their order, starting from an opaque one that covers it, so the
    // result matches a full redraw.
    for (const SDL_Rect area : *areas) {
      const SDL_Rect part = Overlap(step.reach, area);
      if (!SDL_RectEmpty(&part)) draw(step, part);
    }
  }
  // Drops the tinted copies that this round did not use and resets the mark on the others. A
  // picture in an unchanged area is not drawn, so its copy goes too and is made again when needed.
  for (auto copy = tintedCopies.begin(); copy != tintedCopies.end();) {
    copy = std::exchange(copy->second.used, false) ? std::next(copy) : tintedCopies.erase(copy);
  }
  // What was drawn on top of a finished frame leaves it matching no list of steps.
  showsSteps = startsAfresh;
  // The painted list becomes the one that the next frame is compared with.
  shown = showsSteps ? std::move(steps) : std::vector<Step>();
  steps.clear();
  startsAfresh = false;
  finished = true;
  return frame;
}

// Paints the part of a step inside `area`, by the cheapest way that fits: a solid fill, rows of
// one colour, a plain copy, or a scaled or turned one.
void SoftwareDevice::draw(const Step& step, SDL_Rect area) {
  const Bitmap* texture = step.texture;
  const Stamp& stamp = step.stamp;
  const auto composite = [&](const Image& source, const Image& mask, int x, int y) {
    pixman_image_composite32(OperatorOf(stamp.blend), source.get(), mask.get(), ViewOf(frame, area).get(), x, y, 0, 0,
                             0, 0, area.w, area.h);
  };
  if (!texture) return composite(Solid(stamp.tint), nullptr, 0, 0);
  if (KeepsRows(stamp) && stamp.source.w == 1) return drawStretchedColumn(step, area);

  // The bits joined by `&` make 255 only if all three channels are 255, so a white tint needs no
  // copy.
  const bool isTinted = (stamp.tint.r & stamp.tint.g & stamp.tint.b) != 255;
  const Bitmap& shown = isTinted ? tintedCopy(step) : *texture;
  const SDL_Rect part = isTinted ? WholeOf(shown) : stamp.source;
  const Image source = ViewOf(shown, part);
  // Alpha is applied as a mask and not in the tinted copy, so a picture that fades keeps using the
  // same copy.
  const Image fade = stamp.tint.a < 255 ? Solid(stamp.tint) : nullptr;
  if (KeepsRows(stamp) && stamp.source.w == stamp.area.w) {
    return composite(source, fade, area.x - stamp.area.x, area.y - stamp.area.y);
  }
  // Built for `area` rather than for the whole reach, so a partial repaint samples the same points
  // as a full one.
  const std::optional<pixman_transform> transform = TransformOf(stamp, area);
  if (!transform) return;
  if (stamp.degrees != 0 && stamp.blend != SDL_BLENDMODE_NONE) {
    const auto& matrix = transform->matrix;
    const FixedMap map{matrix[0][0], matrix[0][1], matrix[0][2], matrix[1][0], matrix[1][1], matrix[1][2]};
    return DrawTurned(shown, {part.x, part.y, part.w, part.h}, map, stamp.tint.a, stamp.blend == SDL_BLENDMODE_ADD,
                      frame, {area.x, area.y, area.w, area.h}, stamp.sharp);
  }
  pixman_image_set_transform(source.get(), &*transform);
  pixman_image_set_filter(source.get(), stamp.sharp ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // Repeats the edge pixels outward, or smoothing would mix the borders with transparency. A
  // turned stamp goes without, as the corners of its box must stay empty.
  if (stamp.degrees == 0) pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
  composite(source, fade, 0, 0);
}

// Only the part that is shown is tinted: the ends of a box or the filled share of a bar are drawn by parts.
const Bitmap& SoftwareDevice::tintedCopy(const Step& step) {
  const Bitmap& texture = *step.texture;
  const Stamp& stamp = step.stamp;
  const auto paint = [&](Bitmap& copy) {
    const SDL_Rect whole = WholeOf(texture);
    if (SDL_RectEquals(&stamp.source, &whole)) {
      copy = texture;
    } else {
      copy = texture.Cropped({stamp.source.x, stamp.source.y, stamp.source.w, stamp.source.h});
    }
    copy.Tint({stamp.tint.r / 255.0f, stamp.tint.g / 255.0f, stamp.tint.b / 255.0f, 1});
  };
  // Alpha is not part of the key. The serial keeps copies of different uploads apart.
  const TintKey key{step.serial,    stamp.source.x, stamp.source.y, stamp.source.w,
                    stamp.source.h, stamp.tint.r,   stamp.tint.g,   stamp.tint.b};
  const auto [entry, isNew] = tintedCopies.try_emplace(key);
  if (isNew) paint(entry->second.bitmap);
  // Keeps the copy through the clean-up at the end of `Finish`; until then the returned reference
  // holds.
  entry->second.used = true;
  return entry->second.bitmap;
}

/// Each row has one colour, and filling is far quicker than stretching.
void SoftwareDevice::drawStretchedColumn(const Step& step, SDL_Rect area) {
  const Stamp& stamp = step.stamp;
  // Takes only the rows that `area` needs. For a stamp at y = 100 and an area from 130 that is 20
  // high, these are rows 30 to 49 of the source.
  Bitmap column = step.texture->Cropped({stamp.source.x, stamp.source.y + area.y - stamp.area.y, 1, area.h});
  const float alpha = stamp.tint.a / 255.0f;
  // No mask is used here, so the factors for the colours carry the alpha as well.
  column.Tint({alpha * stamp.tint.r / 255, alpha * stamp.tint.g / 255, alpha * stamp.tint.b / 255, alpha});
  const Image target = ViewOf(frame, area);
  for (int y = 0; y < area.h; ++y) {
    pixman_image_composite32(OperatorOf(stamp.blend), SolidOfPremultiplied(column.At(0, y)).get(), nullptr,
                             target.get(), 0, 0, 0, 0, 0, y, area.w, 1);
  }
}

// Paints the pending steps first. Steps added afterwards go on top of the finished frame, and the
// frame after that is then drawn in full.
Bitmap SoftwareDevice::Read(SDL_Rect area) { return Finish().Cropped({area.x, area.y, area.w, area.h}); }

}  // namespace vorn
