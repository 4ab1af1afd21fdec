#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

class Button;
class GiftReveal;
class IdleSwing;
class Text;
class UIFader;
class WishingWheelItem;

/// What tells the silver wishing wheel from the gold one.
struct WishingWheelKind;

/// A wishing wheel: eight sectors spun with its own coins, whose won sectors may lock until the next reset, which is
/// free once its time has come and paid in gems before. `WishingWheelNormal` and `WishingWheelVip` are its two kinds.
class WishingWheelTab : public Component {
 public:
  /// Given the spin's gifts, one item each, when they are due; the window's panel shows them.
  Action<const std::vector<JsonMap>&> OnShowGiftWheel;
  /// Told true when a spin starts and false when its gifts are handed over.
  Action<bool> CheckWheelRunning;
  bool IsInit = false;

  /// With the answer of the wheel's data command.
  void OnShowWheel(const std::string& result);
  /// A spin of 1 or 10.
  void OnClickTurn(int turn);
  void onClickReset();
  void onBuyTurnWheel();
  void OnClose() { SetActive(false); }
  void stopEffIdle();
  bool IsRuning() const { return isStarted; }
  int TurnCost(int turn) const;

 protected:
  explicit WishingWheelTab(const WishingWheelKind& kind) : kind(kind) {}

 private:
  void OnCreate() override;
  void Update() override;

  void onDataAnswer(const std::string& result);
  void fillSectors(const JsonList& records);
  void showTimeAndCost();
  void showUserInfo();
  Routine countdown();
  void onSpinAnswer(const std::string& result);
  void TurnWheel(int index);
  void handOverGifts();
  void circleStopped();
  void setButtons(bool interactable);
  void onHit();
  void runEffIdle();
  void sendReset(const std::string& type);
  void onResetAnswer(const std::string& result);
  void onRefetched(const std::string& result);
  void sweep();
  void buyCoins(int quantity);
  void onCoinsBought(const std::string& result);
  void refreshGems();

  Ref<Button> btnTurnOne, btnTurnTen, btnReset;
  Ref<Text> txtCostReset, txtTimeRemain;
  Ref<Node> transWheel, transCircleGift, transArrow;
  Ref<UIFader> transEraser;
  std::vector<Ref<WishingWheelItem>> listItemsWheel;
  Ref<IdleSwing> idleSwing;
  FIELDS(btnTurnOne, btnTurnTen, btnReset, txtCostReset, txtTimeRemain, transWheel, transCircleGift, transArrow,
         transEraser, listItemsWheel, idleSwing)

  const WishingWheelKind& kind;
  bool isStarted = false;
  int typeTurn = 1;
  ClampedInt priceWheel{50}, costReset{50};
  int timeRemain = 0;
  int64_t timeNextRefresh = 0;
  bool isFreeReset = false;
  std::string typeReset;
  JsonList cacheDataGift;
  std::vector<JsonMap> listGiftReceive;
  WheelSpin circle, arrow;
  bool isHandedOver = true;
  Tween handOver;
  Ref<GiftReveal> giftReveal;
};

/// The silver wheel.
class WishingWheelNormal : public WishingWheelTab {
 public:
  WishingWheelNormal();
  static inline Action<> onComplete;
};

/// The gold wheel.
class WishingWheelVip : public WishingWheelTab {
 public:
  WishingWheelVip();
  static inline Action<> onComplete;
};

}  // namespace vorn
