/*
 * Declares an eight-sector prize wheel window and the small widgets it is built from. The
 * controller keeps the key counts, prices, chosen chest tab and flags for a running wheel or gift
 * display, and outsiders read part of that state through const getters. Spins and chest openings
 * both end in gift lists, and a Target tells which widget one step of a reveal belongs to. A group
 * item holds a fixed set of gift cells, so its size limits how many gifts it can show.
 */
#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "ui/wheels/wheel_gift_cell.h"
#include "ui/wheels/wheel_sector.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

class Button;
class EffectScalePopup;
class GiftReveal;
class Image;
class ShakeObject;
class Skeleton;
class Text;
class TimerController;
class UIFader;

/// One sector of the earth wheel, named by its "id".
class EarthWheelItem : public WheelSector {
 public:
  // Hides the three-argument base Init behind a two-argument one that fixes the key to "id".
  // Callers still supply `total`, which goes to the base unchanged.
  void Init(const JsonMap& entry, double total) { WheelSector::Init(entry, "id", total); }
};

/// One gift of a spin or a chest.
class EarthWheelGiftItem : public WheelGiftCell {};

/// The gifts of one spin or one chest, revealed one after another.
class EarthWheelGroupItem : public Component {
 public:
  /// Shows the group with room for `count` gifts, all still hidden.
  void Prepare(int count);
  /// Reveals gift `index`; past the widgets it shows nothing.
  void ShowGift(int index, const JsonMap& gift);
  // The limit is the number of cells wired into the widget, not the `count` last given to Prepare.
  // With 10 cells, indices 0 to 9 have a place and index 10 shows nothing.
  int Capacity() const { return static_cast<int>(arrGiftItem.size()); }

 private:
  std::vector<Ref<EarthWheelGiftItem>> arrGiftItem;
  FIELDS(arrGiftItem)
};

/// An eight-sector wheel spun with gems or a daily free turn, whose gifts include the keys of three tiers of chests.
class EarthWheelController : public BasicModule {
 public:
  // Being static, these are shared by every instance and outlive each window, so handlers left in
  // them stay until something clears them.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  static inline const std::string TAB_OPEN_NONE = "";
  // These strings double as tab identifiers: curTab holds one, and Keys, chooseTab and
  // showTabReward take one as `tab`. They are a different set from the "chest_1" to "chest_3"
  // names below, so the two cannot be swapped.
  static inline const std::string TAB_OPEN_SILVER = "ancient_chest_silver_card";
  static inline const std::string TAB_OPEN_GOLD = "ancient_chest_gold_card";
  static inline const std::string TAB_OPEN_DIAMOND = "ancient_chest_diamond_card";
  static constexpr const char* CHEST_1 = "chest_1";
  static constexpr const char* CHEST_2 = "chest_2";
  static constexpr const char* CHEST_3 = "chest_3";

  /// With the whole load answer.
  void Init(const JsonMap& reply);
  void OnClickTurn(int turn);
  void OnClickTurnFree();
  void onClickClose();
  void onClose();

  bool IsRunningWheel() const { return isRunningWheel; }
  bool IsShowGift() const { return isShowGift; }
  bool IsFree() const { return isFree; }
  // Takes the tab by name, so the caller needs no knowledge of the three separate counters behind
  // it.
  int Keys(const std::string& tab) const;
  // Returns a reference to the member itself, so the text changes when another tab is chosen; copy
  // it to keep the old value.
  const std::string& CurTab() const { return curTab; }
  float WheelAngle() const;
  // Hands out the live list without copying. The reference is valid only while the controller
  // exists, and the Refs in it still allow the sectors themselves to be changed.
  const std::vector<Ref<EarthWheelItem>>& Sectors() const { return listItem; }
  int PetsUnfinished() const { return numPetUnfinished; }

 private:
  void OnCreate() override;
  void Update() override;

  void OnShowWheel(const JsonMap& data);
  void initInfoReward(const JsonMap& data);
  void fillChestInfo(const JsonList& entries, const Ref<Text>& text, const Ref<Node>& container);
  void showInfoUser();
  void loadPets(const JsonList& pets);
  void checkNotifyEvent();
  void checkShowButtonFree();
  void sendSpin(int quantity, const std::string& type);
  // Receives the answer as raw text, as onOpenAnswer does, whereas Init is given a map that is
  // already parsed.
  void onSpinAnswer(const std::string& result);
  void TurnWheel(int index);
  void wheelStopped();
  void PlaySoundHitPoint();
  void onShowGiftWheel(const JsonList& list, float step, float delay);
  void onStep(int position, const JsonMap& gift);
  void onRevealDone();
  void showInfoRewardClick();
  void chooseTab(const std::string& tab);
  void showTabReward(const std::string& tab, bool animate);
  void setAnimChest(const std::string& name, const std::string& suffix);
  void openReward(int quantity);
  void onOpenAnswer(const std::string& result);
  void onEndEvent();
  void setSpinButtons(bool interactable);

