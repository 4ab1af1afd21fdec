#include "app/dev_modules.h"
#include "app/screen_registry.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "shop/sequential_offer_controller.h"
#include "shop/special_offer_controller.h"
#include "tests/home/home_fixture.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/town_walk.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

using Main = MainGameController;

TEST(Events, IconsAndDotsFollowTheSchedule) {
  Game game;
  Router().ProcessAllEvent(Schedule({"p8", "win_pvp_pve", "yolo", "roll_dice", "slot_machine"}));
  for (const char* shown :
       {"ButtonEvent/Notify", "ButtonEventAccumulate/Notify", "ButtonYolo/Notify", "ButtonExpand/Notify"}) {
    EXPECT_TRUE(game.IsShown(shown)) << shown;
  }
  EXPECT_FALSE(game.IsShown("ButtonNextEvent"));
  game.Tap("ButtonExpand");
  EXPECT_TRUE(game.IsShown("ButtonVipCard/Notify"));
  EXPECT_FALSE(game.IsShown("ButtonExpand/Notify"));

  // A screen settles its own dot in the shared record.
  Router().GetDataEventByKey("yolo").Set("is_notify", 0);
  Router().CheckShowAllNotifyEvent();
  EXPECT_FALSE(game.IsShown("ButtonYolo/Notify"));
  Router().ProcessAllEvent(R"({"code": 0})");
  EXPECT_TRUE(game.IsShown("ButtonYolo"));

  Router().ProcessAllEvent(
      Schedule({"p10", "chess_master", "roll_dice", "slot_machine", "treasure_hunting", "ancient_chest"}));
  EXPECT_FALSE(game.IsShown("ButtonYolo"));
  EXPECT_FALSE(game.IsShown("ButtonEvent"));
  for (const char* reached : {"ButtonEventAccumulate", "ButtonEarthWheel"}) {
    EXPECT_FALSE(game.CanTap(reached)) << reached;
    game.Tap("ButtonNextEvent");
    EXPECT_TRUE(game.CanTap(reached)) << reached;
  }
}

TEST(Tour, TownWithEveryEventPagesToEachIcon) {
  Game game(Account::Veteran, WithOffers({"all"}));
  // The offers that open by themselves come first, one after another.
  for (int popup = 0; popup < 20 && game.CanTap("btnClose"); ++popup) {
    game.Tap("btnClose");
    game.Settle();
  }
  game.TourPicture("home_every_event");
  std::vector<std::string> icons;
  for (const Ref<Node>& icon : game.Find("Scroll View/Viewport/Container")->Children()) {
    if (icon->ActiveSelf()) icons.push_back(icon->Name());
  }
  for (const char* icon : {"ButtonTreasureHunting", "ButtonNewbieSuperWheel", "ButtonEventTournament",
                           "ButtonPrizeRush", "ButtonSecretShopping", "ButtonLethalHeroes"}) {
    EXPECT_THAT(icons, testing::Contains(icon));
  }
  std::vector<std::string> reached;
  for (size_t page = 0; page <= icons.size(); ++page) {
    for (const std::string& icon : icons) {
      if (game.CanTap(icon) && std::ranges::find(reached, icon) == reached.end()) reached.push_back(icon);
    }
    game.Tap("ButtonNextEvent");
  }
  std::ranges::sort(icons);
  std::ranges::sort(reached);
  EXPECT_EQ(reached, icons);
}

TEST(Events, TheSpecialOfferIconIsNamedByWhatTheServerAnnounces) {
  Game game(Account::Veteran, WithOffers({"special_offer"}));
  for (int popup = 0; popup < 5 && game.CanTap("btnClose"); ++popup) {
    game.Tap("btnClose");
    game.Settle();
  }
  const std::string name = game.TextOf("ButtonSpecialOffer/Text");
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name, Localised("special_offer_name_event"));
}

/// An account of the town's sweep: what sets it up, and which check-in its town opens.
struct TownAccount {
  const char* name;
  std::function<void(Game&)> prepare;
  const char* checkIn;
};

void PrintTo(const TownAccount& account, std::ostream* out) { *out << account.name; }

class EscapeSweep : public testing::TestWithParam<TownAccount> {};

