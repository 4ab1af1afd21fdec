/*
 * Keeps the table of current achievement tiers, which InitQuest builds from the records in
 * DataAchievement. New records show in the table only after InitQuest has run again. Progress and
 * claimed tiers then change the table alone, not the records.
 */
#include "rewards/achievement_helper.h"

#include "app/home_notices.h"
#include "app/reload.h"

namespace vorn {

ON_RELOAD(AchievementHelper::ClearData)

void AchievementHelper::InitQuest() {
  DicAchievementData = {};
  for (const JsonMap& record : DataAchievement.Maps()) DicAchievementData.Put(Goal::Read(record));
}

void AchievementHelper::ClearData() {
  DataAchievement = {};
  DicAchievementData = {};
  OnGetDataComplete.Clear();
}

void AchievementHelper::UpdateQuest(const std::string& questKey, int count, int valueMax) {
  Goal* tier = DicAchievementData.Find(questKey);
  // Progress for a key without a tier is dropped, and the notice is left alone.
  if (!tier) return;
  tier->Advance(count, valueMax);
  HomeNotices::CheckAchievementNotify();
}

void AchievementHelper::AddNextQuest(const std::string& key, const JsonMap& dataQuest) {
  // Only a key already in the table gets its next tier, so an answer that arrives after ClearData
  // adds nothing to the emptied table.
  if (DicAchievementData.Find(key)) DicAchievementData.Put(Goal::Read(dataQuest));
}

bool AchievementHelper::HaveAchivementClaim() { return DicAchievementData.Count(Enums::StatusReceive::Claim) > 0; }

}  // namespace vorn
