#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class LandWarController;

/// Tells the owner that the land on display is under attack: both teams, and what the attackers would take.
class LandWarPopupBeingAttacked : public Component {
 public:
  void OnShow(const JsonMap& teamAttack, const JsonMap& teamDefense, const JsonMap& dataGift);
  /// The gift stays laid out, for a later showing without one.
  void OnHide();

 private:
  Ref<Node> transAttacker, transDefender, transGift;
  /// The screen that lists the teams; the one above the popup unless the content names one.
  Ref<LandWarController> landwarController;
  FIELDS(transAttacker, transDefender, transGift)
  OPTIONAL_FIELDS(landwarController)
};

}  // namespace vorn
