/*
 * Turns a server record into one miner slot and keeps it moving between records. InitData copies
 * the record, derives yields and capacities from the table's entry for the level, then starts up
 * to two timers. One counts seconds into timeMiningRealTime, from which the amounts held now are
 * computed; the other counts down a running upgrade. When that countdown ends, isEffUpgrade is
 * raised and RefreshMiner invoked, so that the next InitData can play the new look's appearance.
 * The level arithmetic stands in free functions because the popups use it too.
 */
#include "guild/land_war/land_war_miner.h"

#include <cmath>

#include "boot/localised.h"
#include "core/config/miner_model.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"
#include "engine/anim/skeleton.h"
#include "engine/render/pictures.h"
#include "engine/ui/text.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(LandWarMiner)

namespace {

constexpr int kLevelsPerLook = 5;
constexpr float kSecondsPerHour = 3600;

}  // namespace

namespace LandWarMinerLook {

// Taking one off first keeps a multiple of five in its own group: level 5 gives 4 / 5 + 1 = 1,
// level 6 gives 5 / 5 + 1 = 2.
ClampedInt AnimationLevel(ClampedInt level) { return (level - 1) / kLevelsPerLook + 1; }

std::string AnimationName(ClampedInt level, const std::string& status) {
  return FillPlaceholders("Lvl_{0}_{1}", {std::to_string(AnimationLevel(level).Value()), status});
}

void Play(const Ref<Skeleton>& skeleton, ClampedInt level, const std::string& status, bool loop) {
  // Without a picture for the look the skeleton keeps the sprite it had, and the clip still
  // starts.
  if (const Sprite look = Pictures::Find("lw_miner_" + std::to_string(AnimationLevel(level).Value()))) {
    skeleton->SetSprite(look);
  }
  const Ref<Animator> animator = skeleton->Animation();
  animator->Stop();
  animator->Play(AnimationName(level, status), loop);
}

Shared<MinerModel> Record(ClampedInt level) { return GameUtilities::GetMinerModel(level.Value()); }

std::optional<ClampedInt> UnlockEntry(const JsonList& list, int slot) {
  if (slot < 0 || slot >= list.Count()) return std::nullopt;
  return list[slot].ToInt();
}

// The price stands in the record of the level being reached, so a miner at level 4 reads record 5.
// Zero therefore also means that there is no further level, and the popup hides its upgrade button
// on it.
ClampedInt UpgradePrice(ClampedInt level) {
  const Shared<MinerModel> next = Record(level + 1);
  return next ? next->GemRquired : ClampedInt{};
}

}  // namespace LandWarMinerLook

void LandWarMiner::OnCreate() {
  btnMiner->HandleClick += Bind(this, [this] {
    if (OnShowPopup) OnShowPopup(Ref<LandWarMiner>(this));
  });
  // A slot that never received data ignores taps.
  btnMiner->AllowPointer = false;
  btnUnlock->HandleClick += Bind(this, [this] {
    if (OnShowPopupUnlockMiner) OnShowPopupUnlockMiner(Ref<LandWarMiner>(this));
  });
}

