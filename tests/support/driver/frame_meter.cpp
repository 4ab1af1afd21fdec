#include "tests/support/driver/frame_meter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"

namespace vorn {
namespace {

struct WholeTest {
  FrameMeter meter;
  double lastFrameEnd = FrameMeter::ProcessorMilliseconds();
  double slowest = 0;
  int slowestFrame = 0;
  int frames = 0;

  void EndFrame() {
    const double now = FrameMeter::ProcessorMilliseconds();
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
  if (current) throw std::logic_error("the frames are being timed already");
  if (drawEvery != kNeverDraw) renderer = std::make_unique<Renderer>(Screen::Width(), Screen::Height());
  current = this;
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
  wholeTest.reset();
}

void FrameMeter::run(double seconds, std::span<const InputEvent> events) {
  const bool draws = renderer && frame++ % drawEvery == 0;
  const double start = ProcessorMilliseconds();
  Application::RunFrame(seconds, events, draws ? renderer.get() : nullptr);
  times.push_back(ProcessorMilliseconds() - start);
}

}  // namespace vorn
