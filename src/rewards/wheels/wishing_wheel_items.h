#pragma once

#include <string>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Text;

/// One sector of a wishing wheel: a gift, perhaps multiplied, and perhaps locked once won.
class WishingWheelItem : public Component {
 public:
  /// From the sector's record, its chance among `totalRatio`.
  void Init(const JsonMap& dataItem, double totalRatio);
  /// Shows or hides the lock, leaving `IsLock` as it is.
  void setLock(bool lock);
  /// Locks the sector if it locks once won.
  void CheckLock();
  void ClearTransform();

  int Slot() const { return slot; }
  bool IsLock() const { return isLock; }
  bool CanLock() const { return canLock; }
  float Ratio() const { return ratio; }

 private:
  void OnCreate() override;

  Ref<Node> transContainer, transLock, transMultiplier;
  Ref<Text> txtMultiplierValue;
  FIELDS(transContainer, transLock, transMultiplier, txtMultiplierValue)

  int slot = 0;
  float ratio = 0;
  float valueMulti = 1;
  float giftScale = 1;
  bool canLock = false;
  bool isLock = false;
};

/// One gift revealed in the wishing wheels' panel. It only shows the gift, which the window's reveal has applied.
class WishingWheelGiftItem : public Component {
 public:
  void AddGift(const JsonMap& dataGift);

 private:
  void place(JsonMap dataGift);

  Ref<Node> transGiftContainer;
  FIELDS(transGiftContainer)
};

}  // namespace vorn
