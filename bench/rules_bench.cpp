#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/variants/stage_variants.h"
#include "bench/measuring.h"
#include "core/config/boss_models.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

const BotTeam kTeam{.PetIds = {5005, 5001, 2008, 2011, 3047, 3058}, .Level = 30, .Star = 3, .GuardianId = 1};

/// A boss with two support pets that holds out against kTeam for nearly fifty turns.
BattleContext againstBoss(uint64_t seed) {
  static const JsonMap floor = JsonValue::Parse(R"({
    "boss_id": 5002, "level": 30, "star": 3, "hp": 70000, "damage": 120, "armor": 40, "iq": 3, "limit_turn": 60,
    "guardian": {"guardian_id": 2, "level": 20},
    "support": {"list_pet": [{"pet_id": 2012, "level": 30, "damage": 90}, {"pet_id": 2007, "level": 30, "damage": 90}]}
  })")
                                   .AsMap();
  BattleContext context = kTeam.Context(seed);
  context.Opponent.Tower = MakeShared<TowerModel>(floor);
  return context;
}

/// Every move and every reply to it, over a number of starting boards.
TEST(Bench, MoveSearch) {
  LoadGameTables();
  std::vector<std::unique_ptr<ServerGameLogicTower>> battles;
  for (int seed = 0; seed < Rounds(64); ++seed) {
    battles.push_back(std::make_unique<ServerGameLogicTower>(againstBoss(seed)));
    battles.back()->HandleClientRequest("InitGame", kTeam.InitRequest());
  }
  size_t next = 0;
  const double seconds = SecondsPerCall([&] {
    const ServerGameBoard& board = *battles[next++ % battles.size()]->serverGameBoard;
    benchmark::DoNotOptimize(board.GetAllLookForPossibles(SearchDepth::MovesAndReplies).Moves().size());
  });
  Report("move_search_us", seconds * 1e6);
}

/// From "InitGame" to the end record, both sides at level 3.
TEST(Bench, WholeBattles) {
  LoadGameTables();
  int played = 0;
  int turns = 0;
  const double seconds = SecondsPerCall([&] {
    ServerGameLogicTower battle(againstBoss(++played));
    turns += PlayWithBot(battle, kTeam.InitRequest(), {.Check = false}).Turns;
  });
  Report("battles_per_s", 1 / seconds, fmt::format("{} turns each", turns / played));
}

}  // namespace
}  // namespace vorn
