#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/battle_state.h"
#include "battle/screen/fighter/user_controller.h"
#include "core/realtime_object.h"
#include "engine/anim/tween.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Bundle;
class Button;
class Canvas;
class ChatEmoGamePlay;
class EffectStatusView;
class FadeGroup;
class GameBoardLogic;
class GuardianCardSlot;
class Image;
class LocalBattleHost;
class NumberImage;
class ServiceHelper;
class SkillController;
class VideoPlayer;

/// The battle screen. It decides nothing: it sends the player's moves to a battle server and replays the answers on the
/// board and the two fighters. A mode derives from it (or from `GameMainRealtime`) and is added to a copy of the
/// template "GameMain", whose parts it finds by name.
class GameMainBasic : public Component, public BattleState, public InertTaps {
 public:
  enum class StateTurn { Receive, Doing, Done };

  /// The board's scale during the rival's turn.
  static constexpr float ScaleBoard = 0.957f;
  /// The seconds of the countdown on display; the server allows a little more.
  static constexpr int MAX_TIME_TURN = 12;
  static constexpr int kNoStarCap = -1;

  /// While a battle waits for its start to be taken, or an online battle is on its way to its end, a request beside it
  /// that fails raises no reload alert over it: the battle needs only its own start, and gives itself up, once, when
  /// that does not come.
  static bool HoldsBackRequestFailures();
  /// A reload ends the battle on its way: the reload's reset has dropped the start that it may still await, which is
  /// withdrawn at the server, and the battle holds back no failure of what the reload asks.
  static void EndBattleUnderWay();

  static inline Action<> OnClickShowHelp;
  static inline Action<> OnClickNextHelp;
  static void DisposeEvent();

  bool IsEndGame = false;
  bool AllowAction = false;
  bool AllowActionBoard = false;
  bool IsTurn = false;
  bool AllowUseSkill = false;
  std::string MyTeam;
  std::vector<Sprite> GamePlayAtlas;
  /// The pool looks for its templates here, and the fighters add their pets' bundles.
  std::vector<Shared<Bundle>> ListAssetBundle;
  Ref<GameBoardLogic> gameBoardLogic;
  Ref<Node> transformCenter;
  Shared<UserController> UserControllerAttack;
  Shared<UserController> UserControllerDefend;
  /// Every fighter, in the server's order.
  std::vector<Shared<UserController>> DicAllUserController;

  /// Empty for an unknown name.
  Shared<UserController> GetUserControllerByName(std::string_view name) const;
  Ref<PetController> GetPetControllerByName(std::string_view name) const;
  int CurrentTurn() const { return currentTurnGame; }
  Ref<Node> GetButtonHelp() const;
  /// Empty in the realtime modes.
  Ref<LocalBattleHost> LocalServer() const { return serverGameLogicBasic; }

