#pragma once

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class SpriteRenderer;

/// Makes the first sprite at or below its node tappable. It reacts only while both flags are set.
class SpriteButton : public Component, public PointerHandler {
 public:
  Action<> HandleAction;
  bool AllowAction = false;
  bool AllowLogic = false;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnCreate() override;

 private:
  bool reacts() const { return AllowAction && AllowLogic; }

  Ref<SpriteRenderer> spriteRenderer;
  FIELDS(AllowAction, AllowLogic)
};

}  // namespace vorn
