#include <malloc.h>
#include <sys/resource.h>

#include "bench/measuring.h"
#include "tests/support/battle_player.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/tutorial_player.h"

namespace vorn {
namespace {

constexpr int kBattles = 50;
constexpr int kWarmUpBattles = 10;

/// Goes round a map's stages, with the tickets and the progress for it, and comes home after each.
void playBattles(Game& game, int mapId, int count) {
  constexpr int kStages = 10;
  game.Sandbox().PatchAccount([&](const JsonMap& account) {
    account.GetDictionary("campaign_node").Set("map_id", mapId).Set("node", kStages).Set("is_last", true);
  });
  BattleScreenPlayer player(game);
  for (int battle = 0; battle < Rounds(count); ++battle) {
    game.Sandbox().Grant({{"battle_ticket", 10}});
    player.LaunchStage(mapId, 1 + battle % kStages);
    player.PlayToResult();
    player.LeaveResult();
    game.Requests().Clear();
  }
}

void closePopups(Game& game) {
  while (game.CanTap("btnClose")) {
    game.Tap("btnClose");
    game.Wait(2s);
  }
}

double liveHeapKilobytes() {
  const struct mallinfo2 heap = mallinfo2();
  return (heap.uordblks + heap.hblkhd) / 1024.0;
}

/// Draws nothing: the texture cache is bounded, and `rss_mb` covers it.
TEST(Bench, HeapGrowth) {
  Game game;
  const int mapId = IsMeasuring() ? 3 : 1;
  playBattles(game, mapId, kWarmUpBattles);
  const double before = liveHeapKilobytes();
  playBattles(game, mapId, kBattles - kWarmUpBattles);
  Report("growth_kb_per_battle", (liveHeapKilobytes() - before) / (kBattles - kWarmUpBattles));
}

TEST(Bench, PeakMemory) {
  // Often enough to paint nearly every picture, without taking minutes.
  constexpr int kDrawEvery = 6;
  Game game(IsMeasuring() ? Account::New : Account::Veteran, Game::Until::NotStarted);
  FrameMeter meter(IsMeasuring() ? kDrawEvery : FrameMeter::kNeverDraw);
  game.RunToHome();
  if (IsMeasuring()) {
    TutorialPlayer(game).PlayToEnd();
    closePopups(game);
  }
  playBattles(game, 1, kBattles);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Report("rss_mb", usage.ru_maxrss / 1024.0);
}

}  // namespace
}  // namespace vorn
