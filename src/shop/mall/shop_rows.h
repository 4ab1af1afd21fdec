#pragma once

#include <string>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class FadeGroup;
class Image;
class ItemView;
class Text;

/// What the rows of the mall's shops share: the goods, the price with its icon, the purchases made, an old price struck
/// through, and the lock. A locked row ignores taps.
class ShopRow : public Component {
 public:
  /// Gets the row's id.
  Action<int> OnClickItemShop;

  virtual void Init(const JsonMap& record, bool isStable);
  void OnLockItem(bool lock);
  /// Counts the purchase that the server has confirmed.
  virtual void UpdateAfterBuy();
  void OnClickBuyItem();

  int GetCost() const { return cost.Value(); }
  const std::string& GetCostType() const { return costType; }
  int GetID() const { return idItem.Value(); }
  int GetBought() const { return bought; }
  int IsBought() const { return is_bought; }
  int GetLimit() const { return limit.Value(); }
  const JsonMap& GetGift() const { return DataGift; }
  bool IsLocked() const { return isLock; }
  /// The button that buys it, for the tutorial and for tests.
  virtual Ref<Button> ButtonBuy() const { return btnBuy; }

 protected:
  /// How a kind of row reads its record and when it locks.
  struct Rules {
    const char* idKey;
    bool hasSaleBox;
    /// The coin of the shop that has a picture of its own, besides gold and gems.
    const char* coin;
    Sprite ShopRow::*coinPicture;
  };
  virtual const Rules& rules() const = 0;
  virtual bool locksAt() const = 0;
  void showProgress();
  void showPriceIcon();
  /// For a price type without a picture of its own; false leaves the icon as it was.
  virtual bool showOtherPriceIcon() { return false; }

  Ref<Button> btnBuy;
  Ref<Text> txtCost, txtProgress, txtSale;
  Ref<Image> imgCost;
  Ref<Node> transProgress, transSale, transGiftContainer;
  Ref<FadeGroup> canvasItem;
  Sprite sprGem, sprGold, sprArenaCoin, sprGuildCoin;
  FIELDS(btnBuy, txtCost, txtProgress, txtSale, imgCost, transProgress, transSale, transGiftContainer, canvasItem,
         sprGem, sprGold, sprArenaCoin, sprGuildCoin)

  ClampedInt idItem{}, cost{}, limit{};
  // Holdings: they grow only through the refusing add.
  int bought = 0, is_bought = 0;
  std::string costType;
  JsonMap DataGift;
  bool isLock = false;

  void OnCreate() override;
};

/// A row of the arena shop.
class ShopArenaItem : public ShopRow {
 private:
  const Rules& rules() const override;
  bool locksAt() const override { return bought >= limit; }
};

/// A row of the guild shop, where a negative limit is none.
class ShopGuildItem : public ShopRow {
 private:
  const Rules& rules() const override;
  bool locksAt() const override { return limit >= 0 && bought >= limit; }
};

/// A row of a seasonal shop, which may be bought in quantity.
class MallShopItem : public ShopRow {
 public:
  void Init(const JsonMap& record, bool isStable) override;
  void UpdateAfterBuy() override;
  bool IsBulk() const { return isBulk; }
  /// The first kind of the goods, or "" when there are none.
  std::string GetKeyGift() const;

 protected:
  bool isBulk = false;

 private:
  const Rules& rules() const override;
  bool locksAt() const override { return limit >= 1 && bought >= limit; }
};

/// A row of the black market or of the permanent market. The permanent market's rows are stable: they never change.
class CashShopMarketItem : public ShopRow {
 public:
  void Init(const JsonMap& record, bool isStable) override;
  void UpdateAfterBuy() override;
  /// Another row of the same item was bought.
  void UpdateBuyOtherItem();
  void OnClickBuyItemFree();
  int IdType() const { return idType.Value(); }
  bool IsStable() const { return isStableItem; }
  Ref<Button> ButtonBuy() const override { return cost == 0 ? btnFree : btnBuy; }

 private:
  void OnCreate() override;
  const Rules& rules() const override;
  bool locksAt() const override { return is_bought != 0; }
  bool showOtherPriceIcon() override;
  void showItemIcon(bool show);

  Ref<Button> btnFree;
  Ref<ItemView> itemView;
  FIELDS(btnFree, itemView)

  ClampedInt idType{};
  bool isStableItem = false;
};

}  // namespace vorn
