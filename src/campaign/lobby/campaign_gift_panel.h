#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

/// Shows the explore income that has been claimed, and gives it to the player.
class CampaignGiftPanel : public Component {
 public:
  /// Runs on every confirmation.
  static inline Action<> OnActionConfirm;
  /// Runs whenever the panel has been filled.
  static inline Action<> OnComplete;
  static void DisposeEvent();

  void OnShowGift(const JsonMap& gift);
  void OnConfirmClick();

 private:
  Ref<Node> transContent;
  FIELDS(transContent)
  OPERATIONS(OnConfirmClick)
};

}  // namespace vorn
