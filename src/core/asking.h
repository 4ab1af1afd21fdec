#pragma once

#include <cstdint>

namespace vorn {

/// When something was asked for, told by the count of battles launched then. A battle launched since has the window:
/// a screen, a popup or the waiting overlay that this asking raises would cover it and take its taps, so it raises
/// nothing.
struct Asking {
  int64_t battles = 0;

  /// That of the request whose answer is being handled, if any, and otherwise the present.
  static Asking Now();
  /// The present, whatever answer is being handled: that of a battle's own steps, or of the town as it loads.
  static Asking Present();
  bool BattleCameSince() const;
};

}  // namespace vorn