void LandWarMiner::InitData(const JsonMap& dataMiner, bool myLand) {
  SetActive(true);
  btnMiner->AllowPointer = true;
  Id = dataMiner.GetInt("id");
  Level = dataMiner.GetInt("level");
  Productivity = dataMiner.GetInt("productivity");
  UpgradeTime = dataMiner.GetInt("time_upgrade_done");
  btnUnlock->SetActive(false);
  UpgradePrice = LandWarMinerLook::UpgradePrice(Level);

  const Shared<MinerModel> record = LandWarMinerLook::Record(Level);
  const JsonMap capacity = dataMiner.GetDictionary("capacity");
  // Whole hours only: a limit of 30000 seconds counts as 8, and a yield of 100 an hour then gives
  // a capacity of 800.
  const int hours = GameStatic::MINER_TIME_MAX / 3600;
  Gold = static_cast<float>(capacity.GetInt("gold"));
  ExpStone = static_cast<float>(capacity.GetInt("elixir"));
  EvoStone = static_cast<float>(capacity.GetDictionary("stones").GetInt("evo"));
  MagicDust = static_cast<float>(capacity.GetInt("gem_soul"));
  GoldProductivity = record ? record->Gold : ClampedInt{};
  ExpStoneProductivity = record ? record->Elixir : ClampedInt{};
  EvoStoneProductivity = record ? record->EvoStone : ClampedInt{};
  MagicDustProductivity = record ? record->GemSoul : ClampedInt{};
  GoldCapacityMax = GoldProductivity * hours;
  ExpStoneCapacityMax = ExpStoneProductivity * hours;
  EvoStoneCapacityMax = EvoStoneProductivity * hours;
  MagicDustCapacityMax = MagicDustProductivity * hours;

  isMyLand = myLand;
  goClaimable->SetActive(false);
  goFull->SetActive(false);
  // The flag is used up by the first record after a finished upgrade. Reaching level 6 or 11
  // brings a new look and plays its appearance; reaching level 4 leaves the running clip alone.
  if (isEffUpgrade) {
    isEffUpgrade = false;
    if (Level % kLevelsPerLook == 1) playAnimation(kAppear);
  } else {
    playAnimation(checkChangeMinerBuilding() ? kBuild : kIdle);
  }
  if (isMyLand) checkMarkers();
  initTimeUpgrade(UpgradeTime.Value());
  initMining();
  btnUnlock->SetActive(false);
  goLevelLock->SetActive(false);
  SetColorGray(false);
}

/// A running upgrade that leads to a new look shows the building.
bool LandWarMiner::checkChangeMinerBuilding() const { return UpgradeTime > 0 && (Level + 1) % kLevelsPerLook == 1; }

void LandWarMiner::InitEmpty() {
  btnUnlock->SetActive(false);
  goLevelLock->SetActive(false);
}

void LandWarMiner::InitUnlockMiner() {
  btnUnlock->SetActive(true);
  SetColorGray(true);
  // The slot's own index selects the player level it needs, so idMinerInList has to be set before
  // this call.
  const std::optional<ClampedInt> level = LandWarMinerLook::UnlockEntry(GameStatic::LevelUnlockMiner, idMinerInList);
  if (!level) {
    // The configuration offers no unlock for this slot.
    btnUnlock->SetActive(false);
    goLevelLock->SetActive(false);
    return;
  }
  const bool reached = UserInfo::Level >= *level;
  btnUnlock->SetActive(reached);
  goLevelLock->SetActive(!reached);
  if (!reached) txtLevelLock->SetText(Localised("required_lv", *level));
}

// Grey is a separate picture standing in for the skeleton: one of the two is active, the other
// not.
void LandWarMiner::SetColorGray(bool isGray) {
  imgLockMiner->SetActive(isGray);
  skeletonMiner->SetActive(!isGray);
}

// With 50 stored, 120 an hour and 100 seconds counted, 50 + 3.33 is floored to 53. No capacity is
// applied here; the count stops growing when the mining timer ends.
float LandWarMiner::realTime(float stored, ClampedInt perHour) const {
  return std::floor(stored + static_cast<float>(timeMiningRealTime) * static_cast<float>(perHour) / kSecondsPerHour);
}

bool LandWarMiner::CanClaim() const {
  // This tests the snapshot, so a miner reported without gold stays unclaimable however long the
  // local count runs, until a new record arrives.
  if (Gold == 0) return false;
  const Shared<MinerModel> record = LandWarMinerLook::Record(Level);
  // A level that makes no gold can only hand over what it was left with.
  if (!record || record->Gold <= 0) return true;
  // With a yield of 100 and 90 stored, 360 counted seconds add 10, and 100 / 100 reaches the hour.
  return CapacityGoldRealTime() / static_cast<float>(record->Gold) >= 1;
}

