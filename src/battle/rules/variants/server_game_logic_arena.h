#pragma once

#include "battle/rules/variants/server_game_logic_solo.h"

namespace vorn {

/// The arena against another player's stored team, or against a boss that stands in for one.
class ServerGameLogicArena : public ServerGameLogicSolo {
 public:
  explicit ServerGameLogicArena(BattleContext context);

  /// A stored line-up as the records that a fighter is built from.
  static JsonMap parsePetSupport(const JsonMap& dataLineUp);

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;
};

}  // namespace vorn
