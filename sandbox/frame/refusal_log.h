#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::sandbox {

/// The refusals of what callers send, counted against each caller and written to the log in a measure that no flood
/// of them can pass: a caller's first few of a minute line by line, and the rest as one summary for the minute of all
/// the callers, "refused in the last minute: 61379 from 127.0.0.1, ...". A caller is the account that it has shown,
/// a session's or a realtime login's, or else the address that it calls from, or none when that is not known.
class RefusalLog {
 public:
  using Clock = std::chrono::steady_clock;

  /// The lines written in full for one caller in a minute, and for all the callers together.
  static constexpr int kLinesOfACaller = 5;
  static constexpr int kLinesOfAMinute = 100;
  /// The callers that a summary names, those refused most first; the others it counts together.
  static constexpr size_t kCallersNamed = 10;
  /// The callers counted apart in a minute; past them, a caller is counted among the others.
  static constexpr size_t kMostCallersCounted = 4096;
  static constexpr Clock::duration kMinute = std::chrono::minutes(1);
  /// What a summary names a caller whose address is not known.
  static inline const std::string kUnknownCaller = "no address";

  explicit RefusalLog(std::function<Clock::time_point()> now = Clock::now,
                      std::function<void(std::string_view)> write = {});

  void Note(const std::string& caller, std::string_view line);
  /// Writes the summary of the minute once the minute has ended.
  void Summarise();
  /// Writes the summary of what has been left out so far, whether or not the minute has ended, as the sandbox stops.
  void Flush();

 private:
  void write(std::string_view line) const;
  void endMinute();

  const std::function<Clock::time_point()> now_;
  const std::function<void(std::string_view)> write_;
  /// When the minute that is counted began; none has while nothing is counted.
  std::optional<Clock::time_point> minuteBegan_;
  /// The refusals of each caller in the minute, whether written or left out.
  std::map<std::string, int64_t, std::less<>> counts_;
  /// Of the callers past kMostCallersCounted.
  int64_t othersCount_ = 0;
  int linesWritten_ = 0;
  /// Whether any refusal of the minute was left out of the log, which the summary then tells.
  bool leftOut_ = false;
};

/// The sandbox's one log of refusals.
RefusalLog& Refusals();
/// Notes a refusal in it.
inline void LogRefusal(const std::string& caller, std::string_view line) { Refusals().Note(caller, line); }
/// Logs why the named request of a caller was given up: a refusal counted against the caller, and anything else as the
/// sandbox's own fault (`LogFailure`), in full.
void LogRefused(const std::string& caller, const std::string& name, const std::exception& error);

}  // namespace vorn::sandbox
