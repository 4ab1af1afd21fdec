/*
 * Gives each realtime game mode its server settings, its login extras and the prefix of its loss
 * reports. ModeConnection does the work for them all: it logs in once the socket is open and
 * reports a loss under the mode's prefix. The arena and the guild add a load test, which logs in
 * under `TestName` and keeps a loss away from the player.
 */
#include "net/realtime/mode_connections.h"

#include "core/game_config.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "net/realtime/realtime_client.h"

namespace vorn {

REGISTER_COMPONENT(SFSArena);
REGISTER_COMPONENT(SFSArenaSkill);
REGISTER_COMPONENT(SFSClubWar);
REGISTER_COMPONENT(SFSGuild);
REGISTER_COMPONENT(SFSHellGate);
REGISTER_COMPONENT(SFSLandWar);
REGISTER_COMPONENT(SFSWorldBoss);

SFSArena::SFSArena() : StressTestConnection({GameConfig::ServerArenaConfig, LoginExtras::None, "sfs arena lost: "}) {}

SFSGuild::SFSGuild() : StressTestConnection({GameConfig::ServerGuildConfig, LoginExtras::Club, "sfs guild lost: "}) {}

SFSArenaSkill::SFSArenaSkill()
    : ModeConnection({GameConfig::ServerArenaSkillConfig, LoginExtras::Club, "sfs arena skill lost: "}) {}

SFSClubWar::SFSClubWar() : ModeConnection({GameConfig::ServerClubWarConfig, LoginExtras::Club, "sfs clubwar lost: "}) {}

SFSHellGate::SFSHellGate()
    : ModeConnection({GameConfig::ServerHellGateConfig, LoginExtras::ClubAndAvatar, "sfs hell gate lost: "}) {}

SFSLandWar::SFSLandWar()
    : ModeConnection({GameConfig::ServerLandWarConfig, LoginExtras::ClubAndAvatar, "sfs landwar lost: "}) {}

SFSWorldBoss::SFSWorldBoss()
    : ModeConnection({GameConfig::ServerWorldBossConfig, LoginExtras::Club, "sfs worldbos lost: "}) {}

// `settings` is a function and not a map, so each connect reads the settings as they are then.
ModeConnection::ServerData ModeConnection::getServerData() const { return ServerData(mode.settings()); }

std::string ModeConnection::loginName() const { return UserInfo::SmartFoxName(); }

void ModeConnection::OnConnection(const RealtimeEvent& event) {
  Log::Debug("{} OnConnection {}", GetNode()->Name(), event.message);
  // The lobby would otherwise wait for "LoginOk" for ever.
  if (!event.success) return OnConnectionLost(event);
  // The extras build on each other: None sends neither key, Club sends `club_id`, and
  // ClubAndAvatar sends `club_id` and `avatar_id`.
  const RealtimeObject extras = RealtimeObject::New();
  if (mode.extras != LoginExtras::None) extras.PutString("club_id", UserInfo::ClubId());
  if (mode.extras == LoginExtras::ClubAndAvatar) extras.PutInt("avatar_id", UserInfo::AvatarId);
  sendLogin(loginName(), extras);
}

void ModeConnection::OnConnectionLost(const RealtimeEvent& event) { reportLoss(mode.lossPrefix + event.message); }

std::string StressTestConnection::loginName() const { return IsStressTest ? TestName : ModeConnection::loginName(); }

void SFSArena::OnConnectionLost(const RealtimeEvent& event) {
  logLoss(event, " User: " + TestName);
  // A load test keeps its listener and loss handler, and raises no alert for a connection of many.
  if (IsStressTest) {
    // The alert's path marks the loss inside reportLoss; this path skips that, so it has to do so
    // itself.
    markLost();
    return ActionConnectionLost(this);
  }
  ModeConnection::OnConnectionLost(event);
  ActionConnectionLost(this);
  // Has to come last, as it clears ActionConnectionLost too, and the handlers would miss the loss
  // if it ran first.
  RemoveListenerResponse();
}

void SFSGuild::OnConnectionLost(const RealtimeEvent& event) {
  logLoss(event, " User: " + TestName);
  if (!IsStressTest) return ModeConnection::OnConnectionLost(event);
  markLost();
  ActionConnectionLost(this);
}

}  // namespace vorn
