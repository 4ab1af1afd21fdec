/*
 * Builds a list of milestones from the server's records and answers questions about it. A gift
 * moves from none to claimable in the reaching methods and from claimable to done in the marking
 * ones, and none of these moves it back. The figures about points are taken from a sorted copy, so
 * they hold whatever order the milestones are in.
 */
#include "rewards/ladder.h"

#include "core/number_text.h"
#include "rewards/goal.h"

namespace vorn {

using enum Enums::StatusReceive;

namespace {

// A parse result of 0 counts as a failure, so a real zero is recognised by its text: "0" and "25"
// pass, "00" does not.
bool isWholeNumber(const std::string& key) { return key == "0" || ParseNumber<int>(key) != 0; }

// Returns true only for the call that makes the change; later calls find `Claim` or `Done`. A
// milestone without a gift stays at `None` even when its points are reached.
bool open(Enums::StatusReceive& status, const JsonMap& gift) {
  if (status != None || !gift) return false;
  status = Claim;
  return true;
}

}  // namespace

Ladder Ladder::FromTracks(const JsonMap& progress, const JsonMap& progressBonus) {
  Ladder ladder;
  // The first pass reads both halves of each key in `progress`; the second adds the keys that only
  // the bonus track has. Keys 10 and 20 with bonus keys 20 and 30 give 10, 20, 30, as `Find` stops
  // the second 20.
  for (const JsonMap& track : {progress, progressBonus}) {
    for (const std::string& key : track.ListKey()) {
      if (!isWholeNumber(key) || ladder.Find(ParseNumber<int>(key).Value())) continue;
      const JsonMap free = progress.GetDictionary(key);
      const JsonMap bonus = progressBonus.GetDictionary(key);
      ladder.Milestones.push_back({ParseNumber<int>(key).Value(), ReadStatus(free.GetString("status")),
                                   free.GetDictionary("gift"), ReadStatus(bonus.GetString("status")),
                                   bonus.GetDictionary("gift"), bonus.GetInt("price").Value()});
    }
  }
  return ladder;
}

// The bonus half keeps its defaults. Repeated ids are all kept, and `Find` and `Get` then return
// the first.
Ladder Ladder::FromList(const JsonList& progress) {
  Ladder ladder;
  for (const JsonMap& row : progress.Maps()) {
    ladder.Milestones.push_back(
        {row.GetInt("id").Value(), ReadStatus(row.GetString("status")), row.GetDictionary("gift")});
  }
  return ladder;
}

void Ladder::SortAscending() {
  // Stable, so milestones with equal ids stay in order and a lookup still meets the same one
  // first.
  std::stable_sort(Milestones.begin(), Milestones.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
}

std::vector<int> Ladder::Points() const {
  std::vector<int> points;
  for (const Milestone& milestone : Milestones) points.push_back(milestone.Id);
  std::sort(points.begin(), points.end());
  return points;
}

// The pointer leads into the vector: adding milestones can make it invalid, and sorting can put
// another milestone behind it.
Milestone* Ladder::Find(int id) {
  const auto found = std::find_if(Milestones.begin(), Milestones.end(), [id](const auto& own) { return own.Id == id; });
  return found == Milestones.end() ? nullptr : &*found;
}

// Returns a copy, so changes to it do not reach the ladder.
Milestone Ladder::Get(int id) const {
  for (const Milestone& milestone : Milestones) {
    if (milestone.Id == id) return milestone;
  }
  return {};
}

bool Ladder::Reach(int points) {
  bool opened = false;
  // `|=` does not stop at the first success, so every milestone is visited. With ids 10, 20 and 30
  // and 25 points, both 10 and 20 open.
  for (Milestone& milestone : Milestones) opened |= milestone.Id <= points && open(milestone.Status, milestone.Gift);
  return opened;
}

bool Ladder::ReachBonus(int points) {
  bool opened = false;
  for (Milestone& milestone : Milestones) {
    opened |= milestone.Id <= points && open(milestone.StatusBonus, milestone.GiftBonus);
  }
  return opened;
}

void Ladder::MarkClaimed(int id) {
  if (Milestone* milestone = Find(id); milestone && milestone->Status == Claim) milestone->Status = Done;
}

void Ladder::MarkBonusClaimed(int id) {
  if (Milestone* milestone = Find(id); milestone && milestone->StatusBonus == Claim) milestone->StatusBonus = Done;
}

bool Ladder::HasClaim() const {
  return std::any_of(Milestones.begin(), Milestones.end(), [](const auto& own) { return own.Status == Claim; });
}

bool Ladder::HasBonusClaim() const {
  return std::any_of(Milestones.begin(), Milestones.end(), [](const auto& own) { return own.StatusBonus == Claim; });
}

int Ladder::Lowest() const { return Empty() ? 0 : Points().front(); }

int Ladder::Highest() const { return Empty() ? 0 : Points().back(); }

int Ladder::Above(int points) const {
  const std::vector<int> all = Points();
  // Strictly above: with 10, 20 and 30, 20 points give 30, and so do 30 points.
  const auto above = std::upper_bound(all.begin(), all.end(), points);
  return above == all.end() ? Highest() : *above;
}

int Ladder::AtOrBelow(int64_t points) const {
  const std::vector<int> all = Points();
  const auto above = std::upper_bound(all.begin(), all.end(), points);
  // The element before the first one above is the last one reached: with 10, 20 and 30, 25 gives
  // 20 and 5 gives 0. The test for `begin` also covers an empty ladder.
  return above == all.begin() ? 0 : *std::prev(above);
}

float PercentBetween(int value, int from, int to) {
  if (from == to) return 0;
  // Worked in 64 bits so that the product cannot overflow. From 10 to 40, a value of 15 gives 5 *
  // 10000 / 30 = 1666, hence 16.66. Values outside the range are not clamped and give less than 0
  // or more than 100.
  const int64_t hundredths = (int64_t{value} - from) * 10000 / (int64_t{to} - from);
  return static_cast<float>(hundredths) / 100;
}

}  // namespace vorn
