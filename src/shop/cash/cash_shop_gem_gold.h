#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Text;

/// A gem pack of the older gem tab, which the shop fills and never shows.
class CashShopGemGoldItem : public Component {
 public:
  Action<const std::string&> HandleClickItem;

  void Init(const JsonMap& dataItem);
  void UpdateAfterPayment();

  int GetIndexPackage() const { return clientID; }
  const std::string& GetIDPackage() const { return idPackage; }
  const std::string& PackageName() const { return namePackage; }
  double GetCost() const { return cost; }
  const std::string& GetCurrency() const { return currency; }
  int GetQuantity() const { return quantity.Value(); }

 private:
  void OnCreate() override;
  void OnClickItem();

  int clientID = 0;
  Ref<Text> txtCost, txtQuantity;
  Ref<Node> transFirstPayment;
  Ref<Button> btnItem;
  FIELDS(clientID, txtCost, txtQuantity, transFirstPayment, btnItem)

  std::string idPackage, namePackage, currency;
  ClampedInt quantity{};
  bool isPayment = false;
  double cost = 0;
};

/// The older tab's row of gold for gems, hidden at every fill.
class ExchangeGoldItem : public Component {
 public:
  int GetLimmit() const { return limit; }
  int GetTurnBuy() const { return turnBuy; }

 private:
  int limit = 0;
  int turnBuy = 0;
};

/// The older gem tab: the same packs without repeat bonus or VIP points. Filled from every list, and never shown.
class CashShopGemGold : public Component {
 public:
  void Init(const JsonList& DataInit);
  void OnShowShop();

  void onClickBuyItem(const std::string& id);
  void OnPaymentFail(const std::string& text);
  void onVornIAPComplete(const std::string& text);
  void OnPaymentComplete(const std::string& text);

 private:
  void OnCreate() override;
  JsonMap GetDataItemByID(const std::string& id) const;
  Ref<CashShopGemGoldItem> GetItemShopByIDPackage(const std::string& id) const;

  std::vector<Ref<CashShopGemGoldItem>> ListItemShop;
  Ref<ExchangeGoldItem> exchangeGoldItem;
  FIELDS(ListItemShop, exchangeGoldItem)

  JsonList ListData;
};

}  // namespace vorn
