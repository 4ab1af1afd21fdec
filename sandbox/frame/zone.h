#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/realtime_object.h"
#include "sandbox/frame/account.h"

namespace vorn {
struct RealtimeMessage;
}

namespace vorn::sandbox {

struct ZoneName {
  static constexpr const char* kChat = "chat";
  static constexpr const char* kArena = "arena";
  static constexpr const char* kArenaSkill = "arena_skill";
  static constexpr const char* kClubWar = "club_war";
  static constexpr const char* kGuild = "guild";
  static constexpr const char* kHellGate = "hell_gate";
  static constexpr const char* kLandWar = "land_war";
  static constexpr const char* kWorldBoss = "world_boss";
};

/// The one room that a client may join by itself.
inline constexpr const char* kLobby = "The Lobby";

/// One realtime connection. It may be kept beyond its end, when sending to it does nothing. What is sent goes out when
/// the current command succeeds.
class Peer : public std::enable_shared_from_this<Peer> {
 public:
  /// How the bytes travel.
  struct Line {
    std::function<void(std::string)> send;
    std::function<void()> close;
  };

  explicit Peer(Line line) : line_(std::move(line)) {}

  /// The login name, which is the account's id unless the zone takes guests.
  const std::string& Name() const { return name_; }
  const std::string& Zone() const { return zone_; }
  const std::string& Room() const { return room_; }
  const RealtimeObject& LoginParams() const { return loginParams_; }
  bool IsOnline() const { return !zone_.empty() && !ended_; }
  /// Refuses the command for a guest.
  Account Player() const;

  void Send(const std::string& command, const RealtimeObject& params = RealtimeObject::New());
  /// What Send sends, for sending the same to several peers: a battle's replies run to kilobytes.
  static std::string Encode(const std::string& command, const RealtimeObject& params);
  void SendEncoded(std::string bytes);
  /// The same, sent even if the current command is refused: for news of state that a refusal does not undo.
  void SendEncodedEvenIfRefused(std::string bytes);
  /// Moves the peer to the room and tells its client.
  void JoinRoom(const std::string& room);
  void Disconnect();

  // For the server.
  void Receive(std::string_view bytes);
  /// The connection has ended.
  void End();

 private:
  void transmit(const RealtimeMessage& message);
  void transmitBytes(std::string bytes, bool evenIfRefused = false);
  void logIn(const RealtimeMessage& login);
  void runCommand(const RealtimeMessage& request);
  void joinOnRequest(const std::string& room);

  Line line_;
  std::string name_;
  std::string zone_;
  std::string room_;
  RealtimeObject loginParams_;
  bool ended_ = false;
};

using PeerPtr = std::shared_ptr<Peer>;

/// Those who are logged in to the zone, in the order of their coming.
std::vector<PeerPtr> PeersIn(const std::string& zone);
/// Empty unless that name is logged in to the zone.
PeerPtr FindPeer(const std::string& zone, const std::string& name);
/// Sends to the account if it is logged in to the zone.
void Push(const std::string& zone, const std::string& accountId, const std::string& command,
          const RealtimeObject& params = RealtimeObject::New());

/// One realtime request as its handler sees it.
struct ZoneRequest {
  /// Answers under the request's own command.
  void Reply(const RealtimeObject& reply = RealtimeObject::New()) const { peer->Send(command, reply); }
  Account Player() const { return peer->Player(); }

  PeerPtr peer;
  std::string command;
  RealtimeObject params;
};

/// Declares a zone. The keep-alive and the lobby are served for every zone.
struct Zone {
  struct Rules {
    /// Gives the parameters of "LoginOk", or refuses the login. The zone's Additions are added to them.
    std::function<RealtimeObject(const PeerPtr&)> onLogin = {};
    /// The peer's connection has ended.
    std::function<void(const PeerPtr&)> onLeave = {};
    /// Says whether a login name that is no account may come in.
    std::function<bool(const std::string& name)> admitsGuest = {};
    /// The peer has joined the lobby of its own accord, as a client does after a battle.
    std::function<void(const PeerPtr&)> onJoinLobby = {};
  };

  Zone(std::string name, Rules rules);

  std::string name;
  Rules rules;
};

/// Declares commands of a zone, whether they are sent to the zone or to a room; several files may do so for one zone.
/// A refused or unknown command is answered with "Refused" {"command", "msg"}, never under its own name.
struct ZoneCommands {
  struct Command {
    std::string name;
    std::function<void(const ZoneRequest&)> handler;
  };

  ZoneCommands(std::string zone, std::vector<Command> commands);

  std::string zone;
  std::vector<Command> commands;
};

}  // namespace vorn::sandbox
