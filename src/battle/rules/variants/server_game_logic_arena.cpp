/*
 * Sets up a battle against the arena record in Context.Opponent, which must be present. A boss
 * record goes through the solo mode's boss set-up, while a stored team is rebuilt from its
 * line-up. Both then join as the opponent under the record's name and user id, and that id is
 * reported with the result.
 */
#include "battle/rules/variants/server_game_logic_arena.h"

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "core/game_config.h"
#include "core/opponents/data_player_arena.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"

namespace vorn {
namespace {

// Stands in only when there is no game data at all.
constexpr int kUnconfiguredTurnLimit = 20;

/// A team that was stored without a main pet promotes its first support pet, in the rival's record itself.
JsonMap findMainPet(const JsonMap& lineUp) {
  if (lineUp.ContainsKey(kMainSlot)) return lineUp.GetDictionary(kMainSlot);
  // The lowest filled slot wins: with only 2 and 3 filled, 2 becomes the main pet. It leaves its
  // old slot, or the pet would be in the team twice.
  for (const char* slot : {"1", "2", "3", "4"}) {
    const JsonMap promoted = lineUp.GetDictionary(slot);
    if (!promoted) continue;
    lineUp.Remove(slot);
    lineUp.Set(kMainSlot, promoted);
    return promoted;
  }
  return {};
}

}  // namespace

ServerGameLogicArena::ServerGameLogicArena(BattleContext context) : ServerGameLogicSolo(std::move(context), {}) {}

JsonMap ServerGameLogicArena::parsePetSupport(const JsonMap& dataLineUp) {
  const JsonMap lineUp = JsonMap::New();
  for (const auto& [slot, value] : dataLineUp) {
    const JsonMap record = value.AsMap();
    lineUp.Set(slot, slot == kGuardianSlot ? UserGuardian(record).ToDictionary() : UserPet(record).ToDictionary());
  }
  return lineUp;
}

void ServerGameLogicArena::initUserData(const ParamInitGame& paramInitGame) {
  const DataPlayerArena& record = *Context.Opponent.Arena;
  const JsonMap gameData = GameConfig::GameData();
  resetSides(gameData ? gameData.GetInt("max_turn_arena").Value() : kUnconfiguredTurnLimit);
  addPlayer(paramInitGame);

  const auto rival = MakeShared<ServerUserData>(*this, record);
  if (record.IsBoss) {
    initBoss(*rival, record, record.Guardian);
  } else {
    // Must come before parsePetSupport, which has to see the line-up after any promotion.
    const JsonMap mainPet = findMainPet(record.LineUp);
    rival->InitData(mainPet.GetInt(Wire::PET_ID).Value(), parsePetSupport(record.LineUp));
    rival->UserLevel = record.Level;
    rival->UserAvatarId = mainPet.GetInt(Wire::AVATAR_ID).Value();
  }
  rival->UserId = record.UserId;
  addOpponent(rival, record.UserName);
}

void ServerGameLogicArena::addModeKeys(const RealtimeObject& dataEndGame) const {
  dataEndGame.PutString(Wire::RIVAL_ID, ListTeamB.empty() ? "" : ListTeamB.back()->UserId);
}

}  // namespace vorn
