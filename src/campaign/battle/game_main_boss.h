#pragma once

#include "battle/screen/game_main_basic.h"
#include "core/clamped.h"

namespace vorn {

/// The battle of a campaign stage: it reports the result, moves the player's progress on, and steers the tutorial
/// through the first three stages.
class GameMainBoss : public GameMainBasic {
 protected:
  void loadAssetBundle() override;
  void initComponent() override;
  void initServer() override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void showEndGame(const RealtimeObject& data) override;
  void hideEndGame() override;

 private:
  void logOutcome() const;
  /// Moves the tutorial on, and gives what the result's OK button leads to.
  Action<> settleTutorial();
  void callShowResultEndGame(const RealtimeObject& data);
  void callWinBossComplete(const std::string& result);

  bool currentWin = false;
  ClampedInt currentNode;
  ClampedInt currentMap;
  ClampedInt currentDiff;
  double timeStartPlay = 0;
  bool completeTutorial = false;
};

}  // namespace vorn
