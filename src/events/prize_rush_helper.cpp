/*
 * Holds the event's state in statics that the window and the spending code share. InitData fills
 * it from an answer, AddPoint then raises points and statuses locally, and UpdateStatus records a
 * claim. Loads and added points refresh the red dot through CheckNotify.
 */
#include "events/prize_rush_helper.h"

#include "app/home_notices.h"
#include "app/reload.h"
#include "core/game_static.h"
#include "core/whole_numbers.h"

namespace vorn {

ON_RELOAD(PrizeRushHelper::ClearData)

namespace {

void dispatchRedDot() {
  HomeNotices::DispatchNotify(Enums::RedDotNotify::PrizeRush, PrizeRushHelper::CheckNotify(), true);
}

}  // namespace

void PrizeRushHelper::InitData(const JsonMap& data) {
  DataMile = Ladder::FromList(data.GetList("progress"));
  Point = data.GetInt("point");
  dataPointRatio = data.GetDictionary("point_ratio");
  TypesPoint.clear();
  for (const JsonValue& type : data.GetList("types")) TypesPoint.push_back(type.ToString());
  // The answer gives the seconds left: 300 at server time 1000 ends at 1300. The clamped sum
  // cannot overflow.
  TimeEnd = (ClampedLong(GameStatic::SERVER_TIME) + data.GetInt("end_time")).Value();
  dispatchRedDot();
  IsInit = true;
}

void PrizeRushHelper::ClearData() {
  // Points and types stay behind, but AddPoint ignores them until InitData replaces them.
  IsInit = IsFirstInit = IsLoading = false;
  DataMile = {};
}

void PrizeRushHelper::AddPoint(const std::string& typePoint, int value, int idMaterial) {
  if (!IsInit || !Counts(typePoint) || !dataPointRatio.ContainsKey(typePoint)) return;
  const ClampedInt ratio = typePoint == TYPE_SUMMON_BALL
                               ? dataPointRatio.GetDictionary(typePoint).GetInt(std::to_string(idMaterial))
                               : dataPointRatio.GetInt(typePoint);
  // Widened before multiplying. At ratio 5, three units lift 90 points to 105.
  Point += ratio * int64_t{value};
  for (Milestone& mile : DataMile.Milestones) {
    // Only None moves to Claim, so a Done prize is not offered again.
    if (mile.Id <= Point && mile.Status == Enums::StatusReceive::None) mile.Status = Enums::StatusReceive::Claim;
  }
  dispatchRedDot();
}

bool PrizeRushHelper::Counts(const std::string& typePoint) {
  return std::find(TypesPoint.begin(), TypesPoint.end(), typePoint) != TypesPoint.end();
}

bool PrizeRushHelper::CheckNotify() {
  return std::any_of(DataMile.Milestones.begin(), DataMile.Milestones.end(), [](const Milestone& mile) {
    return mile.Id <= Point && mile.Status == Enums::StatusReceive::Claim;
  });
}

void PrizeRushHelper::UpdateStatus(int mile, Enums::StatusReceive status) {
  if (Milestone* found = IsInit ? GetDataMileByID(mile) : nullptr) found->Status = status;
}

}  // namespace vorn
