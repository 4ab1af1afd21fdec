/*
 * Turns the messages of one socket into events and requests into messages. Nothing is read between
 * calls of ProcessEvents, which takes the socket's events one by one, translates each and runs its
 * handler. `socket_`, `connected_` and `lastJoinedRoom_` are reset together in Disconnect, so a
 * connected client has a socket. A message that cannot be read ends the connection like a loss.
 */
#include "net/realtime/realtime_client.h"

#include <fmt/core.h>

#include "engine/net/message_socket.h"
#include "engine/net/network.h"
#include "net/wire/realtime_wire.h"

namespace vorn {
namespace {

using Kind = RealtimeMessage::Kind;
using Type = RealtimeEvent::Type;

// A kind that only a client sends, such as Login, is not in the table and throws; `read` catches
// that and closes the connection.
Type eventTypeOf(Kind kind) {
  constexpr std::pair<Kind, Type> kFromServer[] = {
      {Kind::Extension, Type::ExtensionResponse}, {Kind::LoginAccepted, Type::Login},
      {Kind::LoginError, Type::LoginError},       {Kind::RoomJoined, Type::RoomJoin},
      {Kind::RoomJoinError, Type::RoomJoinError}, {Kind::UserEnteredRoom, Type::UserEnterRoom},
      {Kind::PublicMessage, Type::PublicMessage}, {Kind::PrivateMessage, Type::PrivateMessage},
      {Kind::AdminMessage, Type::AdminMessage},
  };
  for (const auto& [known, type] : kFromServer) {
    if (known == kind) return type;
  }
  throw WireError("not a server's message");
}

SocketAddress::Transport transportOf(int webSocketMode) {
  if (webSocketMode < 0) return SocketAddress::Transport::Tcp;
  return webSocketMode == 0 ? SocketAddress::Transport::WebSocket : SocketAddress::Transport::SecureWebSocket;
}

}  // namespace

std::string RealtimeEvent::ToString() const {
  return fmt::format("[name: {}, room: {}, message: {}]", name, room.name, message);
}

RealtimeClient::RealtimeClient(int webSocketMode) : webSocketMode_(webSocketMode) {}
RealtimeClient::~RealtimeClient() = default;

void RealtimeClient::SetEventHandler(Type type, Handler handler) { handlers_[type] = std::move(handler); }
void RealtimeClient::RemoveAllEventHandlers() { handlers_.clear(); }

void RealtimeClient::Connect(const std::string& host, int port) {
  Disconnect();
  // Only starts the connection: `connected_` stays false, and requests throw, until ProcessEvents
  // meets the Connected event.
  socket_ = Network::Current().Connect({host, port, transportOf(webSocketMode_)});
}

void RealtimeClient::Disconnect() {
  socket_ = nullptr;
  connected_ = false;
  // Without this, a room request on the next connection would name a room joined on the last one.
  lastJoinedRoom_ = {};
}

void RealtimeClient::Login(const std::string& user, const std::string& password, const std::string& zone,
                           const RealtimeObject& params) {
  send({.kind = Kind::Login, .name = user, .scope = zone, .text = password, .params = params});
}

void RealtimeClient::SendExtension(const std::string& command, const RealtimeObject& params, bool toRoom,
                                   uint32_t request) {
  send({.kind = Kind::Extension,
        .name = command,
        .scope = toRoom ? lastJoinedRoom_.name : "",
        .params = params,
        .request = request});
}

void RealtimeClient::JoinRoom(const std::string& name) { send({.kind = Kind::JoinRoom, .scope = name}); }

void RealtimeClient::send(const RealtimeMessage& message) {
  if (!connected_) throw std::runtime_error("not connected");
  std::string bytes = message.Encode();
  // Checked on the encoded bytes and before the socket sees them, so a message that is too long
  // throws and sends nothing.
  if (bytes.size() > kMaxMessageBytes) throw WireError("message too long");
  socket_->Send(std::move(bytes));
}

void RealtimeClient::ProcessEvents() {
  // A handler may drop the last outside reference to this client, which must still outlive the
  // loop.
  const auto keepAlive = shared_from_this();
  // Asked again after each event, since a handler or a bad message may have closed the socket.
  while (socket_) {
    const std::optional<SocketEvent> next = socket_->NextEvent();
    if (!next) return;
    const RealtimeEvent event = translate(*next);
    // A copy, because the handler may remove itself.
    if (const Handler handler = handlers_[event.type]) handler(event);
  }
}

RealtimeEvent RealtimeClient::translate(const SocketEvent& event) {
  if (event.kind == SocketEvent::Kind::Message) return read(event.data);
  if (event.kind == SocketEvent::Kind::Connected) {
    // Set before the handler hears of it, so that the handler can log in at once.
    connected_ = true;
    return {.type = Type::Connection, .success = true};
  }
  // Closed first, so the handler finds a client that is no longer connected. A socket that had
  // been open gives ConnectionLost; one that never opened gives Connection with `success` false.
  Disconnect();
  const bool wasOpen = event.kind == SocketEvent::Kind::Closed;
  return {.type = wasOpen ? Type::ConnectionLost : Type::Connection, .message = event.data};
}

RealtimeEvent RealtimeClient::read(const std::string& bytes) {
  try {
    const RealtimeMessage message = RealtimeMessage::Decode(bytes);
    // Noted before the RoomJoin handler runs, so that the handler can already send to the room.
    if (message.kind == Kind::RoomJoined) lastJoinedRoom_ = {message.scope};
    return {.type = eventTypeOf(message.kind),
            .message = message.text,
            .name = message.name,
            .room = {message.scope},
            .params = message.params,
            .request = message.request};
  } catch (const WireError& error) {
    Disconnect();
    return {.type = Type::ConnectionLost, .message = fmt::format("bad message: {}", error.what())};
  }
}

}  // namespace vorn
