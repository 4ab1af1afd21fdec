// The skill arena's weekend season: lives, battles against a player who plays by script and against the computer,
// and the two tracks of gifts.

#include <limits>

#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/loading_controller.h"
#include "campaign/line_up/pet_view.h"
#include "core/config/pet_model.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "tests/support/battle_player.h"
#include "tests/support/battle_window.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr const char* kZone = "arena_skill";

/// The season is the weekend: the sandbox's clock moves on to Saturday noon, and the player has no life left.
void onSaturdayWithoutLives(Game& game) {
  const auto now = static_cast<int64_t>(Clock::UtcNow());
  const DateTime today = DateTime::FromSeconds(now);
  const int daysAhead = (6 - today.DayOfWeek + 7) % 7;
  const int64_t intoDay = now % 86400;
  game.Network().SkipServerTime(static_cast<double>(daysAhead * 86400 + 12 * 3600 - intoDay));
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    SetPeriodRecord(account, "arena_skill", JsonMap{{"life", 0}});
  });
}

/// The same with three lives, so that a search costs nothing.
void onSaturdayWithLives(Game& game) {
  onSaturdayWithoutLives(game);
  game.Sandbox().PatchAccount(
      [](const JsonMap& account) { PeriodRecordToPatch(account, "arena_skill").Set("life", 3); });
}

JsonMap season(Game& game) { return PeriodRecord(game.Sandbox().ReadAccount(), "arena_skill"); }

void buyLifeAndSearch(Game& game) {
  game.Tap("btnStart");
  game.WaitFor("btnConfirm");
  game.Tap("btnConfirm");
  game.WaitFor("btnCancelSearch");
}

void returnToLobby(BattleScreenPlayer& player, Game& game) {
  player.WaitForResult();
  game.Settle();
  player.LeaveResult();
  game.WaitFor("ArenaSkillController/Content/Start/btnStart", 60s);
  game.Settle();
}

/// A second player of the same server, whom the test plays by script.
ScriptedPeer scriptedRival(Game& game) {
  SandboxCaller caller(game.Sandbox());
  caller.LogIn();
  const std::string userId =
      caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  return ScriptedPeer(game.Sandbox(), kZone, userId + "_1");
}

void openLobby(Game& game) {
  game.Tap("Arena/Button");
  game.Tap("arena_skill");
  game.WaitFor("ArenaSkillController/Content/Start/btnStart");
  game.Settle();
}

void search(Game& game) {
  game.Tap("btnStart");
  game.WaitFor("btnCancelSearch");
}

/// The lobby searches, and the town's bar over it asks for tickets.
void searchAndAskForTickets(Game& game) {
  openLobby(game);
  search(game);
  game.Tap("InfoUser/transParent/BattleTicket/Plus");
  game.WaitFor("PopupAlertBuy/Frame/btnClose");
}

/// The rival searches too, and both load into the battle.
void meetRival(Game& game, ScriptedPeer& rival, BattleScreenPlayer& player) {
  rival.Send(ServerCommand::SEARCH_ARENA_SKILL);
  game.WaitUntil([&] { return rival.Last(ServerCommand::CLIENT_LOAD_ASSET).has_value(); });
  rival.SendToRoom(ServerCommand::INIT_GAME);
  game.WaitUntil([&] {
    rival.Poll();
    return rival.Last(ServerCommand::INIT_GAME).has_value();
  });
  rival.SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  player.WaitForBattle();
}

