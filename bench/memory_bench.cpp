#include <malloc.h>
#include <sys/resource.h>

#include "bench/measuring.h"
#include "tests/support/battle_player.h"
#include "tests/support/driver/frame_meter.h"

namespace vorn {
namespace {

constexpr int kBattles = 50;
constexpr int kWarmUpBattles = 10;

/// Goes round the first map's stages, with the tickets for it, and comes home after each.
void playBattles(Game& game, int count) {
  constexpr int kStages = 3;
  BattleScreenPlayer player(game);
  for (int battle = 0; battle < Rounds(count); ++battle) {
    game.Sandbox().Grant({{"battle_ticket", 10}});
    player.LaunchStage(1, 1 + battle % kStages);
    player.PlayToResult();
    player.LeaveResult();
    game.Requests().Clear();
  }
}

double liveHeapKilobytes() {
  const struct mallinfo2 heap = mallinfo2();
  return (heap.uordblks + heap.hblkhd) / 1024.0;
}

/// Draws nothing: the texture cache is bounded, and `rss_mb` covers it.
TEST(Bench, HeapGrowth) {
  Game game;
  playBattles(game, kWarmUpBattles);
  const double before = liveHeapKilobytes();
  playBattles(game, kBattles - kWarmUpBattles);
  Report("growth_kb_per_battle", (liveHeapKilobytes() - before) / (kBattles - kWarmUpBattles));
}

TEST(Bench, PeakMemory) {
  // Often enough to paint nearly every picture, without taking minutes.
  constexpr int kDrawEvery = 6;
  Game game(Account::Veteran, Game::Until::NotStarted);
  FrameMeter meter(IsMeasuring() ? kDrawEvery : FrameMeter::kNeverDraw);
  game.RunToHome();
  playBattles(game, kBattles);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Report("rss_mb", usage.ru_maxrss / 1024.0);
}

}  // namespace
}  // namespace vorn
