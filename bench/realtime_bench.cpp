#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "bench/hosted_battle.h"
#include "bench/measuring.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

/// Processor seconds that a process has spent, from /proc.
double processorSeconds(int process) {
  std::ifstream stat(fmt::format("/proc/{}/stat", process));
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's parenthesised name, from the state on; user and system time are the 12th and 13th.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int index = 0; index < 13 && fields >> field; ++index) {
    if (index >= 11) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The peers wait for each answer and the sandbox for each message, so a battle costs the time of both; the machine
/// is shared, so that is counted in processor time rather than on the wall.
TEST(Bench, RealtimeBattles) {
  HostedArena arena;
  arena.Play();

  const int battles = Rounds(200) * 5;
  const auto start = std::chrono::steady_clock::now();
  const double startCpu = processorSeconds(getpid()) + processorSeconds(arena.sandbox.ProcessId());
  for (int battle = 0; battle < battles; ++battle) {
    arena.Play();
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const double cpu = processorSeconds(getpid()) + processorSeconds(arena.sandbox.ProcessId()) - startCpu;
  Report("realtime_battles_per_s", battles / cpu, "whole arena battles of two peers, in processor time");
  Explain(fmt::format("  {:.0f} a second on the wall of this shared machine\n", battles / spent.count()));

  ZoneLoad load(50);
  load.Round();
  const ZoneLoad::Figures figures = load.Round();
  Explain(fmt::format("  fifty players on the realtime zones: {:.0f} matches a second, the slowest reply {:.1f} ms\n",
                      figures.MatchesPerSecond(), figures.slowestReplyMs));
}

}  // namespace
}  // namespace vorn
