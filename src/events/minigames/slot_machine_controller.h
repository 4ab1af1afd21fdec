#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/anim/tween.h"
#include "engine/base/color.h"

namespace vorn {

class Animator;
class Button;
class FadeGroup;
class GiftReveal;
class SlotMachineRollController;
class SpriteSheetHelper;
class Text;
class TimerController;
class UIFader;

/// One symbol on a reel: a winning symbol's gift, or the jackpot's icon.
class SlotMachineResultItem : public Component {
 public:
  void Init(const JsonMap& record);
  int Id() const { return id; }

 private:
  void OnCreate() override;

  Ref<Node> transGift, transIconMP;
  Ref<Text> txtQuantity;
  FIELDS(transGift, transIconMP, txtQuantity)

  int id = 0;
};

/// One milestone of the win streak, on the streak bar.
class SlotMachineBonusItem : public Component {
 public:
  int Mile = 0;
  Enums::StatusReceive Status = Enums::StatusReceive::None;
  /// Once the milestone has been reached and its flash is over.
  Action<> OnShowGiftBonus;

  void InitData(int mile, const JsonMap& entry);
  void SetStatusUI();
  /// The streak has come to it: it flashes and counts as done at once.
  void Reach();
  float X() const;

 private:
  void OnCreate() override;

  Ref<Text> txtMile;
  Ref<Node> transGiftContainer, transBackground2;
  Ref<FadeGroup> transAlpha;
  Ref<SpriteSheetHelper> sptSheetEff;
  FIELDS(txtMile, transGiftContainer, transBackground2, transAlpha, sptSheetEff)

  Color colorText;
};

/// Three reels of the event's winning symbols. A spin that wins lines up the symbol that the server names; after a
/// loss any three symbols that are not all equal are shown. Wins in a row reach the streak's milestones, whose gifts
/// the spin's answer already holds, and the jackpot symbol opens a panel of fireworks.
class SlotMachineController : public BasicModule {
 public:
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  static constexpr int kJackpot = 8;
  static constexpr const char* KEY_EVENT_NAME = "slot_machine_event_name_home_3";
  static constexpr const char* kResultPref = "slotmachine_result";

  /// With the whole load answer.
  void Init(const JsonMap& reply);
  void onClickClose();
  void onClose();

  bool IsRunning() const { return IS_RUNNING; }
  bool IsFree() const { return isFree; }
  int WinConsecutive() const { return winConsecutive; }
  int PetsUnfinished() const { return numPetUnfinished; }
  bool JackpotShown() const;
  /// The ids that each reel's symbols show, in reel order.
  std::vector<int> ReelOrder(int reel) const;
  const std::vector<Ref<SlotMachineBonusItem>>& BonusItems() const { return bonusItems; }

 private:
  void OnCreate() override;
  void OnDisable() override;

  void initReels(const JsonList& random);
  void initGiftBonus(const JsonMap& bonus);
  void showProgressBonus();
  void updateGiftBonus();
  void showButtons();
  void startReels(const JsonList& random);
  void loadPet(const JsonList& pets);
  void startCountdown();
  void showInfoUser();

  void onClickRoll();
  void onClickRollTen();
  void onClickRollFree();
  void onShowShop();
  void sendSpin(const std::string& type, int quantity);
  void onGetGiftSlotMachineComplete(const std::string& result);
  void runMachine(int id, bool isWin);
  void runNextTurn();
  void onRunMachineComplete();
  void endSequence();
  void onTurnGift(int position, const JsonMap& gift);
  void onReceiveGiftBonus();
  void onBonusGift(int position, const JsonMap& gift);
  void showEffectSpecialWin();
  void OnCloseEffectSpecialWin_Editor();
  void broadcastJackpot(const JsonMap& gift);
  void onEndEvent();
  void shakeArrow(float strength, float seconds);

  Ref<FadeGroup> cgMain;
  Ref<Button> btnRoll, btnFree, btnRollTen, btnShop, btnCloseSpecialWin;
  Ref<SlotMachineRollController> MachineScroll1, MachineScroll2, MachineScroll3;
  std::vector<Ref<SlotMachineResultItem>> listResultItem1, listResultItem2, listResultItem3;
  Ref<Node> transSpecialGift, transProgress, transArrow, transPetContainer1, transEffLose, transEffSpecialWin,
      transEffSpecialMain, transEffSpecialGem, transEffSpecialGift, transEffFireWork1, transEffFireWork2,
      transEffFireWork3, transEffFireWork4, transThanTai;
  Ref<Text> txtQuantityGemGift, txtProgress, txtCostOne, txtCostTen, txtTimeEvent, txtQuantityGiftSpecial;
  std::vector<Ref<SlotMachineBonusItem>> bonusItems;
  Ref<UIFader> faderEffLose;
  Ref<Animator> animEffWin, animEffWinSpecial;
  Ref<GiftReveal> giftReveal, bonusReveal;
  FIELDS(cgMain, btnRoll, btnFree, btnRollTen, btnShop, btnCloseSpecialWin, MachineScroll1, MachineScroll2,
         MachineScroll3, listResultItem1, listResultItem2, listResultItem3, transSpecialGift, transProgress, transArrow,
         transPetContainer1, transEffLose, transEffSpecialWin, transEffSpecialMain, transEffSpecialGem,
         transEffSpecialGift, transEffFireWork1, transEffFireWork2, transEffFireWork3, transEffFireWork4, transThanTai,
         txtQuantityGemGift, txtProgress, txtCostOne, txtCostTen, txtTimeEvent, txtQuantityGiftSpecial, bonusItems,
         faderEffLose, animEffWin, animEffWinSpecial, giftReveal, bonusReveal)
  OPERATIONS(OnCloseEffectSpecialWin_Editor)

  std::vector<JsonMap> shuffledList, shuffledList2, shuffledList3;
  int winConsecutive = 0;
  std::vector<int> listMile;
  int priceOneTurn = 0, priceTenTurn = 0, cost_gem = 0;
  bool isFree = false;
  bool IS_RUNNING = false;
  int TYPE_RUNNING = 1, curTurnRunning = 0, countRollComplete = 0;
  JsonList dataGiftReceive = JsonList::New();
  JsonList dataGiftReceiveBonus = JsonList::New();
  int indexGiftBonus = 0;
  int numPetUnfinished = 0;
  int petLoads = 0;
  bool endEffSpecial = true;
  /// Counts the sequences, so that a pause or panel of an ended one starts nothing.
  int sequence = 0;
  Ref<TimerController> timerControllerEndEvent;
  Tween arrowShake;
};

}  // namespace vorn
