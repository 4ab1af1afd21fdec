// The sandbox's realtime battle host, as the live arena's zone uses it, driven by scripted peers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "sandbox/battles/battle_host.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

// The peers join under this zone and the orders that look into a battle name it too, so the two
// have to agree.
constexpr const char* kZone = "arena";

// Each test gets a sandbox of its own with two logged-in players, each holding one realtime
// connection. A test sends commands through the peers, moves time by hand, and then checks both
// what the peers heard and what the stored accounts hold.
class BattleHost : public testing::Test {
 protected:
  // The member initialisers, with their logins and connections, have already run when this body
  // sets the clock. The lambda reads the field at each call, so the sandbox's time stands still
  // until a test moves it.
  BattleHost() {
    sandbox.clock = [this] { return now; };
  }

  /// A veteran's realtime name.
  std::string enter(SandboxCaller& caller) {
    caller.LogIn();
    return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
           "_1";
  }

  // The elo and the name are claims that the accounts don't bear out: the exit test ends at 1016
  // and 984, sixteen either side of 1000, so the 9999 counts for nothing. Each call builds a new
  // object, which lets a test alter its copy.
  static RealtimeObject team() {
    return {{"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}},
                                       {"1", RealtimeObject{{"pet_id", 5001}}},
                                       {"guardian", RealtimeObject{{"guardian_id", 1}}}}},
            {"elo", 9999},
            {"display_name", "Someone Else"}};
  }

  // Reads the stored document afresh at each call, so a result taken before a battle is settled
  // must not be kept for a check after it.
  JsonMap arenaState(const std::string& name) {
    return sandbox.ReadDocument("accounts", name).GetDictionary("features").GetDictionary("arena_pvp");
  }
  // This is the balance in the stored account, not the one told over the connection; the balance
  // test compares the two.
  int64_t tickets(const std::string& name) {
    return sandbox.ReadDocument("accounts", name).GetDictionary("items").GetLong("ticket_arena_pvp").Value();
  }

  // Time moves in half seconds with a poll after each, so that a timer falls due near its own
  // moment and not at the end of one long jump. Halves are exact in a double even at this clock's
  // size, so pass(10) adds exactly ten; a length between halves rounds up, as 0.7 would move a
  // whole second.
  void pass(double seconds, ScriptedPeer& peer) {
    for (double step = 0; step < seconds; step += 0.5) {
      now += 0.5;
      peer.Poll();
    }
  }

  /// Two players who searched, were matched and both asked for the battle.
  void startBattle() {
    // The order matters: the one who searches first attacks first, so the tests can count on the
    // first player as attacker. It stops short of "InitGameComplete", so a test of the first
    // turn's clock sends that itself.
    a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
    b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
    a->SendToRoom(ServerCommand::INIT_GAME);
    b->SendToRoom(ServerCommand::INIT_GAME);
  }

  /// The newest message of the command that the peer has heard; the test fails, and it is empty, when there is none.
  static RealtimeObject last(const ScriptedPeer& peer, const std::string& command) {
    // A fatal assertion cannot stand in a function that returns a value, so a missing message is a
    // non-fatal failure here. The test runs on with an empty object, on which the callers' chained
    // getters can still be called.
    const std::optional<RealtimeObject> heard = peer.Last(command);
    if (heard) return *heard;
    ADD_FAILURE() << peer.Name() << " heard no " << command;
    return RealtimeObject::New();
  }

  /// Whether the turn's clock runs, as the host holds it.
  bool countingDown() {
    // Either player would name the same battle; the first is used throughout.
    return sandbox.Order({{"op", "hosted_battle"}, {"zone", kZone}, {"name", nameA}}).GetBool("counting_down");
  }

  /// A move of the opening board, as the battle screen would send it.
  RealtimeObject openingMove() const {
    // The move is worked out from the board that the battle's start carried, so it holds only
    // until a move changes that board. Without a start it gives an object that tests false, which
    // callers can assert on before they send it.
    const auto init = a->Last(ServerCommand::INIT_GAME);
    return init ? board_moves::BoardMove(init->GetArray("board")) : RealtimeObject{};
  }

  // The order of these members is part of the setup: the sandbox comes before its callers, the
  // callers before the names that their logins yield, and the names before the peers that connect
  // under them. Destruction runs backwards, so the peers go while the sandbox still stands.
  double now = 1'900'000'000;
  SandboxProcess sandbox;
  SandboxCaller first{sandbox};
  SandboxCaller second{sandbox};
  const std::string nameA = enter(first);
  const std::string nameB = enter(second);
  // Held by pointer so that a test can put a new connection in place of a closed one, under the
  // same name.
  std::unique_ptr<ScriptedPeer> a = std::make_unique<ScriptedPeer>(sandbox, kZone, nameA);
  std::unique_ptr<ScriptedPeer> b = std::make_unique<ScriptedPeer>(sandbox, kZone, nameB);
};

