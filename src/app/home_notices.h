#pragma once

#include <string>

#include "core/enums.h"

namespace vorn {

/// What the rest of the client asks of the home screen. Nothing happens while it does not exist. Defined in home/.
struct HomeNotices {
  static void CheckQuestNotify();
  static void ShowLevelInHome();
  static void CheckBagItemNotify(bool show);
  static void CheckGuardianNotify(bool show);
  /// Has the top bar show the player's current stock of that counter.
  static void RefreshCounter(Enums::InfoUserView counter);
  /// Switches a red dot. With `cache` the state is also kept for the next home screen.
  static void DispatchNotify(Enums::RedDotNotify kind, bool isShow, bool cache);
  static void CheckQuestNotifyTutorial(bool isShow);
  static void CheckAchievementNotify();
  static void ShopIconVipInHome();
  /// Also widens the bar that it stands on.
  static void ShowNewbieMissionButton();
  /// Also refreshes the button for the next event.
  static void ShowPrizeRushButton(const std::string& iconKey);
  static void HidePrizeRushButton();
  /// Puts the prize-rush button on a new town as the last one had it, if it showed there.
  static void ShowPrizeRushButtonAgain();
};

}  // namespace vorn
