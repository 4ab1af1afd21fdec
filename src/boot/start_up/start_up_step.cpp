/*
 * Gives the start-up stages their shared questions about the build and its environment, and an
 * alert that the player cannot close.
 */
#include "boot/start_up/start_up_step.h"

#include "core/app_settings.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "ui/popup_controller.h"

namespace vorn {

bool IsTestBuild() { return Platform::Get().Device().GetInfo().applicationVersion == "9.9.9.9"; }

std::string EnvironmentName() { return AppSettings::EnvironmentName(AppSettings::Environment); }

void ShowBlockingAlert(const std::string& text, Action<> onOk) {
  PopupAlert::ParamAlert options;
  options.CanClose = false;
  // The action is tested here, before the move below hands it to the popup and leaves `onOk`
  // unspecified.
  options.VisibleBtnConfirm = static_cast<bool>(onOk);
  options.TitleConfirm = "OK";
  options.Callback = std::move(onOk);
  PopupController::Instance().ShowPopupAlert(text, options, PopupController::kSystemOrder);
}

}  // namespace vorn
