#include "core/asking.h"
#include "core/constants/server_command.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/scene/clock.h"
#include "net/hooks.h"
#include "net/outages.h"
#include "net/realtime/mode_connections.h"
#include "net/realtime/sfs_chat.h"
#include "tests/net/client_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class Connections : public ClientFixture {
 protected:
  Connections() {
    std::string noCookie;
    GameConfig::ServerConfig = OpenEnvelope(sandbox.Http("/StreamingAssets/ver_1/server_config", {}, noCookie).body);
    GameStatic::SERVER_GAME = UserInfo::ServerId = 1;
    GameStatic::APP_RUNNING = false;
    UserInfo::UserId = "1001";
    UserInfo::DisplayName = "Ann";
    sandbox.ReadAccount();
    NetHooks::ShowConnectionLostAlert = [this](const std::string& text) { alerts.push_back(text); };
    NetHooks::InitChat = note("InitChat");
    Hooks::LogEvent = [this](const std::string&, const std::vector<ParamEvent>& parameters) {
      reasons.push_back(std::get<std::string>(parameters.at(0).Value));
    };
  }

  std::function<void(const RealtimeObject&)> note(const std::string& what) {
    return [=, this](const RealtimeObject&) { heard.push_back(what); };
  }

  /// Also says whether the reply was the empty one of a request that went unanswered.
  std::function<void(const RealtimeObject&)> noteReply(const std::string& what) {
    return
        [=, this](const RealtimeObject& reply) { heard.push_back(what + (reply.IsNullOrEmpty() ? " (empty)" : "")); };
  }

  void connect(const Ref<SmartFoxBasic>& connection) {
    connection->ConnectSmartFox();
    settle();
  }

  void connectChat() {
    connect(chat);
    ASSERT_TRUE(chat->IsConnectSuccess);
    heard.clear();
  }

  /// A mode connection whose zone is in truth the chat's, so that these tests need no mode's server.
  template <class Mode>
  Ref<Mode> addMode(const char* settingsKey) {
    const JsonMap zones = GameConfig::ServerConfig.GetDictionary("server_game").GetDictionary("zone_1");
    zones.GetDictionary(settingsKey).Set("zone", "chat");
    const Ref<Mode> mode = Node::Create("Lobby")->Add<Mode>();
    mode->AddListenerResponse([this](const std::string& cmd, const RealtimeObject&) { heard.push_back(cmd); });
    return mode;
  }

  /// Notes what the chat's listeners hear, but its keep-alive.
  void hearListeners() {
    chat->AddListenerResponse([this](const std::string& cmd, const RealtimeObject&) {
      if (cmd != ServerCommand::PING_SERVER) heard.push_back("heard " + cmd);
    });
  }

  Ref<SFSChat> chat = Node::Create("Chat")->Add<SFSChat>();
  std::vector<std::string> heard;
  std::vector<std::string> reasons;
};

TEST_F(Connections, ReplyReachesItsLatestCallbackAndThenTheListeners) {
  const auto mode = addMode<SFSHellGate>("hell_gate");
  mode->HandleClientRequest("GetServerTime", {}, noteReply("before the login"));
  connect(mode);
  EXPECT_EQ(sent().Last("Login").ToJson(), R"({"display_name":"Ann","club_id":"","avatar_id":0,"name":"1001_1"})");
  EXPECT_EQ(sent().Count("GetServerTime"), 0);

  mode->HandleClientRequest("GetServerTime", {}, noteReply("first"));
  mode->HandleClientRequest("GetServerTime", {}, noteReply("second"));
  settle();
  EXPECT_THAT(heard, ElementsAre("before the login (empty)", "LoginOk", "first (empty)", "second", "GetServerTime",
                                 "GetServerTime"));

  mode->JoinLobby();
  settle();
  mode->HandleClientRequest("GetServerTime", {}, nullptr, true);
  EXPECT_EQ(sent().All().back().room, "The Lobby");
  EXPECT_EQ(mode->CurrentRoomName, "The Lobby");
}

