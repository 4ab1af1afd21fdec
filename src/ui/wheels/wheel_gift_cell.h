#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class UIFader;

/// A cell in which a wheel's, a box's or a chest's gift comes up: it glows, grows and fades in. It only shows the
/// gift, which the screen has applied.
class WheelGiftCell : public Component {
 public:
  /// Shown, but empty and clear, before its gift comes.
  void Prepare();
  void AddGift(const JsonMap& gift);

 private:
  Ref<Node> transGiftContainer, transEff;
  Ref<UIFader> uiFader;
  FIELDS(transGiftContainer, transEff, uiFader)
};

}  // namespace vorn
