// The router's operations for the tower: its lobby, and the way into a floor's battle.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/battle_launch.h"
#include "core/config/boss_models.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_prefab_constant.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "modes/pve/tower/game_main_tower.h"
#include "modes/pve/tower/tower_controller.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Fills the lobby from the answer to GetInfoTower. An answer whose code is not 1 is dropped before
// the screen is registered or opened, so the player stays where they were.
void onGetInfoTowerComplete(const std::string& result) {
  Log::Debug("onGetInfoTowerComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  PopupController::Instance().DestroyAllBubble();
  MainGameController& game = MainGameController::Instance();
  ScreenRegistry::Register(game.towerController, {.counted = false, .main = true});
  // The map is captured by value because it is local to this handler, and the callback must not
  // depend on it still being there when the screen is ready.
  OpenScreen(game.towerController, {{"tower"}, NamePrefabConstant::TowerController},
             [&game, data](TowerController& tower, bool created) {
               if (created) {
                 // A lobby that already existed went through this when it was made, so the walk
                 // over its nodes is skipped for it.
                 GameUtilities::SetLayerRecursively(tower.GetNode(), GameUtilities::GetLayerIndexByString("UI"));
               }
               tower.SetActive(true);
               tower.InitData(data);
               game.HideInfoUser();
               game.HideHome();
             });
}

}  // namespace

// OnAwake runs after the level gate but before the request, so a listener hears of the visit even
// when the answer is then refused.
void MainGameController::ShowTower() {
  if (!PassesLevelGate("tower")) return;
  TowerController::OnAwake();
  ServiceHelper::Instance().Waited().GetInfoTower(onGetInfoTowerComplete);
}

// Starts the battle of one floor. The floor is put into UserInfo::DataTowerModel as well as into
// the stage, and its Background number picks the picture: 3 gives "Tower3".
void MainGameController::OnHandlePlayTower(const Shared<TowerModel>& floor) {
  static constexpr BattleMode kTower{.launcher = "OnHandlePlayTower",
                                     .scene = GameConstants::TOWER_SCENE,
                                     .loaderKey = "tower",
                                     .loading = Enums::TypeLoading::Tower};
  LaunchBattle(kTower, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog(fmt::format("OnHandlePlayTower floor: {}", floor->Floor));
    PopupController::Instance().HideLineUp();
    UserInfo::DataTowerModel = floor;
    HideTower();
    launch.AddStage(*floor, GameUtilities::GetCurrentDataTeam());
    launch.background = fmt::format("Tower{}", floor->Background);
  });
}

void MainGameController::initTowerGamePlay() { CreateBattleScreen<GameMainTower>(); }

SCREEN_WITHOUT_ROUTE(GameMainTower, "a battle, fought from the tower's lobby",
                     {"Tower",
                      {"MainGameController/Canvas/Node/btnStart", "PopupLineUp/Window/Panel/Body/Actions/btnOkay"}})

SCREEN_ROUTE(Tower, TowerController, [] { MainGameController::Instance().ShowTower(); })

}  // namespace vorn