TEST_F(Connections, CallbackMayEndItsOwnConnection) {
  const auto mode = addMode<SFSWorldBoss>("world_boss");
  connect(mode);
  mode->HandleClientRequest("LogCheckLogic", {}, Bind(mode, [mode](const RealtimeObject&) {
                              mode->Disconnect();
                              mode->GetNode()->Destroy();
                            }));
  mode->HandleClientRequest("GetServerTime", {}, Bind(mode, noteReply("closed first")));
  settle();
  EXPECT_FALSE(mode);
  EXPECT_THAT(heard, ElementsAre("LoginOk", "closed first (empty)"));
  EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Connections, PingsEveryTenSecondsUntilTheServerSaysLost) {
  connectChat();
  network.Drop("PingServer");
  driver.Wait(31s);
  std::vector<int> stacks;
  for (const auto& ping : sent().All("PingServer")) stacks.push_back(ping.params.GetInt("stack").Value());
  EXPECT_THAT(stacks, ElementsAre(0, 1, 0));

  network.Replace("PingServer", JsonMap{{"lost", true}});
  driver.Wait(25s);
  EXPECT_EQ(sent().Count("PingServer"), 4);
  EXPECT_FALSE(chat->IsConnectSuccess);
  EXPECT_THAT(reasons, ElementsAre("user lost lobby"));
}

// A lobby switched off under a shop and on again keeps its connection, which must go on being kept alive.
TEST_F(Connections, ALobbySwitchedOffAndOnAgainPingsOn) {
  const auto mode = addMode<SFSLandWar>("land_war");
  connect(mode);
  ASSERT_TRUE(mode->IsConnectSuccess);
  mode->GetNode()->SetActive(false);
  driver.Wait(5s);
  mode->GetNode()->SetActive(true);
  const int before = sent().Count("PingServer");
  driver.Wait(21s);
  EXPECT_EQ(sent().Count("PingServer") - before, 2) << "pings every ten seconds once back";
}

TEST_F(Connections, LostChatAlertsAndLogsInAgainOnTheNextConnect) {
  connectChat();
  sandbox.Restart();
  settle();
  EXPECT_THAT(alerts, ElementsAre("connection_lost"));
  EXPECT_THAT(sent().Last(UrlConstant::TRACE_LOG).GetString("data"),
              StartsWith("lost_connect reason: sfs chat lost: "));

  NetHooks::OnReceivedMessage = note("message");
  chat->ConnectSmartFox();
  connect(chat);
  chat->SendChat("hi", ChatChannel::All, Enums::TypeChat::Normal);
  settle();
  EXPECT_THAT(heard, ElementsAre("InitChat", "message"));
}

TEST_F(Connections, ChatReconnectsQuietlyWhenThatIsSwitchedOn) {
  GameConfig::Configs = {{"game_data", JsonMap{{"allow_try_connect_chat", true}}}};
  GameStatic::APP_RUNNING = GameStatic::PASS_FIRST_CONNECT = true;
  connectChat();
  network.Cut("chat");
  driver.Wait(3500ms);
  EXPECT_TRUE(chat->IsConnectSuccess);
  EXPECT_THAT(alerts, IsEmpty());
}

// A logout closes the chat while it waits to connect again after a loss; the next player's chat is the town's to open.
TEST_F(Connections, AChatClosedWhileItWaitsToReconnectStaysClosed) {
  GameConfig::Configs = {{"game_data", JsonMap{{"allow_try_connect_chat", true}}}};
  GameStatic::APP_RUNNING = GameStatic::PASS_FIRST_CONNECT = true;
  connectChat();
  network.Cut("chat");
  settle();
  chat->Disconnect();
  driver.Wait(5s);
  EXPECT_FALSE(chat->IsConnectSuccess);
  EXPECT_THAT(heard, IsEmpty()) << "logged in again";
}

TEST_F(Connections, ChatThatCannotConnectSaysSo) {
  network.Fail(LockstepNetwork::kConnect, "no route");
  connect(chat);
  network.Drop(LockstepNetwork::kConnect);
  connect(chat);
  driver.Wait(11s);
  EXPECT_THAT(alerts, ElementsAre("issue_connection", "issue_connection"));
  EXPECT_THAT(reasons, ElementsAre("sfs chat login fail no route", "sfs chat login fail cause timeout"));
}

