#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Button;
class Text;

/// The player's VIP level with its bonus on the explore income. Once the tutorial is over, a tap opens the VIP screen.
class VipExploreBadge : public Component {
 public:
  void Refresh();

  /// Runs when the VIP screen that a tap asked for has opened.
  Action<> OnVipShown;

 private:
  void OnCreate() override;
  void onVip();

  Ref<Button> btnVip;
  Ref<Text> txtLevelVip, txtVipPrivilege;
  FIELDS(btnVip, txtLevelVip, txtVipPrivilege)
};

}  // namespace vorn
