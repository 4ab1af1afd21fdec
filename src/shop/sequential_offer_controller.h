#pragma once

#include <vector>

#include "shop/special_offer_controller.h"

namespace vorn {

/// A package of the sequential offer, which opens once those before it are done.
class SequentialOfferItem : public SpecialOfferItem {
 public:
  /// `lockIndex` counts the packages that open the next one; the row adds its own.
  void InitData(const JsonMap& package, int& lockIndex, bool isLock);
  void UpdateLock(int& lockIndex, bool locked);
  void EnableNextIcon(bool enable);
  void UpdateUIAfterReceiveGift() override;
  bool IsClaimed() const { return isClaimed; }

 private:
  bool isLocked() const override { return isLock; }
  void drawState(int& lockIndex, bool countsLockedFree);

  Ref<Node> transNext, transIconLock;
  FIELDS(transNext, transIconLock)

  bool isLock = false;
  bool isClaimed = false;
};

/// The offer whose packages open one after another, three of them on show at a time.
class SequentialOfferController : public SpecialOfferScreen {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// The offer has been filled with its data.
  static inline bool IsLoadComplete = false;
  static void DisposeEvent();

  SequentialOfferController();
  void Init(const std::string& data, bool isShow);
  void OnShow();

 private:
  void layOut(const JsonList& packages) override;
  void checkNotifyEvent() override;
  void afterReceive() override;
  void beforePaidReceive() override { isUpdateService = true; }
  void showItemEvent();
  void updateLockItem();

  std::vector<Ref<SequentialOfferItem>> TransPackageItems;
  FIELDS(TransPackageItems)

  int lockIndex = 0;
  bool isUpdateService = false;
};

}  // namespace vorn