TEST_F(Connections, SecondLoginGivesTheFirstOneAlert) {
  connectChat();
  connect(addMode<SFSLandWar>("land_war"));
  EXPECT_THAT(alerts, ElementsAre("same_user"));
}

TEST_F(Connections, FailedConnectAndRefusedLoginOfAModeCountAsLosses) {
  driver.ExpectLoggedError("OnLoginError");
  const auto arena = addMode<SFSArena>("arena");
  arena->ActionConnectionLost = [this](const Ref<SmartFoxBasic>&) { heard.push_back("lost"); };
  network.Fail(LockstepNetwork::kConnect, "no route");
  connect(arena);
  connect(arena);
  EXPECT_TRUE(arena->IsConnectSuccess);
  EXPECT_THAT(heard, ElementsAre("lost")) << "the loss takes the arena's listeners with it";

  UserInfo::UserId = "999";
  connect(addMode<SFSClubWar>("club_war"));
  const auto loadTest = addMode<SFSGuild>("guild");
  loadTest->IsStressTest = true;
  loadTest->TestName = "bot";
  connect(loadTest);
  EXPECT_EQ(sent().Last("Login").GetString("name"), "bot");
  EXPECT_THAT(reasons, ElementsAre("sfs arena lost: no route", "sfs clubwar lost: no such player"));
}

// The zone lets in only a login with a pass that the HTTP API has just given, so without one there is no login to wait
// for: a refusal that carries a pass still counts, as does a success without one.
TEST_F(Connections, AZonePassRefusedOrMissingIsALossWithNoLogin) {
  driver.ExpectLoggedError("OnLoginError");
  const std::string pass = sandbox.Order({{"op", "zone_pass"}, {"account", UserInfo::UserId}}).GetString("pass");
  const std::pair<const char*, std::function<void()>> answers[] = {
      {"refused with a pass",
       [&] {
         network.Refuse(UrlConstant::ZONE_PASS, 0, "refused", JsonMap{{"pass", pass}});
       }},
      {"answered without one", [&] { network.Replace(UrlConstant::ZONE_PASS, JsonMap::New()); }},
  };
  for (const auto& [answer, give] : answers) {
    SCOPED_TRACE(answer);
    heard.clear();
    reasons.clear();
    sent().Clear();
    const auto arena = addMode<SFSArena>("arena");
    arena->ActionConnectionLost = [this](const Ref<SmartFoxBasic>&) { heard.push_back("lost"); };
    give();
    connect(arena);
    EXPECT_FALSE(arena->IsConnectSuccess);
    EXPECT_EQ(sent().Count("Login"), 0);
    EXPECT_THAT(heard, ElementsAre("lost"));
    EXPECT_THAT(reasons, ElementsAre("sfs arena lost: no zone pass"));
    arena->GetNode()->Destroy();
  }
}

TEST_F(Connections, LogCheckIsAnsweredWhetherOrNotTheChatIsUp) {
  chat->SendLogCheck("boss", RealtimeObject::New(), note("at once"));
  EXPECT_THAT(heard, ElementsAre("at once"));
  driver.Wait(1200ms);
  chat->SendLogCheck("boss", RealtimeObject::New(), note("checked"));
  chat->SendLogCheckPassGame("tower", RealtimeObject::New(), note("passed"));
  settle();
  EXPECT_THAT(heard, ElementsAre("at once", "InitChat", "checked", "passed"));
}

TEST_F(Connections, RequestThatGetsNoReplyIsAnsweredEmptyOnceOnTheTimeOutOrTheLoss) {
  connectChat();
  network.Drop("LogCheckPassGame");
  chat->SendLogCheckPassGame("campaign", RealtimeObject::New(), noteReply("dropped"));
  driver.Wait(29s);
  EXPECT_THAT(heard, IsEmpty());
  driver.Wait(2s);
  EXPECT_THAT(heard, ElementsAre("dropped (empty)"));

  chat->SendLogCheck("boss", RealtimeObject::New(), noteReply("cut"));
  network.Cut("chat");
  settle();
  EXPECT_THAT(heard, ElementsAre("dropped (empty)", "cut (empty)"));
  EXPECT_THAT(alerts, ElementsAre("connection_lost"));

  const auto mode = addMode<SFSArena>("arena");
  connect(mode);
  mode->HandleClientRequest("LogCheckLogic", {}, noteReply("closed"));
  mode->Disconnect();
  driver.Wait(31s);
  EXPECT_THAT(heard, ElementsAre("dropped (empty)", "cut (empty)", "LoginOk", "closed (empty)"));
}

