// Daily quests, the tutorial's quests, newbie missions and achievements.

#include "sandbox/features/goals.h"
#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

// Each name serves both as the table's name and as the key of the player's state, so changing one
// also changes where progress is looked up.
constexpr const char* kDaily = "daily_quest";
constexpr const char* kTutorial = "tutorial_quest";
constexpr const char* kMissions = "newbie_mission";
constexpr const char* kAchievements = "achievement";

JsonList missionsOf(const char* table) { return TableMap(table).GetList("missions"); }

// Builds the quest screen and also decides whether the big gift can be claimed, since takeBigGift
// reads the status from here. The caller chooses the state: DailyState for the daily quests, State
// for the tutorial's.
JsonMap describeQuests(const Account& player, const char* table, const JsonMap& state) {
  const JsonList missions = JsonList::New();
  bool allReached = true;
  for (const JsonMap& row : missionsOf(table).Maps()) {
    const JsonMap quest = DescribeGoal(player, row, state).Set("priority", row.GetInt("priority"));
    // Only "none" counts as not reached, so quests whose gifts were already taken still count
    // towards the big gift. One "none" is enough to hold it back.
    allReached = allReached && quest.GetString("status") != "none";
    missions.Add(quest);
  }
  return {{"status", ClaimStatus(allReached, state.GetBool("big_gift_claimed"))},
          {"time_reset", EndOfToday() - Now()},
          {"missions", missions},
          {"big_gift", TableMap(table).Get("big_gift")}};
}

JsonValue dailyQuests(Request& request) {
  const Account player = request.Player();
  return describeQuests(player, kDaily, player.DailyState(kDaily));
}

JsonValue tutorialQuests(Request& request) {
  const Account player = request.Player();
  return describeQuests(player, kTutorial, player.State(kTutorial));
}

JsonValue pay(const Account& player, const JsonMap& gift, bool doubled = false) {
  return JsonMap{{"gift", player.Grant(ScaleGift(gift, doubled ? 2 : 1))}};
}

// Judges the claim on a fresh description, then sets the flag that ClaimStatus is given, so a
// repeated claim meets the changed state. It only returns the gift; the caller must pass it to
// `pay`.
JsonMap takeBigGift(const Account& player, const char* table, const JsonMap& state) {
  Require(describeQuests(player, table, state).GetString("status") == "claim", "not_claimable");
  state.Set("big_gift_claimed", true);
  return TableMap(table).GetDictionary("big_gift");
}

/// A claim after a video doubles the gift. The screen offers one for each quest and for the big gift.
bool doubledByVideo(Request& request, const Account& player) {
  // Without "ads" no video is recorded and the gift stays single. Quests and the big gift both
  // record their video under kDaily.
  if (!request.Bool("ads")) return false;
  WatchVideo(player, kDaily);
  return true;
}

JsonValue claimDailyQuest(Request& request) {
  const Account player = request.Player();
  const JsonMap row = RequireRow(missionsOf(kDaily), "id", request.Int("mission_id"));
  // C++ does not fix the order in which arguments are evaluated, so ClaimGoal and doubledByVideo
  // must not come to depend on one another's effects.
  return pay(player, ClaimGoal(player, row, player.DailyState(kDaily)), doubledByVideo(request, player));
}

JsonValue claimDailyBigGift(Request& request) {
  const Account player = request.Player();
  return pay(player, takeBigGift(player, kDaily, player.DailyState(kDaily)), doubledByVideo(request, player));
}

JsonValue claimTutorialQuest(Request& request) {
  const Account player = request.Player();
  const JsonMap row = RequireRow(missionsOf(kTutorial), "id", request.Int("mission_id"));
  return pay(player, ClaimGoal(player, row, player.State(kTutorial)));
}

JsonValue claimTutorialBigGift(Request& request) {
  const Account player = request.Player();
  return pay(player, takeBigGift(player, kTutorial, player.State(kTutorial)));
}

/// The tutorial may declare done the quest that it claims at the player's step, and no other.
JsonValue finishTutorialQuest(Request& request) {
  const Account player = request.Player();
  const JsonMap row = RequireRow(missionsOf(kTutorial), "id", request.Int("mission_id"));
  Require(row.GetInt("step") == player.Document().GetInt("step_newbie"), "not_claimable");
  // Writes the quest's target as its count, so a quest with a target of 3 reads as 3 done. Nothing
  // is paid here: the gift still goes through claimTutorialQuest.
  ChildMap(player.State(kTutorial), "counts").Set(row.GetString("id"), row.Get("target"));
  return JsonMap::New();
}

int64_t secondsLeftForMissions(const Account& player) {
  // The rest of today plus the whole days still to come. With "days" at 7, an account aged 2 days
  // has today's rest and 5 days; at age 7 only today's rest is left, and at age 8 the result is no
  // longer positive, which callers read as ended.
  return EndOfToday() - Now() + int64_t{TableMap(kMissions).GetInt("days") - player.AgeInDays()} * kDay;
}

