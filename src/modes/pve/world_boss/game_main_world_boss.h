#pragma once

#include "battle/screen/game_main_realtime.h"

namespace vorn {

/// The world boss's battle, on the lobby's connection: the server plays the boss and keeps its hit points over every
/// player's battles; the screen sends the moves, reports the start and the damage, and goes back to the lobby.
class GameMainWorldBoss : public GameMainRealtime {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

 protected:
  void loadAssetBundle() override;
  void initComponent() override;
  bool hasEmotes() const override { return false; }
  void initServer() override;
  void initGameHandler(const RealtimeObject& response) override;
  Routine startInitGame(RealtimeObject response) override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void playSoundGamePlay() override;
  void showEndGame(const RealtimeObject& data) override;

  /// After the result, back to a fresh lobby.
  void reloadWorldBoss();
  void callEndGameWorldBossComplete(const std::string& result);

  bool currentWin = false;
  int currentNode = 0;
  int currentWeek = 0;
  int currentSeason = 0;
  std::string currentType;
};

}  // namespace vorn
