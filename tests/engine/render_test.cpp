#include <SDL_image.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cfloat>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/render/bitmap.h"
#include "engine/render/picture.h"
#include "engine/render/pictures.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"
#include "tests/engine/table_fixture.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlack = Color::Black();
// Moved by kMiddle, it covers 10 to 90 both ways on the fixture's 100 by 100 renderer.
constexpr Rect kCentred{-40, -40, 80, 80};
constexpr Affine kMiddle{1, 0, 0, 1, 50, 50};

// Adds up the differences of red, green and blue and ignores alpha. The limit of 0.06 allows about
// 15 steps of 255 over the three together, enough for rounding but not for a wrong colour.
MATCHER_P(Shows, color, "") {
  *result_listener << arg.r << " " << arg.g << " " << arg.b;
  return std::abs(arg.r - color.r) + std::abs(arg.g - color.g) + std::abs(arg.b - color.b) < 0.06f;
}

class Render : public TableFixture {
 protected:
  // Each call writes the same table again before loading, so a sprite wanted from an earlier table
  // has to be fetched before the next call.
  void Load(const std::string& rows) {
    WriteTable("art/test.xml", rows);
    Pictures::Load(root);
  }

  /// Red, with a green top-right quarter.
  Sprite Flag() {
    // In the table y points down, so a rectangle at y 0 is the top of the picture, although the
    // renderer's y points up.
    Load(R"(<Shape name="flag" size="20" border="2"><rect width="20" height="20" fill="#f00"/>
            <rect x="10" width="10" height="10" fill="#0f0"/></Shape>)");
    return Pictures::Find("flag");
  }

  void Frame(const Sprite& sprite, const Affine& transform = kMiddle, const SpriteDraw& draw = {}) {
    renderer.Begin(kBlack);
    renderer.DrawSprite(sprite, kCentred, transform, draw);
    renderer.End();
  }

  /// R, G or . for the top-left, top-right, bottom-left and bottom-right quarters.
  std::string Quarters() const {
    std::string seen;
    // 30 and 70 are the middles of the quarters when the sprite covers 10 to 90, well away from
    // blended edges. The larger y comes first because it is the top.
    for (const auto& [x, y] : {std::pair(30, 70), {70, 70}, {30, 30}, {70, 30}}) {
      const Color pixel = renderer.Pixel(x, y);
      seen += pixel.r > 0.9f ? 'R' : pixel.g > 0.9f ? 'G' : '.';
    }
    return seen;
  }

  // Kept for the whole test, so later frames are drawn over earlier ones and may reuse what those
  // painted.
  Renderer renderer{100, 100};
};

TEST_F(Render, TurnsAndMirrorsWithYUp) {
  const Sprite flag = Flag();
  // Turns are anticlockwise: 90 degrees takes the green quarter from top right to top left.
  // Scaling comes before turning: mirrored it goes to the top left, and 80 degrees then bring it
  // to the bottom left, whereas the other order would leave it at the top right. A scale of 0 or
  // NaN draws nothing.
  const std::tuple<float, Vec2, const char*> cases[] = {
      {0, {1, 1}, "RGRR"},  {90, {1, 1}, "GRRR"},  {180, {1, 1}, "RRGR"}, {-100, {1, 1}, "RRRG"}, {0, {-1, 1}, "GRRR"},
      {0, {1, -1}, "RRRG"}, {80, {-1, 1}, "RRGR"}, {0, {0, 1}, "...."},   {0, {NAN, 1}, "...."},
  };
  for (const auto& [degrees, scale, expected] : cases) {
    Frame(flag, Affine::From({50, 50}, degrees, scale));
    EXPECT_EQ(Quarters(), expected) << degrees << " degrees, scale " << scale.x << " " << scale.y;
  }
}

TEST_F(Render, ALargeShapeIsADraftUntilItHasBeenPainted) {
  const Sprite flag = Flag();
  const auto showsASharpEdge = [&] {
    // At 7.5 times the size the sprite is 600 pixels wide and its colours meet at x 50. A coarse
    // draft blurs that border, so the pixel just right of it is fully green only once the real
    // size is painted; the quarters must be right in both.
    Frame(flag, Affine::From({50, 50}, 0, {7.5f, 7.5f}));
    EXPECT_EQ(Quarters(), "RGRR");
    return renderer.Pixel(50, 70).g > 0.99f;
  };
  Frame(flag);
  EXPECT_FALSE(showsASharpEdge());
  // Each turn of the loop draws another frame, which is how a finished painting gets picked up.
  // The deadline turns a painting that never arrives into a failure instead of a hang.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!showsASharpEdge()) ASSERT_LT(std::chrono::steady_clock::now(), limit);
}

