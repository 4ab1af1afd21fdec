#pragma once

#include "core/json.h"

namespace vorn {

/// The three configuration files that the start-up downloads, and named views of their sections. A section that is not
/// there, or not yet, is an absent map.
struct GameConfig {
  static inline JsonMap Configs;
  static inline JsonMap URLConfigs;
  static inline JsonMap ServerConfig;

  static JsonMap ConfigPassGame();
  /// Lists of effect records under "sk_<skill id>" and "guardian_<guardian id>".
  static JsonMap GamePlayConfig();
  static JsonMap GamePlayLogic();
  static JsonMap TutorialConfig();
  static JsonMap ArenaPVP();
  /// Module key to the player level that opens it.
  static JsonMap RequireLevel();
  static JsonMap AltarConfig();
  static JsonMap RuneBonusConfig();
  static JsonMap GameData();
  static int MaxPieceChooseSSSR();

  static JsonMap Links();
  static JsonMap BestGameServer();

  // {"host", "port", "zone", "use_ws"} on the current game server; an empty map until ServerConfig is loaded.
  static JsonMap ServerArenaConfig();
  static JsonMap ServerGuildConfig();
  static JsonMap ServerWorldBossConfig();
  static JsonMap ServerLandWarConfig();
  static JsonMap ServerClubWarConfig();
  static JsonMap ServerArenaSkillConfig();
  static JsonMap ServerHellGateConfig();
  static JsonMap ServerChatConfig();
  static JsonMap ServerChatConfigTest();
};

}  // namespace vorn
