// The land war, as a player meets it: the own lands, the miners, warehouse and shield, the search and the attack, and
// the owner's side of an attack.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "battle/screen/fight_wait.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/net/web_request.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"
#include "guild/land_war/land_war_controller.h"
#include "guild/land_war/land_war_ware_house.h"
#include "net/wait_hold.h"
#include "tests/guild/guild_test_support.h"
#include "tests/support/battle_player.h"
#include "tests/support/held_fight.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }
Ref<LandWarController> screen() { return router().dev3Module->LandWar.Get(); }

/// The longest that the clouds stay closed, and a little more for the answer.
constexpr auto kClouds = 3.5s;

/// Opens the land war and waits for the clouds to clear.
void openLandWar(Game& game) {
  game.Tap("Miner/Button");
  game.WaitFor("LandWarController/Controller/Search/btnFind");
  game.Settle();
  game.Wait(1s);
}

JsonList ownLands(Game& game) {
  return game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("land_war").GetList("lands");
}

JsonMap landDocument(Game& game, int id) { return game.Sandbox().ReadDocument("land_war", std::to_string(id)); }

/// Searches and waits for the clouds to open on the found land.
void search(Game& game, const char* button = "btnFind") {
  game.Tap(button);
  game.Wait(kClouds);
  game.Settle();
}

TEST(Tour, LandWarOwnLand) {
  Game game(Account::Veteran);
  openLandWar(game);
  game.Wait(2s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::CONFIG_LANDWAR), 1);
  EXPECT_EQ(screen()->CurrentLand(), ownLands(game)[0].ToInt()) << "nothing stored: the first land";
  EXPECT_TRUE(game.IsShown("Miner1/goClaimable")) << "ten hours of a level-5 miner";
  EXPECT_FALSE(game.IsShown("Miner3/goClaimable")) << "a miner that has just started";
  EXPECT_TRUE(game.IsShown("Miner4/btnUnlock"));
  EXPECT_TRUE(game.IsShown("Miner5/imgLockMiner"));
  EXPECT_EQ(game.TextOf("txtTurnFind"), "5/5");
  game.TourPicture("land_war_own_land");
}

/// The home's red dot and the first opening each meet a configuration that cannot be read.
TEST(LandWar, AConfigurationThatCannotBeReadOpensNothingAndIsAskedForAgain) {
  Game game(Account::Veteran, [](Game& early) {
    early.Network().ReplaceBody(UrlConstant::CONFIG_LANDWAR, R"({"code": 1, "data": "garbled"})").Times(2);
    early.ExpectLoggedError("parseDataLandWar cannot read");
  });
  game.Settle();
  EXPECT_FALSE(game.IsShown("Miner/Notify"));
  game.Tap("Miner/Button");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("connection_error"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_LAND_WAR), 0);
  EXPECT_FALSE(router().dev3Module->LandWar.IsOpen());
  openLandWar(game);
  EXPECT_EQ(game.Requests().Count(UrlConstant::CONFIG_LANDWAR), 3);
}

/// The opening waits for the configuration and then for the lands. A wait that was up when it began, such as that of
/// a request whose answer leads to the land war, may end before them: the overlay stays up over the town until the
/// screen is there, and then comes down.
TEST(LandWar, TheOpeningOutlastsAWaitThatEndsBeforeTheLandsCome) {
  Game game(Account::Veteran);
  game.Network().Delay(UrlConstant::GET_INFO_LAND_WAR, 2);
  WaitHold other = WaitHold::Show();
  router().dev3Module->ShowLandWar();
  game.Frames(2);
  other.Release();
  game.Wait(1s);
  EXPECT_TRUE(LoadingController::Instance().CheckWating()) << "the town could be tapped while the lands came";
  game.WaitFor("LandWarController/Controller/Search/btnFind");
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
}

