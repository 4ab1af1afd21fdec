// The router's operations for the guardian hunt: its lobby, and the way into a hunt.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/battle_launch.h"
#include "core/config/guardian_model.h"
#include "core/constants/game_constants.h"
#include "core/opponents/data_hunt_guardian.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "modes/pve/hunt_guardian/game_main_hunt_guardian.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Any code but 1 stops here, with no screen opened and NEED_NEW_DATA left as it was, so outdated
// data stays marked as such.
void onGetInfoHuntGuardianComplete(const std::string& result) {
  Log::Debug("onGetInfoHuntGuardianComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  HuntGuardianController::NEED_NEW_DATA = false;
  PopupController::Instance().DestroyAllBubble();
  MainGameController& game = MainGameController::Instance();
  ScreenRegistry::Register(game.huntGuardianController, {.counted = false});
  // The data is captured by value, so the callback does not depend on the local answer still being
  // there.
  OpenScreen(game.huntGuardianController, {{"hunt_guardian"}, "HuntGuardianController"},
             [&game, data = answer.GetDictionary("data")](HuntGuardianController& hunt, bool created) {
               if (created) {
                 GameUtilities::SetLayerRecursively(hunt.GetNode(), GameUtilities::GetLayerIndexByString("UI"));
               }
               // A lobby that already exists may have been hidden for the line-up, so it is shown
               // again before the new data is laid out.
               hunt.SetActive(true);
               hunt.InitData(data);
               game.HideHome();
             });
}

}  // namespace

// Opens the lobby and also refreshes it, as when the reset countdown ends. The level gate comes
// before the request, so a player below it causes no fetch of the hunt.
void MainGameController::ShowHuntGuardian() {
  ServiceHelper::Instance().InsertLog("ShowHuntGuardian");
  if (!PassesLevelGate("guardian")) return;
  ServiceHelper::Instance().Waited().GetInfoHuntGuardian(onGetInfoHuntGuardianComplete);
}

void MainGameController::OnHandlePlayHuntGuardian(const Shared<DataHuntGuardian>& boss) {
  static constexpr BattleMode kHunt{.launcher = "OnHandlePlayHuntGuardian",
                                    .scene = GameConstants::HUNT_GUARDIAN_SCENE,
                                    .loaderKey = "hunt_guardian",
                                    .loading = Enums::TypeLoading::Boss};
  // Closing the line-up and the lobby belongs to the launch callback, so neither happens until
  // LaunchBattle runs it. The guardian is stored in UserInfo there too, beyond the life of the
  // lobby.
  LaunchBattle(kHunt, [&](BattleLaunch& launch) {
    PopupController::Instance().HideLineUp();
    UserInfo::dataHuntGuardian = boss;
    HideHuntGuardian();
    const Shared<GuardianModel> guardian = GameUtilities::GetGuardianModelById(boss->GuardianId);
    const std::string element = guardian ? guardian->Branch : "";
    // The team is the one kept for the element that counters the guardian's, the same rule by
    // which the lobby opened the line-up. If there is none, AddTeam gets a new, empty map.
    const JsonMap team = GameUtilities::GetDataTeam(GameUtilities::GetCounterBranch(element));
    launch.AddTeam(team ? team : JsonMap::New());
    if (boss->Support) launch.AddSupports(boss->Support);
    // The opponent goes in by BossId, while GuardianId serves above to find the element, which
    // also picks the background.
    launch.AddPet(boss->BossId);
    launch.AddOwnedPet(UserInfo::PetId);
    launch.background = "GamePlayGuardian_" + element;
  });
}

void MainGameController::initHuntGuardianGamePlay() { CreateBattleScreen<GameMainHuntGuardian>(); }

SCREEN_WITHOUT_ROUTE(GameMainHuntGuardian, "a battle, fought from the guardian hunt's lobby",
                     {"HuntGuardian", {"Boss_f", "btnOkay"}})

SCREEN_ROUTE(HuntGuardian, HuntGuardianController, [] { MainGameController::Instance().ShowHuntGuardian(); })

}  // namespace vorn
