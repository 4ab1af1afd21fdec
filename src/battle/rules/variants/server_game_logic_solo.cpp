/*
 * Runs a battle of one player against one opponent that the computer plays. InitGame builds the
 * board, reads the line-up, adds both fighters and starts; derived modes replace single steps of
 * this and adjust the rest through ModeRules. At each change of turn the limit is counted first,
 * and if the new attacker is bossData its whole move is played at once and written into the same
 * response. When a side wins or the turns run out, HandleEndGame adds the battle's log to the
 * response before the base finishes.
 */
#include "battle/rules/variants/server_game_logic_solo.h"

#include <algorithm>
#include <stdexcept>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/turn/computer_opponent.h"
#include "core/config/boss_stats.h"
#include "core/config/guardian_model.h"
#include "core/config/pet_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"

namespace vorn {
namespace {

/// The level at which the computer plays another player's stored team.
constexpr int kStoredTeamIq = 5;

/// The record of a pet or guardian of the collection; absent when there is none.
template <class Owned>
JsonMap snapshotOf(const std::vector<Shared<Owned>>& collection, int id) {
  const auto owned =
      std::find_if(collection.begin(), collection.end(), [&](const auto& item) { return item->Id == id; });
  return owned == collection.end() ? JsonMap() : (*owned)->ToDictionary();
}

template <class Owned>
void fillSlot(const JsonMap& lineUp, std::string_view slot, const std::vector<Shared<Owned>>& collection, int id,
              const BattleContext& context) {
  // An id of 0 or less means that nothing was picked and passes silently. An id the player does
  // not own is logged and its slot left out, so the battle goes on with a smaller team.
  if (id <= 0) return;
  if (const JsonMap record = snapshotOf(collection, id)) {
    lineUp.Set(slot, record);
  } else {
    context.Trace(LogLevel::Warning, "The player does not own {} for the slot {}", id, slot);
  }
}

// A key other than these two maps to an empty name, yet its bonus stays in the list under the
// original key.
std::string convertKeyToGameKey(const std::string& key) {
  if (key == Property::BONUS_HP) return Property::HP;
  return key == Property::BONUS_DAMAGE ? Property::DAMAGE : "";
}

/// Of a key that is named twice, the first counts.
std::vector<ParamInitGame::DataBonusValue> parseDataBonusValue(const RealtimeArray& listBonus) {
  std::vector<ParamInitGame::DataBonusValue> items;
  for (const RealtimeObject& bonus : listBonus.Objects()) {
    const std::string key = bonus.GetString(Wire::KEY);
    if (std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.Key == key; })) continue;
    items.push_back({key, convertKeyToGameKey(key), bonus.GetFloat(Param::VALUE)});
  }
  return items;
}

}  // namespace

ServerGameLogicSolo::ServerGameLogicSolo(BattleContext context, ModeRules rules)
    : ServerGameLogicBasic(std::move(context)), rules(rules) {}

// Ignores a name that is not in the battle, and a departure before the start or after the end.
void ServerGameLogicSolo::Leave(const std::string& userName) {
  const Shared<ServerUserData> fighter = GetServerUserData(userName);
  if (HasStarted() && !IsEndGame && fighter) leaveGame(*fighter);
}

std::unique_ptr<ServerGameBoard> ServerGameLogicSolo::createBoard() { return std::make_unique<ServerGameBoard>(*this); }

// The board is made before the fighters. It comes from a virtual call made here and not in the
// constructor, where a derived mode's override would not yet apply.
void ServerGameLogicSolo::InitGame(const RealtimeObject& param) {
  serverGameBoard = createBoard();
  serverGameBoard->InitBoard();
  ParamInitGame paramInitGame{.MapDiff = param.GetInt(Wire::MAP_DIFF).Value(),
                              .MapId = param.GetInt(Wire::MAP_ID).Value(),
                              .Node = param.GetInt(Wire::NODE).Value(),
                              .PetId = param.GetInt(Wire::PET_ID).Value()};
  if (rules.takesBoosts) paramInitGame.DicBoostFromItem = parseDataBonusValue(param.GetArray(Wire::BOOST));
  // Only the line-up and the fighters are guarded; an exception from the board or from startGame
  // goes on to the caller.
  try {
    paramInitGame.DicPetSupport = readLineUp(param);
    initUserData(paramInitGame);
  } catch (const std::exception& error) {
    // Resets what a half-finished set-up left behind before the failure is reported, and startGame
    // is then skipped.
    resetSides(0);
    Context.Trace(LogLevel::Error, "The battle cannot start: {}", error.what());
    reportFailedSetUp(error, paramInitGame);
    return OnSetUpFailed();
  }
  startGame();
}

