// A battle owns the window: what was asked for before it raises nothing over it when its answer comes.

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "boot/popup_login.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/vip_helper.h"
#include "engine/ui/button.h"
#include "net/wait_hold.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/battle_player.h"
#include "tests/support/battle_window.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"
#include "ui/popup_controller.h"
#include "ui/popups/bubble_alert.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// How the package's picture stands when its answer comes: kept from its first showing, or to be fetched, which ends
/// only after the answer has been handled.
struct HeldPackage {
  const char* name;
  const char* picture;
};

class BattleWindowOfAPackage : public testing::TestWithParam<HeldPackage> {};

/// Presses a button behind the waiting overlay, which a tap cannot reach.
void pressBehindTheOverlay(Game& game, const char* name) {
  game.WaitUntil([&] { return game.IsShown(name); }, 8s, name);
  game.Get(name)->Get<Button>()->OnClick();
  game.Settle();
}

/// Whatever stands over the battle in any frame from the launch that follows its making until it goes: a screen, or
/// the waiting overlay, which would take the battle's taps.
class OverTheBattleWatch {
 public:
  explicit OverTheBattleWatch(Game& game) : game(game), launched(GameStatic::BattlesLaunched) {
    game.alongside = [this] {
      if (GameStatic::BattlesLaunched == launched) return;
      for (const std::string& name : OverTheBattle()) seen.insert(name);
      if (LoadingController::Instance().CheckWating()) seen.insert("the waiting overlay");
    };
  }
  ~OverTheBattleWatch() { game.alongside = {}; }
  OverTheBattleWatch(const OverTheBattleWatch&) = delete;
  OverTheBattleWatch& operator=(const OverTheBattleWatch&) = delete;

  std::set<std::string> seen;

 private:
  Game& game;
  int64_t launched;
};

/// A hero package asked for on the tower's screen, its answer held up past a battle that comes meanwhile without the
/// player's taps, as a searching lobby's match does: its screen, not loaded yet, would load its bundle behind the
/// waiting overlay and then be refused, or be made over the battle once its picture came.
TEST_P(BattleWindowOfAPackage, FirstOpenedByAnAnswerInATowerBattleRaisesNothingOverIt) {
  Game game(Account::Veteran, WithOffers({"instantly_pet"}));
  const Ref<Dev2Module> launcher = MainGameController::Instance().dev2Module;
  game.WaitUntil([&] { return launcher->LethalHeroes.IsOpen(); });
  game.Settle();
  game.Back();
  game.Settle();
  launcher->LethalHeroes.DestroyWithBundle("lethal_heroes");
  game.Settle();
  game.Tap("Tower/Button");
  game.WaitUntil([&] { return game.IsShown("textFloor"); }, 8s, "the tower");
  game.Settle();
  const int asked = game.Requests().Count(UrlConstant::GET_INFO_LETHAL_HEROES);
  const std::string picture = GetParam().picture;
  const int64_t battlesAsked = GameStatic::BattlesLaunched;
  int64_t battlesAnswered = battlesAsked;
  game.Network()
      .Edit(UrlConstant::GET_INFO_LETHAL_HEROES,
            [picture, &battlesAnswered](const JsonMap& answer) {
              battlesAnswered = GameStatic::BattlesLaunched;
              if (!picture.empty()) answer.GetDictionary("data").Set("name_texture", picture);
            })
      .delay = 5;
  launcher->ShowLethalHeroes(true);
  const OverTheBattleWatch watch(game);
  // Pressed without settling, which would wait for the held answer.
  for (const char* name : {"btnStart", "btnOkay"}) {
    game.WaitUntil([&] { return game.IsShown(name); }, 4s, name);
    game.Get(name)->Get<Button>()->OnClick();
  }
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  game.Wait(10s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_LETHAL_HEROES), asked + 1) << "the held answer has come";
  EXPECT_GT(battlesAnswered, battlesAsked) << "answered before the launch";
  EXPECT_THAT(watch.seen, testing::IsEmpty());
  EXPECT_FALSE(launcher->LethalHeroes.IsOpen()) << "the package opened over the battle";
  ASSERT_TRUE(player.WaitForMyTurn()) << "the battle goes on";
}

INSTANTIATE_TEST_SUITE_P(BattleWindow, BattleWindowOfAPackage,
                         testing::Values(HeldPackage{"PictureKept", ""},
                                         HeldPackage{"PictureToFetch", "lethal_heroes_elsewhere"}),
                         [](const testing::TestParamInfo<HeldPackage>& info) { return info.param.name; });

/// A popup of the shared controller, and whether it stays over a battle: only the alert that cannot be closed does,
/// since it tells of an outage and its answer, a reload, is the only way on.
struct SharedPopup {
  const char* name;
  std::function<void(PopupController&)> raise;
  std::function<Ref<Node>(PopupController&)> node;
  bool stays;
};

