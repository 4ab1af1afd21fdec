/*
 * Fetches the start-up files one by one, each handler asking for the next file, until the asset
 * manifest is in place and the game can start. The configuration gives the server addresses, the
 * cache permission and the language that later fetches depend on. `countConfigStartUp` holds back
 * the version check until both the game configuration and the language file have been taken in. A
 * failure reports an error or shows an alert and leaves the chain where it is.
 */
#include "boot/start_up/start_up_files.h"

#include "boot/asset_bundle_helper.h"
#include "boot/language_helper.h"
#include "boot/load_error.h"
#include "boot/loading_controller.h"
#include "boot/native_helper.h"
#include "boot/start_up/text_files.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/file_contants.h"
#include "core/constants/language_key.h"
#include "core/constants/log_event_key.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/url_constant.h"
#include "core/encrypt_extension.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/utilities/assets.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "engine/storage/files.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

/// The game configuration and the language file.
constexpr int maxConfigStartUp = 2;
// The frames that pass between writing the expansion file and starting the game.
constexpr int kFramesAfterExpansionFile = 7;

void applyBestGameServer() {
  const JsonMap best = GameConfig::BestGameServer();
  // Without an active entry the present addresses stay. In an active one each address is judged by
  // itself: if only "url_asset" is filled, the other three keep their values.
  if (!best.GetBool("active")) return;
  // An empty address would outlive every reload, since the file that corrects it could not be fetched.
  const auto take = [&](std::string& address, const char* key) {
    if (!best.GetString(key).empty()) address = best.GetString(key);
  };
  take(UrlConstant::URL_ASSET, "url_asset");
  take(UrlConstant::URL_HOST_HTTP, "url_host_http");
  take(UrlConstant::URL_API_HTTP, "url_api_http");
  take(UrlConstant::URL_HOST, "url_host");
}

// The device language is settled first because it is the fallback for the player's pick. If only
// "en" and "vi" are allowed, the device says "fr" and nothing was picked, both the device language
// and the setting become the helper's first language. A pick of "vi" would win over the device
// language, while a pick of "fr" would be passed over.
void chooseStartLanguage() {
  const JsonMap allowed = GameConfig::GameData().GetDictionary("allow_language");
  // Without the "allow_language" table every language is allowed.
  const auto isAllowed = [&](const std::string& language) { return !allowed || allowed.ContainsKey(language); };
  if (!isAllowed(AppSettings::DeviceLanguage))
    AppSettings::DeviceLanguage = AssetBundleHelper::Instance().firstLanguage;
  const std::string picked = GameUtilities::GetStringPref(PrefsConstant::USER_LANGUAGE, "", false);
  LanguageHelper::LanguageSetting = !picked.empty() && isAllowed(picked) ? picked : AppSettings::DeviceLanguage;
}

/// The alert comes back after each visit to the store, because this build cannot go on.
void demandUpdate() {
  ShowBlockingAlert(Localised(LanguageKey::MUST_DOWNLOAD_NEW_VERSION), [] {
    const std::string link = GameConfig::Links().GetString(GameStatic::USE_WPM ? "store_android_wpm" : "store_android");
    // A store page that does not open is only logged; the alert returns either way.
    if (!Platform::Get().Device().OpenURL(link)) Log::Warning("The store link was not opened: {}", link);
    demandUpdate();
  });
}

void logExpansionFile(const char* label, const std::string& path, const std::string& folder) {
  // Logs the path without its folder: with the folder "/data/obb", "/data/obb/main.obb" is shown
  // as "/main.obb". The smaller of the two lengths keeps substr within the path, as it throws when
  // the start lies beyond the end.
  Log::Warning("{} = ...{}", label,
               path.empty() ? " NOT AVAILABLE" : path.substr(std::min(folder.size(), path.size())));
}

}  // namespace

void StartUpFiles::Start() {
  countConfigStartUp = 0;
  fetch(FileContants::URL_CONFIG, &StartUpFiles::onUrlConfig);
}

// The handler runs only after a successful download, so a file that cannot be fetched ends the
// chain here.
void StartUpFiles::fetch(const std::string& name, void (StartUpFiles::*handler)(const std::string&)) {
  other<TextFiles>().Fetch(name, Bind(this, handler));
}

void StartUpFiles::onUrlConfig(const std::string& text) {
  GameConfig::URLConfigs = GameExtension::TryToDictionary(text);
  if (GameConfig::URLConfigs.IsNullOrEmpty()) return ReportLoadError("url_config_error" + text);
  // This must come before the next fetch, whose address is built from URL_HOST_HTTP.
  applyBestGameServer();
  fetch(FileContants::GAME_CONFIG, &StartUpFiles::onGameConfig);
}

void StartUpFiles::onGameConfig(const std::string& text) {
  try {
    const std::string plain = EncryptExtension::Decrypt(text);
    // An empty decrypted text gives an empty configuration and the start-up goes on, whereas a
    // runtime error from decrypting or parsing ends it with a load error.
    GameConfig::Configs = plain.empty() ? JsonMap() : JsonValue::Parse(plain).AsMap();
  } catch (const std::runtime_error&) {
    return ReportLoadError("initgameconfig_error_" + text);
  }
  countFile();
  const JsonMap gameData = GameConfig::GameData();
  // This is set before the language file is requested, because the cache lookup for that file
  // reads it.
  if (gameData) AssetBundleHelper::Instance().allowGetCacheFromClient = gameData.GetBool("allow_gcfc");
  // The choice must be made before LoadLanguage, which may put the language into the file's path.
  chooseStartLanguage();
  // With no handlers given, the text goes to parseLanguage, whether it was downloaded or is a
  // copy.
  LoadLanguage(nullptr, nullptr);
}

