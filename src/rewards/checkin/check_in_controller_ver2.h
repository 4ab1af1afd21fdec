#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "ui/rewards/claim_step.h"

namespace vorn {

class Button;
class Image;
class RarityImage;
class ScrollView;
class Text;
class TimerController;

/// A day of the second check-in. A weekend day that gives gems shows them as one large count.
class CheckInItemVer2 : public ClaimCard {
 public:
  bool IsWeekend = false;

  void InitData(const JsonMap& entry, int day);
  void AddEventClickReceive(Action<int> action) { OnClickReceive = std::move(action); }

 private:
  void OnCreate() override;

  Ref<Node> transGiftGold;
  Ref<Text> txtQuantityGold;
  FIELDS(transGiftGold, txtQuantityGold)
};

/// The monthly check-in, second version: any claimable day is claimed by its card, the month has a featured pet, and a
/// paid package opens from a day of the month.
class CheckInControllerVer2 : public BasicModule {
 public:
  /// Each runs once: after a successful fill, and when the screen closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();
  static constexpr const char* kPackage = "p32";

  /// From the router's answer, or with none from a fresh one.
  void InitData(const JsonMap& answer = {});
  void OnClickCheckIn(int day);
  void OnClickPayment();
  void CallClose() { onClose(); }
  void OnClickButtonHelp();
  bool IsActivePackage() const { return isActivePackage; }
  const std::vector<Ref<CheckInItemVer2>>& Cards() const { return listDayItem; }

 private:
  void OnCreate() override;
  void onAnswer(const std::string& result);
  void showDataCheckIn(const JsonMap& answer);
  void showPet(int petId);
  void createPet(int petId, const std::string& bundleName);
  void showPackage(const JsonMap& data, int daysReached);
  void InitTimeOpenPaymentRemain(int seconds);
  void onPackageOpen();
  void setActiveVip();
  void getGiftCheckInComplete(const JsonMap& data);
  void OnPaymentComplete();
  void OnPaymentFail(const std::string& text);
  Routine runTimer();
  void showTimeRemain();
  bool hasClaim() const;
  void onClickClose();
  void onClose();

  Ref<Button> btnClose, btnPayment, btnPaymentRemain;
  Ref<Text> txtPaymentCost, txtTimePaymentRemain, txtVipPoint, txtChecked, txtTimeRemain, txtName;
  Ref<Node> transPetContainer, transLoadingPet;
  Ref<RarityImage> rarity;
  Ref<Image> imgBranch;
  Ref<ScrollView> scrollDays;
  std::vector<Ref<CheckInItemVer2>> listDayItem;
  FIELDS(btnClose, btnPayment, btnPaymentRemain, txtPaymentCost, txtTimePaymentRemain, txtVipPoint, txtChecked,
         txtTimeRemain, txtName, transPetContainer, transLoadingPet, rarity, imgBranch, listDayItem)
  OPTIONAL_FIELDS(scrollDays)
  OPERATIONS(OnClickButtonHelp)

  int totalDayCheckIn = 0;
  int currentDayCheckIn = 0;
  int64_t timeNextMonth = 0;
  int timeRemain = 0;
  bool isActivePackage = false;
  ClampedInt vipPoint{};
  Ref<TimerController> timerController;
  Action<> callbackAfterLoadPet;
  std::string recentAssetNamePet;
  ClaimStep claim;
};

}  // namespace vorn
