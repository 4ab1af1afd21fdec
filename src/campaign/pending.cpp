// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "ui/popup_controller.h"

namespace vorn {

// The campaign calls here run to their end at once, and the hiding ones leave all state as it was.
void MainGameController::ShowCampaign() { ShowNotAvailable(); }
void MainGameController::HideCampaign() {}
void MainGameController::ShowHelpGamePlay(Action<>) { ShowNotAvailable(); }
void MainGameController::ReplayHelpGamePlay() {}
void MainGameController::HideHelpGamePlay() {}
// The callback is dropped without being called, so nothing that a caller puts in it runs.
void PopupController::ShowLineUp(Action<const JsonMap&>, const std::string&, const std::string&, const JsonMap&,
                                 const std::string&, const std::string&, int, int, const std::vector<std::string>&,
                                 const JsonMap&) {
  ShowNotAvailable();
}
void PopupController::ShowLineUpTeam3(Action<const RealtimeObject&, int>, const RealtimeObject&, const RealtimeObject&,
                                      int) {
  ShowNotAvailable();
}
// The answer is 0 whatever the team holds, so a comparison with it works as with an empty team.
int PopupController::GetCurrentPowerPointTeam() const { return 0; }
void PopupController::ResetData() {}

}  // namespace vorn