// An end that an attack decides, as when a shield's reflected damage fells the attacker, sits inside that attack's
// response; the host once looked only beside the turn's result, so such a match was never settled.
TEST(BattleHostEnd, TheEndIsFoundWhereTheRulesDecidedIt) {
  // The flag says whether the narrower lookup, EndRecordOf, finds the end too; the last two cases
  // lie deeper, and only the search through the whole reply reaches them. The winner may stand
  // inside "data_end_game" or beside an empty one, as in the second case, where the record has to
  // be the object around it.
  const struct {
    const char* reply;
    bool usual;
  } kCases[] = {
      {R"({"data_end_game":{"team_win":"A"}})", true},
      {R"({"info_return":{"team_win":"A","data_end_game":{}}})", true},
      {R"({"boss_action":{"info_return":{"data_end_game":{"team_win":"A"}}}})", true},
      {R"({"info_return":{"info_shoot":{"damage":9,"att_res":{"team_win":"A","data_end_game":{}}}}})", false},
      {R"({"info_return":{"info_skill":[{"res_skill":{}},{"res_skill":{"data_end_game":{"team_win":"A"}}}]}})", false},
  };
  for (const auto& [text, usual] : kCases) {
    const RealtimeObject reply = RealtimeObject::FromJsonText(text);
    EXPECT_EQ(static_cast<bool>(sandbox::EndRecordOf(reply)), usual) << text;
    // In the last case the first skill's result is empty and the second holds the end, so the
    // search has to go through arrays and past elements without a record.
    const RealtimeObject record = sandbox::EndRecordAnywhereIn(reply);
    ASSERT_TRUE(record) << text;
    EXPECT_EQ(record.GetString("team_win"), "A") << text;
  }
  // An attack that decided nothing must yield no record, or a battle would be settled while it
  // still runs.
  EXPECT_FALSE(sandbox::EndRecordAnywhereIn(RealtimeObject::FromJsonText(R"({"info_return":{"info_shoot":{}}})")));
}

// A reply carries back the number of the request that it answers, even when another player's command sends it, as the
// battle's start goes to both once the second has asked for it; a refusal carries it too, and a push none.
TEST_F(BattleHost, EachReplyNamesTheRequestThatItAnswers) {
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  b->Send(ServerCommand::PING_SERVER, {{"stack", 0}});
  // Read straight after the send, since the next command from this peer replaces it.
  const uint32_t ping = b->LastSent();
  // The first request gets no answer yet. The second player's request below sets off both replies,
  // and each must still carry its own asker's number.
  a->SendToRoom(ServerCommand::INIT_GAME);
  const uint32_t startOfA = a->LastSent();
  b->SendToRoom(ServerCommand::INIT_GAME);
  const uint32_t startOfB = b->LastSent();
  // If the two numbers happened to be equal, the checks below could not tell a reply with the
  // rival's number from a right one.
  ASSERT_NE(startOfA, startOfB);
  // Zero also stands for a push, so a message that was not heard is reported as a failure of its
  // own and not just returned as 0.
  const auto numberOf = [](const ScriptedPeer& peer, std::string_view command) {
    const ScriptedPeer::Message* heard = peer.LastMessage(command);
    EXPECT_TRUE(heard) << peer.Name() << " heard no " << command;
    return heard ? heard->request : 0;
  };
  EXPECT_EQ(numberOf(*a, ServerCommand::CLIENT_LOAD_ASSET), 0u) << "a push";
  EXPECT_EQ(numberOf(*b, ServerCommand::PING_SERVER), ping);
  EXPECT_EQ(numberOf(*a, ServerCommand::INIT_GAME), startOfA);
  EXPECT_EQ(numberOf(*b, ServerCommand::INIT_GAME), startOfB);
  a->Send("NoSuchCommand");
  EXPECT_EQ(numberOf(*a, "Refused"), a->LastSent());
}