// A request that the player waits for owns its overlay: down once the listeners have had the reply, or at the time-out
// with the connection-error alert, or at a loss with the loss's alert alone.
TEST_F(Connections, ARequestWaitedForEndsItsOverlayOnTheReplyTheTimeOutOrTheLoss) {
  Overlay overlay;
  connectChat();
  bool upForListener = false;
  chat->AddListenerResponse(
      [&](const std::string& cmd, const RealtimeObject&) { upForListener |= cmd == "LogCheckLogic" && overlay.up; });
  chat->WaitForReply("LogCheckLogic");
  EXPECT_TRUE(overlay.up);
  settle();
  EXPECT_TRUE(upForListener);
  EXPECT_FALSE(overlay.up);

  network.Drop("LogCheckPassGame");
  chat->WaitForReply("LogCheckPassGame", {}, noteReply("dropped"));
  driver.Wait(29s);
  EXPECT_TRUE(overlay.up);
  EXPECT_THAT(alerts, IsEmpty());
  driver.Wait(2s);
  EXPECT_FALSE(overlay.up);
  EXPECT_THAT(heard, ElementsAre("dropped (empty)"));
  EXPECT_THAT(alerts, ElementsAre("no reply to LogCheckPassGame"));

  network.Drop("LogCheckPassGame");
  chat->WaitForReply("LogCheckPassGame");
  network.Cut("chat");
  settle();
  EXPECT_FALSE(overlay.up);
  EXPECT_THAT(alerts, ElementsAre("no reply to LogCheckPassGame", "connection_lost"));
  driver.Wait(31s);
  EXPECT_THAT(alerts, SizeIs(2)) << "a request ended by the loss times out no more";
}

// A connection goes quiet while its lobby is switched off, as under a shop, but a request that the player waits for
// ends all the same, by its reply or its time-out: the overlay keeps the player from switching the lobby on again.
// Once none is under way the connection is quiet again, until the lobby is back.
TEST_F(Connections, ARequestWaitedForEndsThoughItsLobbyIsSwitchedOff) {
  Overlay overlay;
  const auto mode = addMode<SFSLandWar>("land_war");
  connect(mode);
  heard.clear();
  mode->GetNode()->SetActive(false);
  mode->WaitForReply("LogCheckLogic", {}, noteReply("answered"));
  settle();
  EXPECT_FALSE(overlay.up);
  EXPECT_THAT(heard, ElementsAre("answered", "LogCheckLogic"));

  network.Drop("LogCheckPassGame");
  mode->WaitForReply("LogCheckPassGame", {}, noteReply("dropped"));
  driver.Wait(31s);
  EXPECT_FALSE(overlay.up);
  EXPECT_THAT(alerts, ElementsAre("no reply to LogCheckPassGame"));

  heard.clear();
  mode->HandleClientRequest("LogCheckLogic", {}, noteReply("unwaited"));
  settle();
  EXPECT_THAT(heard, IsEmpty()) << "read while nobody waits";
  mode->GetNode()->SetActive(true);
  settle();
  EXPECT_THAT(heard, ElementsAre("unwaited", "LogCheckLogic"));
}

// A waited-for request that ends in an alert, its time-out's or the loss's, is over for good: its reply, should it come
// after all, reaches neither its callback again nor the listeners, which would open its screen behind the alert.
TEST_F(Connections, AReplyAfterTheAlertOfItsRequestReachesNoOne) {
  struct End {
    const char* name;
    double replyLate;
    std::function<void()> cut;
    const char* alert;
  };
  const End kEnds[] = {
      {"its time-out", 35, [] {}, "no reply to LogCheckPassGame"},
      {"a lost connection", 2, [&] { network.Cut("chat"); }, "connection_lost"},
  };
  Overlay overlay;
  for (const End& end : kEnds) {
    connectChat();
    alerts.clear();
    chat->AddListenerResponse([this](const std::string& cmd, const RealtimeObject&) {
      if (cmd == "LogCheckPassGame") heard.push_back(cmd);
    });
    network.Delay("LogCheckPassGame", end.replyLate);
    chat->WaitForReply("LogCheckPassGame", {}, noteReply("answered"));
    end.cut();
    driver.Wait(40s);
    EXPECT_THAT(alerts, ElementsAre(end.alert)) << end.name;
    EXPECT_THAT(heard, ElementsAre("answered (empty)")) << end.name;
    chat->RemoveListenerResponse();
    chat->Disconnect();
  }
}

