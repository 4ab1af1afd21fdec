// Who a call comes from: sessions of the HTTP API that end, tokens and zone passes that only a session is given, and
// realtime logins that only a pass of the account's own session lets in.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/frame/passes.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/secrets.h"
#include "sandbox/frame/sessions.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/zone.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/timings.h"

namespace vorn {
namespace {

using namespace std::literals;
using sandbox::Passes;

TEST(Passes, AreGoodOnceWhileLiveAndASessionHoldsOnlyItsNewest) {
  Passes passes(1min, 2, 100);
  const std::string first = passes.Issue("a", "alice");
  const std::string second = passes.Issue("a", "alice");
  const std::string other = passes.Issue("b", "bob");
  EXPECT_EQ(passes.Redeem(second), "alice");
  EXPECT_EQ(passes.Redeem(second), std::nullopt) << "redeemed twice";
  EXPECT_EQ(passes.Redeem("made up"), std::nullopt);

  // The session's bound counts its live passes, not those it has redeemed.
  const std::string third = passes.Issue("a", "alice");
  EXPECT_EQ(passes.SessionOf(first), "a") << "ended before the session held two";
  passes.Issue("a", "alice");
  EXPECT_EQ(passes.Redeem(first), std::nullopt) << "a session's oldest outlived its bound";
  EXPECT_EQ(passes.Redeem(third), "alice");
  EXPECT_EQ(passes.Redeem(other), "bob") << "another session's pass was ended";

  Passes expired(-1ns, 2, 100);
  EXPECT_EQ(expired.Redeem(expired.Issue("a", "alice")), std::nullopt);
}

// Past the bound of all, the session that holds the most loses its oldest: however many sessions a crowd holds, a
// player's only pass, the oldest of all, stays.
TEST(Passes, HoldNoMoreThanTheirBoundsHowEverManyAreIssuedAndTakeFromTheSessionThatHoldsTheMost) {
  constexpr size_t kMost = 100;
  struct Case {
    const char* name;
    size_t mostOfSession;
    int sessions;
    int issuedEach;
  };
  const Case cases[] = {
      {"a crowd of sessions that each hold their most", 4, 40, 10},
      {"sessions that each hold one more than the player", 4, 60, 2},
      {"one session that issues past the bound of all", 1'000, 1, 500},
  };
  for (const Case& each : cases) {
    Passes passes(1min, each.mostOfSession, kMost);
    const std::string own = passes.Issue("player", "alice");
    std::string newest;
    for (int session = 0; session < each.sessions; ++session) {
      for (int issued = 0; issued < each.issuedEach; ++issued) newest = passes.Issue(std::to_string(session), "crowd");
    }
    EXPECT_EQ(passes.Live(), kMost) << each.name;
    EXPECT_EQ(passes.Redeem(own), "alice") << each.name << ": the crowd ended the player's only pass";
    EXPECT_EQ(passes.Redeem(newest), "crowd") << each.name;
  }
}

// What is kept of redeemed secrets stays within a few times the live ones, both in a session's own list and in the
// order of expiry, however many a session issues and redeems while it holds some live.
TEST(Passes, KeepLittleOfThoseRedeemed) {
  Passes passes(1min, 4, 100);
  for (int held = 0; held < 3; ++held) passes.Issue("a", "alice");
  for (int issued = 0; issued < 10'000; ++issued) passes.Redeem(passes.Issue("a", "alice"));
  EXPECT_EQ(passes.Live(), 3u);
  EXPECT_LE(passes.Kept(), 40u);
}

class Sessions : public testing::Test {
 protected:
  Sessions() { sandbox::OpenStore(":memory:", false); }

  /// Logs in as the user, with the cookie of an earlier login or none, and gives the new cookie.
  static std::string logIn(const std::string& userId, const std::string& cookie = "") {
    sandbox::Request request({}, cookie);
    sandbox::Transact([&] { request.LogIn(userId, 1); });
    return request.Session();
  }

  static bool isLive(const std::string& cookie) {
    bool live = false;
    sandbox::Transact([&] { live = sandbox::FindSession(cookie).has_value(); });
    return live;
  }

  static size_t sessionsHeld() { return sandbox::DocumentIds("sessions").size(); }

  static bool isHeld(const std::string& cookie) {
    bool held = false;
    sandbox::Transact([&] { held = !sandbox::Document("sessions", sandbox::Fingerprint(cookie)).IsNullOrEmpty(); });
    return held;
  }

  /// Moves the session's last use that many seconds further back.
  static void age(const std::string& cookie, int64_t seconds) {
    sandbox::Transact([&] {
      const JsonMap session = sandbox::Document("sessions", sandbox::Fingerprint(cookie));
      session.Set("seen", session.GetLong("seen") - seconds);
    });
  }

  static std::string tokenOf(const std::string& cookie) {
    std::string token;
    sandbox::Transact([&] { token = sandbox::IssueToken(sandbox::FindSession(cookie).value()); });
    return token;
  }
};

TEST_F(Sessions, AnAccountHoldsOnlyItsNewestAndALoginWithACookieEndsItsOwn) {
  std::vector<std::string> cookies;
  for (int login = 0; login < sandbox::kMostSessionsOfAccount + 2; ++login) cookies.push_back(logIn("1001"));
  const std::string otherUser = logIn("1002");
  for (size_t login = 0; login < cookies.size(); ++login) {
    EXPECT_EQ(isLive(cookies[login]), login >= 2) << "login " << login;
  }
  EXPECT_TRUE(isLive(otherUser)) << "another account's session was ended";

  const std::string again = logIn("1001", cookies.back());
  EXPECT_FALSE(isLive(cookies.back()));
  EXPECT_TRUE(isLive(again));
  EXPECT_EQ(sessionsHeld(), static_cast<size_t>(sandbox::kMostSessionsOfAccount) + 1);
}

TEST_F(Sessions, OneIdlePastItsBoundEndsAtItsNextUseOrAtOthersLogins) {
  const std::string used = logIn("1001");
  const std::string forgotten = logIn("1002");
  const std::string recent = logIn("1003");
  for (const std::string& cookie : {used, forgotten}) age(cookie, sandbox::kSessionIdleSeconds + 1);
  EXPECT_FALSE(isLive(used));
  EXPECT_EQ(sessionsHeld(), 2u) << "an idle session was kept after its use";
  logIn("1004");
  EXPECT_FALSE(isHeld(forgotten)) << "an idle session that nobody uses again is kept";
  EXPECT_TRUE(isLive(recent));
}

TEST_F(Sessions, OneInUseLivesOnPastTheIdleBoundFromItsLogin) {
  const std::string cookie = logIn("1001");
  for (int use = 0; use < 3; ++use) {
    age(cookie, sandbox::kSessionIdleSeconds - 100);
    EXPECT_TRUE(isLive(cookie)) << "ended at use " << use << " though it had been used all along";
  }
}

// Past its account's bound, a login ends the session that has been left alone longest, not the one made first: a
// player who logs in on a fifth device stays logged in on the one in use.
TEST_F(Sessions, ALoginPastTheBoundEndsTheOneLeftAloneLongest) {
  std::vector<std::string> cookies;
  for (int login = 0; login < sandbox::kMostSessionsOfAccount; ++login) cookies.push_back(logIn("1001"));
  const int64_t idleFor[] = {100, 5'000, 200, 300};
  for (size_t login = 0; login < cookies.size(); ++login) age(cookies[login], idleFor[login]);
  const std::string fifth = logIn("1001");
  for (size_t login = 0; login < cookies.size(); ++login) {
    EXPECT_EQ(isHeld(cookies[login]), login != 1) << "login " << login;
  }
  // The first, left alone longest of all and then used, outlasts those used since it was made.
  age(cookies[0], 9'000);
  ASSERT_TRUE(isLive(cookies[0]));
  age(fifth, 400);
  logIn("1001");
  EXPECT_FALSE(isHeld(fifth));
  for (const size_t login : {0, 2, 3}) EXPECT_TRUE(isHeld(cookies[login])) << "login " << login;
}

// The last use that a login past the bound goes by is the latest to the moment, not the saved one, which is written
// only once it is a minute old: the device in constant use since it logged in first is not the one ended.
TEST_F(Sessions, ALoginPastTheBoundSecondsAfterTheOthersEndsAnIdleDeviceNotTheOneInUse) {
  std::vector<std::string> cookies;
  for (int login = 0; login < sandbox::kMostSessionsOfAccount; ++login) cookies.push_back(logIn("1001"));
  const auto until = std::chrono::steady_clock::now() + 3s;
  while (std::chrono::steady_clock::now() < until) {
    ASSERT_TRUE(isLive(cookies[0]));
    std::this_thread::sleep_for(50ms);
  }
  logIn("1001");
  EXPECT_TRUE(isHeld(cookies[0])) << "the device in use was ended";
  for (size_t login = 1; login < cookies.size(); ++login) {
    EXPECT_EQ(isHeld(cookies[login]), login != 1) << "login " << login << " (the idle ones go by their logins)";
  }
}

// The sessions of a store from before sessions ended hold no last use. Each counts as used when it is first read, so
// none ends at once, at its next use or at anyone's login, and a login still ends an idle one that stands behind them.
TEST_F(Sessions, ThoseOfAnOlderStoreCountAsUsedWhenFirstRead) {
  std::vector<std::string> older;
  sandbox::Transact([&] {
    for (int user = 0; user < 3; ++user) {
      older.push_back(sandbox::NewSecret());
      const std::string userId = std::to_string(4001 + user);
      sandbox::Document("sessions", sandbox::Fingerprint(older.back()))
          .Set("user_id", userId)
          .Set("server_id", 1)
          .Set("account", userId + "_1");
    }
  });
  const std::string idle = logIn("4010");
  age(idle, sandbox::kSessionIdleSeconds + 1);
  logIn("4011");
  EXPECT_FALSE(isHeld(idle)) << "the older store's sessions kept a login from ending an idle one";
  for (size_t session = 0; session < older.size(); ++session) {
    EXPECT_TRUE(isLive(older[session])) << "session " << session << " of the older store";
  }
  // A second device of an account of the older store leaves its first logged in.
  logIn("4001");
  EXPECT_TRUE(isLive(older[0]));
}

// A session's tokens end with it, past its account's bound or idle, so that however often an account logs in, it holds
// the tokens of its four sessions at most; a login again from the same device hands them on to the session that takes
// the old one's place, since a command signed before the login may still be on its way.
TEST_F(Sessions, TokensEndWithTheirSessionAndALoginAgainHandsThemOn) {
  const size_t before = sandbox::LiveTokens();
  std::vector<std::string> tokens;
  std::string cookie;
  for (int login = 0; login < 100; ++login) {
    cookie = logIn("2001");
    for (int token = 0; token < 40; ++token) tokens.push_back(tokenOf(cookie));
  }
  EXPECT_EQ(sandbox::LiveTokens() - before, 4u * 32) << "the tokens of ended sessions are held";
  const auto redeems = [](const std::string& token) { return sandbox::RedeemToken(token, "2001"); };
  EXPECT_FALSE(redeems(tokens.front())) << "a token of a session past the account's bound";

  const std::string again = logIn("2001", cookie);
  EXPECT_TRUE(redeems(tokens.back())) << "a login again ended the tokens of the session that it took the place of";
  EXPECT_FALSE(redeems(tokens.back()));

  const std::string idle = logIn("2002");
  const std::string ofIdle = tokenOf(idle);
  age(idle, sandbox::kSessionIdleSeconds + 1);
  EXPECT_FALSE(isLive(idle));
  EXPECT_FALSE(sandbox::RedeemToken(ofIdle, "2002")) << "a token of a session that has ended idle";
}

/// A zone of the test's own, which lets in no guest.
const sandbox::Zone kLoginZone{"logins", {}};

/// A realtime login to that zone with a pass of no session, naming the account.
void refusedLoginNaming(const std::string& accountId) {
  const auto peer = std::make_shared<sandbox::Peer>(sandbox::Peer::Line{[](std::string, Sparing) {}, [] {}});
  peer->Receive(
      RealtimeMessage{.kind = RealtimeMessage::Kind::Login, .name = accountId, .scope = "logins", .text = "guessed"}
          .Encode());
  EXPECT_FALSE(peer->IsOnline());
}

// A login finds whether its pass lets it in before it reads anything of the account that it names, so a stranger who
// names an account that holds a lot costs the sandbox no more than one who names a plain account.
TEST_F(Sessions, ARefusedZoneLoginCostsTheSameWhateverTheAccountThatItNamesHolds) {
  constexpr int kHeldObjects = 85'000;
  constexpr int kLogins = 40;
  sandbox::Transact([] {
    const JsonList heap = JsonList::New();
    for (int object = 0; object < kHeldObjects; ++object) heap.Add(JsonMap::New());
    sandbox::Document("accounts", "7001_1").Set("info", JsonMap{{"user_id", "7001"}, {"server_id", 1}});
    sandbox::Document("accounts", "7001_1").Set("items", JsonMap{{"heap", heap}});
    sandbox::Document("accounts", "7002_1").Set("info", JsonMap{{"user_id", "7002"}, {"server_id", 1}});
  });
  refusedLoginNaming("7002_1");
  const auto [plain, heavy] = MediansInTurns(
      kLogins, [] { refusedLoginNaming("7002_1"); }, [] { refusedLoginNaming("7001_1"); });
  // A read of the heavy account alone takes some milliseconds.
  EXPECT_LT(heavy, 2 * plain + 0.001) << "a refused login took " << heavy << " s naming an account of " << kHeldObjects
                                      << " objects, against " << plain << " s naming a plain one";
}

/// Two players of the same sandbox, each with a session of the HTTP API of their own.
class ZoneLogins : public testing::Test {
 protected:
  static std::string accountOf(SandboxCaller& caller) {
    caller.LogIn();
    return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
           "_1";
  }
  static std::string passOf(SandboxCaller& caller) {
    return caller.Signed(UrlConstant::ZONE_PASS).GetDictionary("data").GetString("pass");
  }

  SandboxProcess sandbox;
  SandboxCaller victimCaller{sandbox};
  SandboxCaller intruderCaller{sandbox};
  const std::string victim = accountOf(victimCaller);
  const std::string intruder = accountOf(intruderCaller);
};

TEST_F(ZoneLogins, LetInOnlyAFreshPassOfTheAccountsOwnSessionAndNoOtherKicksItsPlayer) {
  ScriptedPeer player(sandbox, "chat", victim, RealtimeObject::New(), passOf(victimCaller));
  ASSERT_TRUE(player.IsLoggedIn());

  const std::string used = passOf(victimCaller);
  { ScriptedPeer first(sandbox, "chat", intruder, RealtimeObject::New(), used); }
  SandboxCaller replaced(sandbox);
  const JsonMap login = replaced.LogIn();
  const std::string ofEndedSession = passOf(replaced);
  replaced.Post(
      UrlConstant::VORN_LOGIN,
      {{"type", "sys_login"}, {"token_id", login.GetString("user_name") + "," + login.GetString("sys_pass")}});
  struct Case {
    const char* what;
    std::string name;
    std::string pass;
  };
  const Case kCases[] = {
      {"no pass", victim, ""},
      {"a made-up pass", victim, "0123456789abcdef0123456789abcdef"},
      {"a pass of another account's session", victim, passOf(intruderCaller)},
      {"a pass that has been tried once already", victim, used},
      {"a pass of a session that has ended since",
       replaced.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
           "_1",
       ofEndedSession},
  };
  for (const Case& test : kCases) {
    ScriptedPeer peer(sandbox, "chat", test.name, RealtimeObject::New(), test.pass);
    EXPECT_FALSE(peer.IsLoggedIn()) << test.what;
    player.Poll();
    EXPECT_TRUE(player.IsOpen()) << test.what << " closed the player's connection";
    EXPECT_EQ(player.Count(ServerCommand::SERVER_KICK_USER), 0) << test.what;
  }

  // The player's own second login, as from another device, takes the place of the first.
  ScriptedPeer second(sandbox, "chat", victim, RealtimeObject::New(), passOf(victimCaller));
  EXPECT_TRUE(second.IsLoggedIn());
  player.Poll();
  EXPECT_EQ(player.Count(ServerCommand::SERVER_KICK_USER), 1);
  EXPECT_FALSE(player.IsOpen());
}

// A client asks for its pass right before each login, so that it holds one for each zone while it connects to all of
// them at once, and one more for a login tried again: all of them let it in.
TEST_F(ZoneLogins, ASessionHoldsAPassForEachZoneAndOneToSpare) {
  const std::vector<std::string> zones{"chat",      "arena",    "arena_skill", "club_war", "guild",
                                       "hell_gate", "land_war", "world_boss",  "chat"};
  std::vector<std::string> passes;
  for (size_t zone = 0; zone < zones.size(); ++zone) passes.push_back(passOf(victimCaller));
  for (size_t zone = 0; zone < zones.size(); ++zone) {
    ScriptedPeer peer(sandbox, zones[zone], victim, RealtimeObject::New(), passes[zone]);
    EXPECT_TRUE(peer.IsLoggedIn()) << "the pass for " << zones[zone] << ", asked for as pass " << zone;
  }
}

TEST_F(ZoneLogins, TokensAndPassesAreGivenOnlyToASession) {
  SandboxCaller stranger(sandbox);
  EXPECT_EQ(stranger.Get(UrlConstant::TOKEN).GetString("token"), "");
  EXPECT_EQ(stranger.Get(UrlConstant::TOKEN).GetString("msg"), "not logged in");
  EXPECT_NE(victimCaller.Get(UrlConstant::TOKEN).GetString("token"), "");
}

}  // namespace
}  // namespace vorn
