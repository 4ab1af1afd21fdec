// The season clocks of the skill arena, the hell gate and the guild war, which the chat login hands the client.

#include "sandbox/feature.h"
#include "sandbox/features/hell_gate.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr int kSaturday = 5;  // days after Monday

int64_t startOfThisWeek() { return EndOfThisWeek() - kWeek; }

/// The client counts "time" on by itself, and shows the time to "start_time" while it is before the window or after it.
JsonMap window(int64_t start, int64_t end) {
  return JsonMap{{"time", Now()}, {"start_time", start}, {"end_time", end}};
}

/// The skill arena and the guild war are fought at the weekend; the hell gate is open all week but for a short break.
void addSeasons(const Account&, const JsonMap& data) {
  const int64_t weekend = startOfThisWeek() + kSaturday * kDay;
  data.Set("time_arena_skill", window(weekend, EndOfThisWeek()).Set("season", ThisWeek()))
      .Set("time_club_war", window(weekend, EndOfThisWeek()).Set("season", ThisWeek()))
      .Set("time_hell_gate", HellGateSeasonWindow());
}

const Addition kSeasons{ZoneName::kChat, addSeasons};

}  // namespace
}  // namespace vorn::sandbox
