#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "boot/video_hooks.h"
#include "core/whole_numbers.h"
#include "ui/popups/quantity_popup.h"

namespace vorn {

/// What a question of a quantity asks: what is taken, what it costs, and the stock and the limit that bound it.
struct ParamAlertBuy {
  std::string Title;
  /// Gets the chosen quantity.
  Action<int> Callback;
  /// "OK" when empty.
  std::string TitleConfirm;
  /// The cost line shows the quantity over the maximum, in place of the total over the unit cost.
  bool OpenMode = false;
  bool VisibleBtnWatchAds = false;
  // What is bought and what it is paid with, as gift kinds and their data.
  std::string ItemType;
  JsonMap idItem;
  std::string CostType;
  JsonMap idCostItem;
  /// The player's stock of the cost; negative for unlimited.
  ClampedLong QuantityAvailable{-1};
  /// Of one unit.
  ClampedInt Cost;
  std::string Content;
  /// An overall limit, or 0 for none, and how much of it is used up.
  ClampedInt MaxValue;
  ClampedInt CurrentValue;
  /// What is left of the limit, never below none, whatever the counts.
  ClampedInt Room() const { return std::max(ClampedInt(), MaxValue - CurrentValue); }
  /// The most that can be chosen: what the stock pays for at the unit cost, within the room that the limit leaves.
  int LargestQuantity() const;
  int InitValue = 1;
  bool ActiveChangeValue = true;
  /// Runs after a rewarded video has paid out.
  Action<> CbAdsComplete;
};

/// Buys, opens or exchanges a quantity that the player can afford, and may offer a rewarded video in place of paying.
class PopupAlertBuy : public QuantityPopup {
 public:
  using ParamAlert = ParamAlertBuy;

  static inline auto& OnWatchComplete = VideoHooks::Rewarded(VideoScreen::AlertBuy);
  static inline auto& OnCloseVideoComplete = VideoHooks::Closed(VideoScreen::AlertBuy);
  /// Runs once, when the popup hides.
  static inline Action<> OnActionClose;
  /// Callers set it; the popup never runs it.
  static inline Action<> OnActionBuyComplete;

  void ShowPopup(const ParamAlert& options, int order);

 private:
  void OnCreate() override;
  std::string costLine() const override;
  Action<>& closeHook() const override { return OnActionClose; }

  void forgetVideo();
  void onClickWatchAds();
  void onGetReward(const std::string& reward, const std::string& placement);
  void onCloseVideos();

  Ref<Text> txtContent;
  Ref<Button> btnWatchAdS;
  FIELDS(txtContent, btnWatchAdS)

  Action<> actionWatchAds;
  ClampedInt cost;
  bool openMode = false;
  bool haveReward = false;
};

}  // namespace vorn
