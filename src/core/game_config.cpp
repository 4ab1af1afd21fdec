/*
 * Gives named access to sections of three configuration maps. Each call looks its section up
 * afresh, so it follows whatever map is assigned at that moment and nothing is cached here. The
 * realtime server getters differ only in the mode key they hand to one shared lookup, which also
 * depends on the game server selected in GameStatic.
 */
#include "core/game_config.h"

#include "core/game_static.h"
#include "core/vorn_logger.h"

namespace vorn {
namespace {

// Walks from "server_game" to the zone of the current server and then to the mode: with
// SERVER_GAME 3 and mode "arena" it reads server_game, zone_3, arena. The result therefore changes
// when SERVER_GAME does.
JsonMap RealtimeServer(std::string_view mode) {
  if (!GameConfig::ServerConfig) return JsonMap::New();
  const std::string zone = "zone_" + std::to_string(GameStatic::SERVER_GAME);
  return GameConfig::ServerConfig.GetDictionary("server_game").GetDictionary(zone).GetDictionary(mode);
}

}  // namespace

// A missing section is logged on each call but still returned, so callers have to cope with an
// absent map.
JsonMap GameConfig::GamePlayConfig() {
  JsonMap gamePlay = Configs.GetDictionary("game_play");
  if (!gamePlay) VornLogger::LogWarning("The game configuration has no \"game_play\" map");
  return gamePlay;
}

JsonMap GameConfig::ConfigPassGame() { return Configs.GetDictionary("pass_game"); }
JsonMap GameConfig::GamePlayLogic() { return Configs.GetDictionary("game_play_logic"); }
JsonMap GameConfig::TutorialConfig() { return Configs.GetDictionary("tutorial"); }
JsonMap GameConfig::ArenaPVP() { return Configs.GetDictionary("arena_pvp"); }
JsonMap GameConfig::RequireLevel() { return Configs.GetDictionary("require_lv"); }
JsonMap GameConfig::AltarConfig() { return Configs.GetDictionary("altar_config"); }
JsonMap GameConfig::RuneBonusConfig() { return AltarConfig().GetDictionary("rune_bonus"); }
JsonMap GameConfig::GameData() { return Configs.GetDictionary("game_data"); }
int GameConfig::MaxPieceChooseSSSR() { return Configs.GetInt("max_piece_choose_sssr").Value(); }

JsonMap GameConfig::Links() { return URLConfigs.GetDictionary("links"); }
JsonMap GameConfig::BestGameServer() { return URLConfigs.GetDictionary("best_game_server"); }

JsonMap GameConfig::ServerArenaConfig() { return RealtimeServer("arena"); }
JsonMap GameConfig::ServerGuildConfig() { return RealtimeServer("guild"); }
JsonMap GameConfig::ServerWorldBossConfig() { return RealtimeServer("world_boss"); }
JsonMap GameConfig::ServerLandWarConfig() { return RealtimeServer("land_war"); }
JsonMap GameConfig::ServerClubWarConfig() { return RealtimeServer("club_war"); }
JsonMap GameConfig::ServerArenaSkillConfig() { return RealtimeServer("arena_skill"); }
JsonMap GameConfig::ServerHellGateConfig() { return RealtimeServer("hell_gate"); }
JsonMap GameConfig::ServerChatConfig() { return RealtimeServer("chat"); }
JsonMap GameConfig::ServerChatConfigTest() { return RealtimeServer("chat_test"); }

}  // namespace vorn
