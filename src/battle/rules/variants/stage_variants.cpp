/*
 * Sets up five single-player modes, each from its own record in Context.Opponent. Every
 * initUserData reads the record, sets the turn limit, then adds the player and the boss, in that
 * order. What the end of the battle must report is kept in members, and addModeKeys writes it into
 * the result. The record for the chosen mode must be present before set-up, as it is dereferenced
 * at once.
 */
#include "battle/rules/variants/stage_variants.h"

#include <algorithm>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "core/config/boss_models.h"
#include "core/opponents/data_hunt_guardian.h"
#include "core/opponents/data_new_pet_event.h"

namespace vorn {
namespace {

constexpr int kDefaultTurnLimit = 30;

// A limit of 0 or less means that the record sets none: 0 gives 30, while 12 stays 12. The tower
// and the new-pet event use this; the other modes take the record's limit as it stands.
int limitOrDefault(const BossStats& boss) { return boss.LimitTurn >= 1 ? boss.LimitTurn : kDefaultTurnLimit; }

}  // namespace

ServerGameLogicTower::ServerGameLogicTower(BattleContext context)
    : ServerGameLogicSolo(std::move(context), {.takesBoosts = true}) {}

void ServerGameLogicTower::initUserData(const ParamInitGame& paramInitGame) {
  const TowerModel& floor = *Context.Opponent.Tower;
  // Kept because addModeKeys has to name the floor when the battle ends.
  currentFloor = floor.Floor;
  resetSides(limitOrDefault(floor));
  addPlayer(paramInitGame);
  addBoss(MakeShared<ServerUserData>(*this, floor), floor, floor.Guardian);
}

void ServerGameLogicTower::addModeKeys(const RealtimeObject& dataEndGame) const {
  dataEndGame.PutInt(Wire::FLOOR, currentFloor);
}

// Its fighters appear in the battle log without a name, and a failure in the computer's turn
// doesn't stop the battle.
ServerGameLogicAcientTreasure::ServerGameLogicAcientTreasure(BattleContext context)
    : ServerGameLogicSolo(std::move(context),
                          {.takesBoosts = true, .guardsBossTurn = true, .logsFighterNames = false}) {}

void ServerGameLogicAcientTreasure::initUserData(const ParamInitGame& paramInitGame) {
  const AcientTreasureBossModel& stage = *Context.Opponent.AcientTreasure;
  branch = stage.Branch;
  node = stage.Node;
  resetSides(stage.LimitTurn);
  addPlayer(paramInitGame);
  addBoss(MakeShared<ServerUserData>(*this, stage), stage, stage.Guardian);
}

void ServerGameLogicAcientTreasure::addModeKeys(const RealtimeObject& dataEndGame) const {
  dataEndGame.PutInt(Wire::NODE, node).PutString(Wire::BRANCH, branch);
}

ServerGameLogicHuntGuardian::ServerGameLogicHuntGuardian(BattleContext context)
    : ServerGameLogicSolo(std::move(context), {.guardsBossTurn = true, .logsBareName = true}) {}

void ServerGameLogicHuntGuardian::initUserData(const ParamInitGame& paramInitGame) {
  // The whole record is held, not just a number, because its level, id and skill turns are read
  // again after the set-up.
  currentDataHuntGuardian = Context.Opponent.HuntGuardian;
  const DataHuntGuardian& guardian = *currentDataHuntGuardian;
  resetSides(guardian.LimitTurn);
  addPlayer(paramInitGame);
  // The guardian is itself the boss here, so no further guardian goes with it.
  addBoss(MakeShared<ServerUserData>(*this, guardian), guardian, {});
}

// Sends the current and the highest value as the same number, both from the record.
void ServerGameLogicHuntGuardian::addValueToResponse(const RealtimeObject& response) {
  const int turnSkill = currentDataHuntGuardian->TurnSkill;
  response.PutInt(Property::TURN_SKILL, turnSkill).PutInt("max_turn_skill", turnSkill);
}

/// "hp" is the damage dealt, at most what the guardian had. Both ends of it pass through single precision.
void ServerGameLogicHuntGuardian::addModeKeys(const RealtimeObject& dataEndGame) const {
  // With 5000 at the start, 1200 left reports 3800, and -300 left counts as 0 and reports 5000.
  // Single precision holds whole numbers exactly up to 16,777,216; beyond that the ends may be
  // rounded, so a change of type here would change reported damage.
  const float remaining = std::max<int64_t>(bossData->Hp, 0);
  dataEndGame.PutInt(Wire::GUARDIAN_ID, currentDataHuntGuardian->GuardianId);
  dataEndGame.PutInt(Wire::LEVEL, currentDataHuntGuardian->Level);
  dataEndGame.PutLong(Wire::HP, TruncToLong(bossData->StartingHp()) - TruncToLong(remaining));
}

ServerGameLogicNewPetEvent::ServerGameLogicNewPetEvent(BattleContext context)
    : ServerGameLogicSolo(std::move(context), {}) {}

void ServerGameLogicNewPetEvent::initUserData(const ParamInitGame& paramInitGame) {
  const DataNewPetEvent& stage = *Context.Opponent.NewPetEvent;
  currentNode = stage.Node;
  resetSides(limitOrDefault(stage));
  const auto player = MakeShared<ServerUserData>(*this);
  // The cap must be on the fighter before addPlayer, which completes it.
  player->MaxStar = stage.LimitStar;
  addPlayer(paramInitGame, player);
  addBoss(MakeShared<ServerUserData>(*this, stage), stage, stage.Guardian);
}

void ServerGameLogicNewPetEvent::addModeKeys(const RealtimeObject& dataEndGame) const {
  dataEndGame.PutInt(Wire::NODE, currentNode);
}

ServerGameLogicWorldBoss::ServerGameLogicWorldBoss(BattleContext context)
    : ServerGameLogicSolo(std::move(context), {}) {}

void ServerGameLogicWorldBoss::initUserData(const ParamInitGame& paramInitGame) {
  const WorldBossModel& boss = *Context.Opponent.WorldBoss;
  currentNode = boss.Node;
  resetSides(boss.LimitTurn);
  addPlayer(paramInitGame);
  addBoss(MakeShared<ServerUserData>(*this, boss), boss, boss.Guardian);
}

// Turn changes with the boss as attacker use up none of the limit. The attacker is looked at
// before the basic rules run, and those are called directly so that the version in
// ServerGameLogicSolo doesn't count as well.
void ServerGameLogicWorldBoss::logicChangeTurn(const RealtimeObject& response) {
  if (UserAttack->IsOnTeamA()) countTurnLimit(response);
  ServerGameLogicBasic::logicChangeTurn(response);
}

// Does nothing while the boss attacks, so this step of the basic rules is the player's alone.
void ServerGameLogicWorldBoss::checkProcessX2Piece(const RealtimeObject& response) {
  if (UserAttack->IsOnTeamA()) ServerGameLogicBasic::checkProcessX2Piece(response);
}

/// Damage beyond the boss's last hit point counts too.
void ServerGameLogicWorldBoss::addModeKeys(const RealtimeObject& dataEndGame) const {
  // No floor at zero, unlike the guardian hunt: 5000 at the start and -300 at the end report 5300.
  dataEndGame.PutInt(Wire::NODE, currentNode).PutLong(Wire::HP, TruncToLong(bossData->StartingHp()) - bossData->Hp);
}

}  // namespace vorn
