// The feature tutorials, which are not written yet.

#include "campaign/tutorial/tutorial_controller.h"

namespace vorn {

void TutorialController::onPassStep3000() {}
void TutorialController::onShowStep3100() {}
void TutorialController::onShowStep3300() {}
void TutorialController::onShowStep3500() {}
void TutorialController::onShowStep4700() {}
void TutorialController::CheckStepAfter5000() {}
void TutorialController::OnShowStepAfter5000() {}

}  // namespace vorn
