// What the battle screen sends and receives, and how a battle starts and ends.

#include <cxxabi.h>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/local_battle_host.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Carries the battle screen's traffic with whatever judges the battle: a LocalBattleHost once
// useRules has attached one, otherwise the server. Requests leave through send, and answers come
// back through handleReponse, which picks a handler by command. A start lays out the board at once
// and creates the fighters and the first turn in a routine a frame later; an exception on either
// path ends in failStart. Replies that end the battle meet in endBattle, where IsEndGame lets the
// first one through and stops the rest until initGameHandler clears it. With a local host the
// answer arrives inside the send, so state has to be settled before sending.
constexpr std::pair<int, const char*> kSkipEventByTutorialStep[] = {{1502, "newbie_b05_4_Campaign_SKIP_Node1"},
                                                                    {1700, "newbie_b06_4_Campaign_SKIP_Node2"},
                                                                    {4400, "newbie_b09_4_Campaign_SKIP_Node3"}};

}  // namespace

// Names the running battle's own class, since typeid on a polymorphic object gives its dynamic
// type. A demangled "vorn::GameMainBasic" is cut after its last colon to "GameMainBasic".
std::string GameMainBasic::ClassName() const {
  const char* mangled = typeid(*this).name();
  // The demangler hands over a malloc'ed buffer, so it must be released with std::free and not
  // delete. It returns null on failure, and the mangled name is used instead.
  const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                          std::free);
  const std::string name = plain ? plain.get() : mangled;
  // Without a colon, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  return name.substr(name.rfind(':') + 1);
}

// The single entry for answers, from the local host as well as the connection. The table is
// searched in order and a command without a row is ignored. Calls through a member pointer still
// dispatch virtually, so a mode's override of a handler runs without a row of its own.
void GameMainBasic::handleReponse(const std::string& cmd, const RealtimeObject& response) {
  using Handler = void (GameMainBasic::*)(const RealtimeObject&);
  static constexpr std::pair<std::string_view, Handler> kHandlers[] = {
      {ServerCommand::INIT_GAME, &GameMainBasic::initGameHandler},
      {ServerCommand::INIT_SPECTATOR, &GameMainBasic::initGameHandler},
      {ServerCommand::INIT_GAME_COMPLETE, &GameMainBasic::initGameCompleteHandler},
      {ServerCommand::CHANGE_TURN, &GameMainBasic::changeTurnHandler},
      {ServerCommand::SWAP_PIECE, &GameMainBasic::onHandleSwapPiece},
      {ServerCommand::ACTIVE_SKILL, &GameMainBasic::onHandleSkillResponse},
      {ServerCommand::CHAT_EMOTION, &GameMainBasic::onChatEmotionHandler},
      {ServerCommand::END_GAME_BY_USER, &GameMainBasic::onEndGameByUserHandler},
      {ServerCommand::RIVAL_QUIT_GAME, &GameMainBasic::rivalQuitHandler},
      {ServerCommand::EXIT_GAME, &GameMainBasic::exitGameHandler},
      {ServerCommand::AUTO_WIN, &GameMainBasic::autoWinGameHandler},
  };
  // Pings are kept out of the log and have no handler either.
  if (cmd != ServerCommand::PING_SERVER) Log::Debug("handleReponse {}", cmd);
  for (const auto& [command, handler] : kHandlers) {
    if (cmd == command) return (this->*handler)(response);
  }
}

// From here on a set serverGameLogicBasic is the switch that keeps requests off the network. The
// host's answers enter through the same handleReponse as the server's, so the handlers need not
// know which one replied.
void GameMainBasic::useRules(const Ref<LocalBattleHost>& host) {
  serverGameLogicBasic = host;
  host->AddEventListener(Bind(this, &GameMainBasic::handleReponse));
  host->OnSetUpFailed = Bind(this, &GameMainBasic::failStart);
}

