#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "boot/video_hooks.h"
#include "core/ask_when_due.h"
#include "core/enums.h"
#include "core/json.h"
#include "ui/rewards/claims_by_tap.h"

namespace vorn {

class Button;
class EffectScaleClick;
class Image;
class Text;
class TimerController;

/// A milestone of the day's views, with a gift and perhaps VIP points.
class VideoAdsItem : public ClaimsByTap {
 public:
  /// The screen's choice of background: the kind, the image and the state.
  Action<const std::string&, const Ref<Image>&, Enums::StatusReceive> OnLoadBg;
  /// The screen's claim: the position and the views required.
  Action<int, int> OnActionClick;

  void InitData(const JsonMap& entry, ClampedInt viewsMade, int position, int viewsRequired);
  void MarkDone();
  void OnClickItem();
  /// Reached and not yet claimed.
  bool CanClaim() const;
  bool CanClaimByTap() const override { return CanClaim(); }
  Enums::StatusReceive Status() const { return status; }
  int KeyWin() const { return keyWin.Value(); }
  int VipPoint() const { return vipPoint.Value(); }

 private:
  void OnCreate() override;

  Ref<Image> imageBg;
  Ref<Node> goEffectUnlock, goLock, transformGift;
  Ref<Text> txtWin, txtVipPoint;
  FIELDS(imageBg, goEffectUnlock, goLock, transformGift, txtWin, txtVipPoint)

  ClampedInt keyWin{}, currentRequireWin{}, currentUserWin{}, index{}, vipPoint{};
  Enums::StatusReceive status = Enums::StatusReceive::None;
};

/// Rewarded videos for gifts, a few a day, and a track of milestones of the day's views.
class VideoAdsController : public BasicModule {
 public:
  /// Runs once after each fill.
  static inline Action<> OnComplete;
  /// The ad service's reports while a video is armed: its reward (reward name, placement), and its close.
  static inline auto& OnWatchComplete = VideoHooks::Rewarded(VideoScreen::VideoAds);
  static inline auto& OnCloseComplete = VideoHooks::Closed(VideoScreen::VideoAds);
  static void DisposeEvent();
  /// The tracking-consent state, for the buy-gold screen: always allowed.
  static bool GetStatusATT() { return true; }

  enum class StatusAllowATT { Not = 0, Retrict = 1, Deni = 2, Auth = 3 };

  void InitData(const JsonMap& data, const std::string& type);
  void HideLockAllowAds(int status);
  void OnClose_Editor() { onClose(); }
  const std::vector<Ref<VideoAdsItem>>& Milestones() const { return videoAdsItems; }
  const std::string& CurrentType() const { return currentType; }

 private:
  void OnCreate() override;
  void onWatchAds();
  void onGetReward(const std::string& reward, const std::string& placement);
  void onShowGift();
  Routine unmuteNextFrame();
  void onReceiveGiftComplete(const std::string& result);
  void handleGiftAnswer(std::string result);
  void onReceiveItem(int position, int viewsRequired);
  void onReceiveItemComplete(const std::string& result);
  void onLoadBgItem(const std::string& kind, const Ref<Image>& image, Enums::StatusReceive state);
  void reopen();
  /// What the end of a countdown of that wait does.
  Action<> reopenAfter(AskWhenDue& asks, int wait);
  void onClose();

  Ref<Button> btnWatch, btnCancel;
  Ref<EffectScaleClick> scaleClickButtonWatch;
  Ref<Text> txtTitle, txtInfo, txtProgress, txtTimeRefresh;
  Ref<Node> transformContainerGift, transformBottom, transformProcess, transformLockAllow;
  std::vector<Ref<VideoAdsItem>> videoAdsItems;
  Ref<Image> imageFillProgress;
  std::vector<Sprite> sprites;
  FIELDS(btnWatch, btnCancel, scaleClickButtonWatch, txtTitle, txtInfo, txtProgress, txtTimeRefresh,
         transformContainerGift, transformBottom, transformProcess, transformLockAllow, videoAdsItems,
         imageFillProgress, sprites)
  OPERATIONS(OnClose_Editor)

  Ref<TimerController> timerController, timerControllerReset;
  AskWhenDue asksForTurns, asksForBonus;
  std::string currentType, timeToRefresh, textAvailable;
  bool haveReward = false;
  bool reportView = false;
  int curreintIndexReceive = 0;
  bool currentAllowATT = true;
};

}  // namespace vorn
