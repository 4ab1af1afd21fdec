// The record of a hosted battle, as every hosted mode keeps it: what opens, what is paid, what ends and what pays out,
// and the battle whose rival leaves, in every mode of the host's own list where two players meet.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

/// A Sunday evening: the weekend's seasons are on.
constexpr double kSundayEvening = 1'900'000'000;

const RealtimeObject kTeam{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}};

class HostedBattles : public HostedPlayers {
 protected:
  HostedBattles() : HostedPlayers(kSundayEvening) {}

  void pass(double seconds, ScriptedPeer& peer) {
    for (double step = 0; step < seconds; step += 0.5) {
      now += 0.5;
      peer.Poll();
    }
  }

  void fightWorldBoss(const Player& player, ScriptedPeer& peer) {
    const JsonMap info = player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data");
    peer.Send(ServerCommand::FIGHT_WORLD_BOSS,
              {{"node", info.GetInt("node")}, {"week", info.GetInt("week")}, {"line_up", kTeam}});
  }
};

/// How a player of the zone asks for a battle against another player.
void search(const std::string& zone, ScriptedPeer& peer) {
  if (zone == "arena") return peer.Send(ServerCommand::SEARCH_ARENA_PVP, {{"line_up", kTeam}});
  if (zone == "arena_skill") return peer.Send(ServerCommand::SEARCH_ARENA_SKILL);
  if (zone == "club_war") return peer.Send(ServerCommand::SEARCH_CLUB_WAR, {{"team", 0}, {"line_up", kTeam}});
  ADD_FAILURE() << "the test does not know how two players meet in " << zone;
}

// A battle that loses one of its two players, in the battle or before it has begun, ends for the other as a win and for
// the leaver as a loss, each paid once as the host settles it; each end report is answered with what was paid, once. A
// player who has not asked for the battle yet hears of the rival's leaving when it asks.
TEST_F(HostedBattles, ARivalWhoLeavesLosesAndThePlayerWhoStaysWinsInEveryModeWherePlayersMeet) {
  const RealtimeArray modes = sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes");
  int swept = 0;
  for (const RealtimeObject& mode : modes.Objects()) {
    if (!mode.GetBool("players_meet")) continue;
    ++swept;
    const std::string zone = mode.GetString("zone");
    for (const auto& [leaving, started] : {std::pair{0, true}, {1, true}, {0, false}, {1, false}}) {
      SCOPED_TRACE(fmt::format("{}, seat {} leaves {}", zone, leaving, started ? "the battle" : "before it"));
      Player players[2] = {newPlayer(), newPlayer()};
      for (Player& player : players) player.peer = std::make_unique<ScriptedPeer>(sandbox, zone, player.name);
      for (Player& player : players) search(zone, *player.peer);
      for (Player& player : players) {
        ASSERT_TRUE(player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET)) << player.name << " was not matched";
      }
      ASSERT_EQ(players[0].peer->Room(), players[1].peer->Room());
      Player& leaver = players[leaving];
      Player& stayer = players[1 - leaving];
      if (started) {
        for (Player& player : players) player.peer->SendToRoom(ServerCommand::INIT_GAME);
        for (Player& player : players) player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
        leaver.peer->Close();
      } else {
        leaver.peer->Close();
        EXPECT_FALSE(stayer.peer->Last(ServerCommand::RIVAL_QUIT_GAME)) << "told before its battle screen listens";
        stayer.peer->SendToRoom(ServerCommand::INIT_GAME);
      }
      const auto told = stayer.peer->Last(ServerCommand::RIVAL_QUIT_GAME);
      ASSERT_TRUE(told) << "the player who stayed was not told";
      if (started) EXPECT_EQ(told->GetObject("data_end_game").GetString("team_win"), leaving == 0 ? "B" : "A");

      EXPECT_EQ(record(stayer, zone).GetString("stage"), "paid_out") << "the win waits for a report";
      for (const Player* player : {&stayer, &leaver}) {
        EXPECT_EQ(ZoneLoad::ReportEnd(*player->caller, zone).GetInt("code"), 1) << player->name << " not answered";
        EXPECT_NE(ZoneLoad::ReportEnd(*player->caller, zone).GetInt("code"), 1) << player->name << " answered twice";
      }
      EXPECT_TRUE(record(stayer, zone).GetBool("won"));
      EXPECT_EQ(record(leaver, zone).GetString("stage"), "paid_out") << "the leaver's loss was never paid";
      EXPECT_FALSE(record(leaver, zone).GetBool("won"));
      now += 60;
    }
  }
  EXPECT_GE(swept, 1) << "the host names no mode where two players meet";
}

