// The four calendars: the monthly check-in in its two versions with the second's store package, the newcomer's seven
// days and the anniversary event's days.

#include <algorithm>
#include <chrono>

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

// Answers the info and claim requests of the check-in calendars, with gifts read from the
// "check_in" table and progress kept in the player's state. An info handler works out the status
// of each card from the stored progress and today's date; nothing stores a status. The matching
// claim handler checks the same conditions again, records the claim and then grants the gift, so a
// repeated request finds the card taken. The constants at the end tie the handlers to their paths,
// the package to the store and two of the calendars to the event list.
constexpr const char* kMonthly = "check_in";
constexpr const char* kSevenDay = "seven_day_check_in";
constexpr const char* kSevenDayEvent = "newbie_rollup";
constexpr const char* kAnniversary = "first_birthday_anniversary";
constexpr const char* kPackage = "p32";

JsonMap table() { return TableMap("check_in"); }

// Today() counts whole days and is read here as days since 1 January 1970, the epoch of sys_days.
std::chrono::year_month_day today() { return std::chrono::sys_days{std::chrono::days{Today()}}; }
int dayOfMonth() { return static_cast<int>(static_cast<unsigned>(today().day())); }
// The calendar resolves the last day, leap years included: February 2024 gives 29.
int daysInMonth() {
  const auto date = today();
  return static_cast<int>(static_cast<unsigned>((date.year() / date.month() / std::chrono::last).day()));
}

// A claimed card is "done" even if it is also open. Callers below compare against these exact
// words, so a changed word must change there too.
const char* statusText(bool claimed, bool open) { return claimed ? "done" : open ? "claim" : "none"; }

// Both versions share this month's record: the first uses "total" and "last_day", the second
// "claimed" and "bought". The account's "version" is read from the state without a month.
JsonMap monthOf(const Account& player) { return player.StateFor(kMonthly, ThisMonth()); }

// Days count from 1 and wrap around a shorter list: with 28 gifts, day 29 gives index 28 % 28 = 0,
// the first gift again. The list must hold at least one gift, as its length is the divisor.
JsonMap monthlyGift(int day) {
  const JsonList gifts = table().GetList("monthly");
  return gifts[(day - 1) % gifts.Count()].AsMap();
}

// The first version: one check-in a day earns the next card's gift. Only the accounts set to it get an answer.

bool usesFirstVersion(const Account& player) { return player.State(kMonthly).GetInt("version") == 1; }

/// The client asks every account for the first version first, and opens the second when the answer is not a success:
/// for an account on the second version that answer is how the question is meant to be answered, not a refusal.
JsonValue firstInfo(Request& request) {
  const Account player = request.Player();
  if (!usesFirstVersion(player)) {
    request.Attach("code", Code::kRefused);
    request.Attach("msg", "use_version_2");
    return {};
  }
  const JsonMap month = monthOf(player);
  const auto total = month.GetInt("total");
  const bool checkedToday = month.GetInt("last_day") == Today();
  const JsonMap progress = JsonMap::New();
  for (int day = 1; day <= daysInMonth(); ++day) {
    // "total" is also the number of the last card taken. With a total of 4 and no check-in yet
    // today, cards 1 to 4 are "done", card 5 is "claim" and the rest "none"; after today's
    // check-in card 6 waits as "none".
    progress.Set(std::to_string(day), JsonMap{{"status", statusText(day <= total, day == total + 1 && !checkedToday)},
                                              {"gift", monthlyGift(day)}});
  }
  return JsonMap{{"status", statusText(checkedToday, total < daysInMonth())},
                 {"total", total},
                 {"next_month", EndOfThisMonth() - Now()},
                 {"progress", progress}};
}

// Cards follow the number of check-ins, not the date: a player with a total of 4 gets card 5 even
// on the 20th. "last_day" is what limits this to one card a day.
JsonValue firstCheckIn(Request& request) {
  const Account player = request.Player();
  Require(usesFirstVersion(player), "use_version_2");
  const JsonMap month = monthOf(player);
  Require(month.GetInt("last_day") != Today(), "attended_to_day");
  Require(month.GetInt("total") < daysInMonth(), "month_done");
  month.Set("last_day", Today());
  return JsonMap{{"gift", player.Grant(monthlyGift(static_cast<int>(Increase(month, "total"))))}};
}

// The second version: the card of each day of the month up to today is claimable, today's at once and the earlier
// ones once the month's package has been bought.

JsonMap claimedDays(const Account& player) { return ChildMap(monthOf(player), "claimed"); }

// On the 10th, card 10 is open to everyone, cards 1 to 9 only with the package, and card 11 to
// nobody.
const char* secondStatus(const Account& player, int day) {
  const bool open = day == dayOfMonth() || (day < dayOfMonth() && monthOf(player).GetBool("bought"));
  return statusText(claimedDays(player).ContainsKey(std::to_string(day)), open);
}

