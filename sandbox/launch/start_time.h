#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::sandbox {

/// How a moment of the sandbox's clock is written on a command line: "2027-01-02 20:00", in the server's time, which
/// is UTC.
inline constexpr const char* kStartTimeFormat = "YYYY-MM-DD HH:MM";

/// The moment in seconds since 1970; nothing when the text is not a real date and time in that form.
std::optional<int64_t> ReadStartTime(std::string_view text);
/// Empty when the text is a moment; otherwise what is wrong with it, for a command line's check.
std::string StartTimeProblem(const std::string& text);

}  // namespace vorn::sandbox
