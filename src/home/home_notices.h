#pragma once

namespace vorn {

/// What the rest of the client asks of the home screen. Nothing happens while it does not exist.
struct HomeNotices {
  static void CheckQuestNotify();
  static void ShowLevelInHome();
};

}  // namespace vorn
