#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

class BackComponent;
class Button;
class FameWheelGroupItem;
class FameWheelItem;
class GeneralItem;
class GiftReveal;
class IdleSwing;
class Image;
class Text;
class TimerController;

/// Two wheels turned at once with fame coins, a monthly bonus of pet pieces after enough spins, an exchange of the
/// bonus pets for gems, and fame coins for sale.
class FameWheelController : public BasicModule {
 public:
  /// Each runs once: when the data answer has been handled or a loaded screen is shown again, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  /// Told true when a spin starts and false when the big wheel stops.
  Action<bool> CheckWheelRunning;
  /// Given the data answer before it is read.
  Action<const std::string&> CbInitTimeButton;
  static inline bool IsInit = false;

  /// From a data answer, or, with an empty text, from a fresh one.
  void InitData(const std::string& data);
  /// A screen that has been filled before shows its cached values.
  void OnShowWheel();
  void CallClose() { onClickClose(); }
  /// Closes it even during a spin, whose gifts all reach the player.
  void Close();

  void OnClickSpin();
  void OnClickSpinTen();
  bool IsRuning() const { return isStarted; }
  bool IsStarted() const { return isStarted; }
  /// The ten-spin panel has revealed all its rows.
  bool IsPanelDone() const { return isShowDone; }

  static constexpr int COST_1_TURN = 1;
  static constexpr int COST_10_TURN = 10;

 private:
  void OnCreate() override;
  void Update() override;

  void onDataAnswer(const std::string& result);
  void fillWheel(const JsonList& records, const std::vector<Ref<FameWheelItem>>& sectors);
  void showBonusPets(const JsonMap& gift);
  void loadPetPictures();
  void resetUI();
  void registerBack();
  void showUserInfo();
  void runEffIdle();
  void onMonthEnd();
  void spin(int turns);
  void onSpinAnswer(const std::string& result);
  void turnWheel(int bigSector, int smallSector);
  void smallWheelStopped();
  void bigWheelStopped();
  void onHit();
  void showPanelGift();
  void onPanelStep(int position, const JsonMap& gift);
  void onPanelDone();
  void hideGiftPanel();
  void onClickReceiveBonus();
  void onBonusAnswer(const std::string& result);
  void onRefreshClick();
  void sendNewPair();
  void onNewPairAnswer(const std::string& result);
  void onClickFameCoinPlus();
  void buyFameCoin(int quantity);
  void onFameCoinBought(const std::string& result);
  void onClickClose();
  void refreshGems();

  Ref<Text> txtQuantityCoin, txtTurnBonus, txtQuantiyBonus, txtLimitBonus;
  Ref<Button> btnFameCoinPlus, btnSpin, btnSpinTen, btnRefreshPet, btnClosePanel, btnSpinPanel, btnSpinTenPanel;
  Ref<Button> transPetBonus;
  Ref<Node> transBigWheel, transSmallWheel, transArrowBig, transArrowSmall, transEffBonus, transGiftPanel;
  std::vector<Ref<FameWheelItem>> listItemsBigWheel, listItemsSmallWheel;
  std::vector<Ref<FameWheelGroupItem>> listGroupGiftItem;
  Ref<Image> imgPetFrame, imgPet;
  Ref<GeneralItem> itemMainPet, itemSubPet;
  Ref<GiftReveal> giftReveal;
  Ref<IdleSwing> idleSwing;
  FIELDS(txtQuantityCoin, txtTurnBonus, txtQuantiyBonus, txtLimitBonus, btnFameCoinPlus, btnSpin, btnSpinTen,
         btnRefreshPet, btnClosePanel, btnSpinPanel, btnSpinTenPanel, transPetBonus, transBigWheel, transSmallWheel,
         transArrowBig, transArrowSmall, transEffBonus, transGiftPanel, listItemsBigWheel, listItemsSmallWheel,
         listGroupGiftItem, imgPetFrame, imgPet, itemMainPet, itemSubPet, giftReveal, idleSwing)

  bool isStarted = false;
  ClampedInt priceFameCoin{1000};
  ClampedInt BONUS_MAX{}, turnMax{}, curTurn{};
  // A holding: it grows only through the refusing add.
  int curBonusReceive = 0;
  Enums::StatusReceive sttBonus = Enums::StatusReceive::None;
  int idPetBonus = 0, typeTurn = 1;
  ClampedInt resetFee{};
  JsonMap dataGiftReceive, dataItemBig, dataItemSmall;
  WheelSpin bigWheel, smallWheel;
  bool isReceiveBig = false, isReceiveSmall = false, isShowDone = true;
  Ref<TimerController> timerController;
  Ref<BackComponent> backComponent;
};

}  // namespace vorn
