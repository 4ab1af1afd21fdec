/*
 * Tests the popup that lists game modes as rows, and the promotion for a new server. A row can be
 * open, locked by level, or waiting for its time, and a tap on an open row runs the callback given
 * with its record. Most tests reach the popup through the town's button; one hands its own records
 * to the module to control locks and times exactly.
 */
#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/game_static.h"
#include "home/data_gate.h"
#include "rewards/offers/popup_mystery_land.h"
#include "rewards/offers/promotion_new_server.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }
// Null until the popup has been created, which is why the waits test the reference before asking
// for its node.
Ref<PopupMysteryLand> mysteryLand() { return router().dev4Module->mysteryLand.Get(); }

TEST(Tour, MysteryLand) {
  Game game;
  game.Tap("MysteryLand");
  game.WaitUntil([] { return mysteryLand() && mysteryLand()->GetNode()->ActiveInTree(); });
  game.Settle();
  const Ref<PopupMysteryLandItem> open = mysteryLand()->Row("acient_treasure");
  ASSERT_TRUE(open->IsOpen());
  game.TourPicture("mystery_land");
  game.Tap(open->GetNode());
  game.Settle();
  EXPECT_TRUE(router().acientTreasureController.IsOpen()) << "an open mode opens at a tap";
  EXPECT_FALSE(mysteryLand()->GetNode()->ActiveInTree());
}

TEST(MysteryLand, NineAbyssIsNamedAsTheScreenThatItOpens) {
  Game game;
  game.Tap("MysteryLand");
  game.WaitUntil([] { return mysteryLand() && mysteryLand()->GetNode()->ActiveInTree(); });
  const Ref<PopupMysteryLandItem> abyss = mysteryLand()->Row("nine_abyss");
  ASSERT_TRUE(abyss->IsOpen());
  // Read before the tap, while the row is still showing, and compared afterwards with the title of
  // the screen that opens.
  const std::string name = game.TextOf(abyss->GetNode());
  game.Tap(abyss->GetNode());
  game.WaitUntil([] { return router().NewPetEvent.IsOpen(); });
  EXPECT_EQ(game.TextOf("NewPetEventLayout"), name);
}

TEST(MysteryLand, ALevelLockWinsAndAModeWaitingForItsTimeOpensByItself) {
  Game game;
  // Shared by the three callbacks, so the final count of 1 also proves that no other row's
  // callback ran.
  int opened = 0;
  // Carries both a level and a time; the level is what the row must show, and it blocks the tap.
  const JsonMap locked{{"module", "nine_abyss"}, {"need_level", 60}, {"time", 30}};
  const JsonMap waiting{{"module", "hell_gate"}, {"time", 3}};
  // Fills the popup directly instead of tapping the town's button, so the rows depend on these
  // records alone. The third has neither a level nor a time.
  router().dev4Module->InitMysteryLand(
      {{locked, [&] { ++opened; }}, {waiting, [&] { ++opened; }}, {{{"module", "world_boss"}}, [&] { ++opened; }}});
  game.WaitUntil([] { return mysteryLand() && mysteryLand()->GetNode()->ActiveInTree(); });
  const Ref<PopupMysteryLandItem> abyss = mysteryLand()->Row("nine_abyss");
  const Ref<PopupMysteryLandItem> gate = mysteryLand()->Row("hell_gate");
  EXPECT_FALSE(abyss->IsTappable());
  EXPECT_TRUE(game.Sees("Unlocks at Lv  60"));
  EXPECT_TRUE(gate->IsTappable()) << "a mode that waits for its time keeps its tap";
  EXPECT_FALSE(gate->IsOpen());
  game.Tap(abyss->GetNode());
  EXPECT_EQ(opened, 0);

  // One second longer than the gate's time of 3, so the row must have opened without a tap.
  game.Wait(4s);
  EXPECT_TRUE(gate->IsOpen());
  // The map was copied into the list above, yet the removal shows here: copies of a JsonMap share
  // one record.
  EXPECT_FALSE(waiting.ContainsKey("time")) << "taken from the home's own record";
  game.Tap(gate->GetNode());
  EXPECT_EQ(opened, 1);
  game.Back();
  EXPECT_FALSE(mysteryLand()->GetNode()->ActiveInTree());
}

TEST(MysteryLand, AWorldBossAnswerWithoutItsDataLetsTheWaitGo) {
  Game game;
  // Puts a bare number where the data would be. It spoils a single answer, so the second tap gets
  // a proper one and opens the popup.
  game.Network().Replace("worldboss/info", JsonValue(-2147483648LL));
  game.Tap("MysteryLand");
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  game.Tap("MysteryLand");
  game.WaitUntil([] { return mysteryLand() && mysteryLand()->GetNode()->ActiveInTree(); });
}

TEST(Tour, PromotionNewServer) {
  Game game(Account::Veteran, WithOffers({PromotionNewServer::kEvent}));
  // Nothing has been tapped: with its event on the account the promotion opens by itself.
  game.WaitUntil([] { return router().NewServerPromotion.IsOpen(); });
  game.Settle();
  EXPECT_TRUE(game.Sees("Ends in")) << game.TextOf("txtTimeRemain");
  game.TourPicture("promotion_new_server");
  // Closed first, so that the town's button can be tapped and the popup reads its end date again.
  game.Tap("PromotionNewServer/btnClose");
  EXPECT_FALSE(router().NewServerPromotion.IsOpen());

  // Without an end ahead it shows no time.
  router().GetDataEventByKey(PromotionNewServer::kEvent).Set("end_date", GameStatic::SERVER_TIME - 1);
  game.Tap("ButtonPromotionNewServer");
  EXPECT_TRUE(router().NewServerPromotion.IsOpen());
  EXPECT_EQ(game.TextOf("PromotionNewServer/txtTimeRemain"), "");
}

}  // namespace
}  // namespace vorn
