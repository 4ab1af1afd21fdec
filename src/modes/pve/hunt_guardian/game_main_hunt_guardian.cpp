/*
 * Fits the guardian hunt into the shared local battle mode: the base class drives the battle, and
 * the overrides here supply the rules, the requests and the mode's own turn sequence. When a
 * battle ends, the guardian's level, id and HP are read from the end message into fields, which
 * the log, the end request and the analytics event then use, so that reading has to come first. An
 * accepted result marks the lobby's data as stale, advances the daily quest and shows the gift.
 */
#include "modes/pve/hunt_guardian/game_main_hunt_guardian.h"

#include "app/main_game_controller.h"
#include "battle/rules/variants/stage_variants.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/local_battle_host.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "net/http/service_helper.h"
#include "rewards/quest_daily_helper.h"

namespace vorn {
namespace {

constexpr LocalModeTraits kHunt{.scene = GameConstants::TOWER_SCENE,
                                .music = SoundConstant::GAME_PLAY,
                                .petUseLabel = "hunt_guardian",
                                .endLogLine = "endgame hunt_guardian",
                                .checkModule = "hunt_guardian",
                                .checkServerLine = "EndCheckHuntGuardian: TIME: ",
                                .checkErrorLine = "TIME hunt_guardian: "};

}  // namespace

REGISTER_COMPONENT(GameMainHuntGuardian)

GameMainHuntGuardian::GameMainHuntGuardian() : GameMainLocalMode(kHunt) {}

// The rules run in a host attached to this side, so the turns handled below come from a local
// battle.
Ref<LocalBattleHost> GameMainHuntGuardian::attachRules() {
  return LocalBattleHost::Attach<ServerGameLogicHuntGuardian>(serverSide);
}

// The guardian's skill counter is kept up to date but stays hidden.
void GameMainHuntGuardian::initComponent() {
  GameMainLocalMode::initComponent();
  // A scene that lacks the counter gets one built here, with the Text child looked up below.
  // txtTurnPhongAn is therefore set either way, and showTurnSkillGuardian can write to it on each
  // turn without a check.
  Ref<Node> counter = GetNode()->Find("PhongAn");
  if (!counter) {
    counter = Node::Create("PhongAn", GetNode());
    Node::Create("Text", counter)->Add<Text>();
  }
  counter->SetActive(false);
  txtTurnPhongAn = counter->Find("Text")->Get<Text>();
}

void GameMainHuntGuardian::initServer() {
  Log::Debug("initServer HuntGuardian");
  // The opening message carries no extra data of its own, only an empty object and the branch pet
  // found for the player's current pet id.
  sendInitGame(RealtimeObject::New(), GameUtilities::GetBranchPetById(UserInfo::PetId));
}

void GameMainHuntGuardian::reportStart() { reportNumberedStart(&ServiceHelper::UpdateStartGameHuntGuardian, {}); }

// Keeps what the later steps need, since the end message is not passed to them. HP is read as a
// long, unlike the level and the id.
void GameMainHuntGuardian::readEnd(const RealtimeObject& end) {
  currentLevel = end.GetInt(ServerKey::LEVEL);
  currentId = end.GetInt(ServerKey::GUARDIAN_ID);
  currentHp = end.GetLong(ServerKey::HP);
}

Action<> GameMainHuntGuardian::backToLobby() const {
  return [] { MainGameController::Instance().ShowHuntGuardian(); };
}

void GameMainHuntGuardian::putAfterInfo(const RealtimeObject& log) const {
  // The id goes into the log under a literal key, not under the ServerKey::GUARDIAN_ID it was read
  // with, so the two names must not be mixed up.
  log.PutInt(ServerKey::LEVEL, currentLevel.Value()).PutInt("guardianId", currentId.Value());
}

void GameMainHuntGuardian::onLogChecked(EndRecord& record, double elapsed) {
  // The elapsed time has to be in the log before it is turned into text, because sendEnd passes on
  // that text and would otherwise send it without the time.
  record.log.PutFloat("delta_time_check", static_cast<float>(elapsed));
  record.info = record.log.ToJson();
}

void GameMainHuntGuardian::sendEnd(const EndRecord& record) {
  ServiceHelper::Instance().EndGameHuntGuardian(
      Bind(this, &GameMainHuntGuardian::callEndHuntGuardianComplete), currentHp.Value(), currentId.Value(),
      UserInfo::Level, GameStatic::CurrentPowerPointTeam, record.info, record.lastLineUp.ToJson(), false);
}

void GameMainHuntGuardian::callEndHuntGuardianComplete(const std::string& result) {
  onEndAnswer("callEndHuntGuardianComplete ", result);
}

void GameMainHuntGuardian::onEndAccepted(const JsonMap& data) {
  // Raised only once the result has been accepted, as a sign to the lobby that what it holds
  // predates this battle.
  HuntGuardianController::NEED_NEW_DATA = true;
  VornSDKController::Instance().LogEvent(
      currentWin ? "guardian_boss_gameplay_win" : "guardian_boss_gameplay_lose",
      {{"user_level", UserInfo::Level}, {"id_boss", currentId.Value()}, {"level_boss", currentLevel.Value()}});
  // Counts one hunt whether it was won or lost; only the event name above depends on the outcome.
  QuestDailyHelper::UpdateQuest("qdl_huntguardian", 1);
  // Wraps the gift alone in a new map, so the other fields of the answer do not reach the reward
  // display.
  showRewards(JsonMap{{"gift", data.GetDictionary("gift")}}, "hunt_guardian");
}

// Each turn is shown as it comes, without the usual pause, revivals and checks of the main pets.
void GameMainHuntGuardian::changeTurnHandler(const RealtimeObject& response) {
  setState(StateTurn::Receive);
  showHalfTimeThenBoard(response);
  ShowGameCenter();
  listGameTurn.push_back(response.GetInt(ServerKey::GAME_TURN).Value());
  UpdateAllUserPoint(response.GetArray(ServerKey::LIST_USER_INFO_POINT));
  showCurrentBattle(response.GetString(ServerKey::NAME_ATTACK), response.GetString(ServerKey::NAME_DEFEND), false,
                    kNoStarCap);
  checkActionBeforeTurn(response);
  const RealtimeObject statuses = response.GetObject(ServerKey::LIST_USER_STATUS);
  // Both fighters are updated from the same status object, each by its own user name, before the
  // winner is looked at, so the final turn shows its statuses too.
  for (const Shared<UserController>& fighter : {UserControllerAttack, UserControllerDefend}) {
    fighter->CheckUserStatus(statuses.GetObject(fighter->UserName), {}, true);
  }
  showTurnSkillGuardian(response);

  const std::string winner = response.GetString(ServerKey::TEAM_WIN);
  // A named winner ends the sequence here: the turn is not reset or allowed, no timer starts and
  // the gates stay closed. The remaining turns are still shown, as on the normal path.
  if (!winner.empty()) {
    Log::Debug("endgame roi {}", winner);
    showRemainTurn(response);
    return endBattle(response);
  }
  resetDataInTurn();
  setAllowTurn();
  // A turn flagged as a passed action skips the turn effect, but the timer, the gates and the
  // skill checks below still follow.
  if (!response.GetBool(ServerKey::PASS_ACTION)) showEffectTurn();
  checkCanSwapBoard(response);
  onTimerTurn();
  showRemainTurn(response);
  openGates();
  UserControllerAttack->CheckStatusSkillSupport();
  UserControllerDefend->CheckStatusSkillSupport();
  checkSkillBasic();
  showMyGUISupport();
  Log::Debug("change turn: {}", response.ToJson());
  lastCheckLogicBeforeTurn(response);
}

// Shows progress as current over maximum, so 2 of 5 reads "2/5".
void GameMainHuntGuardian::showTurnSkillGuardian(const RealtimeObject& response) {
  txtTurnPhongAn->SetText(fmt::format("{}/{}", response.GetInt("turn_skill"), response.GetInt("max_turn_skill")));
}

}  // namespace vorn
