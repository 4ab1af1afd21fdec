// The router's operations for the achievements.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "rewards/achievement_helper.h"
#include "rewards/achievement_manager.h"

namespace vorn {

// The handlers are set before the screen opens, since showing the list is what runs OnComplete.
// That event is appended to, so both handlers run from it, while OnClose is assigned and so
// replaces a handler left from before.
void MainGameController::ShowAchievement() {
  AchievementManager::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  AchievementManager::OnComplete += Bind(this, &MainGameController::HideInfoUser);
  AchievementManager::OnClose = Bind(this, &MainGameController::ShowInfoUserInHome);
  OpenScreen(Achievement, {{"achievement"}, "AchievementLayout"},
             [](AchievementManager& screen, bool) { screen.OnShow(); });
}

void MainGameController::AddLevelsToAchievement(int levels) {
  AchievementHelper::UpdateQuest("achievement_level", levels, -1);
}

SCREEN_ROUTE(Achievement, AchievementManager, [] { MainGameController::Instance().ShowAchievement(); })

}  // namespace vorn
