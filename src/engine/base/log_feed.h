#pragma once

#include <string_view>

#include "engine/base/action.h"
#include "engine/base/log.h"

namespace vorn {

struct LogMessage {
  LogLevel level;
  std::string_view text;
  /// An error that nothing but the loop caught.
  bool uncaught;
};

/// Lets the game follow what the main thread writes to the log.
struct LogFeed {
  static Action<const LogMessage&>& OnMessage();
  /// What Log::Write and Faults::Report go through.
  static void Write(const LogMessage& message);
};

}  // namespace vorn