// Writes into the caller's request and also refreshes the shared GameStatic::DictionalSupport.
// Each support pet gets its own key, the slot key followed by "_" and the slot number, so slot 2
// ends in "_2".
void GameMainBasic::putLineUp(const RealtimeObject& request, bool withGuardian) {
  GameStatic::DictionalSupport = GameUtilities::GetListPetSupportByPetId("all");
  request.PutInt(ServerKey::PET_ID, UserInfo::PetId);
  for (const auto& [slot, petId] : GameStatic::DictionalSupport) {
    // Entries outside slots 1 to MAX_SLOT_SUPPORT are left out of the request.
    if (slot < 1 || slot > GameStatic::MAX_SLOT_SUPPORT) continue;
    request.PutInt(fmt::format("{}_{}", ServerKey::PET_SUPPORT_SLOT, slot), petId);
  }
  // Without a guardian the key is absent rather than 0.
  if (withGuardian && UserInfo::GuardianId > 0) request.PutInt(ServerKey::GUARDIAN, UserInfo::GuardianId);
}

// The local rules answer inside this call, so the gates are closed before it.
void GameMainBasic::send(const std::string& cmd, const RealtimeObject& param) {
  // An attached host takes every request passed here, and nothing goes on to SendServerRequest.
  if (serverGameLogicBasic) return serverGameLogicBasic->HandleClientRequest(cmd, param);
  SendServerRequest(cmd, param);
}

// Closes input and stops the timer before sending. Done afterwards, this would undo whatever a
// local host's answer had already reopened. It needs UserControllerAttack, so the fighters must
// have been shown.
void GameMainBasic::SendServerSwapPiece(int firstRow, int firstCol, int secondRow, int secondCol) {
  if (IsEndGame) return;
  AllowAction = false;
  if (serverGameLogicBasic) {
    btnExit->SetInteractable(false);
    btnSkipGame->SetInteractable(false);
  }
  stopTimer();
  send(ServerCommand::SWAP_PIECE, {{ServerKey::ROW_1, firstRow},
                                   {ServerKey::COL_1, firstCol},
                                   {ServerKey::ROW_2, secondRow},
                                   {ServerKey::COL_2, secondCol},
                                   {ServerKey::PRIORITY_SUPPORT, UserControllerAttack->PrioritySupportId}});
}

// The callback and the hiding come first because a local host may answer before send returns. The
// skill id is added to the caller's own param object.
void GameMainBasic::SendServerActiveSkill(int skillId, const RealtimeObject& param, const Action<>& callback) {
  callback();
  HideGameCenter();
  send(ServerCommand::ACTIVE_SKILL, param.PutInt(ServerKey::SKILL_ID, skillId));
}

// Ends the turn on this side and asks for the next. The state and the kept turn data are reset
// before the send, so that a local answer arriving inside it is not wiped afterwards.
void GameMainBasic::SendServerChangeTurn(const std::string& stackTrace) {
  stateTurn = StateTurn::Done;
  lastChangeTurnData = {};
  const RealtimeObject request{{ServerKey::IS_AUTO_SKILL, isAutoSkill}, {"stack_trace", stackTrace}};
  if (!serverGameLogicBasic) {
    // The server is told the oldest turn number still queued, or 0 when none is, and the queue is
    // then emptied: with 7 and 8 waiting, 7 is sent and both are dropped.
    request.PutInt(ServerKey::GAME_TURN, listGameTurn.empty() ? 0 : listGameTurn.front());
    listGameTurn.clear();
    addLog("send");
  }
  send(ServerCommand::CHANGE_TURN, request);
}

void GameMainBasic::SendServerShowHelp(bool isShow) {
  send(ServerCommand::SHOW_HELP_CLIENT, {{ServerKey::IS_SHOW_HELP, isShow}});
}

void GameMainBasic::SendServerSetAutoSkill() {
  send(ServerCommand::CHANGE_AUTO_SKILL, {{ServerKey::IS_AUTO_SKILL, isAutoSkill}});
}

void GameMainBasic::SendServerCompleteSkill() { send(ServerCommand::COMPLETE_SKILL, {}); }

// The new choice is saved as 1 or 0 before the rules hear of it, and the request reads the field
// that was just flipped.
void GameMainBasic::onChangeAutoSkill() {
  isAutoSkill = !isAutoSkill;
  GameUtilities::SaveDataPref(PrefsConstant::AUTO_SKILL, isAutoSkill ? 1 : 0, true);
  SendServerSetAutoSkill();
}

