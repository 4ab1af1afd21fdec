#pragma once

#include <string>
#include <vector>

#include "core/ask_when_due.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class EventBannerItem;
struct PointerEvent;
class FadeGroup;
class Swipe;
class Text;
class TimerController;

/// The home screen's carousel of offers, with one claim button for the banner in view.
class EventBannerManager : public Component, public InertTaps {
 public:
  /// The claim action of the banner in view.
  static inline Action<> actionClickClaim;
  static void DisposeEvent() { actionClickClaim.Clear(); }
  /// The scale at which that many dots fit their row.
  static float getScaleTabValue(int count);

  /// Fetches the offers and rebuilds every banner.
  void callGetInfoEventBanner();
  void RecallInfoEventBanner() { callGetInfoEventBanner(); }
  /// The claim button takes no press so soon after the carousel turned by itself.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  /// Whether the claim button takes a press now: not so soon after the carousel turned by itself, when it was aimed at
  /// the banner before, and spending on the new one would surprise the player.
  bool takesClaim() const;
  void OnCreate() override;
  void initEventBannerComplete(const std::string& result);
  void checkFristImageLoadComplete();
  void setDataClaimButton(int index);
  void showClaimButton() { setDataClaimButton(numberDot); }
  /// Fills in its price; empty when the button stays blank.
  Ref<Node> faceFor(const EventBannerItem& banner);
  void showRefreshTime(int seconds);
  void onPressClaim(const PointerEvent& event);
  void onClickClaim();

  Ref<Node> transEventBanner, transEventBannerContainer, transDotBannerContainer, transDotScale;
  Ref<FadeGroup> cgEventBanner;
  Ref<EventBannerItem> prefabEventBannerItem;
  Ref<Button> prefabDot, btnClaim;
  Ref<Swipe> swipe;
  /// For a claim or a purchase, and for opening a screen.
  std::vector<Sprite> imgBtnClaim;
  Ref<Node> goClaimByGem, goClaimByGold, goClaimByOpen, goClaimByPackage, goClaimByAds, goClaimByFree, goClaim,
      goClaimed;
  Ref<Text> txtGem, txtGold, txtPrice, txtTimeDesc, txtTimerRefresh;
  FIELDS(transEventBanner, transEventBannerContainer, transDotBannerContainer, transDotScale, cgEventBanner,
         prefabEventBannerItem, prefabDot, btnClaim, swipe, imgBtnClaim, goClaimByGem, goClaimByGold, goClaimByOpen,
         goClaimByPackage, goClaimByAds, goClaimByFree, goClaim, goClaimed, txtGem, txtGold, txtPrice, txtTimeDesc,
         txtTimerRefresh)
  OPERATIONS(onClickClaim)

  std::vector<Ref<EventBannerItem>> eventBannerItemList;
  AskWhenDue refreshesWhenDue;
  bool asking = false;
  /// The banner in view when the claim button went down, which its click claims; empty when the press came too soon
  /// after a turn.
  Ref<EventBannerItem> pressedBanner;
  Ref<TimerController> timerController;
  int numberDot = 0;
};

}  // namespace vorn
