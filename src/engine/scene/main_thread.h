#pragma once

#include <functional>

namespace vorn {

/// Work that waits for the next frame on the main thread.
class MainThread {
 public:
  /// May be called from any thread.
  static void Post(std::function<void()> work);
  /// Runs what was posted before this call. The loop calls it once a frame.
  static void RunPosted();
  static void DropPosted();
};

}  // namespace vorn
