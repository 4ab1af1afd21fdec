/*
 * Holds DrawTurned to pixman, pixel for pixel. For each case the test fills a source and a target
 * with noise, works out the map from target to source in fixed point, lets pixman draw on a copy
 * of the target and DrawTurned on the target itself, and counts the pixels that differ. Both must
 * start from the same target and get the same map, part and reach.
 */
#include "engine/render/turned_copy.h"

#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <numbers>
#include <random>

namespace vorn {
namespace {

struct Release {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, Release>;

// The image shares the bitmap's pixels, so the bitmap must outlive it. It covers the area alone,
// and pixman takes whatever lies beyond an image as clear, which keeps a larger source from
// bleeding in.
Image ViewOf(Bitmap& bitmap, PixelArea area) {
  auto* first = reinterpret_cast<uint32_t*>(&bitmap.At(area.x, area.y));
  return Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, area.width, area.height, first, bitmap.Pitch()));
}

/// Premultiplied noise in blocks of one colour, some of them clear, some opaque.
Bitmap Blotches(int width, int height, std::mt19937& random) {
  Bitmap bitmap(width, height);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Three pixels of each four repeat their left neighbour. Rows 3, 6, 9 and so on draw every
      // pixel afresh, so that flat runs and sharp changes both occur.
      if (x % 4 != 0 && x > 0 && (y % 3 != 0 || y == 0)) {
        bitmap.At(x, y) = bitmap.At(x - 1, y);
        continue;
      }
      const int kind = byte(random) % 4;
      const auto alpha = static_cast<uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : byte(random));
      bitmap.At(x, y) = {static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                         static_cast<uint8_t>(byte(random)), alpha};
    }
  }
  // Pixman's operators expect colours already multiplied by their alpha.
  bitmap.Premultiply();
  return bitmap;
}

/// Turns by `degrees` about the reach's centre and scales by `scale`, taking the part's centre there.
FixedMap Turning(double degrees, double scaleX, double scaleY, PixelArea part, PixelArea reach) {
  const double radians = degrees * std::numbers::pi / 180;
  pixman_f_transform exact;
  // Pixman maps a target pixel back to the source, so the steps run from the reach's centre to the
  // origin, through the turn and the scale, and on to the part's centre. The scale passed in is
  // therefore the inverse of the drawn one: a picture drawn at 0.37 is read in steps of about 2.7
  // pixels.
  pixman_f_transform_init_translate(&exact, -reach.width / 2.0, -reach.height / 2.0);
  pixman_f_transform_rotate(&exact, nullptr, std::cos(radians), -std::sin(radians));
  pixman_f_transform_scale(&exact, nullptr, scaleX, scaleY);
  pixman_f_transform_translate(&exact, nullptr, part.width / 2.0, part.height / 2.0);
  pixman_transform fixed;
  EXPECT_TRUE(pixman_transform_from_pixman_f_transform(&fixed, &exact));
  const auto& m = fixed.matrix;
  // The last row of a turn, scale and shift is 0 0 1, so six numbers suffice.
  return {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2]};
}

/// What pixman itself draws for the same copy.
void DrawByPixman(Bitmap& source, PixelArea part, const FixedMap& map, uint8_t fade, bool adds, Bitmap& target,
                  PixelArea reach) {
  const Image image = ViewOf(source, part);
  const pixman_transform transform{{{map.xx, map.xy, map.x0}, {map.yx, map.yy, map.y0}, {0, 0, pixman_fixed_1}}};
  pixman_image_set_transform(image.get(), &transform);
  pixman_image_set_filter(image.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // Times 257 spreads 8 bits over 16 exactly: 255 becomes 65535 and 140 becomes 35980.
  const pixman_color_t faded{0, 0, 0, static_cast<uint16_t>(fade * 257)};
  const Image mask(fade == 255 ? nullptr : pixman_image_create_solid_fill(&faded));
  pixman_image_composite32(adds ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, image.get(), mask.get(), ViewOf(target, reach).get(),
                           0, 0, 0, 0, 0, 0, reach.width, reach.height);
}

int DifferentPixels(const Bitmap& a, const Bitmap& b) {
  int different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Texel p = a.At(x, y);
      const Texel q = b.At(x, y);
      different += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
    }
  }
  return different;
}

TEST(TurnedCopy, DrawsWhatPixmanDraws) {
  struct Case {
    int width, height;
    double degrees, scaleX, scaleY;
    uint8_t fade = 255;
    bool adds = false;
    bool inPart = false;  // a part of a larger source, whose edges must not bleed in
  };
  const Case cases[] = {
      {37, 23, 3, 1, 1},
      {37, 23, 30, 1, 1},
      {40, 40, 45, 1, 1},
      {40, 40, 90, 1, 1},
      {40, 40, -90, 1, 1},
      {33, 50, 179.7, 1, 1},
      {64, 64, 12.5, 0.37, 0.37},
      {16, 9, 60, 3.1, 2.2},
      {30, 30, 20, -1, 1},
      {30, 30, -75, 1, -1},
      {30, 30, 110, -0.8, -1.3},
      {37, 23, 30, 1, 1, 140},
      {37, 23, 30, 1, 1, 255, true},
      {37, 23, -40, 0.6, 0.6, 90, true},
      {37, 23, 33, 1, 1, 255, false, true},
      {1, 1, 45, 0.05, 0.05},
      {1, 7, 17, 0.1, 1},
      {2, 2, 81, 0.02, 0.3},
      {40, 40, 0.07, 1, 1},
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    Bitmap source = Blotches(c.width + (c.inPart ? 9 : 0), c.height + (c.inPart ? 6 : 0), random);
    // The margin is 4 to the left, 5 to the right and 3 above and below, all of it noise.
    const PixelArea part = c.inPart ? PixelArea{4, 3, c.width, c.height} : PixelArea{0, 0, c.width, c.height};
    Bitmap target = Blotches(120, 90, random);
    // The reach is cut at the target's edge, so that the picture may be cut too.
    const PixelArea reach{10, 7, 100, 70};
    const FixedMap map = Turning(c.degrees, 1 / c.scaleX, 1 / c.scaleY, part, reach);
    Bitmap expected = target;
    DrawByPixman(source, part, map, c.fade, c.adds, expected, reach);
    DrawTurned(source, part, map, c.fade, c.adds, target, reach);
    // The whole target is compared, so a pixel written outside the reach counts as well.
    EXPECT_EQ(DifferentPixels(target, expected), 0)
        << c.width << "x" << c.height << " at " << c.degrees << " degrees, scale " << c.scaleX << " " << c.scaleY
        << ", fade " << int{c.fade} << (c.adds ? ", added" : "") << (c.inPart ? ", in a part" : "");
  }
}

}  // namespace
}  // namespace vorn
