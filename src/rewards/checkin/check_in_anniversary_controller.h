#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "ui/rewards/claim_step.h"

namespace vorn {

class Button;
class Text;
class TimerController;

/// A day of the anniversary calendar.
class CheckInAnniversaryItem : public ClaimCard {
 public:
  void InitData(const JsonMap& entry, int day);
  void SetStatusUI() override;

 private:
  Ref<Node> transEffectFist;
  OPTIONAL_FIELDS(transEffectFist)
};

/// The anniversary event's calendar: one more day unlocked each day until the event ends, each claimed by its card.
class CheckInAnniversaryController : public BasicModule {
 public:
  /// Each runs once: after each successful fill, and when the screen closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void InitData(const JsonMap& answer);
  void OnClickCheckIn(int day);
  void CallClose() { onClose(); }
  const std::vector<Ref<CheckInAnniversaryItem>>& Cards() const { return listDayItem; }

 private:
  void OnCreate() override;
  void showDataCheckIn(const JsonMap& answer);
  void getGiftCheckInComplete(const JsonMap& data);
  void onTimeEnd();
  void onTimeNextDay();
  void onNextDayAnswer(const std::string& result);
  void onClickClose();
  void onClose();
  void onClickShop();

  Ref<Button> btnClose, btnShop;
  Ref<Text> txtTimeRemain;
  std::vector<Ref<CheckInAnniversaryItem>> listDayItem;
  FIELDS(btnClose, btnShop, txtTimeRemain, listDayItem)

  int totalDayCheckIn = 0;
  int currentDayCheckIn = 0;
  Ref<TimerController> timerController, timerControllerNextDay;
  ClaimStep claim;
};

}  // namespace vorn
