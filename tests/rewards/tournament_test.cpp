/*
 * Tests the tournament screen: its track of chests opened by star coins, and its ranking with a
 * weekly reward. Coins or a past standing are placed in the sandbox before the screen opens;
 * chests are then tapped and their status compared with the helper's data, the red-dot check and
 * the server's stock. Two further tests cover the layout on a squarer screen and the hold that a
 * pending rank reward puts on closing. The last one checks the reward and skin lookups without
 * starting a game.
 */
#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "engine/scene/camera.h"
#include "rewards/event_tournament_controller.h"
#include "rewards/event_tournament_helper.h"
#include "rewards/event_tournament_items.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

Ref<EventTournamentController> screen() { return MainGameController::Instance().dev2Module->EventTournament.Get(); }

// Finds a chest by the coins it asks for, not by its position, and passes over inactive items. The
// result is null when no active chest has that number.
Ref<EventTournamentMileItem> chest(int mile) {
  for (const Ref<EventTournamentMileItem>& item : screen()->Miles()) {
    if (item->ActiveSelf() && item->Index == mile) return item;
  }
  return nullptr;
}

void openTournament(Game& game) {
  game.Tap("ButtonEventTournament");
  game.WaitUntil([] { return screen() && screen()->GetNode()->ActiveInTree(); });
  game.Frames(3);
}

/// The track's frame is no taller than its chests, and the ranking takes the rest of the screen.
void expectTrackHugsItsChests(Game& game) {
  // Heights grow upwards, so Max().y is an upper edge. The limits of 30 and 20 are multiplied by
  // the canvas scale, which lets the same check hold at another screen size.
  const Rect frame = game.Get("EventTournamentLayout/Track/Frame")->ScreenRect();
  const Rect box = chest(50)->GetNode()->Find("Chest")->ScreenRect();
  const Rect ranking = game.Get("EventTournamentLayout/Ranking")->ScreenRect();
  const float unit = Screen::CanvasScale();
  EXPECT_LT(frame.Max().y - box.Max().y, 30 * unit) << "no empty band above the chests";
  EXPECT_GE(box.Min().y, frame.Min().y);
  EXPECT_LT(frame.Min().y - ranking.Max().y, 20 * unit);
  EXPECT_LT(ranking.Min().y, 20 * unit);
}

TEST(Tour, Tournament) {
  Game game(Account::Veteran, WithOffers({"tournament"}));
  // Sixty coins lie between the first two chests: 50 can be claimed and 150 cannot.
  game.Sandbox().Grant({{"star_coin", 60}});
  openTournament(game);
  EXPECT_EQ(game.TextOf("txtStarCoin"), "60");
  EXPECT_EQ(chest(50)->status, Claim);
  EXPECT_EQ(chest(150)->status, None);
  EXPECT_TRUE(game.Sees("<color=red>Tobi</color>")) << "other players' names are shown as they wrote them";
  EXPECT_TRUE(game.IsShown("EventTournamentLayout/imgBg")) << "the season's pictures, from the asset host";
  EXPECT_TRUE(game.IsShown("EventTournamentLayout/imgEvent"));
  game.Wait(0.5s);
  expectTrackHugsItsChests(game);
  game.TourPicture("tournament");

  // Kept to show that a refused claim leaves the bar where it was and that a paid one moves it.
  const float fill = screen()->ProgressFill();
  game.Network().Refuse(UrlConstant::BONUS_GIFT_TOURNAMENT);
  game.Tap(chest(50)->GetNode());
  game.Settle();
  EXPECT_EQ(chest(50)->status, Claim) << "a refused claim leaves the chest claimable";
  EXPECT_EQ(screen()->ProgressFill(), fill);

  // The chest's star coins open the next one at once.
  game.Tap(chest(50)->GetNode());
  game.Settle();
  EXPECT_EQ(chest(50)->status, Done);
  // The chest pays 100 coins on top of the 60, and 160 passes the mark of 150, so the next chest
  // opens without a new fetch.
  EXPECT_EQ(UserInfo::StarCoin, 160);
  EXPECT_EQ(chest(150)->status, Claim);
  EXPECT_GT(screen()->ProgressFill(), fill);
  EXPECT_EQ(EventTournamentHelper::DataStatus[50], Done);
  EXPECT_TRUE(EventTournamentHelper::CheckNotify()) << "the chest of 150 is still to claim";
  game.ExpectStockMatchesServer();

  game.Tap(chest(150)->GetNode());
  game.Settle();
  // With 50 and 150 claimed and 300 not reached, there is nothing left to point the player to.
  EXPECT_FALSE(EventTournamentHelper::CheckNotify());
  game.Tap(chest(300)->GetNode());
  EXPECT_TRUE(game.IsShown("EventTournamentLayout/goDarkMask")) << "a closed chest shows what it holds";
  game.Tap("goDarkMask");
  EXPECT_FALSE(game.IsShown("EventTournamentLayout/goDarkMask"));
  game.Back();
  EXPECT_FALSE(MainGameController::Instance().dev2Module->EventTournament.IsOpen());
  game.ExpectStockMatchesServer();
}

