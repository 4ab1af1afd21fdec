/*
 * Computes where the bar ends: two searches find the milestones around the points, and the share
 * between them is mapped onto their items' positions.
 */
#include "events/minigames/milestone_track.h"

#include <algorithm>
#include <optional>

namespace vorn {

int MilestoneTrack::Current(const std::vector<int>& miles, int points) {
  int current = -1;
  for (int mile : miles) {
    if (mile <= points) current = mile;
  }
  return current;
}

int MilestoneTrack::Next(const std::vector<int>& miles, int points) {
  for (int mile : miles) {
    if (mile > points) return mile;
  }
  return miles.empty() ? 0 : miles.back();
}

float MilestoneTrack::Ratio(const std::vector<int>& miles, int points) {
  const int base = std::max(Current(miles, points), 0);
  const int next = Next(miles, points);
  // Covers points at or past the last milestone, and an empty track, where the division below
  // would be by zero.
  if (next == base) return 1;
  return static_cast<float>(points - base) / static_cast<float>(next - base);
}

float MilestoneTrack::Position(const std::vector<int>& miles, int points,
                               const std::function<std::optional<float>(int)>& xOf) const {
  const auto x = [&](int mile) { return xOf(mile).value_or(missingX); };
  const int current = Current(miles, points);
  // With milestones 20 and 50 at x 100 and 200, offset 25 and 35 points, it runs from 125 to 225
  // and gives 175.
  const float start = current >= 0 ? x(current) + offset : 0;
  const float end = x(Next(miles, points)) + offset;
  return std::min(start + (end - start) * std::min(Ratio(miles, points), 1.0f), cap);
}

}  // namespace vorn
