#pragma once

namespace vorn {

/// What other screens ask of the player's own profile.
struct ProfileNotices {
  /// Opens its rename form; nothing happens while it is not shown.
  static void OnShowChangeName();
};

}  // namespace vorn
