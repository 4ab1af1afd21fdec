#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Text;

/// Recolours the label of the toggle on its node.
class ColorTextToggle : public Component {
 public:
  Ref<Text> TextChange() const { return txtChange; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void apply(bool on);

  Ref<Text> txtChange;
  Ref<Node> effect;  // shown while it is on
  Color normalColor, selectColor;
  bool isChangeOutline = false;
  Color normalColorOutline, selectColorOutline;
  FIELDS(normalColor, selectColor, isChangeOutline, normalColorOutline, selectColorOutline)
  OPTIONAL_FIELDS(txtChange, effect)
};

}  // namespace vorn
