#pragma once

#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"
#include "ui/wheels/wheel_gift_cell.h"
#include "ui/wheels/wheel_sector.h"

namespace vorn {

class SpriteSheetHelper;
class UIFader;

/// One sector of the fame wheel, named by its "index".
class FameWheelItem : public WheelSector {
 public:
  void Init(const JsonMap& record, double totalWeight) { WheelSector::Init(record, "index", totalWeight); }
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
