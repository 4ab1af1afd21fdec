/*
 * Turns the bytes of a realtime connection into logins, commands and room joins, and sends the
 * answers back. Receive reads a message's head and hands it to logIn, runCommand or joinOnRequest;
 * the first two do their work inside TransactInZone, so a refusal undoes it. Outgoing messages
 * pass through transmitBytes, which numbers replies and mostly holds them until the commit. The
 * list of logged-in connections is shared by the lookups, and the zones, commands and sparing
 * rules come from registries that the constructors at the end fill.
 */
#include "sandbox/frame/zone.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/constants/server_command.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/frame/activity.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/refusal_log.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/sessions.h"
#include "sandbox/frame/signals.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

using Kind = RealtimeMessage::Kind;

// In the order of login, as newcomers go to the back. An account that is in several zones has an
// entry for each. A connection enters when its login commits and leaves in End, so a refused login
// is never in it.
std::vector<PeerPtr> loggedIn;

// Set for the length of a TransactInZone and then put back to what it was before.
std::string zoneUnderWay;

/// The connection that hears what the realtime side moved of the account's holdings.
PeerPtr tellerOf(const std::string& zone, const std::string& accountId) {
  // The connection in the zone at hand comes first. Failing that, the account's oldest login in
  // another zone hears it: with logins to A and then B, a charge made in C is told to A.
  if (PeerPtr peer = FindPeer(zone, accountId)) return peer;
  const auto earliest = std::ranges::find(loggedIn, accountId, &Peer::Name);
  return earliest == loggedIn.end() ? nullptr : *earliest;
}

// Runs at the end of the transaction, when the wallet knows all charges of the command. Send waits
// for the commit, so a refused command tells no balances. An account without a connection is
// skipped.
void tellBalances(const std::string& zone) {
  for (const std::string& accountId : ChargedAccounts()) {
    const PeerPtr peer = tellerOf(zone, accountId);
    if (!peer) continue;
    const RealtimeObject balances = RealtimeObject::New();
    balances.Put("balances", RealtimeValue::FromJson(SpentBalances(accountId)));
    // These numbers strictly rise, so of two balance messages the one with the higher number is
    // the newer.
    balances.PutLong("balances_at", NextBalancesNumber());
    peer->Send(ServerCommand::BALANCES, balances);
  }
}

/// A test's planted failure: the next realtime command does all that it does and is then refused, as one that fails at
/// its very end would be.
bool refuseNextCommand = false;
const TestOrder kRefuseNextCommand{"refuse_next_command",
                                   [](const RealtimeObject&, const RealtimeObject&) { refuseNextCommand = true; }};

// An unknown zone is refused, which during a login becomes a login error for the client.
const Zone::Rules& rulesOf(const std::string& name) {
  for (const Zone& zone : Registered<Zone>()) {
    if (zone.name == name) return zone.rules;
  }
  Refuse("no such zone");
}

/// Every command that the zones declare, with the bound of its messages, for a test that sweeps them all.
const TestOrder kZoneCommands{"zone_commands", [](const RealtimeObject&, const RealtimeObject& reply) {
                                // The three arrays run in parallel: the same index in each
                                // describes one command. The ping is not among them, as it is in
                                // no registry.
                                std::vector<std::string> zones, names;
                                std::vector<int> bounds;
                                for (const ZoneCommands& declared : Registered<ZoneCommands>()) {
                                  for (const ZoneCommands::Command& command : declared.commands) {
                                    zones.push_back(declared.zone);
                                    names.push_back(command.name);
                                    bounds.push_back(static_cast<int>(command.mostBytes));
                                  }
                                }
                                reply.PutStringArray("zones", zones).PutStringArray("names", names);
                                reply.PutIntArray("most_bytes", bounds);
                              }};

/// A client that is refused asks for a new connection before it logs in again, so a connection on which logins are
/// tried again and again is a caller trying names or passes: it is closed at this refusal.
constexpr int kRefusedLoginsOfAConnection = 2;

void answerPing(const ZoneRequest& request) { request.Reply({{"stack", request.Int("stack")}, {"lost", false}}); }

const ZoneCommands::Command kPing{ServerCommand::PING_SERVER, MessageBytes::kFewFields, answerPing};

