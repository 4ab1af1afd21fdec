#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace vorn {

/// The environment that a build talks to.
enum class ServerGame { Dev, ServerProduct_1, Dev_KiemDuyet, Tool, DevGlobal, ProductGlobal };

/// The settings file, `config/client.json`: everything that ties the client to one set of servers. The sandbox reads
/// the same file. The start-up may replace the environment, the version and the language while the game runs.
struct AppSettings {
  static inline ServerGame Environment = ServerGame::ProductGlobal;
  /// The version number of this build.
  static inline int CheckVersion = 0;
  static inline int VersionCheckStoreAndroid = 0;
  static inline int VersionCheckStoreIOS = 0;
  static inline std::string DeviceLanguage;
  static inline std::string Passphrase;
  /// Keys the obscured store; the client secret unless "settings_store_key" is given.
  static inline std::string SettingsStoreKey;
  /// The whole file, for its "build" and "services" sections.
  static inline JsonMap Values;

  /// Reads the file, lays the optional second one over it key by key, and applies the result. Throws
  /// std::runtime_error with one line that names the file at fault.
  static void Load(const std::string& path, const std::string& overridePath = "");
  /// Sets the fields above, GameConstants::GAME_KEY, the realtime addresses and the base addresses.
  static void Apply(const JsonMap& values);
  /// The remote configuration that the desktop stands in for: `platform/remote_config.json` under the content root,
  /// with `extra` added and the settings' "remote_config" laid over both, member by member. The sandbox reads the same,
  /// for what the client offers its players from it. Throws std::runtime_error when the file holds no JSON object.
  static JsonMap RemoteConfig(const std::string& contentRoot, const JsonMap& extra = {});
  /// Points UrlConstant at the environment's host set; one without a set of its own uses that of ProductGlobal.
  static void ApplyHosts(ServerGame environment);

  static std::string EnvironmentName(ServerGame environment);
  static std::optional<ServerGame> ParseEnvironment(std::string_view name);
};

}  // namespace vorn