JsonMap ServerGameLogicSolo::readLineUp(const RealtimeObject& param) const {
  const JsonMap lineUp = JsonMap::New();
  fillSlot(lineUp, kMainSlot, Context.Player.Pets, param.GetInt(Wire::PET_ID).Value(), Context);
  for (int slot = 1; slot <= GameStatic::MAX_SLOT_SUPPORT; ++slot) {
    // The request names each slot by prefix and number, while the line-up uses the bare number as
    // its key, such as "1".
    const int petId = param.GetInt(fmt::format("{}_{}", Wire::PET_SUPPORT_SLOT, slot)).Value();
    fillSlot(lineUp, std::to_string(slot), Context.Player.Pets, petId, Context);
  }
  addOwnedGuardian(lineUp, param.GetInt(Wire::GUARDIAN).Value());
  return lineUp;
}

void ServerGameLogicSolo::addOwnedGuardian(const JsonMap& lineUp, int guardianId) const {
  fillSlot(lineUp, kGuardianSlot, Context.Player.Guardians, guardianId, Context);
}

// A mode may pass a fighter it has prepared; otherwise a fresh one is made. Item bonuses are
// handed over before InitData, and a saved standing is applied after it, so that InitData cannot
// overwrite the standing. The names are set before the fighter joins its team.
void ServerGameLogicSolo::addPlayer(const ParamInitGame& paramInitGame, Shared<ServerUserData> player) {
  if (!player) player = MakeShared<ServerUserData>(*this);
  player->ApproveBonusItem(paramInitGame.DicBoostFromItem);
  player->InitData(paramInitGame.PetId, paramInitGame.DicPetSupport);
  if (paramInitGame.Standing) player->StartFrom(paramInitGame.Standing);
  player->UserName = Context.Player.SmartFoxName;
  player->DisplayName = Context.Player.DisplayName;
  addFighter(player, GameConstants::TEAM_A);
}

void ServerGameLogicSolo::initBoss(ServerUserData& boss, const BossStats& record, const JsonMap& guardian) const {
  boss.InitData(record.BossId);
  boss.InitCampaignSupport(record.Support);
  boss.InitGuardianBoss(guardian);
}

// initBoss has to run first, because the name depends on IsGuardian, which is asked of the
// finished fighter. A guardian's model is found by the remainder of the boss id, a pet's by the id
// itself.
void ServerGameLogicSolo::addBoss(const Shared<ServerUserData>& boss, const BossStats& record,
                                  const JsonMap& guardian) {
  initBoss(*boss, record, guardian);
  addOpponent(boss, boss->IsGuardian()
                        ? GameUtilities::GetGuardianModelById(record.BossId % GameConstants::RANGE_ID_GUARDIAN)->Name
                        : GameUtilities::GetPetModelById(record.BossId)->Name);
}

// The opponent has no account name here, so one name serves as both user name and display name.
// Setting bossData is what makes actionChangeTurn play this fighter's turns.
void ServerGameLogicSolo::addOpponent(const Shared<ServerUserData>& opponent, const std::string& name) {
  opponent->UserName = opponent->DisplayName = name;
  addFighter(opponent, GameConstants::TEAM_B);
  bossData = opponent;
}

// Turns of both sides count. Going from 2 to 1 the battle continues; going from 1 to 0 it ends and
// team B wins, so the player loses when time runs out. Without a limit the counter is not even
// lowered.
void ServerGameLogicSolo::countTurnLimit(const RealtimeObject& response) {
  if (!checkLimitTurn || --remainTurn > 0) return;
  IsEndGame = true;
  HandleEndGame(response, GameConstants::TEAM_B);
}

/// The turn starts, and the computer plays it, even when the limit has just ended the battle.
void ServerGameLogicSolo::logicChangeTurn(const RealtimeObject& response) {
  countTurnLimit(response);
  ServerGameLogicBasic::logicChangeTurn(response);
}

// Does nothing on the player's turn. BOSS_ACTION is added only near the end of bossTurnHandler, so
// when a guarded mode catches an earlier exception, the turn change still goes out, but without
// the boss's action.
void ServerGameLogicSolo::actionChangeTurn(const RealtimeObject& response) {
  if (UserAttack != bossData) return;
  try {
    bossTurnHandler(response);
  } catch (const std::exception& error) {
    if (!rules.guardsBossTurn) throw;
    if (Context.InsertLogError)
      Context.InsertLogError(GameExtension::TraceOf(error) + "\n[Data]: " + response.ToJson());
  }
  serverGameBoard->ShowBoard();
}

bool ServerGameLogicSolo::checkBossCanAction() const {
  return UserAttack->CanAction() && UserAttack->Status.CanActionBoard();
}

void ServerGameLogicSolo::bossTurnHandler(const RealtimeObject& resChangeTurn) {
  const RealtimeObject action = RealtimeObject::New();
  // A boss that cannot act skips swapForBoss altogether, so no swap is counted and the countdown
  // is not stopped there.
  const bool haveSwap = checkBossCanAction() && swapForBoss(action);
  const RealtimeObject info = haveSwap ? DealResultPieceOneTurn() : RealtimeObject::New();
  if (!rules.isScripted) answerWithCounterAttacks(action);

  // The outcome is settled before the points and statuses are collected, so they include whatever
  // the counter-attacks and the end of the battle changed.
  info.PutString(Wire::TEAM_WIN, endIfDecided(info));
  info.PutArray(Wire::LIST_USER_INFO_POINT, GetListUserInfoPoint(false));
  const RealtimeObject status = getStatusAllUser();
  action.PutObject(Wire::INFO_RETURN, info).PutObject(Wire::LIST_USER_STATUS, status);
  resChangeTurn.PutObject(Wire::BOSS_ACTION, action);
  listTurn.Add(
      RealtimeObject{{Wire::NAME, UserAttack->UserName}, {Wire::LIST_USER_STATUS, status}, {"have_swap", haveSwap}});
}

