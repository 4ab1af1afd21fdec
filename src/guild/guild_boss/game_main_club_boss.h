#pragma once

#include <optional>

#include "battle/screen/game_main_online.h"
#include "core/json.h"

namespace vorn {

/// The guild boss's battle, on the guild hall's connection: the server keeps the boss's hit points over the members'
/// battles; the screen sends the moves, reports the start and the damage, tells the guild of a kill, and goes back to
/// the hall's boss panel.
class GameMainClubBoss : public GameMainOnline {
 public:
  /// Raises the player's row of the damage ranking by the damage, or adds one, and gives the three highest rows as
  /// the kill notice's "top".
  static RealtimeArray TopOfKillNotice(const JsonList& topDamage, int64_t damage);

  bool PaysDefeat() const override { return true; }

 protected:
  Ref<SmartFoxBasic> lobbyConnection() const override;
  std::string bundleScene() const override;
  const char* petUseLabel() const override { return "club"; }
  void reportStart() override;
  void readEndRecord(const RealtimeObject& end) override;
  void reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject& lastLineUp) override;
  Action<> lobbyReturn() const override;
  void playSoundGamePlay() override;

  static void reLoadGuildBoss();
  void callWinClubBossComplete(const std::string& result);
  void notifyBossDieToChat();

  ClampedInt currentNode{};
  ClampedInt currentDiff{};
  std::string currentType;
  ClampedLong currentDamage{};
};

}  // namespace vorn
