#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class Button;
class FadeGroup;
class Text;

/// A short message that needs no answer. It springs up, fades and destroys itself, all in two seconds.
class BubbleAlert : public Component {
 public:
  void ShowAlert(const std::string& message, const Action<>& action, const std::string& label);
  const std::string& Message() const;

 private:
  void OnClickButtonBuy();

  Ref<FadeGroup> graphics;
  Ref<Text> messageText, txtBtnBuy;
  Ref<Button> btnBuy;
  FIELDS(graphics, messageText, btnBuy, txtBtnBuy)
  OPERATIONS(OnClickButtonBuy)

  Action<> OnBuyAction;
};

}  // namespace vorn
