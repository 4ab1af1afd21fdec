#pragma once

#include <string>

#include "core/realtime_object.h"

namespace vorn::sandbox {

/// Carries out one order of the test that started this sandbox with --test-control. "op" names the order, and "time",
/// when given, stops the clock there first. The reply's "faults" are what handlers have thrown; "error" says why an
/// order failed.
RealtimeObject ObeyTest(const RealtimeObject& order);
/// What has been sent to the test's realtime connections since the last call, as the link carries it after each reply
/// (see SocketEvent).
std::string TakeSocketEvents();

}  // namespace vorn::sandbox
