/*
 * Fills the desktop platform's services from the loaded settings and the content folder.
 * SetUpDesktop sets the device details, publishes the remote configuration, stocks the store and,
 * if one is configured, sets the sign-in identity. It reads AppSettings::Values and the content
 * root, so both must be ready before the call.
 */
#include <stdexcept>

#include "boot/language_helper.h"
#include "core/app_settings.h"
#include "core/constants/file_contants.h"
#include "core/constants/url_constant.h"
#include "core/utilities/parsing.h"
#include "core/utilities/regions.h"
#include "engine/assets/bundle.h"
#include "engine/storage/files.h"
#include "main/client.h"
#include "platform/desktop/desktop_platform.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int kOnlyRegion = 1;

// An unreadable file counts as empty text and so meets the same check as a malformed one. The
// exception passes up through the Client constructor to main, which prints it and exits with
// failure.
JsonMap readPlatformFile(const std::string& name) {
  const std::string path = Resources::ContentRoot() + "/platform/" + name;
  const JsonMap values = GameExtension::TryToDictionary(Files::Read(path).value_or(""));
  if (!values) throw std::runtime_error(path + ": holds no JSON object");
  return values;
}

/// A region at the settings file's addresses, whose start-up files are all newer than any built-in copy. Its days end
/// at midnight UTC, as the local server's do.
JsonMap regionAtConfiguredHosts(int key, const char* name) {
  // There is one address for each purpose, so the backup entries repeat the main ones.
  const JsonMap region{{"key", key},
                       {"name", JsonMap{{"en", name}}},
                       {"time_zone", JsonMap{{"en", "UTC"}}},
                       {"url_api", UrlConstant::URL_API_HTTP},
                       {"url_api_bk", UrlConstant::URL_API_HTTP},
                       {"url_asset", UrlConstant::URL_ASSET},
                       {"url_asset_bk", UrlConstant::URL_ASSET},
                       {"url_host_http", UrlConstant::URL_HOST_HTTP},
                       {"url_host", UrlConstant::URL_HOST}};
  for (const std::string file : {FileContants::LANGUAGE_CONFIG, FileContants::SKILL_DETAIL,
                                 FileContants::UPGRADE_CONFIG, FileContants::HELP_CONFIG, FileContants::TOOLTIP_CONFIG,
                                 FileContants::STORY_CONFIG, FileContants::BADWORD_CONFIG}) {
    region.Set("version_" + file, 1);
  }
  return region;
}

void publishRemoteConfig(DesktopRemoteConfig& remote) {
  const JsonMap values = AppSettings::RemoteConfig(
      Resources::ContentRoot(),
      {{"store_version", AppSettings::CheckVersion},
       {"server_config", JsonList{regionAtConfiguredHosts(kOnlyRegion, "Global"),
                                  regionAtConfiguredHosts(GameUtilities::kTestRegion, "Test")}}});
  // Each value is published as text, whatever its JSON type.
  for (const auto& [key, value] : values) remote.published[key] = value.ToString();
  // The first screen, and the alert for a fetch that fails, need their texts before any fetch.
  LanguageHelper::SetData(values.GetDictionary("language"));
}

void stockStore(DesktopStore& store) {
  for (const auto& [product, price] : readPlatformFile("store_prices.json")) store.prices[product] = price.ToDouble();
  // The popup controller is looked up when a purchase happens, not during this set-up, which runs
  // before the first scene is loaded.
  store.onTestPurchase = [] { PopupController::Instance().ShowAlertBubble(Localised("test_store_notice")); };
}

}  // namespace

void SetUpDesktop(DesktopPlatform& platform) {
  const JsonMap build = AppSettings::Values.GetDictionary("build");
  DesktopDevice& device = platform.Device();
  device.info.applicationId = build.GetString("application_id");
  device.info.applicationVersion = build.GetString("application_version");
  device.expansionFolder = Files::DataPath("obb");
  // The same number is published as store_version, so the installed and the store version agree.
  platform.Native().versionCode = AppSettings::CheckVersion;
  publishRemoteConfig(platform.RemoteConfig());
  stockStore(platform.Store());
  // Two clients of one sandbox that name the same identity share an account.
  const std::string identity = AppSettings::Values.GetDictionary("services").GetString("sign_in_identity");
  // An identity of "p1" gives the tokens "gg-p1" and "fb-p1"; with none, both tokens keep their
  // initial values.
  if (!identity.empty()) {
    platform.Google().identity.token = "gg-" + identity;
    platform.Facebook().identity.token = "fb-" + identity;
  }
}

}  // namespace vorn
