#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::sandbox {

/// The most of a caller's text that a line quotes: a name, a zone or a path as a client sends them, whole.
inline constexpr size_t kMostQuotedBytes = 96;
/// The most that one line holds, whatever it quotes: far above the sandbox's own lines.
inline constexpr size_t kMostLineBytes = 4 << 10;

/// A text that came from outside, as a line quotes it: whole up to kMostQuotedBytes, and past that cut at a character's
/// edge, with its length told.
std::string Quoted(std::string_view text);
/// Writes a line, cut to kMostLineBytes, to the standard error stream. Control characters, which may come from a
/// client, are blanked.
void Log(std::string_view line);
/// Logs why the named work was given up. Anything but a Refusal is the sandbox's own fault, and fails a running test.
void LogFailure(const std::string& name, const std::exception& error);
/// Those faults since the last call.
std::vector<std::string> TakeFaults();

}  // namespace vorn::sandbox
