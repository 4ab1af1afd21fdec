#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Text;
class UIFader;

/// The bubble that shows VIP points gained.
class VipPoint : public Component {
 public:
  /// Plays once, then destroys the bubble.
  void ShowPoint(int points);

 private:
  void floatAway();

  Ref<UIFader> effectFader;
  Ref<Text> txtVipPoint;
  FIELDS(effectFader, txtVipPoint)
};

}  // namespace vorn