/// None when the zone has no such command.
const ZoneCommands::Command* findCommand(const std::string& zone, const std::string& name) {
  // The ping is looked up before the zones' own commands, so it works in every zone and a zone's
  // command of that name would not be reached.
  if (name == ServerCommand::PING_SERVER) return &kPing;
  for (const ZoneCommands& declared : Registered<ZoneCommands>()) {
    for (const ZoneCommands::Command& command : declared.commands) {
      if (declared.zone == zone && command.name == name) return &command;
    }
  }
  return nullptr;
}

// Keeps a name to one connection in a zone. The newcomer is not yet in the list, so the lookup
// cannot find the newcomer itself. Both the message and the closing wait for the commit, so a
// login that is refused leaves the earlier connection alone.
void kickEarlierLogin(const Peer& newcomer) {
  const PeerPtr earlier = FindPeer(newcomer.Zone(), newcomer.Name());
  if (!earlier) return;
  earlier->Send(ServerCommand::SERVER_KICK_USER);
  earlier->Disconnect();
}

}  // namespace

// Runs inside the login's transaction, where each failed Require refuses the login. A name without
// an account gets in only where the zone's admitsGuest accepts it; such a guest keeps empty ids
// and gets the reply without the additions.
RealtimeObject Peer::welcome(const std::string& pass) {
  const Zone::Rules& rules = rulesOf(zone_);
  const bool isAccount = Account::Exists(name_);
  Require(isAccount || (rules.admitsGuest && rules.admitsGuest(name_)), "no such player");
  // The password is a pass that the HTTP API gave a live session of the account a moment ago, for one login. Nothing
  // of the account is read before it has let the login in, so that a stranger's guesses cost the same whatever the
  // account that they name holds.
  Require(!isAccount || RedeemZonePass(pass, name_), "not logged in");
  const std::optional<Account> account = isAccount ? Account::Find(name_) : std::nullopt;
  if (account) {
    serverId_ = account->ServerId();
    clubId_ = account->ClubId();
    userId_ = account->UserId();
  }
  // Comes after the ids are set, so that the zone's rule can read them from the peer.
  const RealtimeObject reply = rules.onLogin ? rules.onLogin(shared_from_this()) : RealtimeObject::New();
  if (!account) return reply;
  MarkSeen(account->Id());
  for (const auto& [key, value] : WithAdditions(zone_, *account)) reply.Put(key, RealtimeValue::FromJson(value));
  return reply;
}

// Looks the account up afresh at each call. A guest has none, so a command that asks for the
// player is refused to a guest.
Account Peer::Player() const {
  const std::optional<Account> account = Account::Find(name_);
  Require(account.has_value(), "no such player");
  return *account;
}

void Peer::Send(const std::string& command, const RealtimeObject& params) {
  SendEncoded(Encode(command, params), SparingOf(command));
}

std::string Peer::Encode(const std::string& command, const RealtimeObject& params) {
  return RealtimeMessage{.kind = Kind::Extension, .name = command, .params = params}.Encode();
}

void Peer::SendEncoded(std::string bytes, Sparing sparing) { transmitBytes(std::move(bytes), false, sparing); }

// Uses AfterCommand in place of AfterCommit, so these bytes go out even when the command under way
// is refused.
void Peer::SendEncodedEvenIfRefused(std::string bytes) { transmitBytes(std::move(bytes), true); }

// The room changes only with the commit, so a refused command leaves the connection in the room
// where it was.
void Peer::JoinRoom(const std::string& room) {
  AfterCommit([self = shared_from_this(), room] { self->room_ = room; });
  transmit({.kind = Kind::RoomJoined, .scope = room});
}

void Peer::Disconnect() {
  AfterCommit([self = shared_from_this()] {
    // Two closings may be waiting for the same connection. The first one's End empties the line,
    // so the second must stop here.
    if (self->ended_) return;
    self->line_.close();
    self->End();
  });
}

void Peer::transmit(const RealtimeMessage& message) { transmitBytes(message.Encode()); }

// Gives a reply the number of the request that it answers, matching them by name. If request 7
// asked for a command, the first outgoing extension message of that name gets 7 and the entry
// goes; a second one of that name is sent as a plain push.
void Peer::numberReply(std::string& bytes) {
  // Spares decoding the head of each message while no request waits.
  if (unanswered_.empty()) return;
  std::string_view params;
  const RealtimeMessage head = RealtimeMessage::DecodeHead(bytes, params);
  if (head.kind != Kind::Extension) return;
  const auto asked = unanswered_.find(head.name);
  if (asked == unanswered_.end()) return;
  NumberRequest(bytes, asked->second);
  unanswered_.erase(asked);
}