TEST_F(BattleHost, PairsTwoPlayersEachWithTheirOwnTeamFirstAndTakesATicketEach) {
  const int64_t ticketsBefore = tickets(nameA);
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  // One search alone opens no match, so nothing is heard until the second arrives.
  EXPECT_EQ(a->Count(ServerCommand::CLIENT_LOAD_ASSET), 0);
  b->Send(ServerCommand::SEARCH_ARENA_PVP, team());

  // Each list holds two teams, and the one at index 0 is checked against the line-up that this
  // player sent.
  for (ScriptedPeer* peer : {a.get(), b.get()}) {
    const auto load = peer->Last(ServerCommand::CLIENT_LOAD_ASSET);
    ASSERT_TRUE(load) << peer->Name();
    const RealtimeArray assets = load->GetArray("list_asset");
    ASSERT_EQ(assets.Count(), 2u);
    EXPECT_EQ(assets.GetObject(0).GetObject("main").GetInt("pet_id"), 5005);
    EXPECT_EQ(assets.GetObject(0).GetObject("guardian").GetInt("guardian_id"), 1);
    EXPECT_FALSE(peer->Room().empty());
  }
  EXPECT_EQ(a->Room(), b->Room());
  // Both balances are held against the first player's, as new accounts start with equal tickets.
  EXPECT_EQ(tickets(nameA), ticketsBefore - 1);
  EXPECT_EQ(tickets(nameB), ticketsBefore - 1);

  // This cancel comes after the match was made and must change nothing; the battle's start, heard
  // by both below, shows that it was ignored.
  b->Send(ServerCommand::CANCEL_SEARCH_ARENA_PVP);
  a->SendToRoom(ServerCommand::INIT_GAME);
  EXPECT_EQ(a->Count(ServerCommand::INIT_GAME), 0) << "the battle waits for both";
  b->SendToRoom(ServerCommand::INIT_GAME);
  for (ScriptedPeer* peer : {a.get(), b.get()}) {
    const auto init = peer->Last(ServerCommand::INIT_GAME);
    ASSERT_TRUE(init) << "a matched player's cancel is ignored";
    EXPECT_EQ(init->GetInt("game_turn"), 1);
    EXPECT_EQ(init->GetString("name_attack"), nameA);
    EXPECT_EQ(init->GetString("name_defend"), nameB);
  }
  a->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  EXPECT_EQ(a->Count(ServerCommand::INIT_GAME_COMPLETE), 0);
  b->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  // Sent twice by the same player: the repeat must not bring a second announcement, so the counts
  // below stay at one.
  b->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  EXPECT_EQ(a->Count(ServerCommand::INIT_GAME_COMPLETE), 1);
  EXPECT_EQ(b->Count(ServerCommand::INIT_GAME_COMPLETE), 1);
}

// No answer of the HTTP API carries what a match takes as it opens, by a search or by the timer that brings the
// computer, or what it gives back when it is voided, here by the timer of a battle that nobody asked for: each player
// whose tickets it moved hears their balance over their own connection, once, and nobody else hears it, nor does a
// later answer that charged nothing carry it.
TEST_F(BattleHost, WhatAMatchTakesOrGivesBackIsToldToThePlayerThatItMovedAlone) {
  // The third player is connected from the start but takes no part at first, which makes a balance
  // sent to the wrong connection visible.
  SandboxCaller third{sandbox};
  const std::string nameC = enter(third);
  ScriptedPeer alone(sandbox, kZone, nameC);
  const int64_t ticketsBefore = tickets(nameA);
  const auto toldTickets = [](const ScriptedPeer& peer) {
    return last(peer, ServerCommand::BALANCES).GetObject("balances").GetLong("ticket_arena_pvp").Value();
  };
  // The counts are totals since the connection opened: one after the charge, two after the refund,
  // and still two once the third player has been charged. Each peer polls first, so that whatever
  // waits for it is counted.
  const auto expectTold = [&](int times, int64_t ticketsLeft) {
    for (ScriptedPeer* peer : {a.get(), b.get()}) {
      peer->Poll();
      EXPECT_EQ(peer->Count(ServerCommand::BALANCES), times) << peer->Name();
      EXPECT_EQ(toldTickets(*peer), ticketsLeft) << peer->Name();
    }
  };

  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  expectTold(1, ticketsBefore - 1);
  EXPECT_FALSE(first.Get(UrlConstant::INIT_DATA_VER_2).ContainsKey("balances")) << "a realtime charge told again";
  // Neither player has asked for the battle, so after a minute the match is voided and the tickets
  // come back. Had one of them asked, the other would have lost instead.
  pass(61, *a);
  expectTold(2, ticketsBefore);
  EXPECT_EQ(tickets(nameA), ticketsBefore);
  alone.Poll();
  EXPECT_EQ(alone.Count(ServerCommand::BALANCES), 0) << "told of another player's ticket";

  alone.Send(ServerCommand::SEARCH_ARENA_PVP, team());
  // Half a second past the ten after which a lone searcher is given the computer as rival.
  pass(10.5, alone);
  ASSERT_EQ(alone.Count(ServerCommand::CLIENT_LOAD_ASSET), 1);
  ASSERT_EQ(alone.Count(ServerCommand::BALANCES), 1) << "the computer's match took a ticket untold";
  EXPECT_EQ(toldTickets(alone), tickets(nameC));
  EXPECT_EQ(tickets(nameC), ticketsBefore - 1);
  expectTold(2, ticketsBefore);
}

