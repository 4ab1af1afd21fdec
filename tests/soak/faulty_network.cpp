/*
 * Stands between the game and the lockstep network and makes requests and realtime messages go
 * wrong at random, repeatably for a given seed. Send draws a fault for each request and forwards
 * it only if the server should see it; Pump finishes the request once its time has come and any
 * forwarded copy is done. Socket does the same for streams, by delays and altered values. All
 * draws come from one generator, so a change in their number or order changes every later fault of
 * a seed.
 */
#include "tests/soak/faulty_network.h"

#include <algorithm>
#include <deque>

#include "core/encrypt_extension.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "net/wire/realtime_wire.h"
#include "tests/support/network/lockstep_network.h"

namespace vorn {
namespace {

constexpr float kLongestDelay = 12;
constexpr float kLongestBetweenCuts = 120;
constexpr int kOk = 200;
constexpr int kBadGateway = 502;
constexpr const char* kChatZone = "chat";

/// The server's start-up files and downloads have no envelope that could hold a refusal.
bool isCommand(const WebRequest& request) { return request.Sent().url.find("StreamingAssets/") == std::string::npos; }

WebResponse responseOf(const WebRequest& request) {
  return {request.Result(), request.Status(), request.Text(), request.Error()};
}

}  // namespace

/// A stream loses no single message: it holds up one and all behind it, or it is cut. What can go wrong with one
/// message is the server's doing, a value in it.
class FaultyNetwork::Socket : public MessageSocket {
 public:
  Socket(FaultyNetwork& network, std::unique_ptr<MessageSocket> inner) : network(network), inner(std::move(inner)) {}

  void Send(std::string message) override { inner->Send(std::move(message)); }

  // Takes in everything that has arrived before looking at the hold, and hands out one event per
  // call from the front, so a delay never changes the order.
  std::optional<SocketEvent> NextEvent() override {
    while (std::optional<SocketEvent> event = inner->NextEvent()) held.push_back(alter(std::move(*event)));
    if (held.empty() || Clock::RealTime() < heldUntil) return std::nullopt;
    SocketEvent event = std::move(held.front());
    held.pop_front();
    return event;
  }

 private:
  SocketEvent alter(SocketEvent event) {
    const bool isMessage = event.kind == SocketEvent::Kind::Message;
    // A rarity of 0 turns faults off and is tested first, so no draw is made then. Events other
    // than messages pass unaltered.
    if (!isMessage || network.rarity == 0 || !network.luck.OneIn(network.rarity)) return event;
    ++network.faultCount;
    if (network.mayGarble && network.luck.OneIn(2)) {
      event.data = network.garbleMessage(event.data);
    } else {
      // A new hold may lengthen the current one but not shorten it: held until 30, a delay of 5
      // drawn at 20 leaves 30.
      heldUntil = std::max(heldUntil, Clock::RealTime() + network.luck.Range(0.0f, kLongestDelay));
      Log::Debug("soak: the realtime stream is held up until {:.2f}", heldUntil);
    }
    return event;
  }

