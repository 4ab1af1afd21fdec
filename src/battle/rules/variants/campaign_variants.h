#pragma once

// The modes whose request names a stage of the campaign.

#include "battle/rules/variants/server_game_logic_solo.h"

namespace vorn {

/// One stage of the campaign.
class ServerGameLogicBoss : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicBoss(BattleContext context);

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;
  void reportFailedSetUp(const std::exception& error, const ParamInitGame& paramInitGame) const override;

 private:
  int mapDiff = 0;
  int mapId = 0;
  int node = 0;
};

/// The guided first battle: a scripted board, a lent team with fixed stats, rage when the lesson needs it, and no
/// hurry.
class ServerGameLogicTutorial : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicTutorial(BattleContext context);

 protected:
  void InitGame(const RealtimeObject& param) override;
  std::unique_ptr<ServerGameBoard> createBoard() override;
  JsonMap readLineUp(const RealtimeObject& param) const override;
  void initUserData(const ParamInitGame& paramInitGame) override;
  void reportFailedSetUp(const std::exception& error, const ParamInitGame& paramInitGame) const override;
  void logicChangeTurn(const RealtimeObject& response) override;
  void actionChangeTurn(const RealtimeObject& response) override;
};

}  // namespace vorn