void Peer::transmitBytes(std::string bytes, bool evenIfRefused, Sparing sparing) {
  // Numbered now rather than when sent, while the entry of the request is still there. Whether the
  // connection has ended is asked only at sending, as it may end in between.
  numberReply(bytes);
  auto send = [self = shared_from_this(), bytes = std::move(bytes), sparing]() mutable {
    if (!self->ended_) self->line_.send(std::move(bytes), sparing);
  };
  if (evenIfRefused) return AfterCommand(std::move(send));
  AfterCommit(std::move(send));
}

// A WireError, for bytes that are malformed, too long or out of turn, closes the connection. An
// ordinary refusal is dealt with in logIn or runCommand and is answered instead.
void Peer::Receive(std::string_view bytes) {
  if (ended_) return;
  try {
    // The parameters are read only once the message is known to be within its kind's bound.
    std::string_view params;
    const RealtimeMessage head = RealtimeMessage::DecodeHead(bytes, params);
    if (head.kind == Kind::Login && !IsOnline()) return logIn(head, bytes.size(), params);
    if (head.kind == Kind::Extension && IsOnline()) {
      // A refusal names the command, which is never longer than the names that messages carry.
      if (head.name.size() > kMostKeyBytes) throw WireError("no command's name");
      return runCommand(head, bytes.size(), params);
    }
    if (head.kind == Kind::JoinRoom && IsOnline()) {
      if (bytes.size() > MessageBytes::kFewFields) throw WireError("too long to join a room");
      // Decoded only as a check; the room's name is in the head.
      DecodeObject(params);
      return joinOnRequest(head.scope);
    }
    throw WireError("out of turn");
  } catch (const WireError& error) {
    // Logged before the closing, because End empties the line, from which countedCaller takes the
    // address of a caller who is not logged in.
    LogRefusal(countedCaller(), std::string("closing a connection after a bad message: ") + error.what());
    Disconnect();
  }
}

void Peer::End() {
  // Holds the peer while the line and the list, which may be its last owners, let go of it.
  const PeerPtr self = shared_from_this();
  ended_ = true;
  line_ = {};
  // Nothing is erased for a connection that never logged in, or at a second End, so neither marks
  // a player gone or calls onLeave. From here on the lookups no longer find this peer, not even
  // within onLeave.
  if (std::erase(loggedIn, self) == 0) return;
  const auto& onLeave = rulesOf(zone_).onLeave;
  TransactInZoneOrLog("leaving " + zone_, zone_, [&] {
    MarkGone(name_);
    if (onLeave) onLeave(self);
  });
}

void Peer::logIn(const RealtimeMessage& login, size_t bytes, std::string_view params) {
  try {
    Require(bytes <= MessageBytes::kLogin, "too long");
    // Nothing of the parameters is used, and nothing is kept; bytes that are no object close the connection still.
    DecodeObject(params);
    // Set before the transaction because the kick and the welcome read them; a refusal clears them
    // again below, so that the connection can try another login.
    name_ = login.name;
    zone_ = login.scope;
    TransactInZone(zone_, [this, &login] {
      kickEarlierLogin(*this);
      // Until the commit FindPeer does not find this connection, so a Push made during the login
      // does not reach it; onLogin has to send through the peer that it is given.
      AfterCommit([this] { loggedIn.push_back(shared_from_this()); });
      transmit({.kind = Kind::LoginAccepted, .name = name_, .scope = zone_});
      Send(ServerCommand::LOGIN_OK, welcome(login.text));
    });
  } catch (const WireError&) {
    throw;
  } catch (const std::exception& error) {
    name_.clear();
    zone_.clear();
    serverId_ = 0;
    clubId_.clear();
    userId_.clear();
    // Against the address: the name is only what the caller claims.
    LogRefused(countedCaller(), "the login of " + Quoted(login.name) + " to " + Quoted(login.scope), error);
    transmit({.kind = Kind::LoginError, .text = error.what()});
    // Counted before it is compared: the refusal that brings the count to 2 is still answered, and
    // then the connection closes.
    if (++refusedLogins_ >= kRefusedLoginsOfAConnection) Disconnect();
  }
}