TEST_F(Render, AWideBoxKeepsItsEndsAndHasNoSeam) {
  Load(R"(<Box name="panel" size="40" fill="#f00" edge="#0f0" edgeWidth="4" radius="10"/>)");
  Renderer wide(400, 100);
  // The second tint leaves red and green as they are, but the box is then tinted by its parts.
  for (const Color tint : {Color{1, 1, 1, 1}, Color{1, 1, 0, 1}}) {
    // The box has no blue of its own, so the background showing through a rounded corner or a seam
    // is told at once from edge and filling.
    wide.Begin({0, 0, 1, 1});
    wide.DrawSprite(Pictures::Find("panel"), {0, 0, 400, 100}, {}, {.tint = tint});
    wide.End();
    for (const int x : {1, 398}) {
      EXPECT_THAT(wide.Pixel(x, 1), Shows(Color{0, 0, 1, 1}));
      EXPECT_THAT(wide.Pixel(x, 50), Shows(kGreen));
    }
    // Goes through each column between the ends, since a seam between stretched parts could be a
    // single pixel wide.
    for (int x = 10; x < 390; ++x) {
      ASSERT_THAT(wide.Pixel(x, 1), Shows(kGreen)) << x << ", blue " << tint.b;
      ASSERT_THAT(wide.Pixel(x, 50), Shows(kRed)) << x << ", blue " << tint.b;
    }
  }
}

TEST_F(Render, AnEdgeWiderThanItsBoxIsAllEdge) {
  for (const char* width : {"12", "1e23", "inf"}) {
    SCOPED_TRACE(width);
    // Even 12 exceeds the box's 8 by 6 pixels, so no red filling may remain, not even at the
    // middle. The other two widths check that huge and infinite numbers end in the same result.
    const Bitmap box = PaintBox(
        8, 6, {.top = {1, 0, 0, 1}, .bottom = {1, 0, 0, 1}, .edge = kGreen, .edgeWidth = std::strtof(width, nullptr)});
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 2}, {4, 3}, {7, 5}}) {
      EXPECT_EQ(box.At(x, y).g, 255) << x << ", " << y;
      EXPECT_EQ(box.At(x, y).r, 0) << x << ", " << y;
    }
  }
}

TEST(Pixels, AnyNumberIsWholePixelsWithinTheirBound) {
  constexpr int kMost = kMostPixels;
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, while down and up go to the
  // lower and higher whole number. 0.49999997f must give 0, though adding 0.5 to it as a float
  // gives 1. From 2147483648 on, a plain conversion to int would be undefined, so lengths stop at
  // the bound, and NaN becomes 0.
  const struct {
    double length;
    int nearest, down, up;
  } cases[] = {
      {2.5, 3, 2, 3},
      {-2.5, -3, -3, -2},
      {0.49999997f, 0, 0, 1},
      {-0.25, 0, -1, 0},
      {kMost - 0.5, kMost, kMost - 1, kMost},
      {2147483648.0, kMost, kMost, kMost},
      {1e23, kMost, kMost, kMost},
      {-1e23, -kMost, -kMost, -kMost},
      {FLT_MAX, kMost, kMost, kMost},
      {INFINITY, kMost, kMost, kMost},
      {-INFINITY, -kMost, -kMost, -kMost},
      {NAN, 0, 0, 0},
  };
  for (const auto& [length, nearest, down, up] : cases) {
    EXPECT_EQ(Pixels(length), nearest) << length;
    EXPECT_EQ(PixelsDown(length), down) << length;
    EXPECT_EQ(PixelsUp(length), up) << length;
  }
}

// A table may give any size of 0 or more, and a caller any scale, place or turn: a picture painted with such numbers
// still comes at the size asked for, and the next frame is drawn as ever.
TEST_F(Render, PicturesOfAbsurdSizesAndScalesPaintAtTheSizeAskedFor) {
  WriteTable("art/absurd.xml", R"(<Text name="text" text="a🐾" fontSize="3e38"/>
      <Text name="outline" text="a" fontSize="20" outlineWidth="3e38"/>
      <Box name="box" fill="#f00" edge="#0f0" edgeWidth="3e38" radius="3e38" size="3e38"/>
      <Shape name="shape" size="3e38 1" border="3e38"><rect width="1" height="1" fill="#0f0"/></Shape>
      <Emoji name="emoji" glyph="🐾" size="3e38" frame="box" padding="3e38"/>)");
  const Sprite flag = Flag();
  const Affine tiny = Affine::From({50, 50}, 0, {4e-29f, 4e-29f});
  // The second to fourth places pair an extreme rect with the opposite scale: 2e30 times 4e-29 and
  // 8e-30 times 1e31 both come to 80 ordinary pixels, so they cannot be dismissed as empty or off
  // the screen. The last is an ordinary rect moved far away.
  const std::pair<Rect, Affine> places[] = {
      {kCentred, kMiddle},
      {{-1e30f, -1e30f, 2e30f, 2e30f}, tiny},
      {{-1e30f, -1e30f, 2e30f, 2e30f}, Affine::From({50, 50}, 30, {4e-29f, 4e-29f})},
      {{-4e-30f, -4e-30f, 8e-30f, 8e-30f}, Affine::From({50, 50}, 0, {1e31f, 1e31f})},
      {kCentred, Affine::From({3e38f, -3e38f}, 0, {1, 1})},
  };
  const SpriteDraw draws[] = {{},
                              {.sliced = true},
                              {.fillMethod = FillMethod::Horizontal, .fillAmount = 0.5f},
                              {.fillMethod = FillMethod::Radial, .fillAmount = 0.3f}};
  for (const char* name : {"text", "outline", "box", "shape", "emoji"}) {
    SCOPED_TRACE(name);
    const Sprite sprite = Pictures::Find(name);
    ASSERT_TRUE(sprite);
    for (const float scale : {1e-30f, 1.0f, 3e38f, INFINITY}) {
      // Width and height are given apart from the scale, so the bitmap must be 7 by 23 whatever
      // the scale says, infinity included.
      for (const Bitmap& bitmap : {sprite.Source()->Paint(7, 23, scale), sprite.Source()->PaintSliced(7, 23, scale)}) {
        EXPECT_EQ(bitmap.Width(), 7) << scale;
        EXPECT_EQ(bitmap.Height(), 23) << scale;
      }
    }
    for (const auto& [local, transform] : places) {
      for (const SpriteDraw& draw : draws) {
        renderer.Begin(kBlack);
        renderer.DrawSprite(sprite, local, transform, draw);
        renderer.End();
      }
    }
    // An ordinary sprite follows each absurd one, to show that no broken state stays behind in the
    // renderer.
    Frame(flag);
    EXPECT_EQ(Quarters(), "RGRR");
  }
  const TextLayout layout("a🐾", {}, {});
  // Here only the place is extreme; the text lies far outside the bitmap, which must still come at
  // its full width.
  for (const Rect far : {Rect{-1e30f, 0, 30, 30}, Rect{0, 3e38f, 30, 30}}) {
    EXPECT_EQ(PaintText(layout, far, 30, 30).Width(), 30);
  }
  for (const float size : {1e6f, 3e38f, INFINITY, NAN}) {
    const TextLayout absurd("a🐾", {.size = size, .outlineWidth = size}, {});
    EXPECT_EQ(PaintText(absurd, {0, 0, 30, 30}, 30, 30).Width(), 30) << size;
  }
}