// A client that leaves before it has reported its battle's end, after "ExitGame" or as its rival's leaving settles, or
// that never reports it, neither keeps a loss from counting nor loses a win: the host pays as the battle ends, and a
// report that comes later, as from the same player back in the zone, is answered with what was paid.
TEST_F(HostedBattles, AnEndThatNoClientReportsIsPaidByTheHost) {
  const RealtimeArray modes = sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes");
  struct Case {
    const char* name;
    bool leaverExits;  // with "ExitGame", before any drop
    bool leaverDrops;
    bool stayerDrops;
  };
  const Case cases[] = {{"exits, then drops", true, true, false},
                        {"and the stayer drop at once", false, true, true},
                        {"exits, and nobody reports", true, false, false}};
  for (const RealtimeObject& mode : modes.Objects()) {
    if (!mode.GetBool("players_meet")) continue;
    const std::string zone = mode.GetString("zone");
    for (const Case& leaving : cases) {
      SCOPED_TRACE(fmt::format("{}: the leaver {}", zone, leaving.name));
      Player players[2] = {newPlayer(), newPlayer()};
      for (Player& player : players) player.peer = std::make_unique<ScriptedPeer>(sandbox, zone, player.name);
      for (Player& player : players) search(zone, *player.peer);
      ASSERT_EQ(players[0].peer->Room(), players[1].peer->Room());
      for (Player& player : players) player.peer->SendToRoom(ServerCommand::INIT_GAME);
      for (Player& player : players) player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
      Player& leaver = players[0];
      Player& stayer = players[1];
      if (leaving.leaverExits) {
        leaver.peer->SendToRoom(ServerCommand::EXIT_GAME);
        ASSERT_TRUE(leaver.peer->Last(ServerCommand::EXIT_GAME));
      }
      if (leaving.leaverDrops) leaver.peer->Close();
      if (leaving.stayerDrops) stayer.peer->Close();
      for (const Player* player : {&leaver, &stayer}) {
        EXPECT_EQ(record(*player, zone).GetString("stage"), "paid_out") << player->name;
        EXPECT_EQ(record(*player, zone).GetBool("won"), player == &stayer) << player->name;
      }
      // Back in the zone later, as the same player.
      stayer.peer = std::make_unique<ScriptedPeer>(sandbox, zone, stayer.name);
      pass(150, *stayer.peer);
      for (const Player* player : {&leaver, &stayer}) {
        EXPECT_EQ(ZoneLoad::ReportEnd(*player->caller, zone).GetInt("code"), 1) << player->name << " not answered";
        EXPECT_NE(ZoneLoad::ReportEnd(*player->caller, zone).GetInt("code"), 1) << player->name << " answered twice";
      }
      now += 60;
    }
  }
}

