#include "tests/support/held_fight.h"

#include <set>

#include "app/main_game_controller.h"
#include "app/screen_ref.h"
#include "app/screen_registry.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "core/constants/log_event_key.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/battle_player.h"

namespace vorn {

using namespace std::chrono_literals;

void PrintTo(const HeldMoment& held, std::ostream* out) {
  *out << held.request << (held.onlyTheRequest ? " late " : " held ") << held.seconds << " s";
}

/// The turn that a battle against the computer is at by its own rules, which a screen that is not in view does not
/// show; the screen's own for a battle that a server hosts.
int turnOfTheRules(const BattleScreenPlayer& player) {
  return player.Screen()->LocalServer() ? player.Rules().CurrentTurn() : player.Screen()->CurrentTurn();
}

/// The names of the screens that are open, lobbies and the town among them. The bar of counters is left out: a lobby
/// may leave it up with none of its counters in it, as the new-pet event's does.
std::set<std::string> openScreens() {
  std::set<std::string> open;
  for (const ScreenRegistry::Entry& entry : ScreenRegistry::All()) {
    if (entry.slot->IsOpen() && entry.slot != &MainGameController::Instance().infoUser) {
      open.insert(entry.slot->GetNode()->Name());
    }
  }
  return open;
}

bool ExpectAHeldFightEndsOneWay(Game& game, const HeldMoment& held, const std::function<void()>& fight,
                                const std::function<int64_t()>& price) {
  const int64_t before = price();
  const int sent = game.Requests().Count(held.request);
  const std::set<std::string> whereTheFightWasAsked = openScreens();
  if (held.onlyTheRequest) {
    game.Network().Delay(held.request, held.seconds);
  } else {
    game.Network().HoldFrom(held.request, held.seconds);
  }
  fight();
  game.WaitUntil([&] { return game.Requests().Count(held.request) > sent; }, 20s, held.request);

  // A message that takes the place of one still up is a message too: the reload alert and the loss's alert log the
  // loss as they show, so one logged in a later frame than the alert that it finds up counts once more.
  const auto losses = [&] { return game.Services().Analytics().EventsNamed(LogEventKey::LOST_CONNECTION).size(); };
  BattleScreenPlayer player(game);
  bool boardSeen = false;
  int turnFirstSeen = 0;
  int alerts = 0;
  bool alertShown = false;
  size_t logged = losses();
  std::string text;
  // Until its battle or its message comes, the fight waits behind the overlay: a lobby left open to taps would take
  // the fight again, or be left while its battle is on the way.
  int openToTaps = 0;
  for (auto waited = 0ms; waited < 70s; waited += 100ms) {
    game.Wait(100ms);
    const bool shown = !game.AlertText().empty();
    const LoadingController& loading = LoadingController::Instance();
    if (alerts == 0 && !shown && !player.Screen() && !loading.CheckWating() && !loading.CheckBattleLoading()) {
      ++openToTaps;
    }
    if (shown && (!alertShown || losses() > logged)) {
      ++alerts;
      text = game.AlertText();
    }
    alertShown = shown;
    logged = losses();
    if (!boardSeen && player.BoardInView()) turnFirstSeen = turnOfTheRules(player);
    boardSeen = boardSeen || player.BoardInView();
  }

  std::string reasons;
  for (const auto& loss : game.Services().Analytics().EventsNamed(LogEventKey::LOST_CONNECTION)) {
    reasons += " [" + loss.Value(LogEventKey::REASON) + "]";
  }
  EXPECT_LE(alerts, 1) << "one outage, one message; the last was: " << text << ", the losses logged:" << reasons;
  EXPECT_EQ(openToTaps, 0) << "tenths of a second in which the fight waited with its lobby open to taps";
  if (alerts == 0) {
    EXPECT_TRUE(player.WaitForMyTurn()) << "the battle that was paid for is there to play";
    EXPECT_EQ(turnFirstSeen, 1) << "it begins as it comes into view: no turn went by under the loading view";
    return false;
  }
  EXPECT_EQ(text, Localised("connection_error"));
  EXPECT_FALSE(boardSeen) << "no battle before the message, nor under it";
  game.ConfirmAlert();
  game.Settle();
  game.Wait(5s);
  EXPECT_TRUE(game.AlertText().empty()) << "the player is told once";
  const auto backWhereTheFightWasAsked = [&] { return std::ranges::includes(openScreens(), whereTheFightWasAsked); };
  for (auto waited = 0ms; waited < 30s && !backWhereTheFightWasAsked(); waited += 100ms) game.Wait(100ms);
  EXPECT_TRUE(backWhereTheFightWasAsked())
      << "back where the fight was asked for: " << testing::PrintToString(whereTheFightWasAsked)
      << " open before the fight; now " << testing::PrintToString(openScreens());
  EXPECT_FALSE(player.Screen() && player.WaitForMyTurn()) << "no battle after the message";
  EXPECT_EQ(price(), before) << "the price comes back";
  game.ExpectStockMatchesServer();
  return true;
}

}  // namespace vorn
