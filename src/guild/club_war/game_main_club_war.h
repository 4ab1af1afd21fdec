#pragma once

#include "battle/screen/game_main_online.h"
#include "core/json.h"

namespace vorn {

/// The guild war's battle, on the lobby's connection, against a member of another guild or a computer team: it sends
/// the moves, posts the result to the guild's chat, reports the log, and goes back to the lobby.
class GameMainClubWar : public GameMainOnline {
 public:
  bool PaysDefeat() const override { return true; }
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

  /// "left" and "right" from the log's first two users, the winner by the log's "win"; empty when the log lacks them.
  static JsonMap parseLogToDataSendResult(const RealtimeObject& log);

 protected:
  Ref<SmartFoxBasic> lobbyConnection() const override;
  std::string bundleScene() const override;
  const char* petUseLabel() const override { return "club_war"; }
  void reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject& lastLineUp) override;
  Action<> lobbyReturn() const override;
  bool readsSpectator() const override { return false; }
  bool logsTurnChange() const override { return false; }
  bool hasEmotes() const override { return true; }
  /// The pets show no more stars than the season allows.
  int openingStarCap(const RealtimeObject& response) const override { return response.GetInt("max_star").Value(); }
  void playSoundGamePlay() override;

  static void reLoadClubWar();
  void callEndGameClubWarComplete(const std::string& result);

  JsonMap currentDataSend;
};

}  // namespace vorn
