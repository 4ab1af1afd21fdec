#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/realtime_object.h"

namespace vorn {

/// Bytes that are no message or object of the realtime protocol.
class WireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One message between a realtime client and its server.
struct RealtimeMessage {
  enum class Kind : uint8_t {
    /// name: the user; scope: the zone; text: the password.
    Login,
    LoginAccepted,
    /// text: why.
    LoginError,
    /// A request, reply or push. name: the command; scope: the room, or empty for the zone; request: see below.
    Extension,
    /// scope: the room, here and in the next three.
    JoinRoom,
    RoomJoined,
    RoomJoinError,
    /// name: the user, here and in the next three.
    UserEnteredRoom,
    PublicMessage,
    PrivateMessage,
    AdminMessage,
  };

  /// Throws WireError.
  static RealtimeMessage Decode(std::string_view bytes);
  /// The same without the parameters, whose bytes are left in `params` for DecodeObject: for a reader that needs the
  /// parameters of few of the messages it hears. Throws WireError.
  static RealtimeMessage DecodeHead(std::string_view bytes, std::string_view& params);
  /// Throws WireError for parameters that are nested too deeply, as an object that holds itself is.
  std::string Encode() const;

  Kind kind;
  std::string name = {};
  std::string scope = {};
  std::string text = {};
  RealtimeObject params = {};
  /// A client numbers each of its requests; the server's reply to one carries its number back, which a push, that no
  /// request asked for, has as 0. The number has a fixed place in the bytes, just after the kind, so that a message
  /// encoded once for several readers can be numbered for one of them (`NumberRequest`).
  uint32_t request = 0;
};

/// Writes the number into the bytes of an encoded message. Throws WireError for bytes too short to be a message.
void NumberRequest(std::string& bytes, uint32_t request);

/// Every value travels as its type's number and its bytes, numbers with the highest byte first and texts and
/// collections after their 32-bit length. Both throw WireError.
std::string EncodeObject(const RealtimeObject& object);
RealtimeObject DecodeObject(std::string_view bytes);
/// One entry of the object that those bytes hold, decoded alone: the others are stepped over without being built.
/// Null when the object lacks the key or is absent. These throw WireError where DecodeObject would, except for bytes
/// after the object's end.
RealtimeValue DecodeEntry(std::string_view bytes, std::string_view key);
/// The bytes of that entry's value, not decoded; nothing when it is absent. A repeated key gives its last value.
std::optional<std::string_view> FindEntry(std::string_view bytes, std::string_view key);
/// Where an entry lies within its object's bytes.
struct EntryBytes {
  std::string_view key;
  std::string_view value;
};
/// Every entry of the object, in order, none decoded; none for an absent object.
std::vector<EntryBytes> LocateEntries(std::string_view bytes);
/// The value whose bytes FindEntry or LocateEntries gave.
RealtimeValue DecodeValue(std::string_view bytes);

}  // namespace vorn
