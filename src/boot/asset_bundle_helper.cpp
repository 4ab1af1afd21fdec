/*
 * Directs the start of the game by handing each stage to a step that lives on a shared "StartUp"
 * node. OnCreate applies the build settings and the server environment, and OnFirstFrame then lets
 * the native side override some of them. The public methods fetch a step and start it, so the
 * order of the stages lies with their callers and the steps. ResetCheck drops the node, and the
 * next stage begins on a new one.
 */
#include "boot/asset_bundle_helper.h"

#include "boot/native_helper.h"
#include "boot/start_up/config_fetch.h"
#include "boot/start_up/native_login.h"
#include "boot/start_up/player_data.h"
#include "boot/start_up/region_choice.h"
#include "boot/start_up/start_up_files.h"
#include "boot/start_up/text_files.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "platform/device.h"
#include "platform/native_host.h"
#include "platform/platform.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(AssetBundleHelper);

namespace {

constexpr int kStoreReviewServer = 999999;

// Both product environments start on server 1 and the review environment on its own; every other
// one starts on 0.
int startingServer(ServerGame environment) {
  switch (environment) {
    case ServerGame::ServerProduct_1:
    case ServerGame::ProductGlobal:
      return 1;
    case ServerGame::Dev_KiemDuyet:
      return kStoreReviewServer;
    default:
      return 0;
  }
}

void applyEnvironment(ServerGame environment) {
  AppSettings::Environment = environment;
  GameStatic::SERVER_GAME = startingServer(environment);
  // ProductGlobal keeps the hosts that the settings already hold.
  if (environment != ServerGame::ProductGlobal) AppSettings::ApplyHosts(environment);
}

JsonMap buildSettings() { return AppSettings::Values.GetDictionary("build"); }

}  // namespace

template <class Step>
Step& AssetBundleHelper::step() {
  // Created on first use, and again after ResetCheck has cleared it.
  if (!startUp) startUp = Node::Create("StartUp", GetNode());
  return StartUpStep::On<Step>(*startUp);
}

void AssetBundleHelper::OnCreate() {
  Singleton::OnCreate();
  ALLOW_DEV_CACHE = buildSettings().GetBool("allow_dev_cache");
  UseOBB = buildSettings().GetBool("use_obb");
  firstLanguage = buildSettings().GetString("first_language");
  // Logging is silenced only when both hold: a product server and a build not meant for testing.
  if (GameUtilities::IsServerProduct() && !IsTestBuild()) Log::SetLevel(LogLevel::Off);
  applyEnvironment(GetServerGame());
}

void AssetBundleHelper::OnFirstFrame() {
  const NativeHelper& native = NativeHelper::Instance();
  const bool isAndroid = GameUtilities::GetPlatformAssetBundle() == "Android";
  AppSettings::CheckVersion = buildSettings().GetInt(isAndroid ? "version_android" : "version_ios").Value();
  const int overrideVersion = native.GetOverrideVersion();
  // Both 0 and -1 mean that the native side has no override. With 120 in the settings, an override
  // of 125 gives 125, while -1 leaves 120.
  if (overrideVersion != 0 && overrideVersion != -1) AppSettings::CheckVersion = overrideVersion;

  GameStatic::USE_OBB = native.GetUseOBB();
  GameStatic::USE_WPM = native.GetUseWPM();
  // A path that is already set wins over the native one.
  if (GameStatic::OBB_PATH.empty()) GameStatic::OBB_PATH = native.GetOBBPath();
  VornSDKController::Instance().InitFirebase();
}

void AssetBundleHelper::OverrideValueServerGame(int environment) {
  // The number comes from outside, so it is checked before the cast, and one out of range leaves
  // the environment as it was. ProductGlobal is the upper bound: an environment with a higher
  // value would be ignored here.
  if (environment < 0 || environment > static_cast<int>(ServerGame::ProductGlobal)) return;
  applyEnvironment(static_cast<ServerGame>(environment));
}

int AssetBundleHelper::GetSDKLevel() const { return Platform::Get().Device().GetInfo().apiLevel; }

bool AssetBundleHelper::IsEmulator() const { return Platform::Get().Native().IsEmulator(); }

void AssetBundleHelper::CheckRegion() {
  // The region is chosen only if the controller had no platform start to resume.
  if (!VornSDKController::Instance().ResumePlatformStart()) step<RegionChoice>().Start();
}

void AssetBundleHelper::GetStartUpConfig() { step<StartUpFiles>().Start(); }

void AssetBundleHelper::StartGame() { step<ConfigFetch>().Start(); }

void AssetBundleHelper::InitGame(const std::string& caller) { step<ConfigFetch>().CheckGate(caller); }

void AssetBundleHelper::LoginWithAccessToken(const std::string& payload) {
  // Kept so that AutoLoginSDKAfterDisconnect can repeat the login without asking the player again.
  currentDataLogin = payload;
  NativeHelper::Instance().LogEvent("initSDKComplete", "");
  step<NativeLogin>().ListServers();
}

void AssetBundleHelper::LoginServer() {
  if (IsLoginSDK()) step<NativeLogin>().LogIn();
}

void AssetBundleHelper::AutoLoginSDKAfterDisconnect() {
  if (!IsLoginSDK()) return;
  // The login popup is closed first, as the saved payload takes the player back through the server
  // list without it.
  PopupController::Instance().HideLogin();
  LoginWithAccessToken(currentDataLogin);
}

void AssetBundleHelper::CallGetInitData() { step<PlayerData>().Request(); }

void AssetBundleHelper::ResetCheck() {
  if (startUp) startUp->Destroy();
  // Must be cleared along with the node, or step would go on using the destroyed one.
  startUp = nullptr;
}

void AssetBundleHelper::InitLanguage(TextAction onDownloaded, TextAction onCached) {
  // Both actions are moved into the step, which from then on holds them.
  step<StartUpFiles>().LoadLanguage(std::move(onDownloaded), std::move(onCached));
}

void AssetBundleHelper::InitSkillDetail(TextAction onDownloaded, TextAction onCached) {
  step<ConfigFetch>().LoadSkillDetail(std::move(onDownloaded), std::move(onCached));
}

}  // namespace vorn
