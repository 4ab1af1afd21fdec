// The live arena, against a rival on the same sandbox who plays by script, and against the sandbox's computer team.

#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/game_main_basic.h"
#include "boot/localised.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/ui/image.h"
#include "tests/support/battle_player.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/second_client.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr const char* kZone = "arena";

JsonMap liveState(Game& game) {
  return game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("arena_pvp");
}

/// Another veteran, who searches with its line-up's first pets.
struct Rival {
  explicit Rival(Game& game) : caller(game.Sandbox()) {
    caller.LogIn();
    name = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
           "_1";
    peer = std::make_unique<ScriptedPeer>(game.Sandbox(), kZone, name);
  }

  void Search() {
    peer->Send(ServerCommand::SEARCH_ARENA_PVP, {{"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}},
                                                                            {"1", RealtimeObject{{"pet_id", 5001}}}}}});
  }

  /// Answers the host as a client would, until the battle has begun; a slow device lays the battle out for `setUp`.
  void JoinBattle(Game& game, Driver::Duration setUp = {}) {
    game.WaitUntil([&] {
      peer->Poll();
      return peer->Last(ServerCommand::CLIENT_LOAD_ASSET).has_value();
    });
    peer->SendToRoom(ServerCommand::INIT_GAME);
    game.WaitUntil([&] {
      peer->Poll();
      return peer->Last(ServerCommand::INIT_GAME).has_value();
    });
    game.Wait(setUp);
    peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  }

  /// Whether the rival has heard the host send the command.
  bool Hears(const std::string& command) {
    peer->Poll();
    return peer->Last(command).has_value();
  }

  SandboxCaller caller;
  std::string name;
  std::unique_ptr<ScriptedPeer> peer;
};

/// The tests' clock starts in the morning; the live arena opens at six in the evening.
void atEvening(Game& game) { game.Network().SkipServerTime(9.5 * 3600); }

void openLobby(Game& game) {
  game.Tap("Arena/Button");
  game.Tap("arena_pvp");
  game.WaitFor("ArenaPVPController/Content/Start/btnStart");
  game.Settle();
}

void search(Game& game) {
  game.Tap("ArenaPVPController/Content/Start/btnStart");
  game.WaitFor("btnOkay");
  game.Tap("btnOkay");
  game.WaitFor("btnCancelSearch");
}

TEST(Tour, LiveArenaIsPlayedAgainstARivalWhoConcedes) {
  Game game(Account::Veteran, atEvening);
  Rival rival(game);
  openLobby(game);
  game.Wait(0.5s);
  game.TourPicture("live_arena_lobby");
  const Rect milestones = game.Get("ArenaPVPController/btnProgress")->ScreenRect();
  for (const Ref<Node>& digit : game.FindAll("ArenaPVPController/eloPoint/rawImages")) {
    EXPECT_TRUE(milestones.Intersection(digit->ScreenRect()).Empty()) << "the milestones button covers the elo";
  }
  const int ticketsBefore = UserInfo::ArenaTicketPVP.Value();

  search(game);
  game.Wait(3s);
  game.TourPicture("live_arena_search");
  EXPECT_EQ(game.Requests().Count(ServerCommand::SEARCH_ARENA_PVP), 1);
  rival.Search();
  BattleScreenPlayer player(game);
  rival.JoinBattle(game);
  player.WaitForBattle();
  EXPECT_FALSE(game.IsShown("btnCancelSearch"));

  ASSERT_TRUE(player.WaitForMyTurn());
  game.TourPicture("live_arena_battle");
  game.Tap("CanvasEmotion/Button");
  EXPECT_EQ(game.FindAll("BattleEmojiButton").size(), 8u);
  EXPECT_TRUE(game.Sees("Well played!"));
  game.TourPicture("live_arena_emoji");
  game.Tap("BattleEmojiButton");
  EXPECT_FALSE(game.IsShown("BattlePhrase"));
  player.PlayMove();
  game.WaitUntil([&] { return game.Requests().Count(ServerCommand::CHANGE_TURN) > 0; }, 30s, "the end of the turn");
  rival.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  game.Settle();
  rival.peer->SendToRoom(ServerCommand::EXIT_GAME);
  player.WaitForResult();
  game.Settle();
  game.TourPicture("live_arena_victory");

  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_ARENA_PVP), 1);
  EXPECT_EQ(UserInfo::ArenaEloPVP, liveState(game).GetInt("elo").Value());
  EXPECT_GT(UserInfo::ArenaEloPVP, 1000);
  EXPECT_EQ(liveState(game).GetInt("wins"), 1);
  player.LeaveResult();
  game.WaitFor("ArenaPVPController/Content/Start/btnStart");
  game.Settle();
  EXPECT_EQ(UserInfo::ArenaTicketPVP, ticketsBefore - 1);
  EXPECT_EQ(game.Sandbox().Count("ticket_arena_pvp"), ticketsBefore - 1);
  game.ExpectStockMatchesServer({"arena_coin"});
}

