/*
 * Writes log lines to one stream, picked from the options at the first line, and keeps a list of
 * faults for a test to collect. LogFailure passes its text on to Log, so quiet silences the line
 * but not the recording of the fault.
 */
#include "sandbox/frame/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "sandbox/frame/options.h"
#include "sandbox/frame/refusal.h"

namespace vorn::sandbox {
namespace {

std::vector<std::string> faults;

/// Opened at the first line.
FILE* logStream() {
  static FILE* const stream = [] {
    if (options.logFile.empty()) return stderr;
    FILE* file = std::fopen(options.logFile.c_str(), "a");
    // Buffered by line, so that each line reaches the file as it ends and not when a buffer fills.
    if (file) std::setvbuf(file, nullptr, _IOLBF, 0);
    return file ? file : stderr;
  }();
  return stream;
}

/// The text, or as much of it as fits in `most` bytes without splitting a character.
std::string_view cut(std::string_view text, size_t most) {
  if (text.size() <= most) return text;
  size_t end = most;
  // In UTF-8 a byte of the form 10xxxxxx continues a character. If one fills bytes 3 to 5, a cut
  // at 4 steps back to 3 and leaves it out whole.
  const auto continues = [](char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; };
  while (end > 0 && continues(text[end])) --end;
  return text.substr(0, end);
}

}  // namespace

std::string Quoted(std::string_view text) {
  const std::string_view kept = cut(text, kMostQuotedBytes);
  if (kept.size() == text.size()) return std::string(text);
  return std::string(kept) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Log(std::string_view line) {
  if (options.quiet) return;
  std::string plain(cut(line, kMostLineBytes));
  const auto isControl = [](unsigned char letter) { return std::iscntrl(letter) != 0; };
  // A line feed would begin a second line in the log, and a null would end the %s below early.
  std::replace_if(plain.begin(), plain.end(), isControl, ' ');
  std::fprintf(logStream(), "[sandbox] %s\n", plain.c_str());
}

void LogFailure(const std::string& name, const std::exception& error) {
  if (dynamic_cast<const Refusal*>(&error)) return Log("refused " + name + ": " + error.what());
  const std::string line(cut(name + " failed: " + error.what(), kMostLineBytes));
  if (options.testControl) faults.push_back(line);
  Log(line);
}

std::vector<std::string> TakeFaults() { return std::exchange(faults, {}); }

}  // namespace vorn::sandbox
