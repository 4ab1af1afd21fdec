#pragma once

namespace vorn {

class ScriptedPeer;

/// One whole battle of the live arena between two load-test players: the search, the start, and turns in which each
/// lets the host choose its swap, until the host ends it.
void PlayHostedBattle(ScriptedPeer& a, ScriptedPeer& b);

/// What the process has resident, from /proc.
double ResidentKilobytes(int process);

}  // namespace vorn
