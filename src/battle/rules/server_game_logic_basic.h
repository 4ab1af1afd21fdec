#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/battle_context.h"
#include "battle/rules/board/board_grid.h"
#include "core/realtime_object.h"
#include "engine/base/action.h"

namespace vorn {

struct ServerDataEffect;
class ServerGameBoard;
class ServerUserData;

/// The battle server of one battle. It owns the board, the fighters and the turn order, takes the commands of the
/// battle protocol and answers each, at most once, before the call returns. A mode's variant supplies the two sides,
/// the turn limit, the computer's turn and the end record.
class ServerGameLogicBasic {
 public:
  using Listener = Action<const std::string&, const RealtimeObject&>;
  using Fighters = std::vector<Shared<ServerUserData>>;

  static constexpr int MAX_TIME_TURN = 14;
  static constexpr int MAX_LIMIT_ANGRY_IN_TURN = 99999999;
  /// The attack type of pieces, guardians and timed effects.
  static constexpr int kPlainAttack = -1;

  /// For the realtime layer, when any connection is lost. Whoever hosts a battle on the device installs it.
  static inline Action<> OnHandleUserDisconnect;

  explicit ServerGameLogicBasic(BattleContext context);
  ServerGameLogicBasic(const ServerGameLogicBasic&) = delete;
  virtual ~ServerGameLogicBasic();

  void AddEventListener(const Listener& handleAction) { HandleResponse += handleAction; }
  /// Ignores a command that it does not serve, and all but "InitGame" until the battle has started.
  virtual void HandleClientRequest(const std::string& cmd, const RealtimeObject& param);
  /// The player leaves and loses.
  void ExitGame();
  /// The player skips the battle and the boss falls.
  void AutoWin();
  void onHandleUserDisconnect();

  /// Fires in place of the "InitGame" reply when the two sides could not be built.
  Action<> OnSetUpFailed;

  // What the board, the fighters, their effects and their skills ask of the battle.

  bool HasStarted() const { return started; }
  /// Counted over both sides' turns, from 1.
  int CurrentTurn() const { return maxLimitTurn - remainTurn + 1; }
  /// During the guided first battle nothing misses and no chance comes true.
  bool IsGuided() const;
  Shared<ServerUserData> GetServerUserData(std::string_view name) const;
  RealtimeArray GetListUserInfoPoint(bool isInitGame) const;
  /// Hands out each effect's one-time values, so the order of the calls is part of the protocol.
  RealtimeObject getStatusAllUser();
  /// What the hit-point, mana and rage pieces of one step will give the attacker.
  RealtimeObject ParseDataPerStep(const PieceCounts& piecesInTurn);

  /// The damage of one attack before critical hits, misses and the defender's reductions.
  float DealDamageOneTurn(const ServerUserData& attacker, const ServerUserData& defender, int petId, bool trueDamage,
                          float bonusArmorPenetration, int attackType) const;
  static float DealDamgeBuffOneTurn(const ServerUserData& source, int petId);
  /// Rolls a percentage. A number is drawn whatever the percentage.
  bool trueRandom(float percent) const;
  bool checkCriticalDamageUserAttack(const ServerUserData& fighter, int petId) const;
  bool rollHit() const;
  /// What the defender's THUY_NGUC adds to a hit of the attacker.
  struct PrisonPenalty {
    int damage = 0;
    int mana = 0;
  };
  std::optional<PrisonPenalty> getPrisonPenalty() const;
  /// Holds a fallen fighter, or with the flag one who is about to fall, at 1 hit point if it is undying.
  static void CheckSkillBatDiet(const RealtimeObject& result, ServerUserData& fighter, bool ignorePositiveHp = false);
  void checkBothUndying(const RealtimeObject& result);

  /// The winning team, or "". When both fall at once the attacker's team wins.
  std::string CheckEndGame();
  /// Writes the end of the battle into the reply object that reports it.
  virtual void HandleEndGame(const RealtimeObject& infoReturn, const std::string& teamWin);
  /// CheckEndGame, and HandleEndGame when there is a winner.
  std::string endIfDecided(const RealtimeObject& infoReturn);

  BattleContext Context;
  std::unique_ptr<ServerGameBoard> serverGameBoard;
  /// In joining order.
  Fighters ListUserInGame;
  Fighters ListTeamA;
  Fighters ListTeamB;
  Shared<ServerUserData> UserAttack;
  Shared<ServerUserData> UserDefend;
  bool IsEndGame = false;
  /// The double pieces have appeared.
  bool HaveX2 = false;

