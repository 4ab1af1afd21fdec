#pragma once

// Steps that the tests of the pet detail share.

#include "app/main_game_controller.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "tests/support/game.h"

namespace vorn {

/// The veteran's main pet: fire, level 35, four stars, one evolution.
inline constexpr int kPyrrow = 5005;
inline constexpr const char* kUpgradePet = "pet/upgrade/v2";

inline void OpenPet(Game& game, int id) {
  MainGameController::Instance().OnShowUpgradePet(id, false);
  game.WaitFor("btnInfoPet");
  game.Wait(0.2s);
}

inline void TapAndSettle(Game& game, const Locator& target) {
  game.Tap(target);
  game.Settle();
}

inline void HoldButton(Game& game, const Locator& target) {
  game.WaitFor(target);
  const Vec2 point = *game.ReachablePoint(game.Get(target));
  game.Press(point);
  game.Wait(0.7s);
  game.Release(point);
  game.Settle();
}

inline JsonMap ServerRecord(const JsonMap& account, const char* collection, const char* idKey, int id) {
  for (const JsonMap& record : account.GetList(collection).Maps()) {
    if (record.GetInt(idKey) == id) return record;
  }
  return {};
}

/// The stock, and the pet as the next start would load it.
inline void ExpectPetMatchesServer(Game& game, int id) {
  game.ExpectStockMatchesServer();
  const UserPet server(ServerRecord(game.Sandbox().ReadAccount(), "pets", "id", id));
  EXPECT_EQ(GameUtilities::GetUserPetById(id)->ToDictionary().ToJson(), server.ToDictionary().ToJson());
  EXPECT_EQ(GameUtilities::GetUserPetById(id)->powerValue, server.powerValue) << "the lists are sorted by it";
}

}  // namespace vorn
