/*
 * Supplies the ancient-treasure parts of a battle whose order of steps is set by
 * GameMainLocalMode. On the way in, initServer fills one request with boosts and pets, and the
 * base holds it until the start is taken. At the end, readEnd stores branch and floor first,
 * because the lobby action, the analytics, the log check and the end request all read them. The
 * answer to that request comes back through onEndAnswer to onEndAccepted, which shows the rewards.
 */
#include "modes/pve/ancient_treasure/game_main_acient_treasure.h"

#include "app/main_game_controller.h"
#include "battle/rules/variants/stage_variants.h"
#include "battle/screen/local_battle_host.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "engine/base/log.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

// The base keeps a reference to these traits, so they need static lifetime. The pet label and end
// log line stay null, which makes the base skip both steps.
constexpr LocalModeTraits kAcientTreasure{.scene = GameConstants::ACIENT_TREASURE_SCENE,
                                          .music = SoundConstant::GAME_PLAY,
                                          .checkModule = "acient",
                                          .checkServerLine = "EndCheckAcient: TIME: ",
                                          .checkErrorLine = "TIME acient: "};

}  // namespace

REGISTER_COMPONENT(GameMainAcientTreasure)

GameMainAcientTreasure::GameMainAcientTreasure() : GameMainLocalMode(kAcientTreasure) {}

Ref<LocalBattleHost> GameMainAcientTreasure::attachRules() {
  return LocalBattleHost::Attach<ServerGameLogicAcientTreasure>(serverSide);
}

void GameMainAcientTreasure::initServer() {
  const RealtimeObject request = RealtimeObject::New();
  putBoosts(request, AcientTreasureController::DicOrderItem);
  continueInitServer(request);
}

// The support pets are picked by the branch of the player's main pet, not by the branch being
// fought.
void GameMainAcientTreasure::continueInitServer(const RealtimeObject& request) {
  sendInitGame(request, GameUtilities::GetBranchPetById(UserInfo::PetId));
}

void GameMainAcientTreasure::reportStart() {
  reportNumberedStart(&ServiceHelper::StartGameAcientTreasure,
                      [](const std::string& result) { Log::Debug("StartGameAcientTreasure {}", result); });
}

void GameMainAcientTreasure::readEnd(const RealtimeObject& end) {
  currentBranch = end.GetString(ServerKey::BRANCH);
  currentNode = end.GetInt(ServerKey::NODE);
}

// The lobby opens on the branch just fought; after a battle that never began, on its season's, as it does by itself.
Action<> GameMainAcientTreasure::backToLobby() const {
  // The branch is copied into the action, since this screen is gone when it runs. An empty branch
  // adds no handler.
  return [branch = currentBranch] {
    if (!branch.empty()) {
      // Registered before the lobby is shown, so that it is in place when the lobby's data
      // arrives.
      AcientTreasureController::OnComplete += [branch] {
        if (MainGameController::Instance().acientTreasureController) {
          MainGameController::Instance().acientTreasureController->ForceEnterInfo(branch);
        }
      };
    }
    MainGameController::Instance().ShowAcientTreasure();
  };
}

void GameMainAcientTreasure::logEnd() const {
  if (!currentWin) return;
  VornSDKController::Instance().LogEvent(
      "win_dungeon", {{"floor", currentNode.Value()}, {"branch", currentBranch}, {"user_level", UserInfo::Level}});
}

// The record's text is already taken here, so the branch reaches the log check but not that text;
// sendEnd passes it separately.
void GameMainAcientTreasure::putAfterInfo(const RealtimeObject& log) const {
  log.PutString(ServerKey::BRANCH, currentBranch);
}

void GameMainAcientTreasure::sendEnd(const EndRecord& record) {
  ServiceHelper::Instance().EndGameAcientTreasure(
      Bind(this, &GameMainAcientTreasure::callWinAcientTreasureComplete), record.win ? 1 : 0, currentBranch,
      UserInfo::Level, GameStatic::CurrentPowerPointTeam, record.info, record.lastLineUp.ToJson(), false);
}

void GameMainAcientTreasure::callWinAcientTreasureComplete(const std::string& result) {
  onEndAnswer("callWinAcientTreasureComplete ", result);
}

// Win or loss comes from the battle's own end record, not from the server's answer.
void GameMainAcientTreasure::onEndAccepted(const JsonMap& data) {
  VornSDKController::Instance().LogEvent(
      currentWin ? "treasure_gameplay_win" : "treasure_gameplay_lose",
      {{"user_level", UserInfo::Level}, {"pet_type", currentBranch}, {"floor", currentNode.Value()}});
  showRewards(data, "acient_treasure");
}

}  // namespace vorn