// A reply answers the request that it names, not the latest one of its command: one that comes after its waited-for
// request ran out of time is no one's, though another request of that command has gone out since and still waits.
TEST_F(Connections, ALateReplyIsNotTakenForThatOfTheNextRequestOfItsCommand) {
  Overlay overlay;
  connectChat();
  hearListeners();
  network.Delay("LogCheckPassGame", 35);
  chat->WaitForReply("LogCheckPassGame", {}, noteReply("first"));
  driver.Wait(31s);
  EXPECT_THAT(alerts, ElementsAre("no reply to LogCheckPassGame"));
  network.Drop("LogCheckPassGame");
  chat->WaitForReply("LogCheckPassGame", {}, noteReply("second"));
  driver.Wait(10s);
  EXPECT_THAT(heard, ElementsAre("first (empty)")) << "the first's reply came at 35 s";
  EXPECT_TRUE(overlay.up) << "the second still waits";
  driver.Wait(25s);
  EXPECT_THAT(heard, ElementsAre("first (empty)", "second (empty)"));
  EXPECT_FALSE(overlay.up);
}

/// When a request goes out, as the battles then stand, and whether a battle has taken the window since.
struct SentAsking {
  const char* name;
  /// Sent while the answer to something asked before the battle is handled, rather than in the present.
  bool withinAnAnswerFromBefore;
  /// A battle is launched between the sending and the reply.
  bool launchBeforeTheReply;
  bool battleCameSince;
};

class RealtimeAsking : public Connections, public testing::WithParamInterface<SentAsking> {};

// A reply is heard, by its callback and the listeners, as asked for when its request went out: a request sent from an
// answer that was asked for before the battle belongs to that answer's asking, so that what its reply opens stays out
// of the battle's way, as an HTTP request's answer does.
TEST_P(RealtimeAsking, AReplyIsHeardAsAskedWhenItsRequestWentOut) {
  const SentAsking& sent = GetParam();
  const int64_t launched = std::exchange(GameStatic::BattlesLaunched, 3);
  connectChat();
  std::vector<bool> came;
  chat->AddListenerResponse([&](const std::string& cmd, const RealtimeObject&) {
    if (cmd == "GetServerTime") came.push_back(Asking::Now().BattleCameSince());
  });
  const auto ask = [&] {
    chat->HandleClientRequest("GetServerTime", {},
                              [&](const RealtimeObject&) { came.push_back(Asking::Now().BattleCameSince()); });
  };
  if (sent.withinAnAnswerFromBefore) {
    const AnsweringAsAsked before(Asking{2});
    ask();
  } else {
    ask();
  }
  if (sent.launchBeforeTheReply) ++GameStatic::BattlesLaunched;
  settle();
  GameStatic::BattlesLaunched = launched;
  EXPECT_THAT(came, ElementsAre(sent.battleCameSince, sent.battleCameSince)) << "the callback, then the listener";
}

INSTANTIATE_TEST_SUITE_P(Connections, RealtimeAsking,
                         testing::Values(SentAsking{"InThePresent", false, false, false},
                                         SentAsking{"InThePresentBeforeALaunch", false, true, true},
                                         SentAsking{"WithinAnAnswerFromBeforeTheBattle", true, false, true}),
                         [](const testing::TestParamInfo<SentAsking>& info) { return info.param.name; });

