#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// The game's lines in the engine's log.
struct VornLogger {
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
};

struct LogExtension {
  static void PrintArrayString(const std::vector<std::string>& texts);
  /// The text with the values of its token and password keys hidden. It need not be well-formed JSON.
  static std::string MaskSecrets(std::string_view text);
};

/// Rich-text colour markup, for log lines and shown texts alike. Channels run from 0 to 1.
struct UtilitiesLog {
  static std::string LogColor(float red, float green, float blue, float alpha, std::string_view text);
  /// `digits` is a hexadecimal colour without its "#".
  static std::string LogColor(std::string_view digits, std::string_view text);
  static std::string ToColor(std::string_view text, float red, float green, float blue, float alpha);
};

/// Runs an action and warns when it took more real seconds than the threshold.
struct PerfomanceHelper {
  static void CheckPerformance(std::string_view name, const std::function<void()>& action, std::string_view label,
                               float threshold);
  static void CheckPerformance(std::string_view name, const std::function<void(const std::string&)>& action,
                               const std::string& argument, float threshold);
};

namespace GameExtension {
std::string ExceptionToLog(const std::exception& error);
/// What stands for a stack trace in a log line: the error's type and message.
std::string TraceOf(const std::exception& error);
}  // namespace GameExtension

}  // namespace vorn