/// The second land has no team yet: it asks for one at once, without a way out but closing the land war, and the
/// next opening goes back to it.
TEST(LandWar, ALandWithoutATeamAsksForOneAndIsOpenedAgainNextTime) {
  Game game(Account::Veteran);
  openLandWar(game);
  const auto second = ownLands(game)[1].ToInt();
  game.Tap("Land2");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DETAIL_LAND_LAND_WAR), 1) << "the clouds close first";
  game.Wait(0.6s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DETAIL_LAND_LAND_WAR), 2);
  EXPECT_TRUE(game.IsShown("CloudMask")) << "however fast the answer, the clouds stay closed for a while";
  game.Wait(kClouds);
  EXPECT_FALSE(game.IsShown("CloudMask"));
  game.WaitFor("btnOkay");
  EXPECT_EQ(screen()->CurrentLand(), second);
  EXPECT_FALSE(game.IsShown("PopupLineUp/btnClose"));
  game.TourPicture("land_war_defence_line_up");
  game.Back();
  game.WaitFor("Miner/Button");
  EXPECT_FALSE(router().dev3Module->LandWar.IsOpen()) << "leaving the forced line-up closes the land war";

  game.Tap("Miner/Button");
  game.WaitFor("btnOkay");
  game.Settle();
  EXPECT_EQ(screen()->CurrentLand(), second);
  EXPECT_EQ(game.Requests().Count(UrlConstant::CONFIG_LANDWAR), 1) << "the configuration is read once a run";
  game.Tap("btnOkay");
  game.Settle();
  EXPECT_FALSE(game.IsShown("btnOkay"));
  EXPECT_EQ(landDocument(game, static_cast<int>(second)).GetDictionary("defense").GetInt("main"), UserInfo::PetId);
  EXPECT_EQ(game.Get("OwnTeam/transPetContainer")->ChildCount(), 3) << "the first land's team, without its guardian";

  game.Tap("btnTeam");
  game.WaitFor("btnOkay");
  game.Back();
  game.Settle();
  EXPECT_TRUE(router().dev3Module->LandWar.IsOpen()) << "a later line-up closes by itself";
}

TEST(LandWar, ARejectedTeamShowsTheAlertAndKeepsTheLineUp) {
  Game game(Account::Veteran);
  openLandWar(game);
  game.Tap("btnTeam");
  game.WaitFor("btnOkay");
  game.Network().Replace(ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR, JsonMap{{"code", 0}, {"ban", false}});
  game.Tap("btnOkay");
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("wrong_data"));
  game.ConfirmAlert();
  EXPECT_TRUE(game.IsShown("btnOkay"));
}

TEST(LandWar, ClaimsUpgradesAndUnlocksMiners) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int land = screen()->CurrentLand();
  const int64_t goldBefore = UserInfo::Gold.Value();
  const auto storedBefore = landDocument(game, land).GetDictionary("warehouse").GetInt("gold");

  game.Tap("Miner2/btnMiner");
  game.WaitFor("PopupMiner/btnClaim");
  game.TourPicture("land_war_miner");
  game.Tap("PopupMiner/btnClaim");
  game.Wait(4s);
  EXPECT_EQ(game.LastBubble(), Localised("lw_claim_miner_success"));
  EXPECT_EQ(UserInfo::Gold, goldBefore) << "a claim only fills the warehouse";
  const auto storedAfter = landDocument(game, land).GetDictionary("warehouse").GetInt("gold");
  EXPECT_GT(storedAfter, storedBefore);
  EXPECT_EQ(router().dev3Module->LandWar->GetNode()->FindDeep("WareHouse")->Get<LandWarWareHouse>()->GoldCapacity,
            storedAfter);
  EXPECT_FALSE(game.IsShown("PopupMiner/btnClaim"));

  // The first miner holds produce: the upgrade claims it first.
  const int gems = UserInfo::Gem.Value();
  game.Tap("Miner1/btnMiner");
  game.WaitFor("PopupMiner/btnUpgrade");
  game.Tap("PopupMiner/btnUpgrade");
  game.Wait(4s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::CLAIM_MINER_LAND_WAR), 2);
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPGRADE_MINER_LAND_WAR), 1);
  EXPECT_EQ(UserInfo::Gem, gems - 100) << "the price of level 7";
  EXPECT_TRUE(game.IsShown("PopupMiner/goWaiting"));
  game.Back();

  // The third has nothing to claim: straight to the upgrade.
  game.Tap("Miner3/btnMiner");
  game.WaitFor("PopupMiner/btnUpgrade");
  game.Tap("PopupMiner/btnUpgrade");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::CLAIM_MINER_LAND_WAR), 2);
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPGRADE_MINER_LAND_WAR), 2);
  game.Back();

  game.Tap("Miner4/btnUnlock");
  game.WaitFor("PopupUnlockMiner/btnUnlock");
  game.TourPicture("land_war_unlock_miner");
  game.Tap("PopupUnlockMiner/btnUnlock");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("unlock_miner_success"));
  EXPECT_EQ(landDocument(game, land).GetList("miners").Count(), 4);
  EXPECT_TRUE(game.IsShown("Miner5/txtLevelLock")) << "the last slot wants level 45";
  game.ExpectStockMatchesServer();
}

