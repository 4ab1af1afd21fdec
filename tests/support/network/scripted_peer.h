#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/realtime_object.h"

namespace vorn {

class SandboxProcess;

/// A realtime connection to the test's sandbox that the test drives by hand: a rival who plays by script, or a client
/// that breaks the protocol. It hears what the sandbox sends it whenever anything is asked of the sandbox; what it
/// sends while a SandboxProcess::Together lives goes when that ends.
class ScriptedPeer {
 public:
  /// A reply or push. Its parameters are decoded when they are first read: a load-test player reads few of them.
  class Message {
   public:
    /// With the bytes of the parameters, which lie in the socket event that it keeps rather than in a copy: a battle's
    /// messages run to kilobytes.
    Message(std::string command, RealtimeObject event, std::string_view params)
        : command(std::move(command)), event_(std::move(event)), bytes_(params) {}
    /// With bytes of its own.
    Message(std::string command, std::string params);

    const RealtimeObject& Params() const;
    /// One parameter, read without decoding the others unless they already are; null when it is absent.
    RealtimeValue Param(std::string_view key) const;
    /// Whether it has the parameter, read without decoding any.
    bool HasParam(std::string_view key) const;

    std::string command;
    /// The number of the request that it answers; 0 for a push.
    uint32_t request = 0;

   private:
    /// Where a parameter's key and value lie in bytes_, found once for all the keys read alone.
    struct Place {
      uint32_t key, keySize, value, valueSize;
    };
    std::optional<std::string_view> find(std::string_view key) const;

    /// Holds the bytes, which it never changes, so that they stay where they are as the message moves.
    RealtimeObject event_;
    std::string_view bytes_;
    mutable std::optional<RealtimeObject> params_;
    mutable std::optional<std::vector<Place>> places_;
  };

  /// Logs in to the zone under the name, which is an account's id ("1002_1") unless the zone takes guests, with the
  /// pass, or by default with one that the test control vouches for.
  ScriptedPeer(SandboxProcess& sandbox, const std::string& zone, const std::string& name,
               const RealtimeObject& loginParams = RealtimeObject::New(),
               const std::optional<std::string>& pass = std::nullopt);
  ScriptedPeer(const ScriptedPeer&) = delete;
  ~ScriptedPeer();

  /// To the zone, or with `toRoom` to the room that the sandbox last moved it into. Each request is numbered as a
  /// client numbers it (`LastSent`).
  void Send(const std::string& command, const RealtimeObject& params = RealtimeObject::New(), bool toRoom = false);
  void SendToRoom(const std::string& command, const RealtimeObject& params = RealtimeObject::New()) {
    Send(command, params, true);
  }
  /// The number of the request sent last.
  uint32_t LastSent() const { return lastRequest_; }
  /// To a room that it names, whether the sandbox moved it there or not, as a client that names another's battle.
  void SendToRoomNamed(const std::string& room, const std::string& command,
                       const RealtimeObject& params = RealtimeObject::New());
  /// Ends the connection, as a dropped line would.
  void Close();

  bool IsLoggedIn() const { return loggedIn_; }
  bool IsOpen() const { return open_; }
  const std::string& Room() const { return room_; }
  const std::string& Name() const { return name_; }
  /// Every reply and push so far, in order.
  const std::vector<Message>& Received() const { return received_; }
  /// The newest one under the command.
  std::optional<RealtimeObject> Last(const std::string& command) const;
  /// The same, undecoded; null when there is none.
  const Message* LastMessage(std::string_view command) const;
  int Count(const std::string& command) const;
  /// Forgets what was received.
  void Clear() { received_.clear(); }
  /// Lets the sandbox run its timers, and hears what they sent.
  void Poll();

 private:
  void hear(const RealtimeObject& event);

  SandboxProcess& sandbox_;
  std::string name_;
  int socket_;
  bool open_ = true;
  bool loggedIn_ = false;
  std::string room_;
  std::vector<Message> received_;
  uint32_t lastRequest_ = 0;
};

}  // namespace vorn
