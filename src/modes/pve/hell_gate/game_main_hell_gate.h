#pragma once

#include "battle/screen/game_main_realtime.h"

namespace vorn {

/// The hell gate's battle, on the lobby's connection: one of the season's teams against the floor's boss, starting
/// where its last fight left it. The screen reports the start and the end, and hands the lobby the offer that the end
/// brings.
class GameMainHellGate : public GameMainRealtime {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

 protected:
  void loadAssetBundle() override;
  void initComponent() override;
  void initServer() override;
  void initGameHandler(const RealtimeObject& response) override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void playSoundGamePlay() override;
  void showEndGame(const RealtimeObject& data) override;

  /// After the result, back to the lobby, which shows itself when the season's data comes again. It runs once the
  /// battle has gone, so it holds nothing of the battle's.
  static void reLoadArena();
  void callWinHellGateComplete(const std::string& text);

  bool currentWin = false;
};

}  // namespace vorn
