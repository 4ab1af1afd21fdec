#pragma once

#include "app/basic_module.h"
#include "campaign/tutorial/tutorial_state.h"

namespace vorn {

/// Draws the tutorial's masks, hands and dialogs over whichever screen the player is on.
class TutorialController : public BasicModule, public TutorialState {
 public:
  void ShowStepTutorial();
  void HideAllStep();
  void HideHand3();
  bool IsShowHand() const;
  bool CheckCanStep1800() const;
};

}  // namespace vorn