TEST_F(BattleHost, TwoWhoSearchAtOnceAreMatchedAndHearItWhenTheirMessagesHaveGone) {
  {
    // While this object lives, the peers' messages are held back; the end of the block lets them
    // go together. That is why the counts are checked inside the block as well as after it.
    const SandboxProcess::Together together(sandbox);
    a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
    b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
    EXPECT_EQ(a->Count(ServerCommand::SEARCH_ARENA_PVP), 0) << "nothing is heard before the end";
  }
  EXPECT_EQ(a->Count(ServerCommand::CLIENT_LOAD_ASSET), 1);
  EXPECT_EQ(b->Count(ServerCommand::CLIENT_LOAD_ASSET), 1);
  EXPECT_EQ(a->Room(), b->Room());

  // This one lives to the end of the test, so it is not its end that releases the two requests.
  // Reading the account needs an answer, and what is held goes out ahead of it.
  const SandboxProcess::Together together(sandbox);
  a->SendToRoom(ServerCommand::INIT_GAME);
  b->SendToRoom(ServerCommand::INIT_GAME);
  sandbox.ReadAccount();
  EXPECT_EQ(a->Count(ServerCommand::INIT_GAME), 1) << "an order that is answered goes after what is held";
}

TEST_F(BattleHost, TakesMovesOnlyFromTheAttackerAndChangesTheTurnOncePerNumber) {
  startBattle();
  const RealtimeObject swap = openingMove();
  ASSERT_TRUE(swap);
  // The same valid move is sent by the defender first, so its only fault is the sender; the
  // attacker's copy then goes through unchanged.
  b->SendToRoom(ServerCommand::SWAP_PIECE, swap);
  EXPECT_EQ(a->Count(ServerCommand::SWAP_PIECE), 0);
  a->SendToRoom(ServerCommand::SWAP_PIECE, swap);
  for (ScriptedPeer* peer : {a.get(), b.get()}) {
    const auto reply = peer->Last(ServerCommand::SWAP_PIECE);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetObject("data_swap").GetInt("col_2"), swap.GetInt("col_2"));
  }

  // One ask out of two starts a wait of ten seconds. The rival's ask for turn 7 doesn't count as
  // the second, so the change comes from the wait and not from the pair.
  a->SendToRoom(ServerCommand::CHANGE_TURN, {{"is_auto_skill", false}, {"game_turn", 1}});
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 0) << "the turn waits for the rival or ten seconds";
  b->SendToRoom(ServerCommand::CHANGE_TURN, {{"is_auto_skill", false}, {"game_turn", 7}});
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 0) << "a turn number that has passed is ignored";
  pass(10, *a);
  ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), 1);
  EXPECT_EQ(last(*a, ServerCommand::CHANGE_TURN).GetInt("game_turn"), 2);
  EXPECT_EQ(last(*b, ServerCommand::CHANGE_TURN).GetString("name_attack"), nameB);

  // The ask for turn 1 is stale by now. The two for turn 2 complete the pair, so the turn changes
  // at once and the total goes from one to two.
  a->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  b->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 2}});
  a->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 2}});
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 2);
  // The first ask for turn 2 had started its own ten seconds. If that timer didn't check the turn
  // it belongs to, it would cut turn 3 short here.
  pass(10, *a);
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 2) << "the timer of a turn that has changed does nothing";

  // With the ten seconds above, turn 3 has now been idle for twenty-four, and within these it ends
  // without an ask.
  pass(14, *a);
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 3) << "an idle turn runs out on the sandbox's clock";

  // The sender field is forged: the host must put the true sender's name in its place before the
  // rival sees it.
  b->SendToRoom(ServerCommand::CHAT_EMOTION, {{"id", "battle_phrase_good_luck"}, {"sender", nameA}});
  const auto emotion = a->Last(ServerCommand::CHAT_EMOTION);
  ASSERT_TRUE(emotion);
  EXPECT_EQ(emotion->GetString("sender"), nameB);
}

