/*
 * Plays realtime connections by turning each action into an order to the sandbox and handing the
 * events that come back to the peer whose socket they name. A peer registers its socket before it
 * opens it and logs in; what it hears then sets its login state and room and fills its list of
 * messages. The registry is shared by the peers of the process and borrows each sandbox's single
 * onSocketEvent hook from the first peer's start to the last one's end.
 */
#include "tests/support/network/scripted_peer.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "net/wire/realtime_wire.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

using Kind = RealtimeMessage::Kind;

/// Far above the sockets that a client's network numbers from 1.
int nextSocket() {
  static int last = 1'000'000;
  return ++last;
}

/// The peers on the sandbox take their sockets' events; the rest go where they went before.
struct Listeners {
  std::map<int, std::function<void(const RealtimeObject&)>> peers;
  std::function<void(const RealtimeObject&)> earlier;
};
// An entry exists just while its sandbox has a peer. Map nodes do not move, so the reference that
// the hook captures outlives changes for other sandboxes.
std::map<SandboxProcess*, Listeners> listeners;

void listen(SandboxProcess& sandbox, int socket, std::function<void(const RealtimeObject&)> hear) {
  // Asked before operator[] makes the entry, or no peer would ever count as the first.
  const bool first = !listeners.contains(&sandbox);
  Listeners& mine = listeners[&sandbox];
  mine.peers[socket] = std::move(hear);
  if (!first) return;
  mine.earlier = sandbox.onSocketEvent;
  sandbox.onSocketEvent = [&mine](const RealtimeObject& event) {
    const auto peer = mine.peers.find(event.GetInt("socket").Value());
    if (peer != mine.peers.end()) return peer->second(event);
    if (mine.earlier) mine.earlier(event);
  };
}

void stopListening(SandboxProcess& sandbox, int socket) {
  Listeners& mine = listeners.at(&sandbox);
  mine.peers.erase(socket);
  if (!mine.peers.empty()) return;
  // Restored before the entry that holds it is erased. A hook that a test sets while peers live
  // would cut them off and be lost here, so it belongs before the first peer.
  sandbox.onSocketEvent = mine.earlier;
  listeners.erase(&sandbox);
}

}  // namespace

ScriptedPeer::ScriptedPeer(SandboxProcess& sandbox, const std::string& zone, const std::string& name,
                           const RealtimeObject& loginParams, const std::optional<std::string>& pass)
    : sandbox_(sandbox), name_(name), socket_(nextSocket()) {
  // Registered before the socket opens, so that the login's answer finds its listener. The
  // callback keeps this, so a peer must stay at its address.
  listen(sandbox, socket_, [this](const RealtimeObject& event) { hear(event); });
  // The pass that a client's session would ask the HTTP API for; the zone checks it as it checks a client's.
  const std::string text = pass ? *pass : sandbox_.Order({{"op", "zone_pass"}, {"account", name}}).GetString("pass");
  // Opening and login go in one exchange as the constructor ends. Under an outer Together they
  // wait for its end, and IsLoggedIn stays false until then.
  const SandboxProcess::Together together(sandbox_);
  sandbox_.Tell({{"op", "open"}, {"socket", socket_}});
  const RealtimeMessage login{.kind = Kind::Login, .name = name, .scope = zone, .text = text, .params = loginParams};
  sandbox_.Tell({{"op", "message"}, {"socket", socket_}, {"message", login.Encode()}});
}

ScriptedPeer::~ScriptedPeer() {
  // Its end goes at once, after whatever is held, while it still hears the replies.
  if (std::exchange(open_, false) && sandbox_.IsRunning()) sandbox_.Order({{"op", "close"}, {"socket", socket_}});
  stopListening(sandbox_, socket_);
}

void ScriptedPeer::Send(const std::string& command, const RealtimeObject& params, bool toRoom) {
  if (!open_) return ADD_FAILURE() << name_ << " sends " << command << " on a closed connection";
  // Numbers start at 1, which leaves 0 to mark a push.
  const RealtimeMessage message{.kind = Kind::Extension,
                                .name = command,
                                .scope = toRoom ? room_ : "",
                                .params = params,
                                .request = ++lastRequest_};
  sandbox_.Tell({{"op", "message"}, {"socket", socket_}, {"message", message.Encode()}});
}

