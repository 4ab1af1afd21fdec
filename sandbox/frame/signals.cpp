#include "sandbox/frame/signals.h"

#include <map>
#include <string>
#include <vector>

#include "sandbox/frame/clock.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

int mutes = 0;
HeldSignals* holding = nullptr;
/// How many signals each registered listener has heard, by its place in the registry.
std::vector<int64_t> heard;
/// How many signals of each name have been told, whether any listener hears them or not.
std::map<std::string, int64_t> told;

}  // namespace

void Raise(const Account& account, const Signal& signal) {
  if (mutes > 0) return;
  if (holding != nullptr) {
    holding->held_.Add(JsonMap{{"name", signal.name},
                               {"subject", signal.subject},
                               {"amount", signal.amount},
                               {"details", signal.details ? signal.details.Clone() : JsonMap::New()},
                               {"at", Now()}});
    return;
  }
  ++told[signal.name];
  const std::vector<Listener>& listeners = Registered<Listener>();
  heard.resize(listeners.size());
  for (size_t index = 0; index < listeners.size(); ++index) {
    if (listeners[index].name != signal.name) continue;
    ++heard[index];
    listeners[index].hear(account, signal);
  }
}

HeldSignals::HeldSignals() : outer_(holding) { holding = this; }
HeldSignals::~HeldSignals() { holding = outer_; }

void RaiseHeld(const Account& account, const JsonList& held) {
  for (const JsonMap& signal : held.Maps()) {
    // One that a record of an older store held counts now.
    const PeriodsOf periods(signal.ContainsKey("at") ? signal.GetLong("at").Value() : Now());
    Raise(account, {.name = signal.GetString("name"),
                    .subject = signal.GetString("subject"),
                    .amount = signal.GetLong("amount").Value(),
                    .details = signal.GetDictionary("details").Clone()});
  }
}

Listener::Listener(std::string name, std::function<void(const Account&, const Signal&)> hear)
    : name(std::move(name)), hear(std::move(hear)) {
  Registered<Listener>().push_back(*this);
}

MutedSignals::MutedSignals() { ++mutes; }
MutedSignals::~MutedSignals() { --mutes; }

Addition::Addition(std::string topic, std::function<void(const Account&, const JsonMap&)> add)
    : topic(std::move(topic)), add(std::move(add)) {
  Registered<Addition>().push_back(*this);
}

namespace {

/// Every registered listener, in the order of their declaring, with the name of the signals that it hears and how many
/// it has heard, for tests that walk every listener of a signal; and how many of each name have been told, for tests
/// that look for a signal that no listener hears yet.
const TestOrder kListeners{"listeners", [](const RealtimeObject&, const RealtimeObject& reply) {
                             const RealtimeArray listeners = RealtimeArray::New();
                             const std::vector<Listener>& registered = Registered<Listener>();
                             heard.resize(registered.size());
                             for (size_t index = 0; index < registered.size(); ++index) {
                               listeners.Add(RealtimeObject{{"name", registered[index].name}, {"heard", heard[index]}});
                             }
                             reply.PutArray("listeners", listeners);
                             const RealtimeArray names = RealtimeArray::New();
                             for (const auto& [name, count] : told) {
                               names.Add(RealtimeObject{{"name", name}, {"told", count}});
                             }
                             reply.PutArray("told", names);
                           }};

}  // namespace

JsonMap WithAdditions(const std::string& topic, const Account& account, const JsonMap& data) {
  for (const Addition& addition : Registered<Addition>()) {
    if (addition.topic == topic) addition.add(account, data);
  }
  return data;
}

}  // namespace vorn::sandbox
