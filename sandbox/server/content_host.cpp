/*
 * Finds the bytes for a content path, or an empty optional when there is no such file. Paths under
 * "asset/" are read straight from stored content. Start-up paths are first cut down to a bare file
 * name, which is then built from tables and text folders or read from storage. HostedFile relies
 * on the caller having asked IsContentPath first.
 */
#include "sandbox/server/content_host.h"

#include "core/encrypt_extension.h"
#include "sandbox/frame/options.h"
#include "sandbox/frame/tables.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr std::string_view kAssets = "asset/";
constexpr std::string_view kStartUpFolder = "StreamingAssets/ver_";
/// Where a developer's tool asks for a start-up file of no particular version.
constexpr std::string_view kUnversionedFolder = "StreamingAssets/";
constexpr std::string_view kOneLanguage = "dir_language_config/language_config_";
constexpr std::string_view kOneSkillDetail = "dir_skill_detail/skill_detail_";

/// Chat comes over a WebSocket and the modes over plain sockets, so that both are in daily use.
JsonMap zoneSettings(const std::string& zone) {
  // Chat gets the HTTP port because a WebSocket begins as an HTTP request there. Note that 0 marks
  // the WebSocket zone and -1 the others.
  const bool webSocket = zone == ZoneName::kChat;
  return {{"host", kLoopback},
          {"port", webSocket ? options.httpPort : options.tcpPort},
          {"zone", zone},
          {"use_ws", webSocket ? 0 : -1}};
}

JsonMap serverConfig() {
  const JsonMap zones;
  for (const char* zone : {ZoneName::kChat, ZoneName::kArena, ZoneName::kArenaSkill, ZoneName::kClubWar,
                           ZoneName::kGuild, ZoneName::kHellGate, ZoneName::kLandWar, ZoneName::kWorldBoss}) {
    zones.Set(zone, zoneSettings(zone));
  }
  const JsonMap servers;
  // Each server lists the same zones, so a server_id of 3 gives the key "zone_3".
  for (const JsonMap& server : TableList("servers").Maps()) servers.Set("zone_" + server.GetString("server_id"), zones);
  return {{"server_game", servers}};
}

JsonMap allLanguages() {
  const JsonMap texts = JsonMap::New();
  for (const std::string& language : ListContent("texts")) {
    // Turns the grouping round: a key "ok" in both texts/en and texts/de becomes one entry "ok"
    // with a text under "en" and another under "de".
    for (const auto& [key, text] : MergedFolder("texts/" + language)) ChildMap(texts, key).Set(language, text);
  }
  return texts;
}

JsonMap oneLanguage(const JsonMap& table, const std::string& language) {
  const JsonMap texts = JsonMap::New();
  for (const auto& [key, byLanguage] : table) {
    // A key without a text in this language is left out, not sent empty.
    if (byLanguage.AsMap().ContainsKey(language)) texts.Set(key, byLanguage.AsMap().Get(language));
  }
  return texts;
}

std::optional<std::string> storedFile(const std::string& name) {
  // A folder with anything in it goes before a single .json file of the same name.
  if (!ListContent("files/" + name).empty()) return StartUpFile(name).ToJson();
  return ReadContent("files/" + name + ".json");
}

std::optional<std::string> startUpFile(const std::string& name) {
  // With nothing stored, the client still gets an answer: an enciphered empty object.
  if (name == "game_config") return EncryptExtension::Encrypt(storedFile(name).value_or("{}"));
  if (name == "server_config" || name == "server_config_test") return serverConfig().ToJson();
  if (name == "language_config") return allLanguages().ToJson();
  // The rest of the name is the language: "dir_language_config/language_config_en" merges the
  // folder "texts/en".
  if (name.starts_with(kOneLanguage)) return MergedFolder("texts/" + name.substr(kOneLanguage.size())).ToJson();
  if (name.starts_with(kOneSkillDetail)) {
    return oneLanguage(StartUpFile("skill_detail"), name.substr(kOneSkillDetail.size())).ToJson();
  }
  // Both platforms get the same.
  if (name.starts_with("GameVersion")) return storedFile("game_version");
  if (name.starts_with("VersionCache")) return storedFile("version_cache");
  return storedFile(name);
}

}  // namespace

bool IsContentPath(const std::string& path) {
  return path.starts_with(kAssets) || path.starts_with(kUnversionedFolder);
}

std::optional<std::string> HostedFile(const std::string& path) {
  if (path.starts_with(kAssets)) return ReadContent(path);
  // The versioned prefix must be tested first, since it begins with the unversioned one.
  if (!path.starts_with(kStartUpFolder)) {
    const std::string name = path.substr(kUnversionedFolder.size());
    // No slash is allowed here, so the "dir_" names can be had only through a version folder.
    return name.find('/') == std::string::npos ? startUpFile(name) : std::nullopt;
  }
  // Every version of the client is served the same files.
  const size_t versionEnd = path.find('/', kStartUpFolder.size());
  if (versionEnd == std::string::npos) return std::nullopt;
  // "StreamingAssets/ver_12/game_config" asks for "game_config"; later slashes stay in the name.
  return startUpFile(path.substr(versionEnd + 1));
}

}  // namespace vorn::sandbox