TEST_F(Render, LimitedPaintingLeavesGapsUnlessTheyAreCovered) {
  const Sprite flag = Flag();
  const Rect screen{0, 0, 100, 100};
  renderer.Begin(kBlack);
  renderer.DrawSprite(flag, screen, {});  // the cover comes up a frame earlier
  renderer.End();
  renderer.Begin(kBlack);
  renderer.LimitPainting();
  renderer.DrawSprite(flag, screen, {});
  // Asks for 49 sizes that have not been painted yet, more than a limited frame paints, so some
  // are left out and show as gaps.
  for (float side = 1; side < 50; ++side) renderer.DrawSprite(flag, {0, 0, side, side}, {});
  // Neither of these two hides the gaps: the first lets a tenth shine through, and the second
  // starts one pixel to the right and leaves the first column bare. Only the opaque sprite over
  // the whole screen does.
  renderer.DrawSprite(flag, screen, {}, {.tint = {1, 1, 1, 0.9f}});
  renderer.DrawSprite(flag, {1, 0, 100, 100}, {});
  EXPECT_TRUE(renderer.ShowsGaps());
  renderer.DrawSprite(flag, screen, {});
  EXPECT_FALSE(renderer.ShowsGaps());
}

/// Red, and counts how often it is painted, and on how many threads.
class CountedPicture : public Picture {
 public:
  CountedPicture() : Picture({10, 10}) {}

  // May run on several threads at once, so the count is atomic and the list and set are touched
  // only under the mutex.
  Bitmap Paint(int width, int height, float) const override {
    ++paints;
    {
      const std::lock_guard lock(mutex);
      widths.push_back(width);
    }
    {
      // Once asked, a painter waits a while for a second one, so that a busy machine, which may let one thread take
      // every picture before the others wake, cannot hide whether the others take part at all.
      std::unique_lock lock(mutex);
      threads.insert(std::this_thread::get_id());
      secondThread.notify_all();
      // The exchange lets just one painter wait. Waiting releases the mutex, without which the
      // second thread could not add its id; after two seconds it goes on alone, and the test then
      // sees one thread.
      if (awaitSecondThread.exchange(false)) {
        secondThread.wait_for(lock, std::chrono::seconds(2), [&] { return threads.size() > 1; });
      }
    }
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) bitmap.At(x, y) = Texel::From(kRed);
    }
    return bitmap;
  }

  // These members are mutable because Paint is const.
  mutable std::atomic<int> paints = 0;
  mutable std::vector<int> widths;
  mutable std::mutex mutex;
  mutable std::set<std::thread::id> threads;
  mutable std::condition_variable secondThread;
  mutable std::atomic<bool> awaitSecondThread = false;
};

