/*
 * Offers each line to the listener whatever its level, to the logger's sinks if it reaches the set
 * level, and to the feed if it comes from the main thread. `print` formats a line only when
 * `Wants` says that it is needed. All of them share one state, made on first use.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <thread>

#include "engine/base/log_feed.h"

namespace vorn {
namespace {

constexpr size_t kMaxFileBytes = 4 << 20;
constexpr const char* kPattern = "%T.%e %^%L%$ %v";

// Taken while statics are initialised, which is before `main` starts other threads.
const std::thread::id kMainThread = std::this_thread::get_id();

struct State {
  spdlog::logger logger{"vorn", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  LogLevel level = LogLevel::Info;
  std::function<void(LogLevel, std::string_view)> listener;
  Action<const LogMessage&> feed;

  State() {
    // The logger lets everything through, because `level` below does the filtering in `Write`.
    logger.set_level(spdlog::level::debug);
    logger.set_pattern(kPattern);
    // Warnings and errors are flushed at once; lesser lines may wait in a buffer.
    logger.flush_on(spdlog::level::warn);
  }
};

// Never freed, so that destructors of other statics can still log.
State& state() {
  static auto* instance = new State;
  return *instance;
}

}  // namespace

Action<const LogMessage&>& LogFeed::OnMessage() { return state().feed; }

void LogFeed::Write(const LogMessage& message) {
  // Indexed by `LogLevel`, so the order must follow that enum.
  static constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info,
                                                          spdlog::level::warn, spdlog::level::err, spdlog::level::off};
  if (state().listener) state().listener(message.level, message.text);
  if (message.level >= state().level) state().logger.log(kLevels[static_cast<int>(message.level)], message.text);
  // Firing the feed copies its list and changes counts that are not atomic, so lines from other
  // threads skip it.
  if (std::this_thread::get_id() == kMainThread) state().feed(message);
}

void Log::Write(LogLevel level, std::string_view line) { LogFeed::Write({level, line, false}); }

// Errors are always made, for whoever follows the log, even while none is written out.
bool Log::Wants(LogLevel level) { return level >= state().level || level >= LogLevel::Error || state().listener; }

void Log::SetLevel(LogLevel level) { state().level = level; }

void Log::AlsoWriteTo(std::string_view path) {
  try {
    // Opening the file may throw, and then logging goes on without it. The 1 keeps one older file
    // beside the current one, each of about 4 MiB.
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(std::string(path), kMaxFileBytes, 1);
    // The logger's own pattern was given only to the sinks it had at the time, so a new one needs
    // it too.
    sink->set_pattern(kPattern);
    state().logger.sinks().push_back(std::move(sink));
  } catch (const spdlog::spdlog_ex& error) {
    Warning("{}: cannot write the log there: {}", path, error.what());
  }
}

void Log::SetListener(std::function<void(LogLevel, std::string_view)> listener) {
  state().listener = std::move(listener);
}

void Log::print(LogLevel level, fmt::string_view format, fmt::format_args args) {
  if (Wants(level)) Write(level, fmt::vformat(format, args));
}

}  // namespace vorn
