// The router's operations for the hell gate's lobby.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Gives null when the lobby has no entry or an empty one, so callers must test the result before
// using it.
Ref<HellGateController> lobby() {
  const auto found = MainGameController::DictionaryModule.find(Enums::Module::HellGate);
  if (found == MainGameController::DictionaryModule.end() || !found->second) return nullptr;
  return found->second->GetNode()->Get<HellGateController>();
}

}  // namespace

/// Enabling the lobby connects it; an open lobby, as after a battle, shows itself when the season's data comes.
void MainGameController::ShowHellGate() {
  // Returning here, before the handlers are added, keeps a refused opening from leaving steps in
  // OnComplete for a later one.
  if (!PassesLevelGate("hell_gate")) return;
  HellGateController::OnComplete += Bind(this, &MainGameController::HideInfoUser);
  HellGateController::OnComplete += Bind(this, &MainGameController::HideHome);
  HellGateController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  PopupController::Instance().DestroyAllBubble();
  // Indexing can create an empty entry under this key; lobby() treats such an entry as no screen.
  ScreenRegistry::Register(DictionaryModule[Enums::Module::HellGate],
                           {.close = RouterStep(&MainGameController::QuitHellGate), .counted = false});
  OpenRealtimeLobby(DictionaryModule[Enums::Module::HellGate], {{"hell_gate", "lineup"}, "HellGateController"});
}

// With `all` false just the content goes and the connection stays up, as a battle needs. With
// `all` true the whole screen is switched off and its cached shop list is dropped.
void MainGameController::HideHellGate(bool all) {
  const Ref<HellGateController> screen = lobby();
  if (!screen) return;
  if (!all) return screen->HideHellGate();
  screen->SetActive(false);
  screen->ClearDataShop();
}

// Unlike HideHellGate(true) alone, this also ends the connection. The screen is hidden first and
// then looked up again, since it may not exist.
void MainGameController::QuitHellGate() {
  HideHellGate(true);
  if (const Ref<HellGateController> screen = lobby()) screen->DisConnectSmartfox();
}

SCREEN_ROUTE(HellGate, HellGateController, [] { MainGameController::Instance().ShowHellGate(); })
SCREEN_LOBBY(HellGate, GameMainHellGate, {"HellGateController/Content/transMainLobby/Start/btnStart"})

SCREEN_WITHOUT_ROUTE(HellGateLineUp, "the hell gate's line-up, a part of its lobby",
                     {.untapped = "shown by the hell gate's lobby itself, as its season's state asks, with no tap"})

}  // namespace vorn