/// Every counted screen that the town opens, by itself, by its buttons or at the router's times, is closed by Escape,
/// and then Escape asks to quit.
TEST_P(EscapeSweep, EscapeClosesEachPopupThatTheTownOpensAndThenAsksToQuit) {
  Game game(Account::Veteran, [](Game& game) {
    WithOffers({"all"})(game);
    GetParam().prepare(game);
  });
  Main& router = Router();
  std::vector<std::string> closed = CloseWithEscape(game, "the town");
  EXPECT_THAT(closed, testing::ElementsAre("PromotionNewServer", "ComebackOfferController", "CustomizableBundleLayout",
                                           "SequentialOfferLayout", "SpecialOfferLayout", "LethalHeroesLayout"))
      << "the popups that open after the tutorial, one after another";
  // Those that open at other times.
  const auto closeEach = [&](const std::string& what) {
    for (const std::string& name : CloseWithEscape(game, what)) closed.push_back(name);
  };
  router.ShowNews();
  closeEach("the news");
  router.ShowCheckInDaily();
  closeEach("the check-in");
  router.ShowFirstPayment({});
  closeEach("the first payment");
  UserInfo::GoogleId = "linked";
  HomeState::OnShowRating = [] { Router().ShowRating(); };
  router.ShowHome();
  closeEach("the rating");
  EXPECT_THAT(closed, testing::IsSupersetOf({"news", GetParam().checkIn, "FirstPaymentLayout", "RatingController"}));

  // Every screen that a button of the town opens, also the buttons that paging and expanding bring within reach.
  TapEachButtonOfTheTown(game, closeEach);
  EXPECT_THAT(closed, testing::IsSupersetOf({GetParam().checkIn, "CheckInSevenDay", "MailBoxLayout",
                                             "VideoAdsController", "QuestDailyController"}));
  // The registry knows every screen that has opened: each counted one was closed by Escape at least once.
  for (const ScreenRegistry::Entry& entry : ScreenRegistry::All()) {
    if (!entry.role.counted || !entry.slot->GetNode()) continue;
    const std::string name = entry.slot->GetNode()->Name();
    EXPECT_THAT(closed, testing::Contains(name)) << name << " opened, but no press of Escape closed it";
  }
  game.Settle();
  game.Back();
  EXPECT_EQ(game.AlertText(), Localised("quit_game")) << "Escape with nothing open asks to quit";
}

INSTANTIATE_TEST_SUITE_P(
    Events, EscapeSweep,
    testing::Values(TownAccount{"SecondCheckIn", [](Game&) {}, "CheckInVer2Layout"},
                    TownAccount{"FirstCheckIn",
                                [](Game& game) {
                                  game.Sandbox().PatchAccount([](const JsonMap& account) {
                                    account.GetDictionary("features").Set("check_in", JsonMap{{"version", 1}});
                                  });
                                },
                                "CheckInLayout"}),
    [](const testing::TestParamInfo<TownAccount>& info) { return std::string(info.param.name); });

class EscapeSweepOfRoute : public testing::TestWithParam<ScreenRoute> {};

/// Every declared route of a screen, and every button of that screen that opens something more: Escape closes all
/// that they opened, one press at a time, and then asks to quit.
TEST_P(EscapeSweepOfRoute, EscapeClosesTheScreenAndWhatItsButtonsOpen) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  CloseWithEscape(game, "the town");
  if (!OpenRoute(game, route)) return;
  TapEachButtonOfTheRoute(game, route, [&](const std::string& button) { CloseWithEscape(game, button); });
  CloseWithEscape(game, route.name);
  game.Settle();
  game.Back();
  EXPECT_EQ(game.AlertText(), Localised("quit_game")) << "Escape after " << route.name << " has closed it asks to quit";
}

INSTANTIATE_TEST_SUITE_P(Routes, EscapeSweepOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);

TEST(Events, AnOfferThatNeverOpensGivesItsTurnToTheNext) {
  Game game;
  Router().earlyEventShowed = false;
  Router().ProcessAllEvent(Schedule({"special_offer", "sequential_offer", "lethal_heroes"}));
  EXPECT_EQ(game.LastBubble(), "") << "an offer prepared out of sight says nothing";
  EXPECT_FALSE(SequentialOfferController::OnClose.Empty());
  EXPECT_TRUE(SpecialOfferController::OnClose.Empty());
  game.Wait(16s);
  EXPECT_TRUE(SequentialOfferController::OnClose.Empty());
  EXPECT_FALSE(SpecialOfferController::OnClose.Empty());

  // One that has opened keeps its turn until it closes.
  SpecialOfferController::OnComplete.Take()();
  bool nextRan = false;
  Router().listActionPopup.push_back([&] { nextRan = true; });
  game.Wait(16s);
  EXPECT_FALSE(nextRan);
  SpecialOfferController::OnClose.Take()();
  EXPECT_TRUE(nextRan);

  Router().CheckShowIconEventHome(false);
  EXPECT_TRUE(Router().listActionPopup.empty());
  GameStatic::SERVER_TIME += 24 * 60 * 60;
  Router().CheckShowIconEventHome(false);
  EXPECT_EQ(Router().listActionPopup.size(), 2u);
}

