#pragma once

#include "engine/scene/component.h"

namespace vorn {

class FadeGroup;

/// Fades a group at an even pace. A fade starts only while the object is shown, and stops when it is hidden.
class UIFader : public Component {
 public:
  void FadeIn(float seconds) { FadeAlpha(1, seconds); }
  void FadeOut(float seconds) { FadeAlpha(0, seconds); }
  void FadeAlpha(float alpha, float seconds);
  /// At once, shown or not.
  void SetAlpha(float alpha);
  static Routine FadeCanvasGroup(Ref<FadeGroup> group, float start, float end, float seconds);

 private:
  Ref<FadeGroup> group();

  Ref<FadeGroup> uiElement;  // the group on the fader's own node, unless one is bound
  OPTIONAL_FIELDS(uiElement)
};

}  // namespace vorn
