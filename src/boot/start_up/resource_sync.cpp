/*
 * Brings the bundles up to date, loads what the home screen shows and then opens it. Start goes to
 * syncResource directly or through the download of outdated bundles. syncResource sets off two
 * loads that share one callback, and syncResourceComplete counts their reports in
 * `countSyncResource` and finishes at the second.
 */
#include "boot/start_up/resource_sync.h"

#include <fmt/ranges.h>

#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/game_constants.h"
#include "core/constants/language_key.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/assets.h"
#include "core/vorn_logger.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

/// The running events and the home screen's bundles.
constexpr int maxSyncResource = 2;

/// Only the pictures that the home and every screen take from their tables; a screen's own bundle loads when it
/// first opens.
std::vector<std::string> homeResources() {
  // The Init calls in syncResourceComplete run after these bundles have reported back.
  return {NameAssetBundle::ICON_RANK,      NameAssetBundle::PET_AVATAR_1, NameAssetBundle::PET_AVATAR_2,
          NameAssetBundle::PET_AVATAR_3,   NameAssetBundle::SKILL_ICON,   NameAssetBundle::SKILL_ICON_2,
          NameAssetBundle::GUARDIAN_AVATAR};
}

}  // namespace

void ResourceSync::Start() {
  AssetBundleHelper& bundles = AssetBundleHelper::Instance();
  const std::vector<std::string> outdated = bundles.GetListAssetNeedDownLoad();
  // A player at tutorial step 0 goes on without the download, even if bundles are outdated.
  const bool isNewPlayer = TutorialState::STEP_TUTORIAL == 0;
  if (outdated.empty() || isNewPlayer) return syncResource();
  VornLogger::Log(fmt::format("listAssetNeedDownLoad {}", fmt::join(outdated, ",")));
  bundles.LoadAssetBundle(outdated, Enums::TypeLoading::CheckingResource, true,
                          Bind(this, &ResourceSync::syncResource));
}

void ResourceSync::syncResource() {
  // The download may end after a reload has destroyed the node, and an abandoned stage must not
  // start the loads.
  if (IsDestroyed()) return;
  // The reset comes before both loads, since a report that arrived before it would be lost and the
  // home scene would not open.
  countSyncResource = 0;
  LoadingController::Instance().ShowStatusSlash(Localised(LanguageKey::SYNC_RESOURCE));
  const Action<> countOne = Bind(this, &ResourceSync::syncResourceComplete);
  MainGameController::Instance().GetAllEventsOngoingData(countOne);
  AssetBundleHelper::Instance().LoadAssetBundle(homeResources(), Enums::TypeLoading::None, true, countOne);
}

void ResourceSync::syncResourceComplete() {
  if (IsDestroyed()) return;
  // The increment is part of the log call, so removing this line would also stop the count. The
  // first report makes it 1 and returns below, the second makes it 2 and goes on, whichever load
  // was faster.
  VornLogger::Log(fmt::format("syncResourceComplete {}", ++countSyncResource));
  if (countSyncResource < maxSyncResource) return;
  GameUtilities::InitGuardianAvatar();
  GameUtilities::InitResourceIconRank();
  GameUtilities::InitPetAvatar();
  GameUtilities::InitSkillIcon();
  LoadingController::Instance().InitLoading();
  GameStatic::FirstInit = true;
  ServiceHelper::Instance().InsertLog("syncResourceComplete load_home");
  SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {}, Enums::TypeLoading::Slash);
}

}  // namespace vorn
