// The router's operations for the ancient treasure: its lobby, which needs the boss table and the player's state, and
// the way into a floor's battle.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/battle_launch.h"
#include "core/config/boss_models.h"
#include "core/config/config_tables.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "modes/pve/ancient_treasure/game_main_acient_treasure.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

MainGameController& game() { return MainGameController::Instance(); }

/// Opens the lobby once both the boss table and the player's state are known; whichever comes last opens it.
void onGetDataAcientTreasureComplete() {
  // Both answer handlers call this, and the one that comes first stops here. If the boss table was
  // already loaded, the player's state alone opens the lobby.
  if (GameStatic::ConfigAcientTreasureBossModel.empty() || !UserInfo::CurrentDataInfoAcientTreasure) return;
  ScreenRegistry::Register(game().acientTreasureController, {.main = true});
  // The lobby is shown before InitData fills it, and it gets the record stored by the latest
  // answer.
  OpenScreen(game().acientTreasureController, {{"acient_treasure"}, "AcientTreasureController"},
             [](AcientTreasureController& lobby, bool) {
               lobby.SetActive(true);
               lobby.InitData(UserInfo::CurrentDataInfoAcientTreasure);
             });
}

void onGetConfigAcientTreasureComplete(const std::string& result) {
  Log::Debug("onGetConfigAcientTreasureComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // The table is loaded only from a good answer. Success is then judged by the table itself, so a
  // good answer with no bosses in it also ends in the error popup.
  if (answer.GetInt("code") == 1) ConfigTables::LoadAcientTreasureBosses(answer.GetList("data"));
  // Without a boss the lobby could never open.
  if (GameStatic::ConfigAcientTreasureBossModel.empty()) {
    return PopupController::Instance().ShowPopUpAlertConnectionError("error acient data", true);
  }
  onGetDataAcientTreasureComplete();
}

void onGetInfoAcientTreasureComplete(const std::string& result) {
  Log::Debug("onGetInfoAcientTreasureComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  const JsonMap data = answer.GetDictionary("data");
  // Without the player's record the lobby could never open.
  if (answer.GetInt("code") != 1 || !data) return;
  // Stored before the call below, which reads it to decide whether the lobby can open.
  UserInfo::CurrentDataInfoAcientTreasure = data;
  onGetDataAcientTreasureComplete();
}

}  // namespace

void MainGameController::ShowAcientTreasure() {
  // Stands first, so a player below the required level leaves no hooks behind and sends no
  // request.
  if (!PassesLevelGate("acient_treasure")) return;
  // Home and the user panel are hidden through OnComplete rather than right here, so they stay up
  // while the answers are on their way.
  AcientTreasureController::OnComplete += Bind(this, &MainGameController::HideHome);
  AcientTreasureController::OnComplete += Bind(this, &MainGameController::HideInfoUser);
  AcientTreasureController::OnClose += Bind(this, &MainGameController::ShowHome);
  // Emptied before the requests. Otherwise the record of an earlier visit would satisfy the check
  // as soon as the boss table arrived, and the lobby would open with old lives and floors.
  UserInfo::CurrentDataInfoAcientTreasure = {};
  // The boss table is kept between visits and fetched only while empty, whereas the player's state
  // is asked for every time.
  if (GameStatic::ConfigAcientTreasureBossModel.empty()) {
    ServiceHelper::Instance().Waited().GetConfigAcientTreasure(onGetConfigAcientTreasureComplete);
  }
  ServiceHelper::Instance().Waited().GetInfoAcientTreasure(onGetInfoAcientTreasureComplete);
}

// Both the info page and the floor list end here. The boss must not be null, as its branch is read
// without a test.
void MainGameController::OnHandlePlayAcientTreasure(const Shared<AcientTreasureBossModel>& boss) {
  static constexpr BattleMode kAcientTreasure{.launcher = "OnHandlePlayAcientTreasure",
                                              .scene = GameConstants::ACIENT_TREASURE_SCENE,
                                              .loaderKey = "acient_treasure",
                                              .loading = Enums::TypeLoading::AcientTreasure,
                                              .sceneLoading = Enums::TypeLoading::Tower};
  // The lambda captures the boss by reference, so it has to run before this method returns.
  LaunchBattle(kAcientTreasure, [&](BattleLaunch& launch) {
    PopupController::Instance().HideLineUp();
    // Stored globally, which keeps the record at hand after the lobby is hidden on the next line.
    UserInfo::DataAcientTreasureBossModel = boss;
    HideAcientTreasure();
    const JsonMap team = GameUtilities::GetDataTeam(boss->Branch);
    // Without a saved team for the branch, the stage gets a new empty map in place of a null one.
    launch.AddStage(*boss, team ? team : JsonMap::New());
    // The same map name the info page builds, so the battle is fought before the background seen
    // in the lobby.
    launch.background = "treasure_" + boss->Branch;
  });
}

void MainGameController::initAcientTreasureGamePlay() { CreateBattleScreen<GameMainAcientTreasure>(); }

SCREEN_WITHOUT_ROUTE(GameMainAcientTreasure, "a battle, fought from the ancient treasure's lobby")

SCREEN_ROUTE(AcientTreasure, AcientTreasureController, [] { MainGameController::Instance().ShowAcientTreasure(); })
SCREEN_LOBBY(AcientTreasure, GameMainAcientTreasure, {"AcientTreasureController/btnStart", "btnOkay"})

}  // namespace vorn
