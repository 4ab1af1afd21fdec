/*
 * Reports a failed start-up to the player and the server, and spaces out repeated logins before
 * giving up that way.
 */
#include "boot/load_error.h"

#include "core/timer_controller.h"
#include "core/vorn_logger.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int kLoginRetries = 3;
constexpr float kLoginRetrySeconds = 1;

}  // namespace

void handleGetDataError(const std::string& text) {
  VornLogger::LogError("handleGetDataError");
  PopupController::Instance().ShowPopUpAlertConnectionError("load file error: " + text, true);
}

void ReportLoadError(const std::string& line) {
  // Masked once, ahead of both uses, so neither the alert nor the log gets the raw line.
  const std::string masked = LogExtension::MaskSecrets(line);
  handleGetDataError(masked);
  ServiceHelper::Instance().InsertLogError(nullptr, masked);
}

void LoginRetries::RetryOrGiveUp(Component& owner, const std::string& answer, Action<> logIn) {
  // Refusals one to three each schedule a login; the fourth reports the error.
  if (used == kLoginRetries) return ReportLoadError("login_error_" + answer);
  ++used;
  waiting = owner.StartRoutine(GameUtilities::DelayFunction(kLoginRetrySeconds, std::move(logIn)));
}

void LoginRetries::Reset() {
  used = 0;
  // Also cancels a login still waiting out its delay.
  waiting.Stop();
}

}  // namespace vorn