// The battle screen shows an emotion's picture by its number, and any other id as the text of that key: one that is
// no key would show the rival whatever words it is. It offers the few that the remote configuration lists ("9" is a
// picture of none, "buy_gold" a game text but no emotion).
TEST_F(BattleHost, AnEmotionIsOneOfThoseThatTheBattleScreenOffers) {
  startBattle();
  // "7 you lose" begins with a listed number, so the whole id has to match and not just its
  // leading digits. "0" and "-3" are numbers that stand for no offered picture.
  const struct {
    const char* id;
    bool passes;
  } kEmotions[] = {
      {"7", true},
      {"battle_phrase_well_played", true},
      {"9", false},
      {"buy_gold", false},
      {"come to my shop for cheap gems", false},
      {"0", false},
      {"-3", false},
      {"7 you lose", false},
  };
  for (const auto& [id, passes] : kEmotions) {
    SCOPED_TRACE(id);
    // The counts start from nothing for each case, and the second that passes keeps the limit on
    // frequency from refusing an id that should be let through.
    a->Clear();
    b->Clear();
    pass(1, *a);
    b->SendToRoom(ServerCommand::CHAT_EMOTION, {{"id", id}});
    EXPECT_EQ(a->Count(ServerCommand::CHAT_EMOTION), passes ? 1 : 0);
    if (!passes) EXPECT_TRUE(b->Last("Refused"));
  }
  b->SendToRoom(ServerCommand::CHAT_EMOTION, {{"id", std::string(200, 'x')}});
  EXPECT_EQ(a->Count(ServerCommand::CHAT_EMOTION), 0);
}

TEST_F(BattleHost, AFloodOfEmotionsReachesTheRivalAsOneASecond) {
  startBattle();
  // The clock stands still through the loop, so all fifty fall in the same second. The ids run
  // from 1 to 8 and round again, which lets the check below tell the first from the later ones.
  for (int sent = 0; sent < 50; ++sent) {
    b->SendToRoom(ServerCommand::CHAT_EMOTION, {{"id", std::to_string(sent % 8 + 1)}});
  }
  EXPECT_EQ(a->Count(ServerCommand::CHAT_EMOTION), 1);
  EXPECT_EQ(last(*a, ServerCommand::CHAT_EMOTION).GetString("id"), "1") << "the first is the one that shows";
  EXPECT_EQ(last(*b, "Refused").GetString("msg"), "too_often");
  a->SendToRoom(ServerCommand::CHAT_EMOTION, {{"id", "2"}});
  // A sender hears their own emotion as well: this peer has its own first one and the rival's "2",
  // which makes two. The other peer ends with "1", "2" and "3".
  EXPECT_EQ(b->Count(ServerCommand::CHAT_EMOTION), 2) << "each player has a second of their own";
  pass(1, *a);
  b->SendToRoom(ServerCommand::CHAT_EMOTION, {{"id", "3"}});
  EXPECT_EQ(a->Count(ServerCommand::CHAT_EMOTION), 3);
}

TEST_F(BattleHost, AnExitLosesForTheSenderTellsTheRivalAndSettlesOnce) {
  startBattle();
  b->SendToRoom(ServerCommand::EXIT_GAME);
  const auto exit = b->Last(ServerCommand::EXIT_GAME);
  // The two sides hear different commands: the one who leaves gets the exit's answer, and the
  // rival gets the end of the battle with the winner in it.
  const auto told = a->Last(ServerCommand::END_GAME_BY_USER);
  ASSERT_TRUE(exit && told);
  EXPECT_EQ(told->GetObject("data_end_game").GetString("team_win"), "A");
  EXPECT_EQ(a->Count(ServerCommand::EXIT_GAME), 0);

  // Closing a connection in a running battle loses it, so both close here to show that a settled
  // battle isn't settled again. A second settling would move the elo beyond 1016 and 984, or raise
  // the counts.
  b->Close();
  a->Close();
  EXPECT_EQ(arenaState(nameA).GetInt("elo"), 1016);
  EXPECT_EQ(arenaState(nameA).GetInt("wins"), 1);
  EXPECT_EQ(arenaState(nameA).GetString("recent_rival"), nameB);
  EXPECT_EQ(arenaState(nameB).GetInt("elo"), 984);
  EXPECT_EQ(arenaState(nameB).GetInt("count"), 1);
  // The best elo is kept among the account's records, apart from the arena's own state.
  const auto bestElo = [&](const std::string& name) {
    return sandbox.ReadDocument("accounts", name)
        .GetDictionary("features")
        .GetDictionary("records")
        .GetInt("best_elo_arena_pvp");
  };
  EXPECT_EQ(bestElo(nameA), 1016);
  EXPECT_EQ(bestElo(nameB), 1000) << "the elo that the loser held before its first battle is its best";
}

