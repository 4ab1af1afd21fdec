/*
 * Tests a single step; the variadic overload calls this for each step until one matches.
 */
#include "core/player/tutorial_state.h"

#include "engine/base/log.h"

namespace vorn {

bool TutorialState::CheckBlockByTutorial(int step) {
  if (STEP_TUTORIAL != step) return false;
  Log::Debug("block by tutorial step {}", step);
  return true;
}

}  // namespace vorn
