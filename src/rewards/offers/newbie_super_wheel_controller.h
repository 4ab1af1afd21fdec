#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "rewards/offers/paid_package.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

class BackComponent;
class Button;
class GiftReveal;
class Text;
class TimerController;

/// A sector of the newbie super wheel: its reward and its chance.
class NewbieSuperWheelItem : public Component {
 public:
  void Init(const JsonMap& dataItem, double totalRatio);
  void ClearTransform();

  int slot = 0;
  float ratio = 0;

 private:
  void OnCreate() override;

  Ref<Node> transContainer;
  FIELDS(transContainer)

  float giftScale = 1;
};

/// A paid wheel of eight sectors: each store purchase of its package buys one spin, up to the event's limit, and the
/// wheel slows onto the sector that the server chose.
class NewbieSuperWheelController : public BasicModule {
 public:
  static constexpr const char* NAME_EVENT_KEY = "newbie_super_wheel_event_name_home";
  /// By sector, the wheel's angle with that sector under the pointer.
  static inline const std::vector<float> sectorsAngles{337.5f, 22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 245.5f, 292.5f};
  static constexpr float kTurns = 3240;
  static constexpr float kSpinSeconds = 5;

  /// Each runs once: when the wheel is filled, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void Init(const JsonMap& data);
  void onClickClose();

  Enums::StatusReceive Status() const { return status; }
  bool IsRunningWheel() const { return isRunningWheel; }
  int SpinsBought() const { return totalSpin; }
  float WheelAngle() const;
  const std::vector<Ref<NewbieSuperWheelItem>>& Sectors() const { return listItemsWheel; }

 private:
  void OnCreate() override;
  void Update() override;
  void fill(const JsonMap& data);
  void recomputeStatus();
  void updateButtons();
  void startCountdown(int seconds);
  void onTimeEnd();
  void closeWheel();
  void onHit();
  void onClickTurn();
  void onTurn(const std::string& result);
  void startSpin(int sector);
  void onSpinEnd();
  void onRevealStep(int position, const JsonMap& gift);
  void onClickPayment();
  void onBought();

  Ref<Node> transCircleGift;
  std::vector<Ref<NewbieSuperWheelItem>> listItemsWheel;
  Ref<Button> btnTurn, btnPayment;
  Ref<Text> txtCostPayment, txtNameEvent, txtTimeRemain, txtGems;
  Ref<GiftReveal> giftReveal;
  FIELDS(transCircleGift, listItemsWheel, btnTurn, btnPayment, txtCostPayment, txtNameEvent, txtTimeRemain, txtGems,
         giftReveal)

  Ref<BackComponent> backComponent;
  Ref<TimerController> timerControllerEndEvent;
  WheelSpin spin;
  bool isRunningWheel = false;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  ClampedInt limitSpin{};
  // Holdings: they grow only through the refusing add.
  int totalSpin = 0, curSpined = 0;
  ClampedInt vipPoint{};
  std::string idPurchase;
  PaidPackage package;
  bool isAvailableToPurchase = false;
  JsonMap dataGiftTurn;
  /// What a purchase gives beside its spin ("gift_now").
  JsonMap giftNow;
  int timeEndEvent = 0;
};

}  // namespace vorn
