#include <gtest/gtest.h>

#include <map>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "engine/scene/clock.h"
#include "engine/ui/wrap_list.h"
#include "events/minigames/earth_wheel_controller.h"
#include "events/minigames/slot_machine_roll_controller.h"
#include "tests/support/game.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }
Ref<EarthWheelController> earthWheel() { return router().EarthWheel.Get(); }

const std::vector<std::string> kCards{"ancient_chest_silver_card", "ancient_chest_gold_card",
                                      "ancient_chest_diamond_card"};

/// The stock, and the keys that the screen counts, as the server has them.
void expectSameAsServer(Game& game) {
  game.ExpectStockMatchesServer();
  const JsonMap items = game.Sandbox().ReadAccount().GetDictionary("items");
  for (const std::string& card : kCards) EXPECT_EQ(earthWheel()->Keys(card), items.GetInt(card)) << card;
}

void setItems(Game& game, std::vector<std::pair<std::string, int>> items) {
  game.Sandbox().PatchAccount([items](const JsonMap& account) {
    for (const auto& [key, count] : items) account.GetDictionary("items").Set(key, count);
  });
}

void openEarthWheel(Game& game) {
  game.Tap("ButtonEarthWheel");
  game.WaitFor("EarthWheelLayout/btnTurnTen");
}

void waitForWheel(Game& game) {
  game.WaitUntil([] { return !earthWheel()->IsRunningWheel() && !earthWheel()->IsShowGift(); });
}

TEST(Tour, EarthWheel) {
  Game game;
  openEarthWheel(game);
  EXPECT_TRUE(game.IsShown("btnTurnFree"));
  EXPECT_FALSE(game.IsShown("btnTurnOne")) << "the free spin takes the one-spin button's place";
  EXPECT_EQ(game.TextOf("txtCostTen"), "450");
  game.WaitUntil([] { return earthWheel()->PetsUnfinished() == 0; });
  EXPECT_LT(game.Get("transPetContainer2")->Child(0)->Scale().x, 0) << "a negative pet id shows it mirrored";
  game.TourPicture("earth_wheel");

  const int gems = UserInfo::Gem;
  game.Tap("btnTurnFree");
  game.Wait(1s);
  EXPECT_TRUE(earthWheel()->IsRunningWheel());
  game.Tap("btnTurnTen");
  game.Back();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_EARTH_WHEEL), 1) << "no spin while the wheel turns";
  EXPECT_TRUE(router().EarthWheel.IsOpen()) << "no closing while the wheel turns";
  waitForWheel(game);
  EXPECT_EQ(UserInfo::Gem, gems) << "the free spin costs nothing";
  EXPECT_FALSE(earthWheel()->IsFree());
  EXPECT_TRUE(game.IsShown("btnTurnOne"));
  expectSameAsServer(game);

  game.Tap("btnTurnOne");
  waitForWheel(game);
  EXPECT_EQ(UserInfo::Gem, gems - 50);

  game.Tap("btnTurnTen");
  game.Wait(2s);
  EXPECT_TRUE(game.IsShown("transPanelGift")) << "the prizes come up while the wheel still turns";
  EXPECT_FALSE(game.IsShown("btnClosePanelGift"));
  waitForWheel(game);
  EXPECT_EQ(UserInfo::Gem, gems - 500);
  game.TourPicture("earth_wheel_ten");
  expectSameAsServer(game);
  game.Tap("btnClosePanelGift");
  EXPECT_FALSE(game.IsShown("transPanelGift"));
}

