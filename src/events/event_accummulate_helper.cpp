/*
 * Keeps the state of four point events in static records, filled from a server answer and then
 * updated here as points are added and gifts are claimed. One table ties each event's key to its
 * record, and loading, lookup and clearing go through it. The `Ladder` in a record does the
 * milestone work, while the functions here add the daily caps, the change of day, the notice flag
 * and the choice of the row to show.
 */
#include "events/event_accummulate_helper.h"

#include "app/home_notices.h"
#include "app/reload.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "rewards/all_event_key.h"

namespace vorn {

ON_RELOAD(EventAccummulateHelper::ClearData)

namespace {

using Helper = EventAccummulateHelper;
using Event = Helper::DataAccummulate;

constexpr int kSecondsPerDay = 86400;
constexpr int kRowsInView = 4;

// Pointers to the static records, so that one loop can find, replace or clear them by key.
const std::pair<const char*, Shared<Event>*> kEvents[] = {
    {AllEventKey::ACCUMULATE_PVP, &Helper::AccummulatePvp},
    {AllEventKey::ACCUMULATE_WHEEL_COIN, &Helper::AccummulateWheelCoin},
    {AllEventKey::ACCUMULATE_RECHARGE_GEM, &Helper::AccummulateRechargeGem},
    {AllEventKey::ACCUMULATE_SUMMON, &Helper::AccummulateSummon},
};

bool isArena(const Event& event) { return event.KeyEvent == AllEventKey::ACCUMULATE_PVP; }

// `IsNotify` is a stored copy of this test, so it must run again after a claim or an opened row.
void refreshNotify(Event& event) {
  event.IsNotify = event.ListDataAccum.HasClaim() || event.ListDataAccum.HasBonusClaim();
}

Event readEvent(const std::string& key, const JsonMap& data) {
  // The server sends the seconds left; added to its clock they become moments that stay
  // comparable. At 1000, an `end_day` of 200 gives 1200.
  Event event{.KeyEvent = key,
              .TimeEnd = (ClampedLong(GameStatic::SERVER_TIME) + data.GetInt("rest_time")).Value(),
              .ListDataAccum = Ladder::FromTracks(data.GetDictionary("progress"), data.GetDictionary("progress_bonus")),
              .CurPointAccum = data.GetInt("point"),
              .EndDay = ClampedLong(GameStatic::SERVER_TIME) + data.GetInt("end_day")};
  event.ListDataAccum.SortAscending();
  refreshNotify(event);
  if (isArena(event)) {
    event.PointTodayPVP = data.GetDictionary("point_today");
    event.MaxPointDailyPVP = data.GetDictionary("daily_max_point");
    event.VipPoint = data.GetInt("vip_point");
    event.Package = data.GetString("package");
    event.IsActive = data.GetInt("is_active") == 1;
  } else {
    event.PointToday = data.GetInt("point_today");
    event.MaxPointDaily = data.GetInt("daily_max_point");
  }
  return event;
}

// Today's counts start again, while the total and the ladder carry on.
void startNextDay(Event& event) {
  event.EndDay += kSecondsPerDay;
  if (!isArena(event)) {
    event.PointToday = ClampedInt{};
    return;
  }
  for (const char* mode : {Helper::TYPE_ARENA, Helper::TYPE_ARENA_PVP, Helper::TYPE_CLUB_WAR, Helper::TYPE_SKILL}) {
    event.PointTodayPVP.Set(mode, 0);
  }
}

/// False when today's cap has been reached already.
bool countToday(Event& event, ClampedInt point, const std::string& mode) {
  const ClampedInt today = isArena(event) ? event.PointTodayPVP.GetInt(mode) : event.PointToday;
  const ClampedInt cap = isArena(event) ? event.MaxPointDailyPVP.GetInt(mode) : event.MaxPointDaily;
  // The cap is tested before the points are added: with 95 of 100 reached, 10 more make 105, and
  // the next call is refused.
  if (cap >= 0 && today >= cap) return false;
  if (isArena(event)) event.PointTodayPVP.Set(mode, (today + point).Value());
  event.PointToday += point;
  return true;
}

/// A blank record stands in for an event that is not loaded.
Shared<Event> eventOrBlank(const std::string& key) {
  // What a caller changes on the blank record is lost with it, so updates of an event that is not
  // loaded have no effect.
  const Shared<Event> event = Helper::GetDataEventbyKey(key);
  return event ? event : MakeShared<Event>();
}

// With no match, the found position equals the row count and one is taken off: 4 for five rows, -1
// for none. Falling back to the last row lets the other index win when `GetIndexToShow` takes the
// smaller of two.
int firstIndexOrLast(const Event& event, Enums::StatusReceive status) {
  const std::vector<Milestone>& rows = event.ListDataAccum.Milestones;
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const Milestone& row) { return row.Status == status; });
  return static_cast<int>(found - rows.begin()) - (found == rows.end() ? 1 : 0);
}

}  // namespace

void EventAccummulateHelper::InitAccumulate(const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  for (const auto& [key, field] : kEvents) {
    const JsonMap part = answer.GetDictionary(key);
    // An event whose part is refused keeps the record it had.
    if (part.GetInt("code") == 1) *field = MakeShared<Event>(readEvent(key, part.GetDictionary("data")));
  }
  IsHaveData = true;
}

void EventAccummulateHelper::ClearData(const std::string& keyEvent) {
  for (const auto& [key, field] : kEvents) {
    if (key == keyEvent) *field = nullptr;
  }
  // Clearing one event lowers the flag for all four, though the other records stay.
  IsHaveData = false;
}

