#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/input_event.h"

namespace vorn {

class Renderer;

/// While it exists, times the driver's frames in processor time, which other programs' load hardly disturbs, and the
/// real time that they wait for the painting threads.
class FrameMeter {
 public:
  static constexpr int kNeverDraw = 0;

  /// Draws every so many frames with the software renderer.
  explicit FrameMeter(int drawEvery = 1);
  ~FrameMeter();

  /// The milliseconds of each frame since the last call.
  std::vector<double> Take();

  /// What this process has used since it started.
  static double ProcessorMilliseconds();

  /// The driver's way to run a frame. With VORN_SLOWEST_FRAMES=file in the environment every frame is drawn, and a test
  /// appends its name and its slowest frame to the file. What the test did since the frame before counts too, because
  /// it may have opened a screen by a call.
  static void RunFrame(double seconds, std::span<const InputEvent> events);
  static bool WatchesWholeTest();
  static void EndTest();

 private:
  void run(double seconds, std::span<const InputEvent> events);

  int drawEvery;
  int frame = 0;
  std::unique_ptr<Renderer> renderer;
  std::vector<double> times;
};

}  // namespace vorn
