#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class Button;
class EffectScaleClick;
class ItemView;
class Text;

/// A counter that a screen adds to the top bar for an item of its own.
class InfoUserItem : public Component {
 public:
  /// Without a "+" action there is no "+".
  void Init(const std::string& itemKey, int value, Action<> actionItem, Action<> actionPlus);
  void UpdateValue(int value);

 private:
  Ref<ItemView> imgIcon;
  Ref<Text> txtQuantity;
  Ref<Button> btnPlus;
  Ref<EffectScaleClick> btnItem;
  FIELDS(imgIcon, txtQuantity, btnPlus, btnItem)
};

}  // namespace vorn