// An end whose settling is refused is settled again a moment later, and pays once: its players, who have heard it, are
// still held by it until then, so that a search in the meantime cannot open a battle that the late settling would end.
TEST_F(HostedBattles, AnEndSettledAgainAfterARefusalPaysOnceAndOnlyItsOwnBattle) {
  const RealtimeArray modes = sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes");
  for (const RealtimeObject& mode : modes.Objects()) {
    if (!mode.GetBool("players_meet")) continue;
    const std::string zone = mode.GetString("zone");
    SCOPED_TRACE(zone);
    Player players[2] = {newPlayer(), newPlayer()};
    for (Player& player : players) player.peer = std::make_unique<ScriptedPeer>(sandbox, zone, player.name);
    for (Player& player : players) search(zone, *player.peer);
    for (Player& player : players) player.peer->SendToRoom(ServerCommand::INIT_GAME);
    for (Player& player : players) player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    const int64_t battles[2] = {record(players[0], zone).GetLong("battle").Value(),
                                record(players[1], zone).GetLong("battle").Value()};
    sandbox.Order({{"op", "refuse_next_command"}});
    players[0].peer->SendToRoom(ServerCommand::EXIT_GAME);
    ASSERT_TRUE(players[0].peer->Last("Refused"));
    ASSERT_TRUE(players[1].peer->Last(ServerCommand::END_GAME_BY_USER));
    for (Player& player : players) {
      player.peer->Clear();
      search(zone, *player.peer);
      EXPECT_FALSE(player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET)) << "a new match before the end was settled";
    }
    pass(1.5, *players[0].peer);
    for (const int seat : {0, 1}) {
      const Player& player = players[seat];
      EXPECT_EQ(record(player, zone).GetLong("battle"), battles[seat]) << player.name;
      EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out") << player.name;
      EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << player.name;
      EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << player.name << " paid twice";
    }
    EXPECT_TRUE(record(players[1], zone).GetBool("won"));
    EXPECT_FALSE(record(players[0], zone).GetBool("won"));
    now += 200;
  }
}

// A player sits in one battle at a time: one who is in a match of one mode is refused a search in another, and one who
// was searching there when the match opened is passed over by the next searcher there.
TEST_F(HostedBattles, APlayerInAMatchOfOneModeMeetsNobodyInAnother) {
  std::vector<std::string> zones;
  for (const RealtimeObject& mode : sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes").Objects()) {
    if (mode.GetBool("players_meet")) zones.push_back(mode.GetString("zone"));
  }
  for (const std::string& playing : zones) {
    for (const std::string& other : zones) {
      if (other == playing) continue;
      for (const bool searchedFirst : {false, true}) {
        SCOPED_TRACE(fmt::format("in {}, searching in {}{}", playing, other, searchedFirst ? " first" : ""));
        Player player = newPlayer();
        Player rival = newPlayer();
        Player next = newPlayer();
        ScriptedPeer elsewhere(sandbox, other, player.name);
        if (searchedFirst) search(other, elsewhere);
        player.peer = std::make_unique<ScriptedPeer>(sandbox, playing, player.name);
        rival.peer = std::make_unique<ScriptedPeer>(sandbox, playing, rival.name);
        search(playing, *player.peer);
        search(playing, *rival.peer);
        ASSERT_TRUE(player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET));
        if (!searchedFirst) {
          search(other, elsewhere);
          EXPECT_TRUE(elsewhere.Last("Refused")) << "searched while in a match";
          // Nor does a battle against the computer open for the player.
          ScriptedPeer boss(sandbox, "world_boss", player.name);
          fightWorldBoss(player, boss);
          EXPECT_FALSE(boss.Last(ServerCommand::CLIENT_LOAD_ASSET)) << "a world boss fight opened";
          EXPECT_TRUE(boss.Last("Refused"));
        }
        next.peer = std::make_unique<ScriptedPeer>(sandbox, other, next.name);
        search(other, *next.peer);
        EXPECT_FALSE(next.peer->Last(ServerCommand::CLIENT_LOAD_ASSET)) << "met a player who sits in another match";
        EXPECT_FALSE(elsewhere.Last(ServerCommand::CLIENT_LOAD_ASSET));
        EXPECT_TRUE(record(player, other).IsNullOrEmpty()) << "a second battle opened";
        if (!searchedFirst) {
          const Player free = newPlayer();
          ScriptedPeer boss(sandbox, "world_boss", free.name);
          fightWorldBoss(free, boss);
          EXPECT_TRUE(boss.Last(ServerCommand::CLIENT_LOAD_ASSET)) << "the world boss cannot be fought at all";
        }
        now += 200;
      }
    }
  }
}