TEST(EarthWheel, ChestsOpenOnceAndTenTimes) {
  Game game(Account::Veteran, [](Game& game) {
    setItems(game, {{"ancient_chest_gold_card", 11}, {"ancient_chest_diamond_card", 0}});
  });
  openEarthWheel(game);
  game.Tap("btnInfoReward");
  EXPECT_TRUE(game.IsShown("transInfoReward"));
  EXPECT_EQ(game.TextOf("txtInfoGold"), "30% chance of pet pieces, from 1 prizes");
  EXPECT_EQ(game.TextOf("txtInfoDiamond"), "70% chance of pet pieces, from 3 prizes") << "each piece kind counts";
  game.TourPicture("earth_wheel_chests");

  game.Tap("btnDiamondReward");
  game.Tap("btnOneReward");
  EXPECT_EQ(game.LastBubble(), "Not enough Diamond Ancient Card");
  EXPECT_EQ(game.Requests().Count(UrlConstant::OPEN_REWARD_EARTH_WHEEL), 0);
  game.Back();
  EXPECT_TRUE(game.IsShown("transInfoReward")) << "the back key walks back to the overview";

  game.Tap("btnGoldReward");
  game.Tap("btnOneReward");
  game.Wait(1.5s);
  EXPECT_TRUE(game.IsShown("groupOpenGiftItem"));
  EXPECT_EQ(earthWheel()->Keys(EarthWheelController::TAB_OPEN_GOLD), 10);
  waitForWheel(game);
  expectSameAsServer(game);

  game.Tap("btnTenReward");
  game.Wait(2s);
  game.Back();
  EXPECT_TRUE(game.IsShown("transOpenReward")) << "no closing during the chests' reveal";
  waitForWheel(game);
  EXPECT_TRUE(game.IsShown("btnOneRewardPanel"));
  EXPECT_EQ(earthWheel()->Keys(EarthWheelController::TAB_OPEN_GOLD), 0);
  game.TourPicture("earth_wheel_open");
  expectSameAsServer(game);
  for (int step = 0; step < 4; ++step) game.Back();
  EXPECT_FALSE(router().EarthWheel.IsOpen());
}

TEST(EarthWheel, RefusalsChangeNothingAndCutRevealsStillPay) {
  Game game(Account::Veteran, [](Game& game) { setItems(game, {{"gem", 100}}); });
  openEarthWheel(game);
  game.Tap("btnTurnTen");
  EXPECT_EQ(game.LastBubble(), "You do not have enough gems.");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_EARTH_WHEEL), 0);

  game.Network().Refuse(UrlConstant::GET_GIFT_EARTH_WHEEL);
  game.Tap("btnTurnFree");
  game.Settle();
  EXPECT_FALSE(earthWheel()->IsRunningWheel());
  EXPECT_TRUE(earthWheel()->IsFree()) << "a refused spin keeps the free turn";
  game.Network().ClearRules();
  expectSameAsServer(game);

  // Hidden mid-spin, the screen still hands over what the server granted.
  game.Tap("btnTurnFree");
  game.Wait(2s);
  router().HideEarthWheel();
  game.Settle();
  expectSameAsServer(game);
}

TEST(SlotReel, RollsOneWayOntoTheChosenSymbolAfterWholeCycles) {
  Driver driver;
  const Ref<SlotMachineRollController> reel =
      driver
          .Show(R"(<Canvas><Node size="100 300" component="SlotMachineRollController" animationCurve="outCubic">
    <Node field="pivot" size="90" y="-20"/>
    <Node field="content" component="WrapList" spacing="10">
      <Node size="90"/>
      <Node size="90"/>
      <Node size="90"/>
      <Node size="90"/>
      <Node size="90"/>
      <Node size="90"/>
      <Node size="90"/>
      <Node size="90"/>
      <Node size="90"/>
    </Node></Node></Canvas>)")
          ->GetInChildren<SlotMachineRollController>();
  driver.Wait(200ms);
  EXPECT_NEAR(reel->DistanceToPivot(6), 0, 0.01) << "the start symbol is placed on the pivot";

  int completed = 0;
  std::vector<double> ticks;
  SlotMachineRollController::OnRollComplete = [&] { ++completed; };
  reel->OnSetStart(6, [&] { ticks.push_back(Clock::Time()); });
  driver.Wait(100ms);
  EXPECT_EQ(completed, 1) << "a start without cycles still completes";

  const Ref<WrapList> strip = driver.Get("content")->Get<WrapList>();
  // Symbol 2 stands above the pivot: it is reached by rolling on, never back.
  const float from = strip->Offset();
  const float ahead =
      reel->DistanceToPivot(2) < 0 ? reel->DistanceToPivot(2) + strip->Span() : reel->DistanceToPivot(2);
  reel->OnAutoRoll(2, 1, 3);
  float last = from;
  bool oneWay = true;
  while (reel->IsRun()) {
    driver.Frames();
    oneWay = oneWay && strip->Offset() <= last + 0.001f;
    last = strip->Offset();
  }
  EXPECT_TRUE(oneWay);
  EXPECT_EQ(completed, 2);
  EXPECT_NEAR(reel->DistanceToPivot(2), 0, 0.01);
  EXPECT_NEAR(from - strip->Offset(), 3 * strip->Span() + ahead, 0.01);
  ASSERT_GT(ticks.size(), 10u);
  for (size_t k = 1; k < ticks.size(); ++k) EXPECT_GE(ticks[k] - ticks[k - 1], 0.04 - 1e-6);
}

