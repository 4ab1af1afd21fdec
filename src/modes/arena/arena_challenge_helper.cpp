/*
 * Holds an arena's best elo beside its ladder: a new record replaces both, while UpdateElo only
 * raises the elo and then opens the milestones within reach.
 */
#include "modes/arena/arena_challenge_helper.h"

#include "app/reload.h"

namespace vorn {
namespace {

void clearBothTracks() {
  ArenaChallengeHelper.ClearData();
  ArenaChallengePvpHelper.ClearData();
}
ON_RELOAD(clearBothTracks)

}  // namespace

void EloTrack::InitChallenge(const JsonMap& record) {
  IsLoading = false;
  eloMax = record.GetInt("elo_max");
  ListChallengeData = Ladder::FromTracks(record.GetDictionary("progress"), record.GetDictionary("progress_bonus"));
}

void EloTrack::ClearData() {
  IsLoading = false;
  ListChallengeData = {};
}

void EloTrack::UpdateElo(int elo) {
  eloMax = std::max(eloMax, ClampedInt(elo));
  ListChallengeData.Reach(eloMax.Value());
  ListChallengeData.ReachBonus(eloMax.Value());
}

float EloTrack::ProgressPercent() const {
  if (ListChallengeData.Empty()) return 0;
  // A next milestone below the best elo means that none lies above it, so the bar is full.
  return eloMax > GetNextElo() ? 100 : PercentBetween(eloMax.Value(), GetPreElo(), GetNextElo());
}

}  // namespace vorn
