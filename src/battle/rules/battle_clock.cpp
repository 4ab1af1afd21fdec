/*
 * Adds up a battle's time and runs its turn countdown, whose end action is called once.
 */
#include "battle/rules/battle_clock.h"

#include <utility>

namespace vorn {

void BattleClock::Advance(float seconds) {
  elapsed += seconds;
  if (!IsCountingDown()) return;
  remaining -= seconds;
  if (remaining > 0) return;
  remaining = 0;
  // Emptied before the call, so the action may itself start the next countdown.
  std::exchange(onCountdownEnd, nullptr)();
}

void BattleClock::StartCountdown(float seconds, std::function<void()> onEnd) {
  remaining = seconds;
  paused = false;
  onCountdownEnd = std::move(onEnd);
}

}  // namespace vorn
