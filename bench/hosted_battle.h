#pragma once

#include <memory>

#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {

/// One whole battle of the live arena between two load-test players: the search, the start, and turns in which each
/// lets the host choose its swap, until the host ends it.
void PlayHostedBattle(SandboxProcess& sandbox, ScriptedPeer& a, ScriptedPeer& b);

/// A load-test sandbox of its own, on a clock that only its battles move, with two players in the arena's zone.
class HostedArena {
 public:
  HostedArena();

  /// One whole battle between the two, a second of the clock after the last.
  void Play();

  SandboxProcess sandbox;

 private:
  double now = 1'900'000'000;
  std::unique_ptr<ScriptedPeer> a, b;
};

/// What the process has resident, from /proc.
double ResidentKilobytes(int process);

}  // namespace vorn