JsonValue secondInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap progress = JsonMap::New();
  for (int day = 1; day <= daysInMonth(); ++day) {
    progress.Set(std::to_string(day), JsonMap{{"status", secondStatus(player, day)}, {"gift", monthlyGift(day)}});
  }
  const JsonMap package = table().GetDictionary("package");
  const JsonList pets = table().GetList("pets_of_month");
  // The wait is the rest of today plus the full days between. On the 10th with opening day 15 that
  // is the rest of today and 15 - 10 - 1 = 4 days; from the opening day on it is 0.
  const auto opensOn = package.GetInt("day_open_purchase");
  const int64_t untilOpen =
      opensOn > dayOfMonth() ? EndOfToday() - Now() + int64_t{opensOn - dayOfMonth() - 1} * kDay : 0;
  return JsonMap{{"total", claimedDays(player).Count()},
                 {"next_month", EndOfThisMonth() - Now()},
                 {"progress", progress},
                 {"pet_month", pets[ThisMonth() % pets.Count()]},
                 {"is_bought", monthOf(player).GetBool("bought") ? 1 : 0},
                 {"day", dayOfMonth()},
                 {"day_open_purchase", opensOn},
                 {"time_open_purchase", untilOpen},
                 {"vip_point", package.Get("vip_point")}};
}

JsonValue secondCheckIn(Request& request) {
  const Account player = request.Player();
  const int day = request.Int("day");
  // The lower bound matters: once the package is bought, secondStatus would call day 0 open, being
  // earlier than today. The string_view makes the comparison one of text, not of pointers.
  Require(day >= 1 && day <= daysInMonth() && secondStatus(player, day) == std::string_view("claim"), "not_claimable");
  claimedDays(player).Set(std::to_string(day), true);
  return JsonMap{{"gift", player.Grant(monthlyGift(day))}};
}

// Buying grants no gifts itself: "bought" opens the earlier cards in secondStatus, and each is
// still claimed through secondCheckIn. The flag lies in the month's record, so the package counts
// for the month in which it is credited.
Credited creditPackage(const Account& player, const std::string&) {
  Require(!monthOf(player).GetBool("bought"), "already_bought");
  Require(dayOfMonth() >= table().GetDictionary("package").GetInt("day_open_purchase"), "not_open");
  monthOf(player).Set("bought", true);
  return {.vipPoints = table().GetDictionary("package").GetInt("vip_point").Value()};
}

// The newcomer's seven days: one more unlocked on each day of the account's life.

const char* sevenDayStatus(const Account& player, int day) {
  // Claimed days are keys directly in a state that has no period. At age 3, days 1 to 3 are open,
  // and missed ones stay open.
  return statusText(player.State(kSevenDay).ContainsKey(std::to_string(day)), day <= player.AgeInDays());
}

JsonValue sevenDayInfo(Request& request) {
  const Account player = request.Player();
  const JsonList gifts = table().GetList("seven_day");
  const JsonMap progress = JsonMap::New();
  for (int day = 1; day <= gifts.Count(); ++day) {
    progress.Set(std::to_string(day), JsonMap{{"status", sevenDayStatus(player, day)}, {"gift", gifts[day - 1]}});
  }
  return JsonMap{{"progress", progress}, {"next_day", EndOfToday() - Now()}};
}

/// The seven days run until every one has been claimed, however late; the home shows their button only while they
/// are announced.
void announceSevenDays(const Account& player, const JsonMap& events) {
  const int days = table().GetList("seven_day").Count();
  bool unclaimed = false;
  bool claimable = false;
  for (int day = 1; day <= days; ++day) {
    const std::string_view status = sevenDayStatus(player, day);
    unclaimed = unclaimed || status != "done";
    claimable = claimable || status == "claim";
  }
  // With every day claimed the event is left out of the map altogether.
  if (!unclaimed) return;
  // At age 3 of 7 this is the end of today plus 4 days. From age 7 on, max() holds the addition at
  // 0, so the date moves along with today while a gift is left.
  const int64_t lastDayOpens = EndOfToday() + int64_t{std::max(0, days - player.AgeInDays())} * kDay;
  events.Set(kSevenDayEvent,
             JsonMap{{"is_notify", claimable ? 1 : 0}, {"end_date", lastDayOpens}, {"config", JsonMap::New()}});
}

JsonValue sevenDayClaim(Request& request) {
  const Account player = request.Player();
  const int day = request.Int("day");
  const JsonList gifts = table().GetList("seven_day");
  const JsonMap claimed = player.State(kSevenDay);
  // The range check also guards the index gifts[day - 1] below.
  Require(day >= 1 && day <= gifts.Count() && day <= player.AgeInDays(), "not_claimable");
  Require(!claimed.ContainsKey(std::to_string(day)), "already_received");
  claimed.Set(std::to_string(day), true);
  return JsonMap{{"gift", player.Grant(gifts[day - 1].AsMap())}};
}

