#pragma once

#include <string>

#include "core/realtime_object.h"
#include "sandbox/launch/parent_link.h"

namespace vorn::sandbox {

/// Carries out one order of the test that started this sandbox with --test-control. "op" names the order, and "time",
/// when given, stops the clock there first. The reply's "faults" are what handlers have thrown; "error" says why an
/// order failed.
RealtimeObject ObeyTest(const RealtimeObject& order);
/// The same for the order's bytes, giving the reply's. A message to a realtime connection, which a battle sends by the
/// dozen, is carried out from the entries where they lie, without the order being built. Throws WireError for bytes
/// that hold no order.
std::string ObeyTest(std::string_view order);
/// What has been sent to the test's realtime connections since the last call, which the link carries after each reply
/// (see SocketEvent).
SocketEvents TakeSocketEvents();

}  // namespace vorn::sandbox
