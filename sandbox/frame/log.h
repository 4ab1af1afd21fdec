#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::sandbox {

/// Writes a line to the standard error stream. Control characters, which may come from a client, are blanked.
void Log(std::string_view line);
/// Logs why the named work was given up. Anything but a Refusal is the sandbox's own fault, and fails a running test.
void LogFailure(const std::string& name, const std::exception& error);
/// Those faults since the last call.
std::vector<std::string> TakeFaults();

}  // namespace vorn::sandbox
