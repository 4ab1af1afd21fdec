/*
 * Reads one timed boost and tells whether it is running now, by handing GameStatic::SERVER_TIME to
 * the overload that compares both ends.
 */
#include "core/config/pet_boost_model.h"

#include "core/constants/server_key.h"
#include "core/game_static.h"

namespace vorn {

PetBoostModel::PetBoostModel(const JsonMap& data)
    : PetId(data.GetInt(ServerKey::PET_ID)),
      Boost(data.GetInt(ServerKey::BOOST)),
      GameBoost(data.GetFloat(ServerKey::GAME_BOOST)),
      StartTime(data.GetLong(ServerKey::START_TIME)),
      ExpiredTime(data.GetLong(ServerKey::EXPIRED_TIME)),
      BgName(data.GetString(ServerKey::BG)) {
  // A multiplier of 0 would wipe out whatever it is applied to; 1 leaves it unchanged.
  if (GameBoost == 0) GameBoost = 1;
}

bool PetBoostModel::ApproveBoost() const { return ApproveBoost(GameStatic::SERVER_TIME); }

}  // namespace vorn
