#include "sandbox/server/turns.h"

#include <utility>

namespace vorn::sandbox {

void Turns::Queue(const std::string& caller, Step serve) {
  std::deque<Step>& queue = queues_[caller];
  if (queue.empty() && caller != lastServed_) round_.push_back(caller);
  queue.push_back(std::move(serve));
  ++waiting_;
}

bool Turns::ServeNext() {
  if (lastServed_) {
    const auto served = queues_.find(*lastServed_);
    if (served->second.empty()) {
      queues_.erase(served);
    } else {
      round_.push_back(std::move(*lastServed_));
    }
    lastServed_.reset();
  }
  if (round_.empty()) return false;
  lastServed_ = std::move(round_.front());
  round_.pop_front();
  std::deque<Step>& queue = queues_.at(*lastServed_);
  const Step serve = std::move(queue.front());
  queue.pop_front();
  --waiting_;
  serve();
  return true;
}

}  // namespace vorn::sandbox
