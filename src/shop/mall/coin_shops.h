#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "shop/mall/shop_complete_hook.h"

namespace vorn {

class Button;
class ShopRow;
class Text;

/// A stock that the server chooses and replaces on its own clock, sold for the shop's coin, gold or gems; the coin
/// also pays for an early refresh. The arena shop and the guild shop are two of these.
class CoinShop : public BasicModule {
 public:
  /// How one shop differs from the other.
  struct Traits;

  void OnShowShop();
  /// The stock has been fetched; cleared by a refresh and by the mall on a reload.
  bool IsInit = false;

  int RowCount() const { return static_cast<int>(listShopItem.size()); }
  Ref<ShopRow> Row(int index) const { return listShopItem.at(index); }

 protected:
  virtual const Traits& traits() const = 0;
  virtual Action<>& onComplete() const = 0;

 private:
  void OnCreate() override;
  void OnDisable() override;
  void requestStock();
  void OnGetDataShopComplete(const std::string& result);
  void buildRows();
  void ShowShopItem();
  void showTime();
  void startCountdown();
  Routine countdown();
  void OnClickShopItem(int id);
  void buyItem(int id);
  void onBuyShopItemComplete(const std::string& result);
  void onClickRefresh();
  void onResetComplete(const std::string& result);
  void showInfoUser();
  int coins() const;

  Ref<Button> btnRefresh;
  Ref<Text> txtTimeRemain, txtPriceReset;
  Ref<Node> transPermanentContent, prefabItem;
  FIELDS(btnRefresh, txtTimeRemain, txtPriceReset, transPermanentContent, prefabItem)

  JsonList DataShop;
  std::vector<Ref<ShopRow>> listShopItem;
  int timeRemain = 0;
  int64_t timeNextRefresh = 0;
  ClampedInt configPriceReset{};
  int curBuyID = 0;
  /// Taken at the tap, for an answer that arrives after the stock has changed.
  int curBuyPrice = 0;
  std::string curBuyPriceType;
};

/// The arena shop, sold for arena coins.
class MallShopArena : public WithCompleteHook<MallShopArena, CoinShop> {
 private:
  const Traits& traits() const override;
};

/// The guild shop, sold for guild coins.
class ShopGuildController : public WithCompleteHook<ShopGuildController, CoinShop> {
 private:
  const Traits& traits() const override;
};

}  // namespace vorn
