#pragma once

#include <vector>

#include "core/clamped.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace vorn {

class Button;
class Image;
class LandWarMiner;
class Skeleton;
class Text;
class TimerController;

/// The popup of a built miner of the player's own land: its name and level, what it holds and makes of each resource,
/// the upgrade's price or countdown, and the claim and upgrade buttons. It sends nothing: the screen does.
class LandWarPopupMiner : public Component {
 public:
  Action<int> OnClaim;
  /// The miner's id, and whether it holds produce to claim before the upgrade.
  Action<int, bool> OnUpgrade;

  void OnShow(const Ref<LandWarMiner>& miner, bool isMyLand, bool isEffUpgradeDone);
  /// A land's detail has arrived since the popup was shown.
  void UpdatePopupMiner() { isUpdateComplete = true; }
  void ClosePopup();
  bool IsOpen() const { return GetNode()->ActiveSelf(); }

  ClampedInt idMiner{};
  Ref<LandWarMiner> currentMiner;
  ClampedInt upgradePrice{};
  bool isUpdateComplete = false;

 private:
  void OnCreate() override;
  void showName();
  void showYields();
  void showAmounts();
  void showBars();
  void refresh();
  void initTimeUpgrade(int seconds);
  void onUpgradeCountdownEnd();
  Routine refreshAfterUpgrade();
  void onClickUpgrade();

  Ref<Button> btnClose, btnClaim, btnUpgrade;
  Ref<Node> goButtonBox, goWaiting;
  Ref<Text> txtName, txtPrice, txtTimeWaiting;
  Ref<Skeleton> skeletonMiner;
  /// By resource: gold, elixir, evolve stone, gem soul.
  std::vector<Ref<Node>> goYieldRows;
  std::vector<Ref<Text>> txtAmounts, txtYields;
  std::vector<Ref<Image>> imgBars;
  float goldTotalLevel = 40, elixirTotalLevel = 40, evoStoneTotalLevel = 35, gemSoulTotalLevel = 30;
  FIELDS(btnClose, btnClaim, btnUpgrade, goButtonBox, goWaiting, txtName, txtPrice, txtTimeWaiting, skeletonMiner,
         goYieldRows, txtAmounts, txtYields, imgBars)
  OPTIONAL_FIELDS(goldTotalLevel, elixirTotalLevel, evoStoneTotalLevel, gemSoulTotalLevel)

  Ref<TimerController> timerUpgrade;
  RoutineHandle pendingRefresh;
};

/// The popup that offers the next miner slot: a new miner's yields and the unlock's price.
class LandWarPopupUnlockMiner : public Component {
 public:
  Action<> OnUnlock;

  void OnShow(int idMinerInList);
  void ClosePopup() { SetActive(false); }
  bool IsOpen() const { return GetNode()->ActiveSelf(); }

 private:
  void OnCreate() override;

  Ref<Button> btnUnlock, btnClose;
  Ref<Text> txtTitle, txtPrice, txtGoldYield, txtEvoStoneYield;
  Ref<Skeleton> skeletonMiner;
  Ref<Image> imgGoldBar, imgEvoStoneBar;
  float goldTotalLevel = 40, evoStoneTotalLevel = 40;
  FIELDS(btnUnlock, btnClose, txtTitle, txtPrice, txtGoldYield, txtEvoStoneYield, skeletonMiner, imgGoldBar,
         imgEvoStoneBar)
  OPTIONAL_FIELDS(goldTotalLevel, evoStoneTotalLevel)
};

}  // namespace vorn
