/*
 * Copies the player's difficulty, map and node from a server answer into UserInfo, unless a new
 * map is to be unlocked first.
 */
#include "campaign/battle/campaign_progress.h"

#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/player/user_info.h"

namespace vorn {

void MoveCampaignProgress(const JsonMap& data) {
  const int mapDiff = data.GetInt(ServerKey::MAP_DIFF).Value();
  const int mapId = data.GetInt(ServerKey::MAP_ID).Value();
  // From difficulty 1, map 3, an answer of map 4 stops here and leaves UserInfo unchanged;
  // difficulty 2, map 1 is copied.
  if (mapDiff == UserInfo::CurrentMapDiff && mapId != UserInfo::CurrentMapId) {
    GameStatic::NewMapUnlock = mapId;
    return;
  }
  UserInfo::CurrentMapDiff = mapDiff;
  UserInfo::CurrentMapId = mapId;
  UserInfo::CurrentNode = data.GetInt(ServerKey::NODE).Value();
}

}  // namespace vorn
