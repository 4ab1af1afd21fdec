#include "boot/loading_controller.h"
#include "boot/native_helper.h"
#include "boot/video_hooks.h"
#include "boot/vorn_sdk_controller.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/formatting.h"
#include "engine/application.h"
#include "engine/audio/audio_source.h"
#include "tests/boot/boot_fixture.h"

namespace vorn {
namespace {

constexpr const char* kTopUp = UrlConstant::VORN_VERIFY_IAP;

/// Buys as a shop does, and gives what its actions were told. A purchase that has ended has taken its overlay down.
std::string buy(Game& game, const std::string& product) {
  // Shared with the listeners, because a top-up that was dropped leaves them registered after this
  // function has returned.
  const auto told = std::make_shared<std::string>();
  const auto listener = [told](const char* prefix) { return [=](const std::string& text) { *told = prefix + text; }; };
  VornSDKController::Instance().BuyItem(product, listener(""), listener("failed: "));
  game.Settle();
  // An empty text means that neither action was called, as with a dropped or held back top-up, so
  // the overlay is not checked then.
  if (!told->empty()) EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the overlay outlived the purchase";
  return *told;
}

TEST(Store, FinishesAPurchaseOnlyOnceTheServerHasCreditedIt) {
  Game game;
  DesktopStore& store = game.Services().Store();
  game.Network().Replace(kTopUp, JsonMap{{"package_id", 2501}});
  // The one package_id of the answer is passed on under two names, Package and PackageID.
  EXPECT_EQ(buy(game, "p8"), R"({"e":0,"r":{"Package":2501,"PackageID":2501}})");
  EXPECT_THAT(game.Requests().Last(kTopUp).ToJson(), HasSubstr("com.tamsel.orbalix.p8"));
  EXPECT_EQ(game.LastBubble(), Localised("test_store_notice"));
  EXPECT_EQ(game.Services().Analytics().EventsNamed("in_app_purchase").size(), 1);

  // An order that the server already knows has been credited before, so this refusal also finishes
  // the purchase. The plain refusal after it leaves the purchase pending, to be sent again.
  game.Network().Refuse(kTopUp, 0, "OrderId Exists");
  EXPECT_THAT(buy(game, "p8"), HasSubstr("failed: {"));
  EXPECT_TRUE(store.Pending().empty());
  game.Network().Refuse(kTopUp);
  EXPECT_THAT(buy(game, "p8"), HasSubstr("failed: {"));
  EXPECT_EQ(store.Pending().size(), 1);

  EXPECT_THAT(buy(game, "p91"), HasSubstr("failed: BuyProductID: FAIL. Not purchasing"));
  // Here the store itself fails, and its reason reaches the listener unchanged.
  store.purchaseFailure = "UserCancelled";
  EXPECT_EQ(buy(game, "p8"), "failed: UserCancelled");
}

TEST(Store, PurchasesHeldBackByTheTutorialAreSentOneByOneInTheNextRun) {
  Game game(Account::Veteran, Game::Until::NotStarted);
  game.PlayEarlierRun([&] {
    game.RunToHome();
    // In this state a purchase is made but no top-up is sent for it, and no overlay is left
    // standing. Both purchases stay pending in the store for the next run.
    TutorialState::STEP_TUTORIAL = 5;
    buy(game, "p1");
    buy(game, "p2");
    EXPECT_FALSE(LoadingController::Instance().CheckWating());
    EXPECT_EQ(game.Requests().Count(kTopUp), 0);
  });
  // A rule answers one request unless it is made permanent, and two top-ups are due.
  game.Network().Replace(kTopUp, JsonMap{{"package_id", 1}}).Always();
  game.RunToHome();
  game.WaitUntil([&] { return game.Services().Store().Pending().empty(); });
  const auto topUps = game.Requests().All(kTopUp);
  ASSERT_EQ(topUps.size(), 2);
  // The gap shows that the second top-up is not sent together with the first.
  EXPECT_GT(topUps[1].time - topUps[0].time, 0.5);
}

TEST(Store, AnUnansweredTopUpDoesNotBlockPurchasesAfterAReload) {
  Game game;
  game.Network().Drop(kTopUp);
  // The top-up gets no answer, so this call returns an empty text and the purchase is still under
  // way when the game reloads.
  buy(game, "p1");
  Reload(game);
  game.Network().Replace(kTopUp, JsonMap{{"package_id", 2}});
  EXPECT_THAT(buy(game, "p2"), HasSubstr(R"("e":0)"));
}

TEST(Store, OffProductionPlaceholdersStandInAndEconomyEventsShow) {
  Game game(Account::Veteran, [](Game& game) {
    AppSettings::Environment = ServerGame::DevGlobal;
    game.Services().Store().initializeFailure = "NoProductsAvailable";
  });
  EXPECT_EQ(GameStatic::CURRENT_REGION, 999999);
  // The store has failed to start, so this price comes from a placeholder. They reach p99 but not
  // p100.
  EXPECT_EQ(VornSDKController::Instance().GetProductDataByID("p99")->LocalizedPriceString, "9.99$");
  EXPECT_FALSE(VornSDKController::Instance().GetProductDataByID("p100"));
  EXPECT_EQ(buy(game, "p1"), "failed: BuyProductID FAIL. Not initialized.");
  UserInfo::AddGold(ReadCount(JsonValue(1)), "test");
  EXPECT_EQ(game.LastBubble(), "gold_earn");
}

TEST(RewardedVideo, RewardsThenClosesAndAFailedShowTellsNoScreen) {
  Game game;
  std::vector<std::string> calls;
  const auto reward = [&](const char* screen) {
    return [&calls, screen](const std::string&, const std::string& placement) { calls.push_back(screen + placement); };
  };
  VideoHooks::Rewarded(VideoScreen::EndGameResult) = reward("result ");
  // Registered after the result screen, yet told first below, so the order of the calls does not
  // follow the order of registration.
  VideoHooks::Rewarded(VideoScreen::BuyGold) = reward("gold ");
  VideoHooks::Closed(VideoScreen::BuyGold) = [&] { calls.push_back("closed"); };
  VornSDKController::Instance().CallShowVideos("buy_gold");
  game.Frames(5);
  // Both screens hear of the reward, though only one placement was shown, and closing comes after
  // the rewards.
  EXPECT_THAT(calls, ElementsAre("gold buy_gold", "result buy_gold", "closed"));
  EXPECT_EQ(game.Services().Analytics().EventsNamed("rv_reach_1_show").size(), 1);

  game.Services().Ads().showFailure = "no fill";
  VornSDKController::Instance().CallShowVideos("buy_gold");
  game.Wait(5s);
  // The count is still 3: a failed show calls neither the reward nor the closed hook. The music
  // must be audible again all the same.
  EXPECT_EQ(calls.size(), 3);
  EXPECT_FALSE(game.Get("soundMusic")->Get<AudioSource>()->Mute());
  EXPECT_THAT(game.Requests().Last(UrlConstant::TRACE_ERROR_LOG).GetString("data"), HasSubstr("Desc: no fill"));
  EXPECT_EQ(game.Services().Analytics().EventsNamed("rv_ready").at(0).Value("count"), "1");
}

TEST(Analytics, RulesForwardTheParametersThatSatisfyThem) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  VornSDKController& sdk = VornSDKController::Instance();
  // Not reset between cases. After the ">=" case it holds {"level", "12"}, so the empty result
  // expected for "<" also proves that the action is called with no values.
  VornSDKController::AttributionValues forwarded;
  sdk.onActionAttributionToken = [&](const std::string&, const auto& values) { forwarded = values; };
  const auto rule = [](const char* method, const JsonValue& value) {
    return JsonMap{{"paramName", "level"}, {"comparisonMethod", method}, {"paramValue", value}};
  };
  // Without a comparison the values are forwarded under names ending in _1, together with the user
  // id. With one, only the named parameter goes out, under its own name. The "=" case compares
  // text, so "12" does not equal "12.0", and an unknown method lets the parameter through.
  const std::pair<JsonMap, VornSDKController::AttributionValues> cases[] = {
      {JsonMap::New(), {{"level_1", "12"}, {"user_id_1", "nonset"}}},
      {rule(">=", 12), {{"level", "12"}}},
      {rule("<", 12), {}},
      {rule("=", "12.0"), {}},
      {rule("?", 0), {{"level", "12"}}},
  };
  for (const auto& [forwarding, expected] : cases) {
    sdk.configAFEvent = JsonList{forwarding.Set("eventName", "level_win")};
    sdk.LogEvent("level_win", {{"level", 12}});
    EXPECT_EQ(forwarded, expected) << forwarding.ToJson();
  }
}

TEST(Notifications, QuittingSchedulesOneReminderUnlessOneWasDelivered) {
  Game game;
  game.ExpectLoggedError("the notification service is not available");
  auto& entries = game.Services().Notifications().entries;
  EXPECT_TRUE(game.Services().Notifications().channels.contains("channel_not_open"));
  // A channel that is not listed schedules nothing.
  VornSDKController::Instance().FireLocalNotification("channel_unlisted", 60, false);
  EXPECT_TRUE(entries.empty());

  Application::OnQuit();
  game.Wait(3s);
  Application::OnQuit();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].notification.title, "Your pets miss you!");
  // 172800 seconds are two days, measured from the latest quit. The second quit replaced the first
  // reminder, which is why there is one entry.
  EXPECT_EQ(entries[0].notification.fireTime, GameUtilities::UnixTimeNow() + 172800);

  // Once a reminder was delivered, quitting removes it and schedules no other.
  entries[0].status = NotificationService::Status::Delivered;
  Application::OnQuit();
  EXPECT_TRUE(entries.empty());
  game.Services().Notifications().broken = true;
  EXPECT_NO_THROW(Application::OnQuit());
}

TEST(NativeBridge, SharesTheInviteLinkAndAnswersAPurchaseOnce) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  VornSDKController::Instance().VornGenerateLink();
  EXPECT_THAT(game.Services().Native().sharedLinks,
              ElementsAre("https://example.com/vorn-pets/invite?pid=af_app_invite&c=invite_campaign&af_referrer_uid="
                          "&af_siteid=vorn_pets&af_dp=comtamselorbalix%3A%2F%2Fmainactivity"));

  std::vector<std::string> results;
  const auto note = [&](const std::string& result) { results.push_back(result); };
  NativeHelper::Instance().BuyItem("p3", "order", note);
  // The purchase is answered once, so this extra message must not call the listener a second time.
  game.Services().Native().Send("BuyItemComplete", "a second answer");
  game.Frames(2);
  NativeHelper::Instance().BuyItem("p3", "order", note);
  // An empty answer counts as a failure and gives e = -1, without any package.
  NativeHelper::Instance().BuyItemIOSComplete("");
  EXPECT_THAT(results, ElementsAre(R"({"e":0,"r":{"Package":"p3"}})", R"({"e":-1})"));
}

}  // namespace
}  // namespace vorn
