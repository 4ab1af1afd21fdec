// The router's operations for the world boss: its information, its lobby and leaving it.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

void onGetInfoWorldBossComplete(const std::string& result) {
  Log::Debug("onGetInfoWorldBossComplete {}", result);
  // Taken before the answer is judged, so the refusal is used up on success as well and cannot
  // fire for a later request.
  const Action<> refused = WorldBossController::OnGetDataRefused.Take();
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  const JsonMap data = answer.GetDictionary("data");
  // Without its record nothing that waits for the boss could go on.
  if (answer.GetInt("code") != 1 || !data) return refused();
  // The record must be stored before the completion runs. ShowWorldBoss may be that completion,
  // and it tests DataInit again; still empty, it would start another fetch.
  WorldBossController::DataInit = WorldBossController::DataInitToNotify = data;
  GameUtilities::SaveDataPref("last_data_info_world_boss", data.ToJson(), true);
  WorldBossController::OnGetDataComplete.Take()();
}

}  // namespace

// There is one slot for the completion, so a second call before the answer replaces the first
// caller's action. OnGetDataRefused is not touched here; whoever wants to hear of a refusal sets
// it separately.
void MainGameController::GetInfoWorldBoss(Action<> onComplete) {
  WorldBossController::OnGetDataComplete = std::move(onComplete);
  ServiceHelper::Instance().GetInfoWorldBoss(onGetInfoWorldBossComplete);
}

// A gate that opens the lobby before any information has come fetches it first.
void MainGameController::ShowWorldBoss() {
  if (!PassesLevelGate("world_boss")) return;
  PopupController::Instance().DestroyAllBubble();
  if (!WorldBossController::DataInit) {
    ServiceHelper::Instance().Waited();
    // The method passes itself as the completion: the first pass finds DataInit empty and returns
    // after asking, the second passes the level gate again and opens the lobby. A refusal leaves
    // DataInit as it was, so no second pass comes.
    return GetInfoWorldBoss(Bind(this, &MainGameController::ShowWorldBoss));
  }
  ScreenRegistry::Register(worldBossController, {.close = RouterStep(&MainGameController::QuitWorldBoss),
                                                 .quit = Bind(this,
                                                              [this] {
                                                                HideWorldBoss(true);
                                                                QuitWorldBoss();
                                                              }),
                                                 .main = true});
  OpenScreen(worldBossController, {{"world_boss"}, "WorldBossController"},
             [this](WorldBossController& lobby, bool created) {
               if (created) {
                 GameUtilities::SetLayerRecursively(lobby.GetNode(), GameUtilities::GetLayerIndexByString("UI"));
               }
               lobby.SetActive(true);
               // Runs for a reused lobby too, so each opening lays out the latest DataInit, while
               // the layer above is set only on creation.
               lobby.InitData(WorldBossController::DataInit);
               HideHome();
             });
}

void MainGameController::HideWorldBoss(bool all) {
  if (!worldBossController) return;
  if (all) return worldBossController.Hide();
  worldBossController->HideWorldBoss();
}

// The lobby is reached through the handle after Hide, so this order counts on hiding to leave the
// object in place.
void MainGameController::QuitWorldBoss() {
  if (!worldBossController) return;
  worldBossController.Hide();
  worldBossController->DisConnectSmartfox();
}

SCREEN_ROUTE(WorldBoss, WorldBossController, [] { MainGameController::Instance().ShowWorldBoss(); })
SCREEN_LOBBY(WorldBoss, GameMainWorldBoss,
             {"WorldBossController/transformStart/btnStart", "PopupLineUp/Window/Panel/Body/Actions/btnOkay"})

}  // namespace vorn
