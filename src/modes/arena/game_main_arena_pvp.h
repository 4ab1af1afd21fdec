#pragma once

#include "battle/screen/game_main_realtime.h"

namespace vorn {

/// The live arena's battle, on the lobby's connection: the server deals and decides, the screen sends the moves and
/// replays. At the end it reports the log, shows the rewards and the elo change, and moves the trackers on.
class GameMainArenaPVP : public GameMainRealtime {
 public:
  bool PaysDefeat() const override { return true; }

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

/// The skill arena's battle, on the skill lobby's connection. It counts no elo, battle, quest, mission or milestone.
class GameMainArenaSkill : public GameMainArenaPVP {
 public:
  bool PaysDefeat() const override { return false; }

 protected:
  void initGameCompleteHandler(const RealtimeObject& response) override;
  void playSoundGamePlay() override;
  Ref<SmartFoxBasic> lobbyConnection() const override;
  void report(const std::string& log, const RealtimeObject& lastLineUp) override;
  const char* module() const override { return "arena_skill"; }

 private:
  void callWinArenaSkillComplete(const std::string& result);
};

/// What the end report of a live arena battle paid, taken into the player's elo and the trackers that count the
/// battle: the daily quest, the elo milestones and achievement, and for a win the newbie mission and the accumulation
/// event. The gift itself is the caller's to apply, once.
void TakeLiveArenaResult(const JsonMap& data, bool won);
/// The same of a skill arena battle: for a win, the accumulation event.
void TakeSkillArenaResult(const JsonMap& data, bool won);
/// For the lobby of the module ("arena_pvp" or "arena_skill") whose player's rival has left, which ends the battle as
/// the player's win: reports the end, and applies what the server paid for it to the player's stock and trackers, with
/// no screen of its own.
void ReportRivalQuit(const std::string& module);

}  // namespace vorn
