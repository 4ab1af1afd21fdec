#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sandbox/launch/account_kind.h"

namespace vorn::sandbox {

class ParentLink;

/// A sandbox that runs as a child process, on free loopback ports, for as long as this object lives. It also ends when
/// this process dies in any other way.
class SandboxChild {
 public:
  struct Options {
    std::string dataFolder;
    AccountKind account = AccountKind::New;
    /// More of the sandbox's command line.
    std::vector<std::string> arguments = {};
  };

  /// Another sandbox keeps the data folder's accounts.
  struct InUse : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// Starts the sandbox program that lies beside this one, and waits until it listens. Throws InUse when another
  /// sandbox has the data folder, and std::runtime_error when it does not come up for another reason.
  explicit SandboxChild(const Options& options);
  /// Kills it: whatever it has confirmed is saved already.
  ~SandboxChild();

  /// The file to lay over config/client.json so that the client talks to this sandbox.
  const std::string& SettingsFile() const { return settingsFile_; }
  int HttpPort() const { return httpPort_; }
  int TcpPort() const { return tcpPort_; }
  const ParentLink& Link() const { return *link_; }
  int ProcessId() const { return process_; }

 private:
  void spawn(std::vector<std::string> arguments, int orders, int replies);
  void stop() const;

  std::unique_ptr<ParentLink> link_;
  int process_ = 0;
  std::string settingsFile_;
  int httpPort_ = 0;
  int tcpPort_ = 0;
};

}  // namespace vorn::sandbox