class BattleWindowOfAPopup : public testing::TestWithParam<SharedPopup> {};

// A popup open over the town as a battle takes the window, as over a lobby that searched, gives way to the battle.
TEST_P(BattleWindowOfAPopup, OpenAtTheLaunchGivesWayUnlessItStays) {
  Game game(Account::Veteran);
  game.Settle();
  PopupController& popups = PopupController::Instance();
  GetParam().raise(popups);
  game.WaitUntil([&] { return GetParam().node(popups) && GetParam().node(popups)->ActiveInTree(); }, 8s,
                 GetParam().name);
  game.Settle();
  GiveTheWindowToBattle();
  game.Settle();
  const Ref<Node> node = GetParam().node(popups);
  EXPECT_EQ(node && node->ActiveInTree(), GetParam().stays);
  EXPECT_THAT(OverTheBattle(), testing::IsEmpty());
}

// A popup that an answer from before the launch raises over the battle shows only if it stays for it.
TEST_P(BattleWindowOfAPopup, RaisedByAnAnswerFromBeforeTheLaunchShowsOnlyIfItStays) {
  Game game(Account::Veteran);
  game.Settle();
  PopupController& popups = PopupController::Instance();
  const Asking before = Asking::Present();
  const OverTheBattleWatch watch(game);
  GiveTheWindowToBattle();
  {
    const AnsweringAsAsked answer(before);
    GetParam().raise(popups);
  }
  game.Wait(2s);
  game.Settle();
  const Ref<Node> node = GetParam().node(popups);
  EXPECT_EQ(node && node->ActiveInTree(), GetParam().stays);
  EXPECT_THAT(watch.seen, testing::IsEmpty()) << "over the battle for a while";
}

INSTANTIATE_TEST_SUITE_P(
    BattleWindow, BattleWindowOfAPopup,
    testing::Values(
        SharedPopup{
            "Question",
            [](PopupController& popups) { popups.ShowPopupAlert("Buy more tickets?", {.VisibleBtnCancel = true}); },
            [](PopupController& popups) { return popups.popupAlert.GetNode(); }, false},
        SharedPopup{"ConnectionError",
                    [](PopupController& popups) { popups.ShowPopUpAlertConnectionError("a test's outage", false); },
                    [](PopupController& popups) { return popups.popupAlert.GetNode(); }, true},
        SharedPopup{"AdminMessage",
                    [](PopupController& popups) { popups.ShowPopupAdminMessage("The server restarts soon", {}); },
                    [](PopupController& popups) { return popups.popupAlertAdminMessage.GetNode(); }, false},
        SharedPopup{"News", [](PopupController& popups) { popups.ShowPopupNews(); },
                    [](PopupController& popups) { return popups.popupNews.GetNode(); }, false},
        SharedPopup{"LineUp",
                    [](PopupController& popups) {
                      popups.ShowLineUp(nullptr, "team_attack", "fight", {}, PopupLineUp::kNoFilter, "campaign", 0, -1,
                                        {}, {});
                    },
                    [](PopupController& popups) { return popups.popupLineUp.GetNode(); }, false},
        SharedPopup{
            "Login", [](PopupController& popups) { popups.ShowLogin(nullptr); },
            [](PopupController& popups) { return popups.GetNode()->GetInChildren<PopupLogin>(true)->GetNode(); },
            false},
        // These two stand on the popup canvas, which no registration names; the toast comes a frame later.
        SharedPopup{"RewardToast",
                    [](PopupController&) {
                      GiftManager::Instance().ShowGiftReceive({{"gem", 50}}, "test", "", /*isAddGift=*/false);
                    },
                    [](PopupController& popups) { return popups.canvas->GetNode()->Find("PopupGift"); }, false},
        SharedPopup{"VipPoints", [](PopupController& popups) { popups.ShowVipPoint(60); },
                    [](PopupController& popups) { return popups.canvas->GetNode()->Find("BubbleVipPoint"); }, false}),
    [](const testing::TestParamInfo<SharedPopup>& info) { return info.param.name; });

Ref<LethalHeroesController> lethalHeroes() { return MainGameController::Instance().dev2Module->LethalHeroes.Get(); }

// A package bought just before a battle's launch, whose payment the server answers only after it: the claim that
// follows, the reward's toast and the VIP points, all of that answer's doing, show nothing over the battle.
TEST(BattleWindow, TheRewardsOfAPaymentAnsweredAfterTheLaunchShowNothingOverIt) {
  Game game(Account::Veteran, WithOffers({"instantly_pet"}));
  game.WaitUntil([] { return lethalHeroes() && lethalHeroes()->GetNode()->ActiveInTree(); });
  game.Settle();
  const int vip = VipHelper::VipPoint;
  game.Network().Delay(UrlConstant::VORN_VERIFY_IAP, 3);
  game.Tap("LethalHeroesLayout/btnBuy");
  game.Wait(1s);
  const OverTheBattleWatch watch(game);
  // As a launch does.
  LoadingController::Instance().GiveWayToBattle();
  GiveTheWindowToBattle();
  game.Wait(6s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_LETHAL_HEROES), 1) << "the claim has been answered";
  EXPECT_EQ(VipHelper::VipPoint, vip + 300) << "the payment has been answered";
  EXPECT_THAT(watch.seen, testing::IsEmpty());
}

