/*
 * Drives the video-gift screen through a running game and checks what watched ads, milestones and
 * VIP points pay. Each test opens the screen from the home, then taps the watch button or calls
 * the ad callbacks itself, and follows the claim requests that result. Stock is compared with the
 * server's after the main flows, so a gift lost or paid twice shows even where no amount is
 * asserted.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "engine/ui/button.h"
#include "platform/desktop/desktop_platform.h"
#include "rewards/offers/video_ads_controller.h"
#include "tests/support/game.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

MainGameController& router() { return MainGameController::Instance(); }

void openVideoGifts(Game& game) {
  game.Tap("VideosAds");
  game.WaitFor("VideoAdsController/btnWatch");
}

// Takes the count of claims before the tap, so it can be called again and again in one test. The
// wait asks for exactly one more claim, and the pause after it gives the answer time to be shown.
void watchOne(Game& game) {
  const int claims = game.Requests().Count(UrlConstant::RECEIVE_GIFT_VIDEO_ADS);
  game.Tap("btnWatch");
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::RECEIVE_GIFT_VIDEO_ADS) == claims + 1; });
  game.Wait(1s);
  game.Settle();
}

TEST(Tour, VideoGifts) {
  Game game;
  openVideoGifts(game);
  const int gems = UserInfo::Gem.Value();
  watchOne(game);
  EXPECT_EQ(UserInfo::Gem, gems + 10);
  EXPECT_EQ(game.TextOf("txtProgress"), "1/10");
  // Beside the day's videos left, the track counts the views of the week that its countdown ends.
  EXPECT_TRUE(game.Sees("Videos left today: "));
  EXPECT_TRUE(game.Sees("This week's views"));
  EXPECT_FALSE(game.Sees("Today's views"));
  game.ExpectStockMatchesServer();
  watchOne(game);
  const Ref<VideoAdsItem> two = router().videoAdsController->Milestones()[0];
  EXPECT_EQ(two->KeyWin(), 2) << "milestones in the order of their views";
  game.Wait(3s);
  game.TourPicture("video_gifts");
  // This tap lands on the gift drawn inside the milestone and must claim all the same. The next
  // one, on the milestone itself once it is Done, must send nothing.
  game.TapMiddle(two->GetNode()->GetInChildren<GeneralItem>());
  game.Settle();
  EXPECT_EQ(two->Status(), Done);
  game.Tap(two);
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_BONUS_VIDEO_ADS), 1) << "claimed once";
  game.Tap(router().videoAdsController->Milestones()[2]);
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_BONUS_VIDEO_ADS), 1) << "not reached";

  // The two views above and these three make the day's five, which reaches the second milestone
  // and uses up the button.
  for (int more = 0; more < 3; ++more) watchOne(game);
  const int vip = VipHelper::VipPoint;
  game.Tap(router().videoAdsController->Milestones()[1]);
  game.Settle();
  EXPECT_EQ(VipHelper::VipPoint, vip + 10);
  EXPECT_FALSE(game.Get("btnWatch")->Get<Button>()->Interactable()) << "the day's five are used";
  EXPECT_TRUE(game.Sees("More videos in"));
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(router().videoAdsController) << "destroyed on closing";
}

TEST(VideoGifts, OnlyARewardReportedBeforeTheCloseClaims) {
  Game game;
  openVideoGifts(game);
  // With the ad failing to show, no callback comes from a real viewing, so the test can send the
  // close and the reward in the order it wants.
  game.Services().Ads().showFailure = "no fill";
  game.Tap("btnWatch");
  game.Settle();
  VideoAdsController::OnCloseComplete();
  VideoAdsController::OnWatchComplete("reward", "");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_VIDEO_ADS), 0) << "the reward came after the close";
  // The late reward is remembered, not dropped: one close later it is claimed, once.
  VideoAdsController::OnCloseComplete();
  game.Wait(1s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_VIDEO_ADS), 1) << "the next close claims it";
  game.ExpectStockMatchesServer();

  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_VIDEO_ADS);
  game.Services().Ads().showFailure = "";
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnWatch");
  game.Wait(2s);
  EXPECT_EQ(UserInfo::Gem, gems);
  EXPECT_TRUE(game.IsShown("btnWatch"));
}

TEST(VideoGifts, AClaimAnsweredAfterTheCloseStillPays) {
  Game game;
  openVideoGifts(game);
  game.Network().Delay(UrlConstant::RECEIVE_GIFT_VIDEO_ADS, 1);
  game.Tap("btnWatch");
  // Only a few frames pass, so the screen is gone before the delayed answer comes.
  game.Frames(4);
  game.Back();
  game.Wait(3s);
  game.Settle();
  game.ExpectStockMatchesServer();
}

TEST(VideoGifts, AGarbledRefreshAfterAClaimLeavesTheScreenUsable) {
  Game game;
  openVideoGifts(game);
  // Set after the opening, so the bare number takes the place of the refresh that follows the
  // claim.
  game.Network().Replace(UrlConstant::GET_INFO_VIDEO_ADS, -1);
  watchOne(game);
  EXPECT_TRUE(game.CanTap("btnCancel")) << "the waiting overlay went";
}

TEST(VideoGifts, ViewCountsTooLargeToAddUpOpenTheScreen) {
  Game game;
  game.Network().Edit(UrlConstant::GET_INFO_VIDEO_ADS, [](const JsonMap& answer) {
    for (const auto& [kind, entry] : answer.GetDictionary("data")) {
      // Two such counts already pass the largest int: 2147483647 + 2147483647. Entries that are
      // not maps are left alone.
      if (entry.IsMap()) entry.AsMap().Set("total_receive", std::numeric_limits<int>::max());
    }
  });
  openVideoGifts(game);
  EXPECT_TRUE(game.CanTap("btnWatch"));
}

}  // namespace
}  // namespace vorn
