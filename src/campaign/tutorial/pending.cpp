// The feature tutorials, which are not written yet.

#include "campaign/tutorial/tutorial_controller.h"

namespace vorn {

void TutorialController::onShowStep4700() {}

}  // namespace vorn