TEST_F(BattleHost, APlayerWhoDropsOutOrNeverStartsLoses) {
  startBattle();
  a->Close();
  const auto quit = b->Last(ServerCommand::RIVAL_QUIT_GAME);
  ASSERT_TRUE(quit);
  EXPECT_EQ(quit->GetObject("data_end_game").GetString("team_win"), "B");
  EXPECT_EQ(arenaState(nameB).GetInt("wins"), 1);

  // The dropped player comes back on a new connection for a second battle. The rival's messages
  // are cleared, so the counts below belong to that battle alone.
  a = std::make_unique<ScriptedPeer>(sandbox, kZone, nameA);
  b->Clear();
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  ASSERT_TRUE(a->Last(ServerCommand::CLIENT_LOAD_ASSET));
  // Only the rival asks for the battle. The one who stays silent has a minute: nothing has
  // happened at 59 seconds, and at 60.5 the battle is lost.
  b->SendToRoom(ServerCommand::INIT_GAME);
  pass(59, *a);
  EXPECT_EQ(b->Count(ServerCommand::RIVAL_QUIT_GAME), 0);
  pass(1.5, *a);
  EXPECT_EQ(b->Count(ServerCommand::RIVAL_QUIT_GAME), 1);
  EXPECT_EQ(arenaState(nameB).GetInt("wins"), 2);
  // Two battles counted and none won: the dropped connection and the start never asked for both
  // went down as losses.
  EXPECT_EQ(arenaState(nameA).GetInt("count"), 2);
  EXPECT_EQ(arenaState(nameA).GetInt("wins"), 0);
}

TEST_F(BattleHost, APlayerAloneMeetsTheComputerAfterTenSeconds) {
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  // Just short of the ten seconds; the next pass brings the wait to 10.5.
  pass(9.5, *a);
  EXPECT_EQ(a->Count(ServerCommand::CLIENT_LOAD_ASSET), 0);
  pass(1, *a);
  ASSERT_EQ(a->Count(ServerCommand::CLIENT_LOAD_ASSET), 1);
  // The computer asks for nothing, so this single request starts the battle.
  a->SendToRoom(ServerCommand::INIT_GAME);
  const auto init = a->Last(ServerCommand::INIT_GAME);
  ASSERT_TRUE(init);
  EXPECT_EQ(init->GetString("name_attack"), nameA);

  a->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  const auto turn = a->Last(ServerCommand::CHANGE_TURN);
  ASSERT_TRUE(turn) << "with no other human, one ask changes the turn";
  EXPECT_TRUE(turn->ContainsKey("boss_action")) << "the computer plays its turn at once";
}

TEST_F(BattleHost, ATurnThatNobodyEndsRunsOutAfterTheComputersMove) {
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  pass(10.5, *a);
  a->SendToRoom(ServerCommand::INIT_GAME);
  a->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  // This ends turn 1, and the answer already carries the computer's move for turn 2. From here the
  // idle bound of thirty seconds runs: no change at 29, and turn 3 at 30.5.
  a->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), 1);
  // The client that should show the computer's move and ask for the next turn has hung.
  pass(29, *a);
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 1);
  pass(1.5, *a);
  ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), 2);
  EXPECT_EQ(last(*a, ServerCommand::CHANGE_TURN).GetInt("game_turn"), 3);
}

TEST_F(BattleHost, RefusesAMoveWhoseNumbersAreOfAnotherKind) {
  startBattle();
  const RealtimeObject swap = openingMove();
  ASSERT_TRUE(swap);
  // Each swap is the valid opening move with one value of the wrong kind; the second even keeps
  // the right number, but as text. The clones leave the original whole for the last check.
  const std::pair<const char*, RealtimeObject> kMoves[] = {
      {ServerCommand::SWAP_PIECE, swap.Clone().PutDouble("row_1", 3.5)},
      {ServerCommand::SWAP_PIECE, swap.Clone().PutString("col_2", std::to_string(swap.GetInt("col_2").Value()))},
      {ServerCommand::SWAP_PIECE, swap.Clone().PutDouble("priority_support", 0.5)},
      {ServerCommand::CHANGE_TURN, {{"game_turn", 1.5}}},
      {ServerCommand::ACTIVE_SKILL, {{"skill_id", 1.5}}},
  };
  for (const auto& [command, params] : kMoves) {
    SCOPED_TRACE(params.ToJson());
    // Without clearing, a refusal from the case before would satisfy this one.
    a->Clear();
    b->Clear();
    a->SendToRoom(command, params);
    ASSERT_TRUE(a->Last("Refused"));
    EXPECT_EQ(last(*a, "Refused").GetString("msg"), "wrong_data");
    EXPECT_EQ(b->Count(command), 0);
  }
  // The refused moves must have left the board and the turn alone, so the untouched move still
  // fits.
  a->SendToRoom(ServerCommand::SWAP_PIECE, swap);
  EXPECT_EQ(b->Count(ServerCommand::SWAP_PIECE), 1) << "the attacker's turn is still theirs";
}

TEST_F(BattleHost, TheRivalCannotCutTheAttackersTurnShortByAskingForTheChangeBeforeTheSwap) {
  startBattle();
  // Sent before the attacker has moved, this ask must not start the ten-second wait. Eleven
  // seconds then go by without a change, which is longer than that wait.
  b->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  pass(11, *a);
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 0) << "the attacker's turn runs its own time";
  a->SendToRoom(ServerCommand::SWAP_PIECE, openingMove());
  ASSERT_EQ(b->Count(ServerCommand::SWAP_PIECE), 1);

  // Once the attacker has swapped, the rival's ask waits ten seconds for the attacker's, as it always did.
  b->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  pass(9.5, *a);
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 0);
  pass(0.5, *a);
  ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), 1);
  EXPECT_EQ(last(*a, ServerCommand::CHANGE_TURN).GetString("name_attack"), nameB);
}

