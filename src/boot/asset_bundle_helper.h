#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/enums.h"
#include "core/json.h"
#include "core/singleton.h"
#include "engine/assets/bundle.h"
#include "engine/base/action.h"
#include "engine/base/shared.h"

namespace vorn {

/// The registry of loaded asset bundles, and the entrance to the start-up, whose steps are in `boot/start_up/`.
class AssetBundleHelper : public Singleton<AssetBundleHelper> {
 public:
  using TextAction = Action<const std::string&>;

  // Bundles.
  /// Loads those that are not registered yet, then completes on a later frame. A shipped bundle that does not load is
  /// skipped; after a failed download the connection-error alert shows and the completion never comes.
  void LoadAssetBundle(std::vector<std::string> names, Enums::TypeLoading type, bool showLoader, Action<> onComplete);
  /// Empty when it is not loaded.
  Shared<Bundle> GetAssetBundleByName(const std::string& name) const;
  bool CheckExistAssetBundle(const std::string& name) const { return dicAssetBundle.contains(name); }
  /// Leaves a name that is registered already as it is.
  void AddAssetBundle(const std::string& name, Shared<Bundle> bundle);
  /// Forgets the name; the bundle stays loaded.
  void RemoveAssetBundle(const std::string& name) { dicAssetBundle.erase(name); }
  void DestroyAssetByName(const std::string& name);
  /// Unloads the bundles of pets and battle effects.
  void DestroyAssetGamePlay();
  void ResetCheckDownload() { dicAssetLoading.clear(); }
  std::vector<Shared<Bundle>> ParseDicToListTesting() const;
  /// A developer's aid: downloads a bundle past the cache and logs the outcome.
  void TestAssetBundle(const std::string& url);

  // The asset version manifest. A bundle that it does not list is shipped with the application.
  uint32_t GetVersionByBundleName(const std::string& name) const;
  std::string GetHashByBundleName(const std::string& name) const;
  std::string GetTypeBundleName(const std::string& name) const;
  /// Whether the bundle comes from the asset host.
  bool IsHostedBundle(const std::string& name) const;
  void SetFileObect(JsonMap manifest) { fileObject = std::move(manifest); }
  /// The outdated bundles that the home scene needs, and the largest pets for which the download budget has room.
  std::vector<std::string> GetListAssetNeedDownLoad() const;

  // The build and the device.
  ServerGame GetServerGame() const { return AppSettings::Environment; }
  bool IsServerCheck() const { return GetServerGame() == ServerGame::Dev_KiemDuyet; }
  void OverrideValueServerGame(int environment);
  int CheckVersion() const { return AppSettings::CheckVersion; }
  int VersionCheckStoreAndroid() const { return AppSettings::VersionCheckStoreAndroid; }
  int VersionCheckStoreIOS() const { return AppSettings::VersionCheckStoreIOS; }
  int GetSDKLevel() const;
  int GetAndroidVersion() const { return GetSDKLevel(); }
  bool IsEmulator() const;

  // The start-up, in the order of its steps.
  void CheckRegion();
  void GetStartUpConfig();
  void StartGame();
  /// Opens the login once every table and the store's products are in.
  void InitGame(const std::string& caller);
  void LoginWithAccessToken(const std::string& payload);
  void LoginServer();
  void AutoLoginSDKAfterDisconnect();
  bool IsLoginSDK() const { return !currentDataLogin.empty(); }
  void CallGetInitData();
  /// Abandons the start-up that is under way, with its retry counters.
  void ResetCheck();

  // These load a file through the version cache. The handlers count only when each language has files of its own.
  void InitLanguage(TextAction onDownloaded, TextAction onCached);
  void InitSkillDetail(TextAction onDownloaded, TextAction onCached);

  // From the "build" section of the settings file.
  /// Lets the environments that are not production reuse cached start-up files.
  bool ALLOW_DEV_CACHE = false;
  bool UseOBB = false;
  std::string firstLanguage;

  /// The game configuration allows cached and built-in copies of the start-up data.
  bool allowGetCacheFromClient = false;
  /// The account SDK's last login payload.
  std::string currentDataLogin;
  /// The real time at which each download began.
  std::map<std::string, double> dicCheckTime;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  friend class BundleLoader;

  template <class Step>
  Step& step();

  std::map<std::string, Shared<Bundle>> dicAssetBundle;
  /// The names that some routine is loading now.
  std::set<std::string> dicAssetLoading;
  JsonMap fileObject;
  /// Holds the steps of the current start-up as components.
  Ref<Node> startUp;
};

}  // namespace vorn
