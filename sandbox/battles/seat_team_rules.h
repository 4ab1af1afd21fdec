#pragma once

#include <utility>

#include "battle/rules/battle_context.h"
#include "battle/rules/rule_terms.h"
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
    own.PutInt(ServerKey::PET_ID, team_.GetDictionary(kMainSlot).GetInt(ServerKey::PET_ID));
    Rules::InitGame(own);
  }
  JsonMap readLineUp(const RealtimeObject&) const override { return team_; }

  const JsonMap& Team() const { return team_; }

 private:
  JsonMap team_;
};

}  // namespace vorn::sandbox