// The ticket that the match takes as it opens is the server's count at once: the server says so over the lobby's
// connection, and the lobby reads no info again before its battle.
TEST(LiveArena, TheTicketThatTheMatchTakesIsTheServersBeforeAnyInfoIsReadAgain) {
  Game game(Account::Veteran, atEvening);
  Rival rival(game);
  openLobby(game);
  search(game);
  const int infoReads = game.Requests().Count(UrlConstant::GET_INFO_ARENA_PVP);
  const int64_t ticketsBefore = game.Sandbox().Count("ticket_arena_pvp");
  rival.Search();
  game.WaitUntil([&] { return !game.IsShown("btnCancelSearch"); }, 10s, "the match");
  game.Settle();
  ASSERT_EQ(game.Requests().Count(UrlConstant::GET_INFO_ARENA_PVP), infoReads);
  EXPECT_EQ(game.Sandbox().Count("ticket_arena_pvp"), ticketsBefore - 1);
  EXPECT_EQ(UserInfo::ArenaTicketPVP.Value(), game.Sandbox().Count("ticket_arena_pvp"));
  game.ExpectStockMatchesServer();
}

/// The whole seconds that the attacker's countdown shows.
int shownCountdown(Game& game) {
  for (const Ref<Image>& digit : game.Get("effectTimerTurn")->GetAllInChildren<Image>()) {
    if (digit->GetNode()->Name().starts_with("Digit")) return digit->GetSprite().Name().back() - '0';
  }
  throw std::logic_error("the countdown shows no digit");
}

/// The seconds that the server's battle leaves of the turn.
double serverCountdown(Game& game) {
  return game.Sandbox()
      .Order({{"op", "hosted_battle"}, {"zone", kZone}, {"name", UserInfo::SmartFoxName()}})
      .GetDouble("countdown");
}

// The screen's countdown ends a little before the server's turn, so that a move made at its last second still reaches
// the server in time, and the exit button still leaves in the seconds between. A battle screen opens the first turn as
// it hears "InitGameComplete", which waits for the slower screen: here the rival's, six seconds after the battle began.
TEST(LiveArena, TheTurnsCountdownEndsItsMarginBeforeTheServersTurnFromTheFirstTurnOn) {
  Game game(Account::Veteran, atEvening);
  Rival rival(game);
  openLobby(game);
  search(game);
  rival.Search();
  rival.JoinBattle(game, 6s);
  BattleScreenPlayer player(game);
  ASSERT_TRUE(player.WaitForMyTurn());
  const Ref<GameMainBasic> screen = player.Screen();
  constexpr int kMargin = ServerGameLogicBasic::MAX_TIME_TURN - GameMainBasic::MAX_TIME_TURN;
  for (const int shown : {7, 4, 1}) {
    game.WaitUntil([&] { return !screen->IsTurn || shownCountdown(game) == shown; }, 15s, "the countdown");
    ASSERT_TRUE(screen->IsTurn) << "the server's turn ended before the screen showed " << shown;
    // A whole second shown stands for any time within it.
    EXPECT_NEAR(serverCountdown(game) - kMargin, shown + 0.5, 1) << "as the screen showed " << shown;
  }
  player.PlayMove();
  game.WaitUntil([&] { return rival.Hears(ServerCommand::SWAP_PIECE); }, 5s, "the swap");
  rival.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});

  // The rival lets its turn run out; in the next of the player's, the exit is tapped a second before the server's end.
  ASSERT_TRUE(player.WaitForMyTurn());
  game.WaitUntil([&] { return serverCountdown(game) <= 1; }, 15s, "the server's last second");
  EXPECT_FALSE(screen->IsTurn) << "the screen's countdown has ended";
  player.GiveUp();
  game.WaitUntil([&] { return rival.Hears(ServerCommand::END_GAME_BY_USER); }, 5s, "the exit");
  player.WaitForResult();
  EXPECT_EQ(game.Requests().Count(ServerCommand::EXIT_GAME), 1);
  EXPECT_EQ(liveState(game).GetInt("wins"), 0);
}