TEST_F(BattleHost, ACastThatIsNeverSaidToBeShownHoldsTheTurnsClockOnlyAsLongAsAShowingTakes) {
  startBattle();
  // Taken from the host's own constant, so the test follows if that length is changed.
  const double showing = sandbox::Match::kSkillShowWait;
  // Two turns, so that a cast by either player is covered; the attacker changes in between because
  // the first turn ran out.
  for (int turn = 1; turn <= 2; ++turn) {
    SCOPED_TRACE(turn);
    const std::string& attacker = turn == 1 ? nameA : nameB;
    ScriptedPeer& peer = turn == 1 ? *a : *b;
    // Given before each cast, and the assertion below makes sure that the cast was accepted; a
    // refused one would hold no clock, and the rest would prove nothing.
    sandbox.Order({{"op", "fill_attacker"}, {"zone", kZone}, {"name", attacker}});
    peer.SendToRoom(ServerCommand::ACTIVE_SKILL, {{"skill_id", 50053}, {"pet_id", 5005}});
    ASSERT_TRUE(last(peer, ServerCommand::ACTIVE_SKILL).ContainsKey("res_skill")) << "the rules took the cast";
    EXPECT_FALSE(countingDown()) << "the cast holds the turn's clock";
    // Checked half a second before the showing's length and, after the next pass, half a second
    // beyond it.
    pass(showing - 0.5, *a);
    EXPECT_FALSE(countingDown()) << "while the battle screen may still be showing it";
    pass(1, *a);
    EXPECT_TRUE(countingDown()) << "as if \"CompleteSkill\" had come";
    // What is left of the turn's fourteen seconds runs out.
    pass(14, *a);
    ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), turn);
    EXPECT_EQ(last(*a, ServerCommand::CHANGE_TURN).GetInt("game_turn"), turn + 1);
  }
}

// Each battle screen opens the first turn as it hears "InitGameComplete", which waits for the slower screen: the
// turn's fourteen seconds, and its idle bound, start then, however long that screen took.
TEST_F(BattleHost, TheFirstTurnsClockStartsOnceEveryBattleScreenHasLaidTheBattleOut) {
  startBattle();
  a->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  // Longer than a whole turn of fourteen seconds: had the clock started with the first screen, the
  // turn would be over already.
  pass(20, *a);
  EXPECT_FALSE(countingDown()) << "the rival's screen is still laying the battle out";
  b->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  EXPECT_TRUE(countingDown());
  // Counted from the second screen's message, the turn still stands at 13.5 seconds and has
  // changed by 14.5.
  pass(13.5, *a);
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 0) << "the first turn has its whole clock";
  pass(1, *a);
  ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), 1);
  EXPECT_EQ(last(*a, ServerCommand::CHANGE_TURN).GetInt("game_turn"), 2);
}

TEST_F(BattleHost, AnIdleTurnWaitsItsOwnThirtySecondsHoweverLateItBegins) {
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  pass(10.5, *a);
  a->SendToRoom(ServerCommand::INIT_GAME);
  a->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  // Ten seconds of turn 1 are used up before turn 2 begins. At the next check, 39 seconds have
  // gone since the first turn opened but 29 since the second, so a bound left over from turn 1
  // would show itself.
  pass(10, *a);
  a->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), 1);
  pass(29, *a);
  EXPECT_EQ(a->Count(ServerCommand::CHANGE_TURN), 1) << "the first turn's thirty seconds have passed, not this one's";
  pass(1.5, *a);
  ASSERT_EQ(a->Count(ServerCommand::CHANGE_TURN), 2);
  EXPECT_EQ(last(*a, ServerCommand::CHANGE_TURN).GetInt("game_turn"), 3);
}

