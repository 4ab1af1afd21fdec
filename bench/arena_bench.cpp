#include <gtest/gtest.h>

#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// So many players in the server's ranking of the arena against stored teams.
void rankPlayers(Game& game, int count) {
  game.Network()
      .Edit(UrlConstant::GET_INFO_ARENA,
            [count](const JsonMap& envelope) {
              const JsonList top = JsonList::New();
              for (int place = 1; place <= count; ++place) {
                top.Add(JsonMap{{"top", place},
                                {"avatar_id", 5005},
                                {"level", 40},
                                {"power_point", 90'000 - place},
                                {"full_name", "Tamer" + std::to_string(place)},
                                {"user_id", std::to_string(1000 + place)},
                                {"server_id", 1},
                                {"elo", 3000 - place}});
              }
              envelope.GetDictionary("data").Set("top", top);
            })
      .Always();
}

/// The slowest frame while the lobby opens, and the median one while it is scrolled to and fro.
std::vector<double> lobbyFrames(int players) {
  Game game;
  rankPlayers(game, players);
  FrameMeter meter(IsMeasuring() ? 1 : 1000);
  game.Tap("Arena/Button");
  game.WaitFor("arena_pve");
  game.Settle();
  meter.Take();
  game.Tap("arena_pve");
  game.WaitFor("ArenaController/Start/btnStart");
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  game.Tap("HelpController/btnClose");
  game.Wait(0.5s);
  meter.Take();
  for (int turn = 0; turn < Rounds(20); ++turn) {
    game.Scroll("Ranking/rankingList", turn % 10 < 5 ? -1 : 1);
    game.Frames(5);
  }
  return {opening, Median(meter.Take())};
}

TEST(Bench, ArenaLobby) {
  std::vector<double> openings, ratios;
  for (int round = 0; round < Rounds(5); ++round) {
    const std::vector<double> few = InOwnProcess([] { return lobbyFrames(50); });
    const std::vector<double> many = InOwnProcess([] { return lobbyFrames(500); });
    openings.push_back(many[0]);
    ratios.push_back(many[1] / few[1]);
  }
  Report("arena_500_open_ms", Median(openings));
  Report("arena_500_vs_50", Median(ratios));
}

}  // namespace
}  // namespace vorn