void Peer::runCommand(const RealtimeMessage& head, size_t bytes, std::string_view params) {
  const ZoneCommands::Command* command = findCommand(zone_, head.name);
  // A message over its command's bound counts as unknown too, and so adds to the count that closes
  // the connection.
  const bool known = command != nullptr && bytes <= command->mostBytes;
  // Zero means that the client asked for no numbered reply. A later request for the same command
  // replaces the number of one that is still unanswered.
  if (head.request != 0) unanswered_[head.name] = head.request;
  try {
    Require(command != nullptr, "no handler");
    Require(bytes <= command->mostBytes, "too long");
    // Decoded only after the bound has been checked. Bytes that are no object throw a WireError,
    // which goes on to Receive and closes the connection.
    const ZoneRequest request{shared_from_this(), head.name, DecodeObject(params)};
    TransactInZone(zone_, [&] {
      command->handler(request);
      if (std::exchange(refuseNextCommand, false)) Refuse("refused by the test");
    });
  } catch (const WireError&) {
    throw;
  } catch (const std::exception& error) {
    LogRefused(countedCaller(), Quoted(head.name) + " in " + zone_, error);
    // The refusal answers the request in its place, and so does away with a reply that the refusal keeps from going.
    std::string refusal = Encode(ServerCommand::REFUSED, {{"command", head.name}, {"msg", error.what()}});
    // The refusal goes under a name of its own, by which numberReply would not find the request,
    // so the number is put in here.
    NumberRequest(refusal, head.request);
    if (const auto asked = unanswered_.find(head.name); asked != unanswered_.end() && asked->second == head.request)
      unanswered_.erase(asked);
    SendEncoded(std::move(refusal), SparingOf(ServerCommand::REFUSED));
    // Only unknown or overlong commands count; a known one may be refused by its handler any
    // number of times.
    if (!known && ++unknownCommands_ >= kUnknownCommandsOfAConnection) Disconnect();
  }
}

// A guest has no user id and goes by name.
std::string Peer::Caller() const { return userId_.empty() ? name_ : CallerOfUser(userId_); }

std::string Peer::countedCaller() const { return IsOnline() ? name_ : line_.from; }

// The lobby is the only room that a client can enter by asking. The join stands outside the
// transaction of onJoinLobby, so when that fails it is logged and the client stays in the lobby.
void Peer::joinOnRequest(const std::string& room) {
  if (room == kLobby) {
    JoinRoom(room);
    const auto& onJoin = rulesOf(zone_).onJoinLobby;
    if (onJoin) TransactInZoneOrLog("joining the lobby of " + zone_, zone_, [&] { onJoin(shared_from_this()); });
    return;
  }
  transmit({.kind = Kind::RoomJoinError, .scope = room, .text = "no such room"});
}

// A copy, so the caller may go through it while connections log in or end.
std::vector<PeerPtr> PeersIn(const std::string& zone) {
  std::vector<PeerPtr> peers = loggedIn;
  std::erase_if(peers, [&](const PeerPtr& peer) { return peer->Zone() != zone; });
  return peers;
}

PeerPtr FindPeer(const std::string& zone, const std::string& name) {
  // A battle looks up both of its players for every reply, so this copies no list.
  for (const PeerPtr& peer : loggedIn) {
    if (peer->Zone() == zone && peer->Name() == name) return peer;
  }
  return nullptr;
}

bool IsConnected(const std::string& name) {
  return std::ranges::any_of(loggedIn, [&](const PeerPtr& peer) { return peer->Name() == name; });
}

// Takes the id and the guild now but writes them after the commit, so a refused change leaves the
// peers as they were. It does not stop at the first match, since the account may be in several
// zones.
void NoteGuildOf(const Account& player) {
  AfterCommit([id = player.Id(), clubId = player.ClubId()] {
    for (const PeerPtr& peer : loggedIn) {
      if (peer->Name() == id) peer->clubId_ = clubId;
    }
  });
}

