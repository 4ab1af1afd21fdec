#pragma once

#include <string_view>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

/// Keeps a wheel sector's whole gift inside `room`, the sector's own box upright along its radius. The holder, a column
/// of the gift's items (the kit's SectorGift), keeps `scale` while the gift fits there and is made smaller when not.
void FitSectorGift(const Ref<Node>& holder, Vec2 room, float scale);

/// One sector of a prize wheel: its gift, the slot number that the server names it by, and its chance among the
/// wheel's weights. The sector's node is the room that its gift has.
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
  Ref<Node> transContainer;
  FIELDS(transContainer)

  float holderScale = 1;
  int slot = 0;
  float ratio = 0;
};

}  // namespace vorn
