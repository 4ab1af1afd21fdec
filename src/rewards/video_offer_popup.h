#pragma once

#include <string>

#include "app/basic_module.h"
#include "boot/video_hooks.h"

namespace vorn {

class Button;

/// Base of the popups that offer a larger reward for a video. It grants nothing itself: it runs one of its caller's two
/// actions, or neither when it is closed.
class VideoOfferPopup : public BasicModule {
 protected:
  VideoOfferPopup(VideoScreen screen, const char* placement) : screen(screen), placement(placement) {}

  void OnCreate() override;
  void showOffer(int order, Action<> onDeclined, Action<> onWatched);

 private:
  void onClickWatchAds();
  void onClickNoAds();
  void onClickClose();
  void onGetReward(const std::string& reward, const std::string& place);
  void onCloseVideos();
  void OnClose();
  void resetAll();

  Ref<Button> btnNoAds, btnWatchAds;
  Ref<Canvas> canvas;
  FIELDS(btnNoAds, btnWatchAds, canvas)
  OPERATIONS(onClickClose)

  VideoScreen screen;
  const char* placement;
  Action<> actionWatchAds, actionNoAds;
  bool haveReward = false;
};

}  // namespace vorn