TEST(Events, OverlappingPictureChainsEachEndOnce) {
  Game game;
  int ends[4] = {};
  Router().loadListTextureEvent({"missing", "daily_gift"}, [&] { ++ends[0]; });
  Router().loadListTextureEvent({"absent"}, [&] { ++ends[1]; });
  Router().dev2Module->LoadListTextureEventSeason({"first", "second"}, [&] { ++ends[2]; });
  Router().dev2Module->LoadListTextureEventSeason({}, [&] { ++ends[3]; });
  game.Wait(1s);
  for (const int count : ends) EXPECT_EQ(count, 1);
}

TEST(Events, FirstPaymentTiersAreClaimedOneAfterAnother) {
  Game game;
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    account.GetDictionary("features").Set("first_payment", JsonMap{{"paid", 600}});
  });
  MainGameController::CheckShowEventInDay("first_payment", true);
  Router().ProcessAllEvent(Schedule({"first_payment"}));
  for (const char* tier : {"0", "500"}) {
    game.WaitUntil([] { return PopupController::Instance().popupGiftEvent.IsOpen(); });
    EXPECT_EQ(game.Requests().Last(UrlConstant::GET_GIFT_FIRST_PAYMENT).GetString("id"), tier);
    game.Wait(3s);
    game.Tap("btnConfirm");
  }
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_FIRST_PAYMENT), 2);
  EXPECT_TRUE(game.IsShown("ButtonFirstPayment"));
  game.ExpectStockMatchesServer();
}

TEST(Banners, AClaimBelongsToTheBannerThatWasPressed) {
  Game game;
  game.Tap("EventBannerDot#1");
  const int gems = std::exchange(UserInfo::Gem, 299).Value();
  game.Tap("btnClaim");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gem"));

  // The carousel turns to the banner that costs gold while the answer is on its way.
  UserInfo::Gem = gems;
  game.Network().Delay(UrlConstant::EVENT_BANNER_BUY, 9);
  game.Tap("btnClaim");
  game.MoveTo(Screen::Size() * 0.1f);
  game.WaitUntil([&] { return game.IsShown("goClaimByGold"); }, 8s);
  EXPECT_EQ(UserInfo::Gem, gems);
  game.Wait(6s);
  EXPECT_EQ(UserInfo::Gem, gems - 300);
  game.Tap("EventBannerDot#1");
  EXPECT_TRUE(game.IsShown("goClaimed"));

  game.Tap("EventBannerDot#3");
  game.Tap("btnClaim");
  game.Wait(3s);
  EXPECT_EQ(UserInfo::Gem, gems - 270);
  EXPECT_EQ(game.Requests().Count(UrlConstant::EVENT_BANNER_BUY), 2);
  game.ExpectStockMatchesServer();
}

// The claim button's face and action follow the carousel, so a turn between aiming and clicking spends for another
// banner than the one that the player meant.
TEST(Banners, TheCarouselHoldsStillUnderThePointerAndAClickJustAfterItTurnedIsIgnored) {
  Game game;
  const Vec2 claim = game.Get("btnClaim")->ScreenRect().Center();
  const Vec2 banner = game.Get("EventBannerItem")->ScreenRect().Center();
  for (const Vec2 rest : {claim, banner}) {
    game.MoveTo(rest);
    game.Wait(15s);
    EXPECT_TRUE(game.IsShown("goClaimByFree"));
  }
  // A press held on the button holds it too.
  game.Press(claim);
  game.Wait(15s);
  EXPECT_TRUE(game.IsShown("goClaimByFree"));
  game.Release(claim);
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::EVENT_BANNER_BUY).GetString("type_event"), "daily_gift");

  game.MoveTo(Screen::Size() * 0.1f);
  game.WaitUntil([&] { return game.IsShown("goClaimByGold"); }, 20s);
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnClaim");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::EVENT_BANNER_BUY), 1);
  EXPECT_EQ(UserInfo::Gold, gold);
  // Seen for a moment and still under the pointer, the offer is what the player means.
  game.Wait(10s);
  game.Tap("btnClaim");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::EVENT_BANNER_BUY).GetString("type_event"), "ticket_pack");
  EXPECT_EQ(UserInfo::Gold, gold - 20000);
  game.ExpectStockMatchesServer();
}

