#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class FadeGroup;
class Grid;
class ItemView;
class ScrollView;
class Text;

/// One offer of the hell gate's shop. A bought one is faded and ignores taps; whether an offer may be bought yet is
/// the server's to say.
class ShopHellGateItem : public Component {
 public:
  Action<int> OnClickItemShop;

  void Init(const JsonMap& entry);
  void OnLockItem(bool lock);
  void UpdateAfterBuy();
  ClampedInt GetCost() const { return cost; }
  const std::string& GetCostType() const { return costType; }
  ClampedInt GetID() const { return idItem; }
  Enums::StatusReceive GetStatus() const { return status; }
  const JsonMap& GetGift() const { return DataGift; }

 private:
  void OnCreate() override;
  void OnClickBuyItem();

  Ref<ItemView> itemView;
  Ref<Node> transGiftContainer;
  Ref<Button> btnBuy;
  Ref<Text> txtCost;
  Ref<FadeGroup> canvasItem;
  FIELDS(itemView, transGiftContainer, btnBuy, txtCost, canvasItem)

  ClampedInt idItem;
  ClampedInt cost;
  std::string costType;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  bool isLock = false;
  JsonMap DataGift;
};

/// The hell gate's shop, shown inside its lobby: one-time offers by floor, each in one currency.
class ShopHellGateController : public Component {
 public:
  static inline Action<> onComplete;
  static void DisposeEvent();
  /// What follows a bought offer, in the shop or as the quick offer: the mode's own items that it sells added to the
  /// lobby's counts, and its gift shown. Its price has reached the holdings with the answer.
  static void TakePurchase(const JsonMap& gift);

  /// An absent list shows an empty shop.
  void OnShowShop(const JsonList& list);
  void Hide();
  bool IsShown() const;

 private:
  void OnCreate() override;
  void InitListItem();
  void ShowShopItem();
  void HideAllItemShop();
  void SortDataShop();
  void OnClickShopItem(int id);
  Ref<ShopHellGateItem> GetItemShopByID(int id) const;
  void OnCallServiceBuyItem(int id);
  void onBuyShopItemComplete(const std::string& result);
  void updateDataInit(const Ref<ShopHellGateItem>& cell);
  void showInfoUser();
  void showInfoUser2();
  void onClickGemPlus();
  void onClickGuildCoinPlus();

  Ref<Node> transPermanentContent, prefabItem;
  Ref<ScrollView> scrollRect;
  Ref<Grid> gridListGift;
  Ref<Text> txtGem, txtGuildCoin;
  Ref<Button> btnGemPlus, btnGuildCoinPlus;
  FIELDS(transPermanentContent, prefabItem, scrollRect, gridListGift, txtGem, txtGuildCoin, btnGemPlus,
         btnGuildCoinPlus)

  JsonList ListDataShop;
  std::vector<Ref<ShopHellGateItem>> listShopItem;
  int curBuyID = 0;
};

}  // namespace vorn
