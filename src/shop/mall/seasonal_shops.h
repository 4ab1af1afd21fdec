#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"
#include "shop/mall/seasonal_shop.h"
#include "shop/mall/shop_complete_hook.h"
#include "shop/mall/shop_rows.h"

namespace vorn {

class Grid;
class ScrollView;
class Text;

/// A row of a seasonal shop, whose price is shown with the picture of its token.
class SeasonalShopItem : public MallShopItem {
 public:
  void Init(const JsonMap& record, bool isStable) override;

 private:
  Ref<ItemView> itemView;
  /// A picture of the event beside the row, which these shops leave hidden.
  Ref<Image> imgItemEvent;
  Sprite sprItemEvent;
  FIELDS(itemView, imgItemEvent, sprItemEvent)
};

class ShopAnniversaryItem : public SeasonalShopItem {};
class ShopHalloween2Item : public SeasonalShopItem {};
class ShopHalloweenItem : public SeasonalShopItem {};

/// The shop of a seasonal event: rows of rewards for its tokens, gold or gems, some bought in a chosen quantity, while
/// the event runs.
class SeasonalShopPanel : public SeasonalShop {
 public:
  /// How one shop differs from the others.
  struct Family;

  void OnShowShop() override;
  const std::vector<Ref<MallShopItem>>& Rows() const { return listShopItem; }

 protected:
  virtual const Family& family() const = 0;
  virtual Action<>& onComplete() const = 0;

 private:
  void OnDisable() override { StopAllRoutines(); }
  void showTitle();
  void OnGetDataShopComplete(const std::string& result);
  void InitListItem();
  void ShowShopItem();
  void startTimer();
  Routine runTimer();
  Ref<MallShopItem> GetItemShopByID(int id) const;
  void OnClickShopItem(int id);
  /// The player's stock of a price kind; none when the shop checks no stock of that kind.
  std::optional<int64_t> stockOf(const std::string& kind) const;
  void confirmQuantity(const Ref<MallShopItem>& row, int64_t stock);
  void OnCallServiceBuyItem(int id, int quantity);
  void onBuyShopItemComplete(const std::string& result);
  void updateDataInit();
  void setUserSeasonItem(const JsonMap& items);
  void showInfoUser();
  void onShowInfoUser(const std::vector<std::string>& keys);

  Ref<Node> transContent, prefabItem;
  Ref<Text> txtNameEvent;
  Ref<ScrollView> scrollItem;
  Ref<Grid> gridItem;
  FIELDS(transContent, prefabItem, txtNameEvent, scrollItem, gridItem)

  std::vector<Ref<MallShopItem>> listShopItem;
  JsonList DataShop;
  int timeRemain = 0;
  int64_t timeEndEvent = 0;
  int curBuyID = 0;
  int quantityBuy = 1;
  /// Taken at the tap, for an answer that arrives after the rows have been rebuilt.
  int curBuyPrice = 0;
  std::string curBuyPriceType;
  std::vector<std::string> listKeyInfoUser;
};

/// Tab 6 of the mall.
class ShopAnniversaryLayout : public WithCompleteHook<ShopAnniversaryLayout, SeasonalShopPanel> {
 private:
  const Family& family() const override;
};

/// Tab 7 of the mall.
class ShopHalloween2Controller : public WithCompleteHook<ShopHalloween2Controller, SeasonalShopPanel> {
 private:
  const Family& family() const override;
};

/// Tab 5 of the mall, shown by the ocean event.
class ShopHalloweenLayout : public WithCompleteHook<ShopHalloweenLayout, SeasonalShopPanel> {
 private:
  const Family& family() const override;
};

}  // namespace vorn
