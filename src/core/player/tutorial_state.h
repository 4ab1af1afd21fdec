#pragma once

namespace vorn {

/// Where the player is in the tutorial, which most screens must know. `TutorialController` derives from it.
struct TutorialState {
  /// -1 when the tutorial is over, 0 for a new account before its first arrival at home.
  static inline int STEP_TUTORIAL = 0;
  // The pets that the tutorial points at.
  static inline int FIRST_PET = 0;
  static inline int SECOND_PET = 0;
  static inline int THIRD_PET = 0;
  static inline int PET_4TH = 0;
  static inline int PET_5TH = 0;
  static inline int QUEST_ID_AFTER_5000 = -1;
  /// Set by the tutorial's last dialog, for the rename popup.
  static inline bool CHANGE_NAME = false;

  static void SetStep(int step) { STEP_TUTORIAL = step; }
  /// True at exactly that step.
  static bool CheckBlockByTutorial(int step);
  /// True at any of those steps.
  template <class... Steps>
  static bool CheckBlockByTutorial(int step, Steps... others) {
    return (CheckBlockByTutorial(step) || ... || CheckBlockByTutorial(others));
  }
};

}  // namespace vorn