JsonValue newbieMissions(Request& request) {
  const Account player = request.Player();
  Require(secondsLeftForMissions(player) > 0, "event_ended");
  const JsonList missions = JsonList::New();
  for (const JsonMap& row : missionsOf(kMissions).Maps()) {
    missions.Add(DescribeGoal(player, row, player.State(kMissions)).Set("type", row.Get("key")));
  }
  return JsonMap{{"list_mission", missions}, {"end_time", secondsLeftForMissions(player)}};
}

JsonValue claimNewbieMission(Request& request) {
  const Account player = request.Player();
  // The same test as in newbieMissions, so a reached mission can no longer be claimed once the
  // list has closed.
  Require(secondsLeftForMissions(player) > 0, "event_ended");
  const JsonMap row = RequireRow(missionsOf(kMissions), "id", request.Int("id"));
  return pay(player, ClaimGoal(player, row, player.State(kMissions)));
}

void announceMissions(const Account& player, const JsonMap& events) {
  const int64_t secondsLeft = secondsLeftForMissions(player);
  // Once the time is up the event is left out altogether, not sent with a zero.
  if (secondsLeft > 0) events.Set(kMissions, JsonMap{{"end_time", secondsLeft}});
}

/// Of each achievement the first tier that is unclaimed, or else its last, marked complete.
JsonMap currentTiers(const Account& player) {
  const JsonMap state = player.State(kAchievements);
  const JsonMap tiers = JsonMap::New();
  for (const JsonMap& row : TableList(kAchievements).Maps()) {
    const JsonMap earlier = tiers.GetDictionary(row.GetString("key"));
    // Rows are taken in table order, and a later tier replaces an earlier one only if that one is
    // complete. With the first of three tiers claimed, the second replaces it and the third is
    // skipped; with all claimed, the last stays. The tiers of a key must therefore stand in the
    // table in ascending order.
    if (earlier && !earlier.GetBool("complete")) continue;
    tiers.Set(row.GetString("key"), DescribeGoal(player, row, state, true).Set("complete", IsGoalClaimed(row, state)));
  }
  return tiers;
}

JsonValue achievements(Request& request) {
  const JsonList list = JsonList::New();
  for (const auto& [key, tier] : currentTiers(request.Player())) list.Add(tier);
  return list;
}

/// Claims the current tier of an achievement and names the one that follows it.
JsonValue claimAchievement(Request& request) {
  const Account player = request.Player();
  const JsonMap row = RequireRow(TableList(kAchievements), "id", request.Int("id"));
  // The id alone picks the row; the key sent with it must agree, or the claim is refused.
  Require(row.GetString("key") == request.Text("key"));
  // The claim has to come before currentTiers reads the state, or the answer would name the tier
  // just claimed as the next. After the last tier it names that one again, marked complete.
  const JsonMap gift = ClaimGoal(player, row, player.State(kAchievements));
  return JsonMap{{"gift", player.Grant(gift)},
                 {"next_achievement", currentTiers(player).GetDictionary(row.GetString("key"))}};
}

// Offers each signal to all four sets of goals, the daily ones against DailyState and the rest
// against State.
void count(const Account& player, const Signal& signal) {
  CountForGoals(missionsOf(kTutorial), player.State(kTutorial), signal);
  CountForGoals(missionsOf(kMissions), player.State(kMissions), signal);
  CountForGoals(TableList(kAchievements), player.State(kAchievements), signal);
  CountForGoals(missionsOf(kDaily), player.DailyState(kDaily), signal);
}

const Routes kRoutes{
    Get(UrlConstant::QUEST_DAILY_INFO, dailyQuests),
    Get(UrlConstant::QUEST_DAILY_INFO_TUTORIAL, tutorialQuests),
    Get(UrlConstant::GET_INFO_NEWBIE_MISSION, newbieMissions),
    Get(UrlConstant::GET_DATA_ACHIEVEMENT, achievements),
    Signed(UrlConstant::RECEIVE_GIFT_ACHIEVEMENT, claimAchievement),
    Signed(UrlConstant::QUEST_DAILY_RECEIVE_GIFT, claimDailyQuest),
    Signed(UrlConstant::RECEIVE_BIG_GIFT_DAILY, claimDailyBigGift),
    Signed(UrlConstant::QUEST_DAILY_RECEIVE_GIFT_TUTORIAL, claimTutorialQuest),
    Signed(UrlConstant::RECEIVE_BIG_GIFT_DAILY_TUTORIAL, claimTutorialBigGift),
    Signed(UrlConstant::QUEST_DAILY_COMPLETE_TUTORIAL, finishTutorialQuest),
    Signed(UrlConstant::GET_GIFT_NEWBIE_MISSION, claimNewbieMission),
};

const Addition kMissionsEvent{UrlConstant::DATA_ALL_EVENT, announceMissions};

// `count` hears only the signals listed here, so a goal that counts another kind makes no progress
// until that kind is added.
const Listener kListeners[] = {
    {Signal::kExploreClaimed, count}, {Signal::kSummoned, count},    {Signal::kEquipForged, count},
    {Signal::kBattleWon, count},      {Signal::kPetsOffered, count}, {Signal::kBought, count},
};

}  // namespace
}  // namespace vorn::sandbox
