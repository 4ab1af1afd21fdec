// The router's operations for the skill arena's lobby.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "modes/arena/arena_skill_controller.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Gives null both when the module is not registered and when it is registered with an empty
// reference, so each caller below has to test the result before using it.
Ref<ArenaSkillController> lobby() {
  const auto found = MainGameController::DictionaryModule.find(Enums::Module::ArenaSkill);
  if (found == MainGameController::DictionaryModule.end() || !found->second) return nullptr;
  return found->second->GetNode()->Get<ArenaSkillController>();
}

}  // namespace

/// Enabling the lobby connects it; the season state fills it.
void MainGameController::ShowArenaSkill() {
  // The gate comes first, so a player whom it stops leaves no handlers behind on the static
  // OnComplete, and no lobby is registered or opened.
  if (!PassesLevelGate("arena_skill")) return;
  ArenaSkillController::OnComplete += Bind(this, &MainGameController::HideInfoUser);
  ArenaSkillController::OnComplete += Bind(this, &MainGameController::HideHome);
  ArenaSkillController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  PopupController::Instance().DestroyAllBubble();
  ScreenRegistry::Register(DictionaryModule[Enums::Module::ArenaSkill],
                           {.close = RouterStep(&MainGameController::QuitArenaSkill), .counted = false});
  OpenRealtimeLobby(DictionaryModule[Enums::Module::ArenaSkill], {{"arena_skill"}, "ArenaSkillController"});
}

void MainGameController::HideArenaSkill(bool all) {
  const Ref<ArenaSkillController> screen = lobby();
  if (!screen) return;
  // With all set, the lobby's whole node is switched off; without it, only the content goes. A
  // battle that runs on the lobby's connection passes false.
  if (all) return screen->SetActive(false);
  screen->HideArenaSkill();
}

void MainGameController::QuitArenaSkill() {
  const Ref<ArenaSkillController> screen = lobby();
  if (!screen) return;
  screen->SetActive(false);
  // Leaving the mode also drops the connection, which HideArenaSkill leaves open.
  screen->DisConnectSmartfox();
}

SCREEN_ROUTE(ArenaSkill, ArenaSkillController, [] { MainGameController::Instance().ShowArenaSkill(); })
SCREEN_LOBBY(ArenaSkill, GameMainArenaSkill, {"ArenaSkillController/Content/Start/btnStart"})

}  // namespace vorn
