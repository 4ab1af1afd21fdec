#pragma once

#include "core/realtime_object.h"

namespace vorn::sandbox {

/// Carries out one order of the test that started this sandbox with --test-control. "op" names the order, and "time",
/// when given, stops the clock there first. The reply's "events" are what has since been sent to the test's realtime
/// connections, its "faults" what handlers have thrown; "error" says why an order failed.
RealtimeObject ObeyTest(const RealtimeObject& order);

}  // namespace vorn::sandbox
