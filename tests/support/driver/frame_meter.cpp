/*
 * Times frames as the difference between two readings of the calling thread's clock. RunFrame is
 * the way in: it hands the frame to the meter registered in `current`, or straight to the
 * application when there is none. When the environment names a file, the first frame of a test
 * creates a WholeTest, whose own meter becomes the current one, and EndTest writes its result and
 * destroys it.
 */
#include "tests/support/driver/frame_meter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/application.h"
#include "engine/render/painting_threads.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"

namespace vorn {
namespace {

/// What holds a frame up: this thread's work, and its waits for the painting threads. Other programs' load hardly
/// disturbs the first.
double threadMilliseconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return time.tv_sec * 1e3 + time.tv_nsec / 1e6 + PaintingThreads::WaitedMilliseconds();
}

struct WholeTest {
  // Declared before `lastFrameEnd`, so the clock is first read after the meter has made its
  // renderer and drawn the empty frame, and that cost is not charged to the first frame.
  FrameMeter meter;
  double lastFrameEnd = threadMilliseconds();
  double slowest = 0;
  int slowestFrame = 0;
  int frames = 0;

  void EndFrame() {
    const double now = threadMilliseconds();
    // Measured from the end of the frame before: with ends at 100 and 130 ms the frame counts 30
    // ms, even if it ran for only 10 of them.
    const double taken = now - std::exchange(lastFrameEnd, now);
    ++frames;
    if (taken <= slowest) return;
    slowest = taken;
    slowestFrame = frames;
  }
};

const char* const kSlowestFramesFile = std::getenv("VORN_SLOWEST_FRAMES");

FrameMeter* current = nullptr;
std::optional<WholeTest> wholeTest;

}  // namespace

FrameMeter::FrameMeter(int drawEvery) : drawEvery(drawEvery) {
  // Thrown before `current` changes, so the meter that is already registered stays so.
  if (current) throw std::logic_error("the frames are being timed already");
  current = this;
  if (drawEvery == kNeverDraw) return;
  // A window, too, starts with an empty frame.
  renderer = std::make_unique<Renderer>(Screen::Width(), Screen::Height());
  renderer->Begin({0, 0, 0, 1});
  renderer->End();
}

FrameMeter::~FrameMeter() { current = nullptr; }

std::vector<double> FrameMeter::Take() { return std::exchange(times, {}); }

double FrameMeter::ProcessorMilliseconds() { return 1000.0 * std::clock() / CLOCKS_PER_SEC; }

void FrameMeter::RunFrame(double seconds, std::span<const InputEvent> events) {
  if (WatchesWholeTest() && !wholeTest) wholeTest.emplace();
  if (!current) return Application::RunFrame(seconds, events, nullptr);
  current->run(seconds, events);
  if (wholeTest) wholeTest->EndFrame();
}

bool FrameMeter::WatchesWholeTest() { return kSlowestFramesFile != nullptr; }

void FrameMeter::EndTest() {
  if (!wholeTest) return;
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  std::ofstream(kSlowestFramesFile, std::ios::app)
      << fmt::format("{} {:.2f} {}\n", test.name(), wholeTest->slowest, wholeTest->slowestFrame);
  // Destroys the meter too, which clears `current`; the next test starts again from frame 1.
  wholeTest.reset();
}

void FrameMeter::run(double seconds, std::span<const InputEvent> events) {
  // The renderer is tested first because a meter with kNeverDraw has none, and the remainder by
  // zero is then not evaluated. With drawEvery 3, frames 0, 3 and 6 are drawn.
  const bool draws = renderer && frame++ % drawEvery == 0;
  const double start = threadMilliseconds();
  Application::RunFrame(seconds, events, draws ? renderer.get() : nullptr);
  times.push_back(threadMilliseconds() - start);
}

}  // namespace vorn