/// The second client waits for its turn and leaves through the exit button.
const SecondClient::Step kConcede{"concede", [](Game& game) {
                                    BattleScreenPlayer player(game);
                                    if (player.WaitForMyTurn()) player.GiveUp();
                                    return std::string();
                                  }};

TEST(LiveArena, TwoClientsAreMatchedAndPlayToTheEndWhenOneConcedes) {
  Game game(Account::Veteran, atEvening);
  SecondClient rival(game);
  rival.Tap("Arena/Button");
  rival.Tap("arena_pvp");
  rival.WaitFor("ArenaPVPController/Content/Start/btnStart");
  openLobby(game);
  search(game);
  rival.Tap("ArenaPVPController/Content/Start/btnStart");
  rival.WaitFor("btnOkay");
  rival.Tap("btnOkay");

  BattleScreenPlayer player(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.PlayMove();
  game.WaitUntil([&] { return game.Requests().Count(ServerCommand::CHANGE_TURN) > 0; }, 30s, "the end of the turn");
  rival.Run("concede");
  player.WaitForResult();
  rival.WaitFor("btnOkay");
  game.Settle();

  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_ARENA_PVP), 1);
  EXPECT_EQ(liveState(game).GetInt("wins"), 1);
  EXPECT_EQ(UserInfo::ArenaEloPVP, liveState(game).GetInt("elo").Value());
  EXPECT_GT(UserInfo::ArenaEloPVP, 1000);
  player.LeaveResult();
  rival.Tap("btnOkay");
  rival.WaitFor("ArenaPVPController/Content/Start/btnStart", 60s);
  game.WaitFor("ArenaPVPController/Content/Start/btnStart");
  game.Settle();
  game.ExpectStockMatchesServer({"arena_coin"});
}

// The lobby tells the player who stayed and goes home: the host pays the win, and the leaver's consolation, as it
// settles, and the lobby's end report brings what was paid into the player's stock.
TEST(LiveArena, ARivalWhoDropsOutBringsTheNoticeAndOneSettlement) {
  Game game(Account::Veteran, atEvening);
  Rival rival(game);
  openLobby(game);
  search(game);
  rival.Search();
  BattleScreenPlayer player(game);
  rival.JoinBattle(game);
  player.WaitForBattle();
  const auto items = [&](const std::string& account) {
    return (account.empty() ? game.Sandbox().ReadAccount() : game.Sandbox().ReadDocument("accounts", account))
        .GetDictionary("items");
  };
  const JsonMap mine = items("").Clone();
  const JsonMap theirs = items(rival.name).Clone();
  rival.peer->Close();
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 30s, "the notice");
  EXPECT_EQ(game.AlertText(), Localised("rival_quit_game"));
  game.ConfirmAlert();
  game.WaitFor("ArenaPVPController/Content/Start/btnStart", 60s);
  game.Settle();
  EXPECT_EQ(liveState(game).GetInt("count"), 1);
  EXPECT_EQ(liveState(game).GetInt("wins"), 1);
  EXPECT_EQ(UserInfo::ArenaEloPVP, liveState(game).GetInt("elo").Value());
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_ARENA_PVP), 1);
  EXPECT_EQ(items("").GetLong("gold") - mine.GetLong("gold"), 30000) << "the win's gift";
  game.ExpectStockMatchesServer({"arena_coin"});
  EXPECT_EQ(items("").GetLong("arena_coin") - mine.GetLong("arena_coin"), 50);
  EXPECT_EQ(items(rival.name).GetLong("gold") - theirs.GetLong("gold"), 8000) << "the leaver's consolation";
  EXPECT_EQ(items(rival.name).GetLong("arena_coin") - theirs.GetLong("arena_coin"), 15);
}

