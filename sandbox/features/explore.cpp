// The campaign's idle income. It runs from the last claim, at the rates of the stage that the player stands on now.

#include "sandbox/feature.h"
#include "sandbox/features/tutorial_gifts.h"
#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

// Turns the time since the stored "since" into a gift: steady income for whole beats, and one
// random drop for each full hour. The pending view shows only the steady part; a claim adds the
// drops, then restarts the clock and raises "claims", which also picks the stones of the next
// trip. The tutorial answers take their gift from a fixed table but restart the same clock.
constexpr int kBeatSeconds = 5;
constexpr int kLongestTrip = kDay;
constexpr int kSecondsPerDrop = kHour;
constexpr int kEquipSlots = 6;
constexpr int kTutorialInfoStep = 2;
constexpr int kTutorialClaimStep = 3;
constexpr std::string_view kElements = "fwetld";
/// The lobby shows five times the stones of one element, so each trip leaves one element out.
constexpr int kElementsFound = 5;

// The first look at a trip starts its clock, so a new account begins at zero seconds.
JsonMap tripOf(const Account& player) {
  const JsonMap trip = player.State("explore");
  if (!trip.ContainsKey("since")) trip.Set("since", Now());
  return trip;
}

// Clamped at both ends: a "since" in the future counts as 0, and more than a day counts as one
// day.
int secondsExplored(const Account& player) {
  return static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(Now() - tripOf(player).GetLong("since")), 0, kLongestTrip));
}

JsonMap stageOf(const Account& player) {
  const JsonMap place = player.Document().GetDictionary("campaign_node");
  for (const JsonMap& stage : TableMap("explore").GetList("explore").Maps()) {
    const auto same = [&](const char* key) { return stage.GetInt(key) == place.GetInt(key); };
    if (same("map_diff") && same("map_id") && same("node")) return stage;
  }
  Refuse(kWrongData);
}

// Unfinished beats pay nothing. An hour is 720 beats; at quantity 2 with a bonus of 50 that makes
// 720 * 2 * 1.5 = 2160 units, and each ratio's share is then rounded down.
JsonMap steadyIncome(const Account& player) {
  const double vipBonus = FindRow(TableMap("vip").GetList("config"), "vip", player.VipLevel())
                              .GetDictionary("benefit_default")
                              .GetDouble("explore_gift");
  const int beats = secondsExplored(player) / kBeatSeconds;
  const double units = beats * stageOf(player).GetDouble("quantity") * (1 + vipBonus / 100);
  const auto earned = [&](const char* ratio) { return static_cast<int>(units * TableMap("explore").GetDouble(ratio)); };

  const JsonMap stones;
  // The share is split evenly and the remainder is lost: 12 stones give 2 of each element.
  if (const int each = earned("stone_ratio") / kElementsFound; each > 0) {
    const auto first = tripOf(player).GetInt("claims");
    // The start moves by one with each claim and wraps: at 4 claims the indexes are 4, 5, 0, 1, 2,
    // leaving out "t".
    for (int i = 0; i < kElementsFound; ++i)
      stones.Set(kElements.substr(static_cast<size_t>((first + i) % kElements.size()), 1), each);
  }
  if (earned("stone_evo_ratio") > 0) stones.Set("evo", earned("stone_evo_ratio"));
  const JsonMap gift{{"gold", earned("gold_ratio")}};
  if (earned("exp_ratio") > 0) gift.Set("exp", earned("exp_ratio"));
  if (stones) gift.Set("stones", stones);
  return gift;
}

/// One of the `back` numbers that end at the range's best.
int rollWithin(const JsonMap& range, const char* best) {
  // With a best of 10 and "back" 3 the result is 8, 9 or 10.
  return (range.GetInt(best) - Roll(0, static_cast<int>(range.GetInt("back") - 1))).Value();
}