// An upgrade that must claim first is sent from the claim's answer, and waits behind the claim's overlay: one showing,
// up from the tap until the upgrade's own end, however that ends.
struct UpgradeEnd {
  const char* name;
  LockstepNetwork::Rule& (*spoil)(LockstepNetwork& network);
};

class UpgradeAfterItsClaim : public testing::TestWithParam<UpgradeEnd> {};

TEST_P(UpgradeAfterItsClaim, KeepsTheClaimsOverlayToItsOwnEnd) {
  constexpr double kUpgradeTakes = 3;
  Game game(Account::Veteran);
  openLandWar(game);
  GetParam().spoil(game.Network()).delay = kUpgradeTakes;
  game.Tap("Miner1/btnMiner");
  game.WaitFor("PopupMiner/btnUpgrade");
  game.Tap("PopupMiner/btnUpgrade");
  const LoadingController& loading = LoadingController::Instance();
  const int showing = loading.WaitShowing();
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::UPGRADE_MINER_LAND_WAR) == 1; });
  EXPECT_EQ(game.Requests().Count(UrlConstant::CLAIM_MINER_LAND_WAR), 1);
  game.Wait(1s);
  EXPECT_TRUE(loading.CheckWating()) << "the claim has answered, the upgrade not yet";
  EXPECT_EQ(loading.WaitShowing(), showing) << "one showing from the tap on";
  game.Wait(3s);
  EXPECT_FALSE(loading.CheckWating());
  EXPECT_EQ(loading.WaitShowing(), showing) << "shown once";
}

const UpgradeEnd kUpgradeEnds[] = {
    {"Answered",
     [](LockstepNetwork& network) -> auto& { return network.Delay(UrlConstant::UPGRADE_MINER_LAND_WAR, 0); }},
    {"Refused", [](LockstepNetwork& network) -> auto& { return network.Refuse(UrlConstant::UPGRADE_MINER_LAND_WAR); }},
    {"TimedOut",
     [](LockstepNetwork& network) -> auto& {
       return network.Fail(UrlConstant::UPGRADE_MINER_LAND_WAR, WebError::kTimeout);
     }},
};
INSTANTIATE_TEST_SUITE_P(LandWar, UpgradeAfterItsClaim, testing::ValuesIn(kUpgradeEnds),
                         [](const testing::TestParamInfo<UpgradeEnd>& info) { return std::string(info.param.name); });

/// The warehouse's stock in each answer may be any number: a claim shows what it has gained, none for a loss and the
/// greatest int for more.
TEST(LandWar, AClaimsGainIsShownForStocksAtTheEndsOfTheirRange) {
  constexpr int kLeast = std::numeric_limits<int>::min();
  const auto setStock = [](const JsonMap& land, int amount) {
    const JsonMap capacity = land.GetDictionary("warehouse").GetDictionary("capacity");
    for (const char* resource : {"gold", "elixir", "evo_stone", "gem_soul"}) capacity.Set(resource, amount);
  };
  // What the warehouse holds after each claim, from the 1 that it held.
  std::vector<int> stocks{kLeast, 0};
  Game game(Account::Veteran, [&](Game& game) {
    game.Network().Edit(UrlConstant::GET_DETAIL_LAND_LAND_WAR,
                        [=](const JsonMap& answer) { setStock(answer.GetDictionary("data"), 1); });
    game.Network()
        .Edit(UrlConstant::CLAIM_MINER_LAND_WAR,
              [&, setStock](const JsonMap& answer) {
                setStock(answer.GetDictionary("data"), stocks.front());
                stocks.erase(stocks.begin());
              })
        .Always();
  });
  openLandWar(game);

  game.Tap("Miner2/btnMiner");
  game.WaitFor("PopupMiner/btnClaim");
  game.Tap("PopupMiner/btnClaim");
  game.Wait(0.6s);
  EXPECT_FALSE(game.IsShown("PopupGift")) << "a loss is no gain";
  EXPECT_FALSE(game.IsShown("PopupMiner/btnClaim"));

  // The first miner holds produce: the upgrade claims it first.
  game.Tap("Miner1/btnMiner");
  game.WaitFor("PopupMiner/btnUpgrade");
  game.Tap("PopupMiner/btnUpgrade");
  game.Wait(0.6s);
  EXPECT_TRUE(stocks.empty());
  EXPECT_EQ(game.TextOf("PopupGift/textName"), "x2147M  Gold") << "the greatest int";
}

/// Moves to the second land, giving it the team that it asks for, and gives its id.
int showSecondLand(Game& game) {
  game.Tap("Land2");
  game.Wait(kClouds);
  game.WaitFor("btnOkay");  // the second land has no team yet
  game.Tap("btnOkay");
  game.Settle();
  return screen()->CurrentLand();
}

