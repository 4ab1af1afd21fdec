#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace vorn {

enum class LogLevel { Debug, Info, Warning, Error, Off };

/// The program's log. Lines go to standard error, and to a file once one is named.
class Log {
 public:
  template <class... Args>
  static void Debug(fmt::format_string<Args...> format, Args&&... args) {
    print(LogLevel::Debug, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    print(LogLevel::Info, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    print(LogLevel::Warning, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    print(LogLevel::Error, format, fmt::make_format_args(args...));
  }

  static void Write(LogLevel level, std::string_view line);

  /// Whether a line of this level would be seen; for lines that are costly to build.
  static bool Wants(LogLevel level);
  /// Lines below `level` are not written out; errors still reach the listener and the feed.
  static void SetLevel(LogLevel level);
  static void AlsoWriteTo(std::string_view path);
  /// Lets a test see every line, whatever the level. An empty function stops that.
  static void SetListener(std::function<void(LogLevel, std::string_view)> listener);

 private:
  static void print(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace vorn
