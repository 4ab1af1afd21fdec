#pragma once

#include <string>

#include "app/basic_module.h"
#include "app/screen_ref.h"
#include "core/asking.h"
#include "core/json.h"

namespace vorn {

class BackComponent;
class CashShopCardVip;
class CashShopCardVipGlobal;
class CashShopGemGold;
class CashShopGemGoldGlobal;
class CashShopResetBonusController;
class RechargePackageController;
class ScrollView;
class Toggle;

/// The cash shop: gems and VIP cards for real money, and beside them the discount packs, the reset-bonus notice and
/// the recharge packages. Each tab's panel is made the first time it is shown.
class CashShopManager : public BasicModule {
 public:
  static constexpr int TAB_CARD_VIP = 1;
  static constexpr int TAB_GEM_GOLD = 2;
  static constexpr int TAB_GIFT_DISCOUNT = 6;
  static constexpr int TAB_GIFT_DISCOUNT_VER2 = 8;
  static constexpr int TAB_RESET_BONUS = 9;
  static constexpr int TAB_RECHARGE_PACKAGE = 10;

  /// Runs once, when the shop closes.
  static inline Action<> OnClose;
  /// Runs once, when the first tab of an opening is ready.
  static inline Action<> CallBackLoadComplete;
  static void DisposeEvent();

  /// Opens on a tab; `isPromote` lets that tab take the result of the next store purchase.
  void ShowCashShop(int tab, bool isPromote);
  void CallCloseCashShop();
  /// The back key and the back bar.
  void onClickClose();
  /// Forgets the list, so that the next opening fetches it and every panel fills again.
  void ClearData();
  /// A payment made outside the application has arrived.
  void UpdateDataAfterPaymentWeb();

  void ShowTab(int tab);
  int CurrentTab() const { return curentTab; }
  void CheckShowEventOngoing();
  void ResetDataShop();
  void setNotifyCardVip(bool show);
  void setNotifyRechargePackage(bool show);
  void setInteractableAllButton(bool active);
  void checkWheelRunning(bool running);

  /// For the tabs that sell: the package records of the last fetch.
  const JsonList& ListDataItem() const { return listDataItem; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void onGetDataComplete(const std::string& result);
  void fetch();
  void registerTopBar();
  void onClickTab(int tab, bool isOn);
  void showTabPanel(int tab);
  void hideAllPanels();
  void showCardVip();
  void showGemGold();
  // The discount and recharge panels, which come in bundles of their own.
  void showGiftDiscount(int tab);
  void showRechargePackage();
  void hideOwnBundlePanels();
  void hideGiftDiscountPanels();
  /// Their data is to be fetched again at their next showing.
  void refillOwnBundlePanels();
  void refillGiftDiscountPanels();
  void showResetBonus();
  void activeAfterShowTab();
  void checkDiscountEvent(const std::string& eventKey, int tab);
  void checkRechargeClaims();
  Ref<Toggle> toggleOf(int tab) const;
  bool isTabShown(int tab) const;

  Ref<Toggle> togCardVip, togGemGold, togGiftDiscount, togGiftDiscountVer2, togResetBonus, togRechargePackage;
  Ref<ScrollView> scrollRectLeft;
  Ref<Node> transEventContainer;
  // The plain pair, which the layout holds from the start: filled from every list and never shown.
  Ref<CashShopCardVip> cashShopCardVip;
  Ref<CashShopGemGold> cashShopGemGold;
  FIELDS(togCardVip, togGemGold, togGiftDiscount, togGiftDiscountVer2, togResetBonus, togRechargePackage,
         scrollRectLeft, transEventContainer, cashShopCardVip, cashShopGemGold)

  Ref<Node> transNotifyCardVip, transNotifyRechargePackage;
  Ref<BackComponent> backComponent;
  Ref<CashShopCardVipGlobal> cashShopCardVipGlobal;
  Ref<CashShopGemGoldGlobal> cashShopGemGoldGlobal;
  Ref<CashShopResetBonusController> eventResetBonus;
  ScreenRef<RechargePackageController> rechargePackage;

  /// The tab being shown or asked for.
  int curentTab = TAB_CARD_VIP;
  /// Absent until fetched, and again once it must be fetched anew.
  JsonList listDataItem;
  /// The tab that this visit was promoted on; 0 when none.
  int shopPromote = 0;
  /// The shop itself is switching the toggles.
  bool isAuto = false;
  /// A panel of its own bundle is on its way.
  bool isCreating = false;
  /// When this visit was asked for: a battle launched since has the window, which the shop, shown once its list and tab
  /// are in, would cover.
  Asking asked;
};

}  // namespace vorn
