#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "bench/measuring.h"
#include "core/constants/url_constant.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// So many players in the tournament's ranking.
void rankPlayers(Game& game, int count) {
  game.Network()
      .Edit(UrlConstant::INFO_EVENT_TOURNAMENT,
            [count](const JsonMap& envelope) {
              const JsonList top = JsonList::New();
              for (int place = 1; place <= count; ++place) {
                top.Add(JsonMap{{"top", place},
                                {"avatar_id", 5005},
                                {"star_coin", 90'000 - place},
                                {"full_name", "Tamer" + std::to_string(place)}});
              }
              envelope.GetDictionary("data").Set("top", top);
            })
      .Always();
}

/// The slowest frame while the tournament opens, and the median one while its ranking is scrolled to and fro.
std::vector<double> tournamentFrames(int players) {
  Game game(Account::Veteran, WithOffers({"tournament"}));
  rankPlayers(game, players);
  FrameMeter meter(IsMeasuring() ? 1 : 1000);
  game.Settle();
  meter.Take();
  game.Tap("ButtonEventTournament");
  game.WaitUntil([] {
    const auto& screen = MainGameController::Instance().dev2Module->EventTournament;
    return screen.IsOpen();
  });
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  for (int turn = 0; turn < Rounds(20); ++turn) {
    game.Scroll("Ranking/topScroller", turn % 10 < 5 ? -1 : 1);
    game.Frames(5);
  }
  return {opening, Median(meter.Take())};
}

TEST(Bench, Tournament) {
  std::vector<double> openings, ratios;
  for (int round = 0; round < Rounds(5); ++round) {
    const std::vector<double> few = InOwnProcess([] { return tournamentFrames(50); });
    const std::vector<double> many = InOwnProcess([] { return tournamentFrames(500); });
    openings.push_back(many[0]);
    ratios.push_back(many[1] / few[1]);
  }
  Report("tournament_500_open_ms", Median(openings));
  Report("tournament_500_vs_50", Median(ratios));
}

}  // namespace
}  // namespace vorn
