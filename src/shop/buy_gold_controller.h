#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "boot/video_hooks.h"
#include "core/json.h"

namespace vorn {

class Button;
class Text;

/// One pack of the buy-gold screen.
class BuyGoldItem : public Component {
 public:
  Action<int> OnClickBuy, OnClickAds;
  int id = 0;

  void InitData(const JsonMap& data);
  int GetCost() const { return cost.Value(); }
  int GetBought() const { return bought.Value(); }
  int ID() const { return id; }
  Ref<Button> ButtonFree() const { return btnFree; }

 private:
  void OnFirstFrame() override;
  void onBuy();
  void onFree();
  void onAds();

  Ref<Button> btnBuy, btnFree, btnAds;
  Ref<Text> txtCost, txtQuantity;
  Ref<Node> transTextClaimed, transGift;
  FIELDS(btnBuy, btnFree, btnAds, txtCost, txtQuantity, transTextClaimed, transGift)

  ClampedInt cost{};
  ClampedInt bought{};
  ClampedInt turnAds{};
};

/// The screen that sells three packs of gold for gems once a day; the free one comes again for each rewarded video.
class BuyGoldController : public BasicModule {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// Runs once, after a pack has been taken.
  static inline Action<> OnBuyGoldComplete;
  static inline auto& OnWatchComplete = VideoHooks::Rewarded(VideoScreen::BuyGold);
  static inline auto& OnCloseVideoComplete = VideoHooks::Closed(VideoScreen::BuyGold);
  static void DisposeEvent();

  void InitData(const std::string& data);
  void ShowShop();
  /// Where the tutorial points.
  Ref<Button> GetFreeButton() const;
  void CallCloseBuyGold();
  void OnCloseModule();
  void OnCloseModule_Editor();

 private:
  void OnCreate() override;
  void takeAnswer(const std::string& result);
  void fetch();
  void fireCompleteNextFrame();
  void showRefresh(int seconds);
  Routine resetTimer();
  Ref<BuyGoldItem> rowOf(int id) const;
  void onClickBuy(int id);
  void onClickAds(int id);
  void onVideoReward(const std::string& rewardName, const std::string& placementName);
  void onVideoClosed();
  void sendPurchase(bool allow);
  void onPurchaseAnswer(const std::string& result);

  std::vector<Ref<BuyGoldItem>> buyGoldItem;
  Ref<Text> txtRefresh;
  Ref<Button> btnClose;
  FIELDS(buyGoldItem, txtRefresh, btnClose)

  int timeReset = 0;
  int64_t timeNextReset = 0;
  int cacheLevel = 0;
  std::string cacheUserName;
  int curPackage = 0;
  int costBuy = 0;
  bool haveReward = false;
  bool allowATT = false;
  std::string strTimeReset;
  RoutineHandle timer;
};

}  // namespace vorn
