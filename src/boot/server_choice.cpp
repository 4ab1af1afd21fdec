/*
 * Remembers the player's region and server, and picks the server to offer from a region's list.
 * Remember writes two settings: the last region, and that region's own last server, which
 * Preferred later looks for. StoreServerList fills the shared store of server lists by region.
 */
#include "boot/server_choice.h"

#include "boot/start_up/start_up_step.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"

namespace vorn {
namespace {

std::string regionSetting() { return std::string(PrefsConstant::LAST_REGION) + "_" + EnvironmentName(); }

std::string serverSetting(int region) { return PrefsConstant::LAST_SERVER_BY_REGION + std::to_string(region); }

}  // namespace

int ServerChoice::LastRegion() { return GameUtilities::GetIntPref(regionSetting(), false); }

int ServerChoice::LastServer(int region) { return GameUtilities::GetIntPref(serverSetting(region), kNoServer, false); }

// After Remember(2, 17) and Remember(3, 40) the last region is 3, while LastServer(2) still gives
// 17.
void ServerChoice::Remember(int region, int server) {
  GameUtilities::SaveDataPref(regionSetting(), region, false);
  GameUtilities::SaveDataPref(serverSetting(region), server, false);
}

JsonMap ServerChoice::Preferred(int region, const JsonList& servers) {
  const int remembered = LastServer(region);
  JsonMap newest;
  for (const JsonMap& server : servers.Maps()) {
    // The remembered server wins at once, however new the others are.
    if (server.GetInt("server_id") == remembered) return server;
    // The strict comparison keeps the earlier of two equals: for "new" values 1, 2, 2 the second
    // server is chosen.
    if (!newest || server.GetInt("new") > newest.GetInt("new")) newest = server;
  }
  return newest;
}

JsonMap ServerChoice::StoreServerList(const std::string& answer) {
  const JsonMap envelope = GameExtension::TryToDictionary(answer);
  const JsonMap data = envelope.GetDictionary("data");
  // A refused answer returns before the store is touched, so a list kept earlier for that region
  // stays.
  if (envelope.GetInt("code") != 1 || !data) return {};
  GameStatic::DictionaryResultAllRegion[data.GetInt("key").Value()] = data;
  return data;
}

}  // namespace vorn
