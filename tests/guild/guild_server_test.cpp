#include <gtest/gtest.h>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "sandbox/frame/zone.h"
#include "tests/guild/guild_test_support.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

// Seeded members of the veteran's guild, by user id.
constexpr const char* kLeader = "900002";
constexpr const char* kMember = "900004";

struct GuildServer : testing::Test {
  int code(SandboxCaller& who, const std::string& path, const JsonMap& fields = {}) {
    return who.Signed(path, fields).GetInt("code");
  }

  JsonMap guild() { return sandbox.ReadDocument("guilds", kVeteranGuild); }

  /// The master's account, and with it the seeded guilds, is made at its first command.
  void logIn() {
    master.LogIn();
    sandbox.ReadAccount();
    other.LogIn();
  }

  int roleOf(const std::string& userId) {
    for (const JsonMap& member : guild().GetList("members").Maps()) {
      if (member.GetString("account") == userId + "_1") return member.GetInt("role");
    }
    return 0;
  }

  SandboxProcess sandbox;
  SandboxCaller master{sandbox};
  SandboxCaller other{sandbox};
};

TEST_F(GuildServer, KeepsToTheTableOfRights) {
  logIn();
  const std::string newcomer = "1002";
  ASSERT_EQ(code(other, UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", kVeteranGuild}}), 1);
  ASSERT_EQ(code(master, UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", newcomer}}), 1);
  ASSERT_EQ(roleOf(newcomer), 4);

  const JsonMap flag{{"slogan", "x"}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}};
  EXPECT_EQ(code(other, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", kMember}}), 0) << "a member kicks nobody";
  EXPECT_EQ(code(other, UrlConstant::EDIT_INFO_GUILD, flag), 0);
  EXPECT_EQ(code(other, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", kMember}}), 0);

  ASSERT_EQ(code(master, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", newcomer}}), 1);
  ASSERT_EQ(code(master, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", newcomer}}), 1);
  ASSERT_EQ(roleOf(newcomer), 2);
  EXPECT_EQ(code(other, UrlConstant::PROMOTE_MEMBER_GUILD, {{"user_id", kLeader}}), 0) << "a deputy makes no deputy";
  EXPECT_EQ(code(other, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", kLeader}}), 0) << "nor kicks a leader";
  EXPECT_EQ(code(other, UrlConstant::DEMOTE_MEMBER_GUILD, {{"user_id", kLeader}}), 1);
  EXPECT_EQ(code(other, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", kLeader}}), 1);
  EXPECT_EQ(roleOf(kLeader), 0);
  EXPECT_EQ(code(other, UrlConstant::EDIT_INFO_GUILD, flag), 1);
  EXPECT_EQ(code(other, UrlConstant::RENAME_GUILD, {{"name", "Takeover"}}), 0) << "only the master renames";
  EXPECT_EQ(code(master, UrlConstant::KICK_MEMBER_GUILD, {{"user_id", newcomer}}), 0) << "a deputy is no member";
}

TEST_F(GuildServer, ChecksNamesAndFeesAsThePanelsDo) {
  logIn();
  const int64_t gems = sandbox.Count("gem");
  struct Case {
    const char* name;
    int code;
  };
  const Case renames[] = {{"Paw", 0}, {"Paw s", 0}, {"Big idiots", 0}, {"EMBERCLAW", -2}, {"Pawprint", 1}};
  for (const Case& rename : renames) {
    EXPECT_EQ(code(master, UrlConstant::RENAME_GUILD, {{"name", rename.name}}), rename.code) << rename.name;
  }
  EXPECT_EQ(sandbox.Count("gem"), gems - 500) << "only the rename that went through is paid";
  EXPECT_EQ(guild().GetString("name"), "Pawprint");
  EXPECT_EQ(sandbox.ReadAccount().GetDictionary("info").GetString("club_name"), "Pawprint");

  const JsonMap founding{{"name", "Second"}, {"slogan", ""}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}};
  EXPECT_EQ(code(master, UrlConstant::CREATE_NEW_GUILD, founding), 0) << "one guild at a time";
  EXPECT_EQ(code(other, UrlConstant::CREATE_NEW_GUILD, founding.ShallowCopy().Set("name", "")), 0);
  EXPECT_EQ(code(other, UrlConstant::CREATE_NEW_GUILD, founding.ShallowCopy().Set("flag_icon", 31)), 0);
  EXPECT_EQ(code(other, UrlConstant::CREATE_NEW_GUILD, founding), 1);
}

TEST_F(GuildServer, ABossFightThatTheSandboxLostHoldsTheBossNoMore) {
  logIn();
  const std::string account = kClientAccount;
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
  EXPECT_EQ(guild().GetDictionary("boss").GetString("fighter"), "") << "the boss is held only once it is paid for";
  ASSERT_EQ(code(master, UrlConstant::UPDATE_START_GAME_CLUB_BOSS, {}), 1);
  EXPECT_EQ(guild().GetDictionary("boss").GetString("fighter"), account);
  sandbox.Restart();

  const auto again = fight();
  EXPECT_EQ(again->Count(ServerCommand::OTHER_USER_ATTACKING), 0);
  EXPECT_EQ(again->Count(ServerCommand::CLIENT_LOAD_ASSET), 1) << "the boss is free to fight";
}

TEST_F(GuildServer, ALandWarAttackThatTheSandboxLostLeavesTheLandOpen) {
  logIn();
  const std::string rival =
      other.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") + "_1";
  const auto found = [&] {
    return sandbox.ReadDocument("accounts", rival)
        .GetDictionary("features")
        .GetDictionary("land_war")
        .GetDictionary("found");
  };
  const std::string own = std::to_string(
      sandbox.ReadAccount().GetDictionary("features").GetDictionary("land_war").GetList("lands")[0].ToInt());
  const int64_t pow = sandbox.ReadDocument("land_war", own).GetLong("pow");
  ASSERT_EQ(code(other, UrlConstant::SEARCH_LAND_WAR, {{"pow", pow}}), 1);
  // Another player's land of about that strength.
  const std::string land = found().GetString("land");
  ASSERT_TRUE(sandbox.ReadDocument("land_war", land).ContainsKey("owner")) << land;
  ASSERT_EQ(code(other, UrlConstant::START_GAME_LAND_WAR, {{"attack_team", R"({"main":{"pet_id":5005}})"}}), 1);
  ScriptedPeer attacker(sandbox, sandbox::ZoneName::kLandWar, rival);
  attacker.Send(ServerCommand::ATTACK_LAND, {{"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}}}}});
  ASSERT_EQ(attacker.Count(ServerCommand::CLIENT_LOAD_ASSET), 1);
  EXPECT_TRUE(sandbox.ReadDocument("land_war", land).ContainsKey("attack"));
  sandbox.Restart();

  ASSERT_EQ(code(other, UrlConstant::SEARCH_LAND_WAR, {{"pow", pow}}), 1);
  EXPECT_FALSE(sandbox.ReadDocument("land_war", land).ContainsKey("attack"));
  EXPECT_EQ(found().GetString("land"), land) << "the land is found again";
}

// Only the sender's own guild is advertised, and only with what the store says of it.
TEST_F(GuildServer, ACallForMembersCarriesTheStoredGuild) {
  logIn();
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
  ASSERT_EQ(entries.Count(), 1);
  const JsonMap record = entries[0].AsMap().GetDictionary("data").GetDictionary("info_guild");
  EXPECT_EQ(record.GetString("id"), kVeteranGuild);
  EXPECT_EQ(record.GetString("name"), "Pawsome");
  EXPECT_EQ(record.GetInt("max_quantity"), 30);
}

}  // namespace
}  // namespace vorn
