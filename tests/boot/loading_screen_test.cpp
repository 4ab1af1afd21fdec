/*
 * Checks what covers the screen while the player waits: the splash of a starting scene, the
 * percentage screen and the waiting overlay. LoadingController is one shared instance that
 * outlives a reload, while a WaitHold is a handle that keeps the overlay up until it is released.
 * Most tests therefore release their holds in a chosen order and ask the controller after each
 * step what still stands. The tour at the end walks through the screens and takes a picture of
 * each.
 */
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "boot/popup_policy.h"
#include "boot/prefabs_helper.h"
#include "boot/system_account.h"
#include "engine/ui/image.h"
#include "net/wait_hold.h"
#include "shop/store_purchase.h"
#include "tests/boot/boot_fixture.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

using Enums::TypeLoading;

TEST(LoadingScreen, TheWaitingIndicatorBlocksAtOnceAndShowsAfterASecond) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  LoadingController& loading = LoadingController::Instance();
  WaitHold first = WaitHold::Show();
  EXPECT_FALSE(game.CanTap("btnChangeServer"));
  EXPECT_TRUE(loading.CheckSlashWating());
  // The circle is still hidden 1.4 s after the first Show and visible at 1.8 s, which is 1.1 s
  // after the second: a further Show starts the delay again.
  game.Wait(0.7s);
  WaitHold second = WaitHold::Show();
  game.Wait(0.7s);
  EXPECT_FALSE(game.IsShown("circleWaiting"));
  game.Wait(0.4s);
  EXPECT_TRUE(game.IsShown("circleWaiting"));

  first.Release();
  EXPECT_TRUE(loading.CheckWating()) << "one showing, held on by the second";
  second.Release();
  EXPECT_FALSE(loading.CheckWating());
  EXPECT_TRUE(game.CanTap("btnChangeServer")) << "the panel that the overlay stood over";
  EXPECT_TRUE(loading.CheckSlashWating()) << "the splash is the scene's";
  loading.HideLoadingForScene();
  // With the splash gone, a loading of type None must not bring a screen back, whatever its
  // percentage.
  loading.ShowLoading(50, TypeLoading::None);
  EXPECT_FALSE(loading.CheckHaveLoading());
}

// A reload starts the game over, as a server that came back is logged into again: a purchase whose top-up was never
// answered still holds its wait, but that wait is the last game's, and neither covers the town that the reload loads
// nor ends a wait of the new game's once it lets go.
TEST(LoadingScreen, AReloadLeavesTheWaitsOfTheGameBeforeIt) {
  Game game;
  LoadingController& loading = LoadingController::Instance();
  game.Network().Drop(UrlConstant::VORN_VERIFY_IAP);
  StorePurchase::Buy("p1", {});
  game.Settle();
  ASSERT_TRUE(loading.CheckWating()) << "the purchase waits for its top-up";
  // Keeps a handle on the old wait across the reload, so that it can be released while the new
  // game's wait is up.
  WaitHold lastGames = WaitHold::Join();
  MainGameController::Instance().LogOutGame();
  game.RunToHome();
  EXPECT_FALSE(loading.CheckHaveLoading());

  WaitHold newGames = WaitHold::Show();
  lastGames.Release();
  EXPECT_TRUE(loading.CheckWating());
  newGames.Release();
  EXPECT_FALSE(loading.CheckWating());
}

TEST(LoadingScreen, TheStatusCountsItsDots) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  LoadingController::Instance().ShowLoadingWaitingSDK();
  // The frames add up to 49, 50, 100 and 150. The dots change on the 50th, 100th and 150th frame,
  // and three dots are followed by one.
  for (const auto& [frames, dots] : {std::pair{49, "."}, {1, ".."}, {50, "..."}, {50, "."}}) {
    game.Frames(frames);
    EXPECT_EQ(game.TextOf("txtStatus"), Localised("cheking_server") + dots);
  }
}

TEST(LoadingScreen, TheServerListOpensWithTheStoredAccountEvenWhenItsLoginIsRefused) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  SystemAccount{"player9", "forgotten"}.Save(1);
  game.Network().Refuse(UrlConstant::VORN_ALL_SERVER);
  game.Network().Replace(UrlConstant::TOKEN, JsonMap::New());
  game.Tap("btnChangeServer");
  game.WaitUntil([&] { return game.IsShown("ServerList"); });
  // The whole map is compared, so this login must not carry a server_id. The token is the stored
  // name and password joined by a comma.
  EXPECT_EQ(game.Requests().Last(UrlConstant::VORN_LOGIN),
            (JsonMap{{"type", "sys_login"}, {"token_id", "player9,forgotten"}}));
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  EXPECT_TRUE(LoadingController::Instance().CheckSlashWating());
}

TEST(LoadingScreen, TheServerListGoesWithThePanelSoThatAReloadComesBackToThePanel) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  game.Tap("btnChangeServer");
  game.WaitUntil([&] { return game.IsShown("ServerList"); });
  // The list is still open when the game logs out, so the run to home below has to get past the
  // panel with no list left over it.
  MainGameController::Instance().LogOutGame();
  game.RunToHome();
}

TEST(Tour, LoadingScreens) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  LoadingController& loading = LoadingController::Instance();
  game.TourPicture("server_panel");
  game.RunToHome();

  loading.ShowLoading(42.7f, TypeLoading::CheckingResource);
  // The fraction is cut off, not rounded: 42.7 shows as 42%, and the bar is filled from the cut
  // value, 0.42 instead of 0.427.
  EXPECT_EQ(game.TextOf("txtPercent"), "42%");
  EXPECT_FLOAT_EQ(game.Get("imageLoader")->Get<Image>()->FillAmount(), 0.42f);
  WaitHold waiting = WaitHold::Show();
  // Longer than the one-second delay of the circle, so that it is in the picture.
  game.Wait(1.2s);
  game.TourPicture("loading_download");
  waiting.Release();

  loading.ShowImageAndTip("tower");
  loading.ShowLoading(55, TypeLoading::Tower);
  // A Tower loading does not count for CheckHaveLoading, unlike the splash and the waits in the
  // tests above.
  EXPECT_FALSE(loading.CheckHaveLoading());
  EXPECT_NE(game.TextOf("txtTips"), "");
  game.TourPicture("loading_battle");
  // A module without tips hides the text, so the tip of the module before it does not linger.
  loading.ShowImageAndTip("no such module");
  EXPECT_FALSE(game.IsShown("txtTips"));

  loading.ShowLoading(0, TypeLoading::Slash);
  PopupController::Instance().ShowLogin(nullptr);
  game.Wait(1s);
  game.TourPicture("login");
  PopupController::Instance().HideLogin();

  const Ref<Node> policy = PrefabsHelper::LoadAndCloneGameObject("PopupPolicy", nullptr);
  policy->SetActive(true);
  policy->Get<PopupPolicy>()->InitData();
  game.Wait(1s);
  game.TourPicture("privacy");
  game.Tap("btnDecline");
  // The default of -1 tells a stored refusal, which is 0, from a preference that was never
  // written.
  EXPECT_EQ(GameUtilities::GetIntPref("allow_gdpr", -1, false), 0);
  game.Wait(0.5s);
  EXPECT_FALSE(policy->ActiveSelf());
}

}  // namespace
}  // namespace vorn
