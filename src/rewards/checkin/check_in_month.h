#pragma once

#include <cstdint>
#include <string>

#include "core/json.h"

namespace vorn {

// What the two monthly check-in screens read alike of the month.

/// When the month starts over: "next_month" seconds after the answer's "time_login", or after now when it has none.
int64_t CheckInMonthEnd(const JsonMap& answer);
/// The line that tells how long is left until then, never less than nothing.
std::string CheckInTimeLeftText(int seconds);

}  // namespace vorn
