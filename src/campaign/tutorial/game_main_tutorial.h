#pragma once

#include "battle/screen/game_main_basic.h"

namespace vorn {

/// The new player's scripted fight. It stops the countdown and hands over to the tutorial at each of the player's
/// turns, and leads on to the tutorial's next step whoever wins.
class GameMainTutorial : public GameMainBasic {
 public:
  bool ReturnsHome() const override { return false; }
  /// This fight does not count among those after which the battle's bundles are freed.
  void DestroyGameMain() override {}

 protected:
  void loadAssetBundle() override;
  void initComponent() override;
  void initServer() override;
  Routine startInitGame(RealtimeObject response) override;
  void changeTurnHandler(const RealtimeObject& response) override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void removePiece() override;
  void showEndGame(const RealtimeObject& data) override;
  void hideEndGame() override;

 private:
  /// Holds the player back while the board comes in, and then gives them all the time they want.
  Routine openGuidedTurn(float pause);
  Routine checkTutorialInChangeTurn();
  static void getGiftTutorialComplete(const std::string& result);
  static void showStepAfterWinBoss();
};

}  // namespace vorn