// The sandbox alone: its draws follow the weights that its load answer sends.
TEST(EarthWheelSandbox, DrawsFollowTheWeightsItSends) {
  SandboxProcess sandbox(sandbox::AccountKind::Veteran, 7);
  SandboxCaller caller(sandbox);
  sandbox.PatchAccount([](const JsonMap& account) {
    account.GetDictionary("items").Set("gem", 1'000'000).Set("ancient_chest_silver_card", 400);
  });
  caller.LogIn();
  const JsonMap info = caller.Get(UrlConstant::GET_INFO_EARTH_WHEEL).GetDictionary("data");
  std::map<std::string, int> gifts;
  for (int round = 0; round < 40; ++round) {
    const JsonMap answer =
        caller.Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, {{"item", "ancient_chest_silver_card"}, {"quantity", 10}});
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    for (const JsonMap& gift : answer.GetDictionary("data").GetList("gift").Maps()) ++gifts[gift.FirstKey()];
  }
  double chestTotal = 0;
  for (const JsonMap& entry : info.GetList("chest_black").Maps()) chestTotal += entry.GetDouble("percent");
  for (const JsonMap& entry : info.GetList("chest_black").Maps()) {
    const double expected = entry.GetDouble("percent") / chestTotal * 400;
    EXPECT_NEAR(gifts[entry.GetDictionary("gift").FirstKey()], expected, 4 * std::sqrt(expected) + 1);
  }

  const JsonMap empty =
      caller.Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, {{"item", "ancient_chest_silver_card"}, {"quantity", 1}});
  EXPECT_NE(empty.GetInt("code"), 1) << "no keys left";

  std::map<int, double> weights;
  double total = 0;
  for (const JsonMap& sector : info.GetList("random").Maps()) {
    weights[sector.GetInt("id")] = sector.GetDouble("percent");
    total += sector.GetDouble("percent");
  }
  std::map<int, int> seen;
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    const JsonMap answer = caller.Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, {{"quantity", 10}, {"type", "gem"}});
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    for (const JsonMap& spin : answer.GetDictionary("data").GetList("gift").Maps()) ++seen[spin.GetInt("index")];
  }
  for (const auto& [id, weight] : weights) {
    const double expected = weight / total * kRounds * 10;
    EXPECT_NEAR(seen[id], expected, 4 * std::sqrt(expected) + 1) << "sector " << id;
  }

  EXPECT_NE(caller.Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, {{"item", "gem"}, {"quantity", 1}}).GetInt("code"), 1);
  EXPECT_EQ(caller.Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, {{"quantity", 1}, {"type", "free"}}).GetInt("code"), 1);
  EXPECT_NE(caller.Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, {{"quantity", 1}, {"type", "free"}}).GetInt("code"), 1)
      << "one free spin a day";
}

}  // namespace
}  // namespace vorn
