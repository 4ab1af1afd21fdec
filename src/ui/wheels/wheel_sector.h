#pragma once

#include <string_view>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

/// One sector of a prize wheel: its gift, the slot number that the server names it by, and its chance among the
/// wheel's weights. The sector's node is the room that its gift has, upright along the radius; a gift of several items
/// stands in a column there, and one that would not fit at the holder's scale is shown smaller.
class WheelSector : public Component {
 public:
  /// Shows the record's "gift" and keeps its slot, read under `slotKey`, and its "percent" among `totalWeight`.
  void Init(const JsonMap& record, std::string_view slotKey, double totalWeight);
  void Clear();
  int Slot() const { return slot; }
  float Ratio() const { return ratio; }

 protected:
  void OnCreate() override;

 private:
  void fitGift();

  Ref<Node> transContainer;
  FIELDS(transContainer)

  float holderScale = 1;
  int slot = 0;
  float ratio = 0;
};

}  // namespace vorn
