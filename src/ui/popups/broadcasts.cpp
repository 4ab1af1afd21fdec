// Which of the server's broadcasts are shown, and in what words.

#include "app/battle_state.h"
#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/text.h"
#include "ui/popup_controller.h"
#include "ui/popups/broadcast_ticker.h"

namespace vorn {
namespace {

constexpr const char* kMessage = "message";
constexpr const char* kParameters = "list_param_broadcast";

bool tutorialIsRunning() { return TutorialState::STEP_TUTORIAL > 0; }

/// With parameters, the message and each of them is a text key or a marked literal. Without, it is the text itself.
std::string wording(const RealtimeObject& broadcast) {
  if (!broadcast.ContainsKey(kParameters)) return broadcast.GetString(kMessage);
  const std::string literalMark = MainGameController::BroadCastLiteral("");
  std::vector<std::string> parameters = broadcast.GetStringArray(kParameters);
  for (std::string& parameter : parameters) parameter = Utf8::Replace(Localised(parameter), literalMark, "");
  return FillPlaceholders(Localised(broadcast.GetString(kMessage)), parameters);
}

}  // namespace

// The sender's "ignore" list is not read: all that it can ask for is silence during a battle, which always holds.
void PopupController::ShowBroadCast(const RealtimeObject& broadcast) {
  if (BattleState::IS_PLAYING || tutorialIsRunning()) return;
  broadCastTicker->Enqueue(wording(broadcast));
}

void PopupController::ShowAdminBroadCast(const RealtimeObject& broadcast) {
  if (!tutorialIsRunning()) adminBroadCastTicker->Enqueue(broadcast.GetString(kMessage));
}

void PopupController::HideBroadCast() { broadCastTicker->SetActive(false); }

void PopupController::HideAdminBroadCast() { adminBroadCastTicker->SetActive(false); }

}  // namespace vorn
