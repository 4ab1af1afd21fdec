#pragma once

#include "battle/screen/game_main_realtime.h"
#include "core/json.h"

namespace vorn {

/// The guild boss's battle, on the guild hall's connection: the server keeps the boss's hit points over the members'
/// battles; the screen sends the moves, reports the start and the damage, tells the guild of a kill, and goes back to
/// the hall's boss panel.
class GameMainClubBoss : public GameMainRealtime {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

  /// Raises the player's row of the damage ranking by the damage, or adds one, and gives the three highest rows as
  /// the kill notice's "top".
  static RealtimeArray TopOfKillNotice(const JsonList& topDamage, int64_t damage);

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

  static void reLoadGuildBoss(const Ref<SmartFoxBasic>& connection);
  void callWinClubBossComplete(const std::string& result);
  void notifyBossDieToChat();

  bool currentWin = false;
  int currentNode = 0;
  int currentDiff = 0;
  std::string currentType;
  int64_t currentDamage = 0;
  /// A spectator pays nothing and reports nothing.
  bool isSpectator = false;
};

}  // namespace vorn
