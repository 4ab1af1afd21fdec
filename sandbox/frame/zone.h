#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/realtime_object.h"
#include "engine/net/message_socket.h"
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

/// No client of the game sends a command that its zone does not have, or one past its bound, but now and then, as
/// its versions and the server's differ: a connection that sends this many is a caller trying commands, and is closed
/// at the last.
inline constexpr int kUnknownCommandsOfAConnection = 4;

/// The one room that a client may join by itself.
inline constexpr const char* kLobby = "The Lobby";

/// The most bytes that one message of a kind may take as it travels, its head and its parameters together. The wire
/// lets any message of up to 4 MB through; a message past the bound of its kind is refused before its parameters are
/// read. Each command of a zone declares one of these: the least of them that holds what its client sends.
struct MessageBytes {
  /// A login: a name, a zone and a pass, with the few names and numbers that the client adds, which may be written in
  /// characters of four bytes.
  static constexpr size_t kLogin = 1 << 10;
  /// A request of a few numbers, names and ids: a cancel, a top list, a battle's move, a ping.
  static constexpr size_t kFewFields = 4 << 10;
  /// A team of pets as their records, with what a search, a fight or a card has beside it.
  static constexpr size_t kTeam = 64 << 10;
  /// A whole battle's log, turn by turn, which runs to some hundred kilobytes.
  static constexpr size_t kBattleLog = 1 << 20;
};

/// One realtime connection. It may be kept beyond its end, when sending to it does nothing. What is sent goes out when
/// the current command succeeds. The first message that goes to it under the name of a command that it has asked for
/// is that request's reply, and carries the request's number back, whichever player's command sends it.
class Peer : public std::enable_shared_from_this<Peer> {
 public:
  /// How the bytes travel.
  struct Line {
    std::function<void(std::string, Sparing)> send;
    std::function<void()> close;
    /// The caller's address, or empty when it is not known.
    std::string from = {};
  };

  explicit Peer(Line line) : line_(std::move(line)) {}

  /// The login name, which is the account's id unless the zone takes guests.
  const std::string& Name() const { return name_; }
  const std::string& Zone() const { return zone_; }
  const std::string& Room() const { return room_; }
  bool IsOnline() const { return !zone_.empty() && !ended_; }
  /// Whom the listener takes the connection's messages to come from once it is online: its account's user, whose
  /// connections to every zone of every account take one turn, or the guest by its name.
  std::string Caller() const;
  /// Refuses the command for a guest.
  Account Player() const;
  // What a message to many of the zone's players needs of each one's account, kept so that it opens none: its server
  // and its guild, as of the login and as NoteGuildOf has told since. Zero and empty for a guest.
  int ServerId() const { return serverId_; }
  const std::string& ClubId() const { return clubId_; }

  void Send(const std::string& command, const RealtimeObject& params = RealtimeObject::New());
  /// What Send sends, for sending the same to several peers: a battle's replies run to kilobytes.
  static std::string Encode(const std::string& command, const RealtimeObject& params);
  /// With what a reader slow to take it may be spared of it, which for a command's message is `SparingOf` the command.
  void SendEncoded(std::string bytes, Sparing sparing = Sparing::kNone);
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
  /// Numbers a message that replies to a request of this peer.
  void numberReply(std::string& bytes);
  void transmitBytes(std::string bytes, bool evenIfRefused = false, Sparing sparing = Sparing::kNone);
  void logIn(const RealtimeMessage& login, size_t bytes, std::string_view params);
  void runCommand(const RealtimeMessage& head, size_t bytes, std::string_view params);
  void joinOnRequest(const std::string& room);
  RealtimeObject welcome(const std::string& pass);
  /// Whom a refusal is counted against: the account once logged in, or else the address, if known.
  std::string countedCaller() const;

  friend void NoteGuildOf(const Account& player);

  Line line_;
  std::string name_;
  std::string zone_;
  std::string room_;
  int refusedLogins_ = 0;
  int unknownCommands_ = 0;
  int serverId_ = 0;
  std::string clubId_;
  /// Of the account, empty for a guest.
  std::string userId_;
  bool ended_ = false;
  /// The number of each command's latest request that has had no reply yet.
  std::map<std::string, uint32_t, std::less<>> unanswered_;
};

using PeerPtr = std::shared_ptr<Peer>;

