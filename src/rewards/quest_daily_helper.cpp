/*
 * Keeps two quest tables, the daily one and the tutorial's, with the status of the big gift of
 * each. The Init methods rebuild a table from its JSON, game actions then advance or complete
 * goals in it, and the home notices are refreshed after each such change. The tutorial step
 * decides which of the two the quest screen reads and writes. Both tables share one countdown.
 * Claims are marked here ahead of the server's answer, and ReopenQuest undoes a mark that was
 * refused.
 */
#include "rewards/quest_daily_helper.h"

#include "app/home_notices.h"
#include "app/reload.h"
#include "core/config/equip_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"

namespace vorn {

using enum Enums::StatusReceive;

ON_RELOAD(QuestDailyHelper::ClearData)

namespace {

// Steps 1 to 4999 show the tutorial's table; from 5000 on the tutorial works with the daily one.
constexpr int kLastStepWithOwnQuests = 4999;
constexpr int kFirstEquipId = 101;
constexpr int kForgeMaterials = 3;

GoalTable readQuests(const JsonMap& data, bool ofTutorial) {
  QuestDailyHelper::TIMER = data.GetLong("time_reset");
  // TIMER counts from this moment, so the two are stored together. Both tables write the same
  // pair, and the one read last sets the countdown.
  QuestDailyHelper::tempTimer = GameStatic::SERVER_TIME;
  GoalTable table;
  for (const JsonMap& mission : data.GetList("missions").Maps()) {
    Goal quest = Goal::Read(mission);
    // The tutorial's quests all get the same priority, whatever their data says.
    quest._priority = ofTutorial ? 1 : mission.GetInt("priority").Value();
    table.Put(std::move(quest));
  }
  return table;
}

// Strictly above: at the very level at which a mode opens, its quest is not suggested yet.
bool isWithinReach(const std::string& questKey) {
  // With a required level of 10, a player at level 10 gets false and one at level 11 gets true.
  if (questKey == QuestDailyHelper::ARENA_PVE) return UserInfo::Level > GameConfig::RequireLevel().GetInt("arena_pve");
  if (questKey == QuestDailyHelper::HUNT_GUARDIAN)
    return UserInfo::Level > GameConfig::RequireLevel().GetInt("guardian");
  return true;
}

// Worn pieces cannot be forged, and a forge the player cannot pay for would leave the guided forge screen stuck.
bool canForge() {
  const auto stack = GameUtilities::getUserEquipById(kFirstEquipId);
  // Of 5 pieces with 3 worn, 2 are free and the forge is out; with 2 worn, 3 are free and it goes
  // on to the gold check.
  if (!stack || stack->Quantity.Value() - stack->Used < kForgeMaterials) return false;
  const auto material = GameUtilities::GetEquipModelById(kFirstEquipId);
  const auto product = material ? GameUtilities::GetEquipModelById(material->NextId) : nullptr;
  // Where no next piece is found there is no price to compare, and the free pieces alone decide.
  return !product || UserInfo::Gold >= product->GoldUpgrade;
}

bool isPassedOver(int questId) {
  const auto mark = QuestDailyHelper::CheckPassQuestTutorial.find(questId);
  return mark != QuestDailyHelper::CheckPassQuestTutorial.end() && mark->second;
}

}  // namespace

void QuestDailyHelper::InitQuest() {
  StatusBigGift = ReadStatus(DataQuestDaily.GetString("status"));
  DicQuestData = readQuests(DataQuestDaily, false);
}

void QuestDailyHelper::InitQuestTutorial() {
  StatusBigGiftTutorial = ReadStatus(DataQuestDailyTutorial.GetString("status"));
  DicQuestDataTutorial = readQuests(DataQuestDailyTutorial, true);
}

void QuestDailyHelper::ClearData() {
  // The data is emptied first, because the two Init calls derive the tables and gift statuses from
  // it.
  DataQuestDaily = DataQuestDailyTutorial = {};
  InitQuest();
  InitQuestTutorial();
  CheckPassQuestTutorial.clear();
  OnGetDataComplete.Clear();
  OnGetDataTutorialComplete.Clear();
}

// Touches the daily table alone, and a key that today's list lacks is ignored.
void QuestDailyHelper::UpdateQuest(const std::string& questKey, int count) {
  Goal* quest = DicQuestData.Find(questKey);
  if (!quest) return;
  quest->Advance(count);
  // The gift opens once no quest is left at None. The check on its own status keeps a gift already
  // paid from becoming claimable again.
  if (DicQuestData.Count(None) == 0 && StatusBigGift == None) StatusBigGift = Claim;
  HomeNotices::CheckQuestNotify();
}

void QuestDailyHelper::CompleteQuest(const std::string& questKey) {
  if (Goal* quest = DicQuestData.Find(questKey)) quest->Status = Done;
  HomeNotices::CheckQuestNotify();
}

void QuestDailyHelper::CompleteQuestTutorial(const std::string& questKey) {
  if (Goal* quest = DicQuestDataTutorial.Find(questKey)) quest->Status = Done;
  HomeNotices::CheckQuestNotifyTutorial(false);
}

void QuestDailyHelper::ReopenQuest(const std::string& questKey, bool ofTutorial) {
  Goal* quest = (ofTutorial ? DicQuestDataTutorial : DicQuestData).Find(questKey);
  // Only a Done mark is taken back, so a newer list that has the quest at None is not turned into
  // a claim.
  if (quest && quest->IsDone()) quest->Status = Claim;
  ofTutorial ? HomeNotices::CheckQuestNotifyTutorial(true) : HomeNotices::CheckQuestNotify();
}

void QuestDailyHelper::CatchUpTimer() {
  // With TIMER 600 taken at server time 1000, a call at 1250 leaves 350 and moves tempTimer to
  // 1250. Moving it in the same step means a second call at 1250 subtracts nothing.
  TIMER -= GameStatic::SERVER_TIME - std::exchange(tempTimer, GameStatic::SERVER_TIME);
}

bool QuestDailyHelper::HaveQuestComplete() { return DicQuestData.Count(Claim) > 0 || StatusBigGift == Claim; }

int QuestDailyHelper::GetCountQuestRemain() {
  return (TutorialState::STEP_TUTORIAL >= 1 ? DicQuestDataTutorial : DicQuestData).CountUnclaimed();
}

bool QuestDailyHelper::HaveLeastQuestCanDo() {
  const std::vector<Goal>& quests = DicQuestData.All();
  return std::any_of(quests.begin(), quests.end(),
                     [](const Goal& quest) { return !quest.IsDone() && isWithinReach(quest.Key); });
}

// The order of the checks is the order of preference: first summon, forge, second summon, gold. If
// the first summon is Done, the forge is at None with 2 free pieces and the second summon is at
// None without a mark, the result is 3.
int QuestDailyHelper::GetPriorityQuestForTutorial() {
  if (!DataQuestDaily) return -1;
  // A quest the list lacks has no row to point at; one already passed over could be chosen for ever.
  const auto status = [](const std::string& key) { return DicQuestData.Find(key) ? DicQuestData.StatusOf(key) : Done; };
  const Enums::StatusReceive forge = status(FORGE);
  const Enums::StatusReceive summon2 = status(SUMMON_2);
  const Enums::StatusReceive buyGold = status(BUY_GOLD);
  if (!isPassedOver(kSummon1Id) && status(SUMMON_1) != Done) return kSummon1Id;
  if (forge == Claim || (forge == None && canForge())) return kForgeId;
  // A reward that is ready to claim is chosen even if the quest was passed over, since the player
  // need not do it any more.
  if (summon2 == Claim || (summon2 == None && !isPassedOver(kSummon2Id))) return kSummon2Id;
  if (buyGold == Claim || (buyGold == None && !isPassedOver(kBuyGoldId))) return kBuyGoldId;
  return -1;
}

// The quests alone are not enough: the big gift must have been claimed too.
bool QuestDailyHelper::CheckAllDone() { return DicQuestData.CountUnclaimed() == 0 && StatusBigGift == Done; }

bool QuestDailyHelper::IsQuestOfTutorial() {
  return TutorialState::STEP_TUTORIAL >= 1 && TutorialState::STEP_TUTORIAL <= kLastStepWithOwnQuests;
}

GoalTable& QuestDailyHelper::GetDicQuestData() { return IsQuestOfTutorial() ? DicQuestDataTutorial : DicQuestData; }

JsonMap QuestDailyHelper::GetDataQuestDaily() { return IsQuestOfTutorial() ? DataQuestDailyTutorial : DataQuestDaily; }

Enums::StatusReceive QuestDailyHelper::GetStatusBigGift() {
  return IsQuestOfTutorial() ? StatusBigGiftTutorial : StatusBigGift;
}

// The step at the moment of the call picks the gift: the tutorial's at step 3000, the daily one at
// -1 or 5000.
void QuestDailyHelper::SetStatusBigGift(Enums::StatusReceive status) {
  (IsQuestOfTutorial() ? StatusBigGiftTutorial : StatusBigGift) = status;
}

}  // namespace vorn