void StartUpFiles::LoadLanguage(TextAction onDownloaded, TextAction onCached) {
  other<TextFiles>().LoadTranslated(FileContants::LANGUAGE_CONFIG, FileContants::DIR_LANGUAGE_CONFIG,
                                    std::bind_front(&StartUpFiles::parseLanguage, this), std::move(onDownloaded),
                                    std::move(onCached));
}

// The result tells the text loader whether a stored copy may stay. Text that is not JSON reports
// an error and is not counted. A file that parses but yields no map is counted, so the start-up
// goes on, yet it returns false and is dropped from the cache.
bool StartUpFiles::parseLanguage(const std::string& text) {
  JsonMap file;
  try {
    file = JsonValue::Parse(text).AsMap();
  } catch (const JsonError&) {
    ReportLoadError("initLanguage_error_" + text);
    return false;
  }
  if (file) LanguageHelper::TakeLanguageFile(file);
  LoadingController::Instance().ShowLoadingWaitingSDK();
  countFile();
  return static_cast<bool>(file);
}

void StartUpFiles::countFile() {
  // Testing for exactly 2 lets the version check start once per start-up. A language loaded later
  // raises the count to 3 and changes nothing here.
  if (++countConfigStartUp != maxConfigStartUp) return;
  fetch("GameVersion" + GameUtilities::GetPlatformAssetBundle(), &StartUpFiles::onRequiredVersion);
}

void StartUpFiles::onRequiredVersion(const std::string& text) {
  // A build with version 120 stops when 125 is required, and goes on when 120 is.
  if (AppSettings::CheckVersion < GameUtilities::ParseStringToInt(text)) return demandUpdate();
  const bool isAndroid = GameUtilities::GetPlatformAssetBundle() == "Android";
  fetch(isAndroid ? FileContants::VERSION_CACHE_ANDROID : FileContants::VERSION_CACHE_IOS, &StartUpFiles::onManifest);
}

void StartUpFiles::onManifest(const std::string& text) {
  const JsonMap manifest = GameExtension::TryToDictionary(text);
  AssetBundleHelper::Instance().SetFileObect(manifest);
  if (!manifest) return ReportLoadError("versioncache_error_" + text);
  loginAndStart();
}

void StartUpFiles::loginAndStart() {
  if (GameStatic::USE_OBB) {
    const DeviceService::ExpansionFiles files = Platform::Get().Device().GetExpansionFiles();
    Log::Debug("expPath {}", files.folder);
    if (files.folder.empty()) Log::Warning("External storage is not available!");
    logExpansionFile("Main", files.mainFile, files.folder);
    logExpansionFile("Patch", files.patchFile, files.folder);
    // Only a missing main file starts the download; a missing patch file is just logged. The
    // routine then calls StartGame itself, hence the return.
    if (files.mainFile.empty()) {
      StartRoutine(downloadExpansionFile(files.folder));
      return;
    }
  }
  AssetBundleHelper::Instance().StartGame();
}

// The folder is taken by value, because the routine outlives the caller's `files`.
Routine StartUpFiles::downloadExpansionFile(std::string folder) {
  LoadingController::Instance().HideLoadingWaitingSDK();
  // Version code 42 and the id "com.example.game" give "main.42.com.example.game.obb".
  const std::string name =
      fmt::format("main.{}.{}.obb", NativeHelper::GetVersionCode(), Platform::Get().Device().GetInfo().applicationId);
  VornSDKController::Instance().LogEvent(LogEventKey::REQUEST_OBB);
  const auto request = WebRequest::Get(StreamingAssetsUrl("obb/" + name));
  while (!request->IsDone()) {
    // Progress is a fraction, so 0.5 is shown as 50.
    LoadingController::Instance().ShowLoading(request->Progress() * 100, Enums::TypeLoading::CheckingResource);
    co_await NextFrame();
  }
  LoadingController::Instance().ShowStatusSlash(Localised(LanguageKey::SYNC_RESOURCE));
  if (!request->Ok() || folder.empty()) {
    ReportLoadError("thieu file obb " + name);
    co_return;
  }
  try {
    if (!request->Text().empty()) Files::Write(Files::Inside(folder, name), request->Text());
  } catch (const FileError& error) {
    // A full disk has its own popup, other file errors show the load error, and after both the
    // game does not start.
    if (error.IsDiskFull()) {
      PopupController::Instance().ShowPopUpAlertDiskFull("", false);
    } else {
      ReportLoadError(fmt::format("thieu file obb {} {}", name, error.what()));
    }
    co_return;
  }
  VornSDKController::Instance().LogEvent(LogEventKey::DOWNLOAD_OBB);
  for (int frame = 0; frame < kFramesAfterExpansionFile; ++frame) co_await NextFrame();
  AssetBundleHelper::Instance().StartGame();
}

}  // namespace vorn
