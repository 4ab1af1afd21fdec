/*
 * Holds the state and the parts of a window with three milestone tabs and up to three day bonus
 * slots. The controller draws the slots itself; a slot merely gives out its views and its
 * position. Position 0 belongs to the first day in listMileDay, and tab 1 to the first milestone
 * in listMilePayment.
 */
#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Button;
class Text;

/// One day bonus of the continuous-recharge window.
class BonusPackage : public Component {
 public:
  enum class IndexPackage { Package_1, Package_2, Package_3 };

  // Package_1 gives 0, so the result can be used directly as an index into listMileDay.
  int Index() const { return static_cast<int>(package); }
  Ref<Node> TransGiftCon() const { return transGiftCon; }
  Ref<Button> BtnReceive() const { return btnReceive; }
  Ref<Text> TxtTitle() const { return txtTitle; }
  Ref<Node> TransEffect() const { return transEffect; }

 private:
  IndexPackage package = IndexPackage::Package_1;
  Ref<Node> transGiftCon, transEffect;
  Ref<Button> btnReceive;
  Ref<Text> txtTitle;
  FIELDS(package, transGiftCon, transEffect, btnReceive, txtTitle)
};

ENUM_NAMES(BonusPackage::IndexPackage, "Package_1 Package_2 Package_3")

/// The event that rewards paying on several days: a reward for each gem milestone, and bonuses for the days on which
/// it was reached.
class RechargeContinuouslyController : public BasicModule {
 public:
  /// Each runs once: when the data has come, and when the window closes.
  static inline Action<> OnComplete, OnClose;
  // Drops the handlers without running them.
  static void DisposeEvent();

  void Init();
  void ShowEvent();
  void CallClose();
  // Tabs are numbered from 1, as milestoneOf expects.
  void OnClickToggleMile1() { onClickMile(1); }
  void OnClickToggleMile2() { onClickMile(2); }
  void OnClickToggleMile3() { onClickMile(3); }

 private:
  void OnCreate() override;
  void onGetData(const std::string& result);
  void showMile(int tab);
  void showDayBonuses(int milestone);
  void onClickMile(int tab);
  void onReceiveMilestone();
  void onReceiveDay(int index);
  void onClaimAnswer(bool isDay, const std::string& result);
  void refreshData();
  void countNotify();
  Routine eventTimer();
  void showTime();
  void onClickPayment();
  void onClickClose();
  int milestoneOf(int tab) const;
  // Expects keys that are whole numbers written as text.
  std::vector<int> sortedKeys(const JsonMap& map) const;
  static void setClaimable(const Ref<Button>& button);
  static void setClaimed(const Ref<Button>& button);

  Ref<Button> btnMile1, btnMile2, btnMile3, btnReceive, btnPayment, btnClose;
  Ref<Node> effBtnMile1, effBtnMile2, effBtnMile3, transGiftCon, effBtnReceive, transEffect;
  Ref<Text> txtRecharge, txtTimeEvent;
  std::vector<Ref<BonusPackage>> bonusPackage;
  FIELDS(btnMile1, btnMile2, btnMile3, btnReceive, btnPayment, btnClose, effBtnMile1, effBtnMile2, effBtnMile3,
         transGiftCon, effBtnReceive, transEffect, txtRecharge, txtTimeEvent, bonusPackage)

  Ref<Node> transNotify1, transNotify2, transNotify3;
  // Replaced together by onGetData and by refreshData, so that milestones and day bonuses come
  // from the same answer.
  JsonMap dataProgress, dataBonusGift;
  // Both ascending. The days are filled when a tab is drawn and are empty before that.
  std::vector<int> listMilePayment, listMileDay;
  int currentTab = 1;
  // The day last asked for, or 0 before the first day claim.
  int curMileDay = 0;
  int timeRemain = 0;
  // The server time at which the event ends; timeRemain is worked out from it at each tick.
  int64_t timeNextRefresh = 0;
};

}  // namespace vorn