// The order matters: BeginMoves empties the wallet's record of the previous command, the work
// fills it, and tellBalances reads it before the commit. The former zone comes back on both ways
// out, so a call for B made within one for A leaves A under way.
void TransactInZone(const std::string& zone, const std::function<void()>& work) {
  const std::string outer = std::exchange(zoneUnderWay, zone);
  try {
    Transact([&] {
      BeginMoves();
      work();
      tellBalances(zone);
    });
  } catch (...) {
    zoneUnderWay = outer;
    throw;
  }
  zoneUnderWay = outer;
}

// For work that no request waits for, such as leaving: a failure has nobody to answer and must not
// reach the caller.
void TransactInZoneOrLog(const std::string& name, const std::string& zone, const std::function<void()>& work) {
  try {
    TransactInZone(zone, work);
  } catch (const std::exception& error) {
    LogFailure(name, error);
  }
}

const std::string& ZoneUnderWay() { return zoneUnderWay; }

// A player who is not logged in to that zone misses the message; nothing is kept for later.
void Push(const std::string& zone, const std::string& accountId, const std::string& command,
          const RealtimeObject& params) {
  if (const PeerPtr peer = FindPeer(zone, accountId)) peer->Send(command, params);
}

// The registry gets a copy, so changes made to this object afterwards do not reach the lookups.
Zone::Zone(std::string name, Rules rules) : name(std::move(name)), rules(std::move(rules)) {
  Registered<Zone>().push_back(*this);
}

// Several declarations may name the same zone, as findCommand goes through them all; for a name
// declared twice, the first one registered answers.
ZoneCommands::ZoneCommands(std::string zone, std::vector<Command> commands)
    : zone(std::move(zone)), commands(std::move(commands)) {
  Registered<ZoneCommands>().push_back(*this);
}

SparedMessages::SparedMessages(std::vector<Command> commands) : commands(std::move(commands)) {
  Registered<SparedMessages>().push_back(*this);
}

// The first declaration that names the command decides; a command that none names is not spared.
Sparing SparingOf(std::string_view command) {
  for (const SparedMessages& declared : Registered<SparedMessages>()) {
    for (const SparedMessages::Command& each : declared.commands) {
      if (each.name == command) return each.sparing;
    }
  }
  return Sparing::kNone;
}

// The type is checked before the conversion, so a text or a fraction is refused rather than read
// as some number. Both bounds are allowed: with 1 and 5, a 5 passes and a 6 is refused.
int64_t SentNumber(const RealtimeObject& message, std::string_view key, int64_t least, int64_t most) {
  const RealtimeValue& value = message.Get(key);
  Require(value.GetType() == RealtimeValue::Type::Int || value.GetType() == RealtimeValue::Type::Long);
  const int64_t number = value.ToLong().Value();
  Require(number >= least && number <= most);
  return number;
}

int SentInt(const RealtimeObject& message, std::string_view key) {
  // The bounds keep the cast exact: 2147483648 sent as a long is refused instead of turning
  // negative.
  return static_cast<int>(SentNumber(message, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool SentBool(const RealtimeObject& message, std::string_view key) {
  const RealtimeValue& value = message.Get(key);
  Require(value.GetType() == RealtimeValue::Type::Bool);
  return value.ToBool();
}

std::string SentText(const RealtimeObject& message, std::string_view key, size_t mostBytes) {
  const RealtimeValue& value = message.Get(key);
  Require(value.GetType() == RealtimeValue::Type::String);
  std::string text = value.ToString();
  // Counts bytes, not letters: in UTF-8 an accented letter takes two.
  Require(text.size() <= mostBytes);
  return text;
}

RealtimeObject SentObject(const RealtimeObject& message, std::string_view key) {
  const RealtimeValue& value = message.Get(key);
  Require(value.GetType() == RealtimeValue::Type::Object);
  return value.AsObject();
}

// Bounds both the number of texts and the length of each, and one that is too long refuses the
// whole list. With 3 items of 10 bytes, no more than 30 bytes of text get through.
std::vector<std::string> SentTexts(const RealtimeObject& message, std::string_view key, size_t mostItems,
                                   size_t mostBytes) {
  const RealtimeValue& value = message.Get(key);
  Require(value.GetType() == RealtimeValue::Type::StringArray);
  std::vector<std::string> texts = value.ToStringArray();
  Require(texts.size() <= mostItems);
  for (const std::string& text : texts) Require(text.size() <= mostBytes);
  return texts;
}

}  // namespace vorn::sandbox
