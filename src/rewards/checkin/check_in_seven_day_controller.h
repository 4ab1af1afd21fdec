#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "ui/rewards/claim_step.h"

namespace vorn {

class Button;
class CheckInSevenDayController;
class EffectScaleClick;
class Image;
class ScrollView;
class Text;
class TimerController;

/// A day of the newcomer's week. It finds its parts by their names. While it can be claimed, a tap anywhere on it
/// claims, as its button does.
class CheckInSevenDayItem : public ClaimsByTap {
 public:
  Enums::StatusReceive statusReceive = Enums::StatusReceive::None;

  void InitData(const JsonMap& gift, Enums::StatusReceive status, const Ref<CheckInSevenDayController>& screen);
  void SetGUI();
  void ShowNextDay() { transformNextDay->SetActive(true); }
  void ShowTimeNextDay(int seconds);
  void HideTimeNextDay() { transformNextDay->SetActive(false); }
  void ClearGift();
  Ref<Button> ClaimButton() const { return btnGet; }
  bool CanClaimByTap() const override { return statusReceive == Enums::StatusReceive::Claim; }

 private:
  void OnCreate() override;
  void onClickCard();

  Ref<Button> btnGet;
  Ref<Text> txtReceived;
  Ref<Node> transformReceived;
  FIELDS(btnGet, txtReceived, transformReceived)

  Ref<Text> txtClaim, txtDay, txtNextDay;
  Ref<Image> imageDay;
  Ref<Node> transformNextDay, transformGiftContainer, transformEffectFree;
  Ref<CheckInSevenDayController> checkInSevenDayController;
  Ref<EffectScaleClick> press;
};

/// The newcomer's calendar: seven days of gifts, one more unlocked each day.
class CheckInSevenDayController : public BasicModule {
 public:
  /// The router's delivery of the day's answer; runs once.
  static inline Action<const JsonMap&> OnGetDataComplete;
  /// Each runs once: a frame after each fill, and after each successful claim.
  static inline Action<> OnComplete, OnCheckIn;
  static void DisposeEvent();
  static constexpr int kDays = 7;

  void InitData(const JsonMap& answer);
  void OnClick_Editor(int day);
  void OnClose_Editor() { onClose(); }
  void AllowScroller(bool allow);
  Ref<Button> GetItemDay1() const;
  const std::vector<Ref<CheckInSevenDayItem>>& Cards() const { return checkInSevenDayItems; }

 private:
  void OnCreate() override;
  void onReceiveDayGiftComplete(const JsonMap& data);
  void onTimeEnd();
  void onClose();
  Routine afterFill();

  Ref<Button> btnClose;
  std::vector<Ref<CheckInSevenDayItem>> checkInSevenDayItems;
  Ref<ScrollView> scrollRect;
  Ref<Node> transformContent;
  FIELDS(btnClose, checkInSevenDayItems, scrollRect, transformContent)
  OPERATIONS(OnClick_Editor, OnClose_Editor)

  int currentDayReceive = 0;
  Ref<CheckInSevenDayItem> nextDayItem;
  Ref<TimerController> timerControllerNextDay;
  ClaimStep claim;
};

}  // namespace vorn
