#include <benchmark/benchmark.h>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/variants/stage_variants.h"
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

/// Every move and every reply to it, over a number of starting boards. The budget is 400 microseconds.
void TwoPlyMoveSearch(benchmark::State& state) {
  LoadGameTables();
  std::vector<std::unique_ptr<ServerGameLogicTower>> battles;
  for (uint64_t seed = 0; seed < 64; ++seed) {
    battles.push_back(std::make_unique<ServerGameLogicTower>(againstBoss(seed)));
    battles.back()->HandleClientRequest("InitGame", kTeam.InitRequest());
  }
  size_t next = 0;
  for (auto _ : state) {
    const ServerGameBoard& board = *battles[next++ % battles.size()]->serverGameBoard;
    benchmark::DoNotOptimize(board.GetAllLookForPossibles(SearchDepth::MovesAndReplies).Moves().size());
  }
}
BENCHMARK(TwoPlyMoveSearch)->Unit(benchmark::kMicrosecond);

/// From "InitGame" to the end record, both sides at level 3. The goal is 200 a second.
void WholeBattle(benchmark::State& state) {
  LoadGameTables();
  uint64_t seed = 0;
  double turns = 0;
  for (auto _ : state) {
    ServerGameLogicTower battle(againstBoss(++seed));
    turns += PlayWithBot(battle, kTeam.InitRequest(), {.Check = false}).Turns;
  }
  state.counters["battles"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
  state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn
