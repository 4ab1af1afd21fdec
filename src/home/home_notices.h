#pragma once

#include "core/enums.h"

namespace vorn {

/// What the rest of the client asks of the home screen. Nothing happens while it does not exist.
struct HomeNotices {
  static void CheckQuestNotify();
  static void ShowLevelInHome();
  static void CheckBagItemNotify(bool show);
  static void CheckGuardianNotify(bool show);
  static void DispatchNotify(Enums::RedDotNotify notify, bool show, bool cache);
  /// Has the top bar show the player's current stock of that counter.
  static void RefreshCounter(Enums::InfoUserView counter);
};

}  // namespace vorn
