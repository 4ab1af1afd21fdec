/*
 * Holds the newbie missions and keeps the red dot in step with them. Server data replaces the
 * list, play advances single missions and a claim marks one as done; each of these sends the
 * notice anew. Lookups return shared goals, so a change made through one shows in the list too.
 */
#include "rewards/newbie_mission_helper.h"

#include "app/home_notices.h"
#include "app/reload.h"
#include "core/game_static.h"

namespace vorn {

ON_RELOAD(NewbieMissionHelper::ClearData)

namespace {

void dispatchRedDot() {
  HomeNotices::DispatchNotify(Enums::RedDotNotify::NewbieMission, NewbieMissionHelper::checkNotifyMission(), true);
}

// Returns null when no mission passes the test, which callers use as the answer "none".
template <class Test>
Shared<Goal> firstMission(Test test) {
  for (const Shared<Goal>& mission : NewbieMissionHelper::ListMissionData) {
    if (test(*mission)) return mission;
  }
  return {};
}

}  // namespace

void NewbieMissionHelper::InitMission(const JsonMap& dataInit) {
  // `end_time` is a span, not a moment: at server time 1000, a value of 600 gives 1600.
  TimeEnd = (ClampedLong(GameStatic::SERVER_TIME) + dataInit.GetInt("end_time")).Value();
  ListMissionData.clear();
  for (const JsonMap& record : dataInit.GetList("list_mission").Maps()) {
    ListMissionData.push_back(MakeShared<Goal>(Goal::Read(record, "type")));
  }
  dispatchRedDot();
}

void NewbieMissionHelper::UpdateMission(const std::string& typeMission, int count, int valueMax) {
  const Shared<Goal> mission = GetMissionDataByTypeItem(typeMission);
  // A type that is not in the list is ignored, and no notice is sent.
  if (!mission) return;
  mission->Advance(count, valueMax);
  dispatchRedDot();
}

void NewbieMissionHelper::UpdateStatusAfterReceive(int id) {
  for (const Shared<Goal>& mission : ListMissionData) {
    // Only a claimable mission moves on, so a repeated call changes no status.
    if (mission->Id == id && mission->IsClaimable()) mission->Status = Enums::StatusReceive::Done;
  }
  dispatchRedDot();
}

Shared<Goal> NewbieMissionHelper::GetMissionDataByID(int id) {
  return firstMission([id](const Goal& mission) { return mission.Id == id; });
}

Shared<Goal> NewbieMissionHelper::GetMissionDataByTypeItem(const std::string& type) {
  return firstMission([&](const Goal& mission) { return mission.Key == type; });
}

// False for an empty list, so the red dot goes out when there are no missions.
bool NewbieMissionHelper::HaveUnfinishedMission() {
  return firstMission([](const Goal& mission) { return !mission.IsDone(); }) != nullptr;
}

}  // namespace vorn
