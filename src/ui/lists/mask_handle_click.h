#pragma once

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

/// Hides its node when it is clicked. Presses stop here.
class MaskHandleClick : public Component, public PointerHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace vorn
