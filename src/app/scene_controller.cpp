/*
 * Carries a scene change from the request to the activation of the new scene. LoadScene notes the
 * game's id and starts a routine, which passes through the empty scene unless this is the first
 * start, brings in the bundles one after another, and only then loads the scene itself. Bundles
 * come from the registry, the download or the shipped files, and the registry is where they all
 * end up. A bundle that fails does not stop the rest; the routine looks afterwards whether the one
 * it cannot do without is there.
 */
#include "app/scene_controller.h"

#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(SceneController)

namespace {

constexpr float kActivationDelay = 0.2f;
// With activation held back, the load is waited for up to this progress and not to its end.
constexpr float kHeldProgress = 0.9f;

// A bundle that cannot be opened is only logged; load() finds out from the registry whether it
// mattered.
void openShipped(const std::string& name) {
  if (const Shared<Bundle> bundle = Bundle::OpenShipped(name)) {
    return AssetBundleHelper::Instance().AddAssetBundle(name, bundle);
  }
  Log::Debug("Loading: {} result: ", name);
  Log::Debug("path bundles/{}", name);
}

// The name is taken by value because the routine outlives the call that started it.
Routine download(std::string name) {
  const Ref<AssetBundleHelper> registry = AssetBundleHelper::FindInstance();
  const uint32_t version = registry->GetVersionByBundleName(name);
  // The version is used twice: version 7 of "pets" gives the base address followed by
  // 7/pets?version=7.
  const std::string url = fmt::format("{0}{1}/{2}?version={1}", GameUtilities::GetURLAssetBundle(), version, name);
  BundleDownload transfer(name, url, version, registry->GetHashByBundleName(name));
  while (!transfer.IsDone()) co_await NextFrame();

  const Shared<Bundle> bundle = transfer.Take();
  Log::Debug("Loading: {} result: {} ver: {}", name, bundle ? name : "", version);
  if (bundle) {
    // The version is saved only once the bundle is in hand, so a failed download leaves the saved
    // one as it was.
    GameUtilities::SaveDataPref(name, static_cast<int>(version), false);
    registry->AddAssetBundle(name, bundle);
    co_return;
  }
  ServiceHelper::Instance().InsertLog(
      fmt::format("downloadassetbundlescene asset: {0} version: {1} type: {2} message: {3} Trace: ", name, version,
                  registry->GetTypeBundleName(name), transfer.Error()));
}

Routine loadBundles(std::vector<std::string> currentListAsset, Enums::TypeLoading type) {
  const Ref<AssetBundleHelper> registry = AssetBundleHelper::FindInstance();
  // Whole-number division: three bundles get 26 each, so the bar shows 26, 52 and 78 before load()
  // sets it to 80. The lower bound of 1 avoids dividing by zero for an empty list.
  const int share = SceneController::MaxPercentBundle / std::max(static_cast<int>(currentListAsset.size()), 1);
  int done = 0;
  for (const std::string& name : currentListAsset) {
    // Counted before the check, so a bundle already present still takes its share and the next one
    // loaded moves the bar past it.
    ++done;
    if (registry->CheckExistAssetBundle(name)) continue;
    // The name becomes part of a path or an address, so it is checked before either is built.
    if (!Files::IsSafeName(name)) {
      Log::Warning("Refused the bundle name \"{}\"", name);
    } else if (registry->IsHostedBundle(name)) {
      co_await download(name);
    } else {
      openShipped(name);
    }
    if (GameUtilities::LoadingHaveProgress(type)) LoadingController::Instance().ShowLoading(share * done, type);
  }
}

}  // namespace

void SceneController::LoadScene(const std::string& sceneName, std::vector<std::string> moreBundles,
                                Enums::TypeLoading type) {
  GameStatic::CheckGameId = GameStatic::CurrentGameId;
  StartRoutine(load(sceneName, std::move(moreBundles), type));
}

Routine SceneController::load(std::string sceneName, std::vector<std::string> moreBundles, Enums::TypeLoading type) {
  if (!GameStatic::FirstInit) {
    const Shared<SceneLoad> empty = Scenes::LoadAsync(GameConstants::EMPTY_SCENE);
    while (!empty->isDone) co_await NextFrame();
  }
  LoadingController::Instance().ShowLoading(0, type);

  const std::vector<std::string> ownBundles = GameUtilities::GetListAssetByScene(sceneName);
  if (!moreBundles.empty()) Log::Debug("call LoadAssetBundle {}", fmt::join(moreBundles, " "));
  std::erase(moreBundles, "");
  // The scene's own bundles go in front, so they are loaded before the extra ones.
  moreBundles.insert(moreBundles.begin(), ownBundles.begin(), ownBundles.end());
  co_await loadBundles(moreBundles, type);
  // The first bundle holds the scene's own templates; without it there would be nothing to show.
  if (!ownBundles.empty() && !AssetBundleHelper::Instance().GetAssetBundleByName(ownBundles.front())) {
    PopupController::Instance().ShowPopUpAlertConnectionError("", false);
    co_return;
  }

  LoadingController::Instance().ShowLoading(MaxPercentBundle, type);
  const Shared<SceneLoad> scene = Scenes::LoadAsync(sceneName);
  scene->allowActivation = false;
  while (scene->progress < kHeldProgress) {
    // At a progress of 0.45 the bar stands at 80 + 20 * 0.45 = 89.
    LoadingController::Instance().ShowLoading(MaxPercentBundle + (100 - MaxPercentBundle) * scene->progress, type);
    co_await NextFrame();
  }
  LoadingController::Instance().ShowLoading(100, type);
  // The real clock: an outage stops the game's, and the load that its alert's OK starts must still end.
  co_await RealSeconds(kActivationDelay);
  // Until this is set the new scene stays inactive, which leaves the full bar visible for the
  // delay above.
  scene->allowActivation = true;
}

}  // namespace vorn
