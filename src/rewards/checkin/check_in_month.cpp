#include "rewards/checkin/check_in_month.h"

#include <algorithm>

#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"

namespace vorn {

int64_t CheckInMonthEnd(const JsonMap& answer) {
  const ClampedLong from =
      answer.ContainsKey("time_login") ? answer.GetLong("time_login") : ClampedLong(GameStatic::SERVER_TIME);
  return (from + answer.GetDictionary("data").GetInt("next_month")).Value();
}

std::string CheckInTimeLeftText(int seconds) {
  return Localised("check_in_time_refresh", GameUtilities::ConverSecondToDays(std::max(seconds, 0)));
}

}  // namespace vorn
