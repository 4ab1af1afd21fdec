/*
 * Loads a list of bundles one after another into the registry of AssetBundleHelper. Run decides
 * for each name whether to skip it, open it from the application, download it, or leave it to the
 * routine that is loading it already. A hosted bundle goes through BundleDownload, and then
 * through a private file if that gave no bundle for a reason other than the network. A fatal
 * failure sets a flag that Run reads after each download to stop without completing. The set of
 * names being loaded is shared by all loads and keeps two of them from fetching the same bundle at
 * once.
 */
#include "boot/bundle_loader.h"

#include <algorithm>

#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "core/game_static.h"
#include "core/utilities/assets.h"
#include "core/utilities/device.h"
#include "core/utilities/regions.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/assets/bundle_cache.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "engine/scene/clock.h"
#include "engine/storage/files.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "ui/popup_controller.h"

namespace vorn {

// A hosted bundle and its version in the manifest. The installed version is saved under the bare
// bundle name, and GetListAssetNeedDownLoad reads the same key, so the two have to change
// together.
struct BundleLoader::Hosted {
  std::string name;
  uint32_t version;

  // Version 12 of "pet/pet_5_0" ends in "12/pet/pet_5_0", and RequestUrl adds "?version=12" to
  // that.
  std::string Address() const { return fmt::format("{}{}/{}", GameUtilities::GetURLAssetBundle(), version, name); }
  std::string RequestUrl() const { return fmt::format("{}?version={}", Address(), version); }
  /// In a folder of its own, where no bundle's name can meet that of another file.
  std::string PrivateCopy() const { return Files::Inside(Files::DataPath("bundles"), name); }
  // Asks for the same version, not a later one: with 12 in the manifest, a saved 11 and a saved 13
  // both count as not installed.
  bool IsInstalled() const { return GameUtilities::GetIntPref(name, false) == static_cast<int>(version); }
  void MarkInstalled() const { GameUtilities::SaveDataPref(name, static_cast<int>(version), false); }
};

// An empty list is divided by 1 instead of 0. Four names get a share of 25 each.
BundleLoader::BundleLoader(size_t count, Enums::TypeLoading type)
    : registry(AssetBundleHelper::Instance()), type(type), share(100.0f / std::max<size_t>(count, 1)) {}

Routine BundleLoader::Run(std::vector<std::string> names, Enums::TypeLoading type, Action<> onComplete) {
  // The load goes on from the asking that began it: what it raises at its end stays off a battle launched since.
  const Asking asking = Asking::Now();
  // A local of this coroutine that the download routines refer to, so each of them has to be
  // awaited here and not started on its own.
  BundleLoader loader(names.size(), type);
  AssetBundleHelper& registry = loader.registry;
  // A screen loaded to be shown holds the waiting overlay until it is there: what it asks for with `Waited()` as it
  // opens holds the same showing on, and the overlay goes down once nothing holds it.
  const WaitHold overlay = type == Enums::TypeLoading::Waiting ? WaitHold::Show() : WaitHold();
  std::vector<std::string> loadedByOthers;
  for (const std::string& name : names) {
    // Checked before the name goes into a path or an address. A refused name still counts as
    // finished and does not stop the load.
    if (!Files::IsSafeName(name)) {
      Log::Warning("Refused the bundle name \"{}\"", name);
    } else if (registry.dicAssetLoading.contains(name)) {
      // Waited for after the loop, so that this load's own bundles are not held up. A name that is
      // listed twice does not come here: its first download has ended by the time the second is
      // looked at.
      loadedByOthers.push_back(name);
    } else if (registry.CheckExistAssetBundle(name)) {
      // Nothing to load.
    } else if (registry.IsHostedBundle(name)) {
      registry.dicAssetLoading.insert(name);
      co_await loader.download({name, registry.GetVersionByBundleName(name)});
      // Has to come before the check for failure, or the name would stay marked and a later load
      // would wait for it instead of trying again.
      registry.dicAssetLoading.erase(name);
      if (loader.failed) co_return;
    } else {
      loader.openShipped(name);
    }
    ++loader.finished;
  }

  // The bar is filled here even if no name had anything to download.
  LoadingController::Instance().ShowLoading(100, type);
  co_await NextFrame();
  // The wait ends when the names leave the set, whether the other load registered them or failed,
  // so such a bundle may be absent when the completion runs.
  const auto isLoading = [&](const std::string& name) { return registry.dicAssetLoading.contains(name); };
  while (std::ranges::any_of(loadedByOthers, isLoading)) co_await NextFrame();
  const AnsweringAsAsked asked(asking);
  onComplete();
}

// A bundle that does not open leaves the failure flag alone, so Run goes on with the next name.
void BundleLoader::openShipped(const std::string& name) {
  if (const Shared<Bundle> bundle = Bundle::OpenShipped(name)) return registry.AddAssetBundle(name, bundle);
  Log::Debug("Loading: {} result: NULL", name);
  Log::Debug("path bundles/{}", name);
}

Routine BundleLoader::download(Hosted hosted) {
  registry.dicCheckTime[hosted.name] = Clock::RealTime();
  BundleDownload transfer(hosted.name, hosted.RequestUrl(), hosted.version, registry.GetHashByBundleName(hosted.name));
  while (!transfer.IsDone()) {
    showProgress(transfer.Progress());
    co_await NextFrame();
  }
  const Shared<Bundle> bundle = transfer.Take();
  Log::Debug("Loading: {} result: {} ver: {}", hosted.name, bundle ? hosted.name : "", hosted.version);
  if (bundle) {
    hosted.MarkInstalled();
    registry.AddAssetBundle(hosted.name, bundle);
    logSuccess("DownloadSuccess: ", hosted);
    co_return;
  }

  const std::string error = transfer.Error();
  // Status 0 means that no answer came and is logged as a network error. A 404 with an error text
  // is logged as an HTTP error, and an answer without an error text, such as data that holds no
  // bundle, as neither.
  const bool answered = transfer.Status() != 0;
  VornLogger::LogError("error " + error);
  ServiceHelper::Instance().InsertLog(
      fmt::format("downloadassetbundlenull {} error {} isNetworkError {} isHttpError {} responseCode {}",
                  hosted.Address(), error, !answered, answered && !error.empty(), transfer.Status()));
  // With the network gone nothing more is tried. Otherwise the private copy is opened if this
  // version is marked as installed, and a new one is downloaded only if that gives no bundle.
  if (GameUtilities::IsNetworkError(error)) {
    giveUp(/*switchToBackupHosts=*/true);
  } else if (const Shared<Bundle> copy =
                 hosted.IsInstalled() ? Bundle::OpenFile(hosted.name, hosted.PrivateCopy()) : nullptr) {
    registry.AddAssetBundle(hosted.name, copy);
  } else {
    co_await downloadPrivateCopy(hosted);
  }
}

Routine BundleLoader::downloadPrivateCopy(Hosted hosted) {
  // Starts the time again, so that the logged duration covers this second attempt alone.
  registry.dicCheckTime[hosted.name] = Clock::RealTime();
  const auto request = WebRequest::Get(hosted.RequestUrl());
  co_await Until([request] { return request->IsDone(); });
  if (!request->Ok()) {
    // Each failure ends the load here, but only a network error switches the hosts.
    giveUp(GameUtilities::IsNetworkError(request->Error()));
    co_return;
  }
  try {
    Files::Write(hosted.PrivateCopy(), request->Text());
  } catch (const FileError& error) {
    // Other hosts would not help against a full disk, so they stay as they are and an alert of its
    // own shows.
    if (error.IsDiskFull()) {
      failed = true;
      VornLogger::LogError("dis full ne");
      PopupController::Instance().ShowPopUpAlertDiskFull("", false);
    } else {
      ServiceHelper::Instance().InsertLog(
          fmt::format("WriteAllBytes_assetbundle: Message {} stack: {}", error.what(), GameExtension::TraceOf(error)));
      giveUp(/*switchToBackupHosts=*/true);
    }
    co_return;
  }
  logSuccess("DownloadSuccess BK: ", hosted);
  // Set only after the file is written, because the mark is what lets a later download open that
  // file instead of fetching it.
  hosted.MarkInstalled();
  registry.AddAssetBundle(hosted.name, Bundle::OpenFile(hosted.name, hosted.PrivateCopy()));
}

void BundleLoader::showProgress(float ofCurrentBundle) const {
  if (!GameUtilities::LoadingHaveProgress(type)) return;
  // With four names, one finished and the current one half done, this shows 25 * (1 + 0.5) = 37.5.
  LoadingController::Instance().ShowLoading(share * (static_cast<float>(finished) + ofCurrentBundle), type);
}

void BundleLoader::logSuccess(const char* label, const Hosted& hosted) const {
  const auto start = registry.dicCheckTime.find(hosted.name);
  const double seconds = start == registry.dicCheckTime.end() ? 0 : Clock::RealTime() - start->second;
  ServiceHelper::Instance().InsertLog(fmt::format("{}asset: {} version: {} type: {}, url: {}, timeLoad: {:.3f}", label,
                                                  hosted.name, hosted.version, registry.GetTypeBundleName(hosted.name),
                                                  hosted.Address(), seconds));
}

// The switch outlasts this load, as nothing here takes it back. The addresses are built again only
// when a region has been chosen, that is, when its key is above 0.
void BundleLoader::giveUp(bool switchToBackupHosts) {
  failed = true;
  if (switchToBackupHosts) {
    GameStatic::USE_URL_BK = true;
    if (GameStatic::CURRENT_REGION > 0) {
      GameUtilities::SetURLByRegion(GameUtilities::GetRegionByKey(GameStatic::CURRENT_REGION));
    }
  }
  PopupController::Instance().ShowPopUpAlertConnectionError("", false);
}

}  // namespace vorn
