#include "core/opponents/data_player_arena.h"

#include "core/constants/server_key.h"

namespace vorn {

DataPlayerArena::DataPlayerArena(const JsonMap& data)
    : BossStats(data),
      IsBoss(data.GetInt(ServerKey::IS_BOSS) == 1),
      LineUp(data.GetDictionary(ServerKey::LINE_UP)),
      UserName(data.GetString(ServerKey::FULL_NAME)),
      UserId(data.GetString(ServerKey::USER_ID)) {
  // The arena's turn limit comes from the game configuration.
  LimitTurn = 0;
}

}  // namespace vorn
