#pragma once

#include <optional>

#include "battle/screen/game_main_realtime.h"
#include "core/json.h"

namespace vorn {

/// Base of the battles that a mode's lobby starts on its own realtime connection (world boss, hell gate, guild boss,
/// club war, land war). The lobby keeps the connection; the battle borrows it, reports its start and end over HTTP,
/// shows the rewards, and after the result goes back to the lobby's room and reopens the lobby. A mode says only where
/// its lists differ.
class GameMainOnline : public GameMainRealtime {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

 protected:
  // What a mode supplies.

  /// The connection of the lobby that sent the fight request; empty when the lobby is gone.
  virtual Ref<SmartFoxBasic> lobbyConnection() const = 0;
  /// The scene whose bundle list the battle takes.
  virtual std::string bundleScene() const = 0;
  /// The label of the pets' use in the analytics.
  virtual const char* petUseLabel() const = 0;
  /// Sends the end report with the server's end record, the log as text and the player's last line-up.
  virtual void reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject& lastLineUp) = 0;
  /// What opens once the home scene is back. It outlives this screen, so it captures no `this`.
  virtual Action<> lobbyReturn() const = 0;
  /// Reads the mode's keys of the server's end record before the report.
  virtual void readEndRecord(const RealtimeObject& end) {}
  /// Whether a spectator, who watches from side A, can come in.
  virtual bool readsSpectator() const { return true; }
  /// Whether a sent turn change goes to the developer log.
  virtual bool logsTurnChange() const { return true; }
  bool hasEmotes() const override { return false; }

  // The family's own steps.

  void loadAssetBundle() override;
  void initComponent() override;
  void initServer() override;
  void initGameHandler(const RealtimeObject& response) override;
  void initGameCompleteHandler(const RealtimeObject& response) override;
  void giveUpForItsStart() override { giveUpBattle(); }
  bool holdsBackFailuresOnceStarted() const override { return true; }
  Routine startInitGame(RealtimeObject response) override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void showEndGame(const RealtimeObject& data) override;
  bool leavesAnyTurn() const override { return isSpectator; }
  void rivalQuitHandler(const RealtimeObject& response) override;

  /// The accepted end report's "data", empty when it has none; nothing for a refusal, after completing the result
  /// without rewards.
  std::optional<JsonMap> acceptedEnd(const std::string& result) const;
  /// The answer's gift, empty when it has none.
  static JsonMap giftOf(const JsonMap& data);
  /// Lays out the rewards, which completes the result and shows its OK.
  static void showRewards(const JsonMap& gift, const std::string& module);

  bool currentWin = false;
  /// Watches another player's battle: moves nothing, pays nothing and reports nothing, and may leave at any turn.
  bool isSpectator = false;

 private:
  bool quitNoticeShown = false;

  Action<> returnToLobby();
  void onInitGameAnswered(const RealtimeObject& reply);
  /// The battle will not be played: the server is told, so that it voids the battle and gives back its price, and
  /// the player, once, that the connection failed, before going back to the lobby.
  void giveUpBattle();
  /// The same, also for a battle that the server has ended. Nothing of the battle stays in view under the message.
  void abandon();
};

}  // namespace vorn
