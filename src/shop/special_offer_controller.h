#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Button;
class FadeGroup;
class Image;
class Text;
class TimerController;

/// One package of an offer: received for free, bought with gems, or bought in the store and then received.
class SpecialOfferItem : public Component {
 public:
  Action<const Ref<SpecialOfferItem>&> OnClickReceiveGift, OnClickPayment, ReceiveGiftAuto;

  void InitData(const JsonMap& package);
  virtual void UpdateUIAfterReceiveGift();
  /// The look of a button that can be pressed.
  static void SetNormalButton(const Ref<Button>& button);

  std::string ID() const { return dataItem.GetString("id"); }
  std::string ID_Purcharge() const { return dataItem.GetString("id_purchase"); }
  ClampedInt Price() const { return dataItem.GetInt("price"); }
  ClampedInt Quantity() const { return dataItem.GetInt("quantity"); }
  ClampedInt VipPoint() const { return dataItem.GetInt("vip_point"); }
  const std::string& TypeItem() const { return typeItem; }

 protected:
  void OnCreate() override;
  void fillCommon(const JsonMap& package);
  void showBackground();
  virtual bool isLocked() const { return false; }
  Ref<SpecialOfferItem> self() { return Ref<SpecialOfferItem>(this); }

  Ref<Button> btnBuy, btnFree, btnPayment;
  Ref<Text> txtPriceBuy, txtPricePayment, txtClaim, txtVipPoint;
  Ref<Node> transGiftContainer, transEffectFree;
  Ref<Image> imgDefaultBg, imgBg;
  FIELDS(btnBuy, btnFree, btnPayment, txtPriceBuy, txtPricePayment, txtClaim, txtVipPoint, transGiftContainer,
         transEffectFree, imgDefaultBg, imgBg)
  OPTIONAL_FIELDS(cansGroup)

  Ref<FadeGroup> cansGroup;
  JsonMap dataItem;
  std::string typeItem;
  bool isLimited = false;

 private:
  void onClickBuyItem();
  void onClickReceiveFree();
  void onClickPayment();
};

/// A layout for so many packages; the sixth holds a list for more.
class PackageContainer : public Component {
 public:
  enum class ContainerQuantity { One = 1, Two, Three, Four, Five, Unlimit };

  ContainerQuantity PackageQuantity() const { return packageQuantity; }
  Ref<Node> TransPackageContainer() const { return GetNode(); }
  const std::vector<Ref<SpecialOfferItem>>& TransPackageItems() const { return transPackageItems; }

 private:
  ContainerQuantity packageQuantity = ContainerQuantity::One;
  std::vector<Ref<SpecialOfferItem>> transPackageItems;
  FIELDS(packageQuantity, transPackageItems)
};

ENUM_NAMES(PackageContainer::ContainerQuantity, "None One Two Three Four Five Unlimit")

/// What tells the special offer and the newbie special offer apart.
struct SpecialOfferVariant {
  const char* eventKey;
  const char* moduleName;
  /// The broadcast key of the rewards; empty for the offer's own title key.
  const char* broadcastKey;
  const char* gemPosition;
  const char* analyticsType;
  void (*fetch)(const Action<const std::string&>& callback);
  void (*receive)(const Action<const std::string&>& callback, const std::string& id);
  void (*hideBadge)();
  Action<>* onClose;
  Action<>* onComplete;
};

/// A timed offer of packages that the server composes. A package paid for but not yet received is received by itself
/// when the offer is filled, one after another.
class SpecialOfferScreen : public BasicModule {
 public:
  void CallClose();
  void onCloseModule();
  void OnCloseModule_Editor();
  void callServiceGetData();

 protected:
  explicit SpecialOfferScreen(const SpecialOfferVariant& variant) : variant(variant) {}
  /// Fills from the offer's answer; false when it refused.
  bool fill(const std::string& data);

  virtual void layOut(const JsonList& packages);
  virtual void checkNotifyEvent();
  /// After a unit has been received and shown.
  virtual void afterReceive() {}
  /// Before the receive that follows a store purchase.
  virtual void beforePaidReceive() {}
  void OnReceiveGift(const Ref<SpecialOfferItem>& row);
  void gotoPayment(const Ref<SpecialOfferItem>& row);

  const SpecialOfferVariant& variant;
  int lengthEvent = 0;

 private:
  void OnCreate() override;
  void onGetDataSpecialOfferComplete(const std::string& result);
  void hideAllContainerGift();
  Ref<PackageContainer> getTransContainerByLength(int length) const;
  void OnReceiveGiftAuto(const Ref<SpecialOfferItem>& row);
  void sendReceive(const Ref<SpecialOfferItem>& row);
  void onReceiveGiftComplete(const std::string& result);
  void onPaymentFail(const std::string& text);
  void onVornIAPComplete(const std::string& text);
  void onTimer(int seconds);
  void onTimeEnd();

  Ref<Text> txtRefresh, txtNameEvent;
  Ref<Node> transformTimer;
  Ref<Button> btnClose;
  FIELDS(txtRefresh, txtNameEvent, transformTimer, btnClose)
  /// The sequential offer has one list of its own instead.
  std::vector<Ref<PackageContainer>> packageContainers;
  OPTIONAL_FIELDS(packageContainers)

  Ref<TimerController> timerController;
  int timeReset = 0;
  std::string strTimer;
  std::string keyNameEvent;
  Ref<SpecialOfferItem> curPackage;
  std::deque<Ref<SpecialOfferItem>> queueAutoReceive;
  bool isReceiveAuto = false;
};

/// The offer of the running event "special_offer".
class SpecialOfferController : public SpecialOfferScreen {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// The offer has been filled with its data.
  static inline bool IsLoadComplete = false;
  static void DisposeEvent();

  SpecialOfferController();
  void Init(const std::string& data, bool isShow);
  void OnShow();
};

/// The offer for new players, of the event "special_offer_v2".
class SpecialOfferNewbieController : public SpecialOfferScreen {
 public:
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  SpecialOfferNewbieController();
  void Init(const std::string& data);
};

}  // namespace vorn
