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
  void OnPassStep22();
  void OnShowStep30();
  void OnShowStepAfter5000();
  /// Brings the hand back where it was, after the server has refused the action that it pointed at.
  void ShowHand3();
  bool IsShowHand() const;
  bool CheckCanStep1800() const;

  // Each leads the player back to a stage that has been lost.
  static void Step15Lose();
  static void Step17Lose();
  static void Step4600Lose();
};

}  // namespace vorn
