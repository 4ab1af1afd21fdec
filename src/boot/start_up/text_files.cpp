/*
 * Finds a text file in the built-in copy, the cache or on the content host, and hands it to a
 * callback. LoadTranslated chooses the path and the handlers, LoadVersioned chooses the source,
 * and Fetch downloads with retries. The handlers store a downloaded text and clear it again if its
 * parser refuses it. The cache is kept in the settings, with the text and its version under
 * separate keys.
 */
#include "boot/start_up/text_files.h"

#include "app/main_game_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/cache_data_config.h"
#include "boot/language_helper.h"
#include "boot/load_error.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "core/utilities/regions.h"
#include "core/utilities/settings.h"
#include "core/utilities/text.h"
#include "engine/net/web_request.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

constexpr int kMaxRetries = 5;
constexpr float kRetrySeconds = 0.5f;

std::string dataSetting(const std::string& name) { return "data_" + name; }

// For the file "shop", region 2 and the environment "live" the key is "version_shop_2_live".
std::string versionSetting(const std::string& name) {
  return fmt::format("version_{}_{}_{}", name, GameStatic::CURRENT_REGION, EnvironmentName());
}

JsonMap currentRegion() { return GameUtilities::GetRegionByKey(GameStatic::CURRENT_REGION); }

/// Empty unless the cache may be used and holds that version.
std::string cachedText(const std::string& name, int version) {
  // Servers other than the product ones need ALLOW_DEV_CACHE as well. An empty result makes
  // LoadVersioned download the file.
  const AssetBundleHelper& helper = AssetBundleHelper::Instance();
  const bool trusted = GameUtilities::IsServerProduct() || helper.ALLOW_DEV_CACHE;
  const bool current = GameUtilities::GetIntPref(versionSetting(name), false) == version;
  if (!trusted || !current || !helper.allowGetCacheFromClient) return "";
  return GameUtilities::GetStringPref(dataSetting(name), "", false);
}

}  // namespace

std::string StreamingAssetsUrl(const std::string& path) {
  const std::string& host = UrlConstant::URL_HOST_HTTP;
  // The host may come with or without a closing slash; the address is the same.
  return host + (host.ends_with('/') ? "" : "/") + "StreamingAssets/" + path;
}

void TextFiles::Fetch(const std::string& name, TextAction onText) {
  StartRoutine(
      download(StreamingAssetsUrl(fmt::format("ver_{}/{}", AppSettings::CheckVersion, name)), std::move(onText)));
}

// Both parameters are taken by value, since they must last through every wait of the routine.
Routine TextFiles::download(std::string url, TextAction onText) {
  while (true) {
    const auto request = WebRequest::Get(url);
    co_await Until([request] { return request->IsDone(); });
    if (request->Ok()) {
      onText(GameExtension::RemoveCharInvisible(GameExtension::ConvertByteToString(request->Text())));
      co_return;
    }
    // After a time-out the player has waited long enough: the alert offers the way on.
    const bool timedOut = request->Error().find("timeout") != std::string::npos;
    // An address gets its first request and up to five retries, half a second apart, so six
    // requests in all. Once they are used up, a later Fetch of the same address has a single try
    // until it succeeds or this object is gone.
    if (timedOut || dicCountCheck[url] >= kMaxRetries) {
      ServiceHelper::Instance().InsertLogError(nullptr, "error_streaming_" + url + " [Error]: " + request->Error());
      handleGetDataError("");
      co_return;
    }
    ++dicCountCheck[url];
    co_await Seconds(kRetrySeconds);
  }
}

void TextFiles::LoadVersioned(const std::string& name, TextAction onDownloaded, TextAction onCached) {
  if (const JsonMap region = currentRegion()) {
    const auto latest = region.GetInt("version_" + name);
    // If the region names version 8, a built-in copy of version 8 or higher wins, then a cached
    // text of exactly 8, and otherwise the file is downloaded. When the current region is unknown,
    // neither copy is considered.
    if (region.GetInt("version_allow_use_client_" + name) >= latest) return onCached(CacheDataConfig::Read(name));
    if (const std::string text = cachedText(name, latest.Value()); !text.empty()) return onCached(text);
  }
  Fetch(name, std::move(onDownloaded));
}

void TextFiles::LoadTranslated(const std::string& name, const std::string& folder, const Parser& parser,
                               TextAction onDownloaded, TextAction onCached) {
  const bool perLanguage = MainGameController::Instance().USE_LOAD_LANGUAGE_V2;
  if (!perLanguage || !onDownloaded) onDownloaded = ParseAndCache(name, parser);
  if (!perLanguage || !onCached) onCached = ParseCopy(name, parser);
  // The folder "lang", the name "text" and the language "en" give "lang/text_en".
  const std::string path = perLanguage ? fmt::format("{}/{}_{}", folder, name, LanguageHelper::LanguageSetting) : name;
  LoadVersioned(path, std::move(onDownloaded), std::move(onCached));
}

TextFiles::TextAction TextFiles::ParseAndCache(const std::string& name, Parser parser) {
  return [name, parse = ParseCopy(name, std::move(parser))](const std::string& text) {
    // The text is stored before it is parsed, so that a refusal by the parser can clear it. In the
    // other order a refused text would stay in the cache.
    Cache(name, text);
    parse(text);
  };
}

TextFiles::TextAction TextFiles::ParseCopy(const std::string& name, Parser parser) {
  return [name, parser = std::move(parser)](const std::string& text) {
    if (!parser(text)) DropCached(name);
  };
}

void TextFiles::Cache(const std::string& name, const std::string& text) {
  GameUtilities::SaveDataPref(dataSetting(name), text, false);
  const JsonMap region = currentRegion();
  // Without a known region there is no version to record, and only the text is saved.
  if (region) GameUtilities::SaveDataPref(versionSetting(name), region.GetInt("version_" + name).Value(), false);
}

// The version setting stays, but an empty text counts as no copy, so the next load does not use
// the cache.
void TextFiles::DropCached(const std::string& name) { GameUtilities::SaveDataPref(dataSetting(name), "", false); }

}  // namespace vorn
