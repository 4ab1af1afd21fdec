/*
 * Keeps the player's VIP points, level and reward statuses, and works out levels from a sorted
 * list of point thresholds. InitData builds the list and the rewards from VipDataConfig, which
 * must be filled before; InitDataEvent loads the event's rewards separately. AddVipPoint then
 * moves rewards from None to Claim as their thresholds are reached.
 */
#include "core/player/vip_helper.h"

#include "app/home_notices.h"
#include "app/reload.h"
#include "core/game_static.h"
#include "core/whole_numbers.h"
#include "rewards/goal.h"
#include "rewards/ladder.h"

namespace vorn {

using enum Enums::StatusReceive;

namespace {

void forgetEvent() {
  VipHelper::IsEvent = false;
  VipHelper::InitDataEvent({});
}
ON_RELOAD(forgetEvent)

template <class Reward>
Shared<Reward> rewardOf(const std::map<int, Shared<Reward>>& rewards, int level) {
  // Looked up with find, so asking for an unknown level gives null and adds no entry to the map.
  const auto found = rewards.find(level);
  return found == rewards.end() ? nullptr : found->second;
}

template <class Reward>
bool hasStatus(const Shared<Reward>& reward, Enums::StatusReceive status) {
  return reward && reward->Status == status;
}

}  // namespace

void VipHelper::InitData(const JsonMap& dataInit) {
  VipPoint = dataInit.GetInt("vip_point").Value();
  vipLevel = dataInit.GetInt("vip").Value();
  VipDataUser.clear();
  listRequiredVip.clear();
  for (const JsonMap& row : VipDataConfig.Maps()) {
    const int level = row.GetInt("vip").Value();
    const std::string status = dataInit.GetDictionary("progress_now").GetString(std::to_string(level));
    VipDataUser[level] =
        MakeShared<VipData>(VipData{level, row.GetInt("point_request").Value(), ReadStatus(status),
                                    row.GetDictionary("benefit_now"), row.GetDictionary("benefit_default")});
    listRequiredVip.push_back(row.GetInt("point_request").Value());
  }
  // Needed by the binary search in currentLevelVip, and it puts the threshold of level n at index
  // n - 1.
  std::sort(listRequiredVip.begin(), listRequiredVip.end());
  MAX_LEVEL_VIP = static_cast<int>(listRequiredVip.size());
  MAX_POINT_VIP = MileVipPointByIndex(MAX_LEVEL_VIP - 1);
}

void VipHelper::InitDataEvent(const JsonMap& dataInit) {
  TimeEndEvent = dataInit.GetInt("end_time").Value();
  VipDataUserEvent.clear();
  for (const JsonMap& row : dataInit.GetList("vips").Maps()) {
    const VipDataEvent reward{row.GetInt("vip").Value(), ReadStatus(row.GetString("status")),
                              row.GetDictionary("gift")};
    VipDataUserEvent[reward.Id] = MakeShared<VipDataEvent>(reward);
  }
}

// Points stop at the last threshold. A reward opens once its own threshold is reached, and one
// already at Claim or Done is left as it is.
void VipHelper::AddVipPoint(int point) {
  VipPoint = std::min(SaturatedSum(VipPoint, point), MAX_POINT_VIP);
  // The exchange stores the new level and returns the old one, so the branch runs only when the
  // level has risen.
  if (std::exchange(vipLevel, currentLevelVip()) < currentLevelVip()) {
    GameStatic::ARENA_PVP_COUNT_GAME = -1;
    HomeNotices::ShopIconVipInHome();
  }
  for (const auto& [level, reward] : VipDataUser) {
    if (VipPoint < reward->PointRequest || reward->Status != None) continue;
    reward->Status = Claim;
    if (IsEvent && hasStatus(GetVipDataEvent(level), None)) GetVipDataEvent(level)->Status = Claim;
  }
}

// Counts the thresholds at or below the points. With 10, 50 and 100, having 49 points gives level
// 1 and 50 points gives level 2.
int VipHelper::currentLevelVip() {
  return static_cast<int>(std::upper_bound(listRequiredVip.begin(), listRequiredVip.end(), VipPoint) -
                          listRequiredVip.begin());
}

int VipHelper::GetNextVipPoint() {
  // The level is also the index of the next threshold: at level 2 of the list 10, 50, 100, index 2
  // gives 100.
  return currentLevelVip() < MAX_LEVEL_VIP ? MileVipPointByIndex(currentLevelVip()) : MAX_POINT_VIP;
}

int VipHelper::GetPreVipPoint() { return MileVipPointByIndex(currentLevelVip() - 1); }

float VipHelper::ProgressPercent() {
  // Measured from 0, not from the previous threshold: 60 points on the way to 100 are 60 percent,
  // although level 2 began at 50.
  return VipPoint >= GetNextVipPoint() ? 100 : PercentBetween(VipPoint, 0, GetNextVipPoint());
}

int VipHelper::MileVipPointByIndex(int index) {
  // An index outside the list gives 0, which GetPreVipPoint relies on at level 0 and InitData on
  // an empty table.
  return index >= 0 && index < std::ssize(listRequiredVip) ? listRequiredVip[index] : 0;
}

Shared<VipHelper::VipData> VipHelper::GetVipDataByLevel(int level) { return rewardOf(VipDataUser, level); }

Shared<VipHelper::VipDataEvent> VipHelper::GetVipDataEvent(int level) { return rewardOf(VipDataUserEvent, level); }

int VipHelper::getIndexVipPriority() {
  // Goes upwards, so the lowest level with a reward to claim wins; with none, the player's own
  // level is returned, which can be 0.
  for (int level = 1; level <= std::min(vipLevel, MAX_LEVEL_VIP); ++level) {
    if (hasStatus(GetVipDataByLevel(level), Claim) || hasStatus(GetVipDataEvent(level), Claim)) return level;
  }
  return vipLevel;
}

bool VipHelper::CheckNotify() {
  for (int level = 1; level <= MAX_LEVEL_VIP; ++level) {
    // Event rewards count only while the event runs.
    if (hasStatus(GetVipDataByLevel(level), Claim) || (IsEvent && hasStatus(GetVipDataEvent(level), Claim)))
      return true;
  }
  return false;
}

}  // namespace vorn
