#pragma once

#include "battle/screen/game_main_realtime.h"
#include "core/json.h"

namespace vorn {

/// The guild war's battle, on the lobby's connection, against a member of another guild or a computer team: it sends
/// the moves, posts the result to the guild's chat, reports the log, and goes back to the lobby.
class GameMainClubWar : public GameMainRealtime {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

  /// "left" and "right" from the log's first two users, the winner by the log's "win"; empty when the log lacks them.
  static JsonMap parseLogToDataSendResult(const RealtimeObject& log);

 protected:
  void loadAssetBundle() override;
  void initComponent() override;
  void initServer() override;
  Routine startInitGame(RealtimeObject response) override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void playSoundGamePlay() override;
  void showEndGame(const RealtimeObject& data) override;

  static void reLoadClubWar(const Ref<SmartFoxBasic>& connection);
  void callEndGameClubWarComplete(const std::string& result);

  bool currentWin = false;
  JsonMap currentDataSend;
};

}  // namespace vorn
