/*
 * Plays whole battles straight against the rules, with no screen. A team is turned into the
 * records, the context and the first request that a battle needs; the loop then advances the
 * battle's clock, lets the player's side swap and asks for the next turn until the battle ends or
 * the turn limit is reached. A listener on the replies picks out the end record, and a checker can
 * listen beside it.
 */
#include "tests/support/battle/bot_battle.h"

#include <fmt/format.h>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/turn/computer_opponent.h"
#include "battle/rules/variants/campaign_variants.h"
#include "core/config/boss_models.h"
#include "core/config/campaign_model.h"
#include "core/opponents/data_hunt_guardian.h"
#include "core/opponents/data_new_pet_event.h"
#include "core/opponents/data_player_arena.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "tests/support/battle/battle_checker.h"

namespace vorn {
namespace {

constexpr float kSecondsPerTurn = 2;

/// The support pet that has waited longest and is off its cooldown.
int nextSummon(const ServerUserData& fighter) {
  // The first entry that is ready wins, so the result rests on the order of the list. With none
  // ready the main pet's id is given.
  for (const ServerPetSkillData& entry : fighter.ListPetSkill) {
    if (entry.PetId != fighter.MainPetId && entry.Cooldown == 0) return entry.PetId;
  }
  return fighter.MainPetId;
}

void takeTurn(ServerGameLogicBasic& battle, int iq) {
  ServerUserData& fighter = *battle.UserAttack;
  // On the computer's turn no swap is sent from here; the caller goes straight on to ChangeTurn.
  if (!fighter.IsPlayer() || !fighter.CanAction()) return;
  const MoveList moves = battle.serverGameBoard->GetAllLookForPossibles(ComputerOpponent::DepthFor(iq));
  const ComputerOpponent bot(battle.Context, fighter, *battle.UserDefend);
  const ServerDataOneCase* move = bot.Choose(iq, moves.Moves());
  // The chosen level may yield no move; level 0 is then asked, and if that gives none either, the
  // turn passes without a swap.
  if (!move) move = bot.Choose(0, moves.Moves());
  if (!move) return;
  battle.HandleClientRequest("SwapPiece", {{"row_1", move->Row1},
                                           {"col_1", move->Col1},
                                           {"row_2", move->Row2},
                                           {"col_2", move->Col2},
                                           {"priority_support", nextSummon(fighter)}});
}

}  // namespace

RealtimeObject FindEndRecord(const RealtimeObject& reply) {
  if (const RealtimeObject record = reply.GetObject("data_end_game")) return record;
  // Every value is searched both as an object and as a list, depth first. One that is neither has
  // nothing to search, which ends the recursion.
  for (const auto& [key, value] : reply) {
    if (const RealtimeObject record = FindEndRecord(value.AsObject())) return record;
    for (const RealtimeObject& item : value.AsArray().Objects()) {
      if (const RealtimeObject record = FindEndRecord(item)) return record;
    }
  }
  return {};
}

JsonMap BotTeam::PetRecord(int petId) const {
  const JsonMap skills{{"1", SkillLevel}, {"2", SkillLevel}, {"3", SkillLevel}, {"4", SkillLevel}};
  return {{"pet_id", petId}, {"level", Level},  {"star", Star},
          {"stat", 1},       {"skill", skills}, {"rune", JsonMap::New()}};
}

JsonMap BotTeam::GuardianRecord() const {
  return {{"guardian_id", GuardianId}, {"level", GuardianLevel}, {"evolve", GuardianEvolve}, {"stat", 1}};
}

BattleContext BotTeam::Context(uint64_t seed) const {
  // The dice are seeded from the argument alone, so a battle can be played again with the same
  // rolls.
  BattleContext context{.Player = {.SmartFoxName = "7_1", .DisplayName = "Bot", .Level = Level},
                        .Dice = MakeShared<Random>(seed)};
  for (const int petId : PetIds) context.Player.Pets.push_back(MakeShared<UserPet>(PetRecord(petId)));
  if (GuardianId != 0) context.Player.Guardians.push_back(MakeShared<UserGuardian>(GuardianRecord()));
  return context;
}

void BotTeam::Oppose(BattleContext& context, int iq) const {
  constexpr int kHp = 25000;
  constexpr int kDamage = 60;
  // One record serves all the boss models, so each of these modes gets the same opponent. The
  // guardian's skill id is derived from its own: guardian 3 gets 9003.
  const JsonMap boss{{"hp", kHp},
                     {"max_hp", kHp},
                     {"damage", kDamage},
                     {"star", Star},
                     {"limit_turn", 40},
                     {"limit_star", 3},
                     {"is_boss", 1},
                     {"boss_id", PetIds.at(0)},
                     {"iq", iq},
                     {"support", JsonMap{{"list_pet", JsonList{PetRecord(PetIds.at(1)).Set("damage", kDamage)}}}},
                     {"guardian", GuardianRecord()},
                     {"id", GuardianId},
                     {"skill_guardian", JsonMap{{"1", JsonList{9000 + GuardianId}}}}};
  // The at() calls above have already thrown for a team with fewer than two pets, so plain
  // indexing is enough.
  const JsonMap lineUp{{"main", PetRecord(PetIds[0])}, {"1", PetRecord(PetIds[1])}, {"guardian", GuardianRecord()}};
  // Filled by position: the order must follow the fields of Opponent.
  context.Opponent = {MakeShared<DataPlayerArena>(JsonMap{{"full_name", "Rival"}, {"line_up", lineUp}}),
                      MakeShared<AcientTreasureBossModel>(boss),
                      MakeShared<TowerModel>(boss),
                      MakeShared<DataHuntGuardian>(boss),
                      MakeShared<DataNewPetEvent>(boss),
                      MakeShared<WorldBossModel>(boss)};
}

RealtimeObject BotTeam::InitRequest() const {
  const RealtimeObject request{{"pet_id", PetIds.at(0)}, {"guardian", GuardianId}};
  // Index 0 is the main pet, already sent as pet_id: with PetIds 11, 12, 13, slot 1 gets 12 and
  // slot 2 gets 13.
  for (size_t slot = 1; slot < PetIds.size(); ++slot)
    request.PutInt(fmt::format("pet_support_slot_{}", slot), PetIds[slot]);
  return request;
}

BotResult PlayWithBot(ServerGameLogicBasic& battle, const RealtimeObject& initRequest, BotOptions options) {
  // The battle keeps its listeners, and may be used further by the caller.
  const auto result = MakeShared<BotResult>();
  battle.AddEventListener([result, &battle](const std::string&, const RealtimeObject& reply) {
    // Only the first end record is kept; later replies leave it alone.
    if (battle.IsEndGame && !result->End) result->End = FindEndRecord(reply);
  });
  const Shared<BattleChecker> checker = options.Check ? BattleChecker::Watch(battle) : nullptr;

  battle.HandleClientRequest("InitGame", initRequest);
  // When InitGame does not start the battle, the loop is skipped and the result has 0 turns.
  while (battle.HasStarted() && !battle.IsEndGame && result->Turns < options.MaxTurns) {
    // Passes in which takeTurn does nothing count too, so MaxTurns bounds the turns of both sides
    // together.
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
  // The request is a handle, so the stage can be written into it although it is const.
  request.PutInt("map_diff", stage.MapDiff).PutInt("map_id", stage.MapId).PutInt("node", stage.Node);
  return PlayWithBot(battle, request, options);
}

}  // namespace vorn