// Builds one line with the class name, the step, the data as JSON or "null", and the trace, then
// gives the same line to the log and to the HTTP service. It changes nothing on the screen;
// failStart does that.
void GameMainBasic::reportFailure(std::string_view step, const RealtimeObject& data, const std::string& trace) const {
  const std::string line =
      fmt::format("moduleName: {} {} {}{}", ClassName(), step, data ? data.ToJson() : "null", trace);
  VornLogger::LogError(line);
  ServiceHelper::Instance().InsertLogError({}, line);
}

// The common way out of a start that failed, whether by an exception here or by the local host's
// OnSetUpFailed. The loading view has to go, as openFirstTurn, which normally hides it, will not
// run.
void GameMainBasic::failStart() {
  leaveOnlyTheMap();
  LoadingController::Instance().HideLoadingForScene();
  PopupController::Instance().ShowPopUpAlertConnectionError("", true);
}

// Clearing IsEndGame lets endBattle work again for this battle. Clearing the fighters makes an end
// message that arrives before initUser wait in enumeratorEndGameByUser. The turn state goes from
// Receive here to Doing in startInitGame.
void GameMainBasic::initGameHandler(const RealtimeObject& response) {
  stateTurn = StateTurn::Receive;
  lastChangeTurnData = response;
  IsEndGame = false;
  try {
    // The level is checked first so that the reply is turned into JSON only when it will be
    // logged.
    if (Log::Wants(LogLevel::Debug)) Log::Debug("initGameHandler {}", response.ToJson());
    DicAllUserController.clear();
    gameBoardLogic->InitBoard(this, response.GetArray(ServerKey::BOARD));
  } catch (const std::exception& error) {
    return reportFailedStart(response, error);
  }
  // The catch above covers the board alone; exceptions from the routine are caught in runStart.
  StartRoutine(runStart(response));
}

// Catches what startInitGame throws after it has been suspended, when initGameHandler has long
// returned. The response is taken by value because a reference could dangle across the wait.
Routine GameMainBasic::runStart(RealtimeObject response) {
  try {
    co_await startInitGame(response);
  } catch (const std::exception& error) {
    reportFailedStart(response, error);
  }
}

void GameMainBasic::reportFailedStart(const RealtimeObject& response, const std::exception& error) {
  reportFailure("initgame", response, " trace: " + GameExtension::ExceptionToLog(error));
  failStart();
}

// The fighters must exist before beginFirstTurn, which is why the steps stand in this order after
// the frame's wait.
Routine GameMainBasic::startInitGame(RealtimeObject response) {
  co_await NextFrame();
  stateTurn = StateTurn::Doing;
  showFighters(response);
  playEffectAndSoundReadyGame();
  beginFirstTurn(response);
}

// Creates the fighters, lets showCurrentBattle place the attacker and defender by name, and only
// then fills in their points, since UpdateAllUserPoint looks the fighters up in the list that
// initUser builds.
void GameMainBasic::showFighters(const RealtimeObject& response, int maxStar) {
  const RealtimeArray users = response.GetArray(ServerKey::LIST_USER_INFO_POINT);
  initUser(users);
  listGameTurn.push_back(response.GetInt(ServerKey::GAME_TURN).Value());
  showCurrentBattle(response.GetString(ServerKey::NAME_ATTACK), response.GetString(ServerKey::NAME_DEFEND), true,
                    maxStar);
  // Other code uses UserControllerAttack without a check, for instance addLog and the swap
  // request. Throwing here turns a reply without both fighters into a failed start.
  if (!UserControllerAttack || !UserControllerDefend) throw std::invalid_argument("the battle lacks a fighter");
  UpdateAllUserPoint(users);
}

// The loading view comes down last, so the player first sees a board whose turn, timer and gates
// are already set.
void GameMainBasic::openFirstTurn(const RealtimeObject& response) {
  setAllowTurn();
  showEffectTurn();
  checkLimitTurn(response);
  onTimerTurn();
  openGates();
  checkSkillBasic();
  showMyGUISupport();
  lastCheckLogicBeforeTurn(response);
  LoadingController::Instance().HideLoadingForScene();
}

void GameMainBasic::playSoundGamePlay() { SoundController::Instance().PlaySoundMusic(SoundConstant::GAME_PLAY, true); }

