#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/server_game_logic_basic.h"
#include "core/json.h"

namespace vorn {

struct CampaignModel;

/// A team for side A. The tables must be loaded before it is used.
struct BotTeam {
  /// The main pet first.
  std::vector<int> PetIds;
  int Level = 1;
  int Star = 0;
  int SkillLevel = 1;
  /// 0 for none.
  int GuardianId = 0;
  int GuardianLevel = 1;
  int GuardianEvolve = 0;

  /// The owned-pet record of one of its pets.
  JsonMap PetRecord(int petId) const;
  JsonMap GuardianRecord() const;
  /// A context whose player owns this team. The opponent is left to the caller.
  BattleContext Context(uint64_t seed) const;
  /// Makes this team, which needs a support pet and a guardian, the opponent in every mode but the campaign.
  void Oppose(BattleContext& context, int iq) const;
  /// The "InitGame" request; the campaign's needs its stage added.
  RealtimeObject InitRequest() const;
};

struct BotOptions {
  /// The computer level, 0 to 6, at which side A chooses its swaps.
  int Iq = 3;
  /// Checks every reply with a BattleChecker.
  bool Check = true;
  /// Gives up on a battle that is not over after this many turns.
  int MaxTurns = 2000;
};

struct BotResult {
  bool Won() const { return End.GetInt("win") == 1; }

  /// "data_end_game"; absent when the battle did not start or did not end.
  RealtimeObject End;
  int Turns = 0;
  /// What the checker found.
  std::vector<std::string> Violations;
};

/// Plays a battle from "InitGame" to its end as the battle screen would, without one. Side A swaps like a computer
/// opponent and asks for its support pets in turn.
BotResult PlayWithBot(ServerGameLogicBasic& battle, const RealtimeObject& initRequest, BotOptions options = {});

/// "data_end_game" wherever it stands in a reply: with the swap, skill, counter-attack or effect that decided the
/// battle, however deep; absent when the reply ends nothing.
RealtimeObject FindEndRecord(const RealtimeObject& reply);

BotResult PlayCampaignStage(const BotTeam& team, const CampaignModel& stage, uint64_t seed, BotOptions options = {});

}  // namespace vorn