/// Unlocks the slot that offers it, counted from 1.
void unlockSlot(Game& game, int slot) {
  game.Tap(fmt::format("Miner{}/btnUnlock", slot));
  game.WaitFor("PopupUnlockMiner/btnUnlock");
  game.Tap("PopupUnlockMiner/btnUnlock");
  game.Settle();
}

TEST(LandWar, AMinerIsUnlockedOnTheLandOnShowAtItsPrice) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int first = screen()->CurrentLand();
  const int second = showSecondLand(game);
  ASSERT_NE(second, first);
  const int miners = landDocument(game, second).GetList("miners").Count();
  const int gems = UserInfo::Gem.Value();
  unlockSlot(game, miners + 1);
  EXPECT_EQ(landDocument(game, second).GetList("miners").Count(), miners + 1);
  EXPECT_LT(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer();
}

// A grey slot keeps the miner that it showed last, so on the second land the first grey slot still opens a miner of the
// first, and its claim's answer brings the first land back on show: the unlock after it goes on that land, and both
// sides take the price of that land's next slot.
TEST(LandWar, AnUnlockGoesOnTheLandThatAClaimBroughtOnShow) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int first = screen()->CurrentLand();
  const int built = landDocument(game, first).GetList("miners").Count();
  const int second = showSecondLand(game);
  ASSERT_NE(second, first);
  const int secondBuilt = landDocument(game, second).GetList("miners").Count();
  ASSERT_LT(secondBuilt, built);

  game.Tap(fmt::format("Miner{}/btnMiner", secondBuilt + 1));
  game.WaitFor("PopupMiner/btnClaim");
  game.Tap("PopupMiner/btnClaim");
  game.Wait(4s);
  ASSERT_EQ(screen()->CurrentLand(), first) << "the claim's answer shows its miner's land";

  const int64_t gems = UserInfo::Gem.Value();
  unlockSlot(game, built + 1);
  EXPECT_EQ(landDocument(game, first).GetList("miners").Count(), built + 1);
  EXPECT_EQ(landDocument(game, second).GetList("miners").Count(), secondBuilt);
  EXPECT_EQ(UserInfo::Gem.Value(), gems - GameStatic::PriceUnlockMiner[built].ToInt());
  game.ExpectStockMatchesServer();
}

// The land that the screen shows is a step behind the server's, as when it changed since its answer: one miner
// fewer, or the third miner a level lower. A purchase is charged what its answer says that the server sold, the
// next slot or the level after the miner's own, not what the screen offered.
struct LandBehind {
  const char* name;
  void (*age)(const JsonList& miners);
  const char* tap;
  const char* confirm;
  friend void PrintTo(const LandBehind& land, std::ostream* out) { *out << land.name; }
};

class PurchaseOnALandBehind : public testing::TestWithParam<LandBehind> {};

TEST_P(PurchaseOnALandBehind, IsChargedAsTheServerSoldIt) {
  Game game(Account::Veteran, [](Game& game) {
    game.Network()
        .Edit(UrlConstant::GET_DETAIL_LAND_LAND_WAR,
              [](const JsonMap& answer) { GetParam().age(answer.GetDictionary("data").GetList("miner")); })
        .Always();
  });
  openLandWar(game);
  const int64_t gems = UserInfo::Gem.Value();
  game.Tap(GetParam().tap);
  game.WaitFor(GetParam().confirm);
  game.Tap(GetParam().confirm);
  game.Settle();
  EXPECT_LT(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer();
}

const LandBehind kLandsBehind[] = {
    {"Unlock", [](const JsonList& miners) { miners.RemoveAt(miners.Count() - 1); }, "Miner3/btnUnlock",
     "PopupUnlockMiner/btnUnlock"},
    {"Upgrade",
     [](const JsonList& miners) {
       const JsonMap third = miners[2].AsMap();
       third.Set("level", third.GetInt("level") - 1);
     },
     "Miner3/btnMiner", "PopupMiner/btnUpgrade"},
};
INSTANTIATE_TEST_SUITE_P(LandWar, PurchaseOnALandBehind, testing::ValuesIn(kLandsBehind),
                         [](const testing::TestParamInfo<LandBehind>& info) { return std::string(info.param.name); });

TEST(LandWar, ARefusedUpgradeTakesNoGems) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int gems = UserInfo::Gem.Value();
  game.Network().Refuse(UrlConstant::UPGRADE_MINER_LAND_WAR);
  game.Tap("Miner3/btnMiner");
  game.WaitFor("PopupMiner/btnUpgrade");
  game.Tap("PopupMiner/btnUpgrade");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems);
  EXPECT_TRUE(game.IsShown("PopupMiner/btnUpgrade")) << "the popup stays open";
  game.ExpectStockMatchesServer();
}