 protected:
  virtual void InitGame(const RealtimeObject& param) = 0;
  /// Adds a mode's keys to the "InitGame" reply.
  virtual void addValueToResponse(const RealtimeObject& response) {}
  virtual void ChangeTurnHandler();
  /// The start of a turn.
  virtual void logicChangeTurn(const RealtimeObject& response);
  virtual void checkProcessX2Piece(const RealtimeObject& response);
  /// Runs last in a change of turn, to play the computer's side.
  virtual void actionChangeTurn(const RealtimeObject& response) {}

  void ServerResponse(const std::string& cmd, const RealtimeObject& response) const { HandleResponse(cmd, response); }
  /// Forgets the fighters. A limit of 0 or less is none.
  void resetSides(int turnLimit);
  /// Throws std::invalid_argument for a name that is taken.
  void addFighter(const Shared<ServerUserData>& fighter, const std::string& team);
  /// Gives team A the first turn and sends the "InitGame" reply.
  void startGame();
  void leaveGame(ServerUserData& fighter);

  void beginTurn();
  void checkLogicEffectUser(const RealtimeObject& response);
  void reshuffleDeadBoard(const RealtimeObject& response);
  void StopTimerChangeTurn();
  void PlayTimerChangeTurn();

  void SwapPieceHandler(const RealtimeObject& param);
  void ActiveSkillHandler(const RealtimeObject& param);
  void countSwap();
  /// The waves of the attacker's swap, each step with its preview.
  RealtimeArray playSwap(int row1, int col1, int row2, int col2);
  /// Applies what the swap removed: gains, attacks, skills and the guardian.
  RealtimeObject DealResultPieceOneTurn();
  /// Writes "counter_attack" when the defender strikes back.
  void answerWithCounterAttacks(const RealtimeObject& response);

  int maxLimitTurn = 0;
  int remainTurn = 0;
  bool checkLimitTurn = false;

  // The battle log.
  RealtimeArray listTurn;
  int countSwapA = 0;
  int countSwapB = 0;
  int countPieceA = 0;
  int countPieceB = 0;
  float startTime = 0;

 private:
  struct FiredSkills {
    bool mana = false;
    bool ultimate = false;
    bool summon = false;
  };

  void SetTurn();
  Shared<ServerUserData> getRandomDefend(const Fighters& teamDefend) const;
  void resetInTurn();
  void onTimerTurn();
  void completeSkillHandler();
  void showHelpClientHandler(const RealtimeObject& param);
  void replyWithOutcome(const std::string& cmd);
  void putSwapSummary(const RealtimeObject& result) const;

  void activePieceHitPoint(const RealtimeObject& result, int count, bool preview);
  void activePieceMana(const RealtimeObject& result, int count, bool preview);
  void activePieceAngry(const RealtimeObject& result, int count, bool preview);
  void activePieceShoot(const RealtimeObject& result, int count);
  void activePieceBeat(const RealtimeObject& result, int count);
  int takePieces(int count, bool preview);
  int CheckEffectSkillWithPiece(int amount, int baseType, bool preview, const RealtimeObject& result);
  void stackPieces(int effectId, int pieces, ServerUserData& target);
  struct PieceAttack;
  PieceAttack preparePieceAttack(int pieces, int skillType);
  void dealPieceAttack(PieceAttack& attack, const char* action);
  void activeCounterAttack(const RealtimeObject& result);
  RealtimeObject strikeBack(int effectId, const ServerDataEffect& effect);

  FiredSkills activeSkillInTurn(const RealtimeObject& result);
  void activeSkillLogic(int skillId, const RealtimeObject& param, const RealtimeObject& response);
  void activeSimpleSkill(const RealtimeObject& param, const RealtimeObject& response);
  void answerFiredSkills(FiredSkills fired);
  void checkChucPhucAttachLinhDiep();
  void activeSkillGuardian(const RealtimeObject& result);

  Listener HandleResponse;
  bool started = false;
  bool checkAutoWin = false;
  bool enableX2 = false;
  /// The team that attacks next: 1 is A, 2 is B.
  int checkTurn = 1;
  size_t localPosA = 0;
  size_t localPosB = 0;

  bool isTimerPlaying = false;
  bool isShowHelp = false;
  /// The countdown was running when the help opened.
  bool lastTimerPlaying = false;

  // Sums of the turn: rage given, rage previewed, and hit points previewed, which are what the attacker really gains.
  int checkAngryInTurn = 0;
  int checkAngryInTurnFake = 0;
  int64_t checkTrueHpInTurn = 0;

  /// The last "list_user_status", handed out again while every fighter's snapshot stays the same.
  RealtimeObject lastStatus;
};

}  // namespace vorn
