#pragma once

#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"
#include "ui/wheels/wheel_gift_cell.h"

namespace vorn {

class SpriteSheetHelper;
class UIFader;

/// One sector of the fame wheel.
class FameWheelItem : public Component {
 public:
  /// Shows the sector's gift and keeps its chance among `totalWeight`.
  void Init(const JsonMap& record, double totalWeight);
  void Clear();
  int Slot() const { return slot; }
  float Ratio() const { return ratio; }

 private:
  Ref<Node> transContainer;
  FIELDS(transContainer)

  int slot = 0;
  float ratio = 0;
};

/// One gift of a row of the ten-spin panel.
class FameWheelGiftItem : public WheelGiftCell {};

/// One row of the ten-spin panel: the gifts of the small and the big wheel of one spin.
class FameWheelGroupItem : public Component {
 public:
  /// Shows the row, empty, with its sparkle running.
  void ShowRow();
  /// The small wheel's gift is the first, the big wheel's the second.
  void ShowGift(int which, const JsonMap& gift);

 private:
  void onSparkleEnd();

  std::vector<Ref<FameWheelGiftItem>> arrGiftItem;
  Ref<SpriteSheetHelper> sprtSheet;
  Ref<UIFader> uiIcon;
  FIELDS(arrGiftItem, sprtSheet, uiIcon)
};

}  // namespace vorn