/// The swap is counted even when the computer finds none that it likes.
bool ServerGameLogicSolo::swapForBoss(const RealtimeObject& action) {
  // A fighter without computer stats is a stored team and plays at 5. An IQ of 0 makes no move
  // unless the battle is scripted.
  const DataGameAI* stats = UserAttack->GetMainDataGameAI();
  const int iq = stats ? stats->Iq : kStoredTeamIq;
  const MoveList moves = serverGameBoard->GetAllLookForPossibles(ComputerOpponent::DepthFor(iq));
  const ComputerOpponent opponent(Context, *UserAttack, *UserDefend);
  const ServerDataOneCase* move = iq != 0 || rules.isScripted ? opponent.Choose(iq, moves.Moves()) : nullptr;

  // The clock is stopped even when no move was chosen, so from here on the countdown does not end
  // the computer's turn by itself.
  StopTimerChangeTurn();
  countSwap();
  if (rules.logsBareName) listTurn.Add(UserAttack->UserName);
  if (!move) return false;

  action.PutBool(Wire::IS_SWAP, true);
  action.PutInt(Wire::ROW_1, move->Row1).PutInt(Wire::COL_1, move->Col1);
  action.PutInt(Wire::ROW_2, move->Row2).PutInt(Wire::COL_2, move->Col2);
  action.PutArray(Wire::LIST_DATA_PIECE, playSwap(move->Row1, move->Col1, move->Row2, move->Col2));
  return true;
}

RealtimeObject ServerGameLogicSolo::fighterLog(const ServerUserData& fighter) const {
  const RealtimeObject log = RealtimeObject::New();
  if (!rules.isScripted) {
    // A fighter without a guardian gets an empty object, so the key is there in every unscripted
    // log.
    log.PutObject(Wire::GUARDIAN,
                  fighter.userGuardian ? fighter.userGuardian->ToSFSObjectLog() : RealtimeObject::New());
  }
  log.PutObject("data_init", fighter.GetSFSObjectInit()).PutObject("data_damage", fighter.GetSFSObjectDamage());

  const UserPet& mainPet = *fighter.MainUserPet();
  const RealtimeArray supports = RealtimeArray::New();
  for (const ServerUserData::FighterPet& own : fighter.GetDictionUserPet()) {
    // The fighter's pets include the main one, which is logged under its own key and so left out
    // here.
    if (own.pet->Id != mainPet.Id) supports.Add(ServerUserData::ToSFSObjectLog(*own.pet));
  }
  log.PutObject("main_pet", ServerUserData::ToSFSObjectLog(mainPet)).PutArray("support_pet", supports);

  if (rules.logsFighterNames) log.PutString(Wire::NAME, fighter.UserName);
  if (fighter.IsOnTeamA() && !rules.isScripted) log.PutBool("auto_support", fighter.IsAutoSkillSupport);
  return log;
}

/// "list_turn" is the live list: the move that ended the battle joins it after this record is built.
void ServerGameLogicSolo::HandleEndGame(const RealtimeObject& infoReturn, const std::string& teamWin) {
  // Both teams are logged, A before B, as they stand when the battle ends.
  const RealtimeArray users = RealtimeArray::New();
  for (const Fighters* team : {&ListTeamA, &ListTeamB}) {
    for (const auto& fighter : *team) users.Add(fighterLog(*fighter));
  }

  const RealtimeObject log = RealtimeObject::New();
  if (!rules.isScripted) {
    log.PutString("game_version", std::to_string(Context.GameVersion));
    log.PutFloat("value_ultimate", GameConfig::GamePlayLogic().GetFloat("value_ultimate"));
  }
  log.PutArray("list_turn", listTurn).PutArray(Wire::USERS, users);
  log.PutInt("swapA", countSwapA).PutInt("swapB", countSwapB);
  log.PutInt("countPieceA", countPieceA).PutInt("countPieceB", countPieceB);
  log.PutFloat("duration", Context.Clock.Elapsed() - startTime);

  // The result is told from the player's side: 1 when team A wins, 0 for anything else.
  const RealtimeObject dataEndGame{{Wire::LOG_GAME, log}, {Wire::WIN, teamWin == GameConstants::TEAM_A ? 1 : 0}};
  addModeKeys(dataEndGame);
  infoReturn.PutObject(Wire::DATA_END_GAME, dataEndGame);
  // Comes last, so that the base receives infoReturn with the log and the mode's own keys already
  // in it.
  ServerGameLogicBasic::HandleEndGame(infoReturn, teamWin);
}

}  // namespace vorn
