#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// What `scripts/soak` asks of one process, and what it hears back. Without it the tests play a short fixed slice.
struct SoakRun {
  /// VORN_SEED, or else 1 to `sliceRuns`.
  static std::vector<uint64_t> Seeds(int sliceRuns);
  /// VORN_COUNT, the battles, inputs or kills of one run, or else `sliceCount`.
  static int Count(int sliceCount);
  /// Adds to a figure of build/soak.json.
  static void Report(std::string_view figure, int count);
  /// Names the screens that the run reached, and every screen that a player can open, for the list of those that no
  /// run reached.
  static void ReportScreens(const std::set<std::string>& reached);
};

}  // namespace vorn
