#pragma once

#include "core/player/tutorial_state.h"

namespace vorn {

/// The tutorial steps at which the team may be changed only as the tutorial says. Step 4000 is left to the caller: it
/// is the one at which a card is taken out.
inline bool TutorialGuardsTeam() {
  return TutorialState::CheckBlockByTutorial(1500, 1501, 1502, 1700, 3901, 3902, 3903, 4100, 4200, 4300, 4600, 4900);
}

/// Every step that takes place in the line-up.
inline bool TutorialHoldsLineUp() { return TutorialGuardsTeam() || TutorialState::CheckBlockByTutorial(4000); }

}  // namespace vorn
