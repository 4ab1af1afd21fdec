#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class ScrollView;
class Text;
class Toggle;

/// One recharge package, as the server lists it and the store prices it.
class RechargePackageDataItem {
 public:
  explicit RechargePackageDataItem(const JsonMap& record);

  const std::string& Id() const { return id; }
  const JsonMap& Gift() const { return gift; }
  int Bought() const { return bought; }
  void SetBought(int value) { bought = value; }
  int Limit() const { return limit; }
  int No() const { return no; }
  int Quantity() const { return quantity; }
  void SetQuantity(int n) { quantity = n; }
  int Price() const { return vnd_price; }
  const std::string& PriceString() const { return price_string; }
  double PriceCost() const { return price_cost; }
  const std::string& Currency() const { return currency; }
  int VipPoint() const { return vipPoint; }
  bool IsDay() const { return is_day == 1; }
  bool IsWeek() const { return is_week == 1; }
  bool IsMonth() const { return is_month == 1; }
  bool IsFree() const { return is_free == 1; }
  bool IsAvailableToPurchase() const { return isAvailableToPurchase; }
  /// Takes the store's price and availability of the product.
  void ReadStore();

 private:
  std::string id;
  int bought = 0, limit = 0, no = 0, quantity = 0, vnd_price = 0;
  JsonMap gift;
  int is_day = 0, is_week = 0, is_month = 0, is_free = 0;
  int vipPoint = 0;
  std::string price_string;
  double price_cost = 0;
  std::string currency;
  bool isAvailableToPurchase = true;
};

/// One row of the recharge packages.
class RechargePackageItem : public Component {
 public:
  Action<const std::string&> OnClickReceiveGift, OnClickPayment;

  void InitData(const RechargePackageDataItem& data);
  const std::string& ID() const { return id; }
  int GetBought() const { return bought; }

 private:
  void OnCreate() override;
  void onReceive();
  void onFree();
  void onPayment();

  Ref<Button> btnReceive, btnFree, btnPayment;
  Ref<Node> transNotifyReceive, transNotifyFree;
  Ref<Text> txtName, txtPrice, txtQuantity, txtVipPoint;
  Ref<Image> imgBracket;
  /// By price: up to 99,999, to 400,000, and above.
  std::vector<Sprite> brackets;
  /// The gift's items, however many.
  Ref<Node> transGiftContainer;
  FIELDS(btnReceive, btnFree, btnPayment, transNotifyReceive, transNotifyFree, txtName, txtPrice, txtQuantity,
         txtVipPoint, imgBracket, brackets, transGiftContainer)

  std::string id;
  int quantity = 0;
  int bought = 0;
};

/// The cash shop's recharge packages: bought in the store, or free, a few times each day, week or month. A purchase
/// adds a claim, which the row's button then receives.
class RechargePackageController : public Component {
 public:
  static constexpr int TAB_DAILY = 1;
  static constexpr int TAB_WEEKLY = 2;
  static constexpr int TAB_MONTHLY = 3;
  static constexpr int MAX_ITEM_PAGE = 8;

  /// Each runs once: when the panel is ready, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  /// Whether any tab has something to receive.
  Action<bool> CheckNotify;
  bool IsInit = false;

  void ShowEvent();
  void CallClose();
  void OnCloseModule() { CallClose(); }

 private:
  void OnCreate() override;
  void InitData();
  void ReShowUI();
  void fetch();
  void onGetData(const std::string& result);
  Routine refresh();
  void showTab(int tab);
  void onClickTab(int tab, bool isOn);
  void onClickNext();
  void checkNotifyTab();
  void OnReceiveGift(const std::string& id);
  void onReceiveAnswer(const std::string& result);
  void gotoPayment(const std::string& id);
  void onPaymentComplete(const std::string& result);
  void onPaymentFail(const std::string& text);
  Ref<Toggle> toggleOf(int tab) const;

  Ref<Toggle> btnDaily, btnWeekly, btnMonthly;
  Ref<Button> btnNext;
  Ref<Node> transContainer;
  Ref<ScrollView> scrollView;
  Ref<Text> txtRefresh;
  FIELDS(btnDaily, btnWeekly, btnMonthly, btnNext, transContainer, scrollView, txtRefresh)

  Ref<Node> transNotifyDaily, transNotifyWeekly, transNotifyMonthly;
  std::vector<RechargePackageDataItem> listItemData;
  std::vector<Ref<RechargePackageItem>> packageItem;
  int curTab = TAB_DAILY;
  std::string curID;
  ClampedLong timeNextReset{};
  int timeRemainDaily = 0;
};

}  // namespace vorn
