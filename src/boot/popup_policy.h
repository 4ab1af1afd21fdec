#pragma once

#include "engine/base/action.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;

/// Asks for the consent that the ad service reads.
class PopupPolicy : public Component {
 public:
  void InitData();
  void onClickAccept();
  void onClickDecline();

  /// Runs as soon as the player has answered.
  Action<> OnClose;

 protected:
  void OnCreate() override;

 private:
  void answer(bool agreed);

  Ref<Button> btnAccept, btnDecline;
  Ref<Node> content;
  FIELDS(btnAccept, btnDecline, content)
};

}  // namespace vorn
