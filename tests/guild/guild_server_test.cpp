/*
 * Checks the sandbox server's guild rules without a game client: callers send signed requests,
 * scripted peers speak over the realtime zones, and the results are read from the stored
 * documents. The first tests cover rights, names, fees and join requests, the next ones what a
 * restart leaves of a running fight, and then what a chat call may claim. The last group builds on
 * the same fixture and adds a fighter and a watcher in one guild. There the order of commands
 * matters: a battle is asked for, opened, paid and completed before it can be watched.
 */
#include <gtest/gtest.h>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "sandbox/frame/zone.h"
#include "tests/guild/guild_test_support.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

// Seeded members of the veteran's guild, by user id.
constexpr const char* kLeader = "900002";
// An ordinary member, below kLeader in rank, on whom the newcomer's rights are tried.
constexpr const char* kMember = "900004";

// Two players on one sandbox: the master of the seeded guild and a second player who starts in no
// guild.
struct GuildServer : testing::Test {
  // Gives the reply's result code. In these tests 1 is success, 0 a refusal and -2 a name already
  // taken.
  int code(SandboxCaller& who, const std::string& path, const JsonMap& fields = {}) {
    return who.Signed(path, fields).GetInt("code").Value();
  }

  // Reads the document anew at each call, so a test sees what the last request stored and not an
  // older copy.
  JsonMap guild() { return sandbox.ReadDocument("guilds", kVeteranGuild); }

  /// The master's account, and with it the seeded guilds, is made at its first command.
  void logIn() {
    master.LogIn();
    sandbox.ReadAccount();
    // The master logs in first and the other second; the tests then address the second player as
    // user 1002, account 1002_1.
    other.LogIn();
  }

  // Members are stored by account, which is the user id with "_1" added: "900002" is looked up as
  // "900002_1". A result of 0 means that the user is not in the guild. Among members a lower
  // number is a higher rank.
  int roleOf(const std::string& userId) {
    for (const JsonMap& member : guild().GetList("members").Maps()) {
      if (member.GetString("account") == userId + "_1") return member.GetInt("role").Value();
    }
    return 0;
  }

  // Declared before the callers that are built on it: members are constructed in this order and
  // destroyed in reverse, so the sandbox outlives both.
  SandboxProcess sandbox;
  SandboxCaller master{sandbox};
  SandboxCaller other{sandbox};
};