void LandWarMiner::playAnimation(const std::string& status) {
  const Ref<Animator> animator = skeletonMiner->Animation();
  // Detached before any clip starts, so that a clip replacing an unfinished appearance is not
  // followed by the switch to idle, and a repeated appearance does not attach the handler twice.
  animator->OnClipComplete -= Bind(this, &LandWarMiner::onAppearComplete);
  if (status == kAppear) {
    // Status already names the clip that follows, because the popup loops whatever Status says and
    // the appearance should run once.
    Status = kIdle;
    LandWarMinerLook::Play(skeletonMiner, Level, kAppear, false);
    animator->OnClipComplete += Bind(this, &LandWarMiner::onAppearComplete);
    return;
  }
  Status = status;
  LandWarMinerLook::Play(skeletonMiner, Level, status, true);
}

void LandWarMiner::onAppearComplete(std::string) {
  skeletonMiner->Animation()->OnClipComplete -= Bind(this, &LandWarMiner::onAppearComplete);
  LandWarMinerLook::Play(skeletonMiner, Level, kIdle, true);
}

/// Counts the seconds since the snapshot until the gold would be full; the other resources share the count.
void LandWarMiner::initMining() {
  // InitData can run many times on one slot; a surviving timer would add its own ticks to the same
  // count. The field is emptied before the timer is destroyed.
  if (timerMining) std::exchange(timerMining, nullptr)->DestroyTimer();
  timeMiningRealTime = 0;
  if (Gold >= static_cast<float>(GoldCapacityMax) || GoldProductivity <= 0) return;
  // With a capacity of 800, 500 held and 100 an hour, 300 * 3600 / 100 gives 10800 seconds. The
  // return above has already ruled out a zero yield as divisor.
  const float seconds =
      (static_cast<float>(GoldCapacityMax) - Gold) * kSecondsPerHour / static_cast<float>(GoldProductivity);
  timerMining = GameUtilities::CreateTimer(GetNode());
  timerMining->InitTimer(FloorToInt(seconds), Bind(this, [this](int) { onMiningTick(); }),
                         Bind(this,
                              [this] {
                                if (timerMining) std::exchange(timerMining, nullptr)->DestroyTimer();
                              }),
                         GetNode()->ActiveInTree());
}

void LandWarMiner::onMiningTick() {
  // realTime reads this count as seconds, so it depends on the timer ticking once a second.
  ++timeMiningRealTime;
  if (isMyLand) checkMarkers();
}

/// The full marker follows the snapshot, not what has been made since.
void LandWarMiner::checkMarkers() {
  const bool full = Gold >= static_cast<float>(GoldCapacityMax);
  goFull->SetActive(full);
  // A full miner shows the full marker alone, even when its gold could be claimed.
  goClaimable->SetActive(!full && CanClaim());
}

void LandWarMiner::initTimeUpgrade(int timeRemain) {
  if (timerUpgrade) std::exchange(timerUpgrade, nullptr)->DestroyTimer();
  if (timeRemain < 1) {
    goUpgrade->SetActive(false);
    return;
  }
  goUpgrade->SetActive(true);
  txtTimeUpgrade->SetText(GameUtilities::ConvertSecondToHHMMSS(timeRemain));
  timerUpgrade = GameUtilities::CreateTimer(GetNode());
  timerUpgrade->InitTimer(timeRemain,
                          Bind(this,
                               [this](int seconds) {
                                 // Kept in step with the countdown, so that a popup opened midway
                                 // starts from the time left and not from the record's value.
                                 UpgradeTime = ClampedInt(seconds);
                                 txtTimeUpgrade->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds));
                               }),
                          Bind(this, &LandWarMiner::onUpgradeDone), GetNode()->ActiveInTree());
}

void LandWarMiner::onUpgradeDone() {
  if (timerUpgrade) std::exchange(timerUpgrade, nullptr)->DestroyTimer();
  goUpgrade->SetActive(false);
  // Raised before the refresh is requested, since the InitData that follows has to find it set.
  isEffUpgrade = true;
  if (RefreshMiner) RefreshMiner();
}

}  // namespace vorn
