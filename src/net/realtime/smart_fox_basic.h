#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/asking.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/base/action.h"
#include "engine/scene/component.h"
#include "net/outages.h"
#include "net/wait_hold.h"

namespace vorn {

class RealtimeClient;
struct RealtimeEvent;

/// Base of every connection to a realtime server: login, requests with one callback for each command, reply listeners,
/// the keep-alive, and the alert that ends the game when the connection is lost.
class SmartFoxBasic : public Component {
 public:
  using Reply = Action<const RealtimeObject&>;
  using ResponseListener = Action<const std::string&, const RealtimeObject&>;

  struct ServerData {
    ServerData() = default;
    ServerData(std::string host, int port, std::string zone, int useWebSocket);
    /// From a record of the server configuration.
    explicit ServerData(const JsonMap& settings);
    void Print() const;

    std::string Host;
    int Port = 0;
    std::string Zone;
    /// Negative for a plain socket, else the web-socket mode.
    int UseWebSocket = 0;
  };

  /// Starts afresh: pending callbacks are dropped, the listeners stay. They hear "LoginOk" once requests can be sent.
  virtual void ConnectSmartFox();
  virtual void Disconnect();

  /// Sends nothing until the login is complete. The callback hears exactly once: the reply, or else an empty object
  /// when the request cannot be sent, when the connection is lost or closed first, when the server refuses it, when no
  /// reply comes within `ServerCommand::REPLY_TIMEOUT_SECONDS`, or when a later request to the same command takes its
  /// place. A reply is the request's by the number that it carries back, whatever its command.
  virtual void HandleClientRequest(const std::string& cmd, const RealtimeObject& param = {},
                                   const Reply& callback = nullptr, bool isSendRoom = false);
  /// The same for a request whose reply the player waits for: it owns a showing of the waiting overlay, which comes
  /// down once the reply has reached the callback and the listeners, or on whichever other end the callback hears of.
  /// When no reply comes in time, or the server refuses it, the connection-error alert shows as well. A connection
  /// goes quiet while its node is switched off, as a lobby is under a shop, but not while such a request is under
  /// way: the overlay keeps the player from switching it on again, so it reads on until the request has ended.
  void WaitForReply(const std::string& cmd, const RealtimeObject& param = {}, const Reply& callback = nullptr,
                    bool isSendRoom = false);
  void JoinLobby();
  /// From a login or a return to the lobby until the server's first answer after it: the lobby is still being filled,
  /// and whatever ends its waiting is on its way.
  bool AwaitsLobbyAnswer() const { return awaitingLobby; }
  /// Keeps `overlay` while that answer is awaited: it goes with the answer, or with the connection should it come to
  /// an end first. Dropped at once when no answer is awaited.
  void HoldUntilLobbyAnswer(WaitHold overlay);

  /// Listeners get every reply and push through the main-thread queue, after its callback.
  void AddListenerResponse(const ResponseListener& listener);
  void RemoveListenerResponse(const ResponseListener& listener);
  /// Drops every listener, and ActionConnectionLost.
  void RemoveListenerResponse();

  std::string CurrentRoomName;
  /// True from "LoginOk" until the connection is lost or closed.
  bool IsConnectSuccess = false;
  /// Fired at the next "LoginOk" only.
  Reply ActionLoginComplete;
  Action<Ref<SmartFoxBasic>> ActionConnectionLost;

 protected:
  void Update() override;
  /// Switching the node off ends the keep-alive with the node's other routines; a lobby back from under a shop keeps
  /// its connection, and so takes it up again.
  void OnEnable() override;
  void OnDestroy() override;

  virtual ServerData getServerData() const;
  virtual void handleConnectionLost(const std::string& info, const std::string& reason);