TEST_F(Render, WhatALimitedFrameLeftOutIsPaintedOnceOnAllThreads) {
  const auto counted = std::make_shared<CountedPicture>();
  const Sprite red("red", counted);
  const Sprite cover = Flag();
  const Rect screen{0, 0, 100, 100};
  const auto drawAll = [&] {
    // Sides 10 to 39 make 30 different sizes, so each needs a painting of its own and the count
    // says how many are done.
    for (float side = 10; side < 40; ++side) renderer.DrawSprite(red, {0, 0, side, side}, {});
  };
  // The cover is painted in a frame without a limit, so that it is ready when the limited frame
  // needs it.
  renderer.Begin(kBlack);
  renderer.DrawSprite(cover, screen, {});
  renderer.End();

  // Hidden, they come up a few in each frame.
  renderer.Begin(kBlack);
  renderer.LimitPainting();
  drawAll();
  renderer.DrawSprite(cover, screen, {});
  EXPECT_FALSE(renderer.ShowsGaps());
  renderer.PaintHeldBack();
  renderer.End();
  // Some of the 30 were painted behind the cover, but not all; the rest are left for the next
  // frame.
  const int fewer = counted->paints;
  EXPECT_GT(fewer, 0);
  EXPECT_LT(fewer, 30);

  // Shown, they are all painted at once, and the frame drawn again paints nothing.
  renderer.Begin(kBlack);
  renderer.LimitPainting();
  drawAll();
  EXPECT_TRUE(renderer.ShowsGaps());
  // Drawing in a limited frame only notes what is lacking; the count does not move before
  // PaintHeldBack.
  EXPECT_EQ(counted->paints, fewer);
  // Set only where a second thread can be expected, as the painter would otherwise wait its two
  // seconds in vain.
  counted->awaitSecondThread = std::thread::hardware_concurrency() > 1;
  renderer.PaintHeldBack();
  EXPECT_EQ(counted->paints, 30);
  // Begins again without an End, discarding the frame that had gaps. All sizes are ready now, so
  // nothing is missing and the count stays at 30.
  renderer.Begin(kBlack);
  drawAll();
  EXPECT_FALSE(renderer.ShowsGaps());
  renderer.End();
  EXPECT_EQ(counted->paints, 30);
  EXPECT_THAT(renderer.Pixel(5, 5), Shows(kRed));
  if (std::thread::hardware_concurrency() > 1) EXPECT_GT(counted->threads.size(), 1u);
}

/// Passes on what it is asked to paint, and keeps the deepest part that it painted.
class DeepestPart : public Picture {
 public:
  // The base class is initialised before the member, so the parameter still holds the picture when
  // its size is asked. Taking over that size makes the wrapper lie on the screen just as the
  // picture would.
  explicit DeepestPart(PicturePtr inner) : Picture(inner->Size()), inner(std::move(inner)) {}

  Bitmap Paint(int width, int height, float scale) const override {
    deepest = std::max(deepest.load(), height);
    return inner->Paint(width, height, scale);
  }
  // The whole size still goes to the inner picture, because the layout depends on it; only the
  // height of the part is recorded.
  Bitmap PaintCorner(int width, int height, float scale, int partWidth, int partHeight) const override {
    deepest = std::max(deepest.load(), partHeight);
    return inner->PaintCorner(width, height, scale, partWidth, partHeight);
  }

  PicturePtr inner;
  mutable std::atomic<int> deepest = 0;
};

TEST_F(Render, APictureDeeperThanTheScreenIsPaintedOnlyDownToItsBottomAndLooksTheSame) {
  Load(R"svg(<Shape name="hills" size="500 300">
            <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="300">
              <stop offset="0" stop-color="#4d9be8"/><stop offset="1" stop-color="#f0c020"/>
            </linearGradient>
            <rect width="500" height="300" fill="url(#sky)"/>
            <path d="M-2 40Q130 -10 260 35T502 30V302H-2z" fill="#8ccf8a" fill-opacity="0.7"/>
            <circle cx="247.3" cy="161.7" r="23.9" fill="none" stroke="#fff" stroke-width="3.3"/></Shape>)svg");
  const Sprite hills = Pictures::Find("hills");
  // Its top 130 rows stand above the screen, which shows the next 100; the top is painted all the same.
  const auto deepest = std::make_shared<DeepestPart>(hills.Source());
  Renderer shallow(500, 100);
  shallow.Begin(kBlack);
  // The picture spans y -70 to 230 on a screen 100 high. Its lowest 70 rows are below the screen,
  // so painting may stop 230 rows down from the top, which the bounds check: at least 230, but
  // less than 300.
  shallow.DrawSprite(Sprite("cut", deepest), {-250, -200, 500, 300}, Affine::From({250, 130}, 0, {1, 1}));
  shallow.End();
  EXPECT_GE(deepest->deepest, 230);
  EXPECT_LT(deepest->deepest, 300);

  // On a screen deep enough for the whole, the same rows.
  Renderer deep(500, 400);
  deep.Begin(kBlack);
  // Placed 170 higher than on the shallow screen, with all 300 rows visible, hence y + 170 below.
  // The gradient, the curve and the ring at fractional places would show a part painted at a
  // slightly different scale or offset.
  deep.DrawSprite(hills, {-250, -200, 500, 300}, Affine::From({250, 300}, 0, {1, 1}));
  deep.End();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 500; ++x) ASSERT_EQ(shallow.Pixel(x, y), deep.Pixel(x, y + 170)) << x << " " << y;
  }
}