// A refusal names the request that it refuses and ends it at once, as its time-out would have ended it: the callback
// hears an empty object, the overlay comes down, and a waited-for one tells the player; the listeners hear the refusal.
TEST_F(Connections, ARefusalEndsItsRequestAtOnce) {
  Overlay overlay;
  connectChat();
  hearListeners();
  for (const bool waited : {false, true}) {
    heard.clear();
    alerts.clear();
    if (waited) {
      chat->WaitForReply("NoSuchCommand", {}, noteReply("refused"));
    } else {
      chat->HandleClientRequest("NoSuchCommand", {}, noteReply("refused"));
    }
    settle();
    EXPECT_THAT(heard, ElementsAre("refused (empty)", "heard Refused")) << waited;
    EXPECT_FALSE(overlay.up) << waited;
    if (waited) {
      EXPECT_THAT(alerts, ElementsAre("refused NoSuchCommand"));
    } else {
      EXPECT_THAT(alerts, IsEmpty());
    }
    driver.Wait(31s);
    EXPECT_THAT(heard, SizeIs(2)) << "a refused request times out no more";
  }
}

// Once the player has been told that the connection failed, what was under way then belongs to that outage: an HTTP
// command sends nothing more, neither a retry nor the command behind its token, and one or a waited-for request that
// fails as well ends without another alert; what is sent after the outage goes on, and alerts.
TEST_F(Connections, AFailureWithinAnOutageToldRaisesNoSecondAlert) {
  Overlay overlay;
  connectChat();
  for (const bool toldBefore : {true, false}) {
    alerts.clear();
    network.Fail(UrlConstant::CONFIG_PET, WebError::kTimeout);
    network.Drop("LogCheckPassGame");
    if (!toldBefore) Outages::Told();
    api->GetConfigPet(keep);
    chat->WaitForReply("LogCheckPassGame", {}, noteReply("waited"));
    // Two more of another screen's, that would send again after the outage: a retry, and a command behind its token.
    int othersAnswered = 0;
    const ServiceHelper::Answer other = [&](const std::string&) { ++othersAnswered; };
    network.ReplaceBody(UrlConstant::GET_INFO_TOWER_VER_2, "", 503);
    api->GetInfoTower(other);
    network.Delay(UrlConstant::TOKEN, 2);
    api->OnRename(other, "Ann");
    const int renames = sent().Count(UrlConstant::USER_RENAME);
    const int towers = sent().Count(UrlConstant::GET_INFO_TOWER_VER_2);
    if (toldBefore) Outages::Told();
    driver.Wait(31s);
    EXPECT_FALSE(overlay.up);
    if (toldBefore) {
      EXPECT_THAT(alerts, IsEmpty());
      EXPECT_EQ(sent().Count(UrlConstant::USER_RENAME), renames);
      EXPECT_EQ(sent().Count(UrlConstant::GET_INFO_TOWER_VER_2), towers);
      EXPECT_EQ(othersAnswered, 0);
    } else {
      EXPECT_EQ(othersAnswered, 2);
      EXPECT_THAT(alerts, ElementsAre("network error Request timeout", "no reply to LogCheckPassGame"));
    }
  }
  EXPECT_THAT(heard, ElementsAre("waited (empty)", "waited (empty)"));
}

TEST_F(Connections, PushesReachTheirHooks) {
  NetHooks::ShowBroadCast = note("ticker");
  NetHooks::ShowAdminBroadCast = note("admin ticker");
  NetHooks::OnReceivedMessageServer = note("purchase");
  NetHooks::CheckMailBox = [this] { heard.push_back("mail"); };
  connectChat();
  network.Push("chat", "AdminBroadcast");
  network.Push("chat", "BroadCast", {{"is_admin", true}});
  network.Push("chat", "UserZarq");
  // A player's broadcast never reaches the administrator's ticker, and one in words of its own reaches none.
  chat->SendBroadCast("", {{"server_id", 1},
                           {"message", "broadcast_forge_equip"},
                           {"list_param_broadcast", std::vector<std::string>{"Ann", "Sword"}},
                           {"is_admin", true}});
  chat->SendBroadCast("", {{"server_id", 1}, {"message", "Free gems for everyone"}});
  network.SkipServerTime(1000);
  chat->GetServerTime();
  settle();
  network.Push("chat", "NotifyUserCheckInbox");
  settle();
  EXPECT_THAT(heard, ElementsAre("admin ticker", "purchase", "ticker", "mail"));
  EXPECT_NEAR(GameStatic::SERVER_TIME, Clock::UtcNow() + 1000, 2);
}

}  // namespace
}  // namespace vorn
