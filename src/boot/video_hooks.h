#pragma once

#include <array>
#include <string>

#include "engine/base/action.h"

namespace vorn {

/// The screens that offer rewarded videos, in the order in which they are told of one.
enum class VideoScreen {
  VideoAds,
  BuyGold,
  AdsExploreMultiply,
  AlertBuy,
  EventBanner,
  AdsX2Gift,
  EndGameResult,
  Count
};

/// How a screen hears of its rewarded video. It sets its actions before it asks for a video and clears them itself.
/// A screen gives them names of its own:
///
///     static inline auto& OnWatchComplete = VideoHooks::Rewarded(VideoScreen::BuyGold);
///     static inline auto& OnCloseVideoComplete = VideoHooks::Closed(VideoScreen::BuyGold);
class VideoHooks {
 public:
  /// Takes the reward's name and the placement.
  using Reward = Action<const std::string&, const std::string&>;

  static Reward& Rewarded(VideoScreen screen) { return rewarded[static_cast<int>(screen)]; }
  static Action<>& Closed(VideoScreen screen) { return closed[static_cast<int>(screen)]; }

 private:
  friend class AdsController;
  static inline std::array<Reward, static_cast<int>(VideoScreen::Count)> rewarded;
  static inline std::array<Action<>, static_cast<int>(VideoScreen::Count)> closed;
};

}  // namespace vorn
