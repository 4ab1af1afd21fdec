#pragma once

#include "battle/screen/game_main_basic.h"

namespace vorn {

/// The battle against a stored team, on the device's rules: it reports the result, and moves the elo, its milestones
/// and the trackers on.
class GameMainArena : public GameMainBasic {
 public:
  /// Above this elo a won battle's log is checked before it is reported.
  static constexpr int kCheckedElo = 3000;

  bool PaysDefeat() const override { return true; }

 protected:
  void initServer() override;
  void initComponent() override;
  void hideEndGame() override {}
  void showEndGame(const RealtimeObject& data) override;
  void loadAssetBundle() override;
  void playSoundGamePlay() override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }

 private:
  void report();
  void callWinArenaComplete(const std::string& result);

  bool currentWin = false;
  std::string rivalId;
  std::string logText;
  RealtimeObject lastLineUp;
};

}  // namespace vorn