TEST(LandWar, CashesOutTheWarehouseAndThenWaits) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnWareHouse");
  game.WaitFor("PopupWareHouse/btnCashout");
  game.TourPicture("land_war_warehouse");
  game.Tap("PopupWareHouse/btnCashout");
  game.Wait(3s);
  EXPECT_EQ(UserInfo::Gold, gold + 2400);
  EXPECT_FALSE(game.IsShown("PopupWareHouse/btnCashout"));
  game.ExpectStockMatchesServer();

  game.Tap("btnWareHouse");
  game.WaitFor("PopupWareHouse/goWaiting");
  EXPECT_FALSE(game.IsShown("PopupWareHouse/btnCashout"));
  EXPECT_THAT(game.TextOf("PopupWareHouse/txtTimeWaiting"), testing::StartsWith("03:59:5"));
}

TEST(LandWar, BuysAShieldThatCountsDown) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnShield");
  game.WaitFor("PopupShield/Shield1");
  game.Tap("PopupShield/Shield1");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_TRUE(game.IsShown("PopupShield/goTimeShield"));
  game.TourPicture("land_war_shield");
  game.Tap("PopupShield/Shield1");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::BUY_SHIELD_LAND_WAR), 1) << "a shield in force is not sold again";
  game.Back();
  game.Wait(2s);
  EXPECT_FALSE(game.IsShown("btnShield"));
  EXPECT_THAT(game.TextOf("ShieldTime/txtTimeShield"), testing::StartsWith("07:59:5"));
  game.ExpectStockMatchesServer();
}

TEST(LandWar, SearchesFreeThenPaidAndAFailedSearchChangesNothing) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int tickets = UserInfo::BattleTicket.Value();
  search(game);
  EXPECT_FALSE(screen()->IsMyLand());
  EXPECT_EQ(UserInfo::BattleTicket, tickets) << "a free search";
  EXPECT_EQ(game.TextOf("txtTurnFind2"), "4/5");
  EXPECT_TRUE(game.IsShown("btnAttack"));
  game.TourPicture("land_war_found_land");

  game.Network().Refuse(UrlConstant::SEARCH_LAND_WAR, 0, "lw_no_land_found");
  search(game, "btnFind2");
  EXPECT_EQ(game.LastBubble(), Localised("lw_no_land_found"));
  EXPECT_EQ(game.TextOf("txtTurnFind2"), "4/5");

  for (int left = 4; left > 0; --left) search(game, "btnFind2");
  EXPECT_TRUE(game.IsShown("txtCostFind2"));
  EXPECT_FALSE(game.IsShown("txtTurnFind2"));
  search(game, "btnFind2");
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 1);
  game.ExpectStockMatchesServer();

  game.Tap("BackComponent/btnBack");
  game.Wait(kClouds);
  EXPECT_TRUE(screen()->IsMyLand()) << "the back button on a found land goes back to the own land";
  search(game);
  game.Back();
  game.WaitFor("Miner/Button");
  EXPECT_FALSE(router().dev3Module->LandWar.IsOpen()) << "the back key closes the land war from a found land";
}

TEST(LandWar, AnAttackIsChargedOnlyOnceTheServerStartsIt) {
  Game game(Account::Veteran);
  openLandWar(game);
  search(game);
  const int tickets = UserInfo::BattleTicket.Value();
  game.Network().Refuse(UrlConstant::START_GAME_LAND_WAR);
  game.Tap("btnAttack");
  game.WaitFor("btnOkay");
  game.Tap("btnOkay");
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  EXPECT_EQ(game.Requests().Count(ServerCommand::ATTACK_LAND), 0);
  game.ExpectStockMatchesServer();
}

