#pragma once

#include <map>
#include <string>

#include "core/clamped.h"
#include "engine/base/action.h"
#include "rewards/goal.h"

namespace vorn {

/// The daily quests, and the list that stands in for them during the tutorial. Screens advance the daily ones where the
/// counted action happens; the server counts too, and its next list replaces this one.
struct QuestDailyHelper {
  using QuestData = Goal;

  static constexpr const char* CAMPAIGN = "qdl_campaign";
  static constexpr const char* ARENA_PVE = "qdl_arena_pve";
  static constexpr const char* ARENA_PVP = "qdl_arena_pvp";
  static constexpr const char* SUMMON_1 = "qdl_summon_1";
  static constexpr const char* SUMMON_2 = "qdl_summon_2";
  static constexpr const char* SUMMON_3 = "qdl_summon_3";
  static constexpr const char* FORGE = "qdl_forge";
  static constexpr const char* HUNT_GUARDIAN = "qdl_huntguardian";
  static constexpr const char* BUY_ITEM_BY_GOLD = "qdl_market_gold";
  static constexpr const char* BUY_ITEM_BY_GEM = "qdl_market_gem";
  static constexpr const char* BUY_ITEM = "qdl_market_anything";
  static constexpr const char* BUY_GOLD = "qdl_buy_gold";
  static constexpr const char* SPIN_SILVER = "qdl_spin_silver";

  // The server's ids of the quests that the tutorial points at.
  static constexpr int kSummon1Id = 2;
  static constexpr int kSummon2Id = 3;
  static constexpr int kBuyGoldId = 6;
  static constexpr int kForgeId = 7;

  static inline JsonMap DataQuestDaily;
  static inline JsonMap DataQuestDailyTutorial;
  static inline GoalTable DicQuestData;
  static inline GoalTable DicQuestDataTutorial;
  /// Of the gift for finishing the whole list.
  static inline Enums::StatusReceive StatusBigGift = Enums::StatusReceive::None;
  static inline Enums::StatusReceive StatusBigGiftTutorial = Enums::StatusReceive::None;
  /// Seconds until the daily reset, as of the server time `tempTimer`.
  static inline ClampedLong TIMER{};
  static inline int64_t tempTimer = 0;
  /// By id, the quests that the tutorial passes over because the player cannot do them.
  static inline std::map<int, bool> CheckPassQuestTutorial;
  /// What waits for the next answer with the daily list, and with the tutorial's.
  static inline Action<> OnGetDataComplete;
  static inline Action<> OnGetDataTutorialComplete;

  // These rebuild a table from its data.
  static void InitQuest();
  static void InitQuestTutorial();
  static void ClearData();

  static void UpdateQuest(const std::string& questKey, int count);
  static void CompleteQuest(const std::string& questKey);
  static void CompleteQuestTutorial(const std::string& questKey);

  /// Takes back the mark of a claim that the server has refused.
  static void ReopenQuest(const std::string& questKey, bool ofTutorial);
  /// Brings `TIMER` up to date.
  static void CatchUpTimer();

  static bool HaveQuestComplete();
  /// The number on the home screen's badge.
  static int GetCountQuestRemain();
  static bool HaveLeastQuestCanDo();
  /// The id of the quest that the tutorial points at next, or -1.
  static int GetPriorityQuestForTutorial();
  static bool CheckAllDone();

  // The list that the quest screen shows: the tutorial's while `IsQuestOfTutorial`.
  static bool IsQuestOfTutorial();
  static GoalTable& GetDicQuestData();
  static JsonMap GetDataQuestDaily();
  static Enums::StatusReceive GetStatusBigGift();
  static void SetStatusBigGift(Enums::StatusReceive status);
};

}  // namespace vorn