  Ref<Node> transWheel, transPointer, transPanelGift, transInfoReward, transOpenReward, transPetContainer1,
      transPetContainer2, transNotify, transNotifySilver, transNotifyGold, transNotifyDiamond, transPetContainerSilver,
      transPetContainerGold, transPetContainerDiamond, transTabSilver, transTabGold, transTabDiamond;
  Ref<Text> txtTimeRemain, txtTimeFree, txtCostOne, txtCostTen, txtCostOnePanel, txtCostTenPanel, txtInfoSilver,
      txtInfoGold, txtInfoDiamond, txtQuanSilverKey, txtQuanGoldKey, txtQuanDiamondKey, txtQuanSilverKey2,
      txtQuanGoldKey2, txtQuanDiamondKey2;
  Ref<Button> btnTurnOne, btnTurnTen, btnTurnFree, btnSpinPanel, btnSpinTenPanel, btnSpinFreePanel, btnSilverReward,
      btnGoldReward, btnDiamondReward, btnInfoReward, btnOneReward, btnTenReward, btnOneRewardPanel, btnTenRewardPanel,
      btnCloseOpenReward, btnCloseInfoReward, btnClosePanelGift;
  Ref<Image> imgKeyButtonOne, imgKeyButtonTen, imgKeyButtonOnePanel, imgKeyButtonTenPanel;
  std::vector<Sprite> sprKey;
  std::vector<Ref<EarthWheelItem>> listItem;
  std::vector<Ref<EarthWheelGroupItem>> listGroup;
  Ref<EarthWheelGroupItem> groupOpenGiftItem;
  std::vector<Ref<ShakeObject>> shakeChests;
  Ref<EffectScalePopup> effScale;
  Ref<Skeleton> skeletonChest;
  Ref<GiftReveal> giftReveal;
  float speed = 20, amount = 15;
  // Names every member declared above it, down to `speed` and `amount`, and none of the state
  // below. Keep the two lists in step when a widget is added, renamed or removed.
  FIELDS(transWheel, transPointer, transPanelGift, transInfoReward, transOpenReward, transPetContainer1,
         transPetContainer2, transNotify, transNotifySilver, transNotifyGold, transNotifyDiamond,
         transPetContainerSilver, transPetContainerGold, transPetContainerDiamond, transTabSilver, transTabGold,
         transTabDiamond, txtTimeRemain, txtTimeFree, txtCostOne, txtCostTen, txtCostOnePanel, txtCostTenPanel,
         txtInfoSilver, txtInfoGold, txtInfoDiamond, txtQuanSilverKey, txtQuanGoldKey, txtQuanDiamondKey,
         txtQuanSilverKey2, txtQuanGoldKey2, txtQuanDiamondKey2, btnTurnOne, btnTurnTen, btnTurnFree, btnSpinPanel,
         btnSpinTenPanel, btnSpinFreePanel, btnSilverReward, btnGoldReward, btnDiamondReward, btnInfoReward,
         btnOneReward, btnTenReward, btnOneRewardPanel, btnTenRewardPanel, btnCloseOpenReward, btnCloseInfoReward,
         btnClosePanelGift, imgKeyButtonOne, imgKeyButtonTen, imgKeyButtonOnePanel, imgKeyButtonTenPanel, sprKey,
         listItem, listGroup, groupOpenGiftItem, shakeChests, effScale, skeletonChest, giftReveal, speed, amount)

  /// Where each step of the reveal goes: a group (−1 for a single spin's pop-up) and a gift in it (−1 shows the group).
  struct Target {
    // The group is a reference, so "no group" is an empty Ref and not a number. A default Target
    // has no group and item −1, while a filled group with item 2 means the third gift of that
    // group.
    Ref<EarthWheelGroupItem> group;
    int item = -1;
  };

  // Held by value, so it is built and destroyed together with the controller.
  WheelSpin wheel;
  bool isRunningWheel = false, isShowGift = false, isFree = false;
  int typeTurn = 1, turnCost = 0, priceOneTurn = 0, priceTenTurn = 0;
  // All three counts start at 0, so a tier shows no keys until data has been read.
  int silverKey = 0, goldKey = 0, diamondKey = 0;
  // A copy of the constant, so choosing a tab never alters TAB_OPEN_NONE itself.
  std::string curTab = TAB_OPEN_NONE;
  int typeOpenReward = 1;
  int timeEndEvent = 0;
  std::string strTime, strChanceToGet;
  // Starts as a real empty list, so it can be walked or counted before the first gifts arrive.
  JsonList listGiftReceive = JsonList::New();
  JsonMap dataOneGift;
  int numPetUnfinished = 0;
  int petLoads = 0;
  std::vector<Target> targets;
  bool singleSpinOwed = false, revealingSingleChest = false;
  Ref<TimerController> timerControllerEndEvent;
};

}  // namespace vorn
