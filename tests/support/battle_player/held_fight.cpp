#include "tests/support/held_fight.h"

#include "tests/support/battle_player.h"

namespace vorn {

using namespace std::chrono_literals;

void PrintTo(const HeldMoment& held, std::ostream* out) {
  *out << held.request << (held.onlyTheRequest ? " late " : " held ") << held.seconds << " s";
}

void ExpectAHeldFightEndsOneWay(Game& game, const HeldMoment& held, const std::function<void()>& fight,
                                const std::function<int64_t()>& price) {
  const int64_t before = price();
  const int sent = game.Requests().Count(held.request);
  if (held.onlyTheRequest) {
    game.Network().Delay(held.request, held.seconds);
  } else {
    game.Network().HoldFrom(held.request, held.seconds);
  }
  fight();
  game.WaitUntil([&] { return game.Requests().Count(held.request) > sent; }, 20s, held.request);

  int alerts = 0;
  bool alertShown = false;
  std::string text;
  for (auto waited = 0ms; waited < 70s; waited += 100ms) {
    game.Wait(100ms);
    const bool shown = !game.AlertText().empty();
    if (shown && !alertShown) {
      ++alerts;
      text = game.AlertText();
    }
    alertShown = shown;
  }

  BattleScreenPlayer player(game);
  ASSERT_LE(alerts, 1) << "one outage, one message; the last was: " << text;
  if (alerts == 0) {
    EXPECT_TRUE(player.WaitForMyTurn()) << "the battle that was paid for is there to play";
    return;
  }
  EXPECT_EQ(text, Localised("connection_error"));
  game.ConfirmAlert();
  game.Settle();
  game.Wait(5s);
  EXPECT_TRUE(game.AlertText().empty()) << "the player is told once";
  EXPECT_FALSE(player.Screen() && player.WaitForMyTurn()) << "no battle after the message";
  EXPECT_EQ(price(), before) << "the price comes back";
  game.ExpectStockMatchesServer();
}

}  // namespace vorn
