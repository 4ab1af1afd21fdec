#pragma once

#include "core/json.h"
#include "ui/rewards/claims_by_tap.h"

namespace vorn {

class Button;
class Text;
class TimerController;

/// The timed free gift on the home screen: the next gift and the time until it may be collected. Tapped when ready,
/// it collects the gift and shows the one that the server names next.
class GiftTimeController : public ClaimsByTap {
 public:
  bool CanClaimByTap() const override { return canReceive; }
  /// Shows the record of the next gift: "next_gift" and "time" in seconds.
  void Init(const JsonMap& dataInit);
  /// Lays the cached next gift out again.
  void ResetImageGift();

 private:
  void OnCreate() override;
  void onTimeTick(int seconds);
  void onReady();
  void onClickGift();
  void onCollectAnswer(const std::string& result);

  Ref<Button> btnGift;
  Ref<Node> transGiftContainer, transNotify, boxTimeRemain;
  Ref<Text> txtTimeRemain, txtQuantity;
  FIELDS(btnGift, transGiftContainer, transNotify, boxTimeRemain, txtTimeRemain, txtQuantity)

  Ref<TimerController> timeController;
  int timeRemain = 0;
  bool canReceive = false;
  JsonMap cacheGift;
};

}  // namespace vorn
