/*
 * Decides which regions the player is offered, copies a region's addresses into UrlConstant, and
 * looks up server names and short forms. The offer depends on the environment and on how this
 * build compares with the store version. Server lookups read the stored answer for
 * GameStatic::CURRENT_REGION, so that answer and the current region must be set before names can
 * be found.
 */
#include "core/utilities/regions.h"

#include "core/app_settings.h"
#include "core/constants/server_key.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/utilities/collections.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"

namespace vorn::GameUtilities {
namespace {

// The environment is tested first, so the version matters only in production. There, CheckVersion
// 12 against StoreVersion 11 offers region 999998 alone; with equal versions, every region but the
// two special ones is offered.
bool isOffered(int region) {
  if (!IsServerProduct()) return region == kTestRegion;
  if (AppSettings::CheckVersion > GameStatic::StoreVersion) return region == kReviewRegion;
  return region != kTestRegion && region != kReviewRegion;
}

// With USE_URL_BK set, "url_api" is read from "url_api_bk" first. An empty backup falls back to
// the main address.
std::string addressOrBackup(const JsonMap& region, const std::string& key) {
  const std::string backup = GameStatic::USE_URL_BK ? region.GetString(key + "_bk") : "";
  return backup.empty() ? region.GetString(key) : backup;
}

JsonMap findServer(int serverId) {
  const JsonMap answer = GameExtension::Get(GameStatic::DictionaryResultAllRegion, GameStatic::CURRENT_REGION);
  for (const JsonMap& server : answer.GetList(ServerKey::SERVER).Maps()) {
    if (server.GetInt(ServerKey::SERVER_ID) == serverId) return server;
  }
  return {};
}

}  // namespace

// The result refers to the shared listRegion, which the next call clears and refills. Copy it to
// keep it, and do not call this again while iterating over it.
const std::vector<JsonMap>& GetListRegion() {
  listRegion.clear();
  for (const JsonMap& region : GameStatic::ListRegionConfig) {
    if (isOffered(region.GetInt(ServerKey::KEY).Value())) listRegion.push_back(region);
  }
  return listRegion;
}

JsonMap GetRegionByKey(int region) {
  JsonMap last;
  for (const JsonMap& record : GameStatic::ListRegionConfig) {
    if (record.GetInt(ServerKey::KEY) == region) last = record;
  }
  return last;
}

// Falls back to the English name when the device language has none.
std::string GetRegionName(const JsonMap& bestRegion) {
  const JsonMap names = bestRegion.GetDictionary(ServerKey::NAME);
  const std::string name = names.GetString(AppSettings::DeviceLanguage);
  return name.empty() ? names.GetString("en") : name;
}

// Only the asset and API addresses can switch to a backup; the two host addresses are read from
// their main keys alone.
void SetURLByRegion(const JsonMap& bestRegion) {
  UrlConstant::URL_ASSET = addressOrBackup(bestRegion, "url_asset");
  UrlConstant::URL_HOST_HTTP = bestRegion.GetString("url_host_http");
  UrlConstant::URL_API_HTTP = addressOrBackup(bestRegion, "url_api");
  UrlConstant::URL_HOST = bestRegion.GetString("url_host");
}

std::string GetServerNameById(int serverId) { return findServer(serverId).GetString(ServerKey::NAME); }
std::string GetShortLeagueByServerId(int serverId) { return findServer(serverId).GetString("short_league"); }
std::string GetShortServerByServerId(int serverId) { return findServer(serverId).GetString("short_server"); }

std::string GetStringServerWithColor(int serverId) {
  return UtilitiesLog::LogColor("00FFFF", "(" + GetServerNameById(serverId) + ")");
}

}  // namespace vorn::GameUtilities