void EventAccummulateHelper::ClearData() {
  for (const auto& [key, field] : kEvents) ClearData(key);
}

void EventAccummulateHelper::AddPoint(const std::string& keyEvent, int point, const std::string& type) {
  const Shared<Event> event = GetDataEventbyKey(keyEvent);
  if (!event) return Log::Debug("AddPoint {} null", keyEvent);
  // The day must turn before the cap is looked at, or yesterday's count could refuse today's
  // points.
  if (GameStatic::SERVER_TIME >= event->EndDay) startNextDay(*event);
  if (!countToday(*event, ClampedInt(point), type)) return;
  event->CurPointAccum += point;
  const bool giftOpened = event->ListDataAccum.Reach(event->CurPointAccum.Value());
  // Both tracks are updated before the test below, so one opening does not skip the other. The
  // bonus track waits for the package.
  const bool bonusOpened = event->IsActive && event->ListDataAccum.ReachBonus(event->CurPointAccum.Value());
  if (!giftOpened && !bonusOpened) return;
  event->IsNotify = true;
  HomeNotices::DispatchNotify(Enums::RedDotNotify::ButtonHoard, true, true);
}

void EventAccummulateHelper::UpdateStatusAfterReceive(const std::string& keyEvent, int id) {
  const Shared<Event> event = eventOrBlank(keyEvent);
  event->ListDataAccum.MarkClaimed(id);
  refreshNotify(*event);
}

void EventAccummulateHelper::UpdateStatusBonusAfterReceive(const std::string& keyEvent, int id) {
  const Shared<Event> event = eventOrBlank(keyEvent);
  event->ListDataAccum.MarkBonusClaimed(id);
  refreshNotify(*event);
}

void EventAccummulateHelper::UpdateStatusBonusAfterActivePackage(const std::string& keyEvent) {
  const Shared<Event> event = eventOrBlank(keyEvent);
  event->IsActive = true;
  // `AddPoint` leaves the bonus track alone until the package is active, so the points gathered
  // before are applied here.
  event->ListDataAccum.ReachBonus(event->CurPointAccum.Value());
  refreshNotify(*event);
}

Shared<Event> EventAccummulateHelper::GetDataEventbyKey(const std::string& keyEvent) {
  for (const auto& [key, field] : kEvents) {
    if (key == keyEvent) return *field;
  }
  return {};
}

std::vector<int> EventAccummulateHelper::GetListMile(const std::string& keyEvent) {
  return eventOrBlank(keyEvent)->ListDataAccum.Points();
}

Milestone EventAccummulateHelper::GetChallengeDataByID(const std::string& keyEvent, int id) {
  return eventOrBlank(keyEvent)->ListDataAccum.Get(id);
}

bool EventAccummulateHelper::haveGiftClaim(const std::string& keyEvent) {
  const Shared<Event> event = eventOrBlank(keyEvent);
  return event->ListDataAccum.HasClaim() || event->ListDataAccum.HasBonusClaim();
}

int EventAccummulateHelper::MinPoint(const std::string& keyEvent) {
  return eventOrBlank(keyEvent)->ListDataAccum.Lowest();
}

int EventAccummulateHelper::MaxPoint(const std::string& keyEvent) {
  return eventOrBlank(keyEvent)->ListDataAccum.Highest();
}

int EventAccummulateHelper::GetNextElo(const std::string& keyEvent) {
  const Shared<Event> event = eventOrBlank(keyEvent);
  return event->ListDataAccum.Above(event->CurPointAccum.Value());
}

int EventAccummulateHelper::GetPreElo(const std::string& keyEvent) {
  const Shared<Event> event = eventOrBlank(keyEvent);
  return event->ListDataAccum.AtOrBelow(event->CurPointAccum.Value());
}

float EventAccummulateHelper::ProgressPercent(const std::string& keyEvent) {
  const Shared<Event> event = eventOrBlank(keyEvent);
  if (event->ListDataAccum.Empty()) return 0;
  // Handled apart, as no milestone lies above the highest. Below it, 150 points between milestones
  // at 100 and 200 are measured from 100, not from 0.
  if (event->CurPointAccum >= MaxPoint(keyEvent)) return 100;
  return PercentBetween(event->CurPointAccum.Value(), GetPreElo(keyEvent), GetNextElo(keyEvent));
}

int EventAccummulateHelper::GetIndexToShow(const std::string& keyEvent) {
  const Shared<Event> event = GetDataEventbyKey(keyEvent);
  if (!event) return 0;
  const int rows = static_cast<int>(event->ListDataAccum.Milestones.size());
  // Whichever comes first is shown: with a gift at 2 and the first unreached row at 5, the target
  // is 4 and the result 2. Among ten rows the index stops at 6, so that the last four fill the
  // view.
  const int index = std::min(GetIndexNextTarget(*event), GetIndexHaveGift(*event));
  return rows > kRowsInView ? std::min(index, rows - kRowsInView) : index;
}

// One reached row stays in view above the target.
int EventAccummulateHelper::GetIndexNextTarget(const Event& record) {
  const int index = firstIndexOrLast(record, Enums::StatusReceive::None);
  return index > 0 ? index - 1 : index;
}

int EventAccummulateHelper::GetIndexHaveGift(const Event& record) {
  return firstIndexOrLast(record, Enums::StatusReceive::Claim);
}

}  // namespace vorn
