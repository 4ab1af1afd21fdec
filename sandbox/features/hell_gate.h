#pragma once

#include "core/json.h"

namespace vorn::sandbox {

/// The hell gate's season runs from Monday until two hours before the week ends; the break before the next one shows a
/// countdown. Between seasons this is the next one's window. {"time", "start_time", "end_time"}, in seconds.
JsonMap HellGateSeasonWindow();

}  // namespace vorn::sandbox