  /// The one listener of the battle server.
  void handleReponse(const std::string& cmd, const RealtimeObject& response);
  virtual void SendServerSwapPiece(int firstRow, int firstCol, int secondRow, int secondCol);
  virtual void SendServerActiveSkill(int skillId, const RealtimeObject& param, const Action<>& callback);
  virtual void SendServerChangeTurn(const std::string& stackTrace);
  virtual void SendServerShowHelp(bool isShow);
  virtual void SendServerSetAutoSkill();
  virtual void SendServerCompleteSkill();
  virtual void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                                 const Action<const RealtimeObject&>& callback = {}) {}
  void onChangeAutoSkill();

  bool GetAllowAction() const;
  /// The board and the cards act on a tap only in the player's own turn and while no alert waits.
  std::string_view WhyTapInertBelow(const Node& control) const override;
  bool GetAllowActionBoard() const { return AllowActionBoard && IsTurn; }
  bool GetAllowTurn() const { return IsTurn; }
  bool GetAllowUseSkill() const { return AllowUseSkill; }
  void SetAllowAction(bool allow) { AllowAction = allow; }
  void SetAllowActionBoard(bool allow);
  void SetAllowUseSkill(bool allow) { AllowUseSkill = allow; }
  void HandleUserActionSkill(const Ref<PetSupportExtra>& petSupportExtra, int petId, int skin, int skillId);
  void DestroyHint();
  void UnHintListPiece();
  void stopTimer();
  void resumeTimer();

  void ShowGameCenter();
  void HideGameCenter();
  void SetColorBoard(float r, float g, float b, float a);
  /// Flies a removed piece to the attacker. `checkUsed` counts the step's pieces so far by base type, this one
  /// included: the first of each type brings the step's gains.
  void ShowActionMovingPiece(const Ref<PieceController>& piece, std::span<const int> checkUsed,
                             const RealtimeObject& dataPerStep);
  void ShowActionMovingPiece(const Ref<PieceController>& piece, std::span<const int> checkUsed, int bonusAngry,
                             int bonusMana, int absorbAngry, int absorbMana, int bonusHp);
  /// A floating number at a place in the world; `prefix` is its colour.
  void ShowEffectHitPoint(int64_t point, const UserController* userController, const std::string& prefix, Vec2 position,
                          bool isCrit);
  void ShowEffectKO();
  /// Plays a shield's strike back, and ends the battle if the response names a winner.
  void ShowDataAttackResponse(const RealtimeObject& response, const RealtimeArray& undying);
  /// The same for a status effect's tick, whose strike back the turn's hit points already include.
  void ShowTickResponse(const RealtimeObject& response);
  /// Absent when the list does not name the fighter.
  static RealtimeObject GetDataUndyingByName(const RealtimeArray& undying, std::string_view name);
  /// The template "Effect_<id>"; empty, and logged, when there is none.
  Ref<Node> GetPrefabByEffect(int effectId);

  /// Whether leaving the result popup loads the home scene.
  virtual bool ReturnsHome() const { return true; }
  /// Whether a lost battle pays its rewards too. A mode built on one that does says so again for itself.
  virtual bool PaysDefeat() const { return false; }
  /// The screen's own class, without its namespace: "GameMainArena".
  std::string ClassName() const;
  /// Called as the player leaves through the result popup.
  virtual void DestroyGameMain();
  void StopAllPet() {}

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;

  // What a mode supplies.

  virtual void initLogGame() {}
  virtual void loadAssetBundle() {}
  virtual void initComponent();
  virtual void initSkill() {}
  /// Registers `handleReponse` with the battle server and sends "InitGame".
  virtual void initServer() {}
  virtual void connectServer() {}
  virtual void createRoomComplete(const RealtimeObject& response) {}
  virtual void checkLimitTurn(const RealtimeObject& response) {}
  virtual void playSoundGamePlay();
  /// Runs once a battle, through `endBattle`. A mode calls this one first.
  virtual void showEndGame(const RealtimeObject& data);
  virtual void hideEndGame() {}
  /// False once the game has been reloaded since this battle's scene began to load. Such a battle may still be on its
  /// way out, but it neither starts, ends on screen nor reports: its result would go out under a login that the reload
  /// replaces.
  bool belongsToThisGame() const;
  virtual void onChoseEmo(const std::string& emoId) {}

  // The usual bodies of those.

  /// A node of the template; throws when it is missing.
  Ref<Node> part(const std::string& path) const;
  void takeSceneBundles(const std::string& sceneName);
  void showMapBackground();
  /// Takes everything of the battle out of view but its map, for a battle that will not be played: one that cannot
  /// start, or an online one that gives itself up, shows nothing of itself under its message.
  void leaveOnlyTheMap();
  void showTurnLimit(const RealtimeObject& response);
  /// Keeps the rules and listens to them: `useRules(LocalBattleHost::Attach<ServerGameLogicTower>(serverSide))`.
  void useRules(const Ref<LocalBattleHost>& host);
  /// Writes the current main pet, the support pets and, unless told not to, the guardian into "InitGame".
  static void putLineUp(const RealtimeObject& request, bool withGuardian = true);
  /// The victory or defeat tune, and the home's music after it.
  static void playResultMusic(bool won);
  static void logPetGamePlayToFirebase(const RealtimeObject& dataLog, const std::string& module);
  static RealtimeObject getLastLineUpFromLog(const RealtimeObject& logGame, std::string_view userName);

  // A start that the server is told of, and may take a price for.

  /// Sends the HTTP report of the battle's start, through `startReport`, as the battle is laid out; none by default.
  virtual void reportStart() {}
  /// The callback with which a mode sends its start report, whose failure it takes too: it runs `answered`, then lets
  /// the first turn open if the server took the start. A start refused, or a report that fails, as on its command's
  /// time-out, gives the battle up through `giveUpForItsStart`.
  Action<const std::string&> startReport(Action<const std::string&> answered);
  /// Sends the start report of a battle fought here by `send`, numbered, so that giving the battle up while its
  /// answer is awaited withdraws it: the server then gives back what it took, if the start reached it.
  void reportNumberedStart(void (ServiceHelper::*send)(const Action<const std::string&>&, int64_t),
                           Action<const std::string&> answered);
  /// The start report has gone out and has not been answered as taken.
  bool startUnpaid() const { return startAwaited; }
  /// Runs `step` now, or once the start report has been taken; never for a battle that has given itself up.
  void afterStartTaken(Action<> step);
  /// This battle is the one on its way, from here to its end.
  void markUnderWay();
  /// Whether the failures beside this battle are held back after its start has been taken too.
  virtual bool holdsBackFailuresOnceStarted() const { return false; }
  /// The battle will not be played for want of its start: each family ends it in its way, and tells the player once.
  virtual void giveUpForItsStart() {}
  /// Gives the battle up, once, and stops waiting for its start, so that a late answer opens nothing. What of its
  /// report has not gone out yet, or a retry, belongs to the outage that giving way to the connection alert tells,
  /// which withdraws it; a numbered start still awaited is withdrawn at the server too, whatever the player is told
  /// meanwhile. False when it was given up already.
  bool withdrawStart();
  /// Whether the battle has given itself up: nothing of it goes on.
  bool givenUp() const { return startWithdrawn; }
  /// Ends a battle that will not be played: nothing of it but the map stays in view under the one message that the
  /// connection failed, whose OK loads the home scene and then runs `back`.
  void giveWayToConnectionAlert(Action<> back);

  // Start and end.

  virtual void initGameHandler(const RealtimeObject& response);
  virtual Routine startInitGame(RealtimeObject response);
  virtual void initGameCompleteHandler(const RealtimeObject& response) {}
  virtual void initPoolEveryGame();
  /// The first half of the start: the fighters and their panels.
  void showFighters(const RealtimeObject& response, int maxStar = kNoStarCap);
  /// The second half: opens the first turn and lifts the loading view.
  void openFirstTurn(const RealtimeObject& response);
  /// Opens the first turn and plays the battle's music; or, while the start report has not been taken, does so once it
  /// has been.
  void beginFirstTurn(const RealtimeObject& response);
  void initUser(const RealtimeArray& listUser);
  void UpdateAllUserPoint(const RealtimeArray& listUser);
  virtual void exitGameHandler(const RealtimeObject& response);
  virtual void autoWinGameHandler(const RealtimeObject& response);
  void onEndGameByUserHandler(const RealtimeObject& response);
  /// The rival's game has gone. Nothing here: where the mode's lobby does not tell the player, its battle does.
  virtual void rivalQuitHandler(const RealtimeObject& response) {}
  /// Ends the battle when `data` names a winner.
  bool checkEndGame(const RealtimeObject& data);
  /// Every ending goes through here, and only the first one counts.
  void endBattle(const RealtimeObject& data);
  void onExitGame();
  virtual void exitGame();
  /// Whether the exit button works in every turn and not only in the player's own: a spectator's does.
  virtual bool leavesAnyTurn() const { return false; }
  void callAutoWin();
  virtual void addLog(const std::string& type);
  std::string getJsonLog() const { return listLogTurn.ToJson(); }

  // Turns.

  virtual void changeTurnHandler(const RealtimeObject& response);
  void showBoardWithSpecSkill(const RealtimeObject& response);
  /// With doubled pieces in the turn, the half-time banner and, after a pause, the pieces; then the board.
  void showHalfTimeThenBoard(const RealtimeObject& response);
  /// Lets the player swap, use skills and act.
  void openGates();
  void playEffectAndSoundHalfTime();
  /// Runs a step of the turn after a pause, unless the turn has been cut short or the battle is over by then.
  void after(float seconds, Action<> step);
  void actionChangeTurn(const RealtimeObject& response);
  void setState(StateTurn state) { stateTurn = state; }
  /// Takes the attacker and the defender, their points, panels and statuses from a turn's reply.
  void showTurnFighters(const RealtimeObject& response, int maxStar);
  /// From the turn's banner to the decision how the turn proceeds.
  void openTurn(const RealtimeObject& response);
  void resetAllAction();
  void showCurrentBattle(const std::string& nameAttack, const std::string& nameDefend, bool isInit, int maxStar);
  void checkActionBeforeTurn(const RealtimeObject& response);
  void checkCanSwapBoard(const RealtimeObject& response);
  void resetDataInTurn();
  void setAllowTurn();
  void showEffectTurn();
  void onTimerTurn();
  virtual void showRemainTurn(const RealtimeObject& response);
  void checkEffectWarning();
  virtual void lastCheckLogicBeforeTurn(const RealtimeObject& response);
  virtual float getRandomTimeBossAction() const { return kComputerPause; }
  virtual void checkBossAction(const RealtimeObject& bossAction);
  void checkPassActionBoard();
  bool checkHaveSkillSupportCanActive() const;
  void checkSkillBasic();
  void checkSkillAfterFusion(int petId);
  void showMyGUISupport();

  // Replay.

  virtual void removePiece();
  /// One removal step of the wave; after the last, its special pieces, which hold still for `specialPause` first.
  Routine enumeratorRemovePiece(float specialPause);
  void showEffectMovingToSlot(const Ref<PieceController>& piece, const Ref<GuardianCardSlot>& slot);
  void showEffectMovingAbsorb(bool show, int type, const Action<Vec2>& callback);

  // Banners, help and emoji.

  virtual void playEffectAndSoundReadyGame();
  static std::string getEffectNameFromAnimation(const std::vector<std::string>& data);
  static int getHitPercentFromAnimation(const std::vector<std::string>& data);
  /// Takes over a help clip's player; the help cannot open until `removeClip`.
  void attachClip(const Ref<VideoPlayer>& player);
  void removeClip();
  void initClipHelp();
  /// The first turn clock that a player meets after the tutorial opens the help at its page on the clock.
  void offerClockHelp();
  void onReplayHelp();
  void showChatEmoji();
  void onEndEmotionLeft();
  void onEndEmotionRight();

  Ref<Node> serverSide;
  Ref<LocalBattleHost> serverGameLogicBasic;
  Ref<Image> bgImage;
  Ref<Canvas> canvasBg;
  Ref<Node> canvasHelp;
  Ref<Button> btnExit, btnSkipGame;
  Ref<NumberImage> numberImage;
  std::vector<Ref<SkillController>> skillControllers;

  Ref<Node> canvasChatEmoji;
  Ref<Button> btnShowEmoji;
  Ref<ChatEmoGamePlay> chatEmoGamePlay;
  /// The local player's team always stands on the left.
  FighterSide sideLeft, sideRight;

  StateTurn stateTurn = StateTurn::Receive;
  /// Still set when the next turn arrives means that the server cut this one short.
  RealtimeObject lastChangeTurnData;
  std::vector<int> listGameTurn;
  int currentTurnGame = 0;
  int maxLimitTurn = 0;
  bool isAutoSkill = false;
  bool destroyGameObject = false;

 private:
  static constexpr float kComputerPause = 0.5f;

  /// The floating numbers that have come up together on one side, so that the next stands above them.
  struct NumberStack {
    double startedAt = -1;
    /// The top of the highest of them.
    float top = 0;
  };
  /// Left, then right.
  NumberStack numberStacks[2];

  /// What an attack, a skill or a guardian's blow deals and whom it spares.
  struct Hit {
    static Hit From(const RealtimeObject& data, bool isLastHit);
    RealtimeArray Undying() const;

    int64_t damage = 0;
    bool isCrit = false;
    bool isMiss = false;
    bool isLastHit = false;
    RealtimeObject data;
  };

  // game_main_setup.cpp
  void bindCanvases();
  FighterSide bindSide(const std::string& side);
  void bindHelp();
  void bindCenter();
  void initVariables();

  // game_main_start_report.cpp
  void onStartAnswered(const std::string& result);

  // game_main_exchange.cpp
  Routine runStart(RealtimeObject response);
  void reportFailedStart(const RealtimeObject& response, const std::exception& error);
  void failStart();
  void endByReply(const RealtimeObject& response);
  Routine enumeratorEndGameByUser(RealtimeObject response);
  void onHandleUserDisconnect();
  void reportFailure(std::string_view step, const RealtimeObject& data, const std::string& trace) const;
  /// Hands a command to the local rules or to the realtime connection.
  void send(const std::string& cmd, const RealtimeObject& param);

  // game_main_turn.cpp
  Routine handleChangeTurn(RealtimeObject response);
  void destroyChangeTurn();
  void applyTurn(const RealtimeObject& response);
  void unsetReferenceUser();
  Tween showMyTurn();
  Routine showTurnBanner();
  Tween showRivalTurn();
  void timeOutHandle() { IsTurn = false; }
  bool getStatusWarning() const;
  /// Takes the reply of a move to replay, which ends in `endLogicOneTurn`.
  void replayMove(const RealtimeObject& reply, bool isCast);
  void endLogicOneTurn();
  /// The caster's screen tells the server that it has shown the cast, and the turn goes on to the swap.
  void completeCast();
  /// The same guard for a step that a tween, flight or clip calls back, since those outlive the turn.
  template <class Step>
  auto inThisTurn(Step step) {
    return Bind(this, [this, step, abortsBefore = aborts](auto&&... args) {
      if (aborts == abortsBefore) step(args...);
    });
  }

  // game_main_turn_start.cpp
  void passTurn(const RealtimeObject& bossAction, const std::string& stackTrace);
  void bossActionBoard();
  void checkHintPiece();
  Routine hintPiece();
  void checkGUISkill();
  void hideFocusAllSkill();
  void removeSkillFusion();
  void sortListPetSupport(const Ref<PetSupportExtra>& petSupportExtra);
  void updateResourceAfterSkill(const RealtimeObject& resSkill);

  // game_main_swap_replay.cpp
  void onHandleSwapPiece(const RealtimeObject& response);
  void processOneWave();
  void loadNextWave();
  std::pair<Ref<PieceController>, Ref<PieceController>> swappedPieces(const RealtimeObject& swap) const;
  void removeStep(const RealtimeObject& step);
  void addSpecPiece();
  void addNewPiece();
  void dropPiece(const Action<>& callback);
  void refillAfterSpecials();
  void applyGains(int type, const RealtimeObject& data, Vec2 landing);
  void showEffectMovingOnePiece(const Ref<PieceController>& piece, const Action<Vec2>& callback);
  void fly(int type, Vec2 from, Vec2 to, float speed, const Action<Vec2>& callback);
  void showAnimationAllPiece();
  void showUpdatePowerPet();
  void hidePieceAnimation();
  void checkUserStatus(const RealtimeObject& data);

  // game_main_action_replay.cpp
  void showActionPet(const Ref<PetController>& pet);
  void playPieceAttack(int type, const Hit& hit);
  void payRageBonus(const RealtimeObject& attack);
  /// Brings the attacker's pet forward and hands it on; a pet without a model is handed on empty.
  void withPet(int petId, const Action<Ref<PetController>>& action);
  void callPetShoot(int petId, const Hit& hit);
  void showActionPetShoot(const Ref<PetController>& pet, const Hit& hit);
  void callPetBeat(int petId, const Hit& hit);
  void showActionPetBeat(const Ref<PetController>& pet, const Hit& hit);
  void strikeAtCloseQuarters(const Hit& hit, const std::string& share);
  void finishAttack(const Ref<PetController>& pet, const Hit& hit);
  void callPetSpecSkill(int petId, const Hit& hit, const Action<>& callback);
  void showActionSpecSkill(const Ref<PetController>& pet, const Hit& hit, const Action<>& callback);
  void callPetBuff(int petId, const Action<>& callback);
  void showActionPetBuff(const Ref<PetController>& pet, const Action<>& callback);
  void callActionAfterPet(const RealtimeObject& result);
  void callGuardianSkill(const RealtimeObject& guardian);
  void showActionGuardialSkill(const Ref<PetController>& pet, const Hit& hit);
  void ShowCanvasGuardian();
  void HideCanvasGuardian();
  enum class Move { Shoot, Beat, Skill, SpecSkill, Buff };
  /// What happens as a pet's clip plays.
  struct Cues {
    Action<> firstImpact;
    Action<std::string> impact;
    Action<> end;
  };
  /// Plays a move. The turn goes on even when the model is missing or dead, or its clip never ends.
  void perform(const Ref<PetController>& pet, Move move, const std::string& anim, const UserController& target,
               const Cues& cues);
  Routine watchActor(Ref<PetController> pet, float patience, Action<> end);
  void dealShare(UserController& target, const Hit& hit, const std::string& share);
  void healAttacker(const RealtimeObject& data);
  static void holdAtOneHitPoint(UserController& fighter);
  static void checkSurvival(UserController& fighter, const RealtimeArray& undying);
  static void checkFate(UserController& fighter, const Hit& hit);
  /// Shows the shield that strikes back, and gives the fighter whom it strikes; empty when there is none.
  Shared<UserController> raiseShield(const RealtimeObject& counter) const;
  static void flinch(const UserController& fighter);
  void shake();

  // game_main_skill_replay.cpp
  void onHandleSkillResponse(const RealtimeObject& response);
  void onHandleSkillActive(const RealtimeObject& resSkill);
  void reopenTurn();
  void summonMySupport(const RealtimeObject& resSkill);
  void summonRivalSupport(const RealtimeObject& resSkill);
  void summon(int petId, bool mirrored, const Action<>& landed);
  void activeSimpleSkill(const RealtimeObject& resSkill) { callPetSkill(resSkill); }
  void callPetSkill(const RealtimeObject& resSkill);
  void showPreActionPetSkill(const RealtimeObject& resSkill, const Action<>& callback);
  void showActionPetSkill(const Ref<PetController>& pet, const RealtimeObject& resSkill);
  void showSkillDrains(const RealtimeObject& visual);
  void finishSkill(const Ref<PetController>& pet, const Hit& hit);
  void stageUltimate(bool on);
  void showActionSpecAfterSkill(const RealtimeObject& resSkill, const Ref<PetController>& pet);
  void showTransfers(int effectId, const RealtimeObject& entry);
  Action<Action<>> afterSkillAnimation(int effectId, const RealtimeObject& entry, const RealtimeObject& resSkill);
  void markPieces(int effectId, const RealtimeArray& pieces);
  void playInTurn(std::vector<Action<Action<>>> animations, const Action<>& done);
  void callActionAfterSkillGuardian();
  void showActionCounterAttack(const Action<>& callback);
  void counterWithShield(const RealtimeObject& counter, const Action<>& done);
  void counterWithClone(const RealtimeObject& counter, const Action<>& done);

  // game_main_overlays.cpp
  void initTextEffectGamePlay(const Ref<Node>& center);
  void playEffectAndSoundSummon();
  void playEffectAndSoundUltimate();
  void onShowHelp();
  void showButtonClipHelp();
  void hideButtonClipHelp();
  void onNextHelp();
  void onCloseHelp();
  void resumeAfterHelp();
  void showPanels(bool shown);
  void onStarted();
  void onFrameReady(int64_t frameIdx);
  void onEndVideo();
  void onErrorReceived(const std::string& message);
  void onChatEmotionHandler(const RealtimeObject& response);
  static void countEmotionLoop(const Ref<Skeleton>& emotion, int& loops);

  Ref<Node> canvasGame, canvasGuardian, canvasWarning, canvasMaskUltimate, canvasPlayerIndex;
  Ref<Node> canvasPlayerLeftBotUI, canvasPlayerRightBotUI;
  Ref<Button> btnHelp, btnSkipHelp, btnReplayHelp, btnNextHelp;
  Ref<Node> transformHelp;
  Ref<EffectStatusView> effectStatusView;
  Ref<Graphic> spriteBoard;
  Ref<FadeGroup> canvasGroupEffectRivalTurn;
  Ref<Node> skeletonEffectTurn, skeletonAppear;
  Ref<Node> transformPieceAnimations;
  Ref<Node> animationReadyGame, animationKO, animationSummon, animationHalfTime, animationUltimate;

  /// The start report has gone out, and `heldForTheStart` waits for it to be taken.
  bool startAwaited = false;
  /// The number that the start report carries, for its withdraw; 0 for one that carries none.
  int64_t startNumber = 0;
  /// The battle has given itself up, and its start with it.
  bool startWithdrawn = false;
  Action<> heldForTheStart;

  bool started = false;  // false for a screen whose scene was loaded across a reload
  int64_t gameId = 0;    // the game's id when this battle's scene began to load
  int aborts = 0;        // how often a turn was cut short
  RealtimeArray listLogTurn = RealtimeArray::New();
  RoutineHandle enumeratorChangeTurn, _enumeratorRemovePiece, enumeratorHint;
  Tween tweenerTimer, boardEntrance;
  bool timerRunning = false;
  int timeTurn = 0;
  std::vector<Ref<PieceController>> currentListHint;

  /// The reply being replayed. It is used up in place, as are the lists of its waves.
  RealtimeObject responseInTurn;
  /// Whether it answers a cast: the turn goes on once a cast has been shown, and ends once a swap or a computer's move
  /// has.
  bool replayingCast = false;
  RealtimeArray listProcessPiece, listSpecPieceAdd, listPieceRemove, listPieceAdd;
  RealtimeArray listSpecPieceAction, listAddAfterSpecPieceAction;
  std::vector<int> listPieceInTurn;
  std::vector<Ref<PieceController>> listPieceAnimations;
  std::map<int, Ref<Node>> dictionaryPrefab;
  int indexSoundMatch = 0;
  bool isBonusAngry = false;
  float checkPercent = 0;
  int64_t totalDamage = 0;
  Ref<Node> counterClone;

  bool helpPlaying = false;
  bool lastTimerPlaying = false;
  int helpFirstPage = 0;
  Ref<VideoPlayer> videoPlayeHelp;
  int countLoopEmoLeft = 0, countLoopEmoRight = 0;
  Tween enumeratorTimerBubbleChatLeft, enumeratorTimerBubbleChatRight;
};

}  // namespace vorn
