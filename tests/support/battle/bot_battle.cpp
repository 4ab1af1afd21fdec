#include "tests/support/battle/bot_battle.h"

#include <fmt/format.h>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/turn/computer_opponent.h"
#include "battle/rules/variants/campaign_variants.h"
#include "core/config/campaign_model.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "tests/support/battle/battle_checker.h"

namespace vorn {
namespace {

constexpr float kSecondsPerTurn = 2;

/// The end record from wherever a reply carries it.
RealtimeObject endRecordOf(const RealtimeObject& reply) {
  for (const RealtimeObject& holder : {reply, reply.GetObject("info_return"), reply.GetObject("res_skill"),
                                       reply.GetObject("boss_action").GetObject("info_return")}) {
    if (const RealtimeObject record = holder.GetObject("data_end_game")) return record;
  }
  return {};
}

/// The support pet that has waited longest and is off its cooldown.
int nextSummon(const ServerUserData& fighter) {
  for (const ServerPetSkillData& entry : fighter.ListPetSkill) {
    if (entry.PetId != fighter.MainPetId && entry.Cooldown == 0) return entry.PetId;
  }
  return fighter.MainPetId;
}

void takeTurn(ServerGameLogicBasic& battle, int iq) {
  ServerUserData& fighter = *battle.UserAttack;
  if (!fighter.IsPlayer() || !fighter.CanAction()) return;
  const MoveList moves = battle.serverGameBoard->GetAllLookForPossibles(ComputerOpponent::DepthFor(iq));
  const ComputerOpponent bot(battle.Context, fighter, *battle.UserDefend);
  const ServerDataOneCase* move = bot.Choose(iq, moves.Moves());
  if (!move) move = bot.Choose(0, moves.Moves());
  if (!move) return;
  battle.HandleClientRequest("SwapPiece", {{"row_1", move->Row1},
                                           {"col_1", move->Col1},
                                           {"row_2", move->Row2},
                                           {"col_2", move->Col2},
                                           {"priority_support", nextSummon(fighter)}});
}

}  // namespace

JsonMap BotTeam::PetRecord(int petId) const {
  const JsonMap skills{{"1", SkillLevel}, {"2", SkillLevel}, {"3", SkillLevel}, {"4", SkillLevel}};
  return {{"pet_id", petId}, {"level", Level},  {"star", Star},
          {"stat", 1},       {"skill", skills}, {"rune", JsonMap::New()}};
}

JsonMap BotTeam::GuardianRecord() const {
  return {{"guardian_id", GuardianId}, {"level", GuardianLevel}, {"evolve", GuardianEvolve}, {"stat", 1}};
}

BattleContext BotTeam::Context(uint64_t seed) const {
  BattleContext context{.Player = {.SmartFoxName = "7_1", .DisplayName = "Bot", .Level = Level},
                        .Dice = MakeShared<Random>(seed)};
  for (const int petId : PetIds) context.Player.Pets.push_back(MakeShared<UserPet>(PetRecord(petId)));
  if (GuardianId != 0) context.Player.Guardians.push_back(MakeShared<UserGuardian>(GuardianRecord()));
  return context;
}

RealtimeObject BotTeam::InitRequest() const {
  const RealtimeObject request{{"pet_id", PetIds.at(0)}, {"guardian", GuardianId}};
  for (size_t slot = 1; slot < PetIds.size(); ++slot)
    request.PutInt(fmt::format("pet_support_slot_{}", slot), PetIds[slot]);
  return request;
}

BotResult PlayWithBot(ServerGameLogicBasic& battle, const RealtimeObject& initRequest, BotOptions options) {
  // The battle keeps its listeners, and may be used further by the caller.
  const auto result = MakeShared<BotResult>();
  battle.AddEventListener([result](const std::string&, const RealtimeObject& reply) {
    if (!result->End) result->End = endRecordOf(reply);
  });
  const Shared<BattleChecker> checker = options.Check ? BattleChecker::Watch(battle) : nullptr;

  battle.HandleClientRequest("InitGame", initRequest);
  while (battle.HasStarted() && !battle.IsEndGame && result->Turns < options.MaxTurns) {
    ++result->Turns;
    battle.Context.Clock.Advance(kSecondsPerTurn);
    takeTurn(battle, options.Iq);
    battle.HandleClientRequest("ChangeTurn", {});
  }
  if (checker) result->Violations = checker->Violations();
  return *result;
}

BotResult PlayCampaignStage(const BotTeam& team, const CampaignModel& stage, uint64_t seed, BotOptions options) {
  ServerGameLogicBoss battle(team.Context(seed));
  const RealtimeObject request = team.InitRequest();
  request.PutInt("map_diff", stage.MapDiff).PutInt("map_id", stage.MapId).PutInt("node", stage.Node);
  return PlayWithBot(battle, request, options);
}

}  // namespace vorn