// What happens between the press and its release — a finger that strays off the panel and back, a list that comes
// anew, a turn just before the press — never makes the release spend on an offer that the player did not press.
TEST(Banners, AReleaseActsOnTheOfferThatWasShownAsThePressWentDown) {
  bool renewed = false;
  Game game(Account::Veteran, [&renewed](Game& early) {
    // The first list ends in a few seconds, and the next shows the ticket pack where the free gift was.
    early.Network()
        .Edit(UrlConstant::EVENT_BANNER_INFO,
              [&renewed](const JsonMap& answer) {
                const JsonMap first = answer.GetList("data").Maps().front();
                if (!renewed) {
                  first.Set("next_time", 4);
                } else {
                  first.Set("type_event", "ticket_pack").Set("type_buy", "gold").Set("price_sale", 20000);
                }
              })
        .Always();
  });
  renewed = true;
  const int lists = game.Requests().Count(UrlConstant::EVENT_BANNER_INFO);
  const Vec2 claim = game.Get("btnClaim")->ScreenRect().Center();
  const Vec2 away = Screen::Size() * 0.1f;
  const int64_t gold = UserInfo::Gold.Value();
  const int gems = UserInfo::Gem.Value();
  game.MoveTo(away);
  ASSERT_TRUE(game.IsShown("goClaimByFree"));

  game.Press(claim);
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::EVENT_BANNER_INFO) > lists; }, 8s, "the next list");
  game.Wait(1s);
  EXPECT_TRUE(game.IsShown("goClaimByGold"));
  game.Release(claim);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::EVENT_BANNER_BUY), 0) << "the free gift pressed has gone";

  game.MoveTo(away);
  game.WaitUntil([&] { return game.IsShown("goClaimByGem"); }, 20s);
  game.Press(claim);
  game.Wait(1.5s);
  game.Release(claim);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::EVENT_BANNER_BUY), 0) << "pressed as the carousel turned";

  game.Press(claim);
  game.MoveTo(away);
  game.Wait(15s);
  EXPECT_TRUE(game.IsShown("goClaimByGem")) << "the carousel holds still while the press is down";
  game.MoveTo(claim);
  game.Release(claim);
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::EVENT_BANNER_BUY).GetString("type_event"), "growth_pack");
  EXPECT_EQ(UserInfo::Gem, gems - 300);
  EXPECT_EQ(UserInfo::Gold, gold);
  game.ExpectStockMatchesServer();
}

// A banner of the kind "open" spends nothing: it leads to the screen of its event, and only while that event runs.
TEST(Banners, AnOpenBannerLeadsToItsRunningEvent) {
  Game game(Account::Veteran, WithOffers({"first_payment_v2"}));
  ASSERT_EQ(game.FindAll("EventBannerItem").size(), 5u)
      << "four banners and that of the super heroes, without that of an offer that does not run";
  game.Tap("EventBannerDot#4");
  game.Settle();
  EXPECT_TRUE(game.IsShown("goClaimByOpen"));
  EXPECT_TRUE(game.Sees(Localised("first_payment_v2_1")));
  game.Tap("btnClaim");
  game.WaitUntil([] { return Router().SuperHeroes.IsOpen(); }, 8s, "the super heroes");
  EXPECT_EQ(game.Requests().Count(UrlConstant::EVENT_BANNER_BUY), 0);
}

TEST(Banners, ALoneBannerWithoutAPictureShowsAndRefreshes) {
  Game game(Account::Veteran, [](Game& early) {
    const JsonMap banner{
        {"item_banner", "missing"}, {"type_event", "daily_gift"}, {"type_buy", "free"}, {"next_time", 12}};
    early.Network().Replace(UrlConstant::EVENT_BANNER_INFO, JsonList::New().Add(banner));
  });
  game.Wait(7s);
  EXPECT_TRUE(game.CanTap("btnClaim"));
  EXPECT_TRUE(game.IsShown("goClaimByFree"));
  game.Wait(6s);
  EXPECT_EQ(game.FindAll("EventBannerItem").size(), 4u);
}

}  // namespace
}  // namespace vorn
