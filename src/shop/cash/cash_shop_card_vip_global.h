#pragma once

#include <string>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Text;

/// The VIP card tab of the cash shop: the month card ("p9", 30 days) and the week card ("p8", 7 days). A purchase
/// brings gems and gold at once; an active card brings a gift each day, and may be renewed in its last days.
class CashShopCardVipGlobal : public Component {
 public:
  /// Runs once, when the tab is filled or shown.
  static inline Action<> OnComplete;
  static void DisposeEvent();

  /// Whether a card's gift waits.
  Action<bool> CheckNotify;
  bool IsInit = false;

  void Init(const JsonList& DataInit);
  void OnShowEvent(bool isPromote);

  void onClickBuyItem(const std::string& id);
  void OnPaymentFail(const std::string& text);
  void onVornIAPComplete(const std::string& text);
  void OnPaymentComplete(const std::string& text);

  /// Whole days, the rest dropped.
  static ClampedInt getDayBySeconds(ClampedInt seconds);

 private:
  /// The views and state of one card.
  struct Card {
    std::string key;
    int days = 0;
    JsonMap data;
    bool isActive = false;
    ClampedInt timeEnd{};
    ClampedInt configGold{};
    Ref<Node> canBuy, canReceive, checked;
    Ref<Button> buy, receive, renew;
    Ref<Text> costPackage, costButton, costButton2, totalGem, totalGem2, dailyGem, dailyGem2, gemNow, gemNow2, goldNow,
        goldNow2, vipPoint, dayRemain;
  };

  void OnCreate() override;
  void bindViews();
  void InitPackageMonth();
  void InitPackageWeek();
  void initCard(Card& card);
  void showActive(Card& card);
  void showDays(const Card& card);
  void OnReceiveGiftMonth();
  void OnReceiveGiftWeek();
  void OnReceiveGiftMonthDailyComplete(const std::string& text);
  void OnReceiveGiftWeekDailyComplete(const std::string& text);
  void onCardGift(Card& card, const std::string& text);
  void checkNotifyAfterPayment();
  std::string getnamePackageById(const std::string& id) const;
  Card* cardOf(const std::string& key);

  Ref<Node> transMonthCanBuy, transMonthCanReceive, transMonthChecked, transWeekCanBuy, transWeekCanReceive,
      transWeekChecked, transRemindReceive;
  Ref<Button> btnMonthBuy, btnMonthBuy2, btnMonthReceive, btnWeekBuy, btnWeekBuy2, btnWeekReceive;
  Ref<Text> txtMonthCostPackage, txtMonthCostPackageButton, txtMonthCostPackageButton2, txtMonthTotalGem,
      txtMonthTotalGem2, txtMonthDailyGem, txtMonthDailyGem2, txtMonthReceiveGemNow, txtMonthReceiveGemNow2,
      txtMonthReceiveGoldNow, txtMonthReceiveGoldNow2, txtVipPointMonth, txtMonthDayRemain;
  Ref<Text> txtWeekCostPackage, txtWeekCostPackageButton, txtWeekCostPackageButton2, txtWeekTotalGem, txtWeekTotalGem2,
      txtWeekDailyGem, txtWeekDailyGem2, txtWeekReceiveGemNow, txtWeekReceiveGemNow2, txtWeekReceiveGoldNow,
      txtWeekReceiveGoldNow2, txtVipPointWeek, txtWeekDayRemain;
  FIELDS(transMonthCanBuy, transMonthCanReceive, transWeekCanBuy, transWeekCanReceive, btnMonthBuy, btnMonthBuy2,
         btnMonthReceive, btnWeekBuy, btnWeekBuy2, btnWeekReceive, txtMonthCostPackage, txtMonthCostPackageButton,
         txtMonthCostPackageButton2, txtMonthDayRemain, txtWeekCostPackage, txtWeekCostPackageButton,
         txtWeekCostPackageButton2, txtWeekDayRemain)
  // The older tab has none of these.
  OPTIONAL_FIELDS(transMonthChecked, transWeekChecked, transRemindReceive, txtMonthTotalGem, txtMonthTotalGem2,
                  txtMonthDailyGem, txtMonthDailyGem2, txtMonthReceiveGemNow, txtMonthReceiveGemNow2,
                  txtMonthReceiveGoldNow, txtMonthReceiveGoldNow2, txtVipPointMonth, txtWeekTotalGem, txtWeekTotalGem2,
                  txtWeekDailyGem, txtWeekDailyGem2, txtWeekReceiveGemNow, txtWeekReceiveGemNow2, txtWeekReceiveGoldNow,
                  txtWeekReceiveGoldNow2, txtVipPointWeek)

  Card month{.key = "p9", .days = 30};
  Card week{.key = "p8", .days = 7};

 protected:
  /// The older tab: no numbers, marks or VIP points, a fixed gold, and the cards' events without the currency.
  bool isPlain = false;
};

/// The older VIP card tab, which the shop fills from every list and never shows. Its red dot is the shop's too.
class CashShopCardVip : public CashShopCardVipGlobal {
 public:
  CashShopCardVip() { isPlain = true; }
};

}  // namespace vorn
