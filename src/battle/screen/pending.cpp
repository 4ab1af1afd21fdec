// Calls into screens of this folder that are not written yet.

#include "ui/popup_controller.h"

namespace vorn {

void PopupController::ShowResultEndGame(const Ref<GameMainBasic>&, const RealtimeObject&, Action<>, Action<>, float) {}
void PopupController::ShowGiftRewardEndGame(const JsonMap&, const JsonMap&, const std::string&, const std::string&,
                                            Action<>) {}
void PopupController::ShowGUIEndGame() {}

}  // namespace vorn
