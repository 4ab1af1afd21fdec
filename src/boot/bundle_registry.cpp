/*
 * Holds the loaded bundles by name, starts the routines that load them, and unloads them again.
 * LoadAssetBundle leaves the work to BundleLoader, which brings its results back through
 * AddAssetBundle. Forgetting a name and unloading its bundle are separate steps, and
 * DestroyAssetByName does both.
 */
#include <fmt/ranges.h>

#include "boot/asset_bundle_helper.h"
#include "boot/bundle_loader.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/log_event_key.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/text.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"

namespace vorn {
namespace {

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

/// Lets the views of that pet know that they must load it again.
void notePetUnloaded(const std::string& bundleName) {
  // "pet/pet_12_3" becomes "12_3", whose first part is pet 12; the skin is dropped.
  const std::string idAndSkin = Utf8::Replace(bundleName, "pet/pet_", "");
  const int petId = GameUtilities::ParseStringToInt(Utf8::Split(idAndSkin, '_').front()).Value();
  if (petId >= 1) GameStatic::LIST_PET_UNLOADED.push_back(petId);
}

// Takes the address by value, because the routine goes on after TestAssetBundle and its reference
// argument are gone.
Routine tryDownload(std::string url) {
  const auto request = WebRequest::Get(url);
  co_await Until([request] { return request->IsDone(); });
  // Without a slash, npos + 1 wraps to 0 and the whole address becomes the name.
  const std::string name = url.substr(url.rfind('/') + 1);
  // The bundle is made only to test the bytes; it is dropped at once and not registered.
  if (request->Ok() && Bundle::FromBytes(name, request->Text())) {
    Log::Debug("thanh cong {}assetBundle {}", url, name);
  } else {
    Log::Debug("loi roi {} {}", url, request->Error());
  }
}

}  // namespace

void AssetBundleHelper::LoadAssetBundle(std::vector<std::string> names, Enums::TypeLoading type, bool showLoader,
                                        Action<> onComplete) {
  Log::Debug("call LoadAssetBundle {}", fmt::join(names, ","));
  // The waiting overlay is the load's own to hold (`BundleLoader::Run`); the other loaders are the scene's.
  if (showLoader) LoadingController::Instance().ShowLoading(0, type);
  StartRoutine(BundleLoader::Run(std::move(names), type, std::move(onComplete)));
}

Shared<Bundle> AssetBundleHelper::GetAssetBundleByName(const std::string& name) const {
  const auto entry = dicAssetBundle.find(name);
  return entry == dicAssetBundle.end() ? nullptr : entry->second;
}

void AssetBundleHelper::AddAssetBundle(const std::string& name, Shared<Bundle> bundle) {
  // Returning here also keeps the event below to one for each registration.
  if (CheckExistAssetBundle(name)) return;
  VornSDKController::Instance().LogEvent("add_assetbundle", {{LogEventKey::USER_LEVEL, UserInfo::Level},
                                                             {"nameAsset", name},
                                                             {"assetBundle", bundle ? "not null" : "null roi"}});
  dicAssetBundle.emplace(name, std::move(bundle));
}

void AssetBundleHelper::DestroyAssetByName(const std::string& name) {
  // This share keeps the bundle alive after its entry is erased, so that it can still be unloaded.
  const Shared<Bundle> bundle = GetAssetBundleByName(name);
  if (!bundle) return;
  // The name is read again below, so a caller must not pass a reference to the map's own key,
  // which this erases.
  RemoveAssetBundle(name);
  bundle->Unload();
  if (contains(name, "pet/pet")) notePetUnloaded(name);
}

void AssetBundleHelper::DestroyAssetGamePlay() {
  // The names are copied first, since erasing entries inside a loop over the map would invalidate
  // its iterator.
  std::vector<std::string> battleBundles;
  for (const auto& [name, bundle] : dicAssetBundle) {
    if (contains(name, "effect/") || contains(name, "pet/")) battleBundles.push_back(name);
  }
  for (const std::string& name : battleBundles) {
    DestroyAssetByName(name);
    // DestroyAssetByName returns early for an entry that holds no bundle; this removes that entry
    // too.
    RemoveAssetBundle(name);
  }
}

std::vector<Shared<Bundle>> AssetBundleHelper::ParseDicToListTesting() const {
  std::vector<Shared<Bundle>> bundles;
  for (const auto& [name, bundle] : dicAssetBundle) bundles.push_back(bundle);
  return bundles;
}

void AssetBundleHelper::TestAssetBundle(const std::string& url) { StartRoutine(tryDownload(url)); }

}  // namespace vorn