TEST_F(Render, ALargePictureHiddenBehindACoverGetsNoDraft) {
  const auto counted = std::make_shared<CountedPicture>();
  const Sprite large("large", counted);
  const Sprite cover = Flag();
  Renderer screen(500, 400);
  const Rect whole{0, 0, 500, 400};
  // The large sprite is drawn first and the cover over it, so the renderer learns only later in
  // the frame that it is hidden.
  const auto frame = [&](bool covered) {
    screen.Begin(kBlack);
    screen.LimitPainting();
    screen.DrawSprite(large, whole, {});
    if (covered) screen.DrawSprite(cover, whole, {});
    screen.PaintHeldBack();
    screen.End();
  };
  screen.Begin(kBlack);
  screen.DrawSprite(cover, whole, {});
  screen.End();

  // Painted on a thread of its own, while the frames go on.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Counts a frame only once a painting has begun, so 20 further frames follow it. A draft or a
  // second painting asked for in one of them would add another width to the list.
  for (int after = 0; after<20; after += counted->paints> 0) {
    frame(true);
    ASSERT_LT(std::chrono::steady_clock::now(), limit);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One painting, at the full 500 pixels; a draft would have added an entry of its own.
  EXPECT_THAT(counted->widths, ElementsAre(500));
}

TEST_F(Render, FillsFromTheOrigin) {
  const Sprite flag = Flag();
  // The flag is red but for a green top-right quarter, so the letters tell which part was kept as
  // well as how much. A radial fill from the top turns clockwise: a quarter covers the top right,
  // and three quarters the other way cover all but that.
  const std::tuple<FillMethod, FillOrigin, float, bool, const char*> cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.5f, true, "R.R."},
      {FillMethod::Horizontal, FillOrigin::Right, 0.5f, true, ".G.R"},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, true, "RG.."},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, true, "..RR"},
      {FillMethod::Vertical, FillOrigin::Bottom, 0, true, "...."},
      {FillMethod::Radial, FillOrigin::Top, 0.25f, true, ".G.."},
      {FillMethod::Radial, FillOrigin::Top, 0.75f, false, "R.RR"},
  };
  // Without blue, the tint changes none of the flag's colours, but takes the way of tinted drawing.
  for (const Color tint : {Color{1, 1, 1, 1}, Color{1, 1, 0, 1}}) {
    for (const auto& [method, origin, amount, clockwise, expected] : cases) {
      Frame(
          flag, kMiddle,
          {.tint = tint, .fillMethod = method, .fillOrigin = origin, .fillAmount = amount, .fillClockwise = clockwise});
      EXPECT_EQ(Quarters(), expected) << "blue " << tint.b;
    }
  }
}

TEST_F(Render, ClipsAndAnEmptyClipHidesAll) {
  const Sprite flag = Flag();
  for (const auto& [clip, expected] :
       {std::pair(Rect{0, 50, 100, 50}, "RG.."), {{200, 0, 9, 9}, "...."}, {{}, "...."}}) {
    renderer.Begin(kBlack);
    renderer.SetClip(clip);
    // A sprite without a picture must keep to the clip as well: red drawn outside it would turn a
    // dot into an R.
    renderer.DrawSprite({}, kCentred, kMiddle, {.tint = kRed});
    renderer.DrawSprite(flag, kCentred, kMiddle);
    renderer.End();
    EXPECT_EQ(Quarters(), expected);
  }
}