/// The attacker gives up: the report names no winner, and the land war opens again on the own land.
TEST(LandWar, ALostAttackReportsAndGoesBackToTheOwnLand) {
  Game game(Account::Veteran);
  openLandWar(game);
  const int own = screen()->CurrentLand();
  search(game);
  const int tickets = UserInfo::BattleTicket.Value();
  game.Tap("btnAttack");
  game.WaitFor("btnOkay");
  BattleScreenPlayer player(game);
  game.Tap("btnOkay");
  player.WaitForBattle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 1);
  const JsonMap attack = game.Requests().Last(ServerCommand::ATTACK_LAND);
  EXPECT_TRUE(attack.GetDictionary("line_up").GetDictionary("main").ContainsKey("id"));
  ASSERT_TRUE(player.WaitForMyTurn());
  game.TourPicture("land_war_battle");
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  const JsonMap end = game.Requests().Last(UrlConstant::END_GAME_LAND_WAR);
  for (const char* key : {"data", "last_line_up", "level", "power_point"}) EXPECT_TRUE(end.ContainsKey(key)) << key;
  EXPECT_FALSE(end.ContainsKey("win"));
  player.LeaveResult();
  game.WaitFor("LandWarController/Controller/Search/btnFind", 60s);
  game.Settle();
  EXPECT_EQ(screen()->CurrentLand(), own);
  game.ExpectStockMatchesServer();
}

/// From the confirmed team until its battle comes, the line-up lies under the waiting overlay: a pet's detail opened
/// from it would switch the land war and its connection off, and the battle would wait for good.
TEST(LandWar, TheLineUpIsCoveredUntilTheAttacksBattleComes) {
  Game game(Account::Veteran);
  openLandWar(game);
  search(game);
  game.Tap("btnAttack");
  game.WaitFor("btnOkay");
  BattleScreenPlayer player(game);
  game.Network().Delay(ServerCommand::CLIENT_LOAD_ASSET, 1);
  game.Tap("btnOkay");
  game.WaitUntil([&] { return game.Requests().Count(ServerCommand::ATTACK_LAND) > 0; });
  EXPECT_FALSE(game.CanTap("Team/Cards/PetView/btnOpenUpgrade"));
  game.TapMiddle("Team/Cards/PetView/btnOpenUpgrade");
  player.WaitForBattle();
  EXPECT_TRUE(player.WaitForMyTurn());
}

/// An attack whose battle never comes frees the lobby after a while, and the server gives back the tickets that it
/// took for it.
TEST(LandWar, AnAttackWhoseBattleNeverComesIsGivenUp) {
  Game game(Account::Veteran);
  openLandWar(game);
  search(game);
  const int tickets = UserInfo::BattleTicket.Value();
  game.Tap("btnAttack");
  game.WaitFor("btnOkay");
  game.Network().Drop(ServerCommand::CLIENT_LOAD_ASSET);
  game.Tap("btnOkay");
  game.Wait(FightWait::kPatience * 1s - 1s);
  EXPECT_FALSE(game.CanTap("btnOkay"));
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 1);
  game.Wait(2s);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  game.ConfirmAlert();
  EXPECT_TRUE(game.CanTap("btnOkay"));
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  game.ExpectStockMatchesServer();
}

/// The start of an attack, answered after the player was told that the attack failed, sends no attack: the attack is
/// left, the server gives its tickets back, and the next attack goes on.
TEST(LandWar, AnAttackStartedAfterItWasGivenUpIsLeft) {
  Game game(Account::Veteran);
  openLandWar(game);
  search(game);
  const int tickets = UserInfo::BattleTicket.Value();
  game.Tap("btnAttack");
  game.WaitFor("btnOkay");
  game.Network().Delay(UrlConstant::START_GAME_LAND_WAR, FightWait::kPatience + 5);
  game.Tap("btnOkay");
  game.Wait(FightWait::kPatience * 1s + 1s);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  game.ConfirmAlert();
  game.Wait(5s);
  EXPECT_TRUE(game.AlertText().empty()) << "the player is told once";
  EXPECT_EQ(game.Requests().Count(ServerCommand::ATTACK_LAND), 0);
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  game.ExpectStockMatchesServer();

  BattleScreenPlayer player(game);
  game.Tap("btnOkay");
  player.WaitForBattle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 1);
}

// Wherever the hold-up catches the attack, the player meets it once: no battle and the ticket back, or the battle.
class LandWarHeldUp : public testing::TestWithParam<HeldMoment> {};

TEST_P(LandWarHeldUp, RightAfterFightTheAttackEndsOneWay) {
  Game game(Account::Veteran);
  openLandWar(game);
  search(game);
  const auto attack = [&] {
    game.Tap("btnAttack");
    game.WaitFor("btnOkay");
    game.Tap("btnOkay");
  };
  ExpectAHeldFightEndsOneWay(game, GetParam(), attack, [] { return UserInfo::BattleTicket.Value(); });
}

INSTANTIATE_TEST_SUITE_P(AtTheStartTheAttackOrTheBattle, LandWarHeldUp,
                         testing::Values(HeldMoment{UrlConstant::START_GAME_LAND_WAR},
                                         HeldMoment{ServerCommand::ATTACK_LAND}, HeldMoment{ServerCommand::INIT_GAME},
                                         HeldMoment{UrlConstant::TOKEN}));

