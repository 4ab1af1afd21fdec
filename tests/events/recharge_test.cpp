/*
 * Plays the recharge window, which holds ladders, accumulation events, the arena package, treasure
 * wheels and the growth fund as tabs. Tests open it from home, switch tabs by their toggles, then
 * fetch the tab's object with content to read statuses that the screen shows indirectly. Gold,
 * gems, level and VIP points are static player state, so tests note a value first and check the
 * difference. Claims are judged by three things together: the row's status, the tab's badge and
 * the stock compared with the server's. Layout tests measure screen rectangles instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "events/event_accummulate_helper.h"
#include "events/recharge/cash_shop_mature_fund.h"
#include "events/recharge/event_accumulate_pvp.h"
#include "events/recharge/event_accumulate_tab.h"
#include "events/recharge/event_hoard_recharge_global.h"
#include "events/recharge/event_recharge_controller.h"
#include "events/recharge/recharge_ladder_tab.h"
#include "events/recharge/treasure_wheel_controller.h"
#include "rewards/all_event_key.h"
#include "shop/store_purchase.h"
#include "tests/support/game.h"
#include "tests/support/wheel_sectors.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;
using Window = EventRechargeController;

MainGameController& router() { return MainGameController::Instance(); }
// Dereferences the router's reference, so the window must have been opened once before this is
// called. It still answers after closing, which tests use to check that it has left the tree.
Window& window() { return *router().EventRecharge.Get(); }

/// The veteran has recharged 400 gems this week, won 6 battles and reached the first rung of each accumulation event.
void openFromHome(Game& game) {
  game.Tap("ButtonEventAccumulate");
  game.WaitFor("EventRechargeLayout/transParentEvent");
  game.Settle();
}

// Goes through the real toggle, so it works only while the window is open and its tabs are not
// locked by a running wheel.
void openTab(Game& game, const char* toggle) {
  game.Tap(std::string("EventRechargeLayout/") + toggle);
  game.Settle();
}

// The search starts at the row's own node, so equal button names in other rows do not matter. The
// name may be a path such as "Free/btnFree".
Ref<Node> rowButton(const Ref<Component>& row, const char* button) { return row->GetNode()->Find(button); }

// The tab's index and the type must belong together, as the content is cast to the type given.
// Tests assert the result before use where an empty reference would crash them.
template <class Tab>
Ref<Tab> content(int tab) {
  return window().TabContent(tab).As<Tab>();
}

/// Every shown countdown stands inside its tab and clear of the tab's label.
void expectCountdownsUnderTheirLabels(Game& game) {
  const std::vector<Ref<Node>> countdowns = game.FindAll("txtTime");
  // Without a countdown the loop below would check nothing and still pass.
  ASSERT_FALSE(countdowns.empty());
  for (const Ref<Node>& countdown : countdowns) {
    const Ref<Node> tab = countdown->Parent();
    const Rect time = countdown->ScreenRect();
    const Rect label = tab->Find("Text")->ScreenRect();
    const float labelHeight = tab->Find("Text")->Get<Text>()->PreferredHeight();
    // A label's rectangle may be taller than its text, so a strip of the text's preferred height
    // is laid around its centre. With a label 60 high from y 0 and text 24 high, the strip runs
    // from 18 to 42, and a countdown at 0 to 16 is clear of it.
    const Rect glyphs{label.x, label.Center().y - labelHeight / 2, label.width, labelHeight};
    const Rect box = tab->ScreenRect();
    EXPECT_TRUE(time.x >= box.x && time.y >= box.y && time.x + time.width <= box.x + box.width &&
                time.y + time.height <= box.y + box.height)
        << tab->Name() << "'s countdown hangs out";
    EXPECT_TRUE(glyphs.Intersection(time).Empty()) << tab->Name() << "'s countdown runs into its label";
  }
}

TEST(Tour, EventRecharge) {
  Game game;
  openFromHome(game);
  EXPECT_EQ(window().CurTab(), Window::TAB_ACCUMULATE_PVP) << "the badged arena tab comes first";
  game.TourPicture("event_recharge");
  const Rect heads = game.Get("EventAccumulatePvpLayout/Tracks")->ScreenRect();
  const Rect list = game.Get("EventAccumulatePvpLayout/Viewport")->ScreenRect();
  // Screen y grows upwards, so the list's upper edge is y + height and the names must begin at or
  // above it. A negative gap would mean that they overlap the rows.
  const float gap = heads.y - (list.y + list.height);
  EXPECT_TRUE(gap >= 0 && gap < 40) << "the columns' names stand " << gap << " above their list";
  openTab(game, "toggAccumulateWheelCoin");
  game.TourPicture("event_recharge_accumulation");
  openTab(game, "toggRevolveWeekly");
  game.TourPicture("event_recharge_weekly");
  expectCountdownsUnderTheirLabels(game);
  openTab(game, "toggHoardRechargeGlobal");
  game.TourPicture("event_recharge_group");
  expectCountdownsUnderTheirLabels(game);
}

TEST(EventRecharge, ChoosesTheTabThatIsAskedForOrElseTheBadgedOne) {
  Game game;
  openFromHome(game);
  game.Back();
  // Pairs of the tab asked for and the tab that must open. 0 asks for none in particular and falls
  // to the badged one. The hoard limit and the second daily recharge are ladders inside the
  // recharge group, so asking for them opens the group's tab.
  const std::pair<int, int> cases[] = {
      {0, Window::TAB_ACCUMULATE_PVP},
      {Window::TAB_ACCUMULATE_RECHARGE_GEM, Window::TAB_ACCUMULATE_RECHARGE_GEM},
      {Window::TAB_HOARD_LIMIT, Window::TAB_HOARD_RECHARGE_GLOBAL},
      {Window::TAB_RECHARGE_DAILY_VER2, Window::TAB_HOARD_RECHARGE_GLOBAL},
      {Window::TAB_REVOLVE_WEEKLY, Window::TAB_REVOLVE_WEEKLY},
      {Window::TAB_ACCUMULATE_SUMMON, Window::TAB_ACCUMULATE_SUMMON},
  };
  for (const auto& [asked, shown] : cases) {
    router().ShowEventRecharge(asked, {});
    game.Settle();
    EXPECT_EQ(window().CurTab(), shown) << "asked for " << asked;
    EXPECT_TRUE(window().TabContent(shown)->ActiveInTree()) << "asked for " << asked;
    // Closing between the cases makes each request open the window anew, rather than switch a
    // window that is already showing.
    game.Back();
    game.Settle();
  }
}

TEST(EventRecharge, ClosingSwitchesTheHomeBadgeByTheTabsBadgesAndReShowKeepsTheTab) {
  Game game;
  openFromHome(game);
  openTab(game, "toggRevolveWeekly");
  // The callback runs when the shop is closed and brings the recharge window back. That way must
  // remember the weekly tab; an ordinary opening would choose the badged one, as the test above
  // shows for 0.
  router().ShowCashShop(
      2, [] { MainGameController::Instance().ReShowEventRecharge(); }, {}, false);
  game.Settle();
  game.Back();
  game.Settle();
  EXPECT_TRUE(window().ActiveInTree());
  EXPECT_EQ(window().CurTab(), Window::TAB_REVOLVE_WEEKLY) << "back on the tab shown before, not the badged one";
  game.Back();
  game.Settle();
  EXPECT_FALSE(window().ActiveInTree());
  EXPECT_TRUE(game.CanTap("ButtonEventAccumulate"));
}

TEST(EventRecharge, WeeklyRevolveClaimsAReachedRungAndARefusalChangesNothing) {
  Game game;
  openFromHome(game);
  openTab(game, "toggRevolveWeekly");
  const Ref<RechargeLadderTab> weekly = content<RechargeLadderTab>(Window::TAB_REVOLVE_WEEKLY);
  const Ref<RechargeLadderItem> first = weekly->GetEventItem(300);
  ASSERT_TRUE(first);
  // 400 recharged gems reach the rung of 300 but not that of 1000. The label shows the full count
  // over the rung, 400/300, without a cap.
  EXPECT_EQ(first->GetStatus(), Claim);
  EXPECT_EQ(weekly->GetEventItem(1000)->GetStatus(), None);
  EXPECT_EQ(game.TextOf(first->GetNode()->Find("txtProgress")), "400/300");
  EXPECT_TRUE(window().IsNotifyOn(Window::TAB_REVOLVE_WEEKLY));

  const int64_t gold = UserInfo::Gold.Value();
  // One request is refused, so the first tap must leave status and gold alone, and the same button
  // must work again for the second tap.
  game.Network().Refuse(UrlConstant::GET_GIFT_REVOLVE_WEEKLY).Times(1);
  game.Tap(rowButton(first, "btnReceive"));
  game.Settle();
  EXPECT_EQ(first->GetStatus(), Claim);
  EXPECT_EQ(UserInfo::Gold, gold);

  game.Tap(rowButton(first, "btnReceive"));
  game.Settle();
  EXPECT_EQ(first->GetStatus(), Done);
  EXPECT_EQ(UserInfo::Gold, gold + 50000);
  // 300 was the one claimable rung, so the badge has to go out in the window and in the event data
  // that the router keeps.
  EXPECT_FALSE(window().IsNotifyOn(Window::TAB_REVOLVE_WEEKLY));
  EXPECT_EQ(router().GetDataEventByKey(AllEventKey::REVOLVE_WEEKLY).GetInt("is_notify"), 0);
  game.Tap(rowButton(first, "btnReceive"));
  game.Settle();
  // The two requests are the refused one and the granted one; the third tap adds none.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_REVOLVE_WEEKLY), 2) << "a claimed rung sends nothing";
  game.ExpectStockMatchesServer();
}

// The answer comes after the window has closed: the tab keeps nothing of it that it cannot show, and asks again.
TEST(EventRecharge, ALadderWhoseAnswerComesAfterTheWindowClosedFillsWhenItOpensAgain) {
  Game game;
  openFromHome(game);
  game.Network().Delay(UrlConstant::INFO_REVOLVE_WEEKLY, 3).Times(1);
  // A bare tap instead of openTab, which would settle and perhaps let the answer in. The window
  // closes while the answer is still 3 seconds away, and the 4 second wait then lets it arrive at
  // a closed window.
  game.Tap("EventRechargeLayout/toggRevolveWeekly");
  router().HideEventRecharge();
  game.Wait(4s);
  openFromHome(game);
  openTab(game, "toggRevolveWeekly");
  const Ref<RechargeLadderItem> first = content<RechargeLadderTab>(Window::TAB_REVOLVE_WEEKLY)->GetEventItem(300);
  ASSERT_TRUE(first);
  EXPECT_EQ(game.TextOf(first->GetNode()->Find("txtProgress")), "400/300");
}

TEST(EventRecharge, RechargeGroupOpensItsPreferredEventAndEachClaimsOnItsOwn) {
  Game game;
  openFromHome(game);
  openTab(game, "toggHoardRechargeGlobal");
  const Ref<EventHoardRechargeControllerGlobal> group =
      content<EventHoardRechargeControllerGlobal>(Window::TAB_HOARD_RECHARGE_GLOBAL);
  EXPECT_EQ(group->CurTab(), EventHoardRechargeControllerGlobal::TAB_RECHARGE_DAILY_VER2);
  EXPECT_EQ(game.Requests().Count(UrlConstant::INFO_RECHARGE_DAILY_VER2), 1) << "its kept answer fills the layout";
  EXPECT_TRUE(window().IsNotifyOn(Window::TAB_HOARD_RECHARGE_GLOBAL));

  const int64_t gold = UserInfo::Gold.Value();
  // Layout gives the ladder of one inner tab of the group, whose indices are the group's own
  // constants and not those of the outer window.
  const Ref<RechargeLadderTab> daily = group->Layout(EventHoardRechargeControllerGlobal::TAB_RECHARGE_DAILY_VER2);
  game.Tap(rowButton(daily->GetEventItem(100), "btnReceive"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 30000);
  EXPECT_EQ(daily->GetEventItem(500)->GetStatus(), None);

  game.Tap("EventHoardRechargeGlobal/toggHoardLimit");
  game.Settle();
  const Ref<RechargeLadderTab> hoard = group->Layout(EventHoardRechargeControllerGlobal::TAB_HOARD_LIMIT);
  // The inner toggle must swap the ladders: the new one is in the tree and the old one is out of
  // it, though its object can still be read.
  ASSERT_TRUE(hoard && hoard->ActiveInTree());
  EXPECT_FALSE(daily->ActiveInTree());
  const int gems = UserInfo::Gem.Value();
  game.Tap(rowButton(hoard->GetEventItem(300), "btnReceive"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 60);
  EXPECT_EQ(hoard->GetEventItem(300)->GetStatus(), Done);
  game.ExpectStockMatchesServer();

  game.Tap("EventHoardRechargeGlobal/toggRechargeDaily");
  // Two rungs of the same ladder are tapped with one Settle after both, so the second claim does
  // not rely on the test waiting for the first.
  game.Tap(
      rowButton(group->Layout(EventHoardRechargeControllerGlobal::TAB_RECHARGE_DAILY)->GetEventItem(60), "btnReceive"));
  game.Tap(rowButton(group->Layout(EventHoardRechargeControllerGlobal::TAB_RECHARGE_DAILY)->GetEventItem(300),
                     "btnReceive"));
  game.Settle();
  game.Tap("EventHoardRechargeGlobal/toggHoardLimitVer2");
  game.Settle();
  // The outer badge stands for all the ladders of the group. It may go out only now, after the
  // claims of 100 in the second daily ladder, 300 in the hoard and both 60 and 300 in the first
  // daily one.
  EXPECT_FALSE(window().IsNotifyOn(Window::TAB_HOARD_RECHARGE_GLOBAL)) << "nothing is left to claim in the group";
  game.ExpectStockMatchesServer();
}

TEST(EventRecharge, EachLadderOfTheRechargeGroupHasItsOwnTitle) {
  using Group = EventHoardRechargeControllerGlobal;
  Game game;
  openFromHome(game);
  openTab(game, "toggHoardRechargeGlobal");
  const Ref<Group> group = content<Group>(Window::TAB_HOARD_RECHARGE_GLOBAL);
  // Tying toggle, index and title together catches both a title shared by two ladders and a toggle
  // that opens its neighbour.
  const std::tuple<const char*, int, const char*> kLadders[] = {
      {"toggRechargeDaily", Group::TAB_RECHARGE_DAILY, "Daily recharge"},
      {"toggRechargeDailyVer2", Group::TAB_RECHARGE_DAILY_VER2, "Daily recharge II"},
      {"toggHoardLimit", Group::TAB_HOARD_LIMIT, "Hoard limit"},
      {"toggHoardLimitVer2", Group::TAB_HOARD_LIMIT_VER2, "Hoard limit II"}};
  for (const auto& [toggle, tab, title] : kLadders) {
    game.Tap(std::string("EventHoardRechargeGlobal/") + toggle);
    game.Settle();
    EXPECT_EQ(game.TextOf(group->Layout(tab)->GetNode()), title);
  }
}

TEST(EventRecharge, GloryCountsWinsUnclampedAndNamesOneWin) {
  Game game;
  openFromHome(game);
  openTab(game, "toggAccumulateGlory");
  const Ref<RechargeLadderTab> glory = content<RechargeLadderTab>(Window::TAB_ACCUMULATE_GLORY);
  const Ref<RechargeLadderItem> one = glory->GetEventItem(1);
  EXPECT_EQ(game.TextOf(one->GetNode()->Find("txtTitle")), "Win 1 battle");
  EXPECT_EQ(game.TextOf(glory->GetEventItem(5)->GetNode()->Find("txtTitle")), "Win 5 battles");
  // The veteran's 6 wins stand over the rung of 1 as they are, not cut down to 1/1.
  EXPECT_EQ(game.TextOf(one->GetNode()->Find("txtProgress")), "6/1");
  // The rung of 5 is claimed before that of 1, so claims need not go in order, and the badge has
  // to look at all rungs rather than at the one just claimed.
  game.Tap(rowButton(glory->GetEventItem(5), "btnReceive"));
  game.Settle();
  EXPECT_EQ(glory->GetEventItem(5)->GetStatus(), Done);
  EXPECT_TRUE(window().IsNotifyOn(Window::TAB_ACCUMULATE_GLORY)) << "the first rung still waits";
  game.ExpectStockMatchesServer();
}

/// How far along its track, in canvas units, a milestone row's star stands and its fill reaches.
std::pair<float, float> rowBar(const Ref<EventAccumulateRow>& row) {
  const Ref<Node> star = row->GetNode()->FindDeep("transProgress");
  const Rect track = star->Parent()->ScreenRect();
  const Rect fill = star->Parent()->Find("Fill")->ScreenRect();
  // Canvas units per screen unit, which makes the result independent of the screen's size. If a
  // track 336 units long is drawn 168 wide, the factor is 2, and a star 55 along the screen stands
  // at 110 units.
  const float units = star->Parent()->Size().x / track.width;
  return {(star->ScreenRect().Center().x - track.x) * units, (fill.x + fill.width - track.x) * units};
}

TEST(EventRecharge, AMilestoneRowFillsItsTrackUpToItsStar) {
  Game game;
  openFromHome(game);
  for (const auto& [toggle, tab] : {std::pair{"toggAccumulateWheelCoin", Window::TAB_ACCUMULATE_WHEEL_COIN},
                                    {"toggAccumulateSummon", Window::TAB_ACCUMULATE_SUMMON},
                                    {"toggAccumulateRechargeGem", Window::TAB_ACCUMULATE_RECHARGE_GEM}}) {
    openTab(game, toggle);
    const std::vector<Ref<EventAccumulateRow>> rows =
        content<EventAccumulateTab>(tab)->GetNode()->GetAllInChildren<EventAccumulateRow>();
    // An empty list would skip the measurements below and pass for nothing.
    ASSERT_FALSE(rows.empty()) << toggle;
    for (const Ref<EventAccumulateRow>& row : rows) {
      const std::string label = game.TextOf(row->GetNode()->Find("txtProgress"));
      // Parsing stops at the slash, so "20/60" gives 20 points; the milestone itself comes from
      // the row's ID.
      const int points = std::stoi(label), mile = row->GetID();
      // The integer division cuts the share to a whole percentage before it is scaled to the
      // track's 336 units. For 20/60 that is 33 percent, so 110.88 units and not 112, which the
      // tolerance of 0.5 tells apart. At 20/20 it is the full 336.
      const float along = static_cast<float>(points * 100 / mile) / 100 * 336;
      const auto [star, fill] = rowBar(row);
      EXPECT_NEAR(star, along, 0.5f) << toggle << ", " << label;
      EXPECT_NEAR(fill, along, 0.5f) << toggle << ", " << label;
    }
  }
}

TEST(EventRecharge, TheStarOfAnUprightBarRidesOnItsTop) {
  Game game;
  openFromHome(game);
  for (const char* toggle : {"toggAccumulatePvp", "toggMatureFund"}) {
    openTab(game, toggle);
    const Rect bar = game.Get("transProgressBar")->ScreenRect();
    const Rect star = game.Get("transProgressPoint")->ScreenRect();
    // The bar must have a real height first, since on an almost empty one its top and bottom would
    // be too close to tell apart. The upper edge is y + height, as y grows upwards.
    EXPECT_GT(bar.height, 40) << toggle;
    EXPECT_NEAR(star.Center().y, bar.y + bar.height, 1) << toggle;
    EXPECT_NEAR(star.Center().x, bar.Center().x, 1) << toggle;
  }
}

TEST(EventRecharge, AccumulationTabClaimsFromTheTrackerAndShowsTheEndOnce) {
  Game game;
  openFromHome(game);
  openTab(game, "toggAccumulateWheelCoin");
  const Ref<EventAccumulateTab> coins = content<EventAccumulateTab>(Window::TAB_ACCUMULATE_WHEEL_COIN);
  const Ref<EventAccumulateRow> first = coins->VisibleRow(20);
  ASSERT_TRUE(first && coins->VisibleRow(150));
  // The same 20 points are measured against each milestone by itself: 20/20 can be claimed, 20/60
  // cannot.
  EXPECT_EQ(game.TextOf(first->GetNode()->Find("txtProgress")), "20/20");
  EXPECT_EQ(game.TextOf(coins->VisibleRow(60)->GetNode()->Find("txtProgress")), "20/60");
  const int gems = UserInfo::Gem.Value();
  game.Tap(rowButton(first, "btnReceive"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 50);
  EXPECT_EQ(first->GetStatus(), Done);
  // The row and the tracker hold the status separately, and the claim must reach both, or the row
  // would become claimable again when it is next filled from the tracker.
  EXPECT_EQ(EventAccummulateHelper::GetChallengeDataByID(AllEventKey::ACCUMULATE_WHEEL_COIN, 20).Status, Done);
  EXPECT_FALSE(window().IsNotifyOn(Window::TAB_ACCUMULATE_WHEEL_COIN));
  game.ExpectStockMatchesServer();

  openTab(game, "toggAccumulateSummon");
  // The tab is left before its event is made to end, so that coming back to it is what finds the
  // expiry. The request count is taken in between, to show that confirming the alert closes the
  // window and asks exactly once more.
  EventAccummulateHelper::AccummulateWheelCoin->TimeEnd = GameStatic::SERVER_TIME - 1;
  const int asked = game.Requests().Count(UrlConstant::GET_INFO_ACCUMULATE_GENERAL);
  openTab(game, "toggAccumulateWheelCoin");
  EXPECT_EQ(game.AlertText(), Localised("event_time_has_expired_press_close"));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_FALSE(window().ActiveInTree());
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_ACCUMULATE_GENERAL), asked + 1)
      << "the tracker loads the event again";
}

/// The veteran has 200 arena points: the milestones 50 and 150 are reached, 300 and 600 (which has no bonus) are not.
TEST(EventRecharge, ArenaPackageOpensTheBonusTrackBelowThePointsOnly) {
  Game game;
  openFromHome(game);
  const Ref<EventAccumulatePvp> arena = content<EventAccumulatePvp>(Window::TAB_ACCUMULATE_PVP);
  ASSERT_TRUE(arena);
  // The rows run from the highest milestone down: index 0 is 600, 1 is 300, 2 is 150 and 3 is 50.
  // The indices below depend on this order.
  const std::vector<Ref<EventAccumulatePvpItem>>& rows = arena->Items();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->GetID(), 600) << "the highest milestone on top";
  EXPECT_EQ(rows[2]->GetID(), 150);
  EXPECT_EQ(rows[2]->GetStatus(), Claim);
  EXPECT_EQ(rows[1]->GetStatus(), None);

  EXPECT_FALSE(game.IsShown(rowButton(rows[2], "Bonus/btnBonus"))) << "the bonus track is locked";
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap(rowButton(rows[2], "Free/btnFree"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 40000);
  // Free and bonus rewards have separate statuses. The free one of 150 is done here, and its bonus
  // still becomes claimable once the package is bought.
  EXPECT_EQ(rows[2]->GetStatus(), Done);

  const int vip = VipHelper::VipPoint;
  game.Tap("EventAccumulatePvpLayout/btnPayment");
  game.Settle();
  EXPECT_TRUE(arena->IsActivePackage());
  EXPECT_FALSE(game.IsShown("EventAccumulatePvpLayout/btnPayment"));
  EXPECT_EQ(VipHelper::VipPoint, vip + 300);
  // With 200 points the bonuses of 150 and 50 open and that of 300 does not. 600 has no bonus and
  // stays at None like an unreached one.
  for (const auto& [row, bonus] :
       std::vector<std::pair<int, Enums::StatusReceive>>{{0, None}, {1, None}, {2, Claim}, {3, Claim}}) {
    EXPECT_EQ(rows[row]->GetStatusBonus(), bonus) << "milestone " << rows[row]->GetID();
  }
  game.Tap(rowButton(rows[1], "Bonus/btnBonus"));
  EXPECT_EQ(game.AlertText(), Localised("not_eligible_to_receive")) << "300 is not reached";
  game.ConfirmAlert();
  const int gems = UserInfo::Gem.Value();
  // The three claims left are tapped without settling between them, and the gems are checked as
  // one sum. The free reward of 50 is among them because the badge would otherwise stay lit.
  game.Tap(rowButton(rows[3], "Bonus/btnBonus"));
  game.Tap(rowButton(rows[2], "Bonus/btnBonus"));
  game.Tap(rowButton(rows[3], "Free/btnFree"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 300);
  EXPECT_FALSE(window().IsNotifyOn(Window::TAB_ACCUMULATE_PVP)) << "nothing is left to claim";
  game.ExpectStockMatchesServer();
}

Ref<TreasureWheelController> openWheel(Game& game, const char* toggle, int tab) {
  openFromHome(game);
  openTab(game, toggle);
  return content<TreasureWheelController>(tab);
}

// Reads one toggle as a sample for the whole bar. It belongs to a tab that the wheel tests do not
// open, so its state comes from the lock and not from being selected.
bool tabsLive(Game& game) {
  return game.Get("EventRechargeLayout/toggAccumulateSummon")->Get<Toggle>()->Interactable();
}

/// The sector under the pointer: the wheel's turn less the pointer's, in whole sectors of 30 degrees.
int sectorUnderPointer(const TreasureWheelController& wheel) {
  // fmod keeps the sign of its first argument, so 3600 is added to keep a wheel turned backwards,
  // by up to ten turns, from giving a negative angle.
  const float relative = std::fmod(wheel.WheelAngle() - wheel.ArrowAngle() + 3600.f, 360.f);
  // Rounding takes the nearest sector, and the remainder folds a full turn back. 330 degrees gives
  // 11 and so sector 12, while 359 rounds to 12, wraps to 0 and gives sector 1.
  return static_cast<int>(std::lround(relative / 30)) % 12 + 1;
}

TEST(Tour, TreasureWheel) {
  Game game;
  const Ref<TreasureWheelController> wheel = openWheel(game, "toggTreasureWheelVer2", Window::TAB_TREASURE_WHEEL_VER2);
  game.TourPicture("treasure_wheel");
  game.Tap("TreasureWheelVer2Layout/btnTurnTen");
  game.Wait(6s);
  game.TourPicture("treasure_wheel_gifts");  // once all ten have flown in
}

TEST(TreasureWheel, EachSectorHoldsItsWholeGift) {
  // The edit is set up in the constructor's callback and not after it, so that it is in place
  // before the game starts to load. Always keeps it for later loads too.
  Game game(Account::Veteran, [](Game& game) {
    game.Network()
        .Edit(UrlConstant::INFO_TREASURE_WHEEL,
              [](const JsonMap& answer) {
                answer.GetDictionary("data")
                    .GetList("gift_turn")
                    .Maps()[0]
                    .Set("gift", JsonValue::Parse(R"({"gem": 50, "gold": 9000})"));
              })
        .Always();
  });
  openWheel(game, "toggTreasureWheel", Window::TAB_TREASURE_WHEEL);
  const Ref<Node> disc = game.Get("TreasureWheelLayout/Circle");
  // The first sector was given gems and gold in one gift, so it must carry two items and not just
  // the first.
  EXPECT_EQ(disc->Child(0)->GetAllInChildren<GeneralItem>().size(), 2u);
  ExpectGiftsInsideSectors(disc, disc->Children(), 40);
}

// The shop's way to another tab of the window passes the tabs' lock: the spin that it hides hands its gifts over.
TEST(TreasureWheel, ASpinHiddenByAnotherTabOpenedFromOutsideHandsItsGiftsOver) {
  Game game;
  const Ref<TreasureWheelController> wheel = openWheel(game, "toggTreasureWheel", Window::TAB_TREASURE_WHEEL);
  ASSERT_TRUE(wheel);
  game.Tap("TreasureWheelLayout/btnTurnOne");
  game.Frames(2);
  // The spin has to be under way before the other tab is opened, or the test would prove nothing
  // about a spin cut short.
  ASSERT_TRUE(wheel->IsStarted());
  router().ShowEventRecharge(Window::TAB_REVOLVE_WEEKLY, {});
  game.Settle();
  EXPECT_FALSE(wheel->IsStarted());
  // The comparison fails if the gifts of the spin cut short are lost on the client, or are added
  // twice.
  game.ExpectStockMatchesServer();
}

TEST(TreasureWheel, SpinsOnceAndTenTimesLockingTheWindowUntilTheWheelStops) {
  Game game;
  const Ref<TreasureWheelController> wheel = openWheel(game, "toggTreasureWheel", Window::TAB_TREASURE_WHEEL);
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->NumTurn(), 10);
  const int gems = UserInfo::Gem.Value();
  game.Tap("TreasureWheelLayout/btnTurnOne");
  game.Frames(2);
  // The price of 50 is gone two frames after the tap, long before the wheel stops.
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_TRUE(wheel->IsStarted());
  game.Back();
  EXPECT_EQ(game.LastBubble(), Localised("wheels_are_running"));
  EXPECT_TRUE(window().ActiveInTree()) << "closing waits for the wheel";
  EXPECT_FALSE(tabsLive(game)) << "every tab waits for the stop";
  game.Wait(5200ms);
  EXPECT_FALSE(wheel->IsStarted());
  EXPECT_FLOAT_EQ(wheel->WheelAngle(), wheel->FinalAngle()) << "it rests exactly on its target";
  EXPECT_TRUE(game.IsShown("EventRechargeLayout/transGiftPanel"));
  game.Settle();
  game.ExpectStockMatchesServer();
  // The gift panel of the first spin is confirmed before the next spin is started.
  game.Tap("EventRechargeLayout/btnConfirmPanelGift");

  game.Tap("TreasureWheelLayout/btnTurnTen");
  game.Wait(1300ms);
  EXPECT_TRUE(game.IsShown("EventRechargeLayout/transGiftPanel")) << "ten spins show their gifts at 1.2 s";
  EXPECT_TRUE(wheel->IsStarted());
  EXPECT_FALSE(tabsLive(game));
  // The gifts are on show from 1.2 seconds, but the lock follows the wheel and not the panel: the
  // tabs stay dead until it stops, within 5.3 seconds of the tap.
  game.Wait(4000ms);
  EXPECT_FALSE(wheel->IsStarted());
  EXPECT_TRUE(tabsLive(game));
  game.Settle();
  // 10 turns at the start, one single spin and one of ten make 21.
  EXPECT_EQ(wheel->NumTurn(), 21);
  game.ExpectStockMatchesServer();
}

TEST(TreasureWheel, StopsOnTheServersSectorAndASectorOutsideTheWheelTurnsNothingButHandsTheGiftOver) {
  Game game;
  const Ref<TreasureWheelController> wheel = openWheel(game, "toggTreasureWheel", Window::TAB_TREASURE_WHEEL);
  // Both ends of the wheel and a sector between them. Going from 12 to 1 also crosses the point
  // where the angle wraps.
  for (int sector : {12, 1, 7}) {
    game.Network().Edit(UrlConstant::GET_GIFT_TREASURE_WHEEL, [sector](const JsonMap& answer) {
      for (const JsonMap& spin : answer.GetDictionary("data").GetList("gift").Maps()) spin.Set("index", sector);
    });
    game.Tap("TreasureWheelLayout/btnTurnOne");
    game.Wait(5200ms);
    EXPECT_EQ(sectorUnderPointer(*wheel), sector);
    game.Tap("EventRechargeLayout/btnConfirmPanelGift");
  }
  // The wheel has 12 sectors, so 13 names none. There is no place to stop, and the gift panel must
  // appear within two frames instead of after a turn.
  game.Network().Edit(UrlConstant::GET_GIFT_TREASURE_WHEEL, [](const JsonMap& answer) {
    for (const JsonMap& spin : answer.GetDictionary("data").GetList("gift").Maps()) spin.Set("index", 13);
  });
  game.Tap("TreasureWheelLayout/btnTurnOne");
  game.Frames(2);
  EXPECT_FALSE(wheel->IsStarted());
  EXPECT_TRUE(game.IsShown("EventRechargeLayout/transGiftPanel"));
  game.Wait(500ms);
  game.ExpectStockMatchesServer();
}

TEST(TreasureWheel, ClaimsASpinBonusAndRefusesWhatIsUnaffordableOrRefused) {
  Game game;
  const Ref<TreasureWheelController> wheel = openWheel(game, "toggTreasureWheel", Window::TAB_TREASURE_WHEEL);
  // The first bonus asks for 10 turns, and the account starts with exactly 10, so it can be
  // claimed without spinning.
  const Ref<TreasureWheelBonusItem> first = wheel->Bonuses()[0];
  EXPECT_EQ(first->GetID(), 10);
  EXPECT_EQ(first->Status(), Claim);
  EXPECT_TRUE(window().IsNotifyOn(Window::TAB_TREASURE_WHEEL));
  const int gems = UserInfo::Gem.Value();
  game.TapMiddle(first->GetNode()->GetInChildren<GeneralItem>());
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 50) << "a tap on the gift of a claimable milestone claims it";
  EXPECT_EQ(first->Status(), Done);
  EXPECT_FALSE(window().IsNotifyOn(Window::TAB_TREASURE_WHEEL));
  EXPECT_EQ(router().GetDataEventByKey(AllEventKey::TREASURE_WHEEL).GetInt("is_notify"), 0);

  game.Network().Refuse(UrlConstant::GET_GIFT_TREASURE_WHEEL).Times(1);
  game.Tap("TreasureWheelLayout/btnTurnTen");
  game.Settle();
  EXPECT_FALSE(wheel->IsStarted());
  EXPECT_EQ(UserInfo::Gem, gems + 50) << "a refused spin charges nothing";

  // One gem short of the price of a single spin. From here on the client's count is the test's own
  // and no longer the server's, so the stock is not compared afterwards.
  UserInfo::Gem = 49;
  game.Tap("TreasureWheelLayout/btnTurnOne");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gem"));
  // The one request counted is the refused ten spins from above.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_TREASURE_WHEEL), 1) << "too few gems send nothing";
}

// Gives an empty reference for a level without a row. Callers use the result straight away, so
// they must ask for a level the fund has.
Ref<CashShopMatureFundRequired> fundRow(const CashShopMatureFund& fund, int level) {
  for (const Ref<CashShopMatureFundRequired>& row : fund.Rows()) {
    if (row->Level() == level) return row;
  }
  return {};
}

/// The fund's levels are 10 to 60 by fives; the lowest takes the last row.
TEST(GrowthFund, BuyingItOpensTheBonusBelowThePlayersLevelAndPaysItsGemsOnce) {
  Game game;
  openFromHome(game);
  openTab(game, "toggMatureFund");
  const Ref<CashShopMatureFund> fund = content<CashShopMatureFund>(Window::TAB_MATURE_FUND);
  ASSERT_TRUE(fund);
  game.TourPicture("growth_fund");
  EXPECT_EQ(fund->Rows().back()->Level(), 10);
  EXPECT_EQ(game.TextOf("CashShopMatureFund/btnPayment/txtPayment"), StorePurchase::PriceText("p10"));
  const int level = UserInfo::Level;
  const Ref<CashShopMatureFundRequired> reached = fundRow(*fund, 10);
  const Ref<CashShopMatureFundRequired> above = fundRow(*fund, 60);
  ASSERT_LT(level, 60);
  EXPECT_EQ(reached->GetStatus(), Claim);
  EXPECT_EQ(above->GetStatus(), None);

  // 12 lies between the rungs of 10 and 15, so the row of 15 is out of reach whatever level the
  // account has. The check must use the level at the moment of the tap. The real level is put back
  // before the claims that follow.
  UserInfo::Level = 12;
  game.Tap(fundRow(*fund, 15)->GetNode()->Find("Free/btnFree"));
  EXPECT_EQ(game.AlertText(), Localised("not_enough_level"));
  game.ConfirmAlert();
  UserInfo::Level = level;
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap(reached->GetNode()->Find("Free/btnFree"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 20000);
  EXPECT_EQ(reached->GetStatus(), Done);
  EXPECT_TRUE(game.IsShown(reached->GetNode()->Find("Free/transClaimedFree"))) << "a claimed reward says so";
  EXPECT_FALSE(game.IsShown(reached->GetNode()->Find("Bonus/transClaimedPackage")));

  game.Tap(reached->GetNode()->Find("Bonus/transLockPackage"));
  EXPECT_EQ(game.AlertText(), Localised("need_unlock_to_receive"));
  // The alert is cancelled, so that the purchase below comes from the payment button alone.
  game.CancelAlert();
  const int gems = UserInfo::Gem.Value();
  game.Tap("CashShopMatureFund/btnPayment");
  game.Settle();
  EXPECT_TRUE(fund->IsActivePackage());
  EXPECT_EQ(UserInfo::Gem, gems + 980 + 980) << "the first purchase brings its gems twice";
  EXPECT_EQ(reached->GetStatusBonus(), Claim);
  EXPECT_EQ(above->GetStatusBonus(), None);
  game.Tap(reached->GetNode()->Find("Bonus/btnPackage"));
  game.Settle();
  EXPECT_EQ(reached->GetStatusBonus(), Done);
  EXPECT_TRUE(game.IsShown(reached->GetNode()->Find("Bonus/transClaimedPackage")));
  // 1960 gems came with the purchase, 980 twice, and the bonus of level 10 adds another 100.
  EXPECT_EQ(UserInfo::Gem, gems + 1960 + 100);
  game.ExpectStockMatchesServer();
}

TEST(EventRecharge, ClaimsAndPurchasesOfAnEarlierRunAreThereAtTheNextStart) {
  Game game(Account::Veteran, Game::Until::NotStarted);
  // The callback is a whole run of its own, with its own way to the home screen, and the game is
  // started again after it. Whatever the second run shows must therefore have been kept outside
  // the first run's objects.
  game.PlayEarlierRun([&game] {
    game.RunToHome();
    openFromHome(game);
    openTab(game, "toggRevolveWeekly");
    game.Tap(rowButton(content<RechargeLadderTab>(Window::TAB_REVOLVE_WEEKLY)->GetEventItem(300), "btnReceive"));
    openTab(game, "toggMatureFund");
    game.Tap("CashShopMatureFund/btnPayment");
    // The purchase has to be finished before the earlier run ends. The claim needs no Settle of
    // its own, as opening the next tab settles it.
    game.Settle();
  });
  game.RunToHome();
  openFromHome(game);
  openTab(game, "toggRevolveWeekly");
  EXPECT_EQ(content<RechargeLadderTab>(Window::TAB_REVOLVE_WEEKLY)->GetEventItem(300)->GetStatus(), Done);
  openTab(game, "toggMatureFund");
  EXPECT_TRUE(content<CashShopMatureFund>(Window::TAB_MATURE_FUND)->IsActivePackage());
  EXPECT_FALSE(game.IsShown("CashShopMatureFund/btnPayment"));
  game.ExpectStockMatchesServer();
}

TEST(GrowthFund, ABarPastTheLastLevelOverflowsWhileItsMarkerStopsAtTheTop) {
  Game game;
  openFromHome(game);
  openTab(game, "toggMatureFund");
  const Ref<CashShopMatureFund> fund = content<CashShopMatureFund>(Window::TAB_MATURE_FUND);
  const int level = UserInfo::Level;
  // The 11 levels from 10 to 60 share 1200 units, counted from one step below the lowest, which is
  // 5, and shifted down by 20. Level 10 gives 5 / 55 * 1200 - 20, about 89, and level 60 gives
  // 1180.
  EXPECT_FLOAT_EQ(fund->BarHeight(), static_cast<float>(level - 5) / 55 * 1200 - 20);
  // Level 70 would put the bar at about 1398, and the marker stops at level 60's height of 1180.
  // Both heights are worked out anew from the player's level when asked for, so nothing needs
  // reopening.
  UserInfo::Level = 70;
  EXPECT_GT(fund->BarHeight(), 1180);
  EXPECT_FLOAT_EQ(fund->MarkerHeight(), 1180);
  UserInfo::Level = level;
}

TEST(GrowthFund, LevelsAtTheEndsOfTheirRangePlaceTheBarWithoutOverflowing) {
  Game game;
  game.Network().Edit(UrlConstant::GET_DATA_CASH_SHOP_MATURE_FUND, [](const JsonMap& answer) {
    const JsonMap data = answer.GetDictionary("data");
    // One real row is reused for both keys, so that only the levels are out of the ordinary. They
    // are the least and the greatest int, and the distance between them does not fit an int.
    const JsonValue row = data.GetDictionary("progress").begin()->value;
    data.Set("progress", JsonMap{{"-2147483648", row}, {"2147483647", row}});
  });
  openFromHome(game);
  openTab(game, "toggMatureFund");
  const Ref<CashShopMatureFund> fund = content<CashShopMatureFund>(Window::TAB_MATURE_FUND);
  ASSERT_TRUE(fund);
  EXPECT_TRUE(std::isfinite(fund->BarHeight()));
  // The marker is held to the track's range, from -20 at its foot to 1180 at its top, whatever
  // levels the answer brings.
  EXPECT_GE(fund->MarkerHeight(), -20);
  EXPECT_LE(fund->MarkerHeight(), 1180);
}

// The row must lie wholly inside, so one that is cut off at an edge counts as out of view. The
// parameter is a node's path and hides the function window() in here.
bool withinWindow(Game& game, const Ref<Node>& row, const char* window) {
  const Rect inner = row->ScreenRect();
  const Rect outer = game.Get(window)->ScreenRect();
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

/// Both milestone lists are longer than their windows: each starts where its screen puts it, and the player scrolls
/// on to a row that lay out of view and taps it. The arena starts at its top and its lowest milestone hangs below; the
/// fund starts at its lowest claimable level and its top level lies far above.
TEST(EventRecharge, MilestoneListsScrollToTheRowsOutOfView) {
  Game game;
  openFromHome(game);
  const Ref<EventAccumulatePvp> arena = content<EventAccumulatePvp>(Window::TAB_ACCUMULATE_PVP);
  const Ref<EventAccumulatePvpItem> lowest = arena->Items().back();
  const char* arenaWindow = "EventAccumulatePvpLayout/Viewport";
  ASSERT_EQ(lowest->GetID(), 50);
  EXPECT_TRUE(withinWindow(game, arena->Items().front()->GetNode(), arenaWindow));
  EXPECT_FALSE(withinWindow(game, lowest->GetNode(), arenaWindow));
  const Vec2 middle = game.Get(arenaWindow)->ScreenRect().Center();
  // The drag goes upwards, as y grows that way, and pulls the rows below into view. The second of
  // waiting gives the list time to come to rest before it is measured.
  game.Drag(middle, middle + Vec2{0, 150});
  game.Wait(1s);
  EXPECT_TRUE(withinWindow(game, lowest->GetNode(), arenaWindow)) << "a drag brings the lowest milestone into view";
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap(rowButton(lowest, "Free/btnFree"));
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 20000);

  openTab(game, "toggMatureFund");
  const Ref<CashShopMatureFund> fund = content<CashShopMatureFund>(Window::TAB_MATURE_FUND);
  const char* fundWindow = "CashShopMatureFund/Viewport";
  const Ref<CashShopMatureFundRequired> top = fundRow(*fund, 60);
  EXPECT_TRUE(withinWindow(game, fundRow(*fund, 10)->GetNode(), fundWindow)) << "it starts at the lowest claimable";
  EXPECT_FALSE(withinWindow(game, top->GetNode(), fundWindow));
  // The scrolling stops as soon as the row is in view. The limit of 30 turns makes a list that
  // does not move fail at the check below instead of looping for ever.
  for (int turn = 0; turn < 30 && !withinWindow(game, top->GetNode(), fundWindow); ++turn) game.Scroll(fundWindow, 1);
  EXPECT_TRUE(withinWindow(game, top->GetNode(), fundWindow)) << "the wheel brings the top level into view";
  // The player is below level 60, so the alert proves that the tap reached the row, without
  // claiming anything.
  game.Tap(top->GetNode()->Find("Free/btnFree"));
  EXPECT_EQ(game.AlertText(), Localised("not_enough_level"));
  game.ConfirmAlert();
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
