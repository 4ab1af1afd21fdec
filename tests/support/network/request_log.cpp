/*
 * Keeps what was sent in order of arrival and answers by filtering on the name. Count and Last
 * both go through All, so they agree on what matches.
 */
#include "tests/support/network/request_log.h"

#include <gtest/gtest.h>

#include "engine/scene/clock.h"

namespace vorn {

int RequestLog::Count(const std::string& name) const { return static_cast<int>(All(name).size()); }

JsonMap RequestLog::Last(const std::string& name) const {
  const std::vector<Entry> sent = All(name);
  if (!sent.empty()) return sent.back().params;
  ADD_FAILURE() << name << " has not been sent";
  // The failure does not stop the test, so an absent map is given.
  return {};
}

std::vector<RequestLog::Entry> RequestLog::All(const std::string& name) const {
  std::vector<Entry> sent;
  std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(sent),
               [&](const Entry& entry) { return entry.name == name; });
  return sent;
}

void RequestLog::Add(Entry entry) {
  // Overwrites whatever time the caller had set.
  entry.time = Clock::RealTime();
  entries_.push_back(std::move(entry));
}

}  // namespace vorn
