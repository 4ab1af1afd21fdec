#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/realtime_object.h"

namespace vorn {

class MessageSocket;
struct RealtimeMessage;
struct SocketEvent;

struct RealtimeRoom {
  std::string name;
};

struct RealtimeEvent {
  enum class Type {
    Login,
    LoginError,
    Connection,
    /// For a client that can fall back to HTTP; this one has no such fallback.
    ConnectionAttemptHttp,
    ConnectionLost,
    ExtensionResponse,
    PublicMessage,
    PrivateMessage,
    RoomJoin,
    RoomJoinError,
    UserEnterRoom,
    AdminMessage,
  };

  std::string ToString() const;

  Type type;
  /// Of a connection result.
  bool success = false;
  /// The error, the reason of a loss, or what somebody said.
  std::string message = {};
  /// The command of a reply, or the user whom the event is about.
  std::string name = {};
  RealtimeRoom room = {};
  RealtimeObject params = {};
  /// Of a reply: the number of the request that it answers, or 0 for a push.
  uint32_t request = 0;
};

/// One connection to a realtime server. Handlers run only inside ProcessEvents, and may drop the client there.
class RealtimeClient : public std::enable_shared_from_this<RealtimeClient> {
 public:
  using Handler = std::function<void(const RealtimeEvent&)>;
  static constexpr const char* Version = "1.0";

  /// A negative mode is plain TCP, 0 a WebSocket and anything above a WebSocket over TLS.
  explicit RealtimeClient(int webSocketMode);
  ~RealtimeClient();

  void SetEventHandler(RealtimeEvent::Type type, Handler handler);
  void RemoveAllEventHandlers();

  void Connect(const std::string& host, int port);
  /// Raises no event.
  void Disconnect();
  bool IsConnected() const { return connected_; }
  bool IsConnecting() const { return socket_ && !connected_; }

  // The requests throw when the client is not connected or the message cannot be written.
  void Login(const std::string& user, const std::string& password, const std::string& zone,
             const RealtimeObject& params);
  /// Goes to the zone unless a room has been joined and `toRoom` asks for it. The server's reply carries `request`
  /// back.
  void SendExtension(const std::string& command, const RealtimeObject& params, bool toRoom, uint32_t request = 0);
  void JoinRoom(const std::string& name);

  void ProcessEvents();

 private:
  void send(const RealtimeMessage& message);
  RealtimeEvent translate(const SocketEvent& event);
  RealtimeEvent read(const std::string& bytes);

  int webSocketMode_;
  std::unique_ptr<MessageSocket> socket_;
  bool connected_ = false;
  RealtimeRoom lastJoinedRoom_;
  std::map<RealtimeEvent::Type, Handler> handlers_;
};

}  // namespace vorn