// Only what changed is drawn again, so each frame must come out as it would on a renderer of its own.
TEST_F(Render, AFrameDrawnOverTheLastIsTheOneDrawnAfresh) {
  const Sprite flag = Flag();
  struct Item {
    Rect local;
    Affine transform = {};
    SpriteDraw draw = {};
  };
  struct Scene {
    std::vector<Item> items;
    std::optional<Rect> clip;
  };
  // Translucent and overlapping the small item, so the order of drawing shows, and so does a spot
  // drawn again without first clearing what the last frame left there.
  const Item big{{0, 0, 70, 70}, {}, {.tint = {1, 1, 0.5f, 0.8f}}};
  const Item small{{40, 40, 30, 30}};
  const Item turned{kCentred, Affine::From({50, 50}, 30, {0.5f, 0.5f})};
  // Each scene differs from the one before it in one respect, so a failing frame number points at
  // the kind of change that was missed.
  const std::vector<Scene> scenes = {
      {{big, small}},
      {{big, {{42, 38, 30, 30}}}},                                   // moved
      {{{{42, 38, 30, 30}}, big}},                                   // drawn in the other order
      {{{big.local, {}, {.tint = kGreen.WithAlpha(0.5f)}}, small}},  // another tint
      {{big}},                                                       // one gone
      {{big, small, turned}},                                        // one new, turned
      {{big, small, turned}, Rect{20, 20, 40, 50}},                  // clipped
      {{big, small, {kCentred, Affine::From({52, 50}, 35, {0.5f, 0.5f})}}},
  };
  const auto draw = [&](Renderer& target, const Scene& scene) {
    target.Begin(kBlack);
    target.SetClip(scene.clip);
    for (const Item& item : scene.items) target.DrawSprite(flag, item.local, item.transform, item.draw);
    target.End();
  };
  for (size_t frame = 0; frame < scenes.size(); ++frame) {
    draw(renderer, scenes[frame]);
    // Has no earlier frame to reuse, whereas the fixture's renderer carries its last one along.
    // The colours must be equal exactly, not just nearly.
    Renderer fresh(100, 100);
    draw(fresh, scenes[frame]);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const Color drawnOver = renderer.Pixel(x, y);
        const Color drawnAfresh = fresh.Pixel(x, y);
        ASSERT_TRUE(drawnOver.r == drawnAfresh.r && drawnOver.g == drawnAfresh.g && drawnOver.b == drawnAfresh.b)
            << "frame " << frame << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(Render, GreyAndTintLeaveTheOriginalAlone) {
  const Sprite flag = Flag();
  Frame(flag, kMiddle, {.grey = true});
  // Full red becomes a grey of about 0.3, its share of the brightness.
  EXPECT_THAT(renderer.Pixel(30, 30), Shows(Color{0.3f, 0.3f, 0.3f}));
  Frame(flag, kMiddle, {.tint = kGreen.WithAlpha(0.5f)});
  EXPECT_THAT(renderer.Pixel(70, 70), Shows(Color{0, 0.5f, 0}));
  // Drawn plainly after both variants: a grey or tinted copy kept in place of the original would
  // show here.
  Frame(flag);
  EXPECT_EQ(Quarters(), "RGRR");
}

TEST_F(Render, BordersKeepTheirSizeWhenStretched) {
  Load(R"(<Box name="box" fill="#f00" edge="#0f0" radius="4" size="10"/>
          <Shape name="shape" size="10" border="3"><rect width="10" height="10" fill="#0f0"/>
          <rect x="2" y="2" width="6" height="6" fill="#f00"/></Shape>)");
  for (const char* name : {"box", "shape"}) {
    // Sliced from 10 to 80 pixels, the border stays as wide as in the table. The shape's two green
    // columns then lie at 10 and 11 and red starts at 12; stretched eightfold they would reach 25,
    // and pixel 13 would be green.
    Frame(Pictures::Find(name), kMiddle, {.sliced = true});
    EXPECT_THAT(renderer.Pixel(11, 50), Shows(kGreen)) << name;
    EXPECT_THAT(renderer.Pixel(13, 50), Shows(kRed)) << name;
  }
}

// A band of red, green and blue quarters, twice as wide as its square node: covering keeps the green middle.
TEST_F(Render, ACoveringImageKeepsItsProportionsAndStaysInItsNode) {
  Driver driver;
  Load(R"(<Shape name="band" size="40 20"><rect width="40" height="20" fill="#0f0"/>
          <rect width="10" height="20" fill="#f00"/><rect x="30" width="10" height="20" fill="#00f"/></Shape>)");
  const Ref<Node> image =
      driver.Show(R"(<Canvas><Image picture="band" cover="true" size="100"/></Canvas>)")->FindDeep("Image");
  driver.Frames();
  const Rect box = image->ScreenRect();
  Renderer screen(Screen::Width(), Screen::Height());
  DrawList().Draw(screen);
  const int middle = static_cast<int>(box.Center().y);
  // To cover a square of 100 the band grows to 200 by 100, and the 50 cut off at either side are
  // just its red and blue ends, so green must reach both edges of the node.
  for (const float x : {box.x + 2, box.Center().x, box.x + box.width - 2}) {
    EXPECT_THAT(screen.Pixel(static_cast<int>(x), middle), Shows(kGreen)) << x;
  }
  // Just outside the node the background colour must remain, or the cut-off ends have spilled
  // over.
  for (const float x : {box.x - 3, box.x + box.width + 3}) {
    EXPECT_THAT(screen.Pixel(static_cast<int>(x), middle), Shows(Color::FromRgb(0x141630))) << x;
  }
}

TEST_F(Render, TextLandsInItsBoxInItsColours) {
  const TextLayout layout("<color=#0f0>■</color>■", {.size = 50, .color = kRed, .vertical = VerticalAlign::Top},
                          {80, 80});
  renderer.Begin(kBlack);
  // The box lies 10 pixels higher than kCentred and its text at the top, which puts the one line
  // over the two upper sample points. The first square takes the colour of its tag, the second the
  // layout's red.
  renderer.DrawText(layout, {-40, -30, 80, 80}, kMiddle);
  renderer.End();
  EXPECT_EQ(Quarters(), "GR..");
}

TEST_F(Render, SavedFramesDecodeAndGarbageDoesNot) {
  Frame(Flag());
  ASSERT_TRUE(renderer.SavePng(root / "shots/flag.png"));
  const std::string png(std::istreambuf_iterator<char>(std::ifstream(root / "shots/flag.png").rdbuf()), {});
  // Goes through a file and back, so it also shows that a saved frame is not upside down or
  // mirrored.
  Frame(Sprite::FromBytes("download", png));
  EXPECT_EQ(Quarters(), "RGRR");
  EXPECT_EQ(Sprite::FromBytes("svg", R"(<svg width="30" height="20"></svg>)").Size(), (Vec2{30, 20}));
  // The first 33 bytes are the PNG signature and the complete header chunk. A tRNS chunk follows
  // that announces six bytes and then ends, so the damage lies after a valid header.
  const std::string cutInAnOptionalChunk = png.substr(0, 33) + std::string("\0\0\0\6tRNS", 8);
  for (const std::string& garbage :
       {std::string(), std::string("<html>404</html>"), png.substr(0, 60), cutInAnOptionalChunk,
        std::string(R"(<svg width="9" height="9"><radialGradient id="g"><g/></radialGradient></svg>)"),
        std::string(R"(<svg width="9" height="9"><linearGradient><stop offset="1"/></linearGradient></svg>)")}) {
    EXPECT_FALSE(Sprite::FromBytes("garbage", garbage));
  }
}

TEST_F(Render, PicturesOfMoreThan4096By4096PixelsAreRefused) {
  // Blank files of this size are small, but each would be decoded into 64 MB.
  SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, 4097, 4096, 32, SDL_PIXELFORMAT_RGBA32);
  std::filesystem::create_directories(root);
  const std::filesystem::path png = root / "huge.png";
  const std::filesystem::path jpeg = root / "huge.jpg";
  ASSERT_EQ(IMG_SavePNG(blank, png.c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(blank, jpeg.c_str(), 50), 0);
  SDL_FreeSurface(blank);
  for (const std::filesystem::path& path : {png, jpeg}) {
    const std::string bytes(std::istreambuf_iterator<char>(std::ifstream(path).rdbuf()), {});
    EXPECT_FALSE(Sprite::FromBytes("huge", bytes)) << path;
  }
  // An inch is 96 pixels, so 43 inches make 4128, over the bound. A size in percent without a
  // viewBox names no pixels, and a width with a space before it is refused although three inches
  // would fit.
  for (const char* svg : {R"(<svg width="4097" height="4096"/>)", R"(<svg viewBox="0 0 4097 4096"/>)",
                          R"(<svg width="43in" height="43in"/>)", R"(<svg width="100%" height="100%"/>)",
                          R"(<svg width=" 3in" height="2in"/>)"}) {
    EXPECT_FALSE(Sprite::FromBytes("huge", svg)) << svg;
  }
  // A viewBox may separate its numbers by commas and serves when width and height are missing;
  // when both are given they win, 3 by 2 inches making 288 by 192.
  const std::pair<const char*, Vec2> fitting[] = {{R"(<svg viewBox="0,0 30,20"/>)", {30, 20}},
                                                  {R"(<svg width="3in" height="2in" viewBox="0 0 1 1"/>)", {288, 192}}};
  for (const auto& [svg, size] : fitting) EXPECT_EQ(Sprite::FromBytes("svg", svg).Size(), size) << svg;
}

/// The largest block that SDL and the decoders within it allocate while `paint` runs.
size_t LargestSdlAllocation(const std::function<void()>& paint) {
  // Static because SDL takes plain function pointers: the lambdas below can capture nothing, yet
  // must reach the real functions and the running maximum.
  static SDL_malloc_func allocate;
  static SDL_calloc_func allocateZeros;
  static SDL_realloc_func reallocate;
  static SDL_free_func release;
  static size_t largest;
  largest = 0;
  SDL_GetMemoryFunctions(&allocate, &allocateZeros, &reallocate, &release);
  SDL_SetMemoryFunctions([](size_t size) { return allocate(largest = std::max(largest, size)); },
                         [](size_t count, size_t size) {
                           largest = std::max(largest, count * size);
                           return allocateZeros(count, size);
                         },
                         [](void* block, size_t size) { return reallocate(block, largest = std::max(largest, size)); },
                         release);
  paint();
  // Blocks allocated meanwhile may be released later, as they came from these same functions.
  SDL_SetMemoryFunctions(allocate, allocateZeros, reallocate, release);
  return largest;
}

TEST_F(Render, AShapeThatGivesItsDocumentAnotherSizeIsPaintedAtTheSizeAskedFor) {
  Load(R"(<Shape name="x" size="10"><svg width="3000" height="3000"/><rect width="9" height="9"/></Shape>)");
  const size_t largest = LargestSdlAllocation([] { Pictures::Find("x").Source()->Paint(10, 10, 1); });
  // Ten by ten pixels need 400 bytes, while the inner document's 3000 by 3000 would need 36 MB, so
  // a limit of 1 MiB separates the two clearly.
  EXPECT_LT(largest, 1u << 20);
}

TEST_F(Render, AFileWhoseDocumentHoldsAnotherIsDecodedAtTheSizeOfItsRoot) {
  // The decoder takes the size of the last document that it meets for its own.
  for (const char* svg : {R"(<svg width="12" height="8"><g><svg width="77777777" height="80"/></g></svg>)",
                          R"(<svg width="12" height="8">none"<svg width="7777777777" height="80 0 8z"/></svg>)"}) {
    Sprite sprite;
    const size_t largest = LargestSdlAllocation([&] { sprite = Sprite::FromBytes("svg", svg); });
    ASSERT_TRUE(sprite) << svg;
    EXPECT_EQ(sprite.Size(), (Vec2{12, 8})) << svg;
    // 12 by 8 pixels need 384 bytes; following the inner document's width would go far past the
    // limit.
    EXPECT_LT(largest, 1u << 20) << svg;
  }
}

TEST_F(Render, TheMostSpecificRowWinsAndPatternsPassOnTheirMatch) {
  Load(R"(<Box name="a" fill="#fff" size="1"/> <Box name="b pet_7" fill="#fff" size="2"/>
          <Alias name="pet_*" of="a b"/> <Box name="pet_*_big" fill="#fff" size="9"/> <Text name="lv_*" text="*"/>)");
  for (const auto& [name, width] :
       {std::pair("pet_1", 1), {"pet_2", 2}, {"pet_3", 1}, {"pet_7", 2}, {"pet_1_big", 9}}) {
    EXPECT_EQ(Pictures::Find(name).Size().x, width) << name;
  }
  // The star in the text stands for what the name's star matched, and an 8 is wider than a 1.
  EXPECT_LT(Pictures::Find("lv_1").Size().x, Pictures::Find("lv_8").Size().x);
  EXPECT_EQ(Pictures::Find("pet_3"), Pictures::Find("pet_3"));
  EXPECT_EQ(Pictures::Find("pet_3").Name(), "pet_3");
  EXPECT_FALSE(Pictures::Find("cat"));
  EXPECT_THAT(errors, testing::IsEmpty());
}

// Digits that a number lays side by side sit evenly only if each picture ends where its ink and outline end.
TEST_F(Render, ATextFittedToItsInkLeavesNoRoomBesideIt) {
  Load(
      R"(<Text name="ink_*" text="*" fontSize="80" fit="ink"/> <Text name="ink_slash" text="/" fontSize="80" fit="ink"/>
          <Text name="pen_1" text="1" fontSize="80"/>)");
  // Counts the columns at the left and right without a pixel above alpha 32, so the faint rim of a
  // smoothed edge does not pass for ink. The loops stop at the full width if nothing is inked.
  const auto emptyColumns = [](const Sprite& sprite) {
    const Bitmap bitmap = sprite.Source()->Paint(Pixels(sprite.Size().x), Pixels(sprite.Size().y), 1);
    const auto inked = [&](int x) {
      for (int y = 0; y < bitmap.Height(); ++y) {
        if (bitmap.At(x, y).a > 32) return true;
      }
      return false;
    };
    int left = 0;
    while (left < bitmap.Width() && !inked(left)) ++left;
    int right = 0;
    while (right < bitmap.Width() && !inked(bitmap.Width() - 1 - right)) ++right;
    return std::pair(left, right);
  };
  for (const char* name : {"ink_1", "ink_4", "ink_7", "ink_slash", "ink_%"}) {
    const auto [left, right] = emptyColumns(Pictures::Find(name));
    EXPECT_LE(left, 1) << name;
    EXPECT_LE(right, 1) << name;
  }
  // The same digit without the fit keeps the room that the font leaves beside it, which shows that
  // the checks above can fail. Fitting changes the width only: the height stays that of the line.
  EXPECT_GE(emptyColumns(Pictures::Find("pen_1")).second, 4);
  EXPECT_EQ(Pictures::Find("ink_8").Size().y, Pictures::Find("pen_1").Size().y);
  EXPECT_THAT(errors, testing::IsEmpty());
}

// A dark purple name in a white sentence would melt into the dark outline and the navy panel behind it.
TEST_F(Render, ALetterAsDarkAsItsOutlineIsOutlinedPale) {
  Load(R"(<Text name="dark" text="Dark" fontSize="40" color="#7700af"/>
          <Text name="white" text="Dark" fontSize="40" color="#fff"/>)");
  // Gives the largest sum of red, green and blue, at most 765, among nearly opaque pixels;
  // half-transparent ones at the rim are left out.
  const auto palest = [](const char* name) {
    const Sprite sprite = Pictures::Find(name);
    const Bitmap bitmap = sprite.Source()->Paint(Pixels(sprite.Size().x), Pixels(sprite.Size().y), 1);
    int most = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        const Texel& pixel = bitmap.At(x, y);
        if (pixel.a > 230) most = std::max(most, pixel.r + pixel.g + pixel.b);
      }
    }
    return most;
  };
  // The letter's own colour sums to 294, so anything above 560 has to come from the outline.
  EXPECT_GT(palest("dark"), 560) << "the outline is pale";
  EXPECT_GT(palest("white"), 740);
  EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(Render, ABrokenRowIsNamedWithItsLineAndSparesTheRest) {
  // Each row refers twice to the next, so that "x" would be made of 128 pictures.
  std::string fanOut = R"(<Alias name="x" of="r1" frame="r1"/>)";
  // Seven levels of doubling lead from x to r7, 2 to the power 7, which is twice the limit of 64.
  for (int row = 1; row < 7; ++row) {
    fanOut += "<Alias name=\"r" + std::to_string(row) + "\" of=\"r" + std::to_string(row + 1) + "\" frame=\"r" +
              std::to_string(row + 1) + "\"/>";
  }
  fanOut += R"(<Box name="r7" fill="#fff"/>)";
  const std::pair<std::string, const char*> cases[] = {
      {R"(<Box name="x" fill="#ggg"/>)", "not a colour"},
      {R"(<Box name="x" fill="#fff" colour="red"/>)", "no attribute 'colour'"},
      {R"(<Box name="x" fill="#fff" size="wide"/>)", "not a number"},
      {R"(<Alias name="x" of="x"/>)", "refers to itself"},
      {fanOut, "more than 64 references"},
      {R"(<Emoji name="x" glyph="a" frame="nothing"/>)", "unknown picture"},
      {R"(<File name="x" path="../secret.png"/>)", "leaves"},
      {R"(<File name="x" path="test.xml"/>)", "no PNG"},
      {R"(<Blob name="x"/>)", "unknown kind"},
      {R"(<Text name="x" text="1" fit="tight"/>)", "'fit'"},
      {R"(<Shape name="x"><linearGradient id="g"><stop offset="0"/><rect width="2"/></linearGradient></Shape>)",
       "holds more than stops"},
      {R"(<Box name="good" fill="#000"/>)", "already defined"},
  };
  for (const auto& [row, complaint] : cases) {
    errors.clear();
    Load("<Box name=\"good\" fill=\"#fff\"/>\n" + row);
    EXPECT_FALSE(Pictures::Find("x"));
    EXPECT_TRUE(Pictures::Find("good"));
    // Compared after both lookups, so a complaint counts whether it comes from loading or from
    // finding, and a second one fails the test.
    EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr("test.xml:3"), HasSubstr(complaint))));
  }
}

}  // namespace
}  // namespace vorn
