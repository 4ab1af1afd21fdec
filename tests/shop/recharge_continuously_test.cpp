/*
 * Checks the rewards for paying on several days: payments are raised directly in the sandbox, the
 * screen is opened from the town, and a milestone and its day bonus are then claimed.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr double kDay = 24 * 60 * 60;

// Moves the server's clock by 86400 seconds between two equal payments, so that they count as two
// days. Without the step both would fall on one.
void payOnTwoDays(Game& game) {
  game.Sandbox().Raise("paid", "p2", 300);
  game.Network().SkipServerTime(kDay);
  game.Sandbox().Raise("paid", "p2", 300);
}

void openStreak(Game& game) {
  // The payments bypassed the client, so it has to ask for its events before the button can be
  // tapped.
  MainGameController::Instance().GetAllEventsOngoing();
  game.Settle();
  game.Tap("ButtonRechargeContinuously");
  game.WaitFor("btnMile1");
  game.Settle();
}

TEST(Tour, RechargeContinuously) {
  Game game;
  payOnTwoDays(game);
  openStreak(game);
  game.TourPicture("recharge_continuously");
}

TEST(RechargeContinuously, ClaimsAMilestoneAndItsDayBonusOnce) {
  Game game;
  payOnTwoDays(game);
  openStreak(game);
  EXPECT_TRUE(game.IsShown("btnMile1/notify"));
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("Reward/btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 100000);
  EXPECT_EQ(game.TextOf("Reward/btnReceive/Text"), Localised("received"));

  const int gems = UserInfo::Gem.Value();
  game.Network().Refuse(UrlConstant::GET_BONUS_RECHARGE_CONTINUOUSLY);
  game.Tap("DayBonus0/btnReceive");
  game.Settle();
  EXPECT_EQ(game.TextOf("DayBonus0/btnReceive/Text"), Localised("receive")) << "a refusal is shown as it is";
  game.Tap("DayBonus0/btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 50);
  // The mark goes once both the milestone and its bonus are taken.
  EXPECT_FALSE(game.IsShown("btnMile1/notify"));
  game.ExpectStockMatchesServer();
  game.Tap("btnClose");
  EXPECT_FALSE(MainGameController::Instance().RechargeContinuously.IsOpen());
}

}  // namespace
}  // namespace vorn