// A start held up past the attack's patience but answered within its time-out: the attack has been given up, so its
// purchase, which waited for the start's token, is not sent at all.
TEST(LandWar, AnAttackGivenUpBeforeItsPurchaseWentOutNeverSendsIt) {
  Game game(Account::Veteran);
  openLandWar(game);
  search(game);
  game.Tap("btnAttack");
  game.WaitFor("btnOkay");
  const int64_t tickets = UserInfo::BattleTicket.Value();
  const int starts = game.Requests().Count(UrlConstant::START_GAME_LAND_WAR);
  game.Network().HoldFrom(UrlConstant::TOKEN, FightWait::kPatience + 5);
  game.Tap("btnOkay");
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 20s, "the message");
  game.Wait(30s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::START_GAME_LAND_WAR), starts);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_TRUE(game.AlertText().empty());
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  game.ExpectStockMatchesServer();
}

/// The land found is another veteran's; its owner is left with one weak pet to defend it.
TEST(LandWar, AWonAttackTakesTheLootOutOfTheOwnersWarehouse) {
  Game game(Account::Veteran);
  openLandWar(game);
  search(game);
  const int found = screen()->CurrentLand();
  game.Sandbox().PatchDocument("land_war", std::to_string(found), [](const JsonMap& land) {
    land.Set("defense", JsonMap{{"main", 1001}});
  });
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnAttack");
  game.WaitFor("btnOkay");
  BattleScreenPlayer player(game);
  game.Tap("btnOkay");
  player.WaitForBattle();
  ASSERT_TRUE(player.PlayToResult());
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 720) << "a share of the 2400 in the warehouse";
  EXPECT_EQ(landDocument(game, found).GetDictionary("warehouse").GetInt("gold"), 2400 - 720);
  player.LeaveResult();
  game.WaitFor("LandWarController/Controller/Search/btnFind", 60s);
  game.ExpectStockMatchesServer();
}

/// Another player attacks the land on display: the owner sees it under attack, and then robbed.
TEST(Tour, LandWarUnderAttack) {
  Game game(Account::Veteran);
  SecondPlayer rival(game);
  openLandWar(game);
  const int land = screen()->CurrentLand();
  const int64_t gold = UserInfo::Gold.Value();
  game.Sandbox().Order({{"op", "land_war_attack"},
                        {"land", land},
                        {"attacker", rival.AccountId()},
                        {"team", RealtimeObject{{"main", 5005}, {"1", 5001}}}});
  game.WaitFor("BeingAttacked/transAttacker");
  game.Settle();
  EXPECT_EQ(game.Get("BeingAttacked/transAttacker")->ChildCount(), 2);
  EXPECT_EQ(game.Get("BeingAttacked/transDefender")->ChildCount(), 3);
  game.TourPicture("land_war_under_attack");
  game.Back();
  game.WaitFor("Miner/Button");
  openLandWar(game);
  EXPECT_TRUE(game.IsShown("BeingAttacked/transAttacker")) << "the land itself says that it is under attack";

  const int details = game.Requests().Count(UrlConstant::GET_DETAIL_LAND_LAND_WAR);
  game.Sandbox().Order({{"op", "land_war_attack_end"}, {"land", land}, {"won", true}});
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("lw_defense_failed"));
  EXPECT_FALSE(game.IsShown("BeingAttacked"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DETAIL_LAND_LAND_WAR), details + 1);
  EXPECT_EQ(landDocument(game, land).GetDictionary("warehouse").GetInt("gold"), 2400 - 720);
  EXPECT_EQ(UserInfo::Gold, gold) << "the popup only shows what was at stake";
  game.ExpectStockMatchesServer();

  game.Sandbox().Order({{"op", "land_war_attack"},
                        {"land", land},
                        {"attacker", rival.AccountId()},
                        {"team", RealtimeObject{{"main", 5005}}}});
  game.WaitFor("BeingAttacked/transAttacker");
  game.Sandbox().Order({{"op", "land_war_attack_end"}, {"land", land}, {"won", false}});
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("lw_defense_success"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DETAIL_LAND_LAND_WAR), details + 1) << "nothing to reload";
}

TEST(LandWar, TheHomeRedDotLightsOnceTheFirstLandHoldsAnHoursGold) {
  Game game(Account::Veteran);
  game.Settle();
  EXPECT_TRUE(game.IsShown("Miner/Notify"));
}

