/*
 * Checks the VIP screen against accounts and event data prepared for each case: which page it
 * opens on, what claiming a level's own reward and its event reward pays, where paging stops and
 * how long the points bar is drawn. Claims go through the sandbox server, so a refusal can be
 * tried before the same claim succeeds.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "rewards/vip_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

/// A player at VIP 2 who has taken the level-2 reward but not the level-1 one.
void atVipTwo(Game& game) {
  // Level 1 is at "claim" and level 2 at "done", so the lowest claimable page, 1, differs from the
  // player's own level, 2.
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    account.GetDictionary("info").Set(
        "vip_data", JsonValue::Parse(R"({"vip":2,"vip_point":300,"progress_now":{"1":"claim","2":"done"}})"));
  });
}

void openVip(Game& game) {
  game.Tap("VipIconTitle");
  game.WaitFor("VipLayout/btnNext");
  game.Frames(3);
}

int page() { return router().Vip->CurrentTab(); }

/// How far the end of the points bar lies from the empty end of its track, in canvas units.
float barEnd(Game& game) {
  // Screen lengths are scaled back by the track's own width, so the result does not depend on the
  // window's size. With a track of 450 units drawn 900 pixels wide, an end 450 pixels along gives
  // 450 * 450 / 900 = 225.
  const Ref<Node> bar = game.Get("VipLayout/transProgress");
  const Rect track = bar->Parent()->ScreenRect();
  const Rect end = bar->ScreenRect();
  return (end.x + end.width - track.x) * bar->Parent()->Size().x / track.width;
}

TEST(Tour, Vip) {
  Game game(Account::Veteran, atVipTwo);
  openVip(game);
  EXPECT_EQ(page(), 1) << "the lowest level with a reward to claim";
  EXPECT_TRUE(game.IsShown("VipLayout/transEvent"));
  EXPECT_FALSE(game.IsShown("VipLayout/transTxtGemx2"));
  EXPECT_TRUE(game.Sees("Explore income +5%"));
  game.Wait(0.5s);
  game.TourPicture("vip");

  const int64_t gems = UserInfo::Gem.Value();
  // The refusal is spent on the first tap; the second, with nothing else changed, goes through.
  game.Network().Refuse(UrlConstant::GET_GIFT_VIP);
  game.Tap("VipLayout/btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems);
  EXPECT_TRUE(game.IsShown("VipLayout/btnReceive")) << "a refused claim changes nothing";

  game.Tap("VipLayout/btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 50);
  EXPECT_TRUE(game.IsShown("VipLayout/transReceived"));
  EXPECT_FALSE(game.IsShown("VipLayout/btnReceive"));

  game.Tap("VipLayout/btnReceiveEvent");
  game.Settle();
  // Both claims are measured from the same start: 50 for the level's reward and 30 more for the
  // event's.
  EXPECT_EQ(UserInfo::Gem, gems + 80);
  EXPECT_TRUE(game.IsShown("VipLayout/transReceivedEvent"));
  EXPECT_TRUE(VipHelper::CheckNotify()) << "the level-2 event reward is still to claim";
  game.ExpectStockMatchesServer();

  game.Tap("VipLayout/btnPre");
  EXPECT_EQ(page(), 1) << "paging stops at the first level";
  // From page 1 this taps once more than is needed to reach the last page, so the final tap tries
  // to go past it.
  for (int level = 2; level <= VipHelper::MAX_LEVEL_VIP + 1; ++level) game.Tap("VipLayout/btnNext");
  EXPECT_EQ(page(), VipHelper::MAX_LEVEL_VIP) << "and at the last";
  EXPECT_TRUE(game.IsShown("VipLayout/transBtnFake")) << "an event reward still ahead";

  game.Back();
  EXPECT_FALSE(game.IsShown("VipLayout/btnNext"));
}

TEST(Vip, WithoutARewardToClaimItOpensOnPageOneAndAnEndedEventShowsNoPanel) {
  Game game;
  // Replaced before the screen opens, so that it never sees a running event.
  game.Network().Replace(UrlConstant::EVENT_REWARD_VIP, JsonValue::Parse(R"({"end_time":0,"vips":[]})"));
  openVip(game);
  EXPECT_EQ(page(), 1);
  EXPECT_FALSE(game.IsShown("VipLayout/transEvent"));
  EXPECT_TRUE(game.IsShown("VipLayout/transTxtGemx2"));
  EXPECT_FALSE(game.IsShown("VipLayout/btnReceive"));
  EXPECT_FALSE(game.IsShown("VipLayout/transReceived"));
  EXPECT_EQ(game.TextOf("VipLayout/txtExpReachVip"), "Points to reach VIP 1: 60");
}

TEST(Vip, TheBarComesFromItsEmptyEndAsFarAsThePointsGoTowardTheNextLevel) {
  Game game;
  // VIP 1 takes 60 points, VIP 2 300 and VIP 3 600.
  for (const auto& [points, along] : {std::pair{0, 0.f}, {30, 225.f}, {80, 120.f}, {300, 225.f}, {99'999'999, 450.f}}) {
    // The bar shows the points as a share of the next level's whole total, not of the step between
    // two levels: 80 points give 80 / 300 * 450 = 120, where counting from VIP 1's 60 would give
    // 37.5. At 300 the goal becomes 600, so the bar falls back to half. Far beyond the levels it
    // stays full at 450.
    VipHelper::VipPoint = points;
    openVip(game);
    game.Wait(0.5s);
    EXPECT_NEAR(barEnd(game), along, 0.5f) << points << " points";
    game.Back();
  }
}

}  // namespace
}  // namespace vorn
