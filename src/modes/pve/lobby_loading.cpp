/*
 * Chooses the cover by the loading kind: Waiting goes through the service's Waited(), while other
 * kinds show a loader before the request and hide it in End.
 */
#include "modes/pve/lobby_loading.h"

#include "boot/loading_controller.h"
#include "net/http/service_helper.h"

namespace vorn {

ServiceHelper& LobbyLoading::Ask() const {
  if (loading == Enums::TypeLoading::Waiting) return ServiceHelper::Instance().Waited();
  LoadingController::Instance().ShowLoading(0, loading);
  return ServiceHelper::Instance();
}

void LobbyLoading::End() const {
  if (loading != Enums::TypeLoading::Waiting) EndBattleReturnLoading();
}

void EndBattleReturnLoading() { LoadingController::Instance().HideLoadingForScene(); }

}  // namespace vorn