void ScriptedPeer::SendToRoomNamed(const std::string& room, const std::string& command, const RealtimeObject& params) {
  // Send takes its scope from room_, so the named room stands there for this one call.
  const std::string own = std::exchange(room_, room);
  Send(command, params, true);
  room_ = own;
}

void ScriptedPeer::Close() {
  if (!std::exchange(open_, false) || !sandbox_.IsRunning()) return;
  sandbox_.Tell({{"op", "close"}, {"socket", socket_}});
}

void ScriptedPeer::Poll() {
  if (sandbox_.IsRunning()) sandbox_.Tell({{"op", "tick"}});
}

ScriptedPeer::Message::Message(std::string command, std::string params)
    : command(std::move(command)), event_{{"message", std::move(params)}} {
  // Taken from event_, since the argument has been moved from.
  bytes_ = *event_.Get("message").GetIf<std::string>();
}

const RealtimeObject& ScriptedPeer::Message::Params() const {
  if (!params_) params_ = DecodeObject(bytes_);
  return *params_;
}

RealtimeValue ScriptedPeer::Message::Param(std::string_view key) const {
  if (params_) return params_->Get(key);
  const std::optional<std::string_view> value = find(key);
  return value ? DecodeValue(*value) : RealtimeValue();
}

bool ScriptedPeer::Message::HasParam(std::string_view key) const {
  if (params_) return params_->ContainsKey(key);
  return find(key).has_value();
}

std::optional<std::string_view> ScriptedPeer::Message::find(std::string_view key) const {
  if (!places_) {
    // Offsets are kept, not views: a key of 4 bytes at offset 12 is stored as 12 and 4.
    places_.emplace();
    const std::vector<EntryBytes> entries = LocateEntries(bytes_);
    places_->reserve(entries.size());
    for (const EntryBytes& entry : entries) {
      const auto at = [&](std::string_view part) { return static_cast<uint32_t>(part.data() - bytes_.data()); };
      places_->push_back({at(entry.key), static_cast<uint32_t>(entry.key.size()), at(entry.value),
                          static_cast<uint32_t>(entry.value.size())});
    }
  }
  // The last of a repeated key counts, as in the decoded parameters.
  for (auto place = places_->rbegin(); place != places_->rend(); ++place) {
    if (std::string_view(bytes_).substr(place->key, place->keySize) == key) {
      return std::string_view(bytes_).substr(place->value, place->valueSize);
    }
  }
  return std::nullopt;
}

std::optional<RealtimeObject> ScriptedPeer::Last(const std::string& command) const {
  if (const Message* last = LastMessage(command)) return last->Params();
  return std::nullopt;
}

// The pointer leads into received_, so it holds only until the next message arrives or Clear is
// called.
const ScriptedPeer::Message* ScriptedPeer::LastMessage(std::string_view command) const {
  for (auto message = received_.rbegin(); message != received_.rend(); ++message) {
    if (message->command == command) return &*message;
  }
  return nullptr;
}

int ScriptedPeer::Count(const std::string& command) const {
  return static_cast<int>(
      std::count_if(received_.begin(), received_.end(), [&](const Message& one) { return one.command == command; }));
}

void ScriptedPeer::hear(const RealtimeObject& event) {
  if (event.GetBool("closed")) {
    // The room and the messages stay readable after the close.
    open_ = loggedIn_ = false;
    return;
  }
  const std::string* bytes = event.Get("message").GetIf<std::string>();
  if (!bytes) throw WireError("an event without a message");
  std::string_view params;
  const RealtimeMessage message = RealtimeMessage::DecodeHead(*bytes, params);
  if (message.kind == Kind::LoginAccepted) loggedIn_ = true;
  if (message.kind == Kind::RoomJoined) room_ = message.scope;
  // The parameters are a view into the event's bytes, so the event has to go in with them. Other
  // kinds of message are not listed in Received.
  if (message.kind == Kind::Extension) received_.emplace_back(message.name, event, params).request = message.request;
}

}  // namespace vorn