TEST(LiveArena, APlayerAloneMeetsTheComputerAndCanConcede) {
  Game game(Account::Veteran, atEvening);
  openLobby(game);
  search(game);
  BattleScreenPlayer player(game);
  game.Wait(11s);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  EXPECT_GT(player.RewardsClearOfShortcuts(), 0) << "a lost battle pays too";
  EXPECT_EQ(liveState(game).GetInt("count"), 1);
  EXPECT_EQ(liveState(game).GetInt("wins"), 0);
  EXPECT_EQ(UserInfo::ArenaEloPVP, liveState(game).GetInt("elo").Value());
  EXPECT_LT(UserInfo::ArenaEloPVP, 1000);
}

/// The lobby's time runs out in the battle; it closes once the battle is left. A refused report still lets the
/// result be left, and the match ends the search without a word to the server.
TEST(LiveArena, TheLobbyClosesOnlyAfterTheBattleThatOutlastedIt) {
  Game game(Account::Veteran, [](Game& game) {
    atEvening(game);
    game.Network()
        .Edit(UrlConstant::GET_INFO_ARENA_PVP,
              [](const JsonMap& envelope) { envelope.GetDictionary("data").Set("time_reset", 16); })
        .Always();
  });
  openLobby(game);
  search(game);
  BattleScreenPlayer player(game);
  game.Wait(11s);
  player.WaitForBattle();
  const int cancels = game.Requests().Count(ServerCommand::CANCEL_SEARCH_ARENA_PVP);
  game.Wait(10s);
  EXPECT_FALSE(player.Screen()->IsEndGame) << "the battle goes on";
  ASSERT_TRUE(player.WaitForMyTurn());
  game.Network().Refuse(UrlConstant::END_GAME_ARENA_PVP);
  player.GiveUp();
  player.WaitForResult();
  player.LeaveResult();
  game.WaitFor("Arena/Button", 60s);
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("arena_pvp_end"));
  EXPECT_FALSE(MainGameController::Instance().arenaPVPController.IsOpen());
  EXPECT_EQ(game.Requests().Count(ServerCommand::CANCEL_SEARCH_ARENA_PVP), cancels);
  EXPECT_EQ(liveState(game).GetInt("count"), 1) << "the host settled the battle whatever its report";
}

// A day's window may close further off than an int's seconds reach: the lobby counts down to it from the longest time
// that it can show, rather than closing the window at once.
TEST(LiveArena, AWindowClosingFarOffCountsDownFromTheLongestTimeShown) {
  Game game(Account::Veteran, atEvening);
  const JsonMap window = GameStatic::ARENA_PVP_TIME()[0].AsMap();
  window.Set("end", window.GetLong("start") + int64_t{3'000'000'000});
  openLobby(game);
  game.Wait(2s);
  EXPECT_THAT(game.TextOf("txtDay"), testing::HasSubstr("596523:1"));
}

TEST(LiveArena, BuysTicketsAndARefusalChangesNothing) {
  Game game(Account::Veteran, atEvening);
  openLobby(game);
  const int tickets = UserInfo::ArenaTicketPVP.Value();
  game.Network().Refuse(UrlConstant::BUY_TICKET_ARENA_PVP);
  game.Tap("btnBuyTicket");
  game.WaitFor("inputQuantity");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::ArenaTicketPVP, tickets);
  game.Tap("btnBuyTicket");
  game.WaitFor("inputQuantity");
  game.Tap("holdButtonPlus");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::ArenaTicketPVP, tickets + 2);
  EXPECT_EQ(game.Sandbox().Count("ticket_arena_pvp"), tickets + 2);
  EXPECT_EQ(game.TextOf("txtTicket"), std::to_string(tickets + 2));
  game.ExpectStockMatchesServer();

  game.Tap("btnProgress");
  game.WaitFor("ArenaChallengePvpLayout");
  game.Settle();
  game.TourPicture("live_arena_milestones");
  game.Back();
  EXPECT_FALSE(game.IsShown("ArenaChallengePvpLayout"));
  EXPECT_TRUE(game.CanTap("ArenaPVPController/Content/Start/btnStart"));
}

}  // namespace
}  // namespace vorn
