// The guild's, the shops', the rewards' and the events' screens meet numbers from the server at the far ends of their
// range: season clocks and resets past an int's seconds, a mine's yield and capacity near the greatest int, a boss's
// hit points far beyond its full ones, a refresh due an int's seconds ago and a jump back by the greatest negative int.
// What they count with such a number stops at the end of its range.

#include <gtest/gtest.h>

#include <limits>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/utilities/formatting.h"
#include "events/minigames/event_santa_gift_controller.h"
#include "guild/guild_boss/guild_boss_controller.h"
#include "guild/land_war/land_war_controller.h"
#include "tests/guild/guild_test_support.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kSecondsPerYear = 365 * 24 * 3600;

// A club war 973 years ahead lies past an int's seconds: its countdown runs from the longest time that an int holds, as
// the town's does, and not from the 20 years that are left of its seconds once cut to 32 bits.
TEST(GuildHall, CountsDownToAClubWarFarAheadFromTheLongestTimeItCanHold) {
  Game game;
  game.WaitUntil([] { return GameStatic::START_TIME_CLUB_WAR > 0; }, 30s, "the season clocks");
  GameStatic::START_TIME_CLUB_WAR = GameStatic::NOW_TIME_CLUB_WAR + 973 * kSecondsPerYear;
  game.Tap("Guild");
  game.WaitFor("btnInfo");
  game.Settle();
  const std::string longest = GameUtilities::ConvertSecondToHHMMSS(std::numeric_limits<int>::max());
  const std::string hours = longest.substr(0, longest.find(':') + 1);
  EXPECT_TRUE(game.TextOf("txtTimerEndClubWar").starts_with(hours)) << game.TextOf("txtTimerEndClubWar");
}

// A mine's capacity is its hourly yield times the hours that it fills for, and the town's wait for a full mine is
// reckoned from the same product: with a yield near the greatest int, both stop at the end of an int's range.
TEST(LandWar, AMineWhoseYieldFillsPastAnIntIsShownAndWaitedFor) {
  constexpr int kNearlyAllAnInt = 1'000'000'000;
  Game game(Account::Veteran, [](Game& early) {
    early.Network().RewriteAll({.answer = [](const std::string& name, const JsonMap& envelope) {
      if (name != UrlConstant::CONFIG_LANDWAR) return;
      for (const JsonMap& level : envelope.GetDictionary("data").GetList("miners").Maps()) {
        level.Set("gold", kNearlyAllAnInt);
      }
    }});
  });
  game.Settle();
  ASSERT_GE(GameStatic::MINER_TIME_MAX, 2 * 3600) << "a product of two hours or more passes an int";
  game.Tap("Miner/Button");
  game.WaitFor("LandWarController/Controller/Search/btnFind");
  game.Settle();
  game.Wait(1s);
  ASSERT_TRUE(MainGameController::Instance().dev3Module->LandWar.Get());
  EXPECT_FALSE(game.IsShown("Miner1/goFull")) << "no mine holds an int's worth of gold";
  EXPECT_FALSE(game.IsShown("Miner1/goClaimable")) << "none holds an hour's yield";
}

// The wait for a mine to be seventy percent full is reckoned in seconds from its capacity: for a capacity near the
// greatest int it is longer than an int's seconds, and stops there rather than be cut from a double out of range.
TEST(LandWarRules, TheRedDotsWaitForAMineOfAFarCapacityStopsAtTheLongestTimeItCanHold) {
  const JsonList miners{JsonMap{{"capacity", 0}, {"capacity_max", std::numeric_limits<int>::max()}}};
  EXPECT_EQ(LandWarController::SecondsUntilNotify(JsonList{JsonMap{{"id", 1}, {"miner", miners}}}),
            std::numeric_limits<int>::max());
}

// A boss's hit points, as the server gives them, can be any multiple of its full ones: the share is then more percent
// than an int holds, and stops at its end rather than be cut from a double out of range.
TEST(GuildBossRules, AShareOfHitPointsBeyondAnIntsPercentStopsAtItsEnd) {
  EXPECT_EQ(GuildBossController::PercentOfHp(std::numeric_limits<int64_t>::max(), 1), std::numeric_limits<int>::max());
}

// The daily quests' reset a little more than 2^32 seconds ahead counts down from the longest time an int holds, not
// from the few seconds that are left of it once cut to 32 bits, after which the list would be asked for again.
TEST(DailyQuests, ACountdownToAResetPastAnIntsSecondsStartsFromTheLongestItCanHold) {
  Game game;
  game.Network().Edit(UrlConstant::QUEST_DAILY_INFO, [](const JsonMap& answer) {
    answer.GetDictionary("data").Set("time_reset", (int64_t{1} << 32) + 20);
  });
  MainGameController::Instance().GetDataQuestDaily({});
  game.Settle();
  game.Tap("Quest/Button");
  game.WaitFor("QuestDailyController/btnClose");
  game.Frames(3);
  const std::string longest = GameUtilities::ConvertSecondToHHMMSS(std::numeric_limits<int>::max());
  const std::string hours = longest.substr(0, longest.find(':') + 1);
  EXPECT_TRUE(game.TextOf("txtTimerRefresh").starts_with(hours)) << game.TextOf("txtTimerRefresh");
}

// A refresh that fell due an int's seconds ago brings back every ticket that can come, up to five: the periods that
// have passed are counted without negating the greatest negative int, and the tickets without passing an int's end.
TEST(Mall, ATicketRefreshDueAnIntsSecondsAgoFillsTheTickets) {
  Game game;
  game.Network().Edit(UrlConstant::GET_DATA_CASH_SHOP_MARKET, [](const JsonMap& answer) {
    answer.GetDictionary("data")
        .Set("time_reset", std::numeric_limits<int>::min())
        .Set("time_reset_config", 4)
        .Set("ticket_market_black", 3);
  });
  game.Tap("Shop/Button");
  game.WaitFor("MallShopLayout/togMarketDaily");
  game.Settle();
  game.Tap("MallShopLayout/togMarketDaily");
  game.Settle();
  game.Wait(2s);
  EXPECT_EQ(game.TextOf("txtButtonRefresh"), "Refresh(5)");
  EXPECT_FALSE(game.IsShown("goNextTicket")) << "nothing to wait for";
}

// A frog's jump back by the greatest negative int leaves the board at its first node, which ends the run there, rather
// than being taken for no jump at all.
TEST(SantaGift, AFrogsJumpBackByTheGreatestNegativeIntEndsTheRunAtTheFirstNode) {
  Game game;
  game.Tap("ButtonSantaGift");
  game.WaitUntil([] { return MainGameController::Instance().SantaGift.IsOpen(); });
  game.Wait(500ms);
  const JsonList run{JsonMap{{"jump", 3}, {"type", "frog"}, {"step", 3}},
                     JsonMap{{"jump", std::numeric_limits<int>::min()}, {"type", "angel"}, {"step", 0}}};
  game.Network().Replace(UrlConstant::ROLL_DICE_SANTA_GIFT, run);
  game.Tap("btnRoll");
  game.Settle();
  const Ref<EventSantaGiftController> board = MainGameController::Instance().SantaGift.Get();
  game.WaitUntil([&board] { return !board->IsRunning(); }, 120s);
  EXPECT_EQ(board->NodeUnderCharacter(), 0);
}

}  // namespace
}  // namespace vorn