  virtual void OnConnection(const RealtimeEvent& event);
  virtual void OnConnectionLost(const RealtimeEvent& event);
  virtual void OnConnectionAttemptHTTP(const RealtimeEvent& event);
  virtual void OnLogin(const RealtimeEvent&) {}
  virtual void OnLoginError(const RealtimeEvent& event);
  virtual void OnExtensionRepsonse(const RealtimeEvent& event);
  virtual void OnRoomJoin(const RealtimeEvent& event);
  virtual void OnRoomJoinError(const RealtimeEvent&) {}
  virtual void OnUserEnterRoom(const RealtimeEvent&) {}
  virtual void OnAdminMessage(const RealtimeEvent& event);
  virtual void OnPublicMessage(const RealtimeEvent& event);
  virtual void OnPrivateMessage(const RealtimeEvent&) {}

  /// Logs in to the zone with the player's display name followed by the extras.
  void sendLogin(const std::string& name, const RealtimeObject& extras = {});
  /// Sends to the zone without touching the command's pending callback.
  void sendToZone(const std::string& cmd, const RealtimeObject& param);
  bool canSend() const { return sfsClient && IsConnectSuccess; }
  void handleConnectSuccess(const RealtimeObject& loginOk);
  void logResponse(const RealtimeEvent& event) const;
  void dispatchResponse(const RealtimeEvent& event);
  void logLoss(const RealtimeEvent& event, const std::string& details = "") const;
  /// Ends the logged-in state.
  void markLost();
  /// The same, followed by the "connection_lost" alert.
  void reportLoss(const std::string& reason);
  void destroySmartfox();

 private:
  /// One request under way. Its number goes out with it and comes back with its reply, which is matched by it alone.
  struct Request {
    std::string cmd;
    Reply callback;
    std::vector<Hold> owners;
    /// When it is answered with an empty object if no reply has come.
    double due = 0;
    /// The overlay of a request sent with `WaitForReply`.
    WaitHold hold;
    /// The callback and the listeners hear the reply as asked for then: sent while an answer from before a battle is
    /// handled, it is that answer's asking, as an HTTP request's is.
    Asking asking;
    /// A failure within an outage told since it went out raises no alert.
    Outages::Mark asked;
  };
  /// The ways in which a request ends, each of them once, in `end`.
  enum class End {
    Answered,
    /// The server refused it.
    Refused,
    TimedOut,
    /// A later request to the same command took its place.
    Replaced,
    /// Unsent, or the connection was lost or closed first.
    Cut,
  };

  void initSmartFox();
  /// Reads what has come and ends the requests that have run out of time.
  void pump();
  bool awaitsWaitedReply() const;
  /// Belongs to no component, so that switching the connection's node off leaves it running.
  static Routine readWhileSwitchedOff(Ref<SmartFoxBasic> connection);
  void bindClientEvents();
  void request(const std::string& cmd, const RealtimeObject& param, const Reply& callback, bool isSendRoom,
               WaitHold hold);
  void send(const std::string& cmd, const RealtimeObject& param, bool isSendRoom, uint32_t number = 0);
  /// Ends the request: its callback hears the reply, or an empty object on any other end, and a waited request that
  /// failed tells the player, once for an outage, after which its reply, should it come, reaches no one. What is given
  /// back is the overlay's hold, which an answer keeps until the listeners have had the reply too.
  WaitHold end(uint32_t number, Request request, End how, const RealtimeObject& reply = {});
  /// Answers every request that still waits with an empty object.
  void answerAllPending();
  void answerOverdue();
  void startPingServer();
  void stopPingServer();
  Routine pingServer();
  void handleResultPing(const RealtimeObject& reply);

  std::shared_ptr<RealtimeClient> sfsClient;
  ServerData serverDatabase;
  ResponseListener handleExtensionResponse;
  /// By number, in the order sent.
  std::map<uint32_t, Request> pending;
  /// The numbers of the waited-for requests that ended in the alert: a reply to one that comes after is dropped.
  std::set<uint32_t> givenUp;
  /// Never reset, so that a reply is never taken for that of a later request.
  uint32_t lastNumber = 0;
  RoutineHandle enumeratorPingServer;
  RoutineHandle switchedOffReading;
  int stackPing = 0;
  bool awaitingLobby = false;
  WaitHold lobbyWait;
};

}  // namespace vorn