// An entry holds a fixed gift, an equip range or, failing both, a "piece_general" range.
JsonMap rollDrop(const JsonMap& stage) {
  const JsonMap entry = PickWeighted(stage.GetDictionary("box").GetList("random"));
  if (entry.ContainsKey("gift")) return entry.GetDictionary("gift").Clone();
  if (const JsonMap range = entry.GetDictionary("rand").GetDictionary("equip")) {
    // The id is slot * 100 + level, so slot 4 at level 12 is "412"; a level of 100 or more would
    // run into the slot's digit.
    return {{"equip", JsonMap{{std::to_string(Roll(1, kEquipSlots) * 100 + rollWithin(range, "level")), 1}}}};
  }
  const JsonMap range = entry.GetDictionary("rand").GetDictionary("piece_general");
  const JsonMap piece{{"branch", range.Get("branch")}, {"type", rollWithin(range, "type")}, {"quantity", 1}};
  return {{"piece_general", JsonList{piece}}};
}

// "next_time" runs from 5 down to 1 and is never 0: 12 seconds leave 3, and 10 leave 5.
JsonMap incomeAnswer(const JsonMap& gift, int seconds) {
  return {{"gift", gift},
          {"total_time", seconds},
          {"next_time", kBeatSeconds - seconds % kBeatSeconds},
          {"cfg_ads_time", TableMap("explore").GetInt("ads_time")},
          {"cfg_ads_multiply", TableMap("explore").GetInt("ads_multiply")}};
}

JsonValue pendingIncome(Request& request) {
  return incomeAnswer(steadyIncome(request.Player()), secondsExplored(request.Player()));
}

// The gift must be worked out before the trip is reset, since both the income and its choice of
// stones are read from the trip.
JsonValue claimIncome(Request& request) {
  const Account player = request.Player();
  const int seconds = secondsExplored(player);
  Require(seconds >= kBeatSeconds, "nothing_to_retrieve");
  JsonMap gift = steadyIncome(player);
  // Two and a half hours give 2 drops, and the one-day cap limits a claim to 24.
  for (int drop = 0; drop < seconds / kSecondsPerDrop; ++drop) AddToGift(gift, rollDrop(stageOf(player)));
  if (request.Bool("view_ads")) {
    // The client's clock may be a beat ahead.
    Require(seconds + kBeatSeconds >= TableMap("explore").GetInt("ads_time"));
    // Scaled after the drops are added, so the video multiplies them too.
    gift = ScaleGift(gift, TableMap("explore").GetInt("ads_multiply"));
    WatchVideo(player, "explore");
  }
  Increase(tripOf(player).Set("since", Now()), "claims");
  Raise(player, {Signal::kExploreClaimed});
  return JsonMap{{"gift", player.Grant(gift)}};
}

JsonValue pendingTutorialIncome(Request&) { return incomeAnswer(TableMap("tutorial_explore"), kHour); }

/// No quest counts this claim.
JsonValue claimTutorialIncome(Request& request) {
  const Account player = request.Player();
  // Restarts the clock even on a repeated call, dropping the idle income gathered so far; "claims"
  // stays as it was.
  tripOf(player).Set("since", Now());
  const bool first = TakeTutorialGift(player, kTutorialClaimStep);
  return JsonMap{{"gift", first ? player.Grant(TableMap("tutorial_explore")) : JsonMap::New()}};
}

const Routes kRoutes{
    GetTable(UrlConstant::INFO_NODE_CAMPAIN, "explore"),
    Get(UrlConstant::EXPLORE, pendingIncome),
    Signed(UrlConstant::RECEIVE_GIFT_EXPLORE, claimIncome),
};
const TutorialGift kTutorialInfo{kTutorialInfoStep, pendingTutorialIncome};
const TutorialGift kTutorialClaim{kTutorialClaimStep, claimTutorialIncome};

// Forty minutes are 480 beats of income ready to claim, but too short for a drop.
const Preset kVeteran{AccountKind::Veteran,
                      [](const Account& player) { tripOf(player).Set("since", Now() - 40 * kMinute); }};

}  // namespace
}  // namespace vorn::sandbox
