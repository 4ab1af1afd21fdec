#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class CashShopMarketItem;

/// The permanent market: a fixed list of materials and pets, fetched once and kept until a reload.
class MallShopMarketPermanent : public BasicModule {
 public:
  /// Each runs once: when the rows are shown, and after a gold item was bought for something other than gold.
  static inline Action<> onComplete, OnBuyGoldComplete;
  static void DisposeEvent();

  bool IsInit = false;

  void OnShowMarket();
  const std::vector<Ref<CashShopMarketItem>>& Rows() const { return listMarketItemPermanent; }

 private:
  void onGetDataComplete(const std::string& result);
  void onClickItem(int id);
  void buyItem(int id);
  void onBuyComplete(const std::string& result);

  Ref<Node> transPermanentContent, prefabItem;
  FIELDS(transPermanentContent, prefabItem)

  JsonList DataPermanent;
  std::vector<Ref<CashShopMarketItem>> listMarketItemPermanent;
  int curBuyID = 0;
  int curBuyPrice = 0;
  std::string curBuyPriceType;
};

}  // namespace vorn
