#pragma once

#include "battle/screen/game_main_online.h"
#include "core/clamped.h"

namespace vorn {

/// The world boss's battle, on the lobby's connection: the server plays the boss and keeps its hit points over every
/// player's battles; the screen sends the moves, reports the start and the damage, and goes back to the lobby.
class GameMainWorldBoss : public GameMainOnline {
 protected:
  Ref<SmartFoxBasic> lobbyConnection() const override;
  std::string bundleScene() const override;
  const char* petUseLabel() const override { return "world_boss"; }
  void reportStart() override;
  void readEndRecord(const RealtimeObject& end) override;
  void reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject& lastLineUp) override;
  Action<> lobbyReturn() const override;
  void playSoundGamePlay() override;

  void callEndGameWorldBossComplete(const std::string& result);
  /// Once the home scene is back: a fresh lobby.
  static void reloadWorldBoss();

  ClampedInt currentNode;
  ClampedInt currentWeek;
  ClampedInt currentSeason;
  std::string currentType;
};

}  // namespace vorn