TEST(Tour, SkillArenaSeason) {
  Game game(Account::Veteran, onSaturdayWithoutLives);
  ScriptedPeer rival = scriptedRival(game);
  openLobby(game);
  game.TourPicture("skill_arena_lobby");

  const int64_t tickets = UserInfo::BattleTicket.Value();
  buyLifeAndSearch(game);
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 5);
  EXPECT_EQ(game.Requests().Count(UrlConstant::BUY_LIFE_ARENA_SKILL), 1);
  BattleScreenPlayer player(game);
  meetRival(game, rival, player);
  game.TourPicture("skill_arena_battle");
  rival.SendToRoom(ServerCommand::EXIT_GAME);
  returnToLobby(player, game);
  EXPECT_EQ(season(game).GetInt("win"), 1);
  EXPECT_EQ(season(game).GetInt("life"), 1) << "a win costs no heart";
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_ARENA_SKILL), 1);

  game.Tap("Slot1");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_ITEM_ARENA_SKILL), 1);
  game.Tap("Slot2");
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_ITEM_ARENA_SKILL), 1) << "the paid track is locked";
  game.Tap("btnUnlock");
  game.Settle();
  EXPECT_TRUE(season(game).GetBool("unlocked"));
  EXPECT_FALSE(game.IsShown("txtUnlockPrice")) << "the price of a bought track";
  game.Tap("Slot2");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_ITEM_ARENA_SKILL), 2);
  game.TourPicture("skill_arena_track");

  // The heart that the win kept pays for the next search.
  game.Tap("btnStart");
  game.WaitFor("btnCancelSearch");
  EXPECT_EQ(game.Requests().Count(UrlConstant::BUY_LIFE_ARENA_SKILL), 1);
  game.Wait(11s);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(player.RewardsClearOfShortcuts(), 0) << "a lost battle of this arena pays nothing";
  returnToLobby(player, game);
  EXPECT_EQ(season(game).GetInt("count"), 2);
  EXPECT_EQ(season(game).GetInt("life"), 0);
  game.ExpectStockMatchesServer({"arena_coin"});

  game.Back();
  game.WaitFor("Arena/Button");
}

/// The rival's game dies in the battle: the notice, then the lobby again, filled and within reach, with the win
/// counted and its gift in the player's stock, which the lobby reports for.
TEST(SkillArena, ARivalWhoDropsOutBringsTheNoticeAndTheLobbyBack) {
  Game game(Account::Veteran, onSaturdayWithLives);
  ScriptedPeer rival = scriptedRival(game);
  openLobby(game);
  search(game);
  BattleScreenPlayer player(game);
  meetRival(game, rival, player);

  rival.Close();
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 30s, "the notice");
  EXPECT_EQ(game.AlertText(), Localised("rival_quit_game"));
  game.ConfirmAlert();
  game.WaitFor("ArenaSkillController/Content/Start/btnStart", 60s);
  game.Settle();
  EXPECT_EQ(season(game).GetInt("win"), 1);
  EXPECT_EQ(season(game).GetInt("life"), 3) << "a win costs no heart";
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_ARENA_SKILL), 1);
  game.ExpectStockMatchesServer({"arena_coin"});
  game.Back();
  game.WaitFor("Arena/Button");
}

/// The season's teams come from the server, which may name a pet that this client's tables do not know yet: its card
/// keeps its level and stars on a plain frame, without element or picture.
TEST(SkillArena, ASeasonTeamOfAPetThatTheTablesDoNotKnowShowsWithoutAPicture) {
  Game game(Account::Veteran, onSaturdayWithoutLives);
  openLobby(game);
  const std::vector<Ref<PetView>> cards = game.Get("ArenaSkillController")->GetAllInChildren<PetView>();
  ASSERT_FALSE(cards.empty());
  const int unknown = cards.front()->CurrentPetId;
  const std::string level = cards.front()->GetNode()->GetAllInChildren<Text>().front()->GetText();
  game.Back();
  game.WaitFor("Arena/Button");
  std::erase_if(GameStatic::ConfigPetModel, [&](const Shared<PetModel>& pet) { return pet->Id == unknown; });

  openLobby(game);
  const std::vector<Ref<PetView>> shown = game.Get("ArenaSkillController")->GetAllInChildren<PetView>();
  ASSERT_EQ(shown.size(), cards.size());
  EXPECT_EQ(shown.front()->CurrentPetId, unknown);
  EXPECT_EQ(shown.front()->GetNode()->GetAllInChildren<Text>().front()->GetText(), level);
  const Ref<Node> element = shown.front()->GetNode()->FindDeep("branchIcon");
  ASSERT_TRUE(element);
  EXPECT_FALSE(element->ActiveSelf()) << "no element to show";
  EXPECT_TRUE(shown.front()->GetNode()->FindDeep("rawImagePetFrame")->Get<Image>()->GetSprite())
      << "a card all the same";
}

// The first opening waits behind its loader for the season; a lobby opened again waits the same way, so that the
// town takes no tap that would open another screen under the late lobby, to stay over the battle begun from it.
TEST(SkillArena, ALobbyOpenedAgainHoldsTheTownUntilItsSeasonComes) {
  Game game(Account::Veteran, onSaturdayWithoutLives);
  openLobby(game);
  game.Tap("ArenaSkillController/Content/BackComponent/Row/btnBack");
  game.WaitFor("Arena/Button");
  game.Settle();
  game.Network().Delay(UrlConstant::ZONE_PASS, 3);
  game.Tap("Arena/Button");
  game.Tap("arena_skill");
  game.Wait(1s);
  EXPECT_FALSE(game.CanTap("Tower/Button")) << "the town took taps while the lobby waited for its season";
  game.WaitFor("ArenaSkillController/Content/Start/btnStart", 8s);
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
}

