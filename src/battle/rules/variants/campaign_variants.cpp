/*
 * Sets up the battles whose boss and turn limit come from a campaign stage, which is looked up by
 * difficulty, map and node. The solo base drives both modes: it calls initUserData while the
 * battle is prepared and reportFailedSetUp if that throws. The plain stage mode keeps the three
 * numbers for the result. The tutorial lends a configured team, replaces the usual start of a turn
 * with its own, and stops the countdown after the set-up and after every change of turn.
 */
#include "battle/rules/variants/campaign_variants.h"

#include "battle/rules/board/server_game_board_tutorial.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "core/config/campaign_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"

namespace vorn {
namespace {

// The lessons in which first the player and then the boss summons a pet.
constexpr int kPlayerSummonStep = 800;
constexpr int kPlayerSummonRage = 200;
constexpr int kBossSummonStep = 900;
constexpr int kBossSummonRage = 2000;

Shared<CampaignModel> stageOf(const ParamInitGame& request) {
  return GameUtilities::GetCampaignModel(request.MapDiff, request.MapId, request.Node);
}

void reportStageError(const BattleContext& context, const std::string& event, const std::exception& error,
                      const ParamInitGame& request) {
  if (!context.LogEvent) return;
  // The stage is looked up again because its absence may be the very error; it is then logged with
  // boss id 0 and as "null".
  const Shared<CampaignModel> stage = stageOf(request);
  context.LogEvent(event, {{"GameStatic.ConfigCampaignModel", std::ssize(GameStatic::ConfigCampaignModel)},
                           {"GameStatic.ConfigPetModel", std::ssize(GameStatic::ConfigPetModel)},
                           {Wire::DATA, GameExtension::ExceptionToLog(error)},
                           {Property::BOSS_ID, stage ? stage->BossId : 0},
                           {Wire::PET_ID, request.PetId},
                           {"_mapDiff", request.MapDiff},
                           {"_node", request.Node},
                           {"_mapId", request.MapId},
                           {"campiagn_model", stage ? "not_null" : "null"}});
}

}  // namespace

// An exception in the boss's turn is logged instead of ending the call, and the boss's bare name
// joins the turn log at each counted swap.
ServerGameLogicBoss::ServerGameLogicBoss(BattleContext context)
    : ServerGameLogicSolo(std::move(context),
                          {.guardsBossTurn = true, .logsBareName = true, .logsFighterNames = false}) {}

void ServerGameLogicBoss::initUserData(const ParamInitGame& paramInitGame) {
  // Kept as members because addModeKeys needs them when the battle ends, long after the request
  // has been handled.
  mapDiff = paramInitGame.MapDiff;
  mapId = paramInitGame.MapId;
  node = paramInitGame.Node;
  const CampaignModel& stage = *stageOf(paramInitGame);
  resetSides(stage.LimitTurn);
  addPlayer(paramInitGame);
  addBoss(MakeShared<ServerUserData>(*this, stage), stage, stage.Guardian);
}

void ServerGameLogicBoss::addModeKeys(const RealtimeObject& dataEndGame) const {
  dataEndGame.PutInt(Wire::NODE, node).PutInt(Wire::MAP_ID, mapId).PutInt(Wire::MAP_DIFF, mapDiff);
}

void ServerGameLogicBoss::reportFailedSetUp(const std::exception& error, const ParamInitGame& paramInitGame) const {
  reportStageError(Context, "initUserData_boss_error", error, paramInitGame);
}

// Being scripted switches off counter-attacks and trims the final log, and makes the computer look
// for a move even at an IQ of 0.
ServerGameLogicTutorial::ServerGameLogicTutorial(BattleContext context)
    : ServerGameLogicSolo(std::move(context), {.logsFighterNames = false, .isScripted = true}) {}

void ServerGameLogicTutorial::InitGame(const RealtimeObject& param) {
  ServerGameLogicSolo::InitGame(param);
  StopTimerChangeTurn();
}

std::unique_ptr<ServerGameBoard> ServerGameLogicTutorial::createBoard() {
  return std::make_unique<ServerGameBoardTutorial>(*this);
}

JsonMap ServerGameLogicTutorial::readLineUp(const RealtimeObject& param) const {
  const JsonMap lineUp = JsonMap::New();
  for (const auto& [slot, value] : GameConfig::TutorialConfig().GetDictionary("user_pet")) {
    // Copied before the id is added, since writing to the entry itself would alter the shared
    // configuration for later battles.
    const JsonMap pet = value.AsMap().ShallowCopy();
    lineUp.Set(slot, pet.Set(Wire::PET_ID, pet.GetInt(Wire::ID)));
  }
  addOwnedGuardian(lineUp, param.GetInt(Wire::GUARDIAN).Value());
  return lineUp;
}

void ServerGameLogicTutorial::initUserData(const ParamInitGame& paramInitGame) {
  const CampaignModel& stage = *stageOf(paramInitGame);
  resetSides(stage.LimitTurn);
  const auto player = MakeShared<ServerUserData>(*this);
  // The fixed stats are filled in, keyed by pet id, before addPlayer, because that call runs
  // InitData on the fighter.
  for (const auto& [slot, pet] : paramInitGame.DicPetSupport) {
    player->DataConstTutorial[pet.AsMap().GetInt(Wire::ID).Value()] = pet.AsMap();
  }
  addPlayer(paramInitGame, player);
  addBoss(MakeShared<ServerUserData>(*this, stage), stage, {});
}

void ServerGameLogicTutorial::reportFailedSetUp(const std::exception& error, const ParamInitGame& paramInitGame) const {
  reportStageError(Context, "initUserData_tutorial_error", error, paramInitGame);
}

// Does not call the solo version, so it must count the turn limit itself. The regular rage bonus
// and the doubled pieces are left out; rage comes from the lesson, with 2000 for the boss at step
// 900 and 200 for the player at step 800.
void ServerGameLogicTutorial::logicChangeTurn(const RealtimeObject& response) {
  countTurnLimit(response);
  beginTurn();
  const int step = Context.TutorialStep();
  if (step == kBossSummonStep && UserAttack == bossData) UserAttack->UpdateAngry(kBossSummonRage);
  if (step == kPlayerSummonStep && UserAttack != bossData) UserAttack->UpdateAngry(kPlayerSummonRage);
  UserAttack->UpdateCooldown();
  checkLogicEffectUser(response);
  reshuffleDeadBoard(response);
}

// beginTurn has just started a countdown, and on the player's turn the solo version returns
// without touching it, so it is stopped here.
void ServerGameLogicTutorial::actionChangeTurn(const RealtimeObject& response) {
  ServerGameLogicSolo::actionChangeTurn(response);
  StopTimerChangeTurn();
}

}  // namespace vorn