TEST(Tournament, TheRankingTakesTheExtraHeightOfASquarerScreen) {
  // The size has to be set before the game is built, and is removed straight afterwards so that
  // later tests start with the usual screen.
  setenv("VORN_SCREEN", "1300x975", 1);
  Game game(Account::Veteran, WithOffers({"tournament"}));
  unsetenv("VORN_SCREEN");
  openTournament(game);
  game.Wait(0.5s);
  expectTrackHugsItsChests(game);
}

TEST(Tournament, TheRankRewardHoldsTheScreenUntilItsPopupCloses) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      const JsonMap features = account.GetDictionary("features");
      features.Set("offers", JsonMap{{"tournament", true}});
      features.Set("tournament_standing", JsonMap{{"week", 0}, {"coins", 2000}});  // second of last week's
    });
  });
  // Keeps the rank reward pending while Back is pressed. Without the delay the reward could arrive
  // first and the hold would go untested.
  game.Network().Delay(UrlConstant::TOP_GIFT_TOURNAMENT, 3);
  // Taken before the opening, because opening the screen is what sets off the reward.
  const int64_t gems = UserInfo::Gem.Value();
  openTournament(game);
  game.Back();
  EXPECT_TRUE(screen()->GetNode()->ActiveInTree()) << "closing waits for the rank reward";
  game.WaitUntil([] { return PopupController::Instance().popupGiftEventVer2.IsOpen(); });
  game.Wait(3s);
  game.Tap("PopupGiftEventVer2/btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 700) << "second place";
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(screen()->GetNode()->ActiveInTree());

  openTournament(game);
  // The second opening must not ask again: the count still includes only the request from the
  // first.
  EXPECT_EQ(game.Requests().Count(UrlConstant::TOP_GIFT_TOURNAMENT), 1) << "paid once a week";
}

TEST(Tournament, RanksBetweenConfiguredOnesTakeTheRewardBelow) {
  const std::map<int, JsonMap> config{
      {1, {{"gem", 1}}}, {2, {{"gem", 2}}}, {3, {{"gem", 3}}}, {4, {{"gem", 4}}}, {11, {{"gem", 11}}}};
  // Rank 7 has no entry of its own and falls back to the nearest one before it, 4, just as 40
  // falls back to 11. Rank 0 lies before the first entry and gets an empty map.
  EXPECT_EQ(EventTournamentScroller::RewardOfRank(config, 7).GetInt("gem"), 4);
  EXPECT_EQ(EventTournamentScroller::RewardOfRank(config, 11).GetInt("gem"), 11);
  EXPECT_EQ(EventTournamentScroller::RewardOfRank(config, 40).GetInt("gem"), 11);
  EXPECT_FALSE(EventTournamentScroller::RewardOfRank(config, 0));
  EXPECT_EQ(EventTournamentMileItem::SkinOf(0), "blue");
  EXPECT_EQ(EventTournamentMileItem::SkinOf(3), "yellow");
  EXPECT_EQ(EventTournamentMileItem::SkinOf(9), "red");
}

}  // namespace
}  // namespace vorn
