#pragma once

#include <functional>
#include <list>
#include <string>

#include "core/json.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "tests/soak/luck.h"

namespace vorn {

class LockstepNetwork;

/// Stands between the client and a test's network while it lives, and now and then refuses, delays, drops or garbles an
/// HTTP answer, garbles a realtime message's values, or holds up or cuts a realtime stream.
class FaultyNetwork : public Network {
 public:
  FaultyNetwork(LockstepNetwork& inner, uint64_t seed);
  ~FaultyNetwork() override;

  /// One request in `requests` goes wrong; 0 for none.
  void SetRarity(int requests) { rarity = requests; }
  void AllowGarbling() { mayGarble = true; }

  int FaultCount() const { return faultCount; }
  bool HasGarbled() const { return garbled; }
  bool IsIdle() const;
  /// Until when the network has held the game up: now while a request that it delays or loses is on its way, else when
  /// the last such request ended; 0 before the first. A lost answer keeps the game waiting for the request's whole
  /// time-out, and two in a row can outlast a player's patience through no fault of the game.
  double HeldUpUntil() const;

  void Send(std::shared_ptr<WebRequest> request) override;
  std::unique_ptr<MessageSocket> Connect(const SocketAddress& address) override;
  void Pump() override;

 private:
  class Socket;
  enum class Fault { None, Refused, Unreachable, ServerError, Delayed, RequestLost, AnswerLost, Garbled };
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    /// The copy that goes to the sandbox; empty when the request never gets there.
    std::shared_ptr<WebRequest> forwarded;
    Fault fault;
    double due;
  };

  Fault drawFault();
  /// A request with this fault keeps the game waiting longer than an answer would.
  static bool holdsUp(Fault fault);
  WebResponse responseTo(const Transfer& transfer);
  std::string garbleBody(const std::string& body);
  std::string garbleMessage(const std::string& bytes);
  std::string garbleBytes(std::string bytes);
  JsonValue garbleValue(const JsonValue& value);

  LockstepNetwork& inner;
  Luck luck;
  std::list<Transfer> transfers;
  int rarity = 0;
  int faultCount = 0;
  double nextCut = 0;
  double lastHeldUp = 0;
  bool mayGarble = false;
  bool garbled = false;
};

}  // namespace vorn
