/*
 * Turns a date and time into seconds since 1970 by eating the text from the front. The helpers
 * shorten the caller's view only when their piece matches, so each piece is read where the last
 * match ended. After a failed piece a later one may still match, so the result counts only when
 * all are there and nothing is left over.
 */
#include "sandbox/launch/start_time.h"

#include <chrono>

namespace vorn::sandbox {
namespace {

constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kBase = 10;

/// Reads exactly `digits` decimal digits at the front of the text, and moves past them.
std::optional<int> number(std::string_view& text, size_t digits) {
  // Without this, substr would cut itself to the shorter text and "7" could pass for two digits.
  if (text.size() < digits) return std::nullopt;
  int value = 0;
  for (const char digit : text.substr(0, digits)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * kBase + (digit - '0');
  }
  text.remove_prefix(digits);
  return value;
}

bool separator(std::string_view& text, char expected) {
  if (text.empty() || text.front() != expected) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<int64_t> ReadStartTime(std::string_view text) {
  constexpr size_t kYearDigits = 4;
  constexpr size_t kDigits = 2;
  const auto year = number(text, kYearDigits);
  const auto month = separator(text, '-') ? number(text, kDigits) : std::nullopt;
  const auto day = separator(text, '-') ? number(text, kDigits) : std::nullopt;
  const auto hour = separator(text, ' ') ? number(text, kDigits) : std::nullopt;
  const auto minute = separator(text, ':') ? number(text, kDigits) : std::nullopt;
  if (!year || !month || !day || !hour || !minute || !text.empty()) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // ok() refuses days that the month lacks, such as 2027-02-30; hour 24 and minute 60 are refused
  // here too.
  if (!date.ok() || *year < 1970 || *hour >= kHoursPerDay || *minute >= kMinutesPerHour) return std::nullopt;
  const int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
  // "1970-01-02 01:30" is day 1: (1 * 24 + 1) * 60 + 30 = 1530 minutes, which is 91800 seconds.
  return ((days * kHoursPerDay + *hour) * kMinutesPerHour + *minute) * kSecondsPerMinute;
}

std::string StartTimeProblem(const std::string& text) {
  if (ReadStartTime(text)) return {};
  return "give a date and time of the server's clock (UTC) as \"" + std::string(kStartTimeFormat) + "\", not \"" +
         text + '"';
}

}  // namespace vorn::sandbox
