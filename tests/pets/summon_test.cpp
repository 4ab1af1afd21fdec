/*
 * Pulls pets on the summon screen and checks who pays, what is revealed and what the client
 * believes it owns afterwards. Most tests set up balls or network rules, open the screen, tap a
 * banner, wait out the reveal and compare the stock with the sandbox server. Rules for the banner
 * data must be in place before the screen opens, since that is when it asks for them. Tests that
 * deal invented cards compare the client's own piece counts or the reveal instead of the server's
 * stock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/url_constant.h"
#include "core/encrypt_extension.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "engine/net/web_request.h"
#include "pets/summon/summon_ball_detail.h"
#include "pets/summon/summon_pet_manager.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

constexpr const char* kPull = UrlConstant::ON_SUMMON_PET;
// The container of the button that pulls again. The tests take its appearance as the sign that a
// reveal has run its course.
constexpr const char* kPullAgain = "uiFaderBtnContainer";

void openSummon(Game& game) {
  game.Tap("Summon/Button");
  game.WaitFor("Banner1/btnTenTurn");
  game.Wait(1s);
}

// Half a second passes before each look, because the next showcase needs time to appear after the
// last one closes. With no showcase at all, one look ends the loop.
void closeShowcases(Game& game) {
  for (game.Wait(0.5s); game.IsShown("effectSpecialPiece"); game.Wait(0.5s)) game.Back();
}

// The order matters: the answer must arrive first, then the reveal must finish, and only then are
// the showcases closed.
void watchReveal(Game& game) {
  game.Settle();
  game.WaitUntil([&] { return game.IsShown(kPullAgain); });
  closeShowcases(game);
}

// Fits only pulls that start at once. One paid in gems asks for confirmation first, so those tests
// tap and confirm by themselves.
void pullAndReturn(Game& game, const char* button) {
  game.Tap(button);
  watchReveal(game);
  game.Back();
}

void pullAgain(Game& game) { game.Tap(game.Get<SummonPetManager>()->GetTransformButtonContinueSummon()); }

JsonMap card(int petId, int pieces) { return {{"piece", JsonMap{{std::to_string(petId), pieces}}}}; }

// Replaces the answer to a pull with the given cards, in order. Their number is not checked, which
// lets a test deal none or more than ten.
void dealNext(Game& game, const std::vector<JsonMap>& cards) {
  game.Network().Replace(kPull, JsonMap{{"gift", JsonList::From(cards)}});
}

// A pet without a record counts as 0 pieces, so a difference taken before and after a pull also
// holds when the pull creates the record.
int piecesOf(int petId) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(petId);
  return pet ? pet->Piece() : 0;
}

// Sets the whole map of balls: a kind that is not named is gone, not left as it was.
void setBalls(Game& game, const JsonMap& balls) {
  game.Sandbox().PatchAccount(
      [&](const JsonMap& account) { account.GetDictionary("items").Set("summon_ball", balls); });
}

TEST(Summon, PaysFreeThenInBallsThenInGems) {
  Game game;
  // One ball of the first kind and none of the second: enough for a single paid pull on the first
  // banner, after which gems have to serve.
  setBalls(game, {{"1", 1}});
  openSummon(game);
  const int gems = UserInfo::Gem.Value();

  game.Tap("Banner1/btnFreeTurn");
  game.Settle();
  // Back is refused while the wheels turn, so the reveal goes on and the loop below can watch it.
  game.Back();
  EXPECT_EQ(game.LastBubble(), Localised("wheels_are_running"));
  // The first pull was sent above, so each round watches one reveal and then starts the next pull,
  // except after the third. The payments therefore come as free, ball, gems.
  for (const char* payment : {"free", "turn", "gem"}) {
    watchReveal(game);
    EXPECT_EQ(game.Requests().Last(kPull).GetString("type"), payment);
    if (game.Requests().Count(kPull) < 3) pullAgain(game);
  }
  game.Back();
  EXPECT_TRUE(game.Sees("Free in"));

  // This banner has no balls left and does not fall back on gems, unlike the first one, where the
  // pull of ten offers them.
  game.Tap("Banner2/btnOneTurn");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_summon_ball"));
  game.Tap("Banner1/btnTenTurn");
  // Nothing is sent before the player confirms: the count is still that of the three single pulls.
  EXPECT_EQ(game.Requests().Count(kPull), 3);
  game.ConfirmAlert();
  watchReveal(game);
  // The single pull cost 20 gems and the ten cost 180. The free pull and the one paid with a ball
  // took none.
  EXPECT_EQ(UserInfo::Gem, gems - 20 - 180);
  game.ExpectStockMatchesServer();

  game.Back();
  game.Back();
  game.WaitFor("Summon/Button");
}

// A pull paid in balls leaves the banner with the balls that the server left, whatever it took.
TEST(Summon, ABannerShowsTheBallsThatThePullLeft) {
  Game game;
  setBalls(game, {{"2", 30}});
  // The server now takes one ball less than the client expects, so ten pulls cost 9 and 30 balls
  // become 21. A client that did its own subtraction would show 20.
  game.Sandbox().Order({{"op", "price_cut"}, {"less", 1}});
  openSummon(game);
  pullAndReturn(game, "Banner2/btnTenTurn");
  ASSERT_EQ(game.Requests().Last(kPull).GetString("type"), "turn");
  const auto left = game.Sandbox().ReadAccount().GetDictionary("items").GetDictionary("summon_ball").GetInt("2");
  EXPECT_EQ(left, 21);
  EXPECT_EQ(game.Get("Banner2")->Get<SummonBallDetail>()->Quantity, left);
}

// The server gives a single pull free whenever one is due by its clock: a screen that has not seen it due charges
// neither the ball nor the gems that it meant to pay with.
class SummonUnseenFreePull : public testing::TestWithParam<int> {};

TEST_P(SummonUnseenFreePull, CostsNothing) {
  const int balls = GetParam();
  Game game;
  setBalls(game, {{"1", balls}});
  // The screen is told that the free pull still has 3600 to run, although the server holds it to
  // be due. The rule stays in force, so a later reading of the banners cannot correct the screen.
  game.Network()
      .Edit(
          UrlConstant::INFO_SUMMON_PET,
          [](const JsonMap& answer) { answer.GetDictionary("data").GetDictionary("summon_1").Set("turn_free", 3600); })
      .Always();
  openSummon(game);
  game.Tap("Banner1/btnOneTurn");
  // Without a ball the pull would be paid in gems, which needs a confirmation. With one ball it
  // starts at once.
  if (balls == 0) game.ConfirmAlert();
  watchReveal(game);
  // The request names the payment that the screen meant to use, and yet the balls and the stock
  // must come out untouched.
  EXPECT_EQ(game.Requests().Last(kPull).GetString("type"), balls > 0 ? "turn" : "gem");
  game.Back();
  EXPECT_EQ(game.TextOf("Banner1/txtQuantity"), std::to_string(balls));
  game.ExpectStockMatchesServer();
}

// Names the cases by their payment instead of by index.
INSTANTIATE_TEST_SUITE_P(Summon, SummonUnseenFreePull, testing::Values(1, 0),
                         [](const testing::TestParamInfo<int>& info) { return info.param > 0 ? "InBalls" : "InGems"; });

// A refresh costs what the server's rules ask at the time, whatever price the screen last read.
TEST(Summon, ARefreshIsChargedWhatTheServerTook) {
  Game game;
  game.Network()
      .Edit(UrlConstant::INFO_SUMMON_PET,
            [](const JsonMap& answer) {
              // Only fees that a banner already has are changed, so no banner gains a field. At 5
              // they differ from the 20 and 50 gems that the two refreshes really cost, and a
              // client charging the price it read would drift from the server.
              for (const auto& [id, banner] : answer.GetDictionary("data")) {
                for (const char* fee : {"cost_config", "reset_week_fee"}) {
                  if (banner.AsMap().ContainsKey(fee)) banner.AsMap().Set(fee, 5);
                }
              }
            })
      .Always();
  openSummon(game);
  for (const char* button : {"btnRefresh", "btnRefreshPetWeek"}) {
    game.Tap(button);
    game.ConfirmAlert();
    game.Settle();
  }
  EXPECT_EQ(game.Requests().Count(UrlConstant::REFRESH_BRANCH_SUMMON_PET), 1);
  EXPECT_EQ(game.Requests().Count(UrlConstant::REFRESH_PET_WEEK_SUMMON_PET), 1);
  game.ExpectStockMatchesServer();
}

TEST(Summon, ShortGemsAndRefusalsCostNothing) {
  Game game(Account::Veteran, [](Game& game) {
    // One gem less than the 20 that a refresh costs, and far less than ten pulls need, so both are
    // stopped before a request is made.
    game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("gem", 19); });
    setBalls(game, {{"2", 10}});
  });
  openSummon(game);
  game.Tap("Banner1/btnTenTurn");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gem"));
  game.Tap("btnRefresh");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_arena_coin_reset", "20 Gem"));
  EXPECT_EQ(game.Requests().Count(kPull), 0);

  // The refused pull must leave all 10 balls. The rule is then used up, and the same button spends
  // them down to 0.
  game.Network().Refuse(kPull);
  game.Tap("Banner2/btnTenTurn");
  game.Settle();
  EXPECT_EQ(game.TextOf("Banner2/txtQuantity"), "10");
  pullAndReturn(game, "Banner2/btnTenTurn");
  EXPECT_EQ(game.TextOf("Banner2/txtQuantity"), "0");
  game.ExpectStockMatchesServer();
}

TEST(Summon, BonusesAreClaimedOnceAndRefreshesArePaid) {
  Game game;
  openSummon(game);
  const int gems = UserInfo::Gem.Value();
  for (const char* button : {"btnRefresh", "btnRefreshPetWeek"}) {
    game.Tap(button);
    game.ConfirmAlert();
    game.Settle();
  }
  EXPECT_EQ(UserInfo::Gem, gems - 20 - 50);

  // Five times ten pulls bring the bonus exactly to its mark of 50.
  for (int pull = 0; pull < 5; ++pull) pullAndReturn(game, "Banner3/btnTenTurn");
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "50/50");
  // Each prize is tapped again after its showcase is closed. The counts below must remain at one
  // request, so the second tap may not claim anew.
  for (const char* prize : {"btnGiftProgress", "Week/imgPet"}) {
    game.Tap(prize);
    game.WaitFor("effectSpecialPiece/Sky");
    closeShowcases(game);
    game.Tap(prize);
    game.Wait(3s);
  }
  // The claim does not empty the weekly bar: 20 of 30 remain, too few for another claim.
  EXPECT_EQ(game.TextOf("txtProgress"), "20/30");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_BONUS_SUMMON_PET), 1);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_WEEK_BONUS_SUMMON_PET), 1);
  game.ExpectStockMatchesServer();
}

// A refresh is waited for behind the overlay, which its request takes down on every end, and which costs nothing
// unless the server took the gems.
TEST(Summon, ARefreshLeavesNoWaitOnAnyEndOfItsRequest) {
  Game game;
  openSummon(game);
  struct Case {
    const char* end;
    std::function<void(LockstepNetwork&, const char*)> spoil;
  };
  // The garbled answer is properly encrypted but its JSON breaks off, so decryption succeeds and
  // parsing fails. The lost one fails every time, so that no retry can rescue it, while the others
  // strike a single request.
  const Case kCases[] = {
      {"refused", [](LockstepNetwork& network, const char* path) { network.Refuse(path); }},
      {"garbled", [](LockstepNetwork& network,
                     const char* path) { network.ReplaceBody(path, EncryptExtension::Encrypt("{\"code\":1,\"da")); }},
      {"timed out", [](LockstepNetwork& network, const char* path) { network.Fail(path, WebError::kTimeout); }},
      {"lost", [](LockstepNetwork& network, const char* path) { network.Fail(path).Always(); }},
  };
  const std::pair<const char*, const char*> kRefreshes[] = {
      {"btnRefresh", UrlConstant::REFRESH_BRANCH_SUMMON_PET},
      {"btnRefreshPetWeek", UrlConstant::REFRESH_PET_WEEK_SUMMON_PET}};
  for (const auto& [button, path] : kRefreshes) {
    for (const Case& test : kCases) {
      test.spoil(game.Network(), path);
      game.Tap(button);
      game.ConfirmAlert();
      game.Wait(8s);
      EXPECT_FALSE(LoadingController::Instance().CheckWating()) << button << ", " << test.end;
      // The lasting rule has to go before the game is run home again, or it would also spoil the
      // cases that follow.
      game.Network().ClearRules(path);
      // Some ends put up an alert whose confirmation leads back to the start of the game, so the
      // summon screen must be opened anew for the next case.
      if (!game.AlertText().empty()) {
        game.ConfirmAlert();
        game.RunToHome();
        openSummon(game);
      }
    }
  }
  game.ExpectStockMatchesServer();
  // Read after the spoiled requests, so that the 20 gems below belong to the one good refresh
  // alone.
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnRefresh");
  game.ConfirmAlert();
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  EXPECT_EQ(UserInfo::Gem, gems - 20);
}

// A countdown that a garbled answer starts anywhere below 0 ends as one of 0 does: the element changes, and the screen
// asks for the banners again.
TEST(Summon, AnElementCountdownFromAGarbledAnswerEndsAtOnce) {
  Game game;
  game.Network().Edit(UrlConstant::INFO_SUMMON_PET, [](const JsonMap& answer) {
    // The lowest int is the harshest start for a countdown, as taking even one second from it
    // would overflow. The rule is spent on the first answer, so the second brings a proper
    // countdown.
    answer.GetDictionary("data").GetDictionary("summon_2").Set("branch_free", std::numeric_limits<int>::min());
  });
  const int asked = game.Requests().Count(UrlConstant::INFO_SUMMON_PET);
  openSummon(game);
  game.Wait(2s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::INFO_SUMMON_PET), asked + 2) << "the opening's and the new element's";
  EXPECT_NE(game.TextOf("txtRefresh"), "00:00:00");
}

TEST(Summon, RevealEndsWithNoCardsAndWithTooMany) {
  Game game;
  openSummon(game);
  const int before = piecesOf(1001);
  // A pull of ten is answered with none and with twelve cards. The reveal must end both times, and
  // all twelve pieces must be credited: 0 + 12.
  for (const int cards : {0, 12}) {
    dealNext(game, std::vector(cards, card(1001, 1)));
    pullAndReturn(game, "Banner1/btnTenTurn");
    EXPECT_FALSE(game.IsShown("summonPopupGift"));
  }
  EXPECT_EQ(piecesOf(1001), before + 12);
}

TEST(Summon, OnlyWholeRarePetsAreShownOffInTurn) {
  Game game;
  openSummon(game);
  // Pet 3049 is one piece short of the 50 that make it whole, and 2007 is passed over despite its
  // 40. That leaves 3048 and 5009, shown in the order of the cards.
  dealNext(game, {card(3048, 50), card(3049, 49), card(2007, 40), card(5009, 50)});
  game.Tap("Banner3/btnTenTurn");
  // A plain wait stands in for watchReveal, which would close the showcases before their names
  // could be read.
  game.Wait(4s);
  for (const char* name : {"Blazemane", "Aurelhorn"}) {
    EXPECT_EQ(game.TextOf("effectSpecialPiece/txtName"), name);
    game.Back();
    game.Wait(0.5s);
  }
  EXPECT_FALSE(game.IsShown("effectSpecialPiece"));
  EXPECT_TRUE(game.IsShown(kPullAgain));
}

TEST(Summon, RatesMergeTheRareGradesAndSkipEmptyRows) {
  Game game;
  game.Network().Edit(UrlConstant::INFO_SUMMON_PET, [](const JsonMap& answer) {
    // The weights add up to 3, not 100, so the shares are worked out from the sum. Two of the
    // three weights of 1 share a row at 2/3, or 66.67 %, and the third has 1/3, or 33.33 %. The
    // row with weight 0 is not made.
    const char* rates =
        R"([{"type":2,"percent":0},{"type":3,"percent":1},{"type":5,"percent":1},{"type":7,"percent":1}])";
    answer.GetDictionary("data").GetDictionary("summon_1").Set("type_random", JsonValue::Parse(rates));
  });
  openSummon(game);
  game.Tap("Banner1/btnBallRatio");
  EXPECT_FALSE(game.IsShown("Rate2"));
  EXPECT_TRUE(game.Sees("33.33 % "));
  EXPECT_TRUE(game.Sees("66.67 % "));
  game.Back();
  EXPECT_TRUE(game.CanTap("Banner1/btnTenTurn"));
}

TEST(Summon, GuidedPullAdvancesOnlyWhenAcceptedAndPaysOnce) {
  Game game;
  // The account owns no balls, so the 2 shown on the third banner below come from the guide.
  setBalls(game, JsonMap::New());
  game.Sandbox().PatchAccount([](const JsonMap& account) { account.Set("step_newbie", 1091); });
  TutorialState::SetStep(1092);
  MainGameController::Instance().ShowSummonPet();
  game.WaitFor("Banner3/btnOneTurn");
  game.Wait(1s);
  EXPECT_EQ(game.TextOf("Banner3/txtQuantity"), "2");
  // The guide hides the countdown and the paid refresh, not the element of the day.
  EXPECT_TRUE(game.IsShown("Banner2/imgBranch"));
  EXPECT_TRUE(game.Sees(Localised("summon_element_note")));
  EXPECT_FALSE(game.IsShown("btnRefresh"));

  game.Network().Refuse(UrlConstant::GET_GIFT_TUTORIAL);
  // Of the three buttons only the single pull on the third banner is open during this step, so
  // three taps make one request. As that is refused, the step must not move.
  for (const char* button : {"Banner3/btnTenTurn", "Banner1/btnOneTurn", "Banner3/btnOneTurn"}) game.Tap(button);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_TUTORIAL), 1);
  EXPECT_EQ(TutorialState::STEP_TUTORIAL, 1092);

  const int before = piecesOf(5005);
  game.Tap("Banner3/btnOneTurn");
  watchReveal(game);
  EXPECT_EQ(TutorialState::STEP_TUTORIAL, 1093);
  // Puts the client's step back after the accepted pull, as if the guided pull were still to come.
  // The server has already given its gift, so the second pull may not add another 50 pieces.
  TutorialState::SetStep(1092);
  pullAgain(game);
  watchReveal(game);
  EXPECT_EQ(piecesOf(5005), before + 50);
  game.ExpectStockMatchesServer();
}

TEST(Tour, Summon) {
  Game game;
  openSummon(game);
  pullAndReturn(game, "Banner1/btnFreeTurn");
  game.Wait(1s);
  game.TourPicture("summon");
  game.Tap("Banner1/btnBallRatio");
  game.TourPicture("summon_rates");
  game.Back();

  dealNext(game, {card(2001, 30), card(2010, 20), card(3057, 10), card(2003, 30), card(2012, 40), card(1002, 20),
                  card(3062, 10), card(5009, 50), card(2004, 30), card(2007, 20)});
  game.Tap("Banner3/btnTenTurn");
  // The waits are tuned to the reveal: 2.6 seconds in, the cards are still turning, and two
  // seconds later a showcase is up.
  game.Wait(2.6s);
  game.TourPicture("summon_flipping");
  game.Wait(2s);
  game.TourPicture("summon_showcase");
  closeShowcases(game);
  game.TourPicture("summon_ten");
  game.Back();
  game.Tap("Banner2/btnOneTurn");
  watchReveal(game);
  game.TourPicture("summon_one");
}

TEST(Tour, RateUpsLeadToTheSummon) {
  Game game;
  MainGameController::Instance().ShowBoostPet(-1);
  game.WaitFor("btnGet");
  game.Settle();
  // Each configured rate-up must have its own button. The tap then takes one of them, which has to
  // open the summon screen and close this list.
  EXPECT_EQ(game.FindAll("btnGet").size(), GameStatic::ConfigPetBoost.size());
  game.TourPicture("summon_rate_ups");
  game.Tap("btnGet");
  game.WaitFor("Banner1/btnTenTurn");
  EXPECT_FALSE(game.IsShown("BoostPetController"));
}

}  // namespace
}  // namespace vorn
