/*
 * Supplies the parts of a local battle that are particular to the new-pet event: its scene and
 * music, its rules, its team and its reports to the server. initServer turns the stored event team
 * into the request that starts the rules. At the end, the node read from the end message is kept
 * in currentNode and written into the log, and the server's reply goes through onEndAnswer and
 * onEndAccepted to the rewards.
 */
#include "modes/pve/new_pet_event/game_main_new_pet_event.h"

#include "app/main_game_controller.h"
#include "battle/rules/variants/stage_variants.h"
#include "battle/screen/local_battle_host.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/opponents/data_new_pet_event.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

constexpr LocalModeTraits kNewPetEvent{.scene = GameConstants::NEW_PET_EVENT_SCENE,
                                       .music = "Gameplay_NineAbyss",
                                       .petUseLabel = "new_pet_event",
                                       .endLogLine = "endgame tower"};

}  // namespace

REGISTER_COMPONENT(GameMainNewPetEvent)

GameMainNewPetEvent::GameMainNewPetEvent() : GameMainLocalMode(kNewPetEvent) {}

Ref<LocalBattleHost> GameMainNewPetEvent::attachRules() {
  return LocalBattleHost::Attach<ServerGameLogicNewPetEvent>(serverSide);
}

// The event's own team: every slot but the main pet and the guardian is a support pet.
void GameMainNewPetEvent::initServer() {
  Log::Debug("initServer NewPetEvent");
  // Without stored event data the team is empty, and the rules start with the main pet alone.
  const JsonMap team = UserInfo::dataNewPetEvent ? UserInfo::dataNewPetEvent->DataTeamUser : JsonMap::New();
  // The support table is static and outlives a battle, so pets of an earlier team must go before
  // this one is filled in.
  GameStatic::DictionalSupport.clear();
  // The main pet comes from UserInfo; the team's own "main" entry is skipped below.
  const RealtimeObject request{{ServerKey::PET_ID, UserInfo::PetId}};
  ClampedInt guardian;
  for (const auto& [slot, value] : team) {
    if (slot == "main") continue;
    if (slot == "guardian") {
      guardian = value.ToInt();
      continue;
    }
    const ClampedInt number = JsonValue(slot).ToInt();
    const ClampedInt pet = value.ToInt();
    // Slots count from 1, and a pet number below 1 means an empty slot. The pair "1": 40 puts 40
    // in the table under 1 and in the request under the support key ending in "_1".
    if (number < 1 || number > GameStatic::MAX_SLOT_SUPPORT || pet < 1) continue;
    GameStatic::DictionalSupport[number.Value()] = pet.Value();
    request.PutInt(fmt::format("{}_{}", ServerKey::PET_SUPPORT_SLOT, number), pet.Value());
  }
  if (guardian > 0) request.PutInt(ServerKey::GUARDIAN, guardian.Value());
  startRules(request);
}

void GameMainNewPetEvent::reportStart() { reportNumberedStart(&ServiceHelper::UpdateStartGameNewPetEvent, {}); }

// Must run before putAfterInfo, which writes this node into the log.
void GameMainNewPetEvent::readEnd(const RealtimeObject& end) { currentNode = end.GetInt(ServerKey::NODE); }

Action<> GameMainNewPetEvent::backToLobby() const {
  return [] { MainGameController::Instance().ShowNewPetEvent(); };
}

void GameMainNewPetEvent::putAfterInfo(const RealtimeObject& log) const {
  log.PutInt(ServerKey::NODE, currentNode.Value());
}

void GameMainNewPetEvent::sendEnd(const EndRecord& record) {
  Log::Debug("info {}", record.info);
  ServiceHelper::Instance().EndGameNewPetEvent(Bind(this, &GameMainNewPetEvent::callWinNewPetEventComplete),
                                               record.win ? 1 : 0, record.info);
}

void GameMainNewPetEvent::callWinNewPetEventComplete(const std::string& result) {
  onEndAnswer("callWinNewPetEventComplete ", result);
}

void GameMainNewPetEvent::onEndAccepted(const JsonMap& data) { showRewards(data, "new_pet_event"); }

}  // namespace vorn
