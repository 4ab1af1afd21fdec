/*
 * Reads goals from server records, advances them locally and lists them in display order. A goal
 * becomes claimable here when its count reaches the maximum, while the table keeps one goal per
 * key in order of first insertion.
 */
#include "rewards/goal.h"

#include "core/game_utilities.h"
#include "core/whole_numbers.h"

namespace vorn {

using enum Enums::StatusReceive;

namespace {

constexpr Enums::StatusReceive LIST_PRIORITY[] = {Claim, None, Done};
constexpr int kStatusWeight = 100;

}  // namespace

Enums::StatusReceive ReadStatus(const std::string& text) {
  return static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(text));
}

Goal Goal::Read(const JsonMap& record, const char* keyName) {
  const JsonList progress = record.GetList("progress");
  return {.Id = record.GetInt("id").Value(),
          .Key = record.GetString(keyName),
          .Current = progress[0].ToInt(),
          .Max = progress[1].ToInt(),
          .Status = ReadStatus(record.GetString("status")),
          .Gift = record.GetDictionary("gift"),
          .Complete = record.GetBool("complete")};
}

void Goal::Advance(int count, int valueMax) {
  // With kAddCount the count is added; otherwise valueMax is a best value that can only raise
  // Current. From 3 of 5, adding 2 gives 5 and Claim, while a best value of 4 gives 4 and stays
  // None.
  Current = valueMax == kAddCount ? Current + count : std::max(Current, ClampedInt(valueMax));
  if (Status == None && Current >= Max) Status = Claim;
}

int Goal::Priority() const {
  const auto rank = std::find(std::begin(LIST_PRIORITY), std::end(LIST_PRIORITY), Status) - std::begin(LIST_PRIORITY);
  // Claimable goals start at 0, open ones at 100 and claimed ones at 200, so an open goal with
  // _priority 7 sorts at 107. The groups stay apart only while _priority spans less than 100.
  return SaturatedSum(kStatusWeight * static_cast<int>(rank), _priority);
}

void GoalTable::Put(Goal goal) {
  // Replacing in place keeps the goal's position, which decides ties in Sorted.
  if (Goal* existing = Find(goal.Key)) {
    *existing = std::move(goal);
  } else {
    goals.push_back(std::move(goal));
  }
}

Goal* GoalTable::Find(const std::string& key) {
  const auto found = std::find_if(goals.begin(), goals.end(), [&](const Goal& goal) { return goal.Key == key; });
  // The pointer leads into the vector and may dangle after a Put that appends.
  return found == goals.end() ? nullptr : &*found;
}

Enums::StatusReceive GoalTable::StatusOf(const std::string& key) const {
  for (const Goal& goal : goals) {
    if (goal.Key == key) return goal.Status;
  }
  // An unknown key reads the same as a goal not yet reached.
  return None;
}

int GoalTable::Count(Enums::StatusReceive status) const {
  return static_cast<int>(
      std::count_if(goals.begin(), goals.end(), [&](const Goal& goal) { return goal.Status == status; }));
}

int GoalTable::CountUnclaimed() const { return Count(None) + Count(Claim); }

std::vector<Goal> GoalTable::Sorted() const {
  std::vector<Goal> sorted = goals;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Goal& a, const Goal& b) { return a.Priority() < b.Priority(); });
  return sorted;
}

}  // namespace vorn
