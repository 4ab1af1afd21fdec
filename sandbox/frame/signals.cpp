#include "sandbox/frame/signals.h"

#include "sandbox/frame/registry.h"

namespace vorn::sandbox {
namespace {

int mutes = 0;

}  // namespace

void Raise(const Account& account, const Signal& signal) {
  if (mutes > 0) return;
  for (const Listener& listener : Registered<Listener>()) {
    if (listener.name == signal.name) listener.hear(account, signal);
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

JsonMap WithAdditions(const std::string& topic, const Account& account, const JsonMap& data) {
  for (const Addition& addition : Registered<Addition>()) {
    if (addition.topic == topic) addition.add(account, data);
  }
  return data;
}

}  // namespace vorn::sandbox
