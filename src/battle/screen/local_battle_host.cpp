/*
 * Runs a battle's rules inside the scene, in place of a remote server. Requests pass through to
 * the rules object, which adopt must have installed first; the opening request also refreshes who
 * fights whom. Update feeds frame time to the rules' clock.
 */
#include "battle/screen/local_battle_host.h"

#include "core/app_settings.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "engine/scene/clock.h"

namespace vorn {
namespace {

BattlePlayer currentPlayer() {
  return {.SmartFoxName = UserInfo::SmartFoxName(),
          .DisplayName = UserInfo::DisplayName,
          .Level = UserInfo::Level,
          .AvatarId = UserInfo::AvatarId,
          .Pets = UserInfo::UserPets,
          .Guardians = UserInfo::UserGuardians};
}

BattleOpponent currentOpponent() {
  return {.Arena = UserInfo::dataPlayerArena,
          .AcientTreasure = UserInfo::DataAcientTreasureBossModel,
          .Tower = UserInfo::DataTowerModel,
          .HuntGuardian = UserInfo::dataHuntGuardian,
          .NewPetEvent = UserInfo::dataNewPetEvent,
          .WorldBoss = UserInfo::DataWorldBossModel};
}

}  // namespace

BattleContext LocalBattleHost::makeContext() {
  // The tutorial step and server time are passed as functions, so the rules read the current value
  // at each call. Dice is a separate generator, seeded once from the global one.
  return {.GameVersion = AppSettings::CheckVersion,
          .TutorialStep = []() -> int { return TutorialState::STEP_TUTORIAL; },
          .ServerTime = [] { return GameStatic::SERVER_TIME; },
          .Dice = MakeShared<Random>(Random::Global().NextBits()),
          .WriteLog = Log::Write,
          .InsertLogError = Hooks::InsertLogError,
          .LogEvent = Hooks::LogEvent};
}

void LocalBattleHost::adopt(std::unique_ptr<ServerGameLogicBasic> variant) {
  rules = std::move(variant);
  // The lambda looks up the host's OnSetUpFailed when it fires, so a handler assigned after Attach
  // still counts.
  rules->OnSetUpFailed = Bind(this, [this] { OnSetUpFailed(); });
  // This handler is static, shared by all rules objects, so OnDestroy must clear it before it can
  // reach a destroyed host.
  ServerGameLogicBasic::OnHandleUserDisconnect = Bind(this, [this] { rules->onHandleUserDisconnect(); });
}

void LocalBattleHost::HandleClientRequest(const std::string& cmd, const RealtimeObject& param) {
  if (cmd == ServerCommand::INIT_GAME) {
    rules->Context.Player = currentPlayer();
    rules->Context.Opponent = currentOpponent();
  }
  rules->HandleClientRequest(cmd, param);
}

void LocalBattleHost::Update() { rules->Context.Clock.Advance(Clock::DeltaTime()); }

void LocalBattleHost::OnDestroy() { ServerGameLogicBasic::OnHandleUserDisconnect = nullptr; }

}  // namespace vorn
