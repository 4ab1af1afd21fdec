#pragma once

#include <string>

#include "core/realtime_object.h"

namespace vorn {

class SandboxProcess;

/// A second player's realtime connection to one zone, opened through the sandbox's test control, for what another
/// client would send. What the sandbox sends back to it is dropped.
class SandboxPeer {
 public:
  /// Logs in under the account's id: its user id, "_" and its server id.
  SandboxPeer(SandboxProcess& sandbox, const std::string& zone, const std::string& accountId);
  ~SandboxPeer();
  SandboxPeer(const SandboxPeer&) = delete;
  SandboxPeer& operator=(const SandboxPeer&) = delete;

  void Send(const std::string& command, const RealtimeObject& params);

 private:
  SandboxProcess& sandbox_;
  int socket_;
};

}  // namespace vorn
