#pragma once

#include <cstdint>

namespace vorn {

/// The game's time, in seconds. It moves only when the loop advances it, so tests run on virtual time.
class Clock {
 public:
  /// The length of this frame, scaled by the time scale.
  static float DeltaTime() { return delta; }
  static float UnscaledDeltaTime() { return unscaledDelta; }
  /// Scaled time since the start.
  static double Time() { return time; }
  /// Unscaled time since the start.
  static double RealTime() { return realTime; }
  static int64_t FrameCount() { return frameCount; }

  static float TimeScale() { return timeScale; }
  static void SetTimeScale(float scale) { timeScale = scale; }

  /// The device's clock as seconds since 1970, UTC.
  static double UtcNow();
  /// Replaces the device's clock with one that shows `utc` now and then follows the frames.
  static void SetUtcNow(double utc);

  /// Starts a frame that comes `seconds` after the last one.
  static void Advance(double seconds);

 private:
  static inline float delta = 0;
  static inline float unscaledDelta = 0;
  static inline float timeScale = 1;
  static inline double time = 0;
  static inline double realTime = 0;
  static inline int64_t frameCount = 0;
};

}  // namespace vorn
