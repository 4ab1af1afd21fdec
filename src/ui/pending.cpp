// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

// Does nothing at all, not even show the notice, so a level-up passes in silence.
void MainGameController::ShowLevelUp(int, int) {}
void MainGameController::ShowHelp(const std::string&) { ShowNotAvailable(); }
// None of the actions passed in is run, so a caller must not depend on one.
void MainGameController::ShowBuyBattleTicket(Action<const std::string&>, Action<>, Action<>, bool, Action<>) {
  ShowNotAvailable();
}
void MainGameController::ShowTooltipItem(const std::string&, const JsonMap&, const std::string&,
                                         const Shared<ParamTooltip>&) {
  ShowNotAvailable();
}
void MainGameController::ShowTooltipText(const std::string&, Vec2, bool) { ShowNotAvailable(); }
// Has nothing to hide, as `ShowTooltipText` only shows the notice.
void MainGameController::HideTooltipText() {}

}  // namespace vorn