// MyTeam changes only when one of the fighters is the player. For a spectator none is, so the side
// that GameMainOnline set beforehand stands.
void GameMainBasic::initUser(const RealtimeArray& listUser) {
  DicAllUserController.clear();
  for (const RealtimeObject& user : listUser.Objects()) {
    const Shared<UserController> fighter = MakeShared<UserController>(this, user);
    DicAllUserController.push_back(fighter);
    if (fighter->IsMe) MyTeam = fighter->Team;
  }
  initPoolEveryGame();
}

// Matches entries to fighters by user name. An unknown name is logged and skipped, so the others
// are still updated.
void GameMainBasic::UpdateAllUserPoint(const RealtimeArray& listUser) {
  for (const RealtimeObject& user : listUser.Objects()) {
    const std::string name = user.GetString(ServerKey::USER_NAME);
    const Shared<UserController> fighter = GetUserControllerByName(name);
    if (!fighter) {
      Log::Warning("The battle has no fighter {}", name);
      continue;
    }
    fighter->MaxHp = user.GetLong(ServerKey::MAX_HP).Value();
    fighter->Hp = user.GetLong(ServerKey::HP).Value();
    fighter->MaxMp = user.GetInt(ServerKey::MAX_MP).Value();
    fighter->Mp = user.GetInt(ServerKey::MP).Value();
    fighter->MaxAp = user.GetInt(ServerKey::MAX_AP).Value();
    fighter->Ap = user.GetInt(ServerKey::AP).Value();
    // Shown once, after all six values are in place, so that old and new points are never
    // displayed together.
    fighter->ShowInfoPoint();
    // The guardian's keys are read only for a fighter that has a card.
    if (!fighter->guardianCard) continue;
    fighter->guardianCard->ShowData(user.GetInt(ServerKey::GUARDIAN_INDEX).Value(),
                                    user.GetInt(ServerKey::GUARDIAN_COUNT).Value(),
                                    user.GetInt(ServerKey::GUARDIAN_MAX).Value());
  }
}

void GameMainBasic::onExitGame() {
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_exit_game"), {.Callback = Bind(this, &GameMainBasic::exitGame), .VisibleBtnCancel = true});
}

// A battle that the rules have already decided plays on to that end.
void GameMainBasic::exitGame() {
  // This version needs an attached local host.
  if (serverGameLogicBasic->Rules().IsEndGame) return;
  AllowAction = false;
  serverGameLogicBasic->ExitGame();
}

// At tutorial step 1700, for example, the event of the second row is logged; a step outside the
// table logs nothing. The win itself is left to the local host, which must be attached.
void GameMainBasic::callAutoWin() {
  for (const auto& [step, event] : kSkipEventByTutorialStep) {
    if (TutorialState::STEP_TUTORIAL == step) VornSDKController::Instance().LogEvent(event);
  }
  AllowAction = false;
  serverGameLogicBasic->AutoWin();
}

void GameMainBasic::exitGameHandler(const RealtimeObject& response) {
  VornLogger::Log("exitGameHandler " + response.ToJson());
  endByReply(response);
}

void GameMainBasic::autoWinGameHandler(const RealtimeObject& response) {
  VornLogger::Log("autoWinGameHandler " + response.ToJson());
  endByReply(response);
}

void GameMainBasic::onEndGameByUserHandler(const RealtimeObject& response) {
  StartRoutine(enumeratorEndGameByUser(response));
}

// The fighters are missing between initGameHandler, which clears them, and initUser. Ending the
// battle in that gap would find nobody to give the final points to, so the routine waits frame by
// frame, holding its own copy of the response.
Routine GameMainBasic::enumeratorEndGameByUser(RealtimeObject response) {
  while (DicAllUserController.empty()) co_await NextFrame();
  endByReply(response);
}

// The final points go in before CheckPetDie, and both before the result opens. The early return
// keeps a second end reply from changing the points of a battle that is already over.
void GameMainBasic::endByReply(const RealtimeObject& response) {
  if (IsEndGame) return;
  UpdateAllUserPoint(response.GetArray(ServerKey::LIST_USER_INFO_POINT));
  for (const Shared<UserController>& fighter : DicAllUserController) fighter->CheckPetDie(true);
  endBattle(response);
}

// Stopping the routines also ends a start still under way and an end still waiting for its
// fighters.
void GameMainBasic::onHandleUserDisconnect() {
  AllowAction = false;
  stopTimer();
  StopAllRoutines();
  ++aborts;
  VornLogger::Log("onHandleUserDisconnect");
}

