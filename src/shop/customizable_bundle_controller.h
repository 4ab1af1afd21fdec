#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"

namespace vorn {

class Button;
class Canvas;
class EffectScaleClick;
class Text;
class TimerController;

/// A slot of the customizable bundle: a fixed gift, or one that the player picks out of several.
class CustomizableBundleItem : public Component {
 public:
  void InitData(int idItem, const JsonMap& dataItem, Action<int, const JsonMap&> actionClick);
  void AddGiftSelect(const JsonMap& dataItem, int curIDSelected);

  int GetID() const { return idItem; }
  const JsonMap& GetDataGift() const { return dataSelectGift; }
  bool IsItemSelect() const { return isItemSelect; }
  int GetCurrentSelected() const { return curSelectGift; }

 private:
  void OnCreate() override;
  void onClick();

  Ref<Node> transGiftContainer, transBGSelect;
  Ref<Button> btnMaskClick;
  FIELDS(transGiftContainer, transBGSelect, btnMaskClick)

  Action<int, const JsonMap&> onClickItem;
  JsonMap dataSelectGift;
  bool isItemSelect = false;
  int idItem = 0;
  int curSelectGift = 0;
};

/// One gift that a choice slot offers.
class CustomizableBundleSelectGiftItem : public Component {
 public:
  Action<int, const JsonMap&> OnSelect;

  void InitData(const JsonMap& dataGift, int id);
  int ID() const { return id; }

 private:
  void OnCreate() override;
  void onClick();

  Ref<Node> transGiftContainer;
  Ref<Button> btnClick;
  FIELDS(transGiftContainer, btnClick)

  int id = 0;
  JsonMap dataGift;
};

/// The offer whose contents the player picks: fill every choice slot, buy it in the store, receive what was chosen.
class CustomizableBundleController : public BasicModule {
 public:
  /// Each runs once: when the popup has been filled, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void Init(const JsonMap& dataInit, int order);
  void onClickClose();

 private:
  void OnCreate() override;
  void updateButton();
  void onShowSelectPanel(int id, const JsonMap& choices);
  void onSelectHandle(int idGift, const JsonMap& dataGift);
  void onClickCustom();
  void onBuyHandle();
  void onPaymentFail(const std::string& text);
  void onVornIAPComplete(const std::string& text);
  void callApiReceiveGift();
  void onReceiveGiftComplete(const std::string& result);
  void onTimeEnd();

  Ref<Canvas> canvasBg, canvasMain;
  std::vector<Ref<CustomizableBundleItem>> customItems;
  std::vector<Ref<CustomizableBundleSelectGiftItem>> listSelectItems;
  Ref<Node> transSelectGift;
  Ref<Button> btnBuy, btnCustom, btnReceive, btnReceived, btnClose;
  Ref<Text> txtCost, txtVipPoint, txtTimeRemain, txtInfoEvent;
  FIELDS(canvasBg, canvasMain, customItems, listSelectItems, transSelectGift, btnBuy, btnCustom, btnReceive,
         btnReceived, btnClose, txtCost, txtVipPoint, txtTimeRemain, txtInfoEvent)

  Enums::StatusReceive status = Enums::StatusReceive::None;
  std::string idPurchase;
  bool isAvailableToPurchase = false;
  int timeRemain = 0;
  ClampedInt vipPoint{};
  bool isGetGift = false;
  int curItem = 0;
  Ref<TimerController> timerController;
};

}  // namespace vorn