/// The bubbles that stand on screen now, faded or not.
int bubblesShown() {
  return static_cast<int>(PopupController::Instance().GetNode()->GetAllInChildren<BubbleAlert>().size());
}

// A bubble is no screen, but its button opens one: one up as the battle takes the window goes, and one that an answer
// from before the launch raises never comes.
TEST(BattleWindow, ABubbleGivesWayAtTheLaunchAndAnAnswerFromBeforeItRaisesNone) {
  Game game(Account::Veteran);
  game.Settle();
  PopupController& popups = PopupController::Instance();
  popups.ShowAlertBubble(
      "You do not have enough gems", [] {}, "Buy");
  ASSERT_EQ(bubblesShown(), 1);
  const Asking before = Asking::Present();
  GiveTheWindowToBattle();
  game.Settle();
  EXPECT_EQ(bubblesShown(), 0);
  {
    const AnsweringAsAsked answer(before);
    popups.ShowAlertBubble(
        "You do not have enough gems", [] {}, "Buy");
  }
  game.Settle();
  EXPECT_EQ(bubblesShown(), 0);
}

class BattleWindowOfRoute : public testing::TestWithParam<ScreenRoute> {};

// Every route's screen, open over the town as a battle takes the window, gives way to it.
TEST_P(BattleWindowOfRoute, ItsScreenGivesWayAtTheLaunch) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& world) { PrepareForRoute(world, route); });
  CloseWithEscape(game, "the town");
  ASSERT_TRUE(OpenRoute(game, route));
  GiveTheWindowToBattle();
  game.Settle();
  EXPECT_THAT(OverTheBattle(), testing::IsEmpty()) << "over the battle, from " << route.name;
}

// Every route taken from the town, its first answer held up past a battle's launch while its bundles come in: what
// that answer fills or shows, however it shows it, stays out of the battle's way.
TEST_P(BattleWindowOfRoute, AnAnswerFromBeforeTheLaunchShowsNothingOverTheBattle) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& world) { PrepareForRoute(world, route); });
  CloseWithEscape(game, "the town");
  game.Network().Delay(LockstepNetwork::kAnyHttp, 4);
  route.open();
  game.Wait(2s);
  GiveTheWindowToBattle();
  game.Wait(8s);
  game.Settle();
  EXPECT_THAT(OverTheBattle(), testing::IsEmpty()) << "over the battle, from " << route.name;
}

INSTANTIATE_TEST_SUITE_P(Routes, BattleWindowOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);
/// A way into a battle, taken while something else holds the waiting overlay up.
struct HeldLaunch {
  const char* name;
  std::function<void(Game&, BattleScreenPlayer&)> launch;
};

class BattleWindowOverAWait : public testing::TestWithParam<HeldLaunch> {};

/// A wait that began before the launch, and is still held, gives way to the battle: left up, it would cover the board
/// and take the player's every tap until whatever held it let go.
TEST_P(BattleWindowOverAWait, LeavesNoOverlayOverTheBattle) {
  Game game(Account::Veteran);
  game.Settle();
  WaitHold before = WaitHold::Show();
  ASSERT_TRUE(before);
  BattleScreenPlayer player(game);
  GetParam().launch(game, player);
  game.WaitUntil(
      [&] {
        return player.Screen() && player.Screen()->UserControllerAttack &&
               !LoadingController::Instance().CheckBattleLoading();
      },
      30s, "the battle to begin");
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the wait from before stayed over the battle";
  before.Release();
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  ASSERT_TRUE(player.WaitForMyTurn()) << "the battle goes on";
}

INSTANTIATE_TEST_SUITE_P(BattleWindow, BattleWindowOverAWait,
                         testing::Values(HeldLaunch{"Campaign",
                                                    [](Game&, BattleScreenPlayer& player) { player.StartStage(2, 5); }},
                                         HeldLaunch{"Tower",
                                                    [](Game& game, BattleScreenPlayer&) {
                                                      MainGameController::Instance().ShowTower();
                                                      game.WaitUntil([&] { return game.IsShown("textFloor"); }, 8s,
                                                                     "the tower");
                                                      game.Settle();
                                                      pressBehindTheOverlay(game, "btnStart");
                                                      pressBehindTheOverlay(game, "btnOkay");
                                                    }}),
                         [](const testing::TestParamInfo<HeldLaunch>& info) { return info.param.name; });

}  // namespace
}  // namespace vorn