/// Those who are logged in to the zone, in the order of their coming.
std::vector<PeerPtr> PeersIn(const std::string& zone);
/// Empty unless that name is logged in to the zone.
PeerPtr FindPeer(const std::string& zone, const std::string& name);
/// Whether the name is logged in to any zone.
bool IsConnected(const std::string& name);
/// Tells the account's connections, once the command is saved, of the guild that the account now names: what goes to a
/// guild reaches them from then on, and no longer in the guild that they left. Whatever changes an account's guild
/// calls it.
void NoteGuildOf(const Account& player);
/// Runs work of the realtime side, a zone's command or a timer, as one command (`Transact`). The wallet's record of
/// what it moves begins with it, as with each HTTP request, and once it is saved each account that it charged or gave
/// back to hears the balances of those holdings, numbered as an answer's are, in one "Balances" over the account's
/// connection of the zone, or its earliest connection of another zone when it has none there: no HTTP answer carries
/// them. A timer runs in the zone of the command that set it, and one that an HTTP command set in none.
void TransactInZone(const std::string& zone, const std::function<void()>& work);
/// The same for work that nobody waits for: a failure is logged under the name.
void TransactInZoneOrLog(const std::string& name, const std::string& zone, const std::function<void()>& work);
/// The zone of the realtime command or timer under way, and empty outside them.
const std::string& ZoneUnderWay();
/// Sends to the account if it is logged in to the zone.
void Push(const std::string& zone, const std::string& accountId, const std::string& command,
          const RealtimeObject& params = RealtimeObject::New());

/// Declares what a reader who is slow to take its messages may be spared of those that go out under each command (the
/// news that others pass on, which a reader can go without or has heard already once), so that what others send is
/// left out for it before its connection is closed for what waits. A command that none declares goes out whole.
struct SparedMessages {
  struct Command {
    std::string name;
    Sparing sparing;
  };

  explicit SparedMessages(std::vector<Command> commands);

  std::vector<Command> commands;
};

Sparing SparingOf(std::string_view command);

// The fields of a realtime message, read as the values inside a JSON field are (`SentInt`, frame/request.h): a client
// sends each of a known kind, and one that is missing or of another kind (a fraction, a number in a text, a number out
// of range, a text where an object belongs) refuses the command as a wrong request. Never read a client's message
// with the `Get` reads of a RealtimeObject, which cut a fraction and read anything else as 0.

/// Far above the names of things (a line-up, an item) that messages carry.
inline constexpr size_t kMostKeyBytes = 64;

/// A whole number from `least` to `most`.
int64_t SentNumber(const RealtimeObject& message, std::string_view key, int64_t least, int64_t most);
int SentInt(const RealtimeObject& message, std::string_view key);
bool SentBool(const RealtimeObject& message, std::string_view key);
/// A text of at most that many bytes.
std::string SentText(const RealtimeObject& message, std::string_view key, size_t mostBytes);
RealtimeObject SentObject(const RealtimeObject& message, std::string_view key);
/// A text array of at most `mostItems` texts, each of at most `mostBytes`.
std::vector<std::string> SentTexts(const RealtimeObject& message, std::string_view key, size_t mostItems,
                                   size_t mostBytes);

/// One realtime request as its handler sees it.
struct ZoneRequest {
  /// Answers under the request's own command.
  void Reply(const RealtimeObject& reply = RealtimeObject::New()) const { peer->Send(command, reply); }
  Account Player() const { return peer->Player(); }

  // The request's fields; see SentInt above.
  int Int(std::string_view key) const { return SentInt(params, key); }
  bool Bool(std::string_view key) const { return SentBool(params, key); }
  std::string Text(std::string_view key, size_t mostBytes) const { return SentText(params, key, mostBytes); }
  RealtimeObject Object(std::string_view key) const { return SentObject(params, key); }
  /// The line-up of a fight, as `LineUpOfPets` takes it.
  JsonMap LineUp() const { return Object("line_up").ToDictionary(); }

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
    using Handler = std::function<void(const ZoneRequest&)>;

    /// `mostBytes` bounds each of its messages; see MessageBytes.
    Command(std::string name, size_t mostBytes, Handler handler)
        : name(std::move(name)), mostBytes(mostBytes), handler(std::move(handler)) {}

    std::string name;
    size_t mostBytes;
    Handler handler;
  };

  ZoneCommands(std::string zone, std::vector<Command> commands);

  std::string zone;
  std::vector<Command> commands;
};

}  // namespace vorn::sandbox
