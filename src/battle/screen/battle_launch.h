#pragma once

// The way from a lobby into a battle, which every mode shares:
//
//   void MainGameController::OnHandlePlayTower(const Shared<TowerModel>& floor) {
//     LaunchBattle({"OnHandlePlayTower", GameConstants::TOWER_SCENE, "tower", Enums::TypeLoading::Tower},
//                  [&](BattleLaunch& launch) {
//                    UserInfo::DataTowerModel = floor;
//                    HideTower();
//                    launch.AddStage(*floor, GameUtilities::GetCurrentDataTeam());
//                    launch.background = fmt::format("Tower{}", floor->Background);
//                  });
//   }
//   void MainGameController::initTowerGamePlay() { CreateBattleScreen<GameMainTower>(); }

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/pet_branch.h"
#include "core/enums.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/scene/node.h"

namespace vorn {

struct BossStats;

/// What is fixed about a mode's launch.
struct BattleMode {
  /// Names the launch in the report of a failure.
  const char* launcher;
  const char* scene;
  /// Chooses the loading view's picture and tip.
  const char* loaderKey;
  Enums::TypeLoading loading;
  /// The loading type of the scene's own load, where it differs.
  std::optional<Enums::TypeLoading> sceneLoading = {};
  bool savesSettings = true;
  bool fadesMusic = true;
  /// Fetches the background a frame later.
  bool waitsOneFrame = false;
};

/// The fighters whose bundles a battle needs, and its background.
struct BattleLaunch {
  /// The computer's support pets and guardian, the team, the boss and the player's current pet.
  void AddStage(const BossStats& stage, const JsonMap& team);
  /// The "list_pet" of an opponent's support map; the tutorial takes only those marked "load".
  void AddSupports(const JsonMap& support, bool onlyLoaded = false);
  /// An owned-guardian record; nothing for an empty one.
  void AddGuardian(const JsonMap& record);
  /// A saved team: slot to the id of one of the player's pets, or of the guardian.
  void AddTeam(const JsonMap& team);
  void AddOwnedPet(int petId);
  void AddPet(int petId, int skin = 1) { fighters.push_back({petId, skin}); }
  /// The line-ups of a realtime server's "ClientLoadAsset". No avatars are fetched for such a battle.
  void AddLineUps(const RealtimeArray& lineUps);

  std::vector<PetSkin> fighters;
  std::string background;
  bool loadsAvatars = true;
};

/// Shows the loading view, lets `prepare` close the lobby and name the fighters, and loads the battle's scene. A
/// failure of `prepare` ends in the connection-error alert.
void LaunchBattle(const BattleMode& mode, const std::function<void(BattleLaunch&)>& prepare);

/// A copy of the battle screen's template; empty, after the connection-error alert, when there is none.
Ref<Node> CloneGameMain(bool closesQuests);

/// For the scene-loaded hook. The screen starts the battle by itself.
template <class Screen>
void CreateBattleScreen(bool closesQuests = true) {
  if (const Ref<Node> root = CloneGameMain(closesQuests)) root->Add<Screen>();
}

}  // namespace vorn
