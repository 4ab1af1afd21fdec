#pragma once

#include <optional>
#include <string>

#include "core/clamped.h"
#include "core/enums.h"
#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace vorn {

class EffectScaleClick;
class Skeleton;
class Text;
class TimerController;
struct MinerModel;

/// How a miner looks: its picture and clips change every five levels.
namespace LandWarMinerLook {

/// 1 for levels 1 to 5, 2 for 6 to 10, and so on; 1 for level 0.
ClampedInt AnimationLevel(ClampedInt level);
/// "Lvl_2_Build" and the like; a new miner idles as "Lvl_1_Idle".
std::string AnimationName(ClampedInt level, const std::string& status);
/// Starts the skeleton afresh on the clip of that level and status.
void Play(const Ref<Skeleton>& skeleton, ClampedInt level, const std::string& status, bool loop);
/// The table's record for the level; none when the table lacks it.
Shared<MinerModel> Record(ClampedInt level);
/// The unlock lists are indexed by slot; none past their end.
std::optional<ClampedInt> UnlockEntry(const JsonList& list, int slot);
/// The gems that upgrading a miner of the level costs: the next level's price, none past the table.
ClampedInt UpgradePrice(ClampedInt level);

}  // namespace LandWarMinerLook

/// One miner slot of a land: the miner's look, what it holds since the server's snapshot plus what it has made since,
/// a running upgrade's countdown, and on the player's own land the claimable and full markers. A slot past the built
/// miners is grey, and the first of them offers the unlock.
class LandWarMiner : public Component {
 public:
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kBuild = "Build";
  static constexpr const char* kAppear = "Appear";

  // Set by the land-war screen.
  static inline Action<const Ref<LandWarMiner>&> OnShowPopup, OnShowPopupUnlockMiner;
  static inline Action<> RefreshMiner;

  /// Shows a built miner from a miner record.
  void InitData(const JsonMap& dataMiner, bool myLand);
  /// Leaves the slot as it was but for the unlock button and the level lock.
  void InitEmpty();
  void InitUnlockMiner();
  void SetColorGray(bool isGray);
  /// At least an hour's gold is held, and the snapshot held some.
  bool CanClaim() const;

  float CapacityGoldRealTime() const { return realTime(Gold, GoldProductivity); }
  float CapacityExpStoneRealTime() const { return realTime(ExpStone, ExpStoneProductivity); }
  float CapacityEvoStoneRealTime() const { return realTime(EvoStone, EvoStoneProductivity); }
  float CapacityMagicDustRealTime() const { return realTime(MagicDust, MagicDustProductivity); }

  int idMinerInList = 0;
  // As the server and its table give them: the capacities are products of a table's yields.
  ClampedInt Id{}, Productivity{}, UpgradeTime{}, UpgradePrice{};
  /// As the server gives it: the next level and the level's look are reckoned from it.
  ClampedInt Level{};
  float Gold = 0, ExpStone = 0, EvoStone = 0, MagicDust = 0;
  ClampedInt GoldCapacityMax{}, ExpStoneCapacityMax{}, EvoStoneCapacityMax{}, MagicDustCapacityMax{};
  ClampedInt GoldProductivity{}, ExpStoneProductivity{}, EvoStoneProductivity{}, MagicDustProductivity{};
  int timeMiningRealTime = 0;
  std::string Status = kIdle;
  bool isEffUpgrade = false;
  bool isMyLand = false;

 private:
  void OnCreate() override;
  float realTime(float stored, ClampedInt perHour) const;
  bool checkChangeMinerBuilding() const;
  void playAnimation(const std::string& status);
  void onAppearComplete(std::string clip);
  void initMining();
  void onMiningTick();
  void checkMarkers();
  void initTimeUpgrade(int timeRemain);
  void onUpgradeDone();

  Ref<EffectScaleClick> btnMiner, btnUnlock;
  Ref<Node> goClaimable, goFull, imgLockMiner, goLevelLock, goUpgrade;
  Ref<Skeleton> skeletonMiner;
  Ref<Text> txtLevelLock, txtTimeUpgrade;
  FIELDS(btnMiner, btnUnlock, goClaimable, goFull, imgLockMiner, goLevelLock, goUpgrade, skeletonMiner, txtLevelLock,
         txtTimeUpgrade)

  Ref<TimerController> timerUpgrade, timerMining;
};

}  // namespace vorn