// The battle loads behind the lobby's versus panel, with the lobby still on the back stack: the key there would close
// the lobby and the connection that the battle is about to play on, and the battle would wait for ever.
TEST(SkillArena, TheBackKeyUnderTheVersusPanelKeepsTheLobbyItsBattleNeeds) {
  Game game(Account::Veteran, onSaturdayWithLives);
  ScriptedPeer rival = scriptedRival(game);
  openLobby(game);
  search(game);
  const int64_t launched = GameStatic::BattlesLaunched;
  rival.Send(ServerCommand::SEARCH_ARENA_SKILL);
  game.WaitUntil([&] { return GameStatic::BattlesLaunched > launched; }, 30s, "the launch");
  ASSERT_TRUE(game.IsShown("panelVS")) << "the launch is still behind the versus panel";
  game.Back();
  game.Settle();
  rival.SendToRoom(ServerCommand::INIT_GAME);
  game.WaitUntil([&] {
    rival.Poll();
    return rival.Last(ServerCommand::INIT_GAME).has_value();
  });
  rival.SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  BattleScreenPlayer player(game);
  player.WaitForBattle();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

/// A login whose clock is garbled leaves the season's clock where it was, so that the once-a-second tick cannot run it
/// past the end of its type.
TEST(SkillArena, AGarbledClockOfItsLoginIsIgnored) {
  Game game(Account::Veteran, onSaturdayWithoutLives);
  const auto garble = [](const JsonMap& state) {
    if (state.ContainsKey("cost_life")) state.Set("time", std::numeric_limits<int64_t>::max());
  };
  game.Network().Edit(ServerCommand::LOGIN_OK, [garble](const JsonMap& params) {
    if (params.ContainsKey("init_data")) garble(params.GetDictionary("init_data"));
  });
  game.Network().Edit(ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL, garble);
  openLobby(game);
  game.Wait(2s);
  EXPECT_TRUE(GameStatic::IsPlausibleTime(GameStatic::NOW_TIME_ARENA_SKILL)) << GameStatic::NOW_TIME_ARENA_SKILL;
}

/// A season's end may lie further off than an int's seconds reach: the lobby counts down from the longest time that it
/// can show, rather than taking the season for ended and asking for it again.
TEST(SkillArena, ASeasonEndingFarOffCountsDownWithoutAskingAgain) {
  Game game(Account::Veteran, onSaturdayWithoutLives);
  const auto farOff = [](const JsonMap& state) {
    if (state.ContainsKey("cost_life")) state.Set("end_time", state.GetLong("time") + int64_t{3'000'000'000});
  };
  game.Network()
      .Edit(ServerCommand::LOGIN_OK,
            [farOff](const JsonMap& params) {
              if (params.ContainsKey("init_data")) farOff(params.GetDictionary("init_data"));
            })
      .Always();
  game.Network().Edit(ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL, farOff).Always();
  openLobby(game);
  const int asked = game.Requests().Count(ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL);
  game.Wait(10s);
  EXPECT_EQ(game.Requests().Count(ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL), asked);
  EXPECT_THAT(game.TextOf("txtEndTimer"), testing::StartsWith("596523:1"));
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The town's bar of counters stays over the lobby while it searches, and a purchase may be asked from it when the match
// is found: the question goes with the bar as the battle loads, and nothing brings the bar back over the battle, whose
// taps and turns it would take.
TEST(SkillArena, APurchaseAskedFromTheTownsBarGoesWithItWhenTheMatchLoads) {
  Game game(Account::Veteran, onSaturdayWithLives);
  ScriptedPeer rival = scriptedRival(game);
  searchAndAskForTickets(game);
  BattleScreenPlayer player(game);
  meetRival(game, rival, player);
  game.Settle();
  EXPECT_FALSE(game.IsShown("PopupAlertBuy/Frame")) << "the purchase stayed over the battle";
  EXPECT_FALSE(game.IsShown("InfoUser/transParent"));
  MainGameController::Instance().ShowInfoUserInHome();
  game.Settle();
  EXPECT_FALSE(game.IsShown("InfoUser/transParent")) << "the town's bar came back over the battle";
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The tickets' question asked while the lobby searches leads by its gems' plus to the cash shop, which takes the
// lobby's place. A match found then would load a battle that nobody hears of, and the server would score it lost: the
// search ends as the lobby gives way, so the rival who searches next meets nobody and nothing is charged.
TEST(SkillArena, TheCashShopReachedWhileSearchingEndsTheSearch) {
  Game game(Account::Veteran, onSaturdayWithLives);
  ScriptedPeer rival = scriptedRival(game);
  searchAndAskForTickets(game);
  game.Tap("InfoUser/transParent/Gem/Plus");
  game.WaitFor("CashShopLayout");
  game.Settle();
  // A searcher is met at once; one left alone meets the computer some seconds later.
  rival.Send(ServerCommand::SEARCH_ARENA_SKILL);
  game.Wait(3s);
  rival.Poll();
  EXPECT_FALSE(rival.Last(ServerCommand::CLIENT_LOAD_ASSET).has_value()) << "a match was made behind the shop";
  game.Back();
  game.Settle();
  EXPECT_EQ(season(game).GetInt("life"), 3);
  EXPECT_EQ(season(game).GetInt("count"), 0);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

/// What a player may have opened over the lobby while it searches, when the match is found.
struct HeldOverTheSearch {
  const char* name;
  void (*open)(Game&);
};

/// The tickets' question, asked from the bar.
void askForTickets(Game& game) {
  game.Tap("InfoUser/transParent/BattleTicket/Plus");
  game.WaitFor("PopupAlertBuy/Frame/btnClose");
}

/// The question's gems' plus, whose shop waits for its list: the match comes before the list, and the shop, which
/// would take the lobby's place, is on its way.
void askForTheCashShop(Game& game) {
  askForTickets(game);
  game.Network().Delay(UrlConstant::GET_DATA_CASH_SHOP, 4);
  game.Tap("InfoUser/transParent/Gem/Plus");
  game.Wait(1s);
}

/// The shop as the town's route opens it, which leaves the lobby be, and whose close leads to the town.
void openCashShop(Game& game) {
  MainGameController::Instance().ShowCashShop(0, RouterStep(&MainGameController::ShowHome), {}, false);
  game.WaitUntil([] { return MainGameController::Instance().CashShop.IsOpen(); }, 8s, "the shop");
}

class SkillArenaMatchedUnder : public testing::TestWithParam<HeldOverTheSearch> {};

// Whatever is open over the searching lobby when the match is found gives way to the battle, and what its close leads
// to, such as the town, is not shown over the battle's loading.
TEST_P(SkillArenaMatchedUnder, TheBattleComesWithNothingOverIt) {
  Game game(Account::Veteran, onSaturdayWithLives);
  ScriptedPeer rival = scriptedRival(game);
  openLobby(game);
  search(game);
  GetParam().open(game);
  BattleScreenPlayer player(game);
  bool townShown = false;
  const auto watchTheTown = [&] {
    const Ref<HomeController> home = MainGameController::Instance().homeController.Get();
    townShown = townShown || (home && home->IsShowHome());
  };
  rival.Send(ServerCommand::SEARCH_ARENA_SKILL);
  game.WaitUntil([&] {
    watchTheTown();
    return rival.Last(ServerCommand::CLIENT_LOAD_ASSET).has_value();
  });
  rival.SendToRoom(ServerCommand::INIT_GAME);
  game.WaitUntil([&] {
    watchTheTown();
    rival.Poll();
    return rival.Last(ServerCommand::INIT_GAME).has_value();
  });
  rival.SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  player.WaitForBattle();
  game.Wait(5s);
  game.Settle();
  EXPECT_THAT(OverTheBattle(), testing::IsEmpty());
  EXPECT_FALSE(townShown) << "the town came back under the battle's loading";
  EXPECT_TRUE(player.WaitForMyTurn()) << "the battle can be played";
}

INSTANTIATE_TEST_SUITE_P(SkillArena, SkillArenaMatchedUnder,
                         testing::Values(HeldOverTheSearch{"TheTicketsQuestion", askForTickets},
                                         HeldOverTheSearch{"TheCashShopOnItsWay", askForTheCashShop},
                                         HeldOverTheSearch{"TheCashShop", openCashShop}),
                         [](const testing::TestParamInfo<HeldOverTheSearch>& info) { return info.param.name; });

}  // namespace
}  // namespace vorn
