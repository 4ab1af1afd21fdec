#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Button;
class FadeGroup;
class Image;
class Text;

/// One discounted pack: its rewards, its gem price with the old one struck through, and the purchases made.
class CashShopGiftDiscountItem : public Component {
 public:
  /// Gets the pack's id.
  Action<int> OnClickItemShop;

  void Init(int id, const JsonMap& record);
  void UpdateAfterBuy();
  void OnLockItem(bool lock);
  void OnClickBuyItem();

  int GetID() const { return idItem.Value(); }
  int GetCost() const { return cost.Value(); }
  int GetBought() const { return bought; }
  bool IsLocked() const { return isLock; }
  const JsonMap& GetGift() const { return DataGift; }
  Ref<Button> ButtonBuy() const { return btnBuy; }

 private:
  void OnCreate() override;
  void showProgress();

  Ref<Button> btnBuy;
  Ref<Text> txtProgress, txtOldCost, txtCost;
  Ref<Node> transProgress, transGiftContainer;
  Ref<Image> imgCost;
  FIELDS(btnBuy, txtProgress, txtOldCost, txtCost, transProgress, transGiftContainer, imgCost)

  ClampedInt idItem{}, cost{}, limit{};
  // A holding: it grows only through the refusing add.
  int bought = 0;
  bool isLock = false;
  JsonMap DataGift;
};

/// A tab of the cash shop that sells discounted packs for gems while its event runs.
class GiftDiscountPanel : public BasicModule {
 public:
  /// How the two tabs differ.
  struct Traits;

  void OnShowEvent();
  /// The packs have been fetched; the cash shop clears it to have them fetched again.
  bool IsInit = false;
  const std::vector<Ref<CashShopGiftDiscountItem>>& Rows() const { return listShopItem; }

 protected:
  virtual const Traits& traits() const = 0;
  virtual Action<>& onComplete() const = 0;

 private:
  void OnCreate() override;
  void OnDisable() override { StopAllRoutines(); }
  void loadRowTemplate();
  void OnGetDataEventDiscountComplete(const std::string& result);
  void startTimer();
  Routine runTimer();
  void OnClickShopItem(int id);
  void onBuyDiscountItemComplete(const std::string& result);
  void onExpired();

  Ref<Node> transGiftContainer;
  Ref<Text> txtTimeRemain;
  FIELDS(transGiftContainer, txtTimeRemain)

  Ref<Node> prefabItem;
  std::vector<Ref<CashShopGiftDiscountItem>> listShopItem;
  JsonMap DataGift;
  int timeRemain = 0;
  int64_t timeNextRefresh = 0;
  int curBuyID = 0;
};

/// Tab 6 of the cash shop.
class CashShopGiftDiscount : public GiftDiscountPanel {
 public:
  static inline Action<> OnComplete;
  static void DisposeEvent() { OnComplete.Clear(); }

 private:
  const Traits& traits() const override;
  Action<>& onComplete() const override { return OnComplete; }
};

/// Tab 8 of the cash shop.
class CashShopGiftDiscountVer2 : public GiftDiscountPanel {
 public:
  static inline Action<> OnComplete;
  static void DisposeEvent() { OnComplete.Clear(); }

 private:
  const Traits& traits() const override;
  Action<>& onComplete() const override { return OnComplete; }
};

}  // namespace vorn