TEST_F(BattleHost, WhatTheRulesDidInARefusedCommandIsStillHeardAndItsTurnsRunOn) {
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  a->SendToRoom(ServerCommand::INIT_GAME);
  // The battle begins within this command, which then fails; the rules cannot take the battle back.
  sandbox.Order({{"op", "refuse_next_command"}});
  // The refusal strikes the next command, so nothing else may be sent between the order and this
  // one.
  b->SendToRoom(ServerCommand::INIT_GAME);
  ASSERT_TRUE(b->Last("Refused"));
  for (ScriptedPeer* peer : {a.get(), b.get()}) {
    ASSERT_EQ(peer->Count(ServerCommand::INIT_GAME), 1) << peer->Name();
    EXPECT_EQ(last(*peer, ServerCommand::INIT_GAME).GetInt("game_turn"), 1);
  }

  a->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  sandbox.Order({{"op", "refuse_next_command"}});
  b->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  // The sender was refused and tries again. As the announcement already went out with the refused
  // command, the retry must not send it a second time.
  b->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  EXPECT_EQ(a->Count(ServerCommand::INIT_GAME_COMPLETE), 1) << "the host counted the refused one as sent";
  EXPECT_EQ(b->Count(ServerCommand::INIT_GAME_COMPLETE), 1);

  pass(31, *a);
  ASSERT_GE(a->Count(ServerCommand::CHANGE_TURN), 1) << "the first turn runs out on its own";
  // More than one turn may run out in this time, so the check ties the number to the count: after
  // two changes, for instance, the turn is 3.
  EXPECT_EQ(last(*a, ServerCommand::CHANGE_TURN).GetInt("game_turn"), a->Count(ServerCommand::CHANGE_TURN) + 1);
  EXPECT_EQ(b->Count(ServerCommand::CHANGE_TURN), a->Count(ServerCommand::CHANGE_TURN));
}

TEST_F(BattleHost, AnEndWhoseSettlingIsRefusedIsStillHeardAndIsSettledOnceSoonAfter) {
  startBattle();
  sandbox.Order({{"op", "refuse_next_command"}});
  b->SendToRoom(ServerCommand::EXIT_GAME);
  ASSERT_TRUE(b->Last("Refused"));
  ASSERT_TRUE(b->Last(ServerCommand::EXIT_GAME));
  const auto told = a->Last(ServerCommand::END_GAME_BY_USER);
  ASSERT_TRUE(told) << "the rules have ended the battle";
  EXPECT_EQ(told->GetObject("data_end_game").GetString("team_win"), "A");
  EXPECT_EQ(arenaState(nameA).GetInt("wins"), 0) << "nothing of the refused settling is kept";

  // No command is sent here: the passing of time alone brings the second attempt at settling.
  pass(1.5, *a);
  EXPECT_EQ(arenaState(nameA).GetInt("wins"), 1);
  EXPECT_EQ(arenaState(nameB).GetInt("count"), 1);
  // Further time and both closings give a repeated settling its chance; the elo and the counts
  // below must not move again.
  pass(10, *a);
  b->Close();
  a->Close();
  EXPECT_EQ(arenaState(nameA).GetInt("elo"), 1016) << "settled once";
  EXPECT_EQ(arenaState(nameA).GetInt("wins"), 1);
  EXPECT_EQ(arenaState(nameB).GetInt("elo"), 984);
  EXPECT_EQ(arenaState(nameB).GetInt("count"), 1);
}

TEST_F(BattleHost, AMatchOpenedByARefusedSearchIsNotThereToBeLost) {
  a->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  sandbox.Order({{"op", "refuse_next_command"}});
  b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  ASSERT_TRUE(b->Last("Refused"));
  EXPECT_EQ(a->Count(ServerCommand::CLIENT_LOAD_ASSET), 0);
  // Had the refused search left its match behind, this closing would lose it for the first player
  // and win it for the second.
  a->Close();
  EXPECT_EQ(arenaState(nameA).GetInt("count"), 0);
  EXPECT_EQ(arenaState(nameB).GetInt("wins"), 0);
}

TEST_F(BattleHost, RefusesASearchWithoutATicketOrWithAPetNotOwned) {
  RealtimeObject stranger = team();
  // This changes the object returned by one call of team() in place, so the other search still
  // sends the usual line-up.
  stranger.GetObject("line_up").GetObject("main").PutInt("pet_id", 4242);
  a->Send(ServerCommand::SEARCH_ARENA_PVP, stranger);
  ASSERT_TRUE(a->Last("Refused"));
  EXPECT_EQ(last(*a, "Refused").GetString("command"), ServerCommand::SEARCH_ARENA_PVP);

  sandbox.PatchDocument("accounts", nameB,
                        [](const JsonMap& account) { account.GetDictionary("items").Set("ticket_arena_pvp", 0); });
  b->Send(ServerCommand::SEARCH_ARENA_PVP, team());
  ASSERT_TRUE(b->Last("Refused"));
  EXPECT_EQ(last(*b, "Refused").GetString("msg"), "not_enough_item");
  // Past the ten seconds after which a waiting player meets the computer, so a refused search that
  // was still queued would show up as a loaded match.
  pass(11, *a);
  EXPECT_EQ(a->Count(ServerCommand::CLIENT_LOAD_ASSET) + b->Count(ServerCommand::CLIENT_LOAD_ASSET), 0);
}

}  // namespace
}  // namespace vorn
