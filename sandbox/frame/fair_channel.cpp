#include "sandbox/frame/fair_channel.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "sandbox/frame/store.h"

namespace vorn::sandbox {
namespace {

/// A sender's count of asks that has fallen below this is forgotten: it has asked nothing for some half-lives.
constexpr double kForgottenAsks = 1.0 / 16;

/// Senders whose counts of asks lie within the same power of two ask alike, and take turns: a count reckoned to the
/// moment rises by one at each ask, so that of senders who ask equally often the one whose asks fall just before the
/// room would otherwise lose each time. A sender at the game's pace of chat lines counts 2.4 to 3.4, one at a line each
/// two seconds 14 to 15.
int likeness(double asks) { return asks < 1 ? -1 : static_cast<int>(std::floor(std::log2(asks))); }

std::vector<FairChannel*>& channels() {
  static std::vector<FairChannel*> all;
  return all;
}

}  // namespace

FairChannel::FairChannel(Bounds bounds) : bounds_(bounds) { channels().push_back(this); }

FairChannel::~FairChannel() { std::erase(channels(), this); }

bool FairChannel::takeRoom(Clock::time_point now) {
  const Clock::time_point full = std::max(fullAgainAt_, now) + bounds_.every;
  if (full - now > bounds_.atOnce * bounds_.every) return false;
  fullAgainAt_ = full;
  return true;
}

double FairChannel::asksOf(const std::string& sender, Clock::time_point now) const {
  const auto known = asks_.find(sender);
  if (known == asks_.end()) return 0;
  const double halfLives = std::chrono::duration<double>(now - known->second.at) / kAskHalfLife;
  return known->second.count * std::exp2(-halfLives);
}

void FairChannel::Offer(const std::string& sender, Line line, Clock::time_point now) {
  Asks& known = asks_[sender];
  known.count = asksOf(sender, now) + 1;
  known.at = now;
  if (waiting_.contains(sender)) return line.holdBack();
  if (waiting_.empty() && takeRoom(now)) {
    known.heardAt = now;
    return line.pass();
  }
  waiting_.emplace(sender, Waiting{.line = std::move(line), .order = offers_++});
}

std::vector<std::function<void()>> FairChannel::Due(Clock::time_point now) {
  std::vector<std::function<void()>> due;
  while (!waiting_.empty() && takeRoom(now)) {
    // Of the senders who have asked least, the one heard longest ago, and then the line that has waited longest.
    const auto standing = [&](const auto& line) {
      return std::tuple(likeness(asksOf(line.first, now)), asks_.at(line.first).heardAt, line.second.order);
    };
    const auto first = std::ranges::min_element(
        waiting_, [&](const auto& one, const auto& other) { return standing(one) < standing(other); });
    asks_.at(first->first).heardAt = now;
    due.push_back(std::move(first->second.line.pass));
    waiting_.erase(first);
    for (auto line = waiting_.begin(); line != waiting_.end();) {
      if (++line->second.turnsPassedOver < kTurnsALineWaits) {
        ++line;
        continue;
      }
      due.push_back(std::move(line->second.line.holdBack));
      line = waiting_.erase(line);
    }
  }
  forgetQuietSenders(now);
  return due;
}

void FairChannel::forgetQuietSenders(Clock::time_point now) {
  std::erase_if(asks_, [&](const auto& sender) {
    return !waiting_.contains(sender.first) && asksOf(sender.first, now) < kForgottenAsks;
  });
}

void ServeFairChannels() {
  const FairChannel::Clock::time_point now = FairChannel::Clock::now();
  for (FairChannel* channel : channels()) {
    for (const std::function<void()>& decided : channel->Due(now)) TransactOrLog("a channel's waiting line", decided);
  }
}

}  // namespace vorn::sandbox
