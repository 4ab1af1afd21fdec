/*
 * Counts refusals by caller over a minute, writes the first of them in full and sums up the minute
 * if any were left out. No timer runs here: the minute opens at the first refusal noted, and
 * closes when a later Note or Summarise finds it over, or at Flush. LogRefused sends only a
 * Refusal this way.
 */
#include "sandbox/frame/refusal_log.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "sandbox/frame/log.h"
#include "sandbox/frame/refusal.h"

namespace vorn::sandbox {

RefusalLog::RefusalLog(std::function<Clock::time_point()> now, std::function<void(std::string_view)> write)
    : now_(std::move(now)), write_(std::move(write)) {}

void RefusalLog::write(std::string_view line) const {
  if (write_) return write_(line);
  Log(line);
}

void RefusalLog::Note(const std::string& named, std::string_view line) {
  const std::string& caller = named.empty() ? kUnknownCaller : named;
  // A minute that is over is closed first, or this refusal would be counted into it.
  Summarise();
  if (!minuteBegan_) minuteBegan_ = now_();
  auto counted = counts_.find(caller);
  // Once the map is full, a new caller gets no entry: its refusals only raise othersCount_, and
  // its lines are never written in full.
  if (counted == counts_.end() && counts_.size() < kMostCallersCounted) counted = counts_.emplace(caller, 0).first;
  const int64_t ofCaller = counted == counts_.end() ? ++othersCount_ : ++counted->second;
  if (counted != counts_.end() && ofCaller <= kLinesOfACaller && linesWritten_ < kLinesOfAMinute) {
    ++linesWritten_;
    return write(line);
  }
  leftOut_ = true;
}

void RefusalLog::Summarise() {
  if (minuteBegan_ && now_() - *minuteBegan_ >= kMinute) endMinute();
}

void RefusalLog::Flush() {
  if (minuteBegan_) endMinute();
}

void RefusalLog::endMinute() {
  if (leftOut_) {
    // The names are views of the keys in counts_, which must not be cleared until the line is
    // built.
    std::vector<std::pair<std::string_view, int64_t>> callers(counts_.begin(), counts_.end());
    // Stable, so that callers refused equally often stay in the map's order of names.
    std::ranges::stable_sort(callers, std::ranges::greater(), &std::pair<std::string_view, int64_t>::second);
    std::string line = "refused in the last minute:";
    int64_t others = othersCount_;
    for (size_t index = 0; index < callers.size(); ++index) {
      if (index >= kCallersNamed) {
        // Of 12 callers, the last two are not named, and their counts join the others.
        others += callers[index].second;
        continue;
      }
      line += fmt::format("{} {} from {}", index == 0 ? "" : ",", callers[index].second, Quoted(callers[index].first));
    }
    if (others > 0) line += fmt::format(", and {} from other callers", others);
    line += fmt::format(" ({} of them written above)", linesWritten_);
    write(line);
  }
  minuteBegan_.reset();
  counts_.clear();
  othersCount_ = 0;
  linesWritten_ = 0;
  leftOut_ = false;
}

void LogRefused(const std::string& caller, const std::string& name, const std::exception& error) {
  if (!dynamic_cast<const Refusal*>(&error)) return LogFailure(name, error);
  LogRefusal(caller, "refused " + name + ": " + error.what());
}

RefusalLog& Refusals() {
  static RefusalLog log;
  return log;
}

}  // namespace vorn::sandbox
