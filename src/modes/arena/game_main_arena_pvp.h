#pragma once

#include "battle/screen/game_main_realtime.h"

namespace vorn {

/// The live arena's battle, on the lobby's connection: the server deals and decides, the screen sends the moves and
/// replays. At the end it reports the log, shows the rewards and the elo change, and moves the trackers on.
class GameMainArenaPVP : public GameMainRealtime {
 protected:
  void loadAssetBundle() override;
  void initComponent() override;
  void initServer() override;
  void checkLimitTurn(const RealtimeObject& response) override { showTurnLimit(response); }
  void playSoundGamePlay() override;
  void showEndGame(const RealtimeObject& data) override;

  /// What the skill arena does differently.
  virtual Ref<SmartFoxBasic> lobbyConnection() const;
  virtual void report(const std::string& log, const RealtimeObject& lastLineUp);
  virtual const char* module() const { return "arena_pvp"; }

  bool currentWin = false;

 private:
  void callWinArenaPVPComplete(const std::string& result);
};

}  // namespace vorn
