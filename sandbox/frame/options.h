#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sandbox/launch/account_kind.h"

namespace vorn::sandbox {

inline constexpr const char* kLoopback = "127.0.0.1";

/// How this run of the sandbox was started.
struct Options {
  /// Where the accounts are kept.
  std::string dataFolder;
  /// Where the tables, start-up files, texts and assets are read from.
  std::string contentFolder;
  /// The client's own content, whose remote configuration says what the client offers its players.
  std::string clientContentFolder;
  /// How new accounts start.
  AccountKind account = AccountKind::New;
  /// Serves the API, the content host and WebSockets. Both ports are 0, for any free one, until they are open.
  int httpPort = 0;
  int tcpPort = 0;
  std::optional<uint64_t> seed;
  /// The arena's load-test commands are served, to guests whose names have the load-test prefix.
  bool loadTest = false;
  /// Every account gets the offers that the home screen opens by itself and the events with an icon in its row. Tests
  /// keep them to the accounts that ask for them (`OfferRuns`), so that they do not get in the way.
  bool offersForAll = true;
  /// Writes no log lines.
  bool quiet = false;
  /// Where the log lines go, appended; the standard error stream when empty.
  std::string logFile;
  /// The parent may carry requests, drive the clock and change accounts.
  bool testControl = false;
};

inline Options options;

}  // namespace vorn::sandbox
