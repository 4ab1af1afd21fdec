#pragma once

#include <vector>

#include "core/clamped.h"
#include "rewards/ladder.h"

namespace vorn {

/// An arena's ladder of elo milestones, each with a free gift and one to buy.
class EloTrack {
 public:
  using ChallengeData = Milestone;

  void InitChallenge(const JsonMap& record);
  /// The best elo stays.
  void ClearData();

  /// Raises the best elo, which never falls, and opens the milestones that it reaches.
  void UpdateElo(int elo);
  void UpdateStatusAfterReceive(int id) { ListChallengeData.MarkClaimed(id); }
  void UpdateStatusBonusAfterReceive(int id) { ListChallengeData.MarkBonusClaimed(id); }
  /// Free gifts only.
  bool HaveChallengeClaim() const { return ListChallengeData.HasClaim(); }

  ClampedInt EloMax() const { return eloMax; }
  // A milestone equal to the best elo is neither the next nor the previous one.
  int GetNextElo() const { return ListChallengeData.Above(eloMax.Value()); }
  int GetPreElo() const { return ListChallengeData.AtOrBelow((ClampedLong(eloMax) - 1).Value()); }
  int MileEloMax() const { return ListChallengeData.Highest(); }
  float ProgressPercent() const;
  std::vector<int> GetListElo() const { return ListChallengeData.Points(); }
  ChallengeData GetChallengeDataByID(int id) const { return ListChallengeData.Get(id); }

  Ladder ListChallengeData;
  /// A request for the ladder has not been answered yet.
  bool IsLoading = false;

 private:
  ClampedInt eloMax;
};

/// Of the arena against stored teams.
inline EloTrack ArenaChallengeHelper;
/// Of the live arena.
inline EloTrack ArenaChallengePvpHelper;

/// Fetches the live arena's state and shows its lobby, once its ladder has been loaded.
void OpenLiveArenaLobby();

}  // namespace vorn
