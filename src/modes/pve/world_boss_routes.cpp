/*
 * Asks the server for the world boss's information and, when the answer's code is 1, keeps it in
 * the controller's static fields and in a saved preference before waking the caller.
 */
#include "app/main_game_controller.h"
#include "core/game_utilities.h"
#include "engine/base/log.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

void onGetInfoWorldBossComplete(const std::string& result) {
  Log::Debug("onGetInfoWorldBossComplete {}", result);
  const Action<> refused = WorldBossController::OnGetDataRefused.Take();
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any other code ends here: the earlier DataInit and the saved copy stay, and OnGetDataComplete
  // remains set until the next request overwrites it.
  if (answer.GetInt("code") != 1) return refused();
  const JsonMap data = answer.GetDictionary("data");
  WorldBossController::DataInit = WorldBossController::DataInitToNotify = data;
  GameUtilities::SaveDataPref("last_data_info_world_boss", data.ToJson(), true);
  WorldBossController::OnGetDataComplete.Take()();
}

}  // namespace

void MainGameController::GetInfoWorldBoss(Action<> onComplete) {
  WorldBossController::OnGetDataComplete = std::move(onComplete);
  ServiceHelper::Instance().GetInfoWorldBoss(onGetInfoWorldBossComplete);
}

}  // namespace vorn
