/*
 * Measures how smoothly the tournament screen opens and scrolls with a long ranking. The network's
 * answer is edited first, so that the screen finds the wanted number of players when it asks. The
 * frame meter is then emptied, the screen opened, and its ranking scrolled.
 */
#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "bench/list_frames.h"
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
                // The coins fall by one with each place, so the ranking is in order and without
                // ties: place 1 holds 89,999 and place 500 holds 89,500.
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
  FrameMeter meter(DrawEvery());
  game.Settle();
  meter.Take();
  game.Tap("ButtonEventTournament");
  game.WaitUntil([] {
    const auto& screen = MainGameController::Instance().dev2Module->EventTournament;
    return screen.IsOpen();
  });
  // Frames drawn in the second after the screen reports itself open still count towards the
  // opening.
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, "Ranking/topScroller")};
}

TEST(Bench, Tournament) { ReportListOf500("tournament", tournamentFrames); }

}  // namespace
}  // namespace vorn
