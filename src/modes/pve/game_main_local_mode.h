#pragma once

#include <string>

#include "battle/screen/game_main_basic.h"
#include "core/json.h"

namespace vorn {

class ItemBonusMap;

/// What a single-player mode's battle is and says, beside its rules and its end request.
struct LocalModeTraits {
  /// The battle scene, whose bundles give the battle's sprites.
  const char* scene;
  const char* music;
  /// Names the mode in the analytics of the pets used; none for some modes.
  const char* petUseLabel = nullptr;
  /// The server log line at the end of a battle; none for some modes.
  const char* endLogLine = nullptr;
  /// The module of the server's check of the battle log, and the prefixes of the server's and the error log's lines
  /// that its answer writes.
  const char* checkModule = nullptr;
  const char* checkServerLine = nullptr;
  const char* checkErrorLine = nullptr;
};

/// The battle of a mode against the computer: it reports the start and, once the server has taken it, starts the mode's
/// rules with the player's team; at the end it shows the result, has the log checked where the mode asks for it,
/// reports the result and hands its rewards to the result popup. The lobby reopens after the player has left the popup.
class GameMainLocalMode : public GameMainBasic {
 protected:
  /// What the end request carries of the battle's log.
  struct EndRecord {
    bool win = false;
    RealtimeObject log;
    /// The log as text, taken before the mode's own keys were added.
    std::string info;
    RealtimeObject lastLineUp;
    double time = 0;
  };

  explicit GameMainLocalMode(const LocalModeTraits& traits) : traits(traits) {}

  void loadAssetBundle() override;
  void initComponent() override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void playSoundGamePlay() override;
  void hideEndGame() override {}
  void showEndGame(const RealtimeObject& data) override;
  /// The battle will not be played: nothing was taken for it, and the alert's OK leads back to the lobby.
  void giveUpForItsStart() override;

  // What a mode supplies.

  virtual Ref<LocalBattleHost> attachRules() = 0;
  /// Tells the server that the battle begins, through `startReport`.
  void reportStart() override = 0;
  /// Reads the end record's keys.
  virtual void readEnd(const RealtimeObject& end) = 0;
  /// The way back to the mode's lobby once the home scene has loaded, from the result popup or from the alert of a
  /// battle that never began; it holds only values, for the screen is gone by then.
  virtual Action<> backToLobby() const = 0;
  /// Analytics as the battle ends, before the report.
  virtual void logEnd() const {}
  /// Adds the mode's keys to the log after its text has been taken.
  virtual void putAfterInfo(const RealtimeObject& log) const {}
  virtual bool checksLog() const { return false; }
  /// Runs when the check has answered, just before the report.
  virtual void onLogChecked(EndRecord& record, double elapsed) {}
  virtual void sendEnd(const EndRecord& record) = 0;
  /// Runs once the report has been handed on, before its answer.
  virtual void afterEndSent() {}
  /// The accepted answer's "data".
  virtual void onEndAccepted(const JsonMap& data) = 0;

  // The usual bodies of those.

  /// Writes the team into "InitGame", with the support pets of that filter, and starts the rules with it.
  void sendInitGame(const RealtimeObject& request, const std::string& supportFilter);
  /// Reports the start, and hands the rules "InitGame" once the server has taken it.
  void startRules(const RealtimeObject& request);
  /// The bought boosts of the lobby's map as "InitGame"'s "boost": present, with no array when nothing was bought.
  static void putBoosts(const RealtimeObject& request, const ItemBonusMap& boosts);
  /// The handler of the end request's answer, after its line in the log.
  void onEndAnswer(const std::string& logLine, const std::string& result);
  /// A start answer that sets the battle tickets.
  /// The special gifts first, then the usual ones.
  static void showRewards(const JsonMap& data, const std::string& module, const Action<>& onVideoBonus = {});

  bool currentWin = false;

 private:
  void reportEnd(const std::shared_ptr<EndRecord>& record);

  const LocalModeTraits& traits;
};

}  // namespace vorn
