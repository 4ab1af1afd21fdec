#include "sandbox/server/test_control.h"

#include <utility>

#include "net/wire/realtime_wire.h"
#include "sandbox/feature.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/test_orders.h"
#include "sandbox/frame/zone.h"
#include "sandbox/launch/parent_link.h"
#include "sandbox/server/http_service.h"
#include "sandbox/server/protocol.h"

namespace vorn::sandbox {
namespace {

using Order = RealtimeObject;

std::map<int, PeerPtr> peers;
SocketEvents events;

JsonMap documentOf(const Order& order) {
  if (!order.ContainsKey("collection")) return FirstAccount().Document();
  return Document(order.GetString("collection"), order.GetString("id"));
}

/// The account that the order names, which a test reads and writes whole, with each part that lives apart where an
/// older store's account held it: its settings under "setting", as the start-up answer shows them, and its mailbox
/// under "features"/"inbox". None when the order names another collection's document.
std::optional<Account> accountOf(const Order& order) {
  if (!order.ContainsKey("collection")) return FirstAccount();
  if (order.GetString("collection") != "accounts") return std::nullopt;
  return Account::Find(order.GetString("id"));
}

JsonMap jsonOf(const Order& order) { return JsonValue::Parse(order.GetString("json")).AsMap(); }

void mergeLists(const JsonList& held, const JsonList& sent);

/// Merges what a test sends into what a document holds: a map key by key, and a list place by place, so that one
/// record of a list (the first guardian's level) changes and the others stay as they are.
void mergeInto(const JsonMap& held, const JsonMap& sent) {
  for (const auto& [key, value] : sent) {
    const JsonValue& kept = held.Get(key);
    if (value.IsMap() && kept.IsMap()) {
      mergeInto(kept.AsMap(), value.AsMap());
    } else if (value.IsList() && kept.IsList()) {
      mergeLists(kept.AsList(), value.AsList());
    } else {
      held.Set(key, value.Clone());
    }
  }
}

void mergeLists(const JsonList& held, const JsonList& sent) {
  std::vector<JsonValue>& items = held.Items();
  for (int place = 0; place < sent.Count(); ++place) {
    const JsonValue& value = sent[place];
    if (place >= static_cast<int>(items.size())) {
      held.Add(value.Clone());
    } else if (value.IsMap() && items[place].IsMap()) {
      mergeInto(items[place].AsMap(), value.AsMap());
    } else {
      items[place] = value.Clone();
    }
  }
}

RealtimeObject serveHttp(const Order& order) {
  const HttpAnswer answer = ServeHttp(
      {order.GetBool("post"), order.GetString("target"), order.GetString("body"), order.GetString("cookies")});
  return {{"status", answer.status}, {"body", answer.body}, {"set_cookie", answer.setCookie}};
}

void openSocket(int socket) {
  peers[socket] = std::make_shared<Peer>(
      Peer::Line{.send = [socket](std::string message, Sparing) { events.Add(socket, false, std::move(message)); },
                 .close = [socket] { events.Add(socket, true); }});
}

void changeStore(const std::string& op, const Order& order, const RealtimeObject& reply) {
  if (op == "read") {
    JsonMap document = documentOf(order);
    if (const std::optional<Account> account = accountOf(order); account && !document.IsNullOrEmpty()) {
      document = document.Clone();
      for (const PartApart& part : PartsApart()) {
        part.HolderIn(document, true).Set(part.steps.back(), Document(part.collection, account->Id()).Clone());
      }
    }
    reply.PutString("json", document.ToJson());
  } else if (op == "write") {
    const JsonMap document = documentOf(order);
    document.Clear();
    MergeMaps(document, jsonOf(order));
    if (const std::optional<Account> account = accountOf(order)) {
      for (const PartApart& part : PartsApart()) {
        const JsonMap holder = part.HolderIn(document, false);
        const JsonMap sent = holder ? holder.GetDictionary(part.steps.back()) : JsonMap();
        if (holder) holder.Remove(part.steps.back());
        const JsonMap kept = Document(part.collection, account->Id());
        kept.Clear();
        if (sent) MergeMaps(kept, sent);
      }
    }
  } else if (op == "merge") {
    // Into what the account holds already, for a test that needs one state of a feature and leaves the rest as it is.
    const JsonMap document = documentOf(order);
    const JsonMap sent = jsonOf(order);
    if (const std::optional<Account> account = accountOf(order)) {
      for (const PartApart& part : PartsApart()) {
        const JsonMap holder = part.HolderIn(sent, false);
        const JsonMap apart = holder ? holder.GetDictionary(part.steps.back()) : JsonMap();
        if (!apart) continue;
        holder.Remove(part.steps.back());
        mergeInto(Document(part.collection, account->Id()), apart);
      }
      // A period's record that names no period counts for the one that runs when it is next read, as a patch of one
      // does: kept under an earlier period's number, it would go nowhere.
      for (const auto& [feature, entry] : sent.GetDictionary("periods")) {
        const JsonMap kept = document.GetDictionary("periods").GetDictionary(feature);
        if (kept && entry.IsMap() && !entry.AsMap().ContainsKey("number")) kept.Remove("number");
      }
    }
    mergeInto(document, sent);
  } else if (op == "grant") {
    const MutedSignals muted;
    FirstAccount().Grant(jsonOf(order));
  } else if (op == "raise") {
    Raise(FirstAccount(), {order.GetString("name"), order.GetString("subject"), order.GetLong("amount").Value()});
  } else {
    for (const TestOrder& feature : Registered<TestOrder>()) {
      if (feature.op == op) return feature.carryOut(order, reply);
    }
    throw std::invalid_argument("unknown order " + op);
  }
}

RealtimeObject carryOut(const Order& order) {
  const std::string op = order.GetString("op");
  const int socket = order.GetInt("socket").Value();
  const RealtimeObject reply = RealtimeObject::New();
  if (op == "http") return serveHttp(order);
  if (op == "is_enciphered") return {{"yes", IsEnciphered(order.GetString("path"))}};
  if (op == "open") {
    openSocket(socket);
  } else if (op == "message") {
    const std::string* message = order.Get("message").GetIf<std::string>();
    peers.at(socket)->Receive(message ? std::string_view(*message) : std::string_view());
  } else if (op == "close") {
    if (const auto peer = peers.extract(socket)) peer.mapped()->End();
  } else if (op != "tick") {
    Transact([&] { changeStore(op, order, reply); });
  }
  return reply;
}

}  // namespace

Account FirstAccount() { return Account::Open(std::to_string(kFirstUserId), kDefaultServer); }

SocketEvents TakeSocketEvents() { return std::exchange(events, {}); }

std::string ObeyTest(std::string_view order) {
  std::optional<std::string_view> op, socket, message, time;
  bool others = false;
  for (const EntryBytes& entry : LocateEntries(order)) {
    if (entry.key == "op") {
      op = entry.value;
    } else if (entry.key == "socket") {
      socket = entry.value;
    } else if (entry.key == "message") {
      message = entry.value;
    } else if (entry.key == "time") {
      time = entry.value;
    } else {
      others = true;
    }
  }
  const RealtimeValue name = op && socket && message && !others ? DecodeValue(*op) : RealtimeValue();
  if (name.GetIf<std::string>() == nullptr || *name.GetIf<std::string>() != "message") {
    return EncodeObject(ObeyTest(DecodeObject(order)));
  }
  try {
    if (time) SetClock(DecodeValue(*time).ToDouble());
    RunDueTimers();
    const RealtimeValue bytes = DecodeValue(*message);
    const std::string* text = bytes.GetIf<std::string>();
    peers.at(DecodeValue(*socket).ToInt().Value())->Receive(text ? std::string_view(*text) : std::string_view());
    std::vector<std::string> faults = TakeFaults();
    if (faults.empty()) {
      // The reply to nearly every order, written once.
      static const std::string kNoFaults = EncodeObject(RealtimeObject::New().PutStringArray("faults", {}));
      return kNoFaults;
    }
    return EncodeObject(RealtimeObject::New().PutStringArray("faults", std::move(faults)));
  } catch (const std::exception& error) {
    return EncodeObject({{"error", error.what()}});
  }
}

RealtimeObject ObeyTest(const RealtimeObject& order) {
  try {
    if (order.ContainsKey("time")) SetClock(order.GetDouble("time"));
    RunDueTimers();
    const RealtimeObject reply = carryOut(order);
    return reply.PutStringArray("faults", TakeFaults());
  } catch (const std::exception& error) {
    return {{"error", error.what()}};
  }
}

}  // namespace vorn::sandbox