// The anniversary: it runs for a number of days from the account's first sight of it, one more day open each day.

JsonMap anniversaryOf(const Account& player) {
  const JsonMap state = player.State(kAnniversary);
  // Written once, by whichever caller comes first, info and announcement included; writing it
  // again would move the end of the event.
  if (!state.ContainsKey("start")) state.Set("start", Today());
  return state;
}

// The end is exclusive: a start on day 100 with 10 days gives the beginning of day 110, so days
// 100 to 109 count. Callers therefore test Now() < end.
int64_t anniversaryEnd(const Account& player) {
  return ((anniversaryOf(player).GetLong("start") + table().GetDictionary("anniversary").GetInt("days")) * kDay)
      .Value();
}

// The first day counts as 1: start 100 and today 102 give 3. The result can exceed the number of
// gifts, so callers bound it by the list.
int anniversaryDaysOpen(const Account& player) { return (Today() - anniversaryOf(player).GetInt("start") + 1).Value(); }

bool anniversaryHasClaim(const Account& player) {
  const JsonMap claimed = ChildMap(anniversaryOf(player), "claimed");
  const int days = table().GetDictionary("anniversary").GetList("gifts").Count();
  for (int day = 1; day <= std::min(days, anniversaryDaysOpen(player)); ++day) {
    if (!claimed.ContainsKey(std::to_string(day))) return true;
  }
  return false;
}

JsonValue anniversaryInfo(Request& request) {
  const Account player = request.Player();
  Require(Now() < anniversaryEnd(player), "event_ended");
  const JsonMap claimed = ChildMap(anniversaryOf(player), "claimed");
  const JsonList gifts = table().GetDictionary("anniversary").GetList("gifts");
  const JsonMap progress = JsonMap::New();
  for (int day = 1; day <= gifts.Count(); ++day) {
    progress.Set(
        std::to_string(day),
        JsonMap{{"status", statusText(claimed.ContainsKey(std::to_string(day)), day <= anniversaryDaysOpen(player))},
                {"gift", gifts[day - 1]}});
  }
  // Once the last card is open there is no next day to wait for, and "next_day" is 0.
  const bool dayAhead = anniversaryDaysOpen(player) < gifts.Count();
  return JsonMap{{"total", claimed.Count()}, {"progress", progress}, {"next_day", dayAhead ? EndOfToday() - Now() : 0}};
}

// Missed days can be caught up, but only until the event ends; after that even open cards are
// refused, unlike the seven days.
JsonValue anniversaryClaim(Request& request) {
  const Account player = request.Player();
  Require(Now() < anniversaryEnd(player), "event_ended");
  const int day = request.Int("day");
  const JsonList gifts = table().GetDictionary("anniversary").GetList("gifts");
  const JsonMap claimed = ChildMap(anniversaryOf(player), "claimed");
  Require(day >= 1 && day <= gifts.Count() && day <= anniversaryDaysOpen(player), "not_claimable");
  Require(!claimed.ContainsKey(std::to_string(day)), "already_received");
  claimed.Set(std::to_string(day), true);
  return JsonMap{{"gift", player.Grant(gifts[day - 1].AsMap())}};
}

void announceAnniversary(const Account& player, const JsonMap& events) {
  // The first call for an account also starts its event, through anniversaryEnd and anniversaryOf.
  if (Now() >= anniversaryEnd(player)) return;
  events.Set(kAnniversary, JsonMap{{"is_notify", anniversaryHasClaim(player) ? 1 : 0},
                                   {"end_date", anniversaryEnd(player)},
                                   {"config", JsonMap::New()}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_DATA_CHECK_IN, firstInfo),
    Signed(UrlConstant::GET_GIFT_CHECK_IN, firstCheckIn),
    Get(UrlConstant::GET_DATA_CHECK_IN_VER2, secondInfo),
    Signed(UrlConstant::GET_GIFT_CHECK_IN_VER2, secondCheckIn),
    Get(UrlConstant::GET_GIFT_CHECK_IN_7_DAY, sevenDayInfo),
    Signed(UrlConstant::RECEIVE_GIFT_CHECK_IN_7_DAY, sevenDayClaim),
    Get(UrlConstant::GET_DATA_CHECK_IN_ANNIVERSARY, anniversaryInfo),
    Signed(UrlConstant::RECEIVE_GIFT_CHECK_IN_ANNIVERSARY, anniversaryClaim),
};

const StoreProduct kCheckInPackage{kPackage, creditPackage};
// Both additions write to the same event map, each under its own key.
const Addition kAnniversaryEvent{UrlConstant::DATA_ALL_EVENT, announceAnniversary};
const Addition kSevenDaysEvent{UrlConstant::DATA_ALL_EVENT, announceSevenDays};

}  // namespace
}  // namespace vorn::sandbox
