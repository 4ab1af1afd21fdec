/*
 * Plays six minigame screens (earth wheel, slot machine, summon chess, treasure hunting, yolo and
 * santa gift) through a driven game client, and checks that screen, stock and sandbox server
 * agree. A screen test usually prepares the account or a network rule first, opens the screen with
 * a tap, waits until the controller's busy flag clears, and only then compares stock, texts and
 * controller state with the server's. The tests with Sandbox in their names skip the client: they
 * send signed calls, count the draws and hold them against the weights that the load answer gave.
 * Controllers are reached through the one router instance, so a getter is of use only once its
 * screen has been opened.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "core/utilities/settings.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/wrap_list.h"
#include "events/minigames/earth_wheel_controller.h"
#include "events/minigames/event_santa_gift_controller.h"
#include "events/minigames/event_summon_chess_controller.h"
#include "events/minigames/event_treasure_hunting_controller.h"
#include "events/minigames/event_yolo_controller.h"
#include "events/minigames/slot_machine_controller.h"
#include "events/minigames/slot_machine_roll_controller.h"
#include "tests/support/game.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/wheel_sectors.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }
// Looks the screen up at each call instead of keeping a reference, so a test that closes and
// reopens the screen reads the current one.
Ref<EarthWheelController> earthWheel() { return router().EarthWheel.Get(); }

// These are the account's own item keys. The same strings index the controller's key counts, which
// is why one loop can compare both sides.
const std::vector<std::string> kCards{"ancient_chest_silver_card", "ancient_chest_gold_card",
                                      "ancient_chest_diamond_card"};

/// The stock, and the keys that the screen counts, as the server has them.
void expectSameAsServer(Game& game) {
  game.ExpectStockMatchesServer();
  const JsonMap items = game.Sandbox().ReadAccount().GetDictionary("items");
  // The screen's key counts are checked apart from the stock, since the controller answers for
  // them itself. The card's name is added so that a failure tells which of the three differs.
  for (const std::string& card : kCards) EXPECT_EQ(earthWheel()->Keys(card), items.GetInt(card)) << card;
}

// Overwrites each count, it does not add to it: {"gem", 100} leaves exactly 100 gems whatever the
// account held, and items not named keep theirs. The tests call it from the setup callback, before
// any screen has read the stock.
void setItems(Game& game, std::vector<std::pair<std::string, int>> items) {
  game.Sandbox().PatchAccount([items](const JsonMap& account) {
    for (const auto& [key, count] : items) account.GetDictionary("items").Set(key, count);
  });
}

void openEarthWheel(Game& game) {
  game.Tap("ButtonEarthWheel");
  // The ten-spin button stands for the whole layout here: once it is found, the tests go on to use
  // earthWheel() and the other buttons.
  game.WaitFor("EarthWheelLayout/btnTurnTen");
}

void waitForWheel(Game& game) {
  // Both flags are needed. In a ten-spin the gifts come up while the wheel still turns, and after
  // the wheel stops the gifts may still be showing, so either flag alone could end the wait too
  // early.
  game.WaitUntil([] { return !earthWheel()->IsRunningWheel() && !earthWheel()->IsShowGift(); });
}

/// Sector 6 gives a card and gold: both stand inside it, as every other sector's one card does.
TEST(EarthWheel, EachSectorHoldsItsWholeGift) {
  Game game;
  openEarthWheel(game);
  const Ref<Node> disc = game.Get("EarthWheelLayout/transWheel");
  // Sector 6 is the one with two gifts, so the count is checked before the geometry. A missing
  // item would otherwise pass, as the items that are left could still lie inside.
  EXPECT_EQ(disc->Find("Sector6")->GetAllInChildren<GeneralItem>().size(), 2u);
  ExpectGiftsInsideSectors(disc, disc->Children(), 48);
}

TEST(Tour, EarthWheel) {
  Game game;
  openEarthWheel(game);
  EXPECT_TRUE(game.IsShown("btnTurnFree"));
  EXPECT_FALSE(game.IsShown("btnTurnOne")) << "the free spin takes the one-spin button's place";
  EXPECT_EQ(game.TextOf("txtCostTen"), "450");
  // The pet container's first child is read only after no pet is unfinished, so neither the scale
  // check nor the picture depends on how fast the pets arrive.
  game.WaitUntil([] { return earthWheel()->PetsUnfinished() == 0; });
  EXPECT_LT(game.Get("transPetContainer2")->Child(0)->Scale().x, 0) << "a negative pet id shows it mirrored";
  game.TourPicture("earth_wheel");

  // A plain copy of the count before any spin. All later gem checks are differences from it: 0
  // after the free spin, 50 after the single one, 500 after the ten.
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnTurnFree");
  game.Wait(1s);
  EXPECT_TRUE(earthWheel()->IsRunningWheel());
  // Both inputs come while the free spin still runs. The request count of 1 below is that free
  // spin's own, so a second spin slipping through would make it 2.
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
  // The free spin took nothing, so the whole difference is the price of one paid spin.
  EXPECT_EQ(UserInfo::Gem, gems - 50);

  game.Tap("btnTurnTen");
  game.Wait(2s);
  EXPECT_TRUE(game.IsShown("transPanelGift")) << "the prizes come up while the wheel still turns";
  // The close button stays hidden until the reveal is over; the tap on it further down therefore
  // comes after waitForWheel.
  EXPECT_FALSE(game.IsShown("btnClosePanelGift"));
  waitForWheel(game);
  // 50 for the single spin and 450 for the ten, the price that txtCostTen showed at the start.
  EXPECT_EQ(UserInfo::Gem, gems - 500);
  game.TourPicture("earth_wheel_ten");
  expectSameAsServer(game);
  game.Tap("btnClosePanelGift");
  EXPECT_FALSE(game.IsShown("transPanelGift"));
}

TEST(EarthWheel, ChestsOpenOnceAndTenTimes) {
  Game game(Account::Veteran, [](Game& game) {
    // Eleven gold keys are just enough for one opening and one of ten: 11 - 1 = 10, then 10 - 10 =
    // 0. No diamond keys at all makes the first attempt below a refusal.
    setItems(game, {{"ancient_chest_gold_card", 11}, {"ancient_chest_diamond_card", 0}});
  });
  openEarthWheel(game);
  game.Tap("btnInfoReward");
  EXPECT_TRUE(game.IsShown("transInfoReward"));
  EXPECT_EQ(game.TextOf("txtInfoGold"), "30% chance of pet pieces, in 1 of the prizes");
  EXPECT_EQ(game.TextOf("txtInfoDiamond"), "70% chance of pet pieces, in 3 of the prizes") << "each piece kind counts";
  game.TourPicture("earth_wheel_chests");

  game.Tap("btnDiamondReward");
  game.Tap("btnOneReward");
  EXPECT_EQ(game.LastBubble(), "Not enough Diamond Ancient Card");
  // The client itself turns the attempt down from its own key count, so the server is not asked.
  EXPECT_EQ(game.Requests().Count(UrlConstant::OPEN_REWARD_EARTH_WHEEL), 0);
  game.Back();
  EXPECT_TRUE(game.IsShown("transInfoReward")) << "the back key walks back to the overview";

  game.Tap("btnGoldReward");
  game.Tap("btnOneReward");
  game.Wait(1.5s);
  EXPECT_TRUE(game.IsShown("groupOpenGiftItem"));
  // Read before waitForWheel: the key count must already be down when the gift group is shown,
  // without waiting for the end of the reveal.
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
  // The back key closes one level at a time, so several presses are needed to get from the open
  // chest panel out of the screen. Only the end state is checked, not which level each press
  // closes.
  for (int step = 0; step < 4; ++step) game.Back();
  EXPECT_FALSE(router().EarthWheel.IsOpen());
}

TEST(EarthWheel, RefusalsChangeNothingAndCutRevealsStillPay) {
  // 100 gems are less than the 450 that ten spins cost, while the free spin stays open to the
  // account. One setup thus serves both the local refusal and the server's.
  Game game(Account::Veteran, [](Game& game) { setItems(game, {{"gem", 100}}); });
  openEarthWheel(game);
  game.Tap("btnTurnTen");
  EXPECT_EQ(game.LastBubble(), "You do not have enough gems.");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_EARTH_WHEEL), 0);

  // This time the request does leave the client and the refusal comes back as its answer, so the
  // client has to undo the start of the spin and not just block the tap.
  game.Network().Refuse(UrlConstant::GET_GIFT_EARTH_WHEEL);
  game.Tap("btnTurnFree");
  game.Settle();
  EXPECT_FALSE(earthWheel()->IsRunningWheel());
  EXPECT_TRUE(earthWheel()->IsFree()) << "a refused spin keeps the free turn";
  // Drops the refusal so that the spin below reaches the sandbox and is really granted.
  game.Network().ClearRules();
  expectSameAsServer(game);

  // Hidden mid-spin, the screen still hands over what the server granted.
  game.Tap("btnTurnFree");
  game.Wait(2s);
  // The screen is hidden through the router because the back key does nothing while the wheel
  // turns.
  router().HideEarthWheel();
  game.Settle();
  expectSameAsServer(game);
}

TEST(SlotReel, RollsOneWayOntoTheChosenSymbolAfterWholeCycles) {
  // The reel is tested alone, on a bare driver with an inline layout of nine equal cells in a
  // wrapping list. No game, network or account takes part.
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
  // No call has set a symbol yet: the reel puts symbol 6 on the pivot by itself, which gives the
  // roll below a known start.
  EXPECT_NEAR(reel->DistanceToPivot(6), 0, 0.01) << "the start symbol is placed on the pivot";

  int completed = 0;
  std::vector<double> ticks;
  // The handler belongs to the class, not to one reel, so it would hear each reel on the canvas.
  // With a single reel shown, the count is that reel's alone.
  SlotMachineRollController::OnRollComplete = [&] { ++completed; };
  // The second argument is the tick callback. It notes the clock at each tick of the later roll,
  // and the spacing of these times is checked at the end.
  reel->OnSetStart(6, [&] { ticks.push_back(Clock::Time()); });
  driver.Wait(100ms);
  EXPECT_EQ(completed, 1) << "a start without cycles still completes";

  const Ref<WrapList> strip = driver.Get("content")->Get<WrapList>();
  // Symbol 2 stands above the pivot: it is reached by rolling on, never back.
  const float from = strip->Offset();
  // The distance still to roll forward. A negative distance means that the symbol has already
  // passed the pivot, so one whole span is added: with a span of 900, a distance of -200 becomes
  // 700 ahead.
  const float ahead =
      reel->DistanceToPivot(2) < 0 ? reel->DistanceToPivot(2) + strip->Span() : reel->DistanceToPivot(2);
  // Rolls onto symbol 2 after three whole cycles; the distance check below holds the reel to both.
  reel->OnAutoRoll(2, 1, 3);
  float last = from;
  bool oneWay = true;
  while (reel->IsRun()) {
    driver.Frames();
    // Rolling on lowers the offset. Each frame may not end above the one before, save for 0.001 of
    // float rounding; the result is gathered in one flag so that a reel rolling back fails once
    // and not on every frame.
    oneWay = oneWay && strip->Offset() <= last + 0.001f;
    last = strip->Offset();
  }
  EXPECT_TRUE(oneWay);
  // One completion came from OnSetStart and one from the roll, so the roll must report its end
  // exactly once.
  EXPECT_EQ(completed, 2);
  EXPECT_NEAR(reel->DistanceToPivot(2), 0, 0.01);
  // The end position alone would also fit a roll with too few cycles, so the whole way is
  // measured. With a span of 900 and 700 ahead it would be 3 * 900 + 700 = 3400.
  EXPECT_NEAR(from - strip->Offset(), 3 * strip->Span() + ahead, 0.01);
  // Without enough ticks the loop below would compare nothing and pass, hence the assertion.
  ASSERT_GT(ticks.size(), 10u);
  // Ticks lie at least 0.04 seconds apart, at most 25 a second however fast the symbols pass. The
  // 1e-6 allows for rounding in the clock's sums.
  for (size_t k = 1; k < ticks.size(); ++k) EXPECT_GE(ticks[k] - ticks[k - 1], 0.04 - 1e-6);
}

// The sandbox alone: its draws follow the weights that its load answer sends.
TEST(EarthWheelSandbox, DrawsFollowTheWeightsItSends) {
  SandboxProcess sandbox(sandbox::AccountKind::Veteran, 7);
  SandboxCaller caller(sandbox);
  sandbox.PatchAccount([](const JsonMap& account) {
    // 400 cards are what the 40 rounds of ten use up, so the account has none left for the refusal
    // checked later. The gems are far more than the 100 ten-spins at 450 need, which is 45,000.
    account.GetDictionary("items").Set("gem", 1'000'000).Set("ancient_chest_silver_card", 400);
  });
  caller.LogIn();
  const JsonMap info = caller.Get(UrlConstant::GET_INFO_EARTH_WHEEL).GetDictionary("data");
  std::map<std::string, int> gifts;
  for (int round = 0; round < 40; ++round) {
    const JsonMap answer =
        caller.Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, {{"item", "ancient_chest_silver_card"}, {"quantity", 10}});
    // Code 1 means that the server accepted the call. The test stops at the first refusal and
    // prints the answer, since the counts below make sense only if all rounds were paid out.
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    // A gift is known by its first key alone, its amount is not looked at. The comparison below
    // therefore needs each entry of the chest's table to give a different item.
    for (const JsonMap& gift : answer.GetDictionary("data").GetList("gift").Maps()) ++gifts[gift.FirstKey()];
  }
  double chestTotal = 0;
  for (const JsonMap& entry : info.GetList("chest_black").Maps()) chestTotal += entry.GetDouble("percent");
  for (const JsonMap& entry : info.GetList("chest_black").Maps()) {
    // The weights need not add up to 100, since each is divided by their sum. A weight of 25 in a
    // total of 100 gives 100 expected gifts out of 400.
    const double expected = entry.GetDouble("percent") / chestTotal * 400;
    // The allowance is about four standard deviations of such a count, plus one for entries so
    // rare that the root is near zero. For 100 expected gifts it is 4 * 10 + 1 = 41, so 59 to 141
    // pass. A gift never drawn reads as 0 from the map.
    EXPECT_NEAR(gifts[entry.GetDictionary("gift").FirstKey()], expected, 4 * std::sqrt(expected) + 1);
  }

  const JsonMap empty =
      caller.Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, {{"item", "ancient_chest_silver_card"}, {"quantity", 1}});
  EXPECT_NE(empty.GetInt("code"), 1) << "no keys left";

  std::map<int, double> weights;
  double total = 0;
  for (const JsonMap& sector : info.GetList("random").Maps()) {
    // Weights are stored under the sector's id, while the spins are counted by their index. The
    // two must name the same sector for the comparison to hold.
    weights[sector.GetInt("id").Value()] = sector.GetDouble("percent");
    total += sector.GetDouble("percent");
  }
  std::map<int, int> seen;
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    // Ten spins a request make 1000 in all over the 100 rounds.
    const JsonMap answer = caller.Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, {{"quantity", 10}, {"type", "gem"}});
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    for (const JsonMap& spin : answer.GetDictionary("data").GetList("gift").Maps())
      ++seen[spin.GetInt("index").Value()];
  }
  for (const auto& [id, weight] : weights) {
    // A sector with a weight of 5 in 100 is expected 50 times, and 4 * sqrt(50) + 1 lets it differ
    // by about 29.
    const double expected = weight / total * kRounds * 10;
    EXPECT_NEAR(seen[id], expected, 4 * std::sqrt(expected) + 1) << "sector " << id;
  }

  // The account has plenty of gems, so this refusal is not for want of stock: gem is not an item
  // that opens a chest.
  EXPECT_NE(caller.Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, {{"item", "gem"}, {"quantity", 1}}).GetInt("code"), 1);
  // The thousand paid spins before this have not touched the free one. It is granted once, and the
  // same call straight after is refused.
  EXPECT_EQ(caller.Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, {{"quantity", 1}, {"type", "free"}}).GetInt("code"), 1);
  EXPECT_NE(caller.Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, {{"quantity", 1}, {"type", "free"}}).GetInt("code"), 1)
      << "one free spin a day";
}

Ref<SlotMachineController> slotMachine() { return router().SlotMachine.Get(); }

void openSlotMachine(Game& game) {
  game.Tap("ButtonSlotMachine");
  game.WaitFor("SlotMachineLayout/btnRollTen");
}

void waitForReels(Game& game) {
  // A jackpot panel keeps IsRunning true until it is closed, so a test that meets one has to close
  // it before it waits here. The long limit leaves time for a ten-spin sequence to play out.
  game.WaitUntil([] { return !slotMachine()->IsRunning(); }, 90s);
  game.Wait(1s);
}

/// Puts the streak one win short of its top milestone, the lower ones already reached.
void nearTopStreak(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    // The reached marks have to fit the streak. A milestone pays when the streak stands at or
    // above it and it is not marked yet, so a streak of 5 without the marks would make the next
    // win pay 2 and 4 as well as 6.
    account.GetDictionary("features")
        .Set("slot_machine", JsonMap{{"streak", 5}, {"reached", JsonMap{{"2", true}, {"4", true}}}});
  });
}

TEST(Tour, SlotMachine) {
  Game game(Account::Veteran, nearTopStreak);
  openSlotMachine(game);
  EXPECT_TRUE(game.IsShown("btnFree"));
  EXPECT_FALSE(game.IsShown("btnRoll")) << "the free spin takes the paid one's place";
  EXPECT_EQ(game.TextOf("txtCostTen"), "540");
  EXPECT_EQ(game.TextOf("txtProgress"), "5/6");
  game.WaitUntil([] { return slotMachine()->PetsUnfinished() == 0; });
  game.Wait(1s);
  for (int reel = 0; reel < 3; ++reel) {
    // A copy of the order, so the sort leaves the controller's own reel alone. Sorted, it must be
    // exactly 0 to 8, which catches a symbol that is missing as well as one that stands twice.
    std::vector<int> ids = slotMachine()->ReelOrder(reel);
    std::ranges::sort(ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "every winning symbol stands on each reel";
  }
  game.TourPicture("slot_machine");

  const int gems = UserInfo::Gem.Value();
  game.Tap("btnFree");
  game.Wait(1s);
  EXPECT_TRUE(slotMachine()->IsRunning());
  // The ten-spin and the back key are both tried while the free spin rolls. The request count
  // stays at the free spin's 1 and the screen stays open.
  game.Tap("btnRollTen");
  game.Back();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_SLOT_MACHINE), 1) << "no spin while the reels roll";
  EXPECT_TRUE(router().SlotMachine.IsOpen()) << "no closing while the reels roll";
  waitForReels(game);
  EXPECT_EQ(UserInfo::Gem, gems) << "the free spin costs nothing";
  EXPECT_FALSE(slotMachine()->IsFree());
  EXPECT_TRUE(game.IsShown("btnRoll"));
  // The last result is kept in a preference as a JSON list with one entry for each of the three
  // reels.
  const JsonList shown = JsonValue::Parse(GameUtilities::GetStringPref("slotmachine_result", "", true)).AsList();
  ASSERT_EQ(shown.Count(), 3);
  game.ExpectStockMatchesServer();

  // Ten spins, the first winning one made the jackpot; the sequence waits for the panel and goes on after it.
  game.Network().Edit(UrlConstant::GET_GIFT_SLOT_MACHINE, [](const JsonMap& answer) {
    // Only the id of the first winning turn is changed; its gift and win flag stay as the sandbox
    // drew them, so the stock still matches the server afterwards. The ten draws must hold at
    // least one win, or no jackpot panel would come and the wait below would run out.
    for (const JsonMap& turn : answer.GetDictionary("data").GetList("gifts").Maps()) {
      if (!turn.GetBool("is_win")) continue;
      turn.Set("id", SlotMachineController::kJackpot);
      break;
    }
  });
  game.Tap("btnRollTen");
  game.WaitUntil([] { return slotMachine()->JackpotShown(); }, 60s);
  game.Wait(1s);
  EXPECT_TRUE(slotMachine()->IsRunning()) << "the jackpot holds the sequence";
  game.TourPicture("slot_machine_jackpot");
  // Closing the panel is what lets the held sequence go on, so it has to come before waitForReels.
  game.Tap("btnCloseSpecialWin");
  waitForReels(game);
  // The free spin cost nothing, so the difference is the 540 of the ten spins. The panel in
  // between must not add to it.
  EXPECT_EQ(UserInfo::Gem, gems - 540);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_SLOT_MACHINE), 2);
  game.ExpectStockMatchesServer();

  // Reopened, the screen shows the server's streak and milestones.
  const int streak = slotMachine()->WinConsecutive();
  // The streak was taken from the client's own count after eleven spins. The reopened screen loads
  // the server's, so equal numbers show that both sides counted wins, losses and restarts alike.
  game.Back();
  EXPECT_FALSE(router().SlotMachine.IsOpen());
  openSlotMachine(game);
  EXPECT_EQ(slotMachine()->WinConsecutive(), streak);
}

TEST(SlotMachine, RefusalsChangeNothingAndCutSequencesStillPay) {
  // 100 gems are below the 540 for ten spins, so the first tap is refused without a request. The
  // free spin remains for the rest of the test.
  Game game(Account::Veteran, [](Game& game) { setItems(game, {{"gem", 100}}); });
  openSlotMachine(game);
  game.Tap("btnRollTen");
  EXPECT_EQ(game.LastBubble(), "You do not have enough gems.");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_SLOT_MACHINE), 0);

  game.Network().Refuse(UrlConstant::GET_GIFT_SLOT_MACHINE);
  game.Tap("btnFree");
  game.Settle();
  EXPECT_FALSE(slotMachine()->IsRunning());
  EXPECT_TRUE(slotMachine()->IsFree()) << "a refused spin keeps the free turn";
  game.Network().ClearRules();

  game.Tap("btnFree");
  game.Wait(1s);
  // Hidden through the router, as the back key is ignored while the reels roll. The server has
  // already granted the spin by then, and its prize must still reach the stock.
  router().HideSlotMachine();
  game.Settle();
  game.ExpectStockMatchesServer();
  router().ShowEventSlotMachine();
  game.WaitFor("SlotMachineLayout/btnRollTen");
  EXPECT_FALSE(slotMachine()->IsRunning()) << "a cut sequence leaves nothing running";
  // The paid button is back in place: the cut spin has used up the free turn although its reels
  // never came to rest.
  EXPECT_TRUE(game.IsShown("btnRoll"));
}

TEST(SlotMachine, StreakReachesItsMilestonesAndStartsOver) {
  // Five wins in a row, as the server would answer them; the milestones are 2, 4 and 6. The sandbox's draws from the
  // game's seed then win five times and lose once: a change to what it draws before them calls for another seed.
  using enum Enums::StatusReceive;
  Game game(Account::Veteran, nearTopStreak);
  openSlotMachine(game);
  // Refers to the list of the screen now open. It is read only until that screen is closed near
  // the end of the test.
  const std::vector<Ref<SlotMachineBonusItem>>& items = slotMachine()->BonusItems();
  // Reads the states afresh at each call, so the same lambda serves before the first spin and
  // after each later one.
  const auto milestones = [&] {
    std::vector<Enums::StatusReceive> states;
    for (const Ref<SlotMachineBonusItem>& item : items) states.push_back(item->Status);
    return states;
  };
  EXPECT_EQ(milestones(), (std::vector{Done, Done, None}));

  // Each row is the state after one more spin and builds on the row before, so the order matters.
  // From 5, a win gives 6; the next would give 7, which is past the top milestone of 6, so 6 is
  // taken off and the streak is 1 with all marks cleared. Wins then lead to 2, 3 and 4, and the
  // loss to 0.
  const struct {
    int streak;
    std::vector<Enums::StatusReceive> milestones;
    const char* what;
  } spins[] = {
      {6, {Done, Done, Done}, "the top milestone"},
      {1, {None, None, None}, "past the top milestone the streak starts over"},
      {2, {Done, None, None}, "the first milestone again"},
      {3, {Done, None, None}, "between milestones"},
      {4, {Done, Done, None}, "the second milestone again"},
      {0, {None, None, None}, "a loss ends the streak"},
  };
  for (const auto& spin : spins) {
    SCOPED_TRACE(spin.what);
    // The first spin of the day is free and takes the place of the paid button, so the button to
    // tap depends on the turn.
    game.Tap(slotMachine()->IsFree() ? "btnFree" : "btnRoll");
    waitForReels(game);
    EXPECT_EQ(slotMachine()->WinConsecutive(), spin.streak);
    EXPECT_EQ(milestones(), spin.milestones);
  }
  game.ExpectStockMatchesServer();
  game.Back();
  openSlotMachine(game);
  EXPECT_EQ(game.TextOf("txtProgress"), "0/6") << "the server's streak";
}

// The sandbox alone: its slot machine draws follow the weights that its load answer sends, and its streak follows
// the client's rules.
TEST(SlotMachineSandbox, DrawsFollowTheWeightsItSends) {
  SandboxProcess sandbox(sandbox::AccountKind::Veteran, 11);
  SandboxCaller caller(sandbox);
  // The 150 rounds of ten at 540 come to 81,000 gems, so the stock cannot run out and cause a
  // refusal during the draws.
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("gem", 10'000'000); });
  caller.LogIn();
  const JsonMap info = caller.Get(UrlConstant::GET_DATA_SLOT_MACHINE).GetDictionary("data");
  // A loss is counted under -1, which no symbol uses since their ids start at 0. It is thereby
  // tested against its weight just as the symbols are.
  std::map<int, double> weights{{-1, info.GetDouble("lose_percent")}};
  double total = info.GetDouble("lose_percent");
  for (const JsonMap& symbol : info.GetList("random").Maps()) {
    EXPECT_TRUE(symbol.GetBool("is_win"));
    weights[symbol.GetInt("id").Value()] = symbol.GetDouble("percent");
    total += symbol.GetDouble("percent");
  }
  std::vector<int> miles;
  for (const auto& [key, entry] : info.GetDictionary("bonus")) miles.push_back(JsonValue(key).ToInt().Value());
  // The keys are text and come in no order to rely on. The rules below need the milestones
  // ascending, with the top one in back(), so the table must hold at least one.
  std::ranges::sort(miles);

  std::map<int, int> seen;
  // The streak goes on from the server's own number, while no milestone is marked as reached. This
  // fits an account whose streak starts below the first milestone.
  int streak = info.GetInt("win_consecutive").Value();
  std::map<int, bool> reached;
  constexpr int kRounds = 150;
  for (int round = 0; round < kRounds; ++round) {
    const JsonMap answer = caller.Signed(UrlConstant::GET_GIFT_SLOT_MACHINE, {{"type", "gem"}, {"quantity", 10}});
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    std::vector<int> expectedBonus;
    for (const JsonMap& turn : answer.GetDictionary("data").GetList("gifts").Maps()) {
      ++seen[turn.GetBool("is_win") ? turn.GetInt("id").Value() : -1];
      // The client's streak rules replayed for one turn: a win adds one, a loss clears it, and
      // passing the top takes the top off. With a top of 6, a win at 6 gives 7 and then 1.
      streak = turn.GetBool("is_win") ? streak + 1 : 0;
      if (streak > miles.back()) streak -= miles.back();
      for (int mile : miles) {
        // A milestone pays only on the turn that reaches it: going from 2 to 3 pays nothing more,
        // as 2 is marked already. The mark is set anew each turn, so it clears when the streak
        // falls below, and the same milestone can pay again.
        if (!reached[mile] && streak >= mile) expectedBonus.push_back(mile);
        reached[mile] = streak >= mile;
      }
    }
    std::vector<int> bonus;
    for (const JsonMap& entry : answer.GetDictionary("data").GetList("bonus_gift").Maps()) {
      bonus.push_back(entry.GetInt("id").Value());
    }
    // Compares the order as well as the ids: milestones come in the order of the turns that
    // reached them, and the same one may stand twice in ten turns.
    EXPECT_EQ(bonus, expectedBonus) << "round " << round;
  }
  for (const auto& [id, weight] : weights) {
    // 150 rounds of ten are 1500 turns, losses included, and the total holds the losing weight
    // too. A weight of 10 in 100 thus means 150 expected turns.
    const double expected = weight / total * kRounds * 10;
    EXPECT_NEAR(seen[id], expected, 4 * std::sqrt(expected) + 1) << "symbol " << id;
  }
  EXPECT_EQ(caller.Get(UrlConstant::GET_DATA_SLOT_MACHINE).GetDictionary("data").GetInt("win_consecutive"), streak);

  // The free spin is for one turn only. This refusal must not use it up, since the next call still
  // has to be granted.
  EXPECT_NE(caller.Signed(UrlConstant::GET_GIFT_SLOT_MACHINE, {{"type", "free"}, {"quantity", 10}}).GetInt("code"), 1);
  EXPECT_EQ(caller.Signed(UrlConstant::GET_GIFT_SLOT_MACHINE, {{"type", "free"}, {"quantity", 1}}).GetInt("code"), 1);
  EXPECT_NE(caller.Signed(UrlConstant::GET_GIFT_SLOT_MACHINE, {{"type", "free"}, {"quantity", 1}}).GetInt("code"), 1)
      << "one free spin a day";
  // The free spin is gone and the stock is set to 59, just too little for a single paid spin, so
  // the refusal can only come from the price.
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("gem", 59); });
  EXPECT_NE(caller.Signed(UrlConstant::GET_GIFT_SLOT_MACHINE, {{"type", "gem"}, {"quantity", 1}}).GetInt("code"), 1)
      << "too few gems";
}

Ref<EventSummonChessController> summonChess() { return router().SummonChess.Get(); }

void openSummonChess(Game& game) {
  game.Tap("ButtonChessMaster");
  game.WaitFor("EventSummonChessLayout/Open");
}

void waitForReveal(Game& game) {
  // The panel's buttons and the back key wait for the reveal, so the tests call this before
  // closing the panel or reading the board.
  game.WaitUntil([] { return !summonChess()->IsRevealing(); }, 60s);
}

/// The board as the server keeps it, before the client opens it.
void setBoard(Game& game, int whitePawns, JsonMap claims = JsonMap::New()) {
  game.Sandbox().PatchAccount([whitePawns, claims](const JsonMap& account) {
    // All black pieces are there, 8 + 2 + 2 + 2 + 1 + 1 = 16. The white ones without pawns make 8,
    // so whitePawns decides the white set: 8 would fill it, 7 leaves it at 15 and the board at 31
    // of 32.
    const JsonMap board{{"pawn_black", 8},   {"rook_black", 2},   {"knight_black", 2},        {"bishop_black", 2},
                        {"queen_black", 1},  {"king_black", 1},   {"pawn_white", whitePawns}, {"rook_white", 2},
                        {"knight_white", 2}, {"bishop_white", 2}, {"queen_white", 1},         {"king_white", 1}};
    const JsonMap state{{"chess_man", board}};
    for (const auto& [key, value] : claims) state.Set(key, value);
    // Replaces the whole saved state, so no claim or count from before is left beside the new
    // board. The client reads it when the screen opens, so it has to be set by then.
    account.GetDictionary("features").Set("summon_chess", state);
  });
}

TEST(Tour, SummonChess) {
  // Eleven boxes pay for one opening and one of ten, and leave none, so the gem buttons appear
  // without another setup.
  Game game(Account::Veteran, [](Game& game) { setItems(game, {{"chess_box", 11}}); });
  openSummonChess(game);
  EXPECT_EQ(game.TextOf("txtQuantityBox"), "11");
  EXPECT_TRUE(game.IsShown("btnTenTurn"));
  EXPECT_FALSE(game.IsShown("btnTenTurnGem"));
  game.Wait(1s);
  game.TourPicture("summon_chess");

  const int gems = UserInfo::Gem.Value();
  game.Tap("btnOneTurn");
  game.Wait(300ms);
  EXPECT_TRUE(game.IsShown("transListOne")) << "one box uses the single row";
  // The button row moves with the list above it: it stands at -100 under the single row and at
  // -260 under the ten, checked further down.
  EXPECT_EQ(game.Get("transButtonParent")->LocalPosition().y, -100);
  waitForReveal(game);
  EXPECT_EQ(summonChess()->Boxes(), 10);
  game.Tap("btnPanelClose");

  game.Tap("btnTenTurn");
  game.Wait(1s);
  game.Back();
  EXPECT_TRUE(game.IsShown("transPanelShowGift")) << "the back key waits for the reveal";
  waitForReveal(game);
  EXPECT_TRUE(game.IsShown("transListTen"));
  EXPECT_EQ(game.Get("transButtonParent")->LocalPosition().y, -260);
  EXPECT_TRUE(game.IsShown("btnPanelTenTurnGem")) << "no boxes left: the panel offers gems";
  game.TourPicture("summon_chess_open");
  // Both openings so far were paid with boxes, so the gem count must not have moved.
  EXPECT_EQ(UserInfo::Gem, gems) << "boxes pay for themselves";
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(game.IsShown("transPanelShowGift"));

  EXPECT_TRUE(game.IsShown("btnOneTurnGem"));
  game.Tap("btnTenTurnGem");
  waitForReveal(game);
  EXPECT_EQ(UserInfo::Gem, gems - 720);
  // Each box gives one piece while the board has room: 1 + 10 + 10 = 21 of the 32.
  EXPECT_EQ(summonChess()->TotalChessMan(), 21);
  game.ExpectStockMatchesServer();
  game.Tap("btnPanelClose");
  game.Back();
  EXPECT_FALSE(router().SummonChess.IsOpen());
}

TEST(SummonChess, FullSetsMilestonesAndAResetBoard) {
  Game game(Account::Veteran, [](Game& game) {
    // Seven white pawns leave the white set one short, while the black one is full. One side can
    // thus be claimed at once and the other only after the box is opened.
    setBoard(game, 7);
    setItems(game, {{"chess_box", 1}});
  });
  openSummonChess(game);
  EXPECT_EQ(game.TextOf("txtQuanLeft"), "16/16");
  EXPECT_EQ(summonChess()->StatusBlack(), Enums::StatusReceive::Claim);
  EXPECT_EQ(summonChess()->StatusWhite(), Enums::StatusReceive::None);
  EXPECT_FALSE(game.IsShown("transPopupReset"));
  game.Wait(500ms);
  game.TourPicture("summon_chess_board");

  game.Tap("transLeft");
  game.Settle();
  EXPECT_EQ(summonChess()->StatusBlack(), Enums::StatusReceive::Done);
  // The second tap falls on a set that is already claimed. The request count of 1 shows that only
  // the first tap was sent.
  game.Tap("transLeft");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_BONUS_SUMMON_CHESS_16), 1) << "a claimed set asks nothing";

  // The last piece completes the white set at once, and reaches the top milestone.
  game.Tap("btnOneTurn");
  waitForReveal(game);
  game.Tap("btnPanelClose");
  // With 31 pieces on the board only a white pawn still fits, so the result does not depend on the
  // draw.
  EXPECT_EQ(summonChess()->TotalChessMan(), 32);
  EXPECT_EQ(summonChess()->StatusWhite(), Enums::StatusReceive::Claim);
  game.Tap("transRight");
  game.Settle();
  // The reset popup needs both sets and the milestones claimed, so the test claims each milestone
  // that is open. Status is read again after the answer has settled, on the same item.
  for (const Ref<MilestoneItem>& item : summonChess()->Track().Items()) {
    if (item->Status != Enums::StatusReceive::Claim) continue;
    game.Tap(item);
    game.Settle();
    EXPECT_EQ(item->Status, Enums::StatusReceive::Done);
  }
  EXPECT_TRUE(game.IsShown("transPopupReset")) << "all is claimed on a full board";
  game.TourPicture("summon_chess_reset");
  game.ExpectStockMatchesServer();

  game.Tap("btnReset");
  game.Settle();
  EXPECT_FALSE(game.IsShown("transPopupReset"));
  EXPECT_EQ(summonChess()->TotalChessMan(), 0);
  EXPECT_EQ(game.TextOf("txtQuanLeft"), "0/16");
  game.Back();
  openSummonChess(game);
  // The reset board was reached on the client first. Opening the screen again loads the server's
  // board, which must be empty too.
  EXPECT_EQ(summonChess()->TotalChessMan(), 0) << "the server's board is the client's";
}

TEST(SummonChess, ShortStockSendsNothingAndARefusalChangesNothing) {
  // 100 gems do not cover the 720 for ten boxes, and there are no boxes to use instead, so the
  // client refuses without a request.
  Game game(Account::Veteran, [](Game& game) { setItems(game, {{"gem", 100}, {"chess_box", 0}}); });
  openSummonChess(game);
  game.Tap("btnTenTurnGem");
  EXPECT_EQ(game.LastBubble(), "You do not have enough gems.");
  EXPECT_EQ(game.Requests().Count(UrlConstant::OPEN_SUMMON_CHESS_BOX), 0);

  game.Network().Refuse(UrlConstant::OPEN_SUMMON_CHESS_BOX);
  game.Tap("btnOneTurnGem");
  game.Settle();
  EXPECT_FALSE(game.IsShown("transPanelShowGift"));
  // The count is compared with the starting 100, so a client that took the price at the tap and
  // kept it after the refusal would fail here.
  EXPECT_EQ(UserInfo::Gem, 100);
  EXPECT_EQ(summonChess()->TotalChessMan(), 0);
  game.ExpectStockMatchesServer();
}

// The board's counts are the answer's: a set that no count can sum refuses the answer, as a broken one is refused.
TEST(SummonChess, ABoardThatNoCountCanSumRefusesTheAnswer) {
  Game game;
  game.Network().Edit(UrlConstant::GET_DATA_SUMMON_CHESS, [](const JsonMap& answer) {
    const JsonMap board = answer.GetDictionary("data").GetDictionary("chess_man");
    // Each count alone still fits an int, but their sum does not. The white pawns are taken first,
    // so it is the rooks that go beyond the width, and the report must name them.
    for (const char* kind : {"pawn_white", "rook_white"}) board.Set(kind, std::numeric_limits<int>::max());
  });
  // Taps and settles by hand, since openSummonChess would wait for a button of the screen and this
  // load is expected to end in an alert.
  game.Tap("ButtonChessMaster");
  game.Settle();
  // The refusal shows twice: the reason goes to the server as an error report, and the player gets
  // an alert.
  const std::string report = game.Requests().Last(UrlConstant::TRACE_ERROR_LOG).GetString("data");
  EXPECT_NE(report.find("rook_white beyond its width"), std::string::npos) << report;
  EXPECT_FALSE(game.AlertText().empty());
}

// The sandbox alone: the boxes' gifts and pieces follow the weights that it sends, and a board never overflows.
TEST(SummonChessSandbox, DrawsFollowTheWeightsItSends) {
  SandboxProcess sandbox(sandbox::AccountKind::Veteran, 5);
  SandboxCaller caller(sandbox);
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("gem", 10'000'000); });
  caller.LogIn();
  const JsonMap table = caller.Get(UrlConstant::GET_DATA_SUMMON_CHESS).GetDictionary("data");
  std::map<std::string, int> gifts;
  constexpr int kRounds = 60;
  for (int round = 0; round < kRounds; ++round) {
    if (round % 3 == 0) {
      // Each new board starts over, so that the pieces' draws are seen on a board with room for all kinds.
      sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("features").Remove("summon_chess"); });
    }
    const JsonMap answer = caller.Signed(UrlConstant::OPEN_SUMMON_CHESS_BOX, {{"quantity", 10}, {"type_box", "gem"}});
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    const JsonMap data = answer.GetDictionary("data");
    // The whole gift is the key here, amount included, so two entries that give different amounts
    // of one item are counted apart.
    for (const JsonMap& gift : data.GetList("gift_return").Maps()) ++gifts[gift.ToJson()];
    int total = 0;
    for (const JsonMap& piece : table.GetList("pieces").Maps()) {
      const int count = data.GetDictionary("chess_man").GetInt(piece.GetString("kind")).Value();
      // No kind may pass its own maximum, and the kinds together must give the total that the
      // answer states.
      EXPECT_LE(count, piece.GetInt("max"));
      total += count;
    }
    EXPECT_EQ(total, data.GetInt("total_chess_man"));
  }
  double weightTotal = 0;
  for (const JsonMap& entry : table.GetList("box").Maps()) weightTotal += entry.GetDouble("percent");
  for (const JsonMap& entry : table.GetList("box").Maps()) {
    // 60 rounds of ten are 600 boxes, shared out by weight. An entry with 20 of 100 is expected
    // 120 times.
    const double expected = entry.GetDouble("percent") / weightTotal * kRounds * 10;
    EXPECT_NEAR(gifts[entry.GetDictionary("gift").ToJson()], expected, 4 * std::sqrt(expected) + 1);
  }

  EXPECT_EQ(table.GetInt("chess_box_fee_10"), 720);
  EXPECT_NE(
      caller.Signed(UrlConstant::OPEN_SUMMON_CHESS_BOX, {{"quantity", 1}, {"type_box", "chess_box"}}).GetInt("code"), 1)
      << "no boxes";
  // The last new board was begun in round 57, so rounds 57 to 59 have left 30 pieces on it. That
  // is too few for a reset, and also for the milestone of 32 below.
  EXPECT_NE(caller.Signed(UrlConstant::RESET_SUMMON_CHESS, {}).GetInt("code"), 1) << "the board is not done";
  EXPECT_NE(caller.Signed(UrlConstant::RECEIVE_BONUS_SUMMON_CHESS, {{"id", 32}}).GetInt("code"), 1)
      << "a milestone not reached";
}

Ref<EventTreasureHuntingController> treasureHunting() { return router().TreasureHunting.Get(); }

void openTreasureHunting(Game& game) {
  game.Tap("ButtonTreasureHunting");
  // Waits for the router to report the screen open and not for a button of the layout, then gives
  // it half a second more before the test looks at it.
  game.WaitUntil([] { return router().TreasureHunting.IsOpen(); });
  game.Wait(500ms);
}

// A reset that is not allowed shows as a button that cannot be pressed, so the test asks whether
// it is interactable and not whether it is shown.
bool canReset(Game& game) { return game.Get("btnReset")->Get<Button>()->Interactable(); }

// The card is a zero-based place in Cards(), while the server's ids start at 1: flip(game, 3)
// turns the card with id 4. The answer has to settle before the wait on IsTurning, which could
// otherwise pass before the card has begun to turn.
void flip(Game& game, int card) {
  game.Tap(treasureHunting()->Cards()[card]);
  game.Settle();
  game.WaitUntil([] { return !treasureHunting()->IsTurning(); });
}

/// A board whose piece boxes lie under the first four cards, `found` of them turned already.
void boardWithBoxes(Game& game, int found, JsonMap extra = JsonMap::New()) {
  game.Sandbox().PatchAccount([found, extra](const JsonMap& account) {
    const JsonList cards = JsonList::New();
    for (int card = 0; card < 16; ++card) {
      // Cards 0 to 3 hide piece_box_1 to piece_box_4 and the other twelve hide gold. With found at
      // 3 the first three are face up, and flipping card 3 finds the last box.
      const JsonMap hidden = card < 4 ? JsonMap{{"piece_box_" + std::to_string(card + 1), 1}} : JsonMap{{"gold", 1000}};
      cards.Add(JsonMap{{"id", card + 1}, {"hidden", hidden}, {"flipped", card < found}});
    }
    const JsonMap state{{"cards", cards}, {"box_status", "none"}, {"total_flip", found}};
    // Applied last, so an extra may replace what was set above, such as total_flip, as well as add
    // keys of its own.
    for (const auto& [key, value] : extra) state.Set(key, value);
    account.GetDictionary("features").Set("treasure_hunting", state);
  });
}

TEST(Tour, TreasureHunting) {
  Game game;
  openTreasureHunting(game);
  EXPECT_EQ(game.TextOf("txtTurnMove"), "Flips: 3");
  EXPECT_TRUE(game.IsShown("turnMoveFree"));
  EXPECT_FALSE(canReset(game)) << "a fresh board has nothing to reset";
  game.TourPicture("treasure_hunting");

  const int gems = UserInfo::Gem.Value();
  // These three use up the free flips, so the gem count is still the same afterwards. The fourth,
  // below, is the first to cost 20.
  for (int card = 0; card < 3; ++card) flip(game, card);
  EXPECT_TRUE(treasureHunting()->Cards()[0]->FaceUp);
  EXPECT_TRUE(canReset(game));
  EXPECT_EQ(game.TextOf("txtTurnMove"), "Flips: 1");
  EXPECT_TRUE(game.IsShown("turnMoveFee")) << "the free flips are used up";
  EXPECT_EQ(UserInfo::Gem, gems);
  flip(game, 3);
  EXPECT_EQ(UserInfo::Gem, gems - 20);
  // Each accepted flip counts one point, free or paid.
  EXPECT_EQ(treasureHunting()->TotalPoint(), 4);
  game.Wait(1s);
  game.TourPicture("treasure_hunting_flipped");
  game.ExpectStockMatchesServer();

  flip(game, 0);
  // The client does not stop a tap on a face-up card: four accepted flips and this refused one
  // make five requests. Neither gems nor points may change for it.
  EXPECT_EQ(game.Requests().Count(UrlConstant::FLIP_TREASURE_HUNTING), 5) << "the server decides on a face-up card";
  EXPECT_EQ(UserInfo::Gem, gems - 20) << "and refuses it";
  game.Back();
  openTreasureHunting(game);
  EXPECT_EQ(treasureHunting()->TotalPoint(), 4);
  EXPECT_TRUE(treasureHunting()->Cards()[3]->FaceUp) << "the board comes back as it was left";
}

TEST(TreasureHunting, TheFourthPieceBoxOpensTheChestAndANewBoardIsDealt) {
  // Three boxes are found in advance, so the fourth card alone completes the set and brings up the
  // chest.
  Game game(Account::Veteran, [](Game& game) { boardWithBoxes(game, 3); });
  openTreasureHunting(game);
  EXPECT_EQ(treasureHunting()->CountPieceBox(), 3) << "the boxes already found count";
  EXPECT_FALSE(game.IsShown("pannelGiftChest"));
  flip(game, 3);
  game.Wait(1500ms);
  EXPECT_TRUE(game.IsShown("pannelGiftChest"));
  EXPECT_FALSE(game.IsShown("pannelGiftChest/Panel/btnClose")) << "the chest must be opened first";
  game.Tap("btnChest");
  game.WaitUntil([] { return treasureHunting()->IsShowDone(); });
  game.Wait(500ms);
  game.TourPicture("treasure_hunting_chest");
  game.Tap("pannelGiftChest/Panel/btnClose");
  EXPECT_FALSE(game.IsShown("pannelGiftChest"));
  game.ExpectStockMatchesServer();

  game.Tap("btnReset");
  EXPECT_EQ(game.AlertText(), "Deal a new board? The cards you have turned are put back.");
  game.CancelAlert();
  // The reset was only just cancelled, so it is the opening of the chest that has brought the
  // count of boxes back to 0.
  EXPECT_EQ(treasureHunting()->CountPieceBox(), 0);
  game.Tap("btnReset");
  game.ConfirmAlert();
  game.Settle();
  game.Wait(1s);
  for (const Ref<EventTreasureHuntingBrick>& card : treasureHunting()->Cards()) EXPECT_FALSE(card->FaceUp);
  EXPECT_FALSE(canReset(game));
  game.Back();
  openTreasureHunting(game);
  // The first loop looked at the client's cards after the reset, this one at the board that the
  // server sends when the screen opens again.
  for (const Ref<EventTreasureHuntingBrick>& card : treasureHunting()->Cards()) EXPECT_FALSE(card->FaceUp);
}

TEST(TreasureHunting, AChestRevealCutShortStillPays) {
  // All four boxes are turned and the chest is earned but not opened, as when a player left before
  // tapping it.
  Game game(Account::Veteran, [](Game& game) { boardWithBoxes(game, 4, JsonMap{{"box_status", "claim"}}); });
  openTreasureHunting(game);
  EXPECT_TRUE(game.IsShown("pannelGiftChest")) << "a chest earned earlier waits to be opened";
  game.Tap("btnChest");
  game.Settle();
  game.Wait(300ms);
  // Unlike the other screens, this one lets the back key close it during the reveal. The chest's
  // prizes must be in the stock all the same.
  game.Back();
  EXPECT_FALSE(router().TreasureHunting.IsOpen());
  game.ExpectStockMatchesServer();
  openTreasureHunting(game);
  // The server has the chest as opened, so the panel does not come up again, and the new screen
  // starts with its reveal flag clear.
  EXPECT_FALSE(game.IsShown("pannelGiftChest"));
  EXPECT_FALSE(treasureHunting()->IsShowDone());
}

TEST(TreasureHunting, MilestonesStartOverAThousandFlipsLower) {
  Game game(Account::Veteran, [](Game& game) {
    boardWithBoxes(game, 0,
                   JsonMap{{"total_flip", 1020}, {"claimed", JsonMap{{"5", true}, {"15", true}, {"40", true}}}});
  });
  openTreasureHunting(game);
  const std::vector<Ref<MilestoneItem>>& items = treasureHunting()->Track().Items();
  ASSERT_EQ(items[3]->Status, Enums::StatusReceive::Claim);
  game.Tap(items[3]);
  game.Settle();
  // Claiming the top milestone takes 1000 flips off: 1020 becomes 20. The lower marks are cleared
  // with it, so 5 and 15 can be claimed anew at 20 points, while 40 and 1000 are out of reach
  // again.
  EXPECT_EQ(treasureHunting()->TotalPoint(), 20);
  const std::vector<Enums::StatusReceive> expected{Enums::StatusReceive::Claim, Enums::StatusReceive::Claim,
                                                   Enums::StatusReceive::None, Enums::StatusReceive::None};
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(items[k]->Status, expected[k]) << "milestone " << k;
  game.Wait(1s);
  EXPECT_EQ(game.TextOf("txtProgress"), "20/1000");
  game.ExpectStockMatchesServer();
  game.Back();
  openTreasureHunting(game);
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(items[k]->Status, expected[k]) << "the server agrees";
}

// The seconds to the next day as the answer gives them; a garbled answer's, anywhere below 0, end as 0 does.
class FreeFlipsAfter : public testing::TestWithParam<int> {};

TEST_P(FreeFlipsAfter, ComeBackWhenTheDayEnds) {
  Game game(Account::Veteran, [](Game& game) {
    // 10 gems are below the 20 that a paid flip costs, so while the free flips are gone the client
    // refuses the tap without a request.
    setItems(game, {{"gem", 10}});
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      // All three free flips of the day are marked as used, so the screen opens on the paid state.
      SetPeriodRecord(account, "treasure_hunting_day", JsonMap{{"free_used", 3}});
    });
  });
  game.Network().Edit(UrlConstant::GET_DATA_TREASURE_HUNTING,
                      [](const JsonMap& answer) { answer.GetDictionary("data").Set("next_day", GetParam()); });
  openTreasureHunting(game);
  EXPECT_TRUE(game.IsShown("turnMoveFee"));
  game.Tap(treasureHunting()->Cards()[0]);
  EXPECT_EQ(game.LastBubble(), "You do not have enough gems.");
  EXPECT_EQ(game.Requests().Count(UrlConstant::FLIP_TREASURE_HUNTING), 0);
  // Long enough for the countdown of 3 seconds to end. The free flips then come back by the
  // client's own clock.
  game.Wait(3s);
  EXPECT_EQ(treasureHunting()->TurnFree(), 3) << "without asking the server";
  EXPECT_EQ(game.TextOf("txtTurnMove"), "Flips: 3");
  EXPECT_TRUE(game.IsShown("turnMoveFree"));
}

// One plain countdown, and the lowest int as the worst garbled value: counting down from it by
// even one would overflow.
INSTANTIATE_TEST_SUITE_P(TreasureHunting, FreeFlipsAfter, testing::Values(3, std::numeric_limits<int>::min()));

TEST(TreasureHunting, AFlipCountThatCannotGrowRefusesTheAnswer) {
  Game game;
  game.Network().Edit(UrlConstant::GET_DATA_TREASURE_HUNTING, [](const JsonMap& answer) {
    // The screen accepts this count on loading, as it still fits. Only the flip, which would add
    // one to it, goes beyond what an int holds.
    answer.GetDictionary("data").Set("total_flip", std::numeric_limits<int>::max());
  });
  openTreasureHunting(game);
  flip(game, 0);
  // The count stays where it was and does not wrap round to a negative number; the player sees the
  // general connection error.
  EXPECT_EQ(treasureHunting()->TotalPoint(), std::numeric_limits<int>::max());
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
}

// The sandbox alone: the cards follow the weights that it sends, each board hides four piece boxes, and the chest
// opens once they are found.
TEST(TreasureHuntingSandbox, DrawsFollowTheWeightsItSends) {
  SandboxProcess sandbox(sandbox::AccountKind::Veteran, 3);
  SandboxCaller caller(sandbox);
  // 30 boards of 16 paid flips are 480, or 9,600 gems at 20 each, so no flip is refused for its
  // price.
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("gem", 1'000'000); });
  caller.LogIn();
  const JsonMap info = caller.Get(UrlConstant::GET_DATA_TREASURE_HUNTING).GetDictionary("data");
  std::map<std::string, int> seen;
  constexpr int kBoards = 30;
  for (int board = 0; board < kBoards; ++board) {
    int boxes = 0;
    for (int card = 1; card <= 16; ++card) {
      const JsonMap answer = caller.Signed(UrlConstant::FLIP_TREASURE_HUNTING, {{"type", "gem"}, {"id", card}});
      ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
      const JsonMap gift = answer.GetDictionary("data").GetDictionary("gift");
      // The piece boxes are dealt to each board in a fixed number and not by weight, so they are
      // kept out of the counts that are compared with the weights.
      if (gift.FirstKey().starts_with("piece_box_")) {
        ++boxes;
      } else {
        ++seen[gift.ToJson()];
      }
    }
    EXPECT_EQ(boxes, 4);
    // All sixteen cards are turned by now, so the four boxes are found. The chest and the repeated
    // flip have to be tried before the reset, which deals a new board.
    EXPECT_EQ(caller.Signed(UrlConstant::OPEN_CHEST_TREASURE_HUNTING, {}).GetInt("code"), 1);
    EXPECT_NE(caller.Signed(UrlConstant::OPEN_CHEST_TREASURE_HUNTING, {}).GetInt("code"), 1) << "one chest a board";
    EXPECT_NE(caller.Signed(UrlConstant::FLIP_TREASURE_HUNTING, {{"type", "gem"}, {"id", 1}}).GetInt("code"), 1)
        << "a card turns once";
    ASSERT_EQ(caller.Signed(UrlConstant::RESET_TREASURE_HUNTING, {}).GetInt("code"), 1);
  }
  double total = 0;
  for (const JsonMap& entry : info.GetList("card_weights").Maps()) total += entry.GetDouble("percent");
  for (const JsonMap& entry : info.GetList("card_weights").Maps()) {
    // 16 cards less the 4 boxes leave 12 weighted cards a board, 360 in all. A weight of 10 in 100
    // means 36 of them.
    const double expected = entry.GetDouble("percent") / total * kBoards * 12;
    EXPECT_NEAR(seen[entry.GetDictionary("gift").ToJson()], expected, 4 * std::sqrt(expected) + 1);
  }
  // The last pass of the loop ended with a reset, so the board is fresh and a second reset has
  // nothing to put back.
  EXPECT_NE(caller.Signed(UrlConstant::RESET_TREASURE_HUNTING, {}).GetInt("code"), 1) << "nothing turned yet";
  // The flips add up across boards, so after 480 of them the checkpoint of 5 is long reached. It
  // can still be claimed only once.
  EXPECT_EQ(caller.Signed(UrlConstant::RECEIVE_BONUS_TREASURE_HUNTING, {{"checkpoint", 5}}).GetInt("code"), 1);
  EXPECT_NE(caller.Signed(UrlConstant::RECEIVE_BONUS_TREASURE_HUNTING, {{"checkpoint", 5}}).GetInt("code"), 1)
      << "claimed already";
}

Ref<EventYoloController> yolo() { return router().EventYolo.Get(); }

void openYolo(Game& game) {
  game.Tap("ButtonYolo");
  game.WaitUntil([] { return router().EventYolo.IsOpen(); });
  game.Wait(500ms);
}

void spinYolo(Game& game) {
  game.Tap("btnSpin");
  // IsSpin stays true while the light runs, which takes longer than the answer itself, so the wait
  // is on the flag and not on the request.
  game.WaitUntil([] { return !yolo()->IsSpin(); }, 60s);
  game.Wait(500ms);
}

/// An event's end too far off for the countdown, as an answer may carry, still counts down from the greatest it holds.
TEST(Yolo, AnEndTooFarOffForTheCountdownStillShowsIt) {
  Game game;
  // Changed in the event data before the screen opens, as the countdown is made from it then.
  router().GetDataEventByKey("yolo").Set("end_date", std::numeric_limits<int64_t>::max());
  openYolo(game);
  EXPECT_TRUE(game.IsShown("txtTimeEvent"));
  EXPECT_EQ(game.TextOf("txtTimeEvent"),
            Localised("ends_in", GameUtilities::ConverSecondToDays(std::numeric_limits<int>::max())));
}

TEST(Tour, Yolo) {
  Game game;
  openYolo(game);
  EXPECT_EQ(game.TextOf("txtLimit"), "Limit: 0/5");
  EXPECT_EQ(game.TextOf("txtProgress"), "0/25");
  // The three wish slots take the first three wishes, in slot order.
  EXPECT_EQ(yolo()->Choices().GetInt("1"), 1);
  EXPECT_EQ(yolo()->Choices().GetInt("5"), 2);
  EXPECT_EQ(yolo()->Choices().GetInt("9"), 3);
  EXPECT_EQ(yolo()->Choices().Count(), 3) << "ordinary slots store nothing";
  game.TourPicture("yolo");

  // Slot 5 trades its wish for the sixth; the wish of slot 1 cannot be taken.
  game.Tap(yolo()->Slots()[4]->GetNode()->FindDeep("btnSelect"));
  EXPECT_TRUE(game.IsShown("transSelectGift"));
  const std::vector<Ref<YoloSelectGiftItem>>& wishes = yolo()->Wishes();
  // CurrentSelected is the number of the slot that holds the wish, and 0 when none does. Here slot
  // 1 holds the first wish and slot 5 the second.
  EXPECT_EQ(wishes[0]->CurrentSelected, 1);
  EXPECT_EQ(wishes[1]->CurrentSelected, 5);
  game.Tap(wishes[0]);
  EXPECT_EQ(yolo()->Choices().GetInt("5"), 2) << "a wish held by another slot is refused";
  game.TapMiddle(wishes[5]);
  EXPECT_EQ(yolo()->Choices().GetInt("5"), 6) << "a tap on the wish's gift chooses it too";
  EXPECT_EQ(wishes[1]->CurrentSelected, 0) << "the slot's earlier wish is free again";
  game.TourPicture("yolo_wishes");
  game.Back();
  EXPECT_FALSE(game.IsShown("transSelectGift"));
  EXPECT_TRUE(router().EventYolo.IsOpen()) << "the back key closes the panel first";

  const int gems = UserInfo::Gem.Value();
  game.Tap("btnSpin");
  game.Wait(500ms);
  EXPECT_TRUE(yolo()->IsSpin());
  game.Back();
  // The back key and a slot's select button are both tried while the light runs, and neither may
  // have an effect.
  game.Tap(yolo()->Slots()[0]->GetNode()->FindDeep("btnSelect"));
  EXPECT_TRUE(router().EventYolo.IsOpen()) << "no closing while the light runs";
  EXPECT_FALSE(game.IsShown("transSelectGift")) << "and no wishes";
  game.WaitUntil([] { return !yolo()->IsSpin(); }, 60s);
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_EQ(game.TextOf("txtLimit"), "Limit: 1/5");
  const JsonMap sent = game.Requests().Last(UrlConstant::GET_GIFT_EVENT_YOLO);
  // The choices travel as JSON text inside the request, so they have to be parsed before slot 5
  // can be looked up.
  EXPECT_EQ(JsonValue::Parse(sent.GetString("choose")).AsMap().GetInt("5"), 6) << "the wishes go with it";
  game.ExpectStockMatchesServer();

  // One spin is done already, so these four bring the day to its limit of five.
  for (int spin = 1; spin < 5; ++spin) spinYolo(game);
  EXPECT_EQ(game.TextOf("txtLimit"), "Limit: 5/5");
  game.Tap("btnSpin");
  EXPECT_EQ(game.LastBubble(), "No spins left today. Come back tomorrow!");
  // The sixth tap is refused by the client's own count, so the requests stay at five.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_EVENT_YOLO), 5);
  const Ref<MilestoneItem> first = yolo()->Track().Items()[0];
  EXPECT_EQ(first->Status, Enums::StatusReceive::Claim);
  // The tap lands on the gift inside the milestone and not on the milestone itself, and must claim
  // it all the same.
  game.TapMiddle(first->GetNode()->GetInChildren<GeneralItem>());
  game.Settle();
  EXPECT_EQ(first->Status, Enums::StatusReceive::Done);
  game.ExpectStockMatchesServer();

  // The choices stay with this run of the event, and the server's count with the screen.
  game.Back();
  openYolo(game);
  EXPECT_EQ(yolo()->Choices().GetInt("5"), 6);
  EXPECT_EQ(yolo()->TotalTurn(), 5);
  EXPECT_EQ(yolo()->TurnCanSpin(), 0);
}

TEST(Yolo, AnUnknownSlotStopsOnTheFirstAndARefusalEndsTheSpin) {
  // 60 gems pay for one spin at 50 and leave 10. The refused spin must cost nothing, or the second
  // would not be possible; the third is then too dear.
  Game game(Account::Veteran, [](Game& game) { setItems(game, {{"gem", 60}}); });
  openYolo(game);
  game.Network().Refuse(UrlConstant::GET_GIFT_EVENT_YOLO);
  game.Tap("btnSpin");
  game.Settle();
  EXPECT_FALSE(yolo()->IsSpin());
  EXPECT_EQ(UserInfo::Gem, 60);

  game.Network().Edit(UrlConstant::GET_GIFT_EVENT_YOLO,
                      [](const JsonMap& answer) { answer.GetDictionary("data").Set("index", 99); });
  spinYolo(game);
  EXPECT_EQ(yolo()->HighlightAt(), 0);
  game.ExpectStockMatchesServer();
  game.Tap("btnSpin");
  EXPECT_EQ(game.LastBubble(), "You do not have enough gems.");
}

TEST(Yolo, CountsOfSpinsAtTheEndsOfTheirRangeShowWithoutOverflowing) {
  constexpr int kLeast = std::numeric_limits<int>::min();
  // The text shows the spins used, which is limit less turns left, and never less than 0. A limit
  // of 5 with -2147483648 turns left gives 5 + 2147483648 = 2147483653, more than an int holds, so
  // the subtraction has to be done in a wider type. The other two cases come to -2147483653 and 0,
  // and both show 0.
  const struct {
    int turn;
    int limit;
    const char* shown;
  } cases[] = {{kLeast, 5, "Limit: 2147483653/5"},
               {5, kLeast, "Limit: 0/-2147483648"},
               {kLeast, kLeast, "Limit: 0/-2147483648"}};
  Game game;
  for (const auto& test : cases) {
    game.Network().Edit(UrlConstant::GET_INFO_EVENT_YOLO, [&](const JsonMap& answer) {
      answer.GetDictionary("data").Set("turn", test.turn).Set("limit_day", test.limit);
    });
    openYolo(game);
    EXPECT_EQ(game.TextOf("txtLimit"), test.shown);
    game.Back();
    // The screen has to be closed before the next pass, since openYolo waits for it to be open and
    // would otherwise be content with the old one.
    game.WaitUntil([] { return !router().EventYolo.IsOpen(); });
  }
}

// The sandbox alone: its slots follow the weights that it sends, a wish slot pays the wish chosen for it, and the day's
// spins are limited.
TEST(YoloSandbox, DrawsFollowTheWeightsItSends) {
  SandboxProcess sandbox(sandbox::AccountKind::Veteran, 9);
  SandboxCaller caller(sandbox);
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("gem", 1'000'000); });
  caller.LogIn();
  const JsonMap info = caller.Get(UrlConstant::GET_INFO_EVENT_YOLO).GetDictionary("data");
  // Slots 1, 5 and 9 are given the wishes 4, 5 and 6. They must all differ, as the last check of
  // this test shows.
  const std::string choose = JsonMap{{"1", 4}, {"5", 5}, {"9", 6}}.ToJson();
  std::map<int, int> seen;
  constexpr int kSpins = 1000;
  for (int spin = 0; spin < kSpins; ++spin) {
    // A day allows five spins, so the day's record is removed before each fifth. The thousand
    // spins then run as two hundred days.
    if (spin % 5 == 0) {
      sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("periods").Remove("yolo_day"); });
    }
    const JsonMap answer = caller.Signed(UrlConstant::GET_GIFT_EVENT_YOLO, {{"choose", choose}});
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    const JsonMap data = answer.GetDictionary("data");
    ++seen[data.GetInt("index").Value()];
    if (data.GetInt("index") == 5) {
      // Slot 5 must pay the gift of the wish chosen for it. That wish is also number 5, so the 5
      // here is the wish's key in gift_choose and not the slot's.
      EXPECT_EQ(data.GetDictionary("gift").ToJson(), info.GetDictionary("gift_choose").GetDictionary("5").ToJson());
    }
  }
  double total = 0;
  for (const JsonMap& slot : info.GetList("random").Maps()) {
    // The weights are listed by id and the draws reported by index. Equal numbers allow the counts
    // below to be looked up by either.
    EXPECT_EQ(slot.GetInt("id"), slot.GetInt("index"));
    total += slot.GetDouble("percent");
  }
  for (const JsonMap& slot : info.GetList("random").Maps()) {
    const double expected = slot.GetDouble("percent") / total * kSpins;
    EXPECT_NEAR(seen[slot.GetInt("index").Value()], expected, 4 * std::sqrt(expected) + 1)
        << "slot " << slot.GetInt("index").Value();
  }
  // The record was last removed before spin 995, so spins 995 to 999 have used up the day's five.
  EXPECT_NE(caller.Signed(UrlConstant::GET_GIFT_EVENT_YOLO, {{"choose", choose}}).GetInt("code"), 1)
      << "the day's spins are used";
  // Removed once more, so that the refusal below comes from the wish given twice and not from the
  // day's limit.
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("periods").Remove("yolo_day"); });
  const std::string twice = JsonMap{{"1", 4}, {"5", 4}, {"9", 6}}.ToJson();
  EXPECT_NE(caller.Signed(UrlConstant::GET_GIFT_EVENT_YOLO, {{"choose", twice}}).GetInt("code"), 1)
      << "one wish for two slots";
}

Ref<EventSantaGiftController> diceBoard() { return router().SantaGift.Get(); }

void openDiceBoard(Game& game) {
  game.Tap("ButtonSantaGift");
  game.WaitUntil([] { return router().SantaGift.IsOpen(); });
  game.Wait(500ms);
}

void rollDice(Game& game) {
  game.Tap("btnRoll");
  // The answer has to arrive first, then the wait covers the whole run, which may take many steps
  // and so gets a long limit.
  game.Settle();
  game.WaitUntil([] { return !diceBoard()->IsRunning(); }, 120s);
}

TEST(Tour, SantaGift) {
  Game game;
  openDiceBoard(game);
  EXPECT_TRUE(diceBoard()->IsFree());
  EXPECT_TRUE(game.IsShown("transFreeBox"));
  EXPECT_EQ(diceBoard()->NodeUnderCharacter(), 0);
  game.TourPicture("santa_gift");

  game.Tap("btnRoll");
  game.Wait(500ms);
  EXPECT_TRUE(diceBoard()->IsRunning());
  EXPECT_EQ(game.Requests().Last(UrlConstant::ROLL_DICE_SANTA_GIFT).GetString("type"), "free");
  game.Back();
  EXPECT_TRUE(router().SantaGift.IsOpen()) << "no closing during a run";
  // The roll button is hidden for the length of the run, so no second roll can be started from the
  // screen.
  EXPECT_FALSE(game.IsShown("btnRoll"));
  game.WaitUntil([] { return !diceBoard()->IsRunning(); }, 120s);
  EXPECT_FALSE(diceBoard()->IsFree());
  EXPECT_FALSE(game.IsShown("transFreeBox"));
  game.TourPicture("santa_gift_run");
  game.ExpectStockMatchesServer();

  // Paid runs, until the character has met a frog, an angel and a devil; each ends where its last step does.
  std::set<std::string> met;
  int lastStep = 0;
  game.Network()
      .Edit(UrlConstant::ROLL_DICE_SANTA_GIFT,
            [&met, &lastStep](const JsonMap& answer) {
              const JsonList steps = answer.GetList("data");
              for (const JsonMap& step : steps.Maps()) met.insert(step.GetString("type"));
              lastStep = steps[steps.Count() - 1].AsMap().GetInt("step").Value();
            })
      .Always();
  // Four kinds are looked for: gift, frog, angel and devil. The loop ends as soon as all have been
  // met, or after twelve runs, in which case the comparison below names those that are missing.
  for (int runs = 0; runs < 12 && met.size() < 4; ++runs) {
    const int points = diceBoard()->TotalPoint();
    rollDice(game);
    EXPECT_EQ(game.Requests().Last(UrlConstant::ROLL_DICE_SANTA_GIFT).GetString("type"), "gem");
    EXPECT_GT(diceBoard()->TotalPoint(), points);
    // The character stays on the last node of the run and goes back only when the next one begins.
    EXPECT_EQ(diceBoard()->NodeUnderCharacter(), lastStep);
  }
  EXPECT_EQ(met, (std::set<std::string>{"angel", "devil", "frog", "gift"}));
  game.ExpectStockMatchesServer();

  // Claims whatever the runs have opened, which depends on the points drawn, so milestones that
  // are not open are passed over.
  for (const Ref<MilestoneItem>& item : diceBoard()->Track().Items()) {
    if (item->Status != Enums::StatusReceive::Claim) continue;
    game.Tap(item);
    game.Settle();
    EXPECT_NE(item->Status, Enums::StatusReceive::Claim);
  }
  game.ExpectStockMatchesServer();
  const int points = diceBoard()->TotalPoint();
  game.Back();
  openDiceBoard(game);
  EXPECT_EQ(diceBoard()->TotalPoint(), points) << "the server counts the same";
}

TEST(SantaGift, AFrogJumpsBackAndAnUnknownFaceEndsTheRun) {
  Game game;
  openDiceBoard(game);
  // The run is traced node by node: a throw of 3 leads to the frog on node 3, and the jump of -2
  // after it leads to the angel on node 1. The 9 is on no die, so the run ends there and the step
  // to node 10 is not taken.
  const JsonList run{JsonMap{{"jump", 3}, {"type", "frog"}, {"step", 3}},
                     JsonMap{{"jump", -2}, {"type", "angel"}, {"step", 1}},
                     JsonMap{{"jump", 9}, {"type", "gift"}, {"step", 10}, {"gift", JsonMap{{"gold", 1}}}}};
  game.Network().Replace(UrlConstant::ROLL_DICE_SANTA_GIFT, run);
  const int points = diceBoard()->TotalPoint();
  rollDice(game);
  EXPECT_EQ(diceBoard()->NodeUnderCharacter(), 1) << "three on, and the frog's two back";
  // Only the throw of 3 counts. Adding the frog's -2 would give 1, and adding the 9 would give 12
  // or more.
  EXPECT_EQ(diceBoard()->TotalPoint(), points + 3) << "a frog's jump is no throw";
  EXPECT_TRUE(game.IsShown("btnRoll")) << "a face that no die has ends the run";
  game.Back();
  EXPECT_FALSE(router().SantaGift.IsOpen());
}

// The sandbox alone: its die follows the weights that it sends, a run ends on the last node or a devil, frogs keep to
// the board, and every face counts.
TEST(SantaGiftSandbox, DrawsFollowTheWeightsItSends) {
  SandboxProcess sandbox(sandbox::AccountKind::Veteran, 13);
  SandboxCaller caller(sandbox);
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("gem", 1'000'000); });
  caller.LogIn();
  const JsonMap info = caller.Get(UrlConstant::GET_DATA_SANTA_GIFT).GetDictionary("data");
  const JsonMap nodes = info.GetDictionary("list_node");
  std::map<int, int> faces;
  // The server's points may already be above 0, so the count starts from them and must end on the
  // server's total.
  int throws = 0, points = info.GetInt("total_point").Value();
  for (int roll = 0; roll < 120; ++roll) {
    const JsonMap answer = caller.Signed(UrlConstant::ROLL_DICE_SANTA_GIFT, {{"type", "gem"}});
    ASSERT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    const JsonList steps = answer.GetList("data");
    ASSERT_GT(steps.Count(), 0);
    // Begins anew with each run, since the first step of a run is always a throw.
    bool afterFrog = false;
    for (const JsonMap& step : steps.Maps()) {
      EXPECT_GE(step.GetInt("step"), 1);
      EXPECT_LE(step.GetInt("step"), 36);
      EXPECT_EQ(step.GetString("type"),
                nodes.GetDictionary(std::to_string(step.GetInt("step").Value())).GetString("type"));
      // The step after a frog is the frog's own jump, not a throw, so its distance counts neither
      // as a face nor towards the points.
      if (!afterFrog) {
        ++faces[step.GetInt("jump").Value()];
        ++throws;
        points += step.GetInt("jump").Value();
      }
      afterFrog = step.GetString("type") == "frog";
    }
    const JsonMap last = steps[steps.Count() - 1].AsMap();
    // Node 36 is the last of the board. A run that stopped anywhere else without a devil would
    // have been cut short by the server.
    EXPECT_TRUE(last.GetInt("step") == 36 || last.GetString("type") == "devil") << last.ToJson();
  }
  for (const JsonMap& face : info.GetList("dice").Maps()) {
    // Each face is expected in one sixth of the throws: 600 throws give 100 for each, with 41
    // either way allowed.
    const double expected = throws / 6.0;
    EXPECT_NEAR(faces[face.GetInt("face").Value()], expected, 4 * std::sqrt(expected) + 1)
        << "face " << face.GetInt("face").Value();
  }
  // The map holds an entry for each distance seen as a throw and for each face looked up above, so
  // a seventh entry would be a throw that no face explains.
  EXPECT_EQ(faces.size(), 6u);
  EXPECT_EQ(caller.Get(UrlConstant::GET_DATA_SANTA_GIFT).GetDictionary("data").GetInt("total_point"), points);
  // The 120 paid rolls have left the free one untouched. It is granted once, and the second is
  // refused.
  EXPECT_EQ(caller.Signed(UrlConstant::ROLL_DICE_SANTA_GIFT, {{"type", "free"}}).GetInt("code"), 1);
  EXPECT_NE(caller.Signed(UrlConstant::ROLL_DICE_SANTA_GIFT, {{"type", "free"}}).GetInt("code"), 1) << "one a day";
}

}  // namespace
}  // namespace vorn
