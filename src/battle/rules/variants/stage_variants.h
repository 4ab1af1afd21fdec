#pragma once

// The modes in which the player meets the boss of a record that a lobby chose.

#include "battle/rules/variants/server_game_logic_solo.h"

namespace vorn {

/// One floor of the tower.
class ServerGameLogicTower : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicTower(BattleContext context);

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;

 private:
  int currentFloor = 0;
};

/// One node of an element's ancient-treasure track.
class ServerGameLogicAcientTreasure : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicAcientTreasure(BattleContext context);

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;

 private:
  std::string branch;
  int node = 0;
};

/// The hunt of a guardian, which keeps its wounds between battles.
class ServerGameLogicHuntGuardian : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicHuntGuardian(BattleContext context);

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  void addValueToResponse(const RealtimeObject& response) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;

 private:
  Shared<DataHuntGuardian> currentDataHuntGuardian;
};

/// One node of the new-pet event, which caps the stars of the player's pets.
class ServerGameLogicNewPetEvent : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicNewPetEvent(BattleContext context);

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;

 private:
  int currentNode = 0;
};

/// The world boss, against which only the player's turns count.
class ServerGameLogicWorldBoss : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicWorldBoss(BattleContext context);

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  void logicChangeTurn(const RealtimeObject& response) override;
  void checkProcessX2Piece(const RealtimeObject& response) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;

 private:
  int currentNode = 0;
};

}  // namespace vorn