TEST(LandWar, TheHomeRedDotStaysOffWhileTheMinersAreEmpty) {
  Game game(Account::Veteran, [](Game& early) {
    for (const JsonValue& id : ownLands(early)) {
      early.Sandbox().PatchDocument("land_war", std::to_string(id.ToInt().Value()), [](const JsonMap& land) {
        for (const JsonMap& miner : land.GetList("miners").Maps()) miner.Set("since", int64_t{1} << 40);
      });
    }
  });
  game.Settle();
  EXPECT_FALSE(game.IsShown("Miner/Notify"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_LAND_WAR), 1);
}

TEST(LandWarRules, TheScreensRedDotWaitsForSeventyPercent) {
  const auto lands = [](std::initializer_list<std::pair<double, int>> miners) {
    const JsonList list = JsonList::New();
    for (const auto& [held, most] : miners) list.Add(JsonMap{{"capacity", held}, {"capacity_max", most}});
    return JsonList{JsonMap{{"id", 1}, {"miner", list}}};
  };
  EXPECT_EQ(LandWarController::SecondsUntilNotify(lands({{50, 100}})), 1800);
  EXPECT_EQ(LandWarController::SecondsUntilNotify(lands({{70, 100}})), -1) << "exactly 70% is not above it";
  EXPECT_EQ(LandWarController::SecondsUntilNotify(lands({{71, 100}})), 0);
  EXPECT_EQ(LandWarController::SecondsUntilNotify(lands({{0, 100}, {60, 100}})), 900) << "the soonest";
  EXPECT_EQ(LandWarController::SecondsUntilNotify(lands({{5, 0}})), -1) << "a miner that holds nothing";
}

TEST(LandWarRules, TheWarehousePictureFollowsTheWholeHoursLeft) {
  const std::pair<int, int> cases[] = {{0, 4},     {3599, 4},  {3600, 3},  {25199, 3}, {25200, 2},
                                       {46799, 2}, {46800, 1}, {68399, 1}, {68400, 0}, {-5, 4}};
  for (const auto& [seconds, picture] : cases) {
    EXPECT_EQ(LandWarWareHouse::PictureIndex(seconds), picture) << seconds;
  }
}

TEST(LandWarRules, ATeamIsListedMainFirstWithoutTheGuardian) {
  const JsonMap team{{"guardian", JsonMap{{"guardian_id", 1}}},
                     {"2", JsonMap{{"pet_id", 2}}},
                     {"3", 7},
                     {"main", JsonMap{{"pet_id", 1}}},
                     {"other", JsonMap{{"pet_id", 9}}}};
  const std::vector<JsonMap> listed = LandWarController::convertListIDBoss(team);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].GetInt("pet_id"), 1);
  EXPECT_EQ(listed[1].GetInt("pet_id"), 2);
}

/// A window of which one colour fills this share or more shows nothing.
constexpr float kBlankShare = 0.9f;

/// The share of the window that its commonest colour fills.
float commonestColourShare() {
  Renderer renderer(vorn::Screen::Width(), vorn::Screen::Height());
  DrawList().Draw(renderer);
  renderer.End();
  std::map<std::tuple<int, int, int>, int> counts;
  constexpr int kStep = 5;
  int samples = 0;
  for (int y = 0; y < vorn::Screen::Height(); y += kStep) {
    for (int x = 0; x < vorn::Screen::Width(); x += kStep, ++samples) {
      const Color pixel = renderer.Pixel(x, y);
      ++counts[{std::lround(pixel.r * 255), std::lround(pixel.g * 255), std::lround(pixel.b * 255)}];
    }
  }
  const auto commonest =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return static_cast<float>(commonest->second) / static_cast<float>(samples);
}

/// While the clouds stand closed over a search or a move between lands, the window shows a sky of clouds, not a sheet
/// of one colour, which reads as a screen that failed to draw.
TEST(LandWar, TheClosedCloudsShowASkyOfCloudsRatherThanABlankSheet) {
  Game game(Account::Veteran);
  openLandWar(game);
  int moves = 0;
  // A search, and the way back from the land found to the player's own.
  for (const char* move : {"btnFind", "BackComponent/btnBack"}) {
    game.Tap(move);
    game.WaitUntil([&] { return game.IsShown("CloudMask"); }, 5s, "the clouds to close");
    game.TourPicture(fmt::format("land_war_clouds_{}", ++moves));
    EXPECT_LT(commonestColourShare(), kBlankShare) << move;
    game.Wait(kClouds);
    game.Settle();
    EXPECT_FALSE(game.IsShown("CloudMask")) << move;
  }
}

}  // namespace
}  // namespace vorn
