#pragma once

#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/render/bitmap.h"

namespace vorn {

/// The threads that paint pictures besides the main one: a screen's first frame is painted on all of them at once,
/// and a large picture on a thread of its own while frames go on.
struct PaintingThreads {
  /// Runs every job, on the calling thread too, and returns when all are done.
  static void RunAll(const std::vector<std::function<void()>>& jobs);
  /// Runs a job on the thread for large pictures, after those posted before it.
  static void Post(std::function<void()> job);
  template <class Result>
  static std::future<Result> Start(std::function<Result()> job) {
    const auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    Post([task] { (*task)(); });
    return result;
  }

  /// How long `RunAll` has waited for other threads in this process, in milliseconds of real time: a frame is held up
  /// by that as well as by its own thread's work.
  static double WaitedMilliseconds();
};

}  // namespace vorn
