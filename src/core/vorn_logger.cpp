/*
 * Writes the game's log lines and prepares text for them. VornLogger forwards to the engine's log
 * at a fixed level. MaskSecrets walks a text from colon to colon, judges the key before each one
 * and hides the value after a secret key. The remaining helpers build colour markup, time an
 * action, and describe an exception by its type and message.
 */
#include "core/vorn_logger.h"

#include <boost/core/demangle.hpp>
#include <chrono>
#include <cmath>

#include "core/utilities/text.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr std::string_view kMask = "***";

// Case is ignored, so "accessToken" and "UserPassword" both count. "pass" counts at the end of a
// key but not at its start, so "passenger" stays readable.
bool namesSecret(std::string_view key) {
  const std::string lower = Utf8::ToLower(key);
  return lower.find("token") != lower.npos || lower.find("password") != lower.npos || lower.ends_with("pass") ||
         lower == "pass_login";
}

/// The position of the quote that closes a string whose content starts at `start`, or the text's end.
size_t stringEnd(std::string_view text, size_t start) {
  // A backslash is skipped together with the character after it, so an escaped quote does not end
  // the string. A backslash as the very last byte would step past the end, which the minimum below
  // corrects.
  size_t position = start;
  while (position < text.size() && text[position] != '"') position += text[position] == '\\' ? 2 : 1;
  return std::min(position, text.size());
}

/// Moves the first `count` bytes, or as many as there are, from the text to the output.
void copyFront(std::string_view& text, size_t count, std::string& out) {
  // Callers rely on this limit: they may pass npos, or one more than the text's length, to copy
  // whatever is left.
  count = std::min(count, text.size());
  out += text.substr(0, count);
  text.remove_prefix(count);
}

/// Replaces the string or bare word at the front of the text.
void maskValue(std::string_view& text, std::string& out) {
  const bool quoted = text.starts_with('"');
  if (quoted) copyFront(text, 1, out);
  // A quoted value keeps its quotes around the mask, and one without a closing quote is hidden up
  // to the end of the text. A bare word ends at a comma, brace or bracket.
  text.remove_prefix(quoted ? stringEnd(text, 0) : std::min(text.find_first_of(",{}[]"), text.size()));
  out += kMask;
  if (quoted) copyFront(text, 1, out);
}

// Clamping keeps the result within 0 to 255, so it always fits the two hexadecimal digits LogColor
// gives it.
int toByte(float channel) { return static_cast<int>(std::nearbyint(Clamp01(channel) * 255)); }

}  // namespace

void VornLogger::Log(std::string_view text) { vorn::Log::Write(LogLevel::Info, text); }
void VornLogger::LogWarning(std::string_view text) { vorn::Log::Write(LogLevel::Warning, text); }
void VornLogger::LogError(std::string_view text) { vorn::Log::Write(LogLevel::Error, text); }

void LogExtension::PrintArrayString(const std::vector<std::string>& texts) {
  std::string line = "String: ";
  for (const std::string& text : texts) line += text + '\n';
  VornLogger::Log(line);
}

std::string LogExtension::MaskSecrets(std::string_view text) {
  // Keys are found by the colon after them, not by pairing quotes from the start: the text may be broken anywhere.
  std::string out;
  while (!text.empty()) {
    // One round handles the text up to the next colon. For {"token":"abc","id":5} the first round
    // copies {"token": and writes "***" in place of "abc"; the second finds the key id and copies
    // on. Without a further colon the rest is copied unchanged.
    const size_t colon = std::min(text.find(':'), text.size());
    std::string_view key = Utf8::Trim(text.substr(0, colon));
    // Backslashes are removed along with the quotes so that keys in JSON nested inside a string,
    // such as \"token\", are recognised too.
    key = key.substr(0, key.find_last_not_of("\"\\") + 1);
    // Without a quote, rfind gives npos and adding 1 wraps to 0, so a bare key is kept whole.
    key.remove_prefix(key.rfind('"') + 1);
    const bool isSecret = colon < text.size() && namesSecret(key);
    copyFront(text, colon + 1, out);
    // The value of an ordinary key is not skipped, so keys inside a nested object are examined in
    // their turn.
    if (!isSecret) continue;
    // White space is copied first because maskValue looks at the very first character to see
    // whether the value is quoted.
    copyFront(text, text.find_first_not_of(" \t\r\n"), out);
    maskValue(text, out);
  }
  return out;
}

std::string UtilitiesLog::LogColor(float red, float green, float blue, float alpha, std::string_view text) {
  // Channels 1, 0.5, 0 and 1 give "FF8000FF": 0.5 * 255 is 127.5, which rounds to 128, or 80 in
  // hexadecimal.
  return LogColor(fmt::format("{:02X}{:02X}{:02X}{:02X}", toByte(red), toByte(green), toByte(blue), toByte(alpha)),
                  text);
}

std::string UtilitiesLog::LogColor(std::string_view digits, std::string_view text) {
  return fmt::format("<color=#{}>{}</color>", digits, text);
}

std::string UtilitiesLog::ToColor(std::string_view text, float red, float green, float blue, float alpha) {
  return LogColor(red, green, blue, alpha, text);
}

void PerfomanceHelper::CheckPerformance(std::string_view name, const std::function<void()>& action,
                                        std::string_view label, float threshold) {
  // The steady clock does not jump when the system time is changed. If the action throws, the
  // exception passes through and no time is reported.
  const auto start = std::chrono::steady_clock::now();
  action();
  const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
  if (seconds > threshold) Log::Warning("[ {} {}] Time Run: {}", name, label, seconds);
}

void PerfomanceHelper::CheckPerformance(std::string_view name, const std::function<void(const std::string&)>& action,
                                        const std::string& argument, float threshold) {
  // Capturing by reference is enough, because the action runs before the other overload returns.
  CheckPerformance(
      name, [&] { action(argument); }, "", threshold);
}

std::string GameExtension::ExceptionToLog(const std::exception& error) {
  return fmt::format(" Message: {} Stacktrace: {} ", error.what(), TraceOf(error));
}

std::string GameExtension::TraceOf(const std::exception& error) {
  // typeid on a reference to a polymorphic class gives the dynamic type, so a std::runtime_error
  // caught as std::exception is still reported as std::runtime_error.
  return boost::core::demangle(typeid(error).name()) + ": " + error.what();
}

}  // namespace vorn
