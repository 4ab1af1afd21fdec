/*
 * Runs one realtime connection over RealtimeClient, from connecting to losing it. Once the socket
 * opens, it fetches a zone pass over HTTP and logs in; LOGIN_OK then marks it ready and starts the
 * ping. Requests wait in `pending` under a number that the reply brings back, and each is taken
 * out before its callback runs, so it ends once: by an answer, a refusal, a timeout, a newer
 * request for the same command or a loss. The callback runs inside the pump, while listeners get
 * the same reply later, from the main thread's queue.
 */
#include "net/realtime/smart_fox_basic.h"

#include <algorithm>
#include <optional>

#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/vorn_logger.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/main_thread.h"
#include "net/hooks.h"
#include "net/http/service_helper.h"
#include "net/realtime/realtime_client.h"

namespace vorn {
namespace {

constexpr float kPingInterval = 10;
constexpr double kReplyTimeout = ServerCommand::REPLY_TIMEOUT_SECONDS;

/// Runs `handle` as the answer of a request asked for at `asking`, so that a screen that it opens stays closed over a
/// battle begun since; nothing for a push, which nobody asked for.
template <class Handle>
void asAskedUnder(const std::optional<Asking>& asking, const Handle& handle) {
  // Declared outside the `if`, so that it lasts until `handle` has returned.
  std::optional<AnsweringAsAsked> asked;
  if (asking) asked.emplace(*asking);
  handle();
}

}  // namespace

SmartFoxBasic::ServerData::ServerData(std::string host, int port, std::string zone, int useWebSocket)
    : Host(std::move(host)), Port(port), Zone(std::move(zone)), UseWebSocket(useWebSocket) {}

SmartFoxBasic::ServerData::ServerData(const JsonMap& settings)
    : ServerData(settings.GetString("host"), settings.GetInt("port").Value(), settings.GetString("zone"),
                 settings.GetInt("use_ws").Value()) {}

void SmartFoxBasic::ServerData::Print() const {
  Log::Debug("host {}\nport {}\nzone {}\nusews {}", Host, Port, Zone, UseWebSocket);
}

void SmartFoxBasic::Update() { pump(); }

void SmartFoxBasic::pump() {
  if (sfsClient) sfsClient->ProcessEvents();
  // After the events, so that a reply which has already arrived wins over its timeout.
  answerOverdue();
}

// Only requests from WaitForReply have a hold; pings and other quiet requests do not count.
bool SmartFoxBasic::awaitsWaitedReply() const {
  return std::any_of(pending.begin(), pending.end(),
                     [](const auto& entry) { return static_cast<bool>(entry.second.hold); });
}

// Stands in for Update while the component is switched off, as an overlay would otherwise stay up
// with nobody reading its reply. It pumps only while switched off, or an active connection would
// be pumped twice a frame, and it ends with the last waited reply or with the connection.
Routine SmartFoxBasic::readWhileSwitchedOff(Ref<SmartFoxBasic> connection) {
  while (connection && connection->awaitsWaitedReply()) {
    if (!connection->IsActiveAndEnabled()) connection->pump();
    co_await NextFrame();
  }
}

void SmartFoxBasic::OnEnable() {
  // Before a login there is nothing to ping; handleConnectSuccess starts it then.
  if (IsConnectSuccess) startPingServer();
}

void SmartFoxBasic::OnDestroy() { destroySmartfox(); }

SmartFoxBasic::ServerData SmartFoxBasic::getServerData() const { return {}; }

void SmartFoxBasic::ConnectSmartFox() { initSmartFox(); }

void SmartFoxBasic::initSmartFox() {
  // Clears the old client, its waits and its quit handler first, so a connect on top of a
  // connection leaves one of each.
  destroySmartfox();
  // A request made before the new login would otherwise be taken for a failed send.
  IsConnectSuccess = false;
  // These numbers belong to replies of the old client, which can no longer come.
  givenUp.clear();
  serverDatabase = getServerData();
  sfsClient = std::make_shared<RealtimeClient>(serverDatabase.UseWebSocket);
  Log::Debug(" sfsClient.Version {}", RealtimeClient::Version);
  bindClientEvents();
  Application::OnQuit += Bind(this, &SmartFoxBasic::destroySmartfox);
  serverDatabase.Print();
  sfsClient->Connect(serverDatabase.Host, serverDatabase.Port);
  // From here until the first message other than a ping or a balance change, HoldUntilLobbyAnswer
  // accepts an overlay.
  awaitingLobby = true;
}

void SmartFoxBasic::bindClientEvents() {
  using Type = RealtimeEvent::Type;
  // Pointers to virtual methods reach the override of the derived class, so this one table serves
  // SFSChat and the game modes too.
  constexpr std::pair<Type, void (SmartFoxBasic::*)(const RealtimeEvent&)> kHandlers[] = {
      {Type::Login, &SmartFoxBasic::OnLogin},
      {Type::LoginError, &SmartFoxBasic::OnLoginError},
      {Type::Connection, &SmartFoxBasic::OnConnection},
      {Type::ConnectionAttemptHttp, &SmartFoxBasic::OnConnectionAttemptHTTP},
      {Type::ConnectionLost, &SmartFoxBasic::OnConnectionLost},
      {Type::ExtensionResponse, &SmartFoxBasic::OnExtensionRepsonse},
      {Type::PublicMessage, &SmartFoxBasic::OnPublicMessage},
      {Type::PrivateMessage, &SmartFoxBasic::OnPrivateMessage},
      {Type::RoomJoin, &SmartFoxBasic::OnRoomJoin},
      {Type::RoomJoinError, &SmartFoxBasic::OnRoomJoinError},
      {Type::UserEnterRoom, &SmartFoxBasic::OnUserEnterRoom},
      {Type::AdminMessage, &SmartFoxBasic::OnAdminMessage},
  };
  for (const auto& [type, method] : kHandlers) {
    sfsClient->SetEventHandler(type, Action<const RealtimeEvent&>(Bind(this, method)));
  }
}

void SmartFoxBasic::Disconnect() {
  // Cleared before destroySmartfox, which runs the waiting callbacks: they should find the
  // connection down.
  IsConnectSuccess = false;
  CurrentRoomName.clear();
  destroySmartfox();
}

// May be called again with no client left: the waits are still released and the pending requests
// still answered. The callbacks come last, when the old client is gone.
void SmartFoxBasic::destroySmartfox() {
  if (sfsClient) {
    sfsClient->Disconnect();
    sfsClient->RemoveAllEventHandlers();
    sfsClient = nullptr;
    Application::OnQuit -= Bind(this, &SmartFoxBasic::destroySmartfox);
  }
  awaitingLobby = false;
  lobbyWait.Release();
  stopPingServer();
  answerAllPending();
}

void SmartFoxBasic::HoldUntilLobbyAnswer(WaitHold overlay) {
  // When no lobby answer is due, `overlay` is dropped on return and does not stay up.
  if (awaitingLobby) lobbyWait = std::move(overlay);
}

void SmartFoxBasic::answerAllPending() {
  // Taken out first: a callback may send again, or disconnect.
  for (auto& [number, request] : std::exchange(pending, {})) end(number, std::move(request), End::Cut);
}

void SmartFoxBasic::answerOverdue() {
  // Moved out of `pending` before any callback runs, since a callback may send or disconnect and
  // so change the map under the iterator. A request whose time is exactly now counts as overdue.
  std::vector<std::pair<uint32_t, Request>> overdue;
  for (auto entry = pending.begin(); entry != pending.end();) {
    if (entry->second.due > Clock::RealTime()) {
      ++entry;
      continue;
    }
    overdue.emplace_back(entry->first, std::move(entry->second));
    entry = pending.erase(entry);
  }
  for (auto& [number, request] : overdue) end(number, std::move(request), End::TimedOut);
}

// Ends a request that is already out of `pending`. The callback runs in every case, with the reply
// if there was one and otherwise with an empty object. Only an answer gives the hold back to the
// caller; in the other cases the overlay goes when `request` does, or earlier.
WaitHold SmartFoxBasic::end(uint32_t number, Request request, End how, const RealtimeObject& reply) {
  const RealtimeObject heard = how == End::Answered ? reply : RealtimeObject::New();
  asAskedUnder(request.asking, [&] { Guarded(request.cmd, [&] { request.callback(heard); }); });
  if (how == End::Answered) return std::move(request.hold);
  // The player hears only of a timeout or a refusal, and only for a request that held an overlay.
  // A cut or replaced request ends quietly.
  if (!request.hold || (how != End::TimedOut && how != End::Refused)) return {};
  // The player is told that it failed; its reply, should it come after all, is no one's.
  givenUp.insert(number);
  // The overlay goes before the alert comes up.
  request.hold.Release();
  Outages::TellFailure(request.asked, (how == End::TimedOut ? "no reply to " : "refused ") + request.cmd, false);
  return {};
}

void SmartFoxBasic::OnConnection(const RealtimeEvent& event) {
  Log::Debug("{} OnConnection {}", GetNode()->Name(), event.message);
  if (!event.success) return reportLoss("sfs login fail");
  sendLogin(UserInfo::SmartFoxName());
}

void SmartFoxBasic::sendLogin(const std::string& name, const RealtimeObject& extras) {
  const RealtimeObject params{{"display_name", UserInfo::DisplayName}};
  // Put after `display_name`, so an extra with the same key would win.
  for (const auto& [key, value] : extras) params.Put(key, value);
  // The zone lets in only a login that carries a pass which the HTTP API has just given this player's session, so
  // each login, a reconnection's too, asks for a fresh one.
  ServiceHelper::Instance().GetZonePass(
      Bind(this, [this, client = std::weak_ptr<RealtimeClient>(sfsClient), name, params](const std::string& answer) {
        // The pass may arrive after a disconnect or a newer connect, and must not log in a
        // different client. The second test is for when both are gone: two null pointers compare
        // equal.
        if (client.lock() != sfsClient || !sfsClient) return;
        const JsonMap reply = GameUtilities::ParseStringToDictionary(answer);
        const std::optional<std::string> pass = reply.GetDictionary("data").FindString("pass");
        // Only code 1 with a pass goes on to the login. With code 0, say, the client is destroyed
        // and the loss reported as for a login that the server refuses.
        if (reply.GetInt("code") != 1 || !pass)
          return OnLoginError({.type = RealtimeEvent::Type::LoginError, .message = "no zone pass"});
        sfsClient->Login(name, *pass, serverDatabase.Zone, params);
      }));
}

void SmartFoxBasic::OnLoginError(const RealtimeEvent& event) {
  VornLogger::LogError("OnLoginError " + event.ToString());
  // "LoginOk" will never come, and the screen would wait for it for ever.
  destroySmartfox();
  OnConnectionLost(event);
}

void SmartFoxBasic::handleConnectSuccess(const RealtimeObject& loginOk) {
  stackPing = 0;
  IsConnectSuccess = true;
  // Before the action, which may disconnect again.
  startPingServer();
  ActionLoginComplete.Take()(loginOk);
}

// Without a hold: if no reply comes or the server refuses, `callback` gets an empty object and the
// player is told nothing.
void SmartFoxBasic::HandleClientRequest(const std::string& cmd, const RealtimeObject& param, const Reply& callback,
                                        bool isSendRoom) {
  request(cmd, param, callback, isSendRoom, {});
}

// Shows the overlay before sending, and a timeout or refusal is told to the player.
void SmartFoxBasic::WaitForReply(const std::string& cmd, const RealtimeObject& param, const Reply& callback,
                                 bool isSendRoom) {
  request(cmd, param, callback, isSendRoom, WaitHold::Show());
}

// A request that cannot be sent drops its hold on the way out, and so its overlay.
void SmartFoxBasic::request(const std::string& cmd, const RealtimeObject& param, const Reply& callback, bool isSendRoom,
                            WaitHold hold) {
  // One request per command at a time: the earlier one leaves the map and gets an empty answer
  // before the new one is added.
  const auto earlier =
      std::find_if(pending.begin(), pending.end(), [&](const auto& entry) { return entry.second.cmd == cmd; });
  if (earlier != pending.end()) {
    auto replaced = pending.extract(earlier);
    end(replaced.key(), std::move(replaced.mapped()), End::Replaced);
  }
  // Tells this request's reply from a late one to an earlier request with the same command.
  const uint32_t number = ++lastNumber;
  Request asked{.cmd = cmd,
                .callback = callback,
                .owners = callback.HoldOwners(),
                .due = Clock::RealTime() + kReplyTimeout,
                .hold = std::move(hold),
                .asking = Asking::Now()};
  if (!canSend()) {
    // The callback runs before this method returns, so a caller must not count on a later frame.
    end(number, std::move(asked), End::Cut);
    return;
  }
  // Added before sending: if the send fails, reportLoss empties `pending`, and this request has to
  // be in it to get its answer.
  pending.emplace(number, std::move(asked));
  send(cmd, param, isSendRoom, number);
  // One reading routine serves all waited requests, so another is started only when none is
  // running.
  if (awaitsWaitedReply() && !switchedOffReading) switchedOffReading = Routines::Start(readWhileSwitchedOff(this));
}

void SmartFoxBasic::sendToZone(const std::string& cmd, const RealtimeObject& param) { send(cmd, param, false); }

void SmartFoxBasic::send(const std::string& cmd, const RealtimeObject& param, bool isSendRoom, uint32_t number) {
  if (!canSend()) return;
  try {
    sfsClient->SendExtension(cmd, param ? param : RealtimeObject::New(), isSendRoom, number);
  } catch (const std::exception& error) {
    // The client throws for a message that is too long as well as for a missing connection, and
    // both are reported here as a loss.
    Log::Debug("{} - {} e {}", sfsClient->IsConnected(), sfsClient->IsConnecting(), GameExtension::TraceOf(error));
    reportLoss("error request");
  }
}

void SmartFoxBasic::JoinLobby() {
  if (!sfsClient || !sfsClient->IsConnected()) return;
  sfsClient->JoinRoom("The Lobby");
  awaitingLobby = true;
}

void SmartFoxBasic::AddListenerResponse(const ResponseListener& listener) { handleExtensionResponse += listener; }
void SmartFoxBasic::RemoveListenerResponse(const ResponseListener& listener) { handleExtensionResponse -= listener; }

// Clears the loss handlers as well as the response listeners, so call it only after
// ActionConnectionLost has run.
void SmartFoxBasic::RemoveListenerResponse() {
  handleExtensionResponse.Clear();
  ActionConnectionLost.Clear();
}

void SmartFoxBasic::OnExtensionRepsonse(const RealtimeEvent& event) {
  logResponse(event);
  // Done at once, so the connection is ready before the listeners hear of the login from the
  // queue.
  if (event.name == ServerCommand::LOGIN_OK) handleConnectSuccess(event.params);
  dispatchResponse(event);
}

void SmartFoxBasic::logResponse(const RealtimeEvent& event) const {
  // The level is checked here because ToJson would otherwise build the text even when nothing is
  // logged.
  if (event.name == ServerCommand::PING_SERVER || !Log::Wants(LogLevel::Debug)) return;
  Log::Debug("[{}] Reponse --> Cmd: {} Param: {}", GetNode()->Name(), event.name,
             event.params ? event.params.ToJson() : "null");
}

void SmartFoxBasic::dispatchResponse(const RealtimeEvent& event) {
  // What the server took or gave back outside any answer reaches the holdings as an answer's balances do, whichever
  // connection it comes on; it answers no request and is no lobby's answer.
  if (event.name == ServerCommand::BALANCES) {
    return NetHooks::TakeBalances(event.params.GetObject("balances").ToDictionary(),
                                  event.params.GetLong("balances_at").Value(), event.name);
  }
  WaitHold hold;
  std::optional<Asking> asking;
  // A push has no number; a reply whose request has ended already reaches the listeners alone, or no one when the
  // player has been told that it failed.
  if (auto asked = pending.extract(event.request)) {
    asking = asked.mapped().asking;
    hold = end(asked.key(), std::move(asked.mapped()),
               event.name == ServerCommand::REFUSED ? End::Refused : End::Answered, event.params);
  } else if (event.request != 0 && givenUp.erase(event.request) != 0) {
    return;
  }
  // The overlay stays up until the listeners have had the reply too.
  MainThread::Post([self = Ref<SmartFoxBasic>(this), cmd = event.name, params = event.params, hold, asking]() mutable {
    // The connection may be destroyed before the queue gets here; then only the hold is released.
    if (self) {
      asAskedUnder(asking, [&] { self->handleExtensionResponse(cmd, params); });
      // A ping's reply says nothing about the lobby, so the lobby's overlay stays.
      if (cmd != ServerCommand::PING_SERVER) {
        self->awaitingLobby = false;
        self->lobbyWait.Release();
      }
    }
    hold.Release();
  });
}

void SmartFoxBasic::startPingServer() {
  // OnEnable and a login can both start the ping; stopping first keeps it to one loop.
  stopPingServer();
  enumeratorPingServer = StartRoutine(pingServer());
}

void SmartFoxBasic::stopPingServer() { enumeratorPingServer.Stop(); }

// Waits first, so the first ping goes out 10 seconds after the start. A ping still unanswered by
// the next one is replaced by it, as both use the same command.
Routine SmartFoxBasic::pingServer() {
  while (true) {
    co_await Seconds(kPingInterval);
    // No owner: the connection holds this callback itself, and must not be kept alive by it.
    HandleClientRequest(ServerCommand::PING_SERVER, {{"stack", stackPing++}},
                        [this](const RealtimeObject& reply) { handleResultPing(reply); });
  }
}

void SmartFoxBasic::handleResultPing(const RealtimeObject& reply) {
  if (reply.GetBool("lost")) return reportLoss("user lost lobby");
  // `stackPing` is one ahead of the last number sent. Ping 0 leaves it at 1, and a reply with 0
  // matches 1 - 1 and resets it; if that ping goes unanswered, the next one sends 1.
  if (stackPing - 1 == reply.GetInt("stack")) stackPing = 0;
}

void SmartFoxBasic::OnConnectionLost(const RealtimeEvent& event) {
  logLoss(event);
  reportLoss("sfs lost: " + event.message);
}

void SmartFoxBasic::logLoss(const RealtimeEvent& event, const std::string& details) const {
  Log::Debug("{} OnConnectionLost {} time: {}{}", GetNode()->Name(), event.message,
             DateTime::Now().ToString("HH:mm:ss"), details);
}

// Ends everything that waits on the connection but leaves the client itself, which destroySmartfox
// drops. The flag is cleared first, so the callbacks find the connection down.
void SmartFoxBasic::markLost() {
  IsConnectSuccess = false;
  lobbyWait.Release();
  stopPingServer();
  answerAllPending();
}

void SmartFoxBasic::reportLoss(const std::string& reason) {
  // Before the alert, so that no overlay of a waiting request is left when it shows.
  markLost();
  handleConnectionLost(Hooks::Localised("connection_lost"), reason);
}

// Tells the game and the logs of the loss without touching the connection's own state; reportLoss
// adds that. The battle is stopped and informed before the alert shows.
void SmartFoxBasic::handleConnectionLost(const std::string& info, const std::string& reason) {
  NetHooks::StopGame();
  NetHooks::TellBattleScreenOfDisconnect();
  NetHooks::TellBattleRulesOfDisconnect();
  NetHooks::ShowConnectionLostAlert(info);
  ServiceHelper::Instance().InsertLog("lost_connect reason: " + reason);
  Hooks::LogEvent("lost_connect", {{"reason", reason}});
}

void SmartFoxBasic::OnConnectionAttemptHTTP(const RealtimeEvent& event) {
  Log::Debug("OnConnectionAttemptHTTP {}", event.ToString());
  Hooks::ShowPopUpAlertConnectionError("", true);
}

// Kept until Disconnect clears it; a loss alone leaves the name in place.
void SmartFoxBasic::OnRoomJoin(const RealtimeEvent& event) { CurrentRoomName = event.room.name; }
void SmartFoxBasic::OnAdminMessage(const RealtimeEvent& event) { Log::Debug("OnAdminMessage {}", event.ToString()); }
void SmartFoxBasic::OnPublicMessage(const RealtimeEvent& event) { Log::Debug("evt {}", event.ToString()); }

}  // namespace vorn