// An empty winning team means that the battle goes on. The answer is true even when the battle had
// ended earlier, because endBattle then simply returns.
bool GameMainBasic::checkEndGame(const RealtimeObject& data) {
  if (data.GetString(ServerKey::TEAM_WIN).empty()) return false;
  endBattle(data);
  return true;
}

void GameMainBasic::endBattle(const RealtimeObject& data) {
  // Sets the flag and tests its old value in one step, so only the first caller passes, even if a
  // later step here leads back to this method.
  if (std::exchange(IsEndGame, true)) return;
  DestroyHint();
  // The home scene that the reload loads replaces this one: a result opened now would be left over it.
  if (!belongsToThisGame()) return stopTimer();
  // A battle that ends before its first turn opens, as one whose payment the server gave up waiting for does, still
  // has its loading view over the result.
  LoadingController::Instance().HideLoadingForScene();
  showEndGame(data);
}

// Closes the play controls and whatever lies over the battle; GameMainOnline adds the result popup
// and the report on top.
void GameMainBasic::showEndGame(const RealtimeObject& data) {
  btnExit->SetActive(false);
  for (const Shared<UserController>& fighter : {UserControllerAttack, UserControllerDefend}) {
    // Either fighter may be empty when the battle ends before showCurrentBattle has placed them.
    if (fighter) fighter->CheckPetDie(true);
  }
  stopTimer();
  showPanels(true);
  canvasWarning->SetActive(false);
  canvasChatEmoji->SetActive(false);
  btnHelp->SetActive(false);
  hideButtonClipHelp();
  // The help is closed without onNextHelp, so the timer stays stopped.
  helpPlaying = false;
  MainGameController::Instance().HideHelpGamePlay();
}

// The follow-up that starts the home music captures nothing, so it does not depend on this screen
// still existing.
void GameMainBasic::playResultMusic(bool won) {
  SoundController::Instance().PlaySoundMusic(won ? SoundConstant::WIN_GAME : SoundConstant::LOSE_GAME, false, [] {
    SoundController::Instance().PlaySoundMusic(SoundConstant::HOME, true);
  });
}

// Records who was attacking at the time, so UserControllerAttack must be set.
void GameMainBasic::addLog(const std::string& type) {
  listLogTurn.Add(RealtimeObject{{ServerKey::TIME, DateTime::Now().ToString("MM/dd/yyyy HH:mm:ss")},
                                 {ServerKey::TURN, currentTurnGame},
                                 {ServerKey::TYPE, type},
                                 {ServerKey::NAME, UserControllerAttack->UserName}});
}

// Reports the first listed user only, one event per pet with the main pet in front: a main pet and
// three supports make four events.
void GameMainBasic::logPetGamePlayToFirebase(const RealtimeObject& dataLog, const std::string& module) {
  const RealtimeObject player = dataLog.GetArray(ServerKey::USERS).GetObject(0);
  if (!player) return;
  std::vector<RealtimeObject> pets = player.GetArray("support_pet").Objects();
  pets.insert(pets.begin(), player.GetObject("main_pet"));
  for (const RealtimeObject& pet : pets) {
    VornSDKController::Instance().LogEvent(
        "pet_game_play",
        {{ServerKey::PET_ID, std::to_string(pet.GetInt(ServerKey::PET_ID).Value())}, {"module", module}});
  }
}

// Returns an empty object, not a null one, when the name is not in the log. The main pet moves
// from the key "main_pet" to "main", while the supports keep theirs. If the name occurs twice, the
// later entry overwrites the earlier.
RealtimeObject GameMainBasic::getLastLineUpFromLog(const RealtimeObject& logGame, std::string_view userName) {
  const RealtimeObject lineUp = RealtimeObject::New();
  for (const RealtimeObject& user : logGame.GetArray(ServerKey::USERS).Objects()) {
    if (user.GetString(ServerKey::NAME) != userName) continue;
    lineUp.Put("main", user.Get("main_pet")).Put("support_pet", user.Get("support_pet"));
    if (user.ContainsKey(ServerKey::GUARDIAN)) lineUp.Put(ServerKey::GUARDIAN, user.Get(ServerKey::GUARDIAN));
  }
  return lineUp;
}

}  // namespace vorn
