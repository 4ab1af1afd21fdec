#pragma once

#include <functional>
#include <future>
#include <vector>

#include "engine/render/bitmap.h"

namespace vorn {

/// The threads that paint pictures besides the main one: a screen's first frame is painted on all of them at once,
/// and a large picture on one of them while frames go on.
struct PaintingThreads {
  /// Runs every job, on the calling thread too, and returns when all are done.
  static void RunAll(const std::vector<std::function<void()>>& jobs);
  /// Paints on one of the threads.
  static std::future<Bitmap> Start(std::function<Bitmap()> job);

  /// How long `RunAll` has waited for other threads in this process, in milliseconds of real time: a frame is held up
  /// by that as well as by its own thread's work.
  static double WaitedMilliseconds();
};

}  // namespace vorn
