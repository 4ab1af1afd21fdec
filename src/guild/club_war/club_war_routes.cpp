// The router's operations for the guild war's lobby.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "guild/club_war/club_war_controller.h"
#include "ui/popup_controller.h"

namespace vorn {

void MainGameController::ShowClubWar() {
  PopupController::Instance().DestroyAllBubble();
  // Both hides wait for the login answer, so the home screen and the user info stay up while the
  // lobby connects; they are queued before the lobby opens so that an answer cannot arrive ahead
  // of them.
  ClubWarController::OnComplete += Bind(this, &MainGameController::HideInfoUser);
  ClubWarController::OnComplete += Bind(this, &MainGameController::HideHome);
  ScreenRegistry::Register(clubWarController, {.close = RouterStep(&MainGameController::QuitClubWar)});
  OpenRealtimeLobby(clubWarController, {{NameAssetBundle::CLUB_WAR}, NamePrefabConstant::ClubWarController});
}

void MainGameController::HideClubWar(bool all) {
  if (!clubWarController) return;
  // Hiding everything acts on the screen itself, while the partial hide is passed to the lobby,
  // which a battle needs alive behind it.
  if (all) return clubWarController.Hide();
  clubWarController->HideClubWar();
}

void MainGameController::QuitClubWar() {
  HideClubWar(true);
  if (clubWarController) clubWarController->DisConnectSmartfox();
}

SCREEN_ROUTE(ClubWar, ClubWarController, [] { MainGameController::Instance().ShowClubWar(); })
SCREEN_LOBBY(ClubWar, GameMainClubWar, {"ClubWarController/transformController/Middle/Start/btnStart", "Team1/Start"})

SCREEN_WITHOUT_ROUTE(ClubWarReward, "the reward button of the club war", {"ClubWar", {"btnReward"}})

}  // namespace vorn
