#pragma once

#include "app/main_game_controller.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/popup_line_up.h"
#include "tests/support/game.h"

namespace vorn {

/// For `Game`'s constructor: a player whose next stage is that one.
inline std::function<void(Game&)> StandingAt(int mapId, int node) {
  return [=](Game& game) {
    game.Sandbox().PatchAccount(
        [&](const JsonMap& account) { account.GetDictionary("campaign_node").Set("map_id", mapId).Set("node", node); });
  };
}

/// Until the lobby's entry is over and its buttons work.
inline void WaitForLobby(Game& game) {
  game.WaitFor("buttonMap");
  game.Wait(1s);
}

inline void OpenLobby(Game& game) {
  game.Tap("Campaign/Button");
  WaitForLobby(game);
}

inline void OpenLineUp(Game& game) {
  game.Tap("buttonStart");
  game.WaitFor("btnOkay");
  game.Frames(2);
}

/// The pet in a place such as "Main" or "Team2/Support1".
inline int PetIn(Game& game, const Locator& place) { return game.Get(place)->Get<PetSupportSlot>()->PetId; }

inline void TapListedPet(Game& game, int petId) {
  game.Tap(game.Get<LineUpBasic>()->GetTransformPetSupportById(petId));
  game.Wait(0.2s);
}

inline void TapCardIn(Game& game, const Locator& place) {
  game.TapAt(game.Get(place)->ScreenPosition());
  game.Wait(0.2s);
}

/// The offset is in pixels, from the target's middle.
inline void DragCard(Game& game, const Locator& from, const Locator& to, Vec2 offset = {}) {
  game.Drag(game.Get(from)->ScreenPosition(), game.Get(to)->ScreenPosition() + offset);
  game.Wait(0.2s);
}

}  // namespace vorn
