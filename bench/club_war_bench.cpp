#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "core/constants/server_command.h"
#include "guild/club_war/club_war_controller.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

/// The slowest frame while the guild war's lobby opens with that many top guilds, and the median one while their list
/// scrolls.
std::vector<double> clubWarLobbyFrames(int clubs) {
  Game game;
  // Every zone's login answer passes here; only the guild war's has the list.
  game.Network()
      .Edit(ServerCommand::LOGIN_OK,
            [clubs](const JsonMap& params) {
              const JsonMap data = params.GetDictionary("data");
              if (!data.ContainsKey("list_top_club")) return;
              const JsonList top = JsonList::New();
              for (int rank = 1; rank <= clubs; ++rank) {
                top.Add(JsonMap{{"club_id", std::to_string(rank)},
                                {"name", fmt::format("Guild number {}", rank)},
                                {"elo", 3000 - rank},
                                {"server_id", 1},
                                {"flag_icon", rank % 30 + 1},
                                {"flag_pattern", rank % 10 + 1},
                                {"flag_color", rank % 12 + 1}});
              }
              data.Set("list_top_club", top);
            })
      .Always();
  game.Tap("Guild");
  game.WaitFor("btnClubWar");
  game.Settle();
  FrameMeter meter(DrawEvery());
  game.Frames();
  meter.Take();
  game.Tap("btnClubWar");
  game.WaitUntil([&] { return game.IsShown("TopClubs"); });
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  EXPECT_EQ(game.Get<ClubWarController>()->TopClubCount(), clubs);
  game.Tap("btnOkNewSeason");
  return {opening, MedianScrollFrame(game, meter, "TopClubs")};
}

TEST(Bench, ClubWarLobby) { ReportListOf500("club_war_lobby", clubWarLobbyFrames); }

}  // namespace
}  // namespace vorn
