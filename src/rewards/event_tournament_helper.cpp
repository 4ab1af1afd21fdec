/*
 * Mirrors the claim status of the tournament's chests in a static map keyed by the star coins that
 * open them. The notify check compares those keys with the player's current star coins, so it
 * needs no request of its own, and a reload empties the map.
 */
#include "rewards/event_tournament_helper.h"

#include "app/reload.h"
#include "core/player/user_info.h"
#include "rewards/ladder.h"

namespace vorn {
namespace {

void forget() {
  EventTournamentHelper::IsInit = false;
  EventTournamentHelper::DataStatus.clear();
}
ON_RELOAD(forget)

}  // namespace

void EventTournamentHelper::InitData(const JsonMap& data) {
  DataStatus.clear();
  const Ladder chests = Ladder::FromTracks(data.GetDictionary("progress"));
  for (const Milestone& chest : chests.Milestones) DataStatus[chest.Id] = chest.Status;
  SetHolding(UserInfo::StarCoin, ReadCount(data, "star_coin"), "star_coin");
  IsInit = true;
}

void EventTournamentHelper::UpdateStatus(int mile, Enums::StatusReceive status) {
  // Indexing an empty map would add a lone entry for this chest, so the update is dropped instead.
  if (!DataStatus.empty()) DataStatus[mile] = status;
}

bool EventTournamentHelper::CheckNotify() {
  return std::any_of(DataStatus.begin(), DataStatus.end(), [](const auto& chest) {
    return chest.second != Enums::StatusReceive::Done && UserInfo::StarCoin >= chest.first;
  });
}

}  // namespace vorn
