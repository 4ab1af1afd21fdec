#pragma once

#include <utility>

#include "battle/rules/battle_context.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/boss_models.h"
#include "core/constants/server_key.h"
#include "core/json.h"
#include "core/realtime_object.h"

namespace vorn::sandbox {

/// A single-player rules variant fought with a seat's own team, as the host's boss zones seat a player: the team's
/// main pet leads whatever "InitGame" names, and the team is the one that the zone took from the store.
template <class Rules>
class SeatTeamRules : public Rules {
 public:
  SeatTeamRules(BattleContext context, JsonMap team) : Rules(std::move(context)), team_(std::move(team)) {}

 protected:
  void InitGame(const RealtimeObject& param) override {
    const RealtimeObject own = param.Clone();
    own.PutInt(ServerKey::PET_ID, team_.GetDictionary(kMainSlot).GetInt(ServerKey::PET_ID).Value());
    Rules::InitGame(own);
  }
  JsonMap readLineUp(const RealtimeObject&) const override { return team_; }

  const JsonMap& Team() const { return team_; }

 private:
  JsonMap team_;
};

/// The rules of a boss that many battles wear down: its fighter starts with the hit points that the earlier battles
/// left it, out of its record's maximum, so that the battle shows them and ends when the last of them goes.
template <class Rules = ServerGameLogicWorldBoss>
class SharedBossRules : public SeatTeamRules<Rules> {
 public:
  using SeatTeamRules<Rules>::SeatTeamRules;

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override {
    SeatTeamRules<Rules>::initUserData(paramInitGame);
    this->bossData->StartFrom(JsonMap{{Wire::HP, this->Context.Opponent.WorldBoss->Hp}});
  }
};

}  // namespace vorn::sandbox