  FaultyNetwork& network;
  std::unique_ptr<MessageSocket> inner;
  std::deque<SocketEvent> held;
  double heldUntil = 0;
};

// Takes the place of the installed network, and the destructor puts the inner one back. The inner
// network therefore has to outlive this object.
FaultyNetwork::FaultyNetwork(LockstepNetwork& inner, uint64_t seed) : inner(inner), luck(seed) {
  nextCut = luck.Range(0.0f, kLongestBetweenCuts);
  Network::Install(this);
}

FaultyNetwork::~FaultyNetwork() { Network::Install(&inner); }

bool FaultyNetwork::IsIdle() const { return transfers.empty() && inner.IsIdle(); }

bool FaultyNetwork::holdsUp(Fault fault) {
  return fault == Fault::Delayed || fault == Fault::RequestLost || fault == Fault::AnswerLost;
}

// While a request is being held this is the present moment, and afterwards the moment at which the
// last one was released.
double FaultyNetwork::HeldUpUntil() const {
  const bool holding = std::ranges::any_of(transfers, [](const Transfer& transfer) { return holdsUp(transfer.fault); });
  return holding ? Clock::RealTime() : lastHeldUp;
}

FaultyNetwork::Fault FaultyNetwork::drawFault() {
  // Repeated entries are weights: a refusal or a delay comes up 2 times in 8, each other fault
  // once. When garbling is allowed, it takes half of the faults before this table is used.
  static constexpr Fault kFaults[] = {Fault::Refused, Fault::Refused, Fault::Unreachable, Fault::ServerError,
                                      Fault::Delayed, Fault::Delayed, Fault::RequestLost, Fault::AnswerLost};
  if (rarity == 0 || !luck.OneIn(rarity)) return Fault::None;
  ++faultCount;
  return mayGarble && luck.OneIn(2) ? Fault::Garbled : luck.Pick(kFaults);
}

void FaultyNetwork::Send(std::shared_ptr<WebRequest> request) {
  Transfer transfer{request, nullptr, drawFault(), Clock::RealTime()};
  // Only commands have an envelope for a refusal, so other requests get a server error instead.
  if (transfer.fault == Fault::Refused && !isCommand(*request)) transfer.fault = Fault::ServerError;
  const Fault fault = transfer.fault;
  if (fault != Fault::None) Log::Debug("soak: fault {} for {}", static_cast<int>(fault), request->Sent().url);
  if (fault == Fault::Delayed) transfer.due += luck.Range(0.0f, kLongestDelay);
  // A lost request or answer ends as a timeout, so it is held for as long as the request itself
  // allows.
  if (fault == Fault::RequestLost || fault == Fault::AnswerLost) transfer.due += request->Sent().timeoutSeconds;
  // A lost answer is forwarded all the same: the server carries the command out and the game does
  // not learn of it. A lost request never reaches the server.
  if (fault == Fault::None || fault == Fault::Delayed || fault == Fault::AnswerLost || fault == Fault::Garbled) {
    // The inner network finishes this copy, which leaves the game's own request open until Pump
    // decides its answer.
    transfer.forwarded = std::make_shared<WebRequest>(request->Sent());
    inner.Send(transfer.forwarded);
  }
  transfers.push_back(std::move(transfer));
}

std::unique_ptr<MessageSocket> FaultyNetwork::Connect(const SocketAddress& address) {
  return std::make_unique<Socket>(*this, inner.Connect(address));
}

void FaultyNetwork::Pump() {
  inner.Pump();
  transfers.remove_if([this](const Transfer& transfer) {
    // Both conditions must hold: with a delay of 5 seconds and an answer after 1, the request ends
    // at 5, and with an answer after 8, at 8.
    if (transfer.due > Clock::RealTime() || (transfer.forwarded && !transfer.forwarded->IsDone())) return false;
    transfer.request->Finish(responseTo(transfer));
    if (holdsUp(transfer.fault)) lastHeldUp = Clock::RealTime();
    return true;
  });
  if (rarity == 0 || Clock::RealTime() < nextCut) return;
  nextCut = Clock::RealTime() + luck.Range(0.0f, kLongestBetweenCuts);
  ++faultCount;
  Log::Debug("soak: the chat connection is cut");
  inner.Cut(kChatZone);
}

WebResponse FaultyNetwork::responseTo(const Transfer& transfer) {
  switch (transfer.fault) {
    case Fault::Refused:
      return inner.Refusal(transfer.request->Sent().url);
    case Fault::Unreachable:
      return WebResponse::Failed(WebError::kCannotConnect);
    case Fault::ServerError:
      return WebResponse::Answered(kBadGateway, "<html>Bad Gateway</html>");
    case Fault::RequestLost:
    case Fault::AnswerLost:
      return WebResponse::Failed(WebError::kTimeout);
    case Fault::Garbled:
      return WebResponse::Answered(kOk, garbleBody(transfer.forwarded->Text()));
    // Reached without a fault or after a delay. Both were forwarded, so there is an answer to pass
    // on.
    default:
      return responseOf(*transfer.forwarded);
  }
}

std::string FaultyNetwork::garbleBody(const std::string& body) {
  garbled = true;
  if (luck.OneIn(3)) return garbleBytes(body);
  try {
    // A body that does not start with a brace is taken as encrypted, and is encrypted again after
    // the change so that the fault reaches the game's parser. If it cannot be read, its bytes are
    // garbled instead.
    const bool isPlain = body.starts_with('{');
    const std::string text = garbleValue(JsonValue::Parse(isPlain ? body : EncryptExtension::Decrypt(body))).ToJson();
    return isPlain ? text : EncryptExtension::Encrypt(text);
  } catch (const std::runtime_error&) {
    return garbleBytes(body);
  }
}

std::string FaultyNetwork::garbleMessage(const std::string& bytes) {
  garbled = true;
  RealtimeMessage message = RealtimeMessage::Decode(bytes);
  message.params = garbleValue(message.params.ToDictionary()).AsMap().ToSFSObject();
  return message.Encode();
}

std::string FaultyNetwork::garbleBytes(std::string bytes) {
  // An empty body has no position to cut at or overwrite.
  if (bytes.empty()) return bytes;
  const int position = luck.Range(0, static_cast<int>(bytes.size()));
  if (luck.OneIn(2)) return bytes.substr(0, position);
  bytes[position] = static_cast<char>(luck.NextBits());
  return bytes;
}

/// Replaces or removes one value somewhere in it.
JsonValue FaultyNetwork::garbleValue(const JsonValue& value) {
  // One time in six the descent stops here and the whole value is replaced, so faults occur at
  // every depth. Simple values and empty containers are replaced in any case.
  const bool goesDeeper = !luck.OneIn(6);
  if (const JsonMap map = value.AsMap(); goesDeeper && !map.IsNullOrEmpty()) {
    // Prefers "data" five times in six, so that faults fall mainly on the contents and less on the
    // envelope around them.
    const std::string key = map.ContainsKey("data") && !luck.OneIn(6) ? "data" : luck.Pick(map.ListKey());
    const JsonValue member = garbleValue(map.Get(key));
    map.Set(key, member);
    // Half of the null results become a missing key, since a reader may treat the two differently.
    if (member.IsNull() && luck.OneIn(2)) map.Remove(key);
    return map;
  }
  if (const JsonList list = value.AsList(); goesDeeper && !list.IsNullOrEmpty()) {
    const int index = luck.Range(0, list.Count());
    list.Set(index, garbleValue(list[index]));
    return list;
  }
  const JsonValue oddValues[] = {nullptr, nullptr,   0,  -1,   INT32_MAX,      INT32_MIN,      INT64_MAX,
                                 1e30,    "{0} <b>", "", true, JsonMap::New(), JsonList::New()};
  return luck.Pick(oddValues);
}

}  // namespace vorn
