#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace vorn {

class Animator;
class FadeGroup;

/// Fades a dialog in, and plays its opening animation if it has one, each time that it is shown.
class DialogAppear : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<FadeGroup> canvasGroup;
  Ref<Animator> spineUI;
  FIELDS(canvasGroup)
  OPTIONAL_FIELDS(spineUI)

  Tween fade;
};

}  // namespace vorn
