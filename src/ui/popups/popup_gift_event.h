#pragma once

#include <string>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class EffectScale;
class Text;

/// Gives the player a gift and shows its items under a title.
class PopupGiftEvent : public Component {
 public:
  void ShowGift(const std::string& title, const JsonMap& gifts, const Action<>& onClose);
  /// Also runs the close action.
  void HidePopupGiftEvent();

 private:
  void OnCreate() override;
  void OnClickClose();
  void canClickButtonConfirm() { isClose = false; }

  Ref<EffectScale> transPopupFrame;
  Ref<Node> transGiftContainer;
  Ref<Text> txtTitle;
  Ref<Button> btnConfirm;
  FIELDS(transPopupFrame, transGiftContainer, txtTitle, btnConfirm)

  Action<> callBackFunc;
  bool isClose = false;  // from a close until shortly after the next showing, so a double tap cannot skip a gift
};

}  // namespace vorn
