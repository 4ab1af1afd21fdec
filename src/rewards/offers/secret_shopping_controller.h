#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "rewards/offers/paid_package.h"

namespace vorn {

class Button;
class EffectScaleClick;
class Text;
class TimerController;

/// A slot of the secret package: a fixed reward, or a choice among several that the player makes before buying.
class SelectShoppingGiftItem : public Component {
 public:
  /// Given the slot's number and its choices.
  using OnClickItem = Action<int, JsonMap>;

  void InitData(int idItem, const JsonValue& dataItem, OnClickItem actionClick);
  /// Shows the chosen reward.
  void AddGiftSelect(const JsonMap& dataItem, int curIDSelected);

  int idItem = 0;
  bool isItemSelect = false;
  int curSelectGift = 0;
  JsonMap dataSelectGift;

 private:
  void OnCreate() override;
  void onClick();

  Ref<Node> transGiftContainer, transBGSelect;
  Ref<EffectScaleClick> btnMaskClick;
  FIELDS(transGiftContainer, transBGSelect, btnMaskClick)

  OnClickItem onClickItem;
};

/// A choice in the choice panel.
class SecretShoppingSelectGiftItem : public Component {
 public:
  void InitData(const JsonMap& dataGift, int id);

  Action<int, JsonMap> OnSelect;
  int ID = 0;

 private:
  void OnCreate() override;
  void onClick();

  Ref<Node> transGiftContainer;
  Ref<EffectScaleClick> btnClick;
  FIELDS(transGiftContainer, btnClick)

  JsonMap dataGift;
};

/// The secret package: the player fills its choice slots, buys it in the store, and then claims what was chosen.
class SecretShoppingController : public BasicModule {
 public:
  static constexpr const char* KEY_EVENT_NAME = "secret_shopping_name_event";

  /// Each runs once: when the screen is filled, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void Init(const JsonMap& dataInit);

  Enums::StatusReceive Status() const { return status; }
  bool IsGettingGift() const { return isGetGift; }
  /// The slot whose choice panel is open; 0 for none.
  int OpenSlot() const { return curItem; }
  const std::vector<Ref<SelectShoppingGiftItem>>& Slots() const { return customItems; }
  const std::vector<Ref<SecretShoppingSelectGiftItem>>& Choices() const { return listSelectItems; }

 private:
  void OnCreate() override;
  void showSlots(const JsonList& slots);
  bool allChosen() const;
  void updateButton();
  void onShowSelectPanel(int id, JsonMap choices);
  void closeSelectPanel();
  void openSelectPanelHandle();
  void onSelectHandle(int idGift, JsonMap gift);
  void onBuyHandle();
  void onBought();
  void onPurchaseFail(const std::string& text);
  void receiveGiftHandle();
  void onClaim(const std::string& result);
  void startCountdown();
  void onTimeEnd();
  void onClickClose();

  Ref<Button> btnBuy, btnCustom, btnReceive, btnReceived, btnClose;
  Ref<Text> txtCost, txtVipPoint, txtTimeRemain, txtValueOffer;
  std::vector<Ref<SelectShoppingGiftItem>> customItems;
  Ref<Node> transSelectGift;
  std::vector<Ref<SecretShoppingSelectGiftItem>> listSelectItems;
  FIELDS(btnBuy, btnCustom, btnReceive, btnReceived, btnClose, txtCost, txtVipPoint, txtTimeRemain, txtValueOffer,
         customItems, transSelectGift, listSelectItems)

  Ref<TimerController> timerController;
  int timeRemain = 0;
  Enums::StatusReceive status = Enums::StatusReceive::None;
  std::string idPurchase;
  PaidPackage package;
  bool isAvailableToPurchase = false;
  ClampedInt vipPoint{};
  bool isGetGift = false;
  int curItem = 0;
};

}  // namespace vorn