// The guild boss is held from the paid start on: a member who opens a fight and never pays keeps nobody out, and the
// match closes a few seconds into its battle, having taken and counted nothing.
TEST_F(HostedBattles, AGuildBossFightThatIsNeverPaidHoldsNothingAndCloses) {
  Player idler = newPlayer();
  Player payer = newPlayer(false);
  const std::string guildId = sandbox.ReadAccount().GetDictionary("info").GetString("club_id");
  ASSERT_FALSE(guildId.empty()) << "the veteran leads a guild";
  ASSERT_EQ(sandbox.ReadAccount().GetDictionary("info").GetString("user_id") + "_1", idler.name);
  // The payer joins the veteran's guild.
  sandbox.PatchDocument("guilds", guildId, [&](const JsonMap& guild) {
    guild.GetList("members").Add(JsonMap{{"account", payer.name}, {"role", 4}});
  });
  sandbox.PatchDocument("accounts", payer.name,
                        [&](const JsonMap& account) { account.GetDictionary("info").Set("club_id", guildId); });
  // The idler's account as players see it; the sandbox's own record of the battle aside.
  const auto stored = [&] {
    const JsonMap account = sandbox.ReadDocument("accounts", idler.name);
    account.GetDictionary("features").Remove("hosted_battles");
    return account.ToJson();
  };
  const auto fight = [&](Player& player) {
    const JsonMap info = player.caller->Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
    player.peer->Clear();
    player.peer->Send(ServerCommand::FIGHT_GUILD_BOSS,
                      {{"diff", info.GetInt("diff")}, {"node", info.GetInt("node")}, {"line_up", kTeam}});
  };
  idler.peer = std::make_unique<ScriptedPeer>(sandbox, "guild", idler.name);
  payer.peer = std::make_unique<ScriptedPeer>(sandbox, "guild", payer.name);
  fight(idler);
  ASSERT_TRUE(idler.peer->Last(ServerCommand::CLIENT_LOAD_ASSET));
  idler.peer->SendToRoom(ServerCommand::INIT_GAME);
  const std::string before = stored();

  fight(payer);
  EXPECT_FALSE(payer.peer->Last(ServerCommand::OTHER_USER_ATTACKING)) << "an unpaid fight holds the boss";
  ASSERT_TRUE(payer.peer->Last(ServerCommand::CLIENT_LOAD_ASSET));
  payer.peer->SendToRoom(ServerCommand::INIT_GAME);
  EXPECT_EQ(payer.caller->Signed(UrlConstant::UPDATE_START_GAME_CLUB_BOSS).GetInt("code"), 1);
  EXPECT_NE(idler.caller->Signed(UrlConstant::UPDATE_START_GAME_CLUB_BOSS).GetInt("code"), 1)
      << "two members paid for the boss at once";

  pass(3, *idler.peer);
  EXPECT_FALSE(idler.peer->Last(ServerCommand::EXIT_GAME)) << "closed before the player could pay";
  pass(3, *idler.peer);
  EXPECT_TRUE(idler.peer->Last(ServerCommand::EXIT_GAME)) << "the unpaid match is still open";
  EXPECT_NE(ZoneLoad::ReportEnd(*idler.caller, "guild").GetInt("code"), 1);
  EXPECT_NE(idler.caller->Signed(UrlConstant::UPDATE_START_GAME_CLUB_BOSS).GetInt("code"), 1);
  fight(idler);
  EXPECT_TRUE(idler.peer->Last(ServerCommand::OTHER_USER_ATTACKING)) << "the paid fight does not hold the boss";

  payer.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  payer.peer->SendToRoom(ServerCommand::EXIT_GAME);
  ASSERT_TRUE(payer.peer->Last(ServerCommand::EXIT_GAME));
  EXPECT_EQ(ZoneLoad::ReportEnd(*payer.caller, "guild").GetInt("code"), 1);
  EXPECT_NE(ZoneLoad::ReportEnd(*payer.caller, "guild").GetInt("code"), 1) << "a second pay-out";
  EXPECT_EQ(stored(), before) << "the unpaid fight took or counted something";
}

}  // namespace
}  // namespace vorn
