#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Text;

/// One gem pack of the cash shop's gem tab. Its product is "p" and its number, which the template gives it.
class CashShopGemGoldItemGlobal : public Component {
 public:
  enum class ID_Package { Package_0, Package_1, Package_2, Package_3, Package_4, Package_5, Package_6, Package_7 };

  /// Raised by a tap, with the product.
  Action<const std::string&> HandleClickItem;

  void Init(const JsonMap& dataItem);
  /// The pack has now been bought at least once.
  void UpdateAfterPayment();

  int GetIndexPackage() const { return clientID; }
  const std::string& GetIDPackage() const { return idPackage; }
  const std::string& PackageName() const { return namePackage; }
  int GetID() const;
  double GetCost() const { return cost; }
  const std::string& GetCurrency() const { return currency; }
  int GetQuantity() const { return quantity.Value(); }

 private:
  void OnCreate() override;
  void OnClickItem();
  void showBonus(int bonus);

  int clientID = 0;
  Ref<Text> txtCost, txtQuantity, txtBonus, txtVipPoint;
  Ref<Node> transFirstPayment;
  Ref<Button> btnItem;
  FIELDS(clientID, txtCost, txtQuantity, txtBonus, txtVipPoint, transFirstPayment, btnItem)

  std::string idPackage, namePackage;
  ClampedInt quantity{};
  ClampedInt gemBonus{};
  bool isPayment = false;
  double cost = 0;
  std::string currency;
};

ENUM_NAMES(CashShopGemGoldItemGlobal::ID_Package,
           "Package_0 Package_1 Package_2 Package_3 Package_4 Package_5 Package_6 Package_7")

/// The gem tab of the cash shop: packs of gems for real money, a bonus on each pack's first purchase, and the way to
/// the accumulated recharge event.
class CashShopGemGoldGlobal : public Component {
 public:
  /// Runs once, when the tab is shown.
  static inline Action<> OnComplete;
  static void DisposeEvent();

  bool IsInit = false;

  void Init(const JsonList& DataInit);
  void OnShowShop(bool isPromote);
  void ShowNotifyBtnHooard(bool show);

  void onClickBuyItem(const std::string& id);
  void OnPaymentFail(const std::string& text);
  void onVornIAPComplete(const std::string& text);
  void OnPaymentComplete(const std::string& text);

 private:
  void OnCreate() override;
  JsonMap GetDataItemByID(const std::string& id) const;
  Ref<CashShopGemGoldItemGlobal> GetItemShopByIDPackage(const std::string& id) const;
  void hideAllItemShop();
  void checkNotifyButtonHoard();
  void gotoHoard();
  void updateEventAfterPayment();
  void onGetDataAllEventComplete(const std::string& text);

  std::vector<Ref<CashShopGemGoldItemGlobal>> ListItemShop;
  Ref<Button> btnGoToHoard;
  Ref<Node> transNotify;
  FIELDS(ListItemShop, btnGoToHoard, transNotify)

  JsonList ListData;
};

}  // namespace vorn
