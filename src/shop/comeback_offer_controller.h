#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

class Button;
class Text;
class TimerController;
class WaitHold;

/// One package of the comeback offer: free once it opens, or bought in the store and then claimed.
class ComebackOfferItem : public Component {
 public:
  Action<const Ref<ComebackOfferItem>&> OnClaim;
  Action<> OnCheckButtonHome;

  void InitData(const JsonMap& dataObj);
  /// The claim's answer has come with "code" 1.
  void OnClaimComplete();
  void SetClaimable();

  const std::string& PackageId() const { return packageId; }
  int ItemId() const { return itemId.Value(); }
  Enums::StatusReceive Status() const { return statusReceive; }
  const std::string& TypeItem() const { return typeItem; }
  int VipPoint() const { return vipPoint.Value(); }
  bool Inited() const { return isInited; }

 private:
  void OnCreate() override;
  void drawStatus();
  void onClickClaim();
  void onClickBuy();
  void onVornIAPComplete(const std::string& result);
  void onPaymentFail(const std::string& text);

  Ref<Button> btnFree, btnBuy;
  Ref<Node> transformGift;
  Ref<Text> txtStatus, txtVipPoint;
  FIELDS(btnFree, btnBuy, transformGift, txtStatus, txtVipPoint)

  Ref<Text> txcPrice;
  std::string packageId, typeItem;
  ClampedInt itemId{};
  ClampedInt openDay{};  // of a free gift: the day of the offer on which it opens
  Enums::StatusReceive statusReceive = Enums::StatusReceive::None;
  ClampedInt vipPoint{};
  bool hasProduct = false;
  bool isInited = false;
};

/// The offer for a player who has been away, with its time left.
class ComebackOfferController : public BasicModule {
 public:
  /// Each runs once: when the data has come, when the screen has opened, and when it closes.
  static inline Action<> OnGetDataComplete, OnComplete, OnClose;
  /// The offer has been filled with its data.
  static inline bool IsLoadComplete = false;
  /// The "data" of the last answer.
  static inline JsonMap DataInit;
  static void DisposeEvent();
  /// Asks for the offer's packages; `wait` is held until the answer has been handled, or the request has ended
  /// otherwise.
  static void GetInfo(Action<> callback, const WaitHold& wait);

  void InitData(const JsonMap& dataObj, bool isShow);
  void OnShow();
  void HideComebackOffer();

 private:
  void OnCreate() override;
  void onClaim(const Ref<ComebackOfferItem>& row);
  void onClaimAnswer(const std::string& result);
  void checkButtonHome();
  void onClickClose();
  void close(bool withSound);

  std::vector<Ref<ComebackOfferItem>> comebackOfferItems;
  Ref<Text> txtTime;
  Ref<Node> transformTimer;
  Ref<Button> btnClose;
  FIELDS(comebackOfferItems, txtTime, transformTimer, btnClose)

  Ref<ComebackOfferItem> comebackOfferItem;
  Ref<TimerController> timerController;
  std::string strTimer;
};

}  // namespace vorn
