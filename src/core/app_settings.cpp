/*
 * Turns the settings file into the static fields and global addresses that the rest of the client
 * reads. Load reads and checks the file, merges the optional second one into it and hands the
 * result to Apply, which keeps the whole map in Values. ApplyHosts and RemoteConfig read from that
 * map later, so they need an Apply before them; ApplyHosts can then switch the environment without
 * reading the file again.
 */
#include "core/app_settings.h"

#include <array>
#include <stdexcept>

#include "core/constants/game_constants.h"
#include "core/constants/url_constant.h"
#include "engine/storage/files.h"

namespace vorn {
namespace {

// Indexed by the value of ServerGame, so both must keep the same order: "Dev" is 0 and
// "ProductGlobal" is 5.
constexpr std::array kEnvironmentNames = {"Dev",  "ServerProduct_1", "Dev_KiemDuyet",
                                          "Tool", "DevGlobal",       "ProductGlobal"};

JsonMap readSettings(const std::string& path) {
  const std::optional<std::string> text = Files::Read(path);
  if (!text) throw std::runtime_error(path + ": cannot be read");
  JsonMap values;
  try {
    values = JsonValue::Parse(*text).AsMap();
  } catch (const JsonError& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
  if (!values) throw std::runtime_error(path + ": holds no JSON object");
  // Refused here, because Apply would silently take an unknown name for ProductGlobal. A file
  // without the key passes.
  if (const auto name = values.FindString("environment"); name && !AppSettings::ParseEnvironment(*name)) {
    throw std::runtime_error(path + ": unknown environment \"" + *name + "\"");
  }
  return values;
}

// Writes into the caller's map through a shared handle, despite the const. Maps present on both
// sides merge; anything else is replaced whole. A change of {"build": {"device_language": "en"}}
// keeps the base's "version_android".
void overlay(const JsonMap& base, const JsonMap& changes) {
  for (const auto& [key, value] : changes) {
    if (value.IsMap() && base.Get(key).IsMap()) {
      overlay(base.GetDictionary(key), value.AsMap());
    } else {
      base.Set(key, value);
    }
  }
}

}  // namespace

void AppSettings::Load(const std::string& path, const std::string& overridePath) {
  const JsonMap values = readSettings(path);
  if (!overridePath.empty()) overlay(values, readSettings(overridePath));
  // Checked after the overlay, so the second file may supply a missing key, and before Apply, so a
  // failed load leaves the fields as they were.
  for (const char* required : {"hosts", "client_secret", "passphrase"}) {
    if (values.GetString(required).empty()) throw std::runtime_error(path + ": \"" + required + "\" is missing");
  }
  Apply(values);
}

JsonMap AppSettings::RemoteConfig(const std::string& contentRoot, const JsonMap& extra) {
  const std::string path = contentRoot + "/platform/remote_config.json";
  JsonMap values;
  try {
    // An unreadable file and malformed text both leave the map unset and end in the one error
    // below.
    values = JsonValue::Parse(Files::Read(path).value_or("")).AsMap();
  } catch (const JsonError&) {
  }
  if (!values) throw std::runtime_error(path + ": holds no JSON object");
  // Later writes win: a key in the file, in `extra` and in the settings ends with the settings'
  // value. Unlike overlay, this replaces nested maps whole.
  for (const auto& [key, value] : extra) values.Set(key, value);
  for (const auto& [key, value] : Values.GetDictionary("remote_config")) values.Set(key, value);
  return values;
}

void AppSettings::Apply(const JsonMap& values) {
  // Set first, since ApplyHosts at the end looks up its hosts here.
  Values = values;
  Environment = ParseEnvironment(values.GetString("environment")).value_or(ServerGame::ProductGlobal);
  Passphrase = values.GetString("passphrase");
  GameConstants::GAME_KEY = values.GetString("client_secret");
  // Must follow the line that sets GAME_KEY, which is its fallback.
  SettingsStoreKey = values.FindString("settings_store_key").value_or(GameConstants::GAME_KEY);

  const JsonMap build = values.GetDictionary("build");
  CheckVersion = build.GetInt("version_android").Value();
  VersionCheckStoreAndroid = build.GetInt("store_version_android").Value();
  VersionCheckStoreIOS = build.GetInt("store_version_ios").Value();
  DeviceLanguage = build.GetString("device_language");

  for (std::string* address : {&GameConstants::IP_REPORT, &GameConstants::IP_SERVICE, &GameConstants::IP_CHAT,
                               &GameConstants::IP_BOSS, &GameConstants::IP_ARENA}) {
    *address = values.GetString("realtime_host") + "/websocket";
  }
  ApplyHosts(Environment);
}

void AppSettings::ApplyHosts(ServerGame environment) {
  const JsonMap sets = Values.GetDictionary("hosts");
  JsonMap hosts = sets.GetDictionary(EnvironmentName(environment));
  if (!hosts) hosts = sets.GetDictionary(EnvironmentName(ServerGame::ProductGlobal));
  UrlConstant::URL_ASSET = hosts.GetString("url_asset");
  UrlConstant::URL_HOST_HTTP = hosts.GetString("url_host_http");
  UrlConstant::URL_API_HTTP = hosts.GetString("url_api");
  UrlConstant::URL_HOST = hosts.GetString("url_host");
}

std::string AppSettings::EnvironmentName(ServerGame environment) {
  // A negative value becomes a huge index, so it too fails the range test and comes out as its
  // number.
  const auto number = static_cast<size_t>(environment);
  return number < kEnvironmentNames.size() ? kEnvironmentNames[number] : std::to_string(static_cast<int>(environment));
}

std::optional<ServerGame> AppSettings::ParseEnvironment(std::string_view name) {
  // The match is exact, case included: "dev" gives nothing.
  for (size_t number = 0; number < kEnvironmentNames.size(); ++number) {
    if (name == kEnvironmentNames[number]) return static_cast<ServerGame>(number);
  }
  return std::nullopt;
}

}  // namespace vorn
