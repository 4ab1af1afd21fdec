#include <gtest/gtest.h>

#include "bench/list_frames.h"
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
  FrameMeter meter(DrawEvery());
  game.Tap("Arena/Button");
  game.WaitFor("arena_pve");
  game.Settle();
  meter.Take();
  game.Tap("arena_pve");
  // The first visit's help comes over the lobby as it opens.
  game.WaitFor("HelpController/btnClose");
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  game.Tap("HelpController/btnClose");
  game.Wait(0.5s);
  meter.Take();
  return {opening, MedianScrollFrame(game, meter, "Ranking/rankingList")};
}

TEST(Bench, ArenaLobby) { ReportListOf500("arena", lobbyFrames); }

}  // namespace
}  // namespace vorn
