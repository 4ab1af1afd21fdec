#pragma once

#include <functional>

namespace vorn {

/// The time of one battle and its turn countdown. It moves only when whoever hosts the battle advances it.
class BattleClock {
 public:
  /// Lets time pass, which may end the countdown.
  void Advance(float seconds);
  float Elapsed() const { return elapsed; }

  /// Replaces any earlier countdown.
  void StartCountdown(float seconds, std::function<void()> onEnd);
  void PauseCountdown() { paused = true; }
  void ResumeCountdown() { paused = false; }
  bool IsCountingDown() const { return onCountdownEnd && !paused; }
  float RemainingTime() const { return remaining; }

 private:
  float elapsed = 0;
  float remaining = 0;
  bool paused = false;
  std::function<void()> onCountdownEnd;
};

}  // namespace vorn
