// A guild member counts as online while they play: at any request of theirs, and all the while they are connected.

#include <gtest/gtest.h>

#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

constexpr double kMinute = 60;
/// The veteran's own guild, seeded first.
constexpr const char* kGuild = "1";

class GuildOnline : public testing::Test {
 protected:
  GuildOnline() {
    sandbox.clock = [this] { return now; };
    master.LogIn();
    sandbox.ReadAccount();
    member.LogIn();
    memberId =
        member.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
    EXPECT_EQ(member.Signed(UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", kGuild}}).GetInt("code"), 1);
    EXPECT_EQ(master.Signed(UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", memberId}}).GetInt("code"), 1);
  }

  /// The member's "last_request" in the guild's list, as the master sees it.
  int64_t sinceMemberSeen() {
    for (const JsonMap& row : master.Get(UrlConstant::GET_INFO_GUILD).GetDictionary("data").GetList("members").Maps()) {
      if (row.GetString("user_id") == memberId) return row.GetLong("last_request").Value();
    }
    ADD_FAILURE() << "the member is not listed";
    return -1;
  }

  double now = 1'900'000'000;
  SandboxProcess sandbox;
  SandboxCaller master{sandbox};
  SandboxCaller member{sandbox};
  std::string memberId;
};

TEST_F(GuildOnline, AMemberIsSeenAtAnyRequestAndWhileConnected) {
  now += 19 * kMinute;
  EXPECT_EQ(sinceMemberSeen(), 19 * kMinute) << "idle since joining";
  member.Get(UrlConstant::GET_INFO_TOWER_VER_2);
  EXPECT_EQ(sinceMemberSeen(), 0) << "a request that is no guild command";
  now += 19 * kMinute;
  member.Get(UrlConstant::CONFIG_LEVEL);
  EXPECT_EQ(sinceMemberSeen(), 0) << "a command that never asks who calls";

  auto chat = std::make_unique<ScriptedPeer>(sandbox, "chat", memberId + "_1");
  ASSERT_TRUE(chat->IsLoggedIn());
  now += 19 * kMinute;
  EXPECT_EQ(sinceMemberSeen(), 0) << "connected, with no request";
  chat->Close();
  chat = nullptr;
  now += 6 * kMinute;
  EXPECT_EQ(sinceMemberSeen(), 6 * kMinute) << "from the connection's end";
}

}  // namespace
}  // namespace vorn
