#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class CashShopMatureFund;
class Text;

/// One level of the growth fund: a free gift, and a bonus gift that buying the fund opens.
class CashShopMatureFundRequired : public Component {
 public:
  Action<int> OnClickReceiveFree, OnClickReceivePackage;

  void Init(int lv, const JsonMap& data, const JsonMap& dataBonus, const Ref<CashShopMatureFund>& owner);
  void UpdateActivePackage(bool active);
  void OnCheckVisibleAlert();
  bool HaveGift() const;
  int Level() const { return level; }
  Enums::StatusReceive GetStatus() const { return Status; }
  Enums::StatusReceive GetStatusBonus() const { return StatusBonus; }
  void SetStatus(Enums::StatusReceive status);
  void SetStatusBonus(Enums::StatusReceive status);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void showLevel();
  void onClickFree();
  void onClickPackage();

  Ref<Text> txtLevel;
  Ref<Node> transGiftContainer, transGiftContainerBonus;
  Ref<Button> btnFree, btnPackage;
  Ref<Node> transAlertFree, transAlertPackage, transLockPackage;
  // Where a claimed reward's button was.
  Ref<Node> transClaimedFree, transClaimedPackage;
  FIELDS(txtLevel, transGiftContainer, transGiftContainerBonus, btnFree, btnPackage, transAlertFree, transAlertPackage,
         transLockPackage, transClaimedFree, transClaimedPackage)

  int level = 0;
  Enums::StatusReceive Status = Enums::StatusReceive::None;
  Enums::StatusReceive StatusBonus = Enums::StatusReceive::None;
  JsonMap dataGift, dataGiftBonus;
  bool isEnoughLevel = false;
  bool isActivePackage = false;
  Ref<CashShopMatureFund> cashShopMatureFund;
};

/// The growth fund: bought once in the store, it pays gems at once and a bonus at each level that the player reaches,
/// beside the free gift that every level has.
class CashShopMatureFund : public Component {
 public:
  static constexpr const char* kProduct = "p10";
  static constexpr int HEIGH_CONTENT = 1200;

  Action<bool> CheckNotify;

  /// Keeps the fund's package record from the cash shop's list.
  void Init(const JsonList& DataPackage10);
  void ResetData() { IsInit = false; }
  void ShowMatureFund();
  void OnClickPayment();
  /// A locked bonus: the alert that offers the purchase.
  void OnClickPaymentAlert();
  void OnClickInfo();

  bool IsActivePackage() const { return isActivePackage; }
  const std::vector<Ref<CashShopMatureFundRequired>>& Rows() const { return listFundRequired; }
  float BarHeight() const;
  float MarkerHeight() const;

 private:
  void OnCreate() override;
  void onInfo(const std::string& text);
  void showPrice();
  void placeBar();
  void claim(int level, bool isBonus);
  void onClaim(const std::string& text);
  void onPurchased(const std::string& result);
  void onReceiveFree(int level);
  void onReceivePackage(int level);
  void refreshNotify();

  std::vector<Ref<CashShopMatureFundRequired>> listFundRequired;
  Ref<Button> btnPayment, btnInfoHelp;
  Ref<Text> txtPayment, txtVipPoint, txtAds, txtUserLevel;
  Ref<Node> transInfoHelp, transContent, transProgressBar, transProgressPoint;
  FIELDS(listFundRequired, btnPayment, btnInfoHelp, txtPayment, txtVipPoint, txtAds, txtUserLevel, transInfoHelp,
         transContent, transProgressBar, transProgressPoint)

  bool IsInit = false;
  JsonMap DataPackage;
  bool isActivePackage = false;
  int levelMin = 0, levelMax = 0;
  int cacheLevel = 0;
  std::vector<int> listLevel;
  int CONFIG_SCROLL = 3;
};

}  // namespace vorn