TEST_F(GuildServer, KeepsToTheTableOfRights) {
  logIn();
  const std::string newcomer = "1002";
  ASSERT_EQ(code(other, UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", kVeteranGuild}}), 1);
  ASSERT_EQ(code(master, UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", newcomer}}), 1);
  // A player who is accepted starts at 4, the lowest rank seen here.
  ASSERT_EQ(roleOf(newcomer), 4);

  const JsonMap flag{{"slogan", "x"}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}};
  EXPECT_EQ(code(other, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", kMember}}), 0) << "a member kicks nobody";
  EXPECT_EQ(code(other, UrlConstant::EDIT_INFO_GUILD, flag), 0);
  EXPECT_EQ(code(other, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", kMember}}), 0);

  // Each promotion moves one step, 4 to 3 and 3 to 2, so it takes two to make the newcomer a
  // deputy.
  ASSERT_EQ(code(master, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", newcomer}}), 1);
  ASSERT_EQ(code(master, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", newcomer}}), 1);
  ASSERT_EQ(roleOf(newcomer), 2);
  EXPECT_EQ(code(other, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", kLeader}}), 0) << "a deputy makes no deputy";
  EXPECT_EQ(code(other, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", kLeader}}), 0) << "nor kicks a leader";
  // The same kick that was refused a moment ago goes through after a demotion: what counts is the
  // target's rank at the time of the request.
  EXPECT_EQ(code(other, UrlConstant::DEMOTE_MEMBER_GUILD, {{"user_id", kLeader}}), 1);
  EXPECT_EQ(code(other, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", kLeader}}), 1);
  EXPECT_EQ(roleOf(kLeader), 0);
  EXPECT_EQ(code(other, UrlConstant::EDIT_INFO_GUILD, flag), 1);
  EXPECT_EQ(code(other, UrlConstant::RENAME_GUILD, {{"name", "Takeover"}}), 0) << "only the master renames";
  // The rule binds the master as well: a deputy cannot be kicked straight from that rank.
  EXPECT_EQ(code(master, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", newcomer}}), 0) << "a deputy is no member";
}

TEST_F(GuildServer, ChecksNamesAndFeesAsThePanelsDo) {
  logIn();
  const int64_t gems = sandbox.Count("gem");
  struct Case {
    const char* name;
    int code;
  };
  // The name that succeeds comes last, so the refusals before it are tried on a guild that still
  // has its seeded name. "EMBERCLAW" differs from the seeded "Emberclaw" in case alone and gets
  // the code for a taken name.
  const Case renames[] = {{"Paw", 0}, {"Paw s", 0}, {"Big idiots", 0}, {"EMBERCLAW", -2}, {"Pawprint", 1}};
  for (const Case& rename : renames) {
    EXPECT_EQ(code(master, UrlConstant::RENAME_GUILD, {{"name", rename.name}}), rename.code) << rename.name;
  }
  EXPECT_EQ(sandbox.Count("gem"), gems - 500) << "only the rename that went through is paid";
  EXPECT_EQ(guild().GetString("name"), "Pawprint");
  // The name is kept in the player's account as well as in the guild, and a rename has to reach
  // both.
  EXPECT_EQ(sandbox.ReadAccount().GetDictionary("info").GetString("club_name"), "Pawprint");

  const JsonMap founding{{"name", "Second"}, {"slogan", ""}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}};
  EXPECT_EQ(code(master, UrlConstant::CREATE_NEW_GUILD, founding), 0) << "one guild at a time";
  // Each variant is made on a copy with one field changed, so the shared fields stay valid for the
  // next. The refused ones come before the success, for once the player has a guild a further
  // founding would be refused for that reason instead. Icon 31 is one past the last icon, 30.
  EXPECT_EQ(code(other, UrlConstant::CREATE_NEW_GUILD, founding.ShallowCopy().Set("name", "")), 0);
  EXPECT_EQ(code(other, UrlConstant::CREATE_NEW_GUILD, founding.ShallowCopy().Set("flag_icon", 31)), 0);
  EXPECT_EQ(code(other, UrlConstant::CREATE_NEW_GUILD, founding), 1);
}

// A request ends with its guild, for the asker too: the ended guilds count towards no bound, and the list names none.
TEST_F(GuildServer, AGuildThatEndsLetsItsAskersGo) {
  logIn();
  // A third player does the founding, as the asker has to stay outside each guild and the master
  // already has one.
  SandboxCaller founder(sandbox);
  founder.LogIn();
  const std::string asker =
      other.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") + "_1";
  const JsonMap founding{{"slogan", ""}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}};
  // As many as a player may ask at once, each founded, asked and left by its only member.
  const JsonList ended = JsonList::New();
  // Outlives the loop, so that the withdrawal further down can name a guild that has ended.
  std::string last;
  for (int index = 0; index < 50; ++index) {
    const JsonMap made = founder.Signed(UrlConstant::CREATE_NEW_GUILD,
                                        founding.ShallowCopy().Set("name", "Gone" + std::to_string(index)));
    ASSERT_EQ(made.GetInt("code"), 1) << index;
    last = made.GetDictionary("data").GetString("id");
    ended.Add(last);
    ASSERT_EQ(code(other, UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", last}}), 1) << index;
    // The founder is the only member, so leaving ends the guild. It also frees the founder to
    // found the next one in the following round.
    ASSERT_EQ(code(founder, UrlConstant::OUT_GUILD), 1) << index;
    ASSERT_TRUE(sandbox.ReadDocument("guilds", last).IsNullOrEmpty()) << "the guild ended";
  }
  // Reads the asker's own record of open requests from the store at each call, as the requests in
  // between change it.
  const auto asked = [&] {
    return sandbox.ReadDocument("accounts", asker).GetDictionary("features").GetDictionary("guild").GetList("asked");
  };
  EXPECT_EQ(asked().Count(), 0) << "the asker's record still names ended guilds";
  // As a store of an earlier run may still name them.
  sandbox.PatchDocument("accounts", asker, [&](const JsonMap& account) {
    account.GetDictionary("features").GetDictionary("guild").Set("asked", ended.Clone());
  });

  // With fifty old ids back in the record, one more request passes only if the ended guilds are
  // left out of the count.
  EXPECT_EQ(code(other, UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", kVeteranGuild}}), 1)
      << "the ended guilds' requests still count";
  EXPECT_EQ(other.Get(UrlConstant::GET_DATA_ALL_GUILD).GetDictionary("data").GetList("requests").ToJson(),
            JsonList{kVeteranGuild}.ToJson());
  EXPECT_EQ(code(other, UrlConstant::CANCEL_REQUEST_JOIN_GUILD, {{"club_id", last}}), 1)
      << "a withdrawal from a list shown before the guild ended";
  // The ended guilds have gone from the stored record too, not just from the reply to the asker.
  EXPECT_EQ(asked().ToJson(), JsonList{kVeteranGuild}.ToJson());
}

TEST_F(GuildServer, ABossFightThatTheSandboxLostHoldsTheBossNoMore) {
  logIn();
  const std::string account = kClientAccount;
  // Asks for the boss fight as the master, with the difficulty and node that the server reports at
  // that moment. The peer is handed back because the tests read the commands it received and send
  // more through it.
  const auto fight = [&] {
    const JsonMap info = master.Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
    auto peer = std::make_unique<ScriptedPeer>(sandbox, sandbox::ZoneName::kGuild, account);
    peer->Send(ServerCommand::FIGHT_GUILD_BOSS,
               {{"diff", info.GetInt("diff")},
                {"node", info.GetInt("node")},
                {"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}}}}});
    return peer;
  };
  const auto first = fight();
  ASSERT_EQ(first->Count(ServerCommand::CLIENT_LOAD_ASSET), 1);
  first->SendToRoom(ServerCommand::INIT_GAME);
  // Opening the battle is not enough to hold the boss: the stored fighter stays empty until the
  // start request below succeeds.
  EXPECT_EQ(guild().GetDictionary("boss").GetString("fighter"), "") << "the boss is held only once it is paid for";
  ASSERT_EQ(code(master, UrlConstant::UPDATE_START_GAME_CLUB_BOSS, {}), 1);
  EXPECT_EQ(guild().GetDictionary("boss").GetString("fighter"), account);
  // The restart comes while the guild's document names a fighter, and no end of the battle has
  // been reported.
  sandbox.Restart();

  const auto again = fight();
  // The second attempt must not be told that somebody else is attacking, and must be given the
  // assets of a new battle.
  EXPECT_EQ(again->Count(ServerCommand::OTHER_USER_ATTACKING), 0);
  EXPECT_EQ(again->Count(ServerCommand::CLIENT_LOAD_ASSET), 1) << "the boss is free to fight";
}

TEST_F(GuildServer, ALandWarAttackThatTheSandboxLostLeavesTheLandOpen) {
  logIn();
  const std::string rival =
      other.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") + "_1";
  // The land that the last search gave the rival. It is read from the store each time, because a
  // new search may change it.
  const auto found = [&] {
    return sandbox.ReadDocument("accounts", rival)
        .GetDictionary("features")
        .GetDictionary("land_war")
        .GetDictionary("found");
  };
  // The account lists its lands as numbers, while the land documents are looked up by text.
  const std::string own = std::to_string(
      sandbox.ReadAccount().GetDictionary("features").GetDictionary("land_war").GetList("lands")[0].ToInt().Value());
  // Searching with the strength of the master's first land gives the server a strength that surely
  // exists in the store.
  const auto pow = sandbox.ReadDocument("land_war", own).GetLong("pow");
  ASSERT_EQ(code(other, UrlConstant::SEARCH_LAND_WAR, {{"pow", pow}}), 1);
  // Another player's land of about that strength.
  const std::string land = found().GetString("land");
  // The land must have an owner, or this would not be an attack on another player.
  ASSERT_TRUE(sandbox.ReadDocument("land_war", land).ContainsKey("owner")) << land;
  // The team goes as JSON text in the signed request and as an object in the realtime command
  // below. Both name the same pet.
  ASSERT_EQ(code(other, UrlConstant::START_GAME_LAND_WAR, {{"attack_team", R"({"main":{"pet_id":5005}})"}}), 1);
  ScriptedPeer attacker(sandbox, sandbox::ZoneName::kLandWar, rival);
  attacker.Send(ServerCommand::ATTACK_LAND, {{"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}}}}});
  ASSERT_EQ(attacker.Count(ServerCommand::CLIENT_LOAD_ASSET), 1);
  // Shows that the attack was marked before the restart; without this the check for its absence
  // afterwards would prove nothing.
  EXPECT_TRUE(sandbox.ReadDocument("land_war", land).ContainsKey("attack"));
  sandbox.Restart();

  // The same search is made again after the restart. It has to clear the mark and offer the same
  // land, rather than pass it over as under attack.
  ASSERT_EQ(code(other, UrlConstant::SEARCH_LAND_WAR, {{"pow", pow}}), 1);
  EXPECT_FALSE(sandbox.ReadDocument("land_war", land).ContainsKey("attack"));
  EXPECT_EQ(found().GetString("land"), land) << "the land is found again";
}

// Only the sender's own guild is advertised, and only with what the store says of it.
TEST_F(GuildServer, ACallForMembersCarriesTheStoredGuild) {
  logIn();
  // Sends a call for members whose guild details are made up: another guild's id, a false name and
  // a limit of 99. The peer lives for this one message.
  const auto post = [&](const std::string& account) {
    ScriptedPeer line(sandbox, sandbox::ZoneName::kChat, account);
    line.Send(ServerCommand::USER_CHAT,
              RealtimeObject::FromJsonText(R"({"type": 3, "channel": 1, "message": "", "data": {"content": "Join us",
                  "info_guild": {"id": "2", "name": "Forged", "quantity": 1, "max_quantity": 99}}})"));
  };
  post("1002_1");
  EXPECT_EQ(sandbox.ReadDocument("chat", "public").GetList("entries").Count(), 0) << "no guild to recruit for";
  post(kClientAccount);
  const JsonList entries = sandbox.ReadDocument("chat", "public").GetList("entries");
  // Asserted before entries[0] is read, which needs an entry to be there.
  ASSERT_EQ(entries.Count(), 1);
  const JsonMap record = entries[0].AsMap().GetDictionary("data").GetDictionary("info_guild");
  // All three values differ from the ones that were sent, so they can only have come from the
  // store.
  EXPECT_EQ(record.GetString("id"), kVeteranGuild);
  EXPECT_EQ(record.GetString("name"), "Pawsome");
  EXPECT_EQ(record.GetInt("max_quantity"), 30);
}

/// The master fights the guild's boss, and another member of the guild watches.
struct GuildBossWatch : GuildServer {
  // Logs both players in, so the tests built on this fixture do not call logIn themselves. The
  // checks are EXPECTs because GoogleTest's fatal assertions cannot be used in a constructor.
  GuildBossWatch() {
    logIn();
    EXPECT_EQ(code(other, UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", kVeteranGuild}}), 1);
    EXPECT_EQ(code(master, UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", "1002"}}), 1);
    fighter = std::make_unique<ScriptedPeer>(sandbox, "guild", kClientAccount);
    watcher = std::make_unique<ScriptedPeer>(sandbox, "guild", "1002_1");
  }

  /// The fight's battle, begun; gives its opening.
  RealtimeObject fight() {
    const JsonMap info = master.Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
    fighter->Send(ServerCommand::FIGHT_GUILD_BOSS,
                  {{"diff", info.GetInt("diff")},
                   {"node", info.GetInt("node")},
                   {"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}}}}});
    // The steps keep to this order: the battle is opened, then paid for, and then reported
    // complete.
    fighter->SendToRoom(ServerCommand::INIT_GAME);
    EXPECT_EQ(code(master, UrlConstant::UPDATE_START_GAME_CLUB_BOSS, {}), 1) << "a fight is watched once it is paid";
    fighter->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    const auto init = fighter->Last(ServerCommand::INIT_GAME);
    // An empty object, which tests as false, stands for a battle that did not open. Callers
    // therefore assert on the result before using it.
    return init ? *init : RealtimeObject{};
  }

  // Reads the stored balance, so a charge or a reward shows even if no message told the player of
  // it.
  int64_t gemsOf(const std::string& account) {
    return sandbox.ReadDocument("accounts", account).GetDictionary("items").GetLong("gem").Value();
  }

  // Pointers, because the peers can be made only after the constructor has logged the players in
  // and joined them in one guild.
  std::unique_ptr<ScriptedPeer> fighter;
  std::unique_ptr<ScriptedPeer> watcher;
};

TEST_F(GuildBossWatch, AMemberWatchesAFightToItsEndWithoutMovingOrPaying) {
  watcher->Send(ServerCommand::VIEW_BATTLE_GUILD_BOSS);
  EXPECT_TRUE(watcher->Last(ServerCommand::VIEW_BATTLE_GUILD_BOSS)) << "nobody fights: the request is answered so";
  EXPECT_EQ(watcher->Count(ServerCommand::CLIENT_LOAD_ASSET), 0);

  const RealtimeObject opening = fight();
  ASSERT_TRUE(opening);
  // Forgets what the watcher has received so far, so that the load found next belongs to this
  // request.
  watcher->Clear();
  watcher->Send(ServerCommand::VIEW_BATTLE_GUILD_BOSS);
  const auto load = watcher->Last(ServerCommand::CLIENT_LOAD_ASSET);
  ASSERT_TRUE(load);
  EXPECT_EQ(load->GetArray("list_asset").GetObject(0).GetObject("main").GetInt("pet_id"), 5005)
      << "the fighter's side first";
  EXPECT_EQ(watcher->Room(), fighter->Room());
  // Noted before the watching begins and compared at the very end, after the attempts to pay and
  // to be paid.
  const int64_t gems = gemsOf("1002_1");

  // The watcher sends the same command as a fighter but gets a spectator's opening in reply. No
  // move has been made yet, so its board equals the fighter's.
  watcher->SendToRoom(ServerCommand::INIT_GAME);
  const auto start = watcher->Last(ServerCommand::INIT_SPECTATOR);
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->GetBool("is_spectator"));
  EXPECT_EQ(start->GetString("name_attack"), kClientAccount);
  EXPECT_EQ(start->GetArray("board").ToJson(), opening.GetArray("board").ToJson());
  EXPECT_EQ(start->GetArray("list_user_info_point").Count(), 2u);

  // A move made while the watcher's screen opens is heard once it has.
  const RealtimeObject move = board_moves::BoardMove(opening.GetArray("board"));
  ASSERT_TRUE(move);
  fighter->SendToRoom(ServerCommand::SWAP_PIECE, move);
  ASSERT_EQ(fighter->Count(ServerCommand::SWAP_PIECE), 1);
  EXPECT_EQ(watcher->Count(ServerCommand::SWAP_PIECE), 0);
  watcher->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  ASSERT_EQ(watcher->Count(ServerCommand::INIT_GAME_COMPLETE), 1);
  ASSERT_EQ(watcher->Count(ServerCommand::SWAP_PIECE), 1);
  // Message positions grow as they arrive: the move that was held back has to follow the completed
  // opening, or the screen would get it too early.
  EXPECT_GT(watcher->LastMessage(ServerCommand::SWAP_PIECE), watcher->LastMessage(ServerCommand::INIT_GAME_COMPLETE));

  // Each command that would act in the battle is refused with "spectator" as the reason, which
  // tells it from a refusal for a bad move or skill.
  for (const auto& [command, params] : {std::pair{ServerCommand::SWAP_PIECE, move},
                                        {ServerCommand::ACTIVE_SKILL, RealtimeObject{{"skill_id", 1}}},
                                        {ServerCommand::AUTO_TEST_SWAP, RealtimeObject::New()}}) {
    SCOPED_TRACE(command);
    watcher->Clear();
    watcher->SendToRoom(command, params);
    ASSERT_TRUE(watcher->Last("Refused"));
    EXPECT_EQ(watcher->Last("Refused")->GetString("msg"), "spectator");
  }
  // The fighter's messages are not cleared in this test, so the 1 is its own move from before and
  // the watcher's attempts added nothing.
  EXPECT_EQ(fighter->Count(ServerCommand::SWAP_PIECE), 1);
  EXPECT_EQ(fighter->Count(ServerCommand::ACTIVE_SKILL), 0);
  watcher->Clear();
  watcher->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  EXPECT_EQ(fighter->Count(ServerCommand::CHANGE_TURN), 0) << "the watcher's ask does not move the turn";
  // Unlike a move, a request to change the turn is passed over without a refusal.
  EXPECT_FALSE(watcher->Last("Refused"));
  fighter->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  EXPECT_EQ(fighter->Count(ServerCommand::CHANGE_TURN), 1);
  // The fighter's own request does move the turn, and one copy reaches each of the two.
  EXPECT_EQ(watcher->Count(ServerCommand::CHANGE_TURN), 1);

  EXPECT_NE(code(other, UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 1) << "a watcher pays for no fight";
  fighter->SendToRoom(ServerCommand::EXIT_GAME);
  const auto end = watcher->Last(ServerCommand::END_GAME_BY_USER);
  ASSERT_TRUE(end) << "the fighter's leaving ends the battle for the watcher";
  EXPECT_EQ(end->GetObject("data_end_game").GetString("team_win"), "B");
  // The watcher gets the end of the battle, not the reply to the fighter's own leaving.
  EXPECT_EQ(watcher->Count(ServerCommand::EXIT_GAME), 0);
  EXPECT_NE(other.Signed(UrlConstant::END_GAME_CLUB_BOSS, {{"damage", 0}}, "0").GetInt("code"), 1)
      << "nor is paid for one";
  EXPECT_EQ(gemsOf("1002_1"), gems);
}

TEST_F(GuildBossWatch, TheMembersAreToldABossHealthBeyondAnIntWhole) {
  // Above 2,147,483,647, the largest 32-bit signed integer, so the value comes back whole only if
  // each step carries it as 64 bits.
  constexpr int64_t kFarHealth = 3'000'000'000;
  sandbox.PatchDocument("guilds", kVeteranGuild,
                        [&](const JsonMap& guild) { guild.GetDictionary("boss").Set("hp", kFarHealth); });
  ASSERT_TRUE(fight());
  watcher->Clear();
  // The fighter leaves without a move, so the boss has lost no health and the status must carry
  // the patched figure.
  fighter->SendToRoom(ServerCommand::EXIT_GAME);
  const auto status = watcher->Last(ServerCommand::UPDATE_STATUS_CLUB_BOSS);
  ASSERT_TRUE(status) << "the members hear of the fight's end";
  EXPECT_EQ(status->GetLong("hp"), kFarHealth);
}

TEST_F(GuildBossWatch, AWatcherWhoGoesBackOrComesLateIsLetGo) {
  ASSERT_TRUE(fight());
  // The watcher goes through the whole opening first, so that leaving is tried from a battle it is
  // truly watching.
  watcher->Send(ServerCommand::VIEW_BATTLE_GUILD_BOSS);
  watcher->SendToRoom(ServerCommand::INIT_GAME);
  watcher->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  watcher->SendToRoom(ServerCommand::EXIT_GAME);
  ASSERT_TRUE(watcher->Last(ServerCommand::EXIT_GAME)) << "the watcher goes back";
  // The reply carries no result, as the battle itself has not ended.
  EXPECT_FALSE(watcher->Last(ServerCommand::EXIT_GAME)->ContainsKey("data_end_game"));
  // After this, a turn heard by the watcher could come only from the battle it has left.
  watcher->Clear();
  fighter->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  ASSERT_EQ(fighter->Count(ServerCommand::CHANGE_TURN), 1) << "the battle goes on without them";
  EXPECT_EQ(watcher->Count(ServerCommand::CHANGE_TURN), 0);

  // The battle ends while the next watcher's screen is still loading: it opens on the end.
  watcher->Send(ServerCommand::VIEW_BATTLE_GUILD_BOSS);
  ASSERT_TRUE(watcher->Last(ServerCommand::CLIENT_LOAD_ASSET));
  fighter->SendToRoom(ServerCommand::EXIT_GAME);
  watcher->SendToRoom(ServerCommand::INIT_GAME);
  // The opening is still answered although the battle is over, and the result waits until the
  // watcher reports its screen complete.
  ASSERT_TRUE(watcher->Last(ServerCommand::INIT_SPECTATOR));
  watcher->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  const auto end = watcher->Last(ServerCommand::END_GAME_BY_USER);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->GetObject("data_end_game").GetString("team_win"), "B");
  EXPECT_EQ(end->GetArray("list_user_info_point").Count(), 2u);
  // Drops the earlier messages, so the answer found below is the one to this last request.
  watcher->Clear();
  watcher->Send(ServerCommand::VIEW_BATTLE_GUILD_BOSS);
  EXPECT_TRUE(watcher->Last(ServerCommand::VIEW_BATTLE_GUILD_BOSS)) << "nothing runs any more";
}

}  // namespace
}  // namespace vorn
