/*
 * Plays the prize rush event through the game's own buttons and compares the window with the data
 * PrizeRushHelper holds. The path is the same throughout: points are raised, the launcher loads
 * the event, the home button opens the window, and claims move it on to the next milestone. The
 * helper's data is static and outlives the window, so a test that wants a new answer calls
 * ClearData before loading again. After a claim the button stays locked while the bar fills, hence
 * the 1200 ms waits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "events/prize_rush_controller.h"
#include "events/prize_rush_helper.h"
#include "home/home_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

Dev2Module& launcher() { return *MainGameController::Instance().dev2Module; }

/// The milestones of the sandbox's table are 300, 1000, 3000 and 6000 points; a gem spent is a point.
void openWithPoints(Game& game, int gemsSpent) {
  // The spending comes before InitPrizeRush, so that the loaded answer already counts it. With 0
  // nothing is raised, and a second call in the same test keeps the points gained before.
  if (gemsSpent > 0) game.Sandbox().Raise("spent", "gem", gemsSpent);
  launcher().InitPrizeRush();
  game.Settle();
  game.Tap("ButtonPrizeRush");
  game.WaitFor("PrizeRushLayout/btnClaim");
  game.Frames(3);
}

bool canClaim(Game& game) { return game.Get("PrizeRushLayout/btnClaim")->Get<Button>()->Interactable(); }

TEST(Tour, PrizeRush) {
  Game game;
  openWithPoints(game, 1200);
  // 1200 points reach both 300 and 1000, yet the window offers the lowest unclaimed milestone,
  // with its bar capped at 300/300.
  EXPECT_EQ(launcher().PrizeRush->NextMile().Id, 300);
  EXPECT_EQ(game.TextOf("PrizeRushLayout/txtProgress"), "300/300");
  EXPECT_EQ(game.Get("PrizeRushLayout/imgBG")->Get<Image>()->GetSprite().Name(), "BannerEvent_gem");
  game.TourPicture("prize_rush");

  game.Tap("PrizeRushLayout/btnClaim");
  game.Settle();
  EXPECT_EQ(launcher().PrizeRush->NextMile().Id, 1000);
  // From 300 to 1000 is a span of 700; the 1200 points lie 900 above 300, which is cut to 700.
  EXPECT_EQ(game.TextOf("PrizeRushLayout/txtProgress"), "700/700") << "the span from the rung below, capped";
  EXPECT_FALSE(canClaim(game)) << "locked while the bar fills";
  game.Wait(1200ms);
  EXPECT_TRUE(canClaim(game));

  game.Tap("PrizeRushLayout/btnClaim");
  game.Settle();
  game.Wait(1200ms);
  // 1200 - 1000 = 200 points of the 3000 - 1000 = 2000 to go.
  EXPECT_EQ(game.TextOf("PrizeRushLayout/txtProgress"), "200/2000");
  EXPECT_FALSE(canClaim(game));
  EXPECT_EQ(PrizeRushHelper::GetDataMileByID(1000)->Status, Done);
  game.ExpectStockMatchesServer();

  game.Back();
  EXPECT_FALSE(launcher().PrizeRush->ActiveInTree());
  EXPECT_TRUE(game.CanTap("ButtonPrizeRush"));

  // Dropping the helper's copy makes the next opening rely on a new answer, which must still know
  // that 300 and 1000 are claimed.
  PrizeRushHelper::ClearData();
  openWithPoints(game, 0);
  EXPECT_EQ(launcher().PrizeRush->NextMile().Id, 3000) << "claims survive a fresh answer";
}

// A point below the rung under the next one, as a garbled answer's, is no progress at all, rather than a count taken
// past the least int.
TEST(PrizeRush, APointBelowTheRungUnderTheNextShowsNoProgress) {
  Game game;
  // 400 points allow the claim of 300 alone, which leaves 1000 next with a rung of 300 below it to
  // subtract.
  openWithPoints(game, 400);
  game.Tap("PrizeRushLayout/btnClaim");
  game.Settle();
  ASSERT_EQ(launcher().PrizeRush->NextMile().Id, 1000);
  game.Back();
  PrizeRushHelper::ClearData();
  game.Network().Edit(UrlConstant::GET_DATA_PRIZE_RUSH, [](const JsonMap& answer) {
    // Taking the rung's 300 from the least int plus 50 would land 250 below what an int can hold.
    answer.GetDictionary("data").Set("point", std::numeric_limits<int>::min() + 50);
  });
  openWithPoints(game, 0);
  EXPECT_EQ(launcher().PrizeRush->NextMile().Id, 1000);
  EXPECT_EQ(game.TextOf("PrizeRushLayout/txtProgress"), "0/700");
}

/// The prize rush covers the town, so that its back and help bar do not stand over the town's avatar panel.
TEST(PrizeRush, HidesTheTownBehindItsBar) {
  Game game;
  const Rect avatar = game.Get("UserAvatar")->ScreenRect();
  openWithPoints(game, 0);
  const Ref<Node> screen = game.Get("PrizeRushLayout");
  const Ref<Node> town = MainGameController::Instance().homeController->GetNode();
  bool covered = false;
  // The items are walked in drawing order and the last word counts: a town graphic touching the
  // avatar's area uncovers it, a later opaque one of the event's screen covers it again. One
  // graphic must span the whole area; several partial ones do not add up.
  const DrawList drawn;
  for (const DrawList::Item& item : drawn.Items()) {
    const Ref<Node> node = item.graphic->GetNode();
    const Rect bounds = item.ScreenBounds();
    if (node->IsInside(town) && !bounds.Intersection(avatar).Empty()) covered = false;
    const bool opaque = item.graphic->Alpha() == 1 && item.state.tint.a == 1;
    if (node->IsInside(screen) && opaque && bounds.Intersection(avatar) == avatar) covered = true;
  }
  EXPECT_TRUE(covered) << "the town's avatar panel shows behind the back bar";
}

TEST(PrizeRush, ARefusedClaimChangesNothingAndTheLastRungStaysOnShow) {
  Game game;
  openWithPoints(game, 6000);
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_PRIZE_RUSH).Times(1);
  game.Tap("PrizeRushLayout/btnClaim");
  game.Settle();
  EXPECT_EQ(launcher().PrizeRush->NextMile().Id, 300);
  EXPECT_EQ(PrizeRushHelper::GetDataMileByID(300)->Status, Claim);
  EXPECT_TRUE(canClaim(game));
  game.ExpectStockMatchesServer();

  // The refusal was good for one request, so 300 is claimed here at the second try. The wait comes
  // before the tap because the previous claim locks the button.
  for (int rung : {300, 1000, 3000, 6000}) {
    EXPECT_EQ(launcher().PrizeRush->NextMile().Id, rung);
    game.Wait(1200ms);
    game.Tap("PrizeRushLayout/btnClaim");
    game.Settle();
  }
  EXPECT_EQ(launcher().PrizeRush->NextMile().Id, 6000) << "all claimed: the largest stays";
  EXPECT_EQ(game.TextOf("PrizeRushLayout/txtProgress"), "3000/3000");
  EXPECT_FALSE(canClaim(game));
  EXPECT_FALSE(PrizeRushHelper::CheckNotify());
  game.ExpectStockMatchesServer();
}

TEST(PrizeRush, TheBannerFollowsTheLastCountedType) {
  Game game;
  launcher().InitPrizeRush();
  game.Settle();
  const struct {
    std::vector<std::string> types;
    const char* banner;
  } cases[] = {
      {{"silver_coin"}, "BannerEvent_gold_coin"},
      {{"gem", "summon_ball"}, "BannerEvent_gem"},
      {{"fame_coin"}, "BannerEvent_fame_coin"},
      {{"summon_ball"}, "BannerEvent_summon_ball"},
  };
  for (const auto& [types, banner] : cases) {
    SCOPED_TRACE(banner);
    PrizeRushHelper::TypesPoint = types;
    game.Tap("ButtonPrizeRush");
    game.WaitFor("PrizeRushLayout/btnClaim");
    EXPECT_EQ(game.Get("PrizeRushLayout/imgBG")->Get<Image>()->GetSprite().Name(), banner);
    game.Back();
  }
}

TEST(PrizeRush, AnEndedEventShowsItsAlertAndIsAskedForAgain) {
  Game game;
  launcher().InitPrizeRush();
  game.Settle();
  // The end is moved just into the past after loading, so the home button is still there to tap
  // and the window itself has to notice the expiry.
  PrizeRushHelper::TimeEnd = GameStatic::SERVER_TIME - 1;
  game.Tap("ButtonPrizeRush");
  game.WaitUntil([&] { return !game.AlertText().empty(); });
  EXPECT_EQ(game.TextOf("PrizeRushLayout/txtTime"), "00:00:00");
  game.ConfirmAlert();
  game.Frames(2);
  EXPECT_FALSE(launcher().PrizeRush->ActiveInTree());
  EXPECT_FALSE(game.IsShown("ButtonPrizeRush"));
  EXPECT_FALSE(PrizeRushHelper::IsInit || PrizeRushHelper::IsFirstInit);
}

}  // namespace
}  // namespace vorn
