#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Text;

/// The cash shop's notice that the first-purchase bonuses come back for a while.
class CashShopResetBonusController : public Component {
 private:
  void OnFirstFrame() override;

  Ref<Text> txtTimeEvent, txtContent;
  FIELDS(txtTimeEvent, txtContent)
};

}  // namespace vorn
